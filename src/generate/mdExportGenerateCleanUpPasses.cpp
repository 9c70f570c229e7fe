/*
 * Decides which rows of a generated list stay in view, mostly by setting Ignore or Hide on them
 * and leaving them in place. The passes work on single rows, on runs between an opening and a
 * closing marker, or on a whole part. They judge by money, row kind and visibility as earlier
 * passes left them, so they depend on amounts being complete and on their place in the step
 * tables. Some serve both the bill and the CLS schedule and take the document kind to tell them
 * apart.
 */
#include "generate/mdExportGenerateCleanUpPasses.h"

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/GroupTable.h"
#include "generate/SummaryItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {
namespace {

// Calls fn(run) for each run from an opening row to the first closing row
// after it (both included); a run still open at the end of the list is
// passed too when passOpenRun is set.
// The runs are found by the rows' kinds alone.
template <class Fn>
void ForEachRun(const clsPROExportItemHolder& list, std::int32_t opening, std::int32_t closing, bool passOpenRun,
                Fn fn) {
  const ExportItemPtr* rows = list.Items().data();
  const auto& kinds = list.Kinds();
  const std::size_t count = kinds.size();
  // Using count as the mark for no open run works because no row has that index.
  std::size_t run = count;  // the first row of the open run; count when none
  for (std::size_t i = 0; i < count; ++i) {
    // An opening row inside an open run does not start another: the kinds opening, other, opening,
    // closing give one run of four rows.
    if (run == count && kinds[i] == opening) run = i;
    if (run == count) continue;
    if (kinds[i] == closing) {
      fn(RowRun(rows + run, rows + i + 1));
      run = count;
    }
  }
  // Without passOpenRun, rows after an opening that is never closed are left untouched.
  if (run != count && passOpenRun) fn(RowRun(rows + run, rows + count));
}

// The run's rows are all ignored unless one is a party attendance, read from
// the run's kinds.
void ClearBlankPartyAttendanceHeader(RowRun run, std::span<const std::int32_t> kinds) {
  for (const std::int32_t kind : kinds)
    if (kind == itPartyAttendance) return;
  for (const auto& row : run) row->Ignore = true;
}

}  // namespace

// Leaves one of the two kinds in view: with combining on, the separate readouts are hidden; with
// it off, the combined ones are ignored.
void RemoveUnneededCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool combine = g.Bill().CombineCommunications();
  for (const auto& row : list.OfKinds({itCommsReadout, itCombinedCommsReadout})) {
    if (combine && row->ItemType == itCommsReadout) row->Hide = true;
    if (!combine && row->ItemType == itCombinedCommsReadout) row->Ignore = true;
  }
}

void RemoveBlankItems(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool includeBlankDisbursements = g.Bill().IncludeBlankDisbursements();
  const auto& rows = list.Items();
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The kind is tested before the row is touched, so rows that are kept anyway need not be read.
    if (TraitsOf(kinds[i]).IsKeptWhenBlank()) continue;
    if (kinds[i] == itDisbursement && includeBlankDisbursements) continue;
    list.Prefetch(i + 8);
    if (!rows[i]->HasMoney()) rows[i]->Ignore = true;
  }
}

void CompleteFeeEarnerGroupSectionStartMarkers(GenerationEngine& g, clsPROExportItemHolder& list,
                                               ExportDocument document) {
  const bool useCLSScheduleGroups = document == ExportDocument::CLSSchedule;
  for (const auto& row : list.OfKind(itFeeEarnerGroupSectionStart)) {
    if (!row->FeeEarnerGroup) continue;
    // The CLS schedule names its own group in place of the bill's. A marker for which no group is
    // found keeps its text and underline as they were.
    const auto group = useCLSScheduleGroups ? g.CLSScheduleGroupOf(*row->FeeEarnerGroup) : row->FeeEarnerGroup.shared();
    if (!group) continue;
    row->Text = group->Name();
    // A group named Partner with reference AB reads "Partner (AB)", or just "Partner" when the
    // reference is omitted.
    if (!group->OmitReferenceFromBill()) row->Text += " (" + group->Reference() + ")";
    row->Underline = true;
  }
}

void ClearBlankSections(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  // On the CLS schedule a date or description alone does not save a section; it needs visible
  // money.
  const bool keepTextRows = document != ExportDocument::CLSSchedule;
  ForEachRun(list, itSectionStart, itSectionEnd, false,
             [&](RowRun section) { ClearBlankSection(g, section, keepTextRows); });
}

// The first row that justifies the section ends the check, so the ignoring loop is reached only
// when there is none. Text, date and description rows count by kind alone, whether visible or not,
// as do disbursements when blank ones are included.
void ClearBlankSection(GenerationEngine& g, RowRun section, bool keepTextRows) {
  const bool includeBlankDisbursements = g.Bill().IncludeBlankDisbursements();
  for (const auto& row : section) {
    if (row->Visible() && row->HasMoney()) return;
    if (keepTextRows &&
        (row->ItemType == itText || row->ItemType == itDate || row->ItemType == itStepDescription ||
         (row->ItemType == itDisbursement && includeBlankDisbursements)))
      return;
  }
  for (const auto& row : section) row->Ignore = true;
}

