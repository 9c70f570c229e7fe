/*
 * Supplies the typed rows from which an export list is built. Each function takes the engine by
 * const reference and hands back a shared pointer without putting the row in a list, so nothing
 * appears in the output until the caller appends it. The passes that later finish the list work
 * from the kind, Part, CLS side, group and schedule ID given here. They then fill in or change
 * texts, blank lines, schedule numbers and item numbers. A wrong argument here therefore tends to
 * show up only in those later passes.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "model/values/Money.h"

namespace qv {

// The forward declaration is enough here because the class is only taken by reference. A caller
// that makes such an object needs its full definition.
class AttendanceReading;

// The model classes a row stands for are declared with clsPROExportItem.

// The factories of export rows, one per kind. Each makes a new row, sets its
// kind, the members its arguments or fixed values name, and its Part (the
// part being laid out, unless told otherwise), and returns it; the caller
// appends it where it belongs. A group argument marked "may be none" takes
// nullptr; the others need an object.

using AttendancePtr = std::shared_ptr<clsPROAttendance>;
using DisbursementPtr = std::shared_ptr<clsPRODisbursement>;
using SuccessFeePtr = std::shared_ptr<clsPROSuccessFee>;
using GroupPtr = std::shared_ptr<clsPROFeeEarnerGroup>;
using FeeEarnerPtr = std::shared_ptr<clsPROFeeEarner>;
using PartyPtr = std::shared_ptr<clsPROParty>;
using CounselPtr = std::shared_ptr<clsPROCounsel>;
using EnhancementPtr = std::shared_ptr<clsPROEnhancement>;
using DocumentsItemPtr = std::shared_ptr<clsPRODocumentsItem>;
using SplitPartyPtr = std::shared_ptr<clsPROSplitParty>;
using PartPtr = std::shared_ptr<clsPROPart>;

ExportItemPtr NewItemPartStart(const GenerationEngine& g);
ExportItemPtr NewItemPartEnd(const GenerationEngine& g);
ExportItemPtr NewItemRatesApplied(const GenerationEngine& g);
// The four flags stand next to each other and all are bool, so the compiler accepts them in a
// wrong order. They go bold, underline, cls, sixColumnSpecific.
ExportItemPtr NewItemText(const GenerationEngine& g, std::string_view text, bool bold, bool underline, bool cls,
                          bool sixColumnSpecific);
ExportItemPtr NewItemDate(const GenerationEngine& g, std::string_view text);
/// With no part, the row belongs to the part being laid out.
ExportItemPtr NewItemHeading(const GenerationEngine& g, std::string_view text, const PartPtr& part = nullptr);
// Both texts are string views, so swapping them compiles without a warning.
ExportItemPtr NewItemStepDescription(const GenerationEngine& g, std::string_view text,
                                     std::string_view clsScheduleText);
ExportItemPtr NewItemPartyAttendanceHeader(const GenerationEngine& g, const PartyPtr& party,
                                           std::int32_t partyAttendanceType, bool cls, const GroupPtr& group);
// Takes the same arguments as the header row, so that a header and its footer can be made from the
// same party, type, side and group.
ExportItemPtr NewItemPartyAttendanceFooter(const GenerationEngine& g, const PartyPtr& party,
                                           std::int32_t partyAttendanceType, bool cls, const GroupPtr& group);
ExportItemPtr NewItemPartyAttendanceBookend(const GenerationEngine& g, bool cls, const GroupPtr& group);
ExportItemPtr NewItemAttendanceTypeHeader(const GenerationEngine& g, std::int32_t commsType,
                                          std::int32_t partyAttendanceType, bool cls, const GroupPtr& group);
// Rows of this kind get an item number only when the bill's subtotals are off.
ExportItemPtr NewItemAttendance(const GenerationEngine& g, const AttendancePtr& attendance,
                                bool forceStandardFormat);
ExportItemPtr NewItemBulkProfitCosts(const GenerationEngine& g, std::string_view text, Money amount, bool cls);
ExportItemPtr NewItemFixedRecoverableCostsValue(const GenerationEngine& g, std::string_view text, Money value,
                                                bool bold, bool underline);
ExportItemPtr NewItemFixedRecoverableCostsProfitCosts(const GenerationEngine& g, std::string_view text,
                                                      Money amount);
// Disbursement rows are numbered whether the bill shows subtotals or not, unlike attendances.
ExportItemPtr NewItemDisbursement(const GenerationEngine& g, const DisbursementPtr& disbursement,
                                  bool additionalLiability);
ExportItemPtr NewItemCombinedTime(const GenerationEngine& g, const PartyPtr& party, const FeeEarnerPtr& feeEarner);
// The formatting of bills organised by group clears the blank line before this row when the
// previous visible row is a party attendance or a schedule end.
ExportItemPtr NewItemFeeEarnerGroupSummary(const GenerationEngine& g, const GroupPtr& group,
                                           std::int32_t partyAttendanceType);
ExportItemPtr NewItemFeeEarnerGroupCombinedTime(const GenerationEngine& g, const GroupPtr& group);
// The two integers and the two flags can each be swapped unnoticed. Here rowBefore is the first
// flag, while in NewItemGeneralEnhancementSummary it comes after cls.
ExportItemPtr NewItemFeeEarnerGroupEnhancementSummary(const GenerationEngine& g, const GroupPtr& group,
                                                      std::int32_t partyAttendanceType, bool rowBefore,
                                                      bool allowCombination, std::int32_t commsType);
// The start needs its group: the pass that completes group references skips a start row without
// one and would then treat the rows after it as outside any group area.
ExportItemPtr NewItemFeeEarnerGroupSectionStart(const GenerationEngine& g, const GroupPtr& group);
// Takes no group, since the reference pass recognises the end of a group area by its kind alone.
ExportItemPtr NewItemFeeEarnerGroupSectionEnd(const GenerationEngine& g, bool cls);
// In a part with work on both sides, cls decides which side's header is later appended to the text
// of this row.
ExportItemPtr NewItemGeneralEnhancementSummary(const GenerationEngine& g, const EnhancementPtr& enhancement,
                                               std::int32_t partyAttendanceType, bool cls, bool rowBefore,
                                               const GroupPtr& group, std::int32_t commsType);
ExportItemPtr NewItemPartyEnhancementCarrier(const GenerationEngine& g, const EnhancementPtr& enhancement, bool cls,
                                             const PartyPtr& party);
// The readout kind is the one that receives the blank line at the start of a run and, with
// subtotals off, an item number.
ExportItemPtr NewItemPartyEnhancementReadout(const GenerationEngine& g, const EnhancementPtr& enhancement, bool cls,
                                             const PartyPtr& party);
ExportItemPtr NewItemSolicitorsSuccessFee(const GenerationEngine& g);
ExportItemPtr NewItemCareAndConduct(const GenerationEngine& g, bool cls);
// Numbered only when the bill's subtotals are on, the reverse of the attendance and readout kinds.
ExportItemPtr NewItemSubTotal(const GenerationEngine& g, bool cls, const GroupPtr& group);
ExportItemPtr NewItemCounselsSuccessFee(const GenerationEngine& g, const CounselPtr& counsel,
                                        const DisbursementPtr& disbursement);
ExportItemPtr NewItemSuccessFee(const GenerationEngine& g, const SuccessFeePtr& successFee);
ExportItemPtr NewItemSixColumnInterPartesHeader(const GenerationEngine& g);
ExportItemPtr NewItemSixColumnCLSHeader(const GenerationEngine& g);
ExportItemPtr NewItemSixColumnBookEnd(const GenerationEngine& g);
// The first readout of a run gets its blank line from AddCommsSpacers, so the caller need not work
// out where a run begins.
ExportItemPtr NewItemCommsReadout(const GenerationEngine& g, const PartyPtr& party, const GroupPtr& group,
                                  std::int32_t commsType);
ExportItemPtr NewItemCombinedCommsReadout(const GenerationEngine& g, const PartyPtr& party, const GroupPtr& group);
// The attendance stays reachable from the row, and its enhancement ID later tells whether the
// surrounding schedule holds enhanced work.
ExportItemPtr NewItemPartyAttendance(const GenerationEngine& g, const PartyPtr& party,
                                     const AttendancePtr& attendance);
/// The same, the attendance's values read through reading (of attendance).
ExportItemPtr NewItemPartyAttendance(const GenerationEngine& g, const PartyPtr& party,
                                     const AttendancePtr& attendance, AttendanceReading& reading);
// Like a party attendance, this row can mark its schedule as holding enhancements through the ID
// of its item.
ExportItemPtr NewItemDocumentsItem(const GenerationEngine& g, const DocumentsItemPtr& item);
// Numbered under either subtotal setting, whereas the solicitors' total below is numbered only
// with subtotals off.
ExportItemPtr NewItemCounselsSuccessFeeTotal(const GenerationEngine& g, const CounselPtr& counsel);
ExportItemPtr NewItemSolicitorsSuccessFeeTotal(const GenerationEngine& g);
ExportItemPtr NewItemTravelAndWaitingMarker(const GenerationEngine& g);
ExportItemPtr NewItemAdditionalLiabilitiesMarker(const GenerationEngine& g);
/// With the part prefix: the part's description cut to 20 characters, " - "
/// and the title.
ExportItemPtr NewItemJumpLink(const GenerationEngine& g, std::string_view title, bool withPartPrefix);
// The ID, not the name, decides the schedule number: start rows with an equal ID share one number.
// Name and ID are both string views, so mind their order.
ExportItemPtr NewItemScheduleStart(const GenerationEngine& g, bool cls, std::string_view scheduleName,
                                   std::string_view scheduleID, std::int32_t partyAttendanceType,
                                   const GroupPtr& group);
// The finishing passes pair an end with the start before it by position and do not compare IDs, so
// it must be appended directly after the last row of its own schedule.
ExportItemPtr NewItemScheduleEnd(const GenerationEngine& g, bool cls, std::string_view scheduleID,
                                 std::int32_t partyAttendanceType, const GroupPtr& group);
ExportItemPtr NewItemVAT(const GenerationEngine& g, bool cls);
// Only lines whose summaryItemType is stTotal can get a side header appended, with cls choosing
// the side.
ExportItemPtr NewItemPartSummaryLine(const GenerationEngine& g, std::int32_t summaryItemType, std::string_view text,
                                     bool cls, bool bold, bool underline, const CounselPtr& counsel);
ExportItemPtr NewItemSplitPartyTotal(const GenerationEngine& g, const SplitPartyPtr& splitParty);
// Takes the same arguments as NewItemPartSummaryLine but makes another kind of row, so the passes
// that look for part totals do not pick it up.
ExportItemPtr NewItemBillSummaryLine(const GenerationEngine& g, std::int32_t summaryItemType, std::string_view text,
                                     bool cls, bool bold, bool underline, const CounselPtr& counsel);
ExportItemPtr NewItemInterPartesHeading(const GenerationEngine& g);
ExportItemPtr NewItemCLSHeading(const GenerationEngine& g);
// The group may be none, as when page breaks are put between the group sections of schedules.
ExportItemPtr NewItemPageBreak(const GenerationEngine& g, const GroupPtr& group);
ExportItemPtr NewItemSectionStart(const GenerationEngine& g);
ExportItemPtr NewItemSectionEnd(const GenerationEngine& g);
ExportItemPtr NewItemBillSummaryStart(const GenerationEngine& g);
ExportItemPtr NewItemCostsOfAssessment(const GenerationEngine& g, std::string_view text);
ExportItemPtr NewItemNotesStart(const GenerationEngine& g);
ExportItemPtr NewItemNotesEnd(const GenerationEngine& g);
ExportItemPtr NewItemNote(const GenerationEngine& g, std::string_view noteNumber, std::string_view noteText);

}  // namespace qv
