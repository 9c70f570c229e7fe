#pragma once

#include <cstdint>
#include <string_view>

namespace qv {

/// The line of a part or bill summary a summary row is. The values are
/// fixed: passes find summary lines by them.
enum SummaryItemType : std::int32_t {
  stProfitCosts = 0,
  stProfitCostsVAT = 1,
  stSolicitorsSuccessFee = 2,
  stSolicitorsSuccessFeeVAT = 3,
  stCounselsFee = 4,
  stCounselsFeeVAT = 5,
  stCounselsSuccessFee = 6,
  stCounselsSuccessFeeVAT = 7,
  stIndividualCounselsFee = 8,
  stIndividualCounselsFeeVAT = 9,
  stIndividualCounselsSuccessFee = 10,
  stIndividualCounselsSuccessFeeVAT = 11,
  stDisbursements = 12,
  stDisbursementsVAT = 13,
  stAdditionalLiabilities = 14,
  stAdditionalLiabilitiesVAT = 15,
  stBillFee = 16,
  stBillFeeVAT = 17,
  stBillFeeSuccessFee = 18,
  stBillFeeSuccessFeeVAT = 19,
  stTotal = 20,
};

/// The number of summary line kinds.
inline constexpr std::int32_t kSummaryItemTypeCount = 21;

/// Whether a kind is one of the per-counsel lines (8 to 11).
constexpr bool IsIndividualCounselLine(std::int32_t type) {
  return type >= stIndividualCounselsFee && type <= stIndividualCounselsSuccessFeeVAT;
}

/// The label a line of a kind is made with; the per-counsel lines put the
/// counsel's name between the two halves (first half, name, "):").
constexpr std::string_view SummaryItemLabel(std::int32_t type) {
  switch (type) {
    case stProfitCosts: return "Profit Costs:";
    case stSolicitorsSuccessFee: return "Solicitor's Success Fee:";
    case stCounselsFee: return "Counsel's Fee:";
    case stCounselsSuccessFee: return "Counsel's Success Fee:";
    case stIndividualCounselsFee: return "Counsel's Fee (";
    case stIndividualCounselsFeeVAT: return "VAT Thereon (";
    case stIndividualCounselsSuccessFee: return "Counsel's Success Fee (";
    case stIndividualCounselsSuccessFeeVAT: return "VAT Thereon (";
    case stDisbursements: return "Disbursements:";
    case stAdditionalLiabilities: return "Additional Liabilities:";
    case stBillFee: return "Bill Fee:";
    case stBillFeeSuccessFee: return "Success Fee on Bill Fee:";
    case stTotal: return "Total:";
    case stProfitCostsVAT:
    case stSolicitorsSuccessFeeVAT:
    case stCounselsFeeVAT:
    case stCounselsSuccessFeeVAT:
    case stDisbursementsVAT:
    case stAdditionalLiabilitiesVAT:
    case stBillFeeVAT:
    case stBillFeeSuccessFeeVAT: return "VAT Thereon:";
    default: return {};
  }
}

/// Whether a kind is a "VAT Thereon" line: the VAT on the line before it.
constexpr bool IsVATLine(std::int32_t type) { return SummaryItemLabel(type).starts_with("VAT Thereon"); }

}  // namespace qv