void ClearBlankFeeEarnerGroupSections(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  // Unlike ordinary sections, a group run still open at the end of the list is judged as well.
  ForEachRun(list, itFeeEarnerGroupSectionStart, itFeeEarnerGroupSectionEnd, true,
             [&](RowRun run) { ClearBlankFeeEarnerGroupSection(g, run); });
}

// A run can hold rows of several groups, so each group is judged by itself. Two passes are needed
// because a group's money may come after its marker. If group A has a visible 40 and group B only
// its marker, B's rows are ignored; rows without a group stay.
void ClearBlankFeeEarnerGroupSection(GenerationEngine& g, RowRun run) {
  // Which groups have visible money in the run, by unique ID; a group not
  // among the bill's is judged the same way.
  GroupTable<bool> hasValue(g);
  for (const auto& row : run)
    if (row->FeeEarnerGroup && row->Visible() && row->HasMoney()) hasValue[row->FeeEarnerGroup] = true;
  for (const auto& row : run)
    if (row->FeeEarnerGroup && !hasValue[row->FeeEarnerGroup]) row->Ignore = true;
}

void ClearBlankPartyAttendanceHeaders(GenerationEngine&, clsPROExportItemHolder& list) {
  const ExportItemPtr* rows = list.Items().data();
  const std::int32_t* kinds = list.Kinds().data();
  ForEachRun(list, itPartyAttendanceHeader, itPartyAttendanceFooter, false, [&](RowRun run) {
    // The distance from the first row gives the run's place in the kinds array: a run of 5
    // starting at index 12 uses kinds 12 to 16.
    ClearBlankPartyAttendanceHeader(run, std::span(kinds + (run.data() - rows), run.size()));
  });
}

// For callers that have only the run: the kinds are collected from the rows and handed to the
// overload that makes the decision.
void ClearBlankPartyAttendanceHeader(RowRun run) {
  std::vector<std::int32_t> kinds;
  kinds.reserve(run.size());
  for (const auto& row : run) kinds.push_back(row->ItemType);
  ClearBlankPartyAttendanceHeader(run, kinds);
}

// Counts the visible rows on each side between the inter partes header and the book end. Both
// headers are needed only when both sides have rows: 3 and 1 keep them, 3 and 0 drop them.
void RemoveUnneeded6ColumnHeaders(GenerationEngine&, clsPROExportItemHolder& list) {
  long interPartesRows = 0;
  long clsRows = 0;
  ExportItemPtr interPartesHeader;
  ExportItemPtr clsHeader;
  for (const auto& row : list.Walk()) {
    // These closing markers are not counted, or they could make an empty side look filled.
    if (!row->Visible() || row->ItemType == itScheduleEnd || row->ItemType == itFeeEarnerGroupSectionEnd ||
        row->ItemType == itPartyAttendanceBookend)
      continue;
    switch (row->ItemType) {
      case itSixColumnInterPartesHeader:
        // Counting restarts at this header only, so it must come before the CLS header and the
        // rows of its block.
        interPartesRows = 0;
        clsRows = 0;
        interPartesHeader = row;
        break;
      case itSixColumnCLSHeader:
        clsHeader = row;
        break;
      case itSixColumnBookEnd:
        if (interPartesRows == 0 || clsRows == 0) {
          if (interPartesHeader) interPartesHeader->Ignore = true;
          if (clsHeader) clsHeader->Ignore = true;
        }
        break;
      default:
        ++(row->CLS ? clsRows : interPartesRows);
        break;
    }
  }
}

// Depends on the part summary lines being complete. Gathering the parts first means each marker
// needs one set lookup instead of another walk through the summary lines.
void RemoveUnneededRatesAppliedMarkers(GenerationEngine&, clsPROExportItemHolder& list) {
  // The parts whose summary shows profit costs, gathered in one walk.
  std::unordered_set<const clsPROPart*> withProfitCosts;
  for (const auto& row : list.OfKind(itPartSummaryLine))
    if (row->SummaryItemType == stProfitCosts && !row->GeneralValue.IsZero()) withProfitCosts.insert(row->Part.get());
  for (const auto& row : list.OfKind(itRatesApplied))
    if (!withProfitCosts.count(row->Part.get())) row->Ignore = true;
}

// Applies the same test as RemoveUnneededRatesAppliedMarkers to one part, walking the summary
// lines on each call. Keep the two conditions alike.
bool PartContainsProfitCostsWork(const clsPROExportItemHolder& list, const clsPROPart* part) {
  for (const auto& row : list.OfKind(itPartSummaryLine))
    if (row->Part.get() == part && row->SummaryItemType == stProfitCosts && !row->GeneralValue.IsZero()) return true;
  return false;
}

// Only the marker row is hidden; the group's work and amounts are not touched.
void RemoveUnneededFeeEarnerGroupStartMarkers(GenerationEngine&, clsPROExportItemHolder& list) {
  for (const auto& row : list.OfKind(itFeeEarnerGroupSectionStart))
    if (row->FeeEarnerGroup && row->FeeEarnerGroup->OmitNameFromBill()) row->Hide = true;
}

}  // namespace qv
