#include "generate/mdExportGenerateSubTotalsAndVAT.h"

#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/mdPercentageFormatting.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

Money ToPence(Money m) { return m.RoundToPence(Rounding::HalfAwayFromZero); }

bool CountedInSubTotal(std::int32_t type, bool forEstimate) {
  switch (type) {
    case itCombinedTime:
    case itSolicitorsSuccessFeeTotal:
    case itPartyAttendance:
    case itCombinedCommsReadout:
    case itDocumentsItem:
      return false;
    default:
      break;
  }
  if (!forEstimate) return true;
  // The estimate counts the step success fees and the London weighting as the
  // bill does: their VAT is summed, and the part summary takes the success
  // fees back out of the profit costs.
  return type == itAttendance || type == itSolicitorsSuccessFee || type == itSubTotal ||
         type == itFeeEarnerGroupCombinedTime || type == itBulkProfitCosts || type == itSuccessFee ||
         type == itFixedRecoverableCostsProfitCosts;
}

// Rows whose money is a disbursement's (a fee, counsel's success fee, or its
// total): their VAT is their own, charged on the disbursement, whatever the
// sign of the amount.
bool CarriesDisbursementMoney(std::int32_t type) {
  return type == itDisbursement || type == itCounselsSuccessFee || type == itCounselsSuccessFeeTotal;
}

// A part's VAT rate as written and as a number.
struct VATRate {
  std::string text;
  DecimalNumber value;
};

// The VAT rate of a row's part, read once for a run of rows of one part.
class VATRates {
 public:
  const VATRate& Of(const clsPROExportItem& row) {
    if (row.Part.get() != part_ || !read_) {
      part_ = row.Part.get();
      rate_.text = part_ ? part_->VATRate() : std::string();
      rate_.value = part_ ? part_->VATRateValue() : DecimalNumber();
      read_ = true;
    }
    return rate_;
  }

 private:
  const clsPROPart* part_ = nullptr;
  bool read_ = false;
  VATRate rate_;
};

}  // namespace

void CompleteSubTotals(GenerationEngine&, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forEstimate = document == ExportDocument::Estimate;
  Money sums[2];  // [0] inter partes, [1] CLS
  // Only the rows up to the last subtotal are summed into one, and the
  // kinds not counted are passed over without opening the row.
  const auto rows = list.UpToLast(itSubTotal);
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!CountedInSubTotal(kinds[i], forEstimate)) continue;
    list.Prefetch(i + 8);
    clsPROExportItem& row = *rows[i];
    if (row.Ignore) continue;
    Money& sum = sums[row.CLS ? 1 : 0];
    if (row.ItemType == itSubTotal) {
      row.ProfitCosts = sum;
      sum = Money();
    } else {
      sum += ToPence(row.ProfitCosts);
    }
  }
}

void CompleteVATTotals(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool allVATToInterPartes = document == ExportDocument::CLSSchedule;
  const bool forEstimate = document == ExportDocument::Estimate;
  const clsPROBill& bill = g.Bill();
  const bool roundEach = bill.VATOnIndividualItems();
  const bool vatAsBillItem = bill.VATAsBillItem();
  const bool combineComms = bill.CombineCommunications();
  Money subTotalVAT[2];
  Money vatRowSum[2];
  VATRates rates;
  for (const auto& rowPtr : list.Walk()) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore || CarriesDisbursementMoney(row.ItemType)) continue;
    const int side = row.CLS ? 1 : 0;
    if (row.ItemType == itSubTotal) {
      row.VAT = subTotalVAT[side];
      subTotalVAT[side] = Money();
      continue;
    }
    const VATRate& rate = rates.Of(row);
    if (row.ItemType == itVAT) {
      row.Text = "VAT @ " + FormatPercentage(rate.text);
      row.VAT = ToPence(vatRowSum[side]);
      vatRowSum[side] = Money();
      if (!vatAsBillItem) row.Hide = true;
      continue;
    }
    Money vat = CalculatePercentage(row.ProfitCosts, rate.value);
    Money billFeeVAT = CalculatePercentage(row.BillFeeSolicitorsSuccessFee, rate.value);
    if (roundEach) {
      vat = ToPence(vat);
      billFeeVAT = ToPence(billFeeVAT);
    }
    row.VAT = vat;
    row.BillFeeSolicitorsSuccessFeeVAT = billFeeVAT;

    const std::int32_t type = row.ItemType;
    bool summed = type != itSolicitorsSuccessFeeTotal && type != itPartyAttendance && type != itDocumentsItem;
    if (forEstimate && (type == itCombinedTime || type == itFeeEarnerGroupSummary || type == itCommsReadout ||
                        type == itCombinedCommsReadout))
      summed = false;
    if (type == itCommsReadout && combineComms) summed = false;
    if (type == itCombinedCommsReadout && !combineComms) summed = false;
    if (!summed) continue;
    subTotalVAT[side] += vat;
    vatRowSum[row.CLS && !allVATToInterPartes ? 1 : 0] += vat;
  }
}

}  // namespace qv
