/*
 * Builds the rows of the export document, one new row per call, and leaves it to the caller to
 * place the row in a list. Each function starts from Make or MakeBillWide, which set the kind and
 * the owning part, and then fills the fields its kind needs; the rest keep the defaults of
 * clsPROExportItem. Rows made for an attendance or a documents item also take over its flags and
 * its fee earner group at that moment. Most amounts are not set here, so a row's place in the list
 * matters to the passes that fill it later.
 */
#include "generate/mdExportGenerateItemCreationFunctions.h"

#include "generate/AttendanceReading.h"

#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdGetPartDescription.h"
#include "services/mdTrimToLength.h"

namespace qv {
namespace {

// A new row of a kind, belonging to the part being laid out.
ExportItemPtr Make(const GenerationEngine& g, std::int32_t type) {
  auto row = std::make_shared<clsPROExportItem>();
  row->ItemType = type;
  // This is null when no part is being laid out, so code that reads Part from a row has to test
  // it, as RemoveUnneededEstimateItems does.
  row->Part = g.CurrentGenerationPart;
  return row;
}

// A new row of a kind that belongs to the bill as a whole: it carries a part
// of its own, made from the part template and added to no bill.
ExportItemPtr MakeBillWide(const GenerationEngine& g, std::int32_t type) {
  // Make is not used here because it would tie the row to whichever part happens to be current.
  auto row = std::make_shared<clsPROExportItem>();
  row->ItemType = type;
  row->Part = g.BillWidePart();
  return row;
}

// No group counts as not CLS. The group rows that have no cls parameter of their own take their
// side from here, so their flag cannot disagree with their group when they are made.
bool GroupIsCLS(const GroupPtr& group) { return group && group->CLS(); }

}  // namespace

// Markers like these carry nothing beyond their kind and part; their meaning lies in where the
// caller puts them.
ExportItemPtr NewItemPartStart(const GenerationEngine& g) { return Make(g, itPartStart); }
ExportItemPtr NewItemPartEnd(const GenerationEngine& g) { return Make(g, itPartEnd); }
ExportItemPtr NewItemRatesApplied(const GenerationEngine& g) { return Make(g, itRatesApplied); }

// The cls and sixColumnSpecific flags are independent: a text can be tied to the six column layout
// without being a CLS row.
ExportItemPtr NewItemText(const GenerationEngine& g, std::string_view text, bool bold, bool underline, bool cls,
                          bool sixColumnSpecific) {
  auto row = Make(g, itText);
  row->Text = text;
  row->Bold = bold;
  row->Underline = underline;
  row->CLS = cls;
  row->SixColumnSpecific = sixColumnSpecific;
  return row;
}

// The part set by Make matters for this kind, because the estimate asks that part whether its date
// rows are kept.
ExportItemPtr NewItemDate(const GenerationEngine& g, std::string_view text) {
  auto row = Make(g, itDate);
  row->Text = text;
  row->Bold = true;
  row->Underline = true;
  return row;
}

ExportItemPtr NewItemHeading(const GenerationEngine& g, std::string_view text, const PartPtr& part) {
  auto row = Make(g, itHeading);
  row->Text = text;
  row->Bold = true;
  row->Underline = true;
  // A given part replaces the current one; a null part leaves the row with the part being laid
  // out.
  if (part) row->Part = part;
  return row;
}

// Two wordings travel on one row. Neither is derived from the other, so an empty schedule text
// stays empty and does not fall back to the main text.
ExportItemPtr NewItemStepDescription(const GenerationEngine& g, std::string_view text,
                                     std::string_view clsScheduleText) {
  auto row = Make(g, itStepDescription);
  row->Text = text;
  row->CLSScheduleText = clsScheduleText;
  return row;
}

// The CLS flag comes from the caller and is not checked against the group, so the two have to be
// kept in step at the call.
ExportItemPtr NewItemPartyAttendanceHeader(const GenerationEngine& g, const PartyPtr& party,
                                           std::int32_t partyAttendanceType, bool cls, const GroupPtr& group) {
  auto row = Make(g, itPartyAttendanceHeader);
  row->Party = party;
  row->PartyAttendanceType = partyAttendanceType;
  row->CLS = cls;
  row->FeeEarnerGroup = group;
  row->Underline = true;
  return row;
}

// Takes the same party, type, side and group as the header, so a caller closing a block can pass
// the values it opened it with. Unlike the header it is not underlined.
ExportItemPtr NewItemPartyAttendanceFooter(const GenerationEngine& g, const PartyPtr& party,
                                           std::int32_t partyAttendanceType, bool cls, const GroupPtr& group) {
  auto row = Make(g, itPartyAttendanceFooter);
  row->Party = party;
  row->PartyAttendanceType = partyAttendanceType;
  row->CLS = cls;
  row->FeeEarnerGroup = group;
  return row;
}

// Has no party or attendance type, so it can be told apart only by its side and group.
ExportItemPtr NewItemPartyAttendanceBookend(const GenerationEngine& g, bool cls, const GroupPtr& group) {
  auto row = Make(g, itPartyAttendanceBookend);
  row->CLS = cls;
  row->FeeEarnerGroup = group;
  return row;
}

// Names a kind of communication for a side and group but no party, unlike the party headers.
ExportItemPtr NewItemAttendanceTypeHeader(const GenerationEngine& g, std::int32_t commsType,
                                          std::int32_t partyAttendanceType, bool cls, const GroupPtr& group) {
  auto row = Make(g, itAttendanceTypeHeader);
  row->CommsType = commsType;
  row->PartyAttendanceType = partyAttendanceType;
  row->CLS = cls;
  row->FeeEarnerGroup = group;
  return row;
}

ExportItemPtr NewItemAttendance(const GenerationEngine& g, const AttendancePtr& attendance,
                                bool forceStandardFormat) {
  auto row = Make(g, itAttendance);
  row->Attendance = attendance;
  // A null attendance is accepted and gives a row without group or flags. Otherwise the group is
  // looked up from the fee earner's ID and the flags are copied, so a later change to the
  // attendance does not reach this row.
  if (attendance) {
    row->FeeEarnerGroup = g.GroupOfFeeEarner(attendance->FeeEarnerUniqueID());
    row->ContainsNotes = attendance->ContainsNotes();
    row->Estimated = attendance->Estimated();
    row->PartClaimed = attendance->PartClaimed();
  }
  // Set outside the test above, so the caller's choice of format is kept even when there is no
  // attendance.
  row->ForceStandardAttendanceFormat = forceStandardFormat;
  return row;
}

// The amount is complete when the row is made and goes into ProfitCosts, unlike the summary rows,
// which start without one.
ExportItemPtr NewItemBulkProfitCosts(const GenerationEngine& g, std::string_view text, Money amount, bool cls) {
  auto row = Make(g, itBulkProfitCosts);
  row->Text = text;
  row->ProfitCosts = amount;
  row->CLS = cls;
  return row;
}

// The figure goes into GeneralValue and not ProfitCosts. The damages shown to explain a
// calculation are thus kept apart from costs that are claimed.
ExportItemPtr NewItemFixedRecoverableCostsValue(const GenerationEngine& g, std::string_view text, Money value,
                                                bool bold, bool underline) {
  auto row = Make(g, itFixedRecoverableCostsValue);
  row->Text = text;
  row->GeneralValue = value;
  row->Bold = bold;
  row->Underline = underline;
  return row;
}

// The text is copied into the row, so a caller may pass a temporary, as the London weighting label
// is.
ExportItemPtr NewItemFixedRecoverableCostsProfitCosts(const GenerationEngine& g, std::string_view text,
                                                      Money amount) {
  auto row = Make(g, itFixedRecoverableCostsProfitCosts);
  row->Text = text;
  row->ProfitCosts = amount;
  return row;
}

// Whether the disbursement is an additional liability is the caller's decision and is not read
// from the disbursement. A null disbursement leaves ContainsNotes at its default.
ExportItemPtr NewItemDisbursement(const GenerationEngine& g, const DisbursementPtr& disbursement,
                                  bool additionalLiability) {
  auto row = Make(g, itDisbursement);
  row->Disbursement = disbursement;
  row->AdditionalLiability = additionalLiability;
  if (disbursement) row->ContainsNotes = disbursement->ContainsNotes();
  return row;
}

ExportItemPtr NewItemCombinedTime(const GenerationEngine& g, const PartyPtr& party, const FeeEarnerPtr& feeEarner) {
  auto row = Make(g, itCombinedTime);
  row->Party = party;
  row->FeeEarner = feeEarner;
  // The lookup takes the fee earner by reference here, not by ID, so the pointer must be tested
  // before it is dereferenced.
  if (feeEarner) row->FeeEarnerGroup = g.GroupOfFeeEarner(*feeEarner);
  return row;
}

// The side follows the group: a CLS group gives a CLS row, any other group or none gives a row
// that is not CLS.
ExportItemPtr NewItemFeeEarnerGroupSummary(const GenerationEngine& g, const GroupPtr& group,
                                           std::int32_t partyAttendanceType) {
  auto row = Make(g, itFeeEarnerGroupSummary);
  row->PartyAttendanceType = partyAttendanceType;
  row->FeeEarnerGroup = group;
  row->CLS = GroupIsCLS(group);
  return row;
}

ExportItemPtr NewItemFeeEarnerGroupCombinedTime(const GenerationEngine& g, const GroupPtr& group) {
  auto row = Make(g, itFeeEarnerGroupCombinedTime);
  row->FeeEarnerGroup = group;
  row->CLS = GroupIsCLS(group);
  return row;
}

// Where the row is placed decides its figure, since CompleteFeeEarnerGroupEnhancementSummaries
// covers the group's work since its previous row of this kind. At a rate of 10%, a row after
// 100.00 of work gets 10.00, and a second row after a further 50.00 gets 5.00, not 15.00.
ExportItemPtr NewItemFeeEarnerGroupEnhancementSummary(const GenerationEngine& g, const GroupPtr& group,
                                                      std::int32_t partyAttendanceType, bool rowBefore,
                                                      bool allowCombination, std::int32_t commsType) {
  auto row = Make(g, itFeeEarnerGroupEnhancementSummary);
  row->PartyAttendanceType = partyAttendanceType;
  row->FeeEarnerGroup = group;
  row->CLS = GroupIsCLS(group);
  row->RowBefore = rowBefore;
  // When false, the row is left out of the merging of alike group enhancement rows within a
  // section and keeps its own line.
  row->AllowCombination = allowCombination;
  row->CommsType = commsType;
  return row;
}

ExportItemPtr NewItemFeeEarnerGroupSectionStart(const GenerationEngine& g, const GroupPtr& group) {
  auto row = Make(g, itFeeEarnerGroupSectionStart);
  row->FeeEarnerGroup = group;
  row->CLS = GroupIsCLS(group);
  return row;
}

// There is no group to read the side from, so the caller has to pass the side that the matching
// section start took from its group.
ExportItemPtr NewItemFeeEarnerGroupSectionEnd(const GenerationEngine& g, bool cls) {
  auto row = Make(g, itFeeEarnerGroupSectionEnd);
  row->CLS = cls;
  return row;
}

// The amount is filled in later from linked work since the previous row of the same enhancement
// and side, or group, so placement matters here too. The side is passed in because the group may
// be null, and GroupIsCLS would then read it as not CLS.
ExportItemPtr NewItemGeneralEnhancementSummary(const GenerationEngine& g, const EnhancementPtr& enhancement,
                                               std::int32_t partyAttendanceType, bool cls, bool rowBefore,
                                               const GroupPtr& group, std::int32_t commsType) {
  auto row = Make(g, itGeneralEnhancementSummary);
  row->PartyAttendanceType = partyAttendanceType;
  row->Enhancement = enhancement;
  row->CLS = cls;
  row->RowBefore = rowBefore;
  row->FeeEarnerGroup = group;
  row->CommsType = commsType;
  return row;
}

// A carrier only gathers an amount on its way to a readout. CompleteGeneralEnhancementSummaries
// fills it, then GatherPartySpecificGeneralEnhancements adds it to the party's readout and ignores
// the carrier, so the party given here must be the one given to the readout.
ExportItemPtr NewItemPartyEnhancementCarrier(const GenerationEngine& g, const EnhancementPtr& enhancement, bool cls,
                                             const PartyPtr& party) {
  auto row = Make(g, itPartyEnhancementCarrier);
  row->Enhancement = enhancement;
  row->CLS = cls;
  row->Party = party;
  return row;
}

// Receives the sum of its party's carriers. For example, carriers of 10.00 and 5.00 end as one
// readout of 15.00.
ExportItemPtr NewItemPartyEnhancementReadout(const GenerationEngine& g, const EnhancementPtr& enhancement, bool cls,
                                             const PartyPtr& party) {
  auto row = Make(g, itPartyEnhancementReadout);
  row->RowBefore = false;
  row->Enhancement = enhancement;
  row->CLS = cls;
  row->Party = party;
  return row;
}

// Marked as an additional liability from the start; the fee itself is not set here.
ExportItemPtr NewItemSolicitorsSuccessFee(const GenerationEngine& g) {
  auto row = Make(g, itSolicitorsSuccessFee);
  row->AdditionalLiability = true;
  return row;
}

ExportItemPtr NewItemCareAndConduct(const GenerationEngine& g, bool cls) {
  auto row = Make(g, itCareAndConduct);
  row->CLS = cls;
  return row;
}

// The group is optional: with one the total is labelled for that group, without one the field
// stays null. The wording is the same either way, so code must look at the group and not at the
// text.
ExportItemPtr NewItemSubTotal(const GenerationEngine& g, bool cls, const GroupPtr& group) {
  auto row = Make(g, itSubTotal);
  row->Text = "Total";
  row->CLS = cls;
  row->FeeEarnerGroup = group;
  return row;
}

// Keeps the disbursement beside the counsel, so the fee can be traced to the single item it
// belongs to; the total row for a counsel carries the counsel alone.
ExportItemPtr NewItemCounselsSuccessFee(const GenerationEngine& g, const CounselPtr& counsel,
                                        const DisbursementPtr& disbursement) {
  auto row = Make(g, itCounselsSuccessFee);
  row->Counsel = counsel;
  row->Disbursement = disbursement;
  row->AdditionalLiability = true;
  return row;
}

ExportItemPtr NewItemSuccessFee(const GenerationEngine& g, const SuccessFeePtr& successFee) {
  auto row = Make(g, itSuccessFee);
  row->SuccessFee = successFee;
  return row;
}

// The wording is read from the bill when the row is made, so a later change to the bill's header
// does not alter it. It shares that wording with NewItemInterPartesHeading but belongs to the
// current part and is tied to the six column layout.
ExportItemPtr NewItemSixColumnInterPartesHeader(const GenerationEngine& g) {
  auto row = Make(g, itSixColumnInterPartesHeader);
  row->Text = g.Bill().InterPartesHeader();
  row->Bold = true;
  row->Underline = true;
  row->SixColumnSpecific = true;
  return row;
}

// The CLS flag is set here, unlike on the inter partes header, so a pass that drops CLS rows takes
// this one and leaves the other.
ExportItemPtr NewItemSixColumnCLSHeader(const GenerationEngine& g) {
  auto row = Make(g, itSixColumnCLSHeader);
  row->Text = g.Bill().CLSHeader();
  row->Bold = true;
  row->Underline = true;
  row->SixColumnSpecific = true;
  row->CLS = true;
  return row;
}

// Counts as a CLS row although it has no text, so it goes together with the CLS header when CLS
// rows are removed.
ExportItemPtr NewItemSixColumnBookEnd(const GenerationEngine& g) {
  auto row = Make(g, itSixColumnBookEnd);
  row->CLS = true;
  row->SixColumnSpecific = true;
  return row;
}

// One row stands for one kind of communication of a party and group; NewItemCombinedCommsReadout
// has no kind because it covers them together.
ExportItemPtr NewItemCommsReadout(const GenerationEngine& g, const PartyPtr& party, const GroupPtr& group,
                                  std::int32_t commsType) {
  auto row = Make(g, itCommsReadout);
  row->Party = party;
  row->FeeEarnerGroup = group;
  row->CommsType = commsType;
  row->RowBefore = false;
  return row;
}

ExportItemPtr NewItemCombinedCommsReadout(const GenerationEngine& g, const PartyPtr& party, const GroupPtr& group) {
  auto row = Make(g, itCombinedCommsReadout);
  row->Party = party;
  row->FeeEarnerGroup = group;
  return row;
}

ExportItemPtr NewItemPartyAttendance(const GenerationEngine& g, const PartyPtr& party,
                                     const AttendancePtr& attendance) {
  auto row = Make(g, itPartyAttendance);
  row->Party = party;
  row->Attendance = attendance;
  // Without an attendance the row still names its party, but has no group and keeps the default
  // flags.
  if (attendance) {
    row->FeeEarnerGroup = g.GroupOfFeeEarner(attendance->FeeEarnerUniqueID());
    row->Estimated = attendance->Estimated();
    row->PartClaimed = attendance->PartClaimed();
    row->ContainsNotes = attendance->ContainsNotes();
  }
  return row;
}

// Gives the same row as the overload above, but takes the group and two of the flags from a
// reading the caller already holds. The reading must be of this same attendance; nothing here
// checks it, and a mismatch would put the row in the wrong group.
ExportItemPtr NewItemPartyAttendance(const GenerationEngine& g, const PartyPtr& party,
                                     const AttendancePtr& attendance, AttendanceReading& reading) {
  auto row = Make(g, itPartyAttendance);
  row->Party = party;
  row->Attendance = attendance;
  if (attendance) {
    row->FeeEarnerGroup = reading.Group(g);
    row->Estimated = reading.Estimated();
    row->PartClaimed = reading.PartClaimed();
    // The notes flag is still asked of the attendance itself, as in the other overload.
    row->ContainsNotes = attendance->ContainsNotes();
  }
  return row;
}

ExportItemPtr NewItemDocumentsItem(const GenerationEngine& g, const DocumentsItemPtr& item) {
  auto row = Make(g, itDocumentsItem);
  row->DocumentsItem = item;
  // Follows the pattern of the attendance rows: the group and flags are fixed now, and a null item
  // leaves them at their defaults.
  if (item) {
    row->FeeEarnerGroup = g.GroupOfFeeEarner(item->FeeEarnerUniqueID());
    row->Estimated = item->Estimated();
    row->PartClaimed = item->PartClaimed();
    row->ContainsNotes = item->ContainsNotes();
  }
  return row;
}

ExportItemPtr NewItemCounselsSuccessFeeTotal(const GenerationEngine& g, const CounselPtr& counsel) {
  auto row = Make(g, itCounselsSuccessFeeTotal);
  row->Counsel = counsel;
  return row;
}

ExportItemPtr NewItemSolicitorsSuccessFeeTotal(const GenerationEngine& g) {
  return Make(g, itSolicitorsSuccessFeeTotal);
}
ExportItemPtr NewItemTravelAndWaitingMarker(const GenerationEngine& g) { return Make(g, itTravelAndWaitingMarker); }
ExportItemPtr NewItemAdditionalLiabilitiesMarker(const GenerationEngine& g) {
  return Make(g, itAdditionalLiabilitiesMarker);
}

// With the prefix, a part described as "Part 1" and the title "Costs" give "Part 1 - Costs". When
// no part is being laid out the description is empty, but the separator is still added.
ExportItemPtr NewItemJumpLink(const GenerationEngine& g, std::string_view title, bool withPartPrefix) {
  auto row = Make(g, itJumpLink);
  if (!withPartPrefix) {
    row->Text = title;
  } else {
    std::string prefix;
    if (g.CurrentGenerationPart) prefix = GetPartDescription(*g.CurrentGenerationPart, false);
    // The limit of 20 applies to the part's description alone, so the title is added in full and
    // the link text can be longer than that.
    row->Text = TrimToLength(prefix, 20);
    row->Text += " - ";
    row->Text += title;
  }
  return row;
}

// The schedule ID is what the start and end rows have in common, so both need the same one. The
// name is stored on the start row only.
ExportItemPtr NewItemScheduleStart(const GenerationEngine& g, bool cls, std::string_view scheduleName,
                                   std::string_view scheduleID, std::int32_t partyAttendanceType,
                                   const GroupPtr& group) {
  auto row = Make(g, itScheduleStart);
  row->PartyAttendanceType = partyAttendanceType;
  row->FeeEarnerGroup = group;
  row->Underline = true;
  row->CLS = cls;
  row->ScheduleName = scheduleName;
  row->ScheduleID = scheduleID;
  return row;
}

// Takes the same side, attendance type and group as the start, so passes that look at either end
// see the same values.
ExportItemPtr NewItemScheduleEnd(const GenerationEngine& g, bool cls, std::string_view scheduleID,
                                 std::int32_t partyAttendanceType, const GroupPtr& group) {
  auto row = Make(g, itScheduleEnd);
  row->PartyAttendanceType = partyAttendanceType;
  row->FeeEarnerGroup = group;
  row->CLS = cls;
  row->ScheduleID = scheduleID;
  return row;
}

ExportItemPtr NewItemVAT(const GenerationEngine& g, bool cls) {
  auto row = Make(g, itVAT);
  row->CLS = cls;
  return row;
}

// The item type, not the text, tells which figure the line stands for, so the wording can change
// freely. The counsel is stored as given and may be null.
ExportItemPtr NewItemPartSummaryLine(const GenerationEngine& g, std::int32_t summaryItemType, std::string_view text,
                                     bool cls, bool bold, bool underline, const CounselPtr& counsel) {
  auto row = Make(g, itPartSummaryLine);
  row->SummaryItemType = summaryItemType;
  row->Text = text;
  row->CLS = cls;
  row->Counsel = counsel;
  row->Bold = bold;
  row->Underline = underline;
  return row;
}

ExportItemPtr NewItemSplitPartyTotal(const GenerationEngine& g, const SplitPartyPtr& splitParty) {
  auto row = Make(g, itSplitPartyTotal);
  row->Bold = true;
  row->SplitParty = splitParty;
  return row;
}

// Has the same fields as the part summary line but is made bill wide, so a line added after the
// last part does not count as that part's.
ExportItemPtr NewItemBillSummaryLine(const GenerationEngine& g, std::int32_t summaryItemType, std::string_view text,
                                     bool cls, bool bold, bool underline, const CounselPtr& counsel) {
  auto row = MakeBillWide(g, itBillSummaryLine);
  row->SummaryItemType = summaryItemType;
  row->Text = text;
  row->CLS = cls;
  row->Bold = bold;
  row->Underline = underline;
  row->Counsel = counsel;
  return row;
}

// Bill wide, so it belongs to no part of the bill even when it is made while one is being laid
// out.
ExportItemPtr NewItemInterPartesHeading(const GenerationEngine& g) {
  auto row = MakeBillWide(g, itInterPartesHeading);
  row->Text = g.Bill().InterPartesHeader();
  row->Bold = true;
  row->Underline = true;
  row->CLS = false;
  return row;
}

ExportItemPtr NewItemCLSHeading(const GenerationEngine& g) {
  auto row = MakeBillWide(g, itCLSHeading);
  row->Text = g.Bill().CLSHeader();
  row->Bold = true;
  row->Underline = true;
  row->CLS = true;
  return row;
}

// Stores the group so that a break can be matched to a group's section.
ExportItemPtr NewItemPageBreak(const GenerationEngine& g, const GroupPtr& group) {
  auto row = Make(g, itPageBreak);
  row->FeeEarnerGroup = group;
  return row;
}

ExportItemPtr NewItemSectionStart(const GenerationEngine& g) { return Make(g, itSectionStart); }
ExportItemPtr NewItemSectionEnd(const GenerationEngine& g) { return Make(g, itSectionEnd); }
ExportItemPtr NewItemBillSummaryStart(const GenerationEngine& g) { return MakeBillWide(g, itBillSummaryStart); }

ExportItemPtr NewItemCostsOfAssessment(const GenerationEngine& g, std::string_view text) {
  auto row = Make(g, itCostsOfAssessment);
  row->Text = text;
  return row;
}

ExportItemPtr NewItemNotesStart(const GenerationEngine& g) { return MakeBillWide(g, itNotesStart); }
ExportItemPtr NewItemNotesEnd(const GenerationEngine& g) { return MakeBillWide(g, itNotesEnd); }

// The number is text given by the caller; nothing is counted here. Like the start and end of the
// notes, the row is bill wide, so the whole section has no tie to the current part.
ExportItemPtr NewItemNote(const GenerationEngine& g, std::string_view noteNumber, std::string_view noteText) {
  auto row = MakeBillWide(g, itNote);
  row->NoteNumber = noteNumber;
  row->NoteText = noteText;
  return row;
}

}  // namespace qv
