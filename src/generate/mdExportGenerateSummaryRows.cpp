#include "generate/mdExportGenerateSummaryRows.h"

#include <algorithm>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// The blocks of a party's attendances, in the order they stand.
constexpr std::int32_t kBlocks[] = {
    PartyAttendanceType::TimedAttendances,     PartyAttendanceType::PersonalAttendances,
    PartyAttendanceType::TimedLettersOut,      PartyAttendanceType::TimedTelephoneAttendances,
    PartyAttendanceType::OtherAttendances,
};

// IndividualFeeEarnerGroupEnhancementSummaries, with the group's CLS schedule
// group and the bill's EnhancementsByParty read by the caller (once for all
// the blocks of a group).
void GroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                               const std::shared_ptr<clsPROFeeEarnerGroup>& group,
                               const std::shared_ptr<clsPROFeeEarnerGroup>& clsScheduleGroup, bool enhancementsByParty,
                               std::int32_t partyAttendanceType, bool rowBefore, bool allowCombination,
                               std::int32_t commsType) {
  list.AddItem(
      NewItemFeeEarnerGroupEnhancementSummary(g, group, partyAttendanceType, rowBefore, allowCombination, commsType));
  // No row is added when the group has no CLS schedule group, or when the caller had no group to
  // look one up for.
  if (clsScheduleGroup)
    list.AddItem(NewItemFeeEarnerGroupEnhancementSummary(g, clsScheduleGroup, partyAttendanceType, rowBefore,
                                                         allowCombination, commsType));
  // These general rows carry the group they follow, whereas EnhancementSummaries passes none.
  if (!enhancementsByParty) GeneralEnhancementSummaries(g, list, partyAttendanceType, rowBefore, commsType, group);
}

}  // namespace

// All five summaries of a group come before its first enhancement row. With inline enhancements, a
// CLS schedule group, two part enhancements and no split by party, each block adds 1 + 1 + 2 x 2 =
// 6 rows, so the group has 5 + 5 x 6 = 35.
void FeeEarnerGroupSummaries(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool inlineEnhancements = g.Bill().InlineEnhancements();
  const bool enhancementsByParty = inlineEnhancements && g.Bill().EnhancementsByParty();
  for (const auto& group : g.GroupsInOrder()) {
    for (std::int32_t block : kBlocks) list.AddItem(NewItemFeeEarnerGroupSummary(g, group, block));
    if (!inlineEnhancements) continue;
    // Looked up once here, as the answer is the same for all five blocks of the group.
    const auto clsScheduleGroup = group ? g.CLSScheduleGroupOf(*group) : nullptr;
    for (std::int32_t block : kBlocks)
      GroupEnhancementSummaries(g, list, group, clsScheduleGroup, enhancementsByParty, block, true, true,
                                CommsType::None);
  }
}

// The general rows follow once, after the last group, instead of being repeated under each. Rows
// here belong to no single block, and CLS schedule groups get no row of their own.
void EnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& group : g.GroupsInOrder())
    list.AddItem(NewItemFeeEarnerGroupEnhancementSummary(g, group, PartyAttendanceType::None, true, true,
                                                         CommsType::None));
  GeneralEnhancementSummaries(g, list, PartyAttendanceType::None, true, CommsType::None, nullptr);
}

// Serves one block and reads the bill's setting on each call. It does not look at
// InlineEnhancements, so whether the rows are wanted at all is for the caller to decide.
void IndividualFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                  const std::shared_ptr<clsPROFeeEarnerGroup>& group,
                                                  std::int32_t partyAttendanceType, bool rowBefore,
                                                  bool allowCombination, std::int32_t commsType) {
  GroupEnhancementSummaries(g, list, group, group ? g.CLSScheduleGroupOf(*group) : nullptr,
                            g.Bill().EnhancementsByParty(), partyAttendanceType, rowBefore, allowCombination,
                            commsType);
}

