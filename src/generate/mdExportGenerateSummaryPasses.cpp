/*
 * Turns the money on the laid-out rows into the part summary lines, and those into the bill
 * summary lines. Both passes keep sums per side: rows add to the sum of a line kind, and a summary
 * line writes its sum out and empties it for the next block. Subtotals, VAT and success fees must
 * be filled first, and the part summaries before the bill summary, which adds up only what the
 * part lines hold. Within a block the profit costs line must come before its VAT line, and the
 * total last.
 */
#include "generate/mdExportGenerateSummaryPasses.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/mdExportGenerateSummaryItemsBill.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdPartSummaryLimits.h"

namespace qv {
namespace {

using Sums = std::array<Money, kSummaryItemTypeCount>;
using CounselSums = std::unordered_map<std::string, Money>;

// Running sums of one side: one per line kind, and per counsel for the
// per-counsel kinds (indexed from stIndividualCounselsFee).
struct SideSums {
  Sums line{};
  std::array<CounselSums, 4> counsel;

  // Holds only for the four per-counsel kinds, as the type less stIndividualCounselsFee indexes
  // the array unchecked. An ID not seen before gets a new sum of its own.
  Money& Counsel(std::int32_t type, const std::string& counselID) {
    return counsel[static_cast<std::size_t>(type - stIndividualCounselsFee)][counselID];
  }
};

void SeedCounsel(const clsPROBill& bill, SideSums (&sides)[2]) {
  for (auto& side : sides)
    for (auto& map : side.counsel)
      for (const auto& counsel : bill.CounselCollection()) map[counsel->UniqueID()];
}

bool AnyProfitCostsLimit(const clsPROPart& part) {
  return ProfitCostsLimit(part, false).Any() || ProfitCostsLimit(part, true).Any();
}

// Moves the money instead of copying it, so folding the same pair again adds nothing.
// CompletePartSummaryItems depends on this, as it folds at every summary line.
void Fold(SideSums& s, std::int32_t from, std::int32_t into) {
  s.line[static_cast<std::size_t>(into)] += s.line[static_cast<std::size_t>(from)];
  s.line[static_cast<std::size_t>(from)] = Money();
}

}  // namespace

// The first match wins: a counsel's fee that is also marked as a bill fee goes to counsel's fees.
// Each kind returned has its VAT line at the next number, which CompletePartSummaryItems uses.
std::int32_t DisbursementSummaryLine(const clsPRODisbursement& d) {
  if (d.Counsel()) return stCounselsFee;
  if (d.AdditionalLiability()) return stAdditionalLiabilities;
  if (d.BillFee()) return stBillFee;
  return stDisbursements;
}

void CompletePartSummaryItems(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  const clsPROBill& bill = g.Bill();
  const bool extended = bill.ExtendedPartAndBillSummaries();
  const bool partSummaries = bill.PartSummaries();
  const bool individualCounsel = bill.ShowIndividualCounselSummaries();
  SideSums sides[2];
  SeedCounsel(bill, sides);
  Money totals[2];

  // Rows of the other kinds add to no sum.
  for (const auto& rowPtr : list.OfKinds({itDisbursement, itCounselsSuccessFee, itVAT, itSolicitorsSuccessFee,
                                          itSubTotal, itAttendance, itSuccessFee, itPartSummaryLine})) {
    clsPROExportItem& row = *rowPtr;
    if (row.Ignore) continue;
    const int sideIndex = row.CLS ? 1 : 0;
    SideSums& s = sides[sideIndex];
    auto at = [&s](std::int32_t type) -> Money& { return s.line[static_cast<std::size_t>(type)]; };

    switch (row.ItemType) {
      case itDisbursement: {
        if (!row.Disbursement) break;
        const std::int32_t line = DisbursementSummaryLine(*row.Disbursement);
        at(line) += row.Dibs;
        at(line + 1) += row.VAT;
        if (line == stCounselsFee) {
          const std::string id = row.Disbursement->CounselUniqueID();
          // The counsel's own lines repeat money already in the common counsel lines, and so never
          // enter the part's total.
          s.Counsel(stIndividualCounselsFee, id) += row.Dibs;
          s.Counsel(stIndividualCounselsFeeVAT, id) += row.VAT;
        }
        break;
      }
      case itCounselsSuccessFee:
        at(stCounselsSuccessFee) += row.Dibs;
        at(stCounselsSuccessFeeVAT) += row.VAT;
        if (row.Counsel) {
          s.Counsel(stIndividualCounselsSuccessFee, row.Counsel->UniqueID()) += row.Dibs;
          s.Counsel(stIndividualCounselsSuccessFeeVAT, row.Counsel->UniqueID()) += row.VAT;
        }
        break;
      case itVAT:
        at(stProfitCostsVAT) += row.VAT;
        break;
      case itSolicitorsSuccessFee:
        // The subtotal already includes this fee, so it has to leave profit costs to stand on its
        // own lines. With a subtotal of 500 that includes a fee of 100, 30 of it on bill-fee work,
        // this takes 100 off profit costs and puts 70 and 30 on the two fee lines. The profit
        // costs sum may stand below zero until the subtotal row is met.
        at(stSolicitorsSuccessFee) += row.ProfitCosts - row.BillFeeSolicitorsSuccessFee;
        at(stSolicitorsSuccessFeeVAT) += row.VAT - row.BillFeeSolicitorsSuccessFeeVAT;
        at(stBillFeeSuccessFee) += row.BillFeeSolicitorsSuccessFee;
        at(stBillFeeSuccessFeeVAT) += row.BillFeeSolicitorsSuccessFeeVAT;
        at(stProfitCosts) -= row.ProfitCosts;
        at(stProfitCostsVAT) -= row.VAT;
        break;
      case itSubTotal:
        at(stProfitCosts) += row.ProfitCosts;
        break;
      case itAttendance:
        // Bill-fee work leaves the profit costs unless a profit costs limit
        // of its side applies, which must see it.
        if (row.Attendance && row.Attendance->BillFee() && row.Part && !ProfitCostsLimit(*row.Part, row.CLS).Any()) {
          at(stBillFee) += row.ProfitCosts;
          at(stBillFeeVAT) += row.VAT;
          at(stProfitCosts) -= row.ProfitCosts;
          at(stProfitCostsVAT) -= row.VAT;
        }
        break;
      case itSuccessFee:
        // Like the solicitor's success fee, this one is part of the subtotal and has to leave
        // profit costs, but it has no bill-fee share.
        at(stSolicitorsSuccessFee) += row.ProfitCosts;
        at(stSolicitorsSuccessFeeVAT) += row.VAT;
        at(stProfitCosts) -= row.ProfitCosts;
        at(stProfitCostsVAT) -= row.VAT;
        break;
      case itPartSummaryLine: {
        // A profit costs limit on either side folds the success fee into profit costs on both
        // sides, so the limit is set against work and fee together. The folding must come before
        // the profit costs line below reads its sum.
        const bool limited = row.Part && AnyProfitCostsLimit(*row.Part);
        for (SideSums& side : sides) {
          if (!extended || limited) {
            Fold(side, stSolicitorsSuccessFee, stProfitCosts);
            Fold(side, stSolicitorsSuccessFeeVAT, stProfitCostsVAT);
          }
          if (!extended) {
            Fold(side, stCounselsSuccessFee, stCounselsFee);
            Fold(side, stCounselsSuccessFeeVAT, stCounselsFeeVAT);
            Fold(side, stAdditionalLiabilities, stDisbursements);
            Fold(side, stAdditionalLiabilitiesVAT, stDisbursementsVAT);
          }
        }
        if (!partSummaries) row.Hide = true;
        Money& total = totals[sideIndex];
        const std::int32_t type = row.SummaryItemType;
        // On the CLS schedule the inter partes lines go without limits; on the other documents
        // both sides take theirs.
        const bool applyLimits = row.Part && !(forCLSSchedule && !row.CLS);
        if (type == stProfitCosts) {
          const SummaryLimit limit = applyLimits ? ProfitCostsLimit(*row.Part, row.CLS) : SummaryLimit{};
          const LimitedLine limitedLine = ApplySummaryLimit("Profit Costs", at(stProfitCosts), limit);
          row.Text = limitedLine.text;
          if (limitedLine.originalFigure) row.OriginalFigure = *limitedLine.originalFigure;
          // A limit may bring its own VAT figure, which replaces the gathered sum. The profit
          // costs VAT line comes later in the block and picks it up.
          if (applyLimits)
            if (const auto vat = LimitedProfitCostsVAT(*row.Part, limit, limitedLine.value)) at(stProfitCostsVAT) = *vat;
          row.GeneralValue = limitedLine.value;
          // The total builds on the limited figure, not on the sum gathered from the rows.
          total += limitedLine.value;
          at(stProfitCosts) = Money();
        } else if (type == stTotal) {
          const SummaryLimit limit = applyLimits ? TotalLimit(*row.Part, row.CLS) : SummaryLimit{};
          const LimitedLine limitedLine = ApplySummaryLimit("Total", total, limit);
          row.Text = limitedLine.text;
          if (limitedLine.originalFigure) row.OriginalFigure = *limitedLine.originalFigure;
          row.GeneralValue = limitedLine.value;
          total = Money();
        } else if (IsIndividualCounselLine(type)) {
          if (!individualCounsel) row.Hide = true;
          if (row.Counsel) {
            Money& sum = s.Counsel(type, row.Counsel->UniqueID());
            row.GeneralValue = sum;
            sum = Money();
          }
        } else if (type > stProfitCosts && type < stTotal) {
          // The common counsel lines give way to the per-counsel ones, but even when hidden they
          // are filled and count in the total. The per-counsel lines do not, or counsel's money
          // would count twice.
          if (individualCounsel && type >= stCounselsFee && type <= stCounselsSuccessFeeVAT) row.Hide = true;
          row.GeneralValue = at(type);
          total += at(type);
          at(type) = Money();
        }
        break;
      }
      default:
        break;
    }
  }
}

void CompleteBillSummaryItems(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  const bool individualCounsel = bill.ShowIndividualCounselSummaries();
  SideSums sides[2];
  SeedCounsel(bill, sides);
  // The totals live in the engine, so they are cleared here to keep a second run from adding to
  // the first.
  g.BillSummaryTotals.fill(Money());

  // Whether the bill has work on both sides, worked out when first needed.
  std::optional<bool> bothSides;
  for (const auto& rowPtr : list.OfKinds({itPartSummaryLine, itBillSummaryLine, itInterPartesHeading, itCLSHeading})) {
    clsPROExportItem& row = *rowPtr;
    const std::int32_t type = row.SummaryItemType;
    if (row.ItemType == itPartSummaryLine || row.ItemType == itBillSummaryLine) {
      // The kind indexes an array below, so a number outside its range is passed over.
      if (type < 0 || type >= kSummaryItemTypeCount) continue;
      SideSums& s = sides[row.CLS ? 1 : 0];
      const bool perCounsel = IsIndividualCounselLine(type);
      if (perCounsel && !row.Counsel) continue;
      Money& sum = perCounsel ? s.Counsel(type, row.Counsel->UniqueID()) : s.line[static_cast<std::size_t>(type)];
      if (row.ItemType == itPartSummaryLine) {
        sum += row.GeneralValue;
        continue;
      }
      if (perCounsel) {
        if (!individualCounsel) row.Hide = true;
      } else {
        if (individualCounsel && type >= stCounselsFee && type <= stCounselsSuccessFeeVAT) row.Hide = true;
        // Both sides add into the same total, so it covers the whole bill: 300 inter partes and
        // 200 CLS give 500.
        g.BillSummaryTotals[static_cast<std::size_t>(type)] += sum;
      }
      row.GeneralValue = sum;
      sum = Money();
    } else if (row.ItemType == itInterPartesHeading || row.ItemType == itCLSHeading) {
      // The answer rests on the part totals, which this pass does not change, so working it out
      // once serves every heading.
      if (!bothSides) bothSides = BillContainsCLSAndInterPartesWork(g, list);
      row.Ignore = !*bothSides;
    }
  }
}

}  // namespace qv
