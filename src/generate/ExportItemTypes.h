#pragma once

#include <cstdint>
#include <string_view>

namespace qv {

/// The kind of an export row. The values are fixed: passes, drawers and
/// writers test rows by them. 28, 49 and 54 name no kind.
enum ItemType : std::int32_t {
  itPartStart = 0,
  itPartEnd = 1,
  itRatesApplied = 2,
  itText = 3,
  itHeading = 4,
  itDate = 5,
  itStepDescription = 6,
  itAttendance = 7,
  itDisbursement = 8,
  itSuccessFee = 9,
  itCombinedTime = 10,
  itFeeEarnerGroupSummary = 11,
  itSolicitorsSuccessFee = 12,
  itSolicitorsSuccessFeeTotal = 13,
  itCounselsSuccessFee = 14,
  itCounselsSuccessFeeTotal = 15,
  itCareAndConduct = 16,
  itSubTotal = 17,
  itPartyAttendanceHeader = 18,
  itPartyAttendanceFooter = 19,
  itPartyAttendanceBookend = 20,
  itPartyAttendance = 21,
  itCommsReadout = 22,
  itCombinedCommsReadout = 23,
  itFeeEarnerGroupCombinedTime = 24,
  itDocumentsItem = 25,
  itFeeEarnerGroupEnhancementSummary = 26,
  itGeneralEnhancementSummary = 27,
  itPartyEnhancementReadout = 29,
  itPartyEnhancementCarrier = 30,
  itFeeEarnerGroupSectionStart = 31,
  itFeeEarnerGroupSectionEnd = 32,
  itBulkProfitCosts = 33,
  itFixedRecoverableCostsValue = 34,
  itFixedRecoverableCostsProfitCosts = 35,
  itVAT = 36,
  itPartSummaryLine = 37,
  itSplitPartyTotal = 38,
  itBillSummaryLine = 39,
  itInterPartesHeading = 40,
  itCLSHeading = 41,
  itSixColumnInterPartesHeader = 42,
  itSixColumnCLSHeader = 43,
  itSixColumnBookEnd = 44,
  itCostsOfAssessment = 45,
  itTravelAndWaitingMarker = 46,
  itAdditionalLiabilitiesMarker = 47,
  itPageBreak = 48,
  itJumpLink = 50,
  itScheduleStart = 51,
  itScheduleEnd = 52,
  itBillSummaryStart = 53,
  itSectionStart = 55,
  itSectionEnd = 56,
  itAttendanceTypeHeader = 57,
  itNotesStart = 58,
  itNote = 59,
  itNotesEnd = 60,
};

/// The number of values the kinds are drawn from (the largest, plus one).
inline constexpr std::int32_t kItemTypeCount = itNotesEnd + 1;

/// The money column a kind's amount is drawn in.
enum class ItemMoney : std::uint8_t { None, ProfitCosts, Disbursements };

/// What passes and drawers know of a kind of row.
struct ItemTypeTraits {
  /// Flag bits.
  static constexpr std::uint8_t KeptWhenBlank = 1;  ///< a layout or text row: never removed as blank
  static constexpr std::uint8_t OffCLSSchedule = 2;  ///< never shown on the CLS schedule
  static constexpr std::uint8_t OffEstimate = 4;  ///< never shown on the estimate

  std::string_view name;  ///< the enumerator's name; empty for a value that names no kind
  ItemMoney money = ItemMoney::None;
  std::uint8_t flags = 0;

  constexpr bool IsKeptWhenBlank() const { return (flags & KeptWhenBlank) != 0; }
  constexpr bool IsOffCLSSchedule() const { return (flags & OffCLSSchedule) != 0; }
  constexpr bool IsOffEstimate() const { return (flags & OffEstimate) != 0; }
};

/// The traits of a kind; those of no kind (no name, no flags) for a value
/// that names none.
const ItemTypeTraits& TraitsOf(std::int32_t itemType);

/// The enumerator's name of an item type ("itAttendance"); empty for a
/// number that names no kind.
std::string_view ItemTypeName(std::int32_t itemType);

/// The block of a party's attendances a row belongs to. The blocks of one
/// party stand in the order 5, 2, 4, 3, 6; the documents schedule's markers
/// carry 1.
namespace PartyAttendanceType {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t Documents = 1;
inline constexpr std::int32_t PersonalAttendances = 2;
inline constexpr std::int32_t TimedTelephoneAttendances = 3;
inline constexpr std::int32_t TimedLettersOut = 4;
inline constexpr std::int32_t TimedAttendances = 5;
inline constexpr std::int32_t OtherAttendances = 6;
}  // namespace PartyAttendanceType

/// The kind of routine communications a row stands for.
namespace CommsType {
inline constexpr std::int32_t None = 0;
inline constexpr std::int32_t TelephoneCalls = 1;
inline constexpr std::int32_t LettersIn = 2;
inline constexpr std::int32_t LettersOut = 3;
}  // namespace CommsType

/// The documents a money column is drawn in (ColumnIndex).
enum class ExportDocument : std::int32_t { Bill = 0, CLSSchedule = 1, Estimate = 2 };

/// The money columns (ColumnIndex).
enum class MoneyColumn : std::int32_t { ProfitCosts = 0, Disbursements = 1, VAT = 2 };

}  // namespace qv
