/*
 * Answers what a row's item type number means by looking it up in one constant table indexed by
 * that number. The position in the table is the only link between an entry and its enumerator, so
 * the entries must stand in the order of the ItemType values, with an empty entry for each unused
 * number. TraitsOf guards the index and ItemTypeName goes through it, so both accept any number.
 */
#include "generate/ExportItemTypes.h"

#include <array>

namespace qv {
namespace {

// Short names for the flag bits, to keep the table readable. The bits combine with |:
// itCareAndConduct carries 2 | 4 = 6, and itPartyAttendanceHeader 1 | 2 | 4 = 7.
constexpr std::uint8_t kKeptWhenBlank = ItemTypeTraits::KeptWhenBlank;
constexpr std::uint8_t kOffCLSSchedule = ItemTypeTraits::OffCLSSchedule;
constexpr std::uint8_t kOffEstimate = ItemTypeTraits::OffEstimate;

// Every kind by its value: its name, the money column its amount is drawn
// in, and what the clean-up and document passes do with it.
constexpr std::array<ItemTypeTraits, kItemTypeCount> kTraits = {{
    {"itPartStart", ItemMoney::None, kKeptWhenBlank},
    {"itPartEnd", ItemMoney::None, kKeptWhenBlank},
    {"itRatesApplied", ItemMoney::None, kKeptWhenBlank},
    {"itText", ItemMoney::None, kKeptWhenBlank},
    {"itHeading", ItemMoney::None, kKeptWhenBlank},
    {"itDate", ItemMoney::None, kKeptWhenBlank},
    {"itStepDescription", ItemMoney::None, kKeptWhenBlank},
    {"itAttendance", ItemMoney::ProfitCosts},
    {"itDisbursement", ItemMoney::Disbursements},
    {"itSuccessFee", ItemMoney::ProfitCosts, kOffCLSSchedule},
    {"itCombinedTime", ItemMoney::ProfitCosts},
    {"itFeeEarnerGroupSummary", ItemMoney::ProfitCosts},
    {"itSolicitorsSuccessFee", ItemMoney::ProfitCosts, kOffCLSSchedule},
    {"itSolicitorsSuccessFeeTotal", ItemMoney::ProfitCosts, kOffCLSSchedule},
    {"itCounselsSuccessFee", ItemMoney::Disbursements, kOffCLSSchedule},
    {"itCounselsSuccessFeeTotal", ItemMoney::Disbursements, kOffCLSSchedule},
    {"itCareAndConduct", ItemMoney::ProfitCosts, kOffCLSSchedule | kOffEstimate},
    {"itSubTotal"},
    {"itPartyAttendanceHeader", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itPartyAttendanceFooter"},
    {"itPartyAttendanceBookend"},
    {"itPartyAttendance"},
    {"itCommsReadout", ItemMoney::ProfitCosts},
    {"itCombinedCommsReadout", ItemMoney::ProfitCosts, kOffEstimate},
    {"itFeeEarnerGroupCombinedTime", ItemMoney::ProfitCosts},
    {"itDocumentsItem"},
    {"itFeeEarnerGroupEnhancementSummary", ItemMoney::ProfitCosts, kOffEstimate},
    {"itGeneralEnhancementSummary", ItemMoney::ProfitCosts, kOffEstimate},
    {},  // 28 names no kind
    {"itPartyEnhancementReadout", ItemMoney::ProfitCosts, kOffEstimate},
    {"itPartyEnhancementCarrier"},
    {"itFeeEarnerGroupSectionStart", ItemMoney::None, kKeptWhenBlank},
    {"itFeeEarnerGroupSectionEnd", ItemMoney::None, kKeptWhenBlank},
    {"itBulkProfitCosts", ItemMoney::ProfitCosts},
    {"itFixedRecoverableCostsValue"},
    {"itFixedRecoverableCostsProfitCosts", ItemMoney::ProfitCosts},
    {"itVAT"},
    {"itPartSummaryLine"},
    {"itSplitPartyTotal", ItemMoney::None, kOffCLSSchedule},
    {"itBillSummaryLine"},
    {"itInterPartesHeading", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itCLSHeading", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itSixColumnInterPartesHeader", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itSixColumnCLSHeader", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itSixColumnBookEnd", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itCostsOfAssessment", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itTravelAndWaitingMarker"},
    {"itAdditionalLiabilitiesMarker"},
    {"itPageBreak", ItemMoney::None, kKeptWhenBlank},
    {},  // 49 names no kind
    {"itJumpLink", ItemMoney::None, kKeptWhenBlank},
    {"itScheduleStart", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itScheduleEnd", ItemMoney::None, kKeptWhenBlank | kOffCLSSchedule | kOffEstimate},
    {"itBillSummaryStart"},
    {},  // 54 names no kind
    {"itSectionStart"},
    {"itSectionEnd"},
    {"itAttendanceTypeHeader"},
    {"itNotesStart", ItemMoney::None, kKeptWhenBlank},
    {"itNote", ItemMoney::None, kKeptWhenBlank},
    {"itNotesEnd", ItemMoney::None, kKeptWhenBlank},
}};

// Stands in for numbers outside the table. Its name is empty, its money None and its flags 0, so
// the three Is... tests are false and callers have no null to check for.
constexpr ItemTypeTraits kNoKind{};

}  // namespace

// The reference is to a constant that lasts as long as the program, so callers may keep it.
const ItemTypeTraits& TraitsOf(std::int32_t itemType) {
  // kItemTypeCount is 61: 60 still finds itNotesEnd, while 61 and -1 get kNoKind. The test must
  // come before the cast below, which would turn -1 into a huge index.
  if (itemType < 0 || itemType >= kItemTypeCount) return kNoKind;
  // 28, 49 and 54 pass the range test and find their empty entries, which read the same as
  // kNoKind.
  return kTraits[static_cast<std::size_t>(itemType)];
}

// The view points at a string literal, so it stays valid. Test it with empty() for a number that
// names no kind.
std::string_view ItemTypeName(std::int32_t itemType) { return TraitsOf(itemType).name; }

}  // namespace qv
