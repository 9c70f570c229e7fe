/*
 * Works out success fees and care and conduct as running sums over the list: rows add to a base
 * until a fee row takes its percentage and empties it. The solicitor's fees must be filled before
 * they are totalled, since the total pass reads the amount and the base that each fee row stored.
 * Counsel's fees are only gathered here, from the disbursement money and VAT their rows already
 * carry.
 */
#include "generate/mdExportGenerateSuccessFeesAndCareAndConduct.h"

#include <string>
#include <unordered_map>

#include "generate/ExportItemTypes.h"
#include "generate/mdPercentageFormatting.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

Money ToPence(Money m) { return m.RoundToPence(Rounding::HalfAwayFromZero); }

struct CounselSums {
  Money dibs;
  Money vat;
};

}  // namespace

void CompleteSolicitorsSuccessFees(GenerationEngine&, clsPROExportItemHolder& list) {
  Money base, billFeeBase;
  for (const auto& rowPtr : list.UpToLast(itSolicitorsSuccessFee)) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore || row.CLS) continue;
    // The kinds listed here add nothing to the base; a subtotal, for one, would count the rows it
    // sums a second time.
    switch (row.ItemType) {
      case itSuccessFee:
      case itFeeEarnerGroupSummary:
      case itSolicitorsSuccessFeeTotal:
      case itCareAndConduct:
      case itSubTotal:
      case itCombinedCommsReadout:
      case itFeeEarnerGroupCombinedTime:
      case itFixedRecoverableCostsProfitCosts:
        continue;
      default:
        break;
    }
    if (row.ItemType != itSolicitorsSuccessFee) {
      base += row.ProfitCosts;
      // Bill-fee attendances count in both bases, so the fee on them is a share of the whole fee
      // and not an addition to it.
      if (row.ItemType == itAttendance && row.Attendance && row.Attendance->BillFee()) billFeeBase += row.ProfitCosts;
      continue;
    }
    const std::string rate = row.Part ? row.Part->SuccessFeeRate() : std::string();
    // The base is rounded before the percentage is taken, so the fee agrees with the figure shown
    // in the text. A base of 333.335 becomes 333.34, and 25 percent of it is 83.335, stored as
    // 83.34; the unrounded base would give 83.33.
    const Money shownBase = ToPence(base);
    row.Text = "Solicitor's Success Fee @ " + FormatPercentage(rate) + " of " + shownBase.ToCurrency();
    const DecimalNumber percent = row.Part ? row.Part->SuccessFeeRateValue() : DecimalNumber();
    row.ProfitCosts = ToPence(CalculatePercentage(shownBase, percent));
    row.OriginalFigure = shownBase;
    row.BillFeeSolicitorsSuccessFee = ToPence(CalculatePercentage(billFeeBase, percent));
    base = Money();
    billFeeBase = Money();
  }
}

void CompleteSolicitorsSuccessFeeTotal(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().SeparateAdditionalLiabilities()) return;
  Money fees, bases;
  for (const auto& rowPtr : list.OfKinds({itSolicitorsSuccessFee, itSolicitorsSuccessFeeTotal})) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore) continue;
    if (row.ItemType == itSolicitorsSuccessFee) {
      fees += row.ProfitCosts;
      bases += row.OriginalFigure;
      // The fee row is hidden, not ignored, so it still counts in the subtotals and the part
      // summary, both of which leave the total row out.
      row.Hide = true;
    } else if (row.ItemType == itSolicitorsSuccessFeeTotal) {
      const std::string rate = row.Part ? row.Part->SuccessFeeRate() : std::string();
      row.Text = "Total Solicitor's Success Fee @ " + FormatPercentage(rate) + " of " + bases.ToCurrency();
      row.ProfitCosts = fees;
      fees = Money();
      bases = Money();
    }
  }
}

void CompleteCounselsSuccessFeeTotals(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  if (!bill.SeparateAdditionalLiabilities() || bill.ExceptCounselsSuccessFee()) return;
  std::unordered_map<std::string, CounselSums> sums;
  for (const auto& counsel : bill.CounselCollection()) sums[counsel->UniqueID()];
  for (const auto& rowPtr : list.OfKinds({itCounselsSuccessFee, itCounselsSuccessFeeTotal})) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore || !row.Counsel) continue;
    if (row.ItemType == itCounselsSuccessFee) {
      CounselSums& s = sums[row.Counsel->UniqueID()];
      s.dibs += row.Dibs;
      s.vat += row.VAT;
      row.Hide = true;
    } else if (row.ItemType == itCounselsSuccessFeeTotal) {
      // The counsel the engine finds under the ID supplies the rate and name; the row's own
      // counsel serves when none is found.
      const auto counsel = g.CounselByUniqueID(row.Counsel->UniqueID());
      const clsPROCounsel& c = counsel ? *counsel : *row.Counsel;
      row.Text = "Total Counsel's Success Fee @ " + FormatPercentage(c.SuccessFeeRate()) + " (" + c.Name() + ")";
      CounselSums& s = sums[row.Counsel->UniqueID()];
      row.Dibs = s.dibs;
      row.VAT = s.vat;
      s = CounselSums();
    }
  }
}

void CompleteCareAndConduct(GenerationEngine&, clsPROExportItemHolder& list) {
  Money interPartes, cls;
  for (const auto& rowPtr : list.UpToLast(itCareAndConduct)) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore || row.ItemType == itSubTotal) continue;
    // Travel and waiting rows join the base only when their part asks for it; a row without a part
    // counts as not asking.
    if (row.TravelAndWaiting && !(row.Part && row.Part->ApplyCareAndConductToTravelAndWaiting())) continue;
    switch (row.ItemType) {
      case itSuccessFee:
      case itFeeEarnerGroupSummary:
      case itSolicitorsSuccessFee:
      case itSolicitorsSuccessFeeTotal:
      case itCombinedCommsReadout:
      case itFixedRecoverableCostsProfitCosts:
        continue;
      default:
        break;
    }
    // Both sides share one walk but not one sum, so a CLS care and conduct row leaves the inter
    // partes base standing.
    Money& sum = row.CLS ? cls : interPartes;
    sum += row.ProfitCosts;
    if (row.ItemType == itCareAndConduct) {
      const std::string rate = row.Part ? row.Part->CareAndConductRate() : std::string();
      row.Text += "Care and Conduct @ " + FormatPercentage(rate);
      // Not rounded to pence at this point; CompleteSubTotals rounds each row as it adds it.
      row.ProfitCosts = CalculatePercentage(sum, row.Part ? row.Part->CareAndConductRateValue() : DecimalNumber());
      sum = Money();
    }
  }
}

}  // namespace qv