// The side is the inner loop, so enhancements A and B give A CLS, A inter partes, B CLS, B inter
// partes. A part without enhancements adds nothing.
void GeneralEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list, std::int32_t partyAttendanceType,
                                 bool rowBefore, std::int32_t commsType,
                                 const std::shared_ptr<clsPROFeeEarnerGroup>& group) {
  for (const auto& enhancement : g.PartEnhancements())
    for (bool cls : {true, false})
      list.AddItem(
          NewItemGeneralEnhancementSummary(g, enhancement, partyAttendanceType, cls, rowBefore, group, commsType));
}

void SubTotals(GenerationEngine& g, clsPROExportItemHolder& list) {
  list.AddItem(NewItemSubTotal(g, true, nullptr));
  list.AddItem(NewItemSubTotal(g, false, nullptr));
}

void FeeEarnerGroupSubTotals(GenerationEngine& g, clsPROExportItemHolder& list) {
  // The side is read from the group itself, so each group must be non-null here.
  for (const auto& group : g.GroupsInOrder()) list.AddItem(NewItemSubTotal(g, group->CLS(), group));
}

void FeeEarnerGroupCombinedTimeSummaries(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& group : g.GroupsInOrder()) list.AddItem(NewItemFeeEarnerGroupCombinedTime(g, group));
}

// Walks enhancements and sides in the same order as PartyEnhancementReadoutItems, so a party's
// carriers and readouts line up one to one.
void PartySpecificGeneralEnhancements(GenerationEngine& g, clsPROExportItemHolder& list,
                                      const std::shared_ptr<clsPROParty>& party) {
  for (const auto& enhancement : g.PartEnhancements())
    for (bool cls : {true, false}) list.AddItem(NewItemPartyEnhancementCarrier(g, enhancement, cls, party));
}

void PartySpecificGeneralEnhancementReadouts(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& party : g.PartParties()) PartyEnhancementReadoutItems(g, list, party);
  PartyEnhancementReadoutItems(g, list, KeptDocumentsDummyParty(g, 0));
}

void PartyEnhancementReadoutItems(GenerationEngine& g, clsPROExportItemHolder& list,
                                  const std::shared_ptr<clsPROParty>& party) {
  for (const auto& enhancement : g.PartEnhancements())
    for (bool cls : {true, false}) list.AddItem(NewItemPartyEnhancementReadout(g, enhancement, cls, party));
}

namespace {

// One past the part's parties. Where a file from elsewhere leaves a gap in
// their OrderIDs, one past the highest, so that it names no real party.
long DocumentsDummyPartyOrderID(const GenerationEngine& g) {
  // Starting from the count gives 1 for a part with no parties. OrderIDs 1, 2, 3 give 4; with a
  // gap, as in 1, 2, 5, the count is 3 but the highest is 5, so the result is 6.
  long last = static_cast<long>(g.PartParties().size());
  for (const auto& p : g.PartParties()) last = std::max(last, p->OrderID());
  return last + 1;
}

}  // namespace

// Each call makes a separate object, so two results are different parties even when their OrderIDs
// agree.
std::shared_ptr<clsPROParty> DocumentsDummyParty(const GenerationEngine& g) {
  auto party = std::make_shared<clsPROParty>();
  party->Name("Documents");
  party->OrderID(DocumentsDummyPartyOrderID(g));
  return party;
}

std::shared_ptr<clsPROParty> KeptDocumentsDummyParty(const GenerationEngine& g, int use) {
  return g.MadeParty(use, "Documents", DocumentsDummyPartyOrderID(g));
}

// Inter partes comes first here, the reverse of SubTotals and the enhancement rows.
void CareAndConductBill(GenerationEngine& g, clsPROExportItemHolder& list) {
  list.AddItem(NewItemCareAndConduct(g, false));
  list.AddItem(NewItemCareAndConduct(g, true));
}

}  // namespace qv
