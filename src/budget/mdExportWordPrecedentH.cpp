/*
 * Turns a budget and its bill into the ordered tag and value pairs that fill the Precedent H
 * document. PrecedentHReplacements only reads its two arguments and collects the pairs in a local
 * list; ExportWordPrecedentH passes that function to ExportBudgetDocument together with the
 * document's name. Tags that stand once come first, then a run of tags for each phase, then the
 * expert fee rows. A blank slot still gets its tags, with the blank flag beside the value, so that
 * its places in the document are emptied and not left showing the tag.
 */
#include "budget/mdExportWordPrecedentH.h"

#include <string>

#include "budget/clsPROHBExportItemHolder.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {
namespace {

// Lengths given to the text-shortening helpers for this form. The same assumptions text is given
// 900 in Precedent HB, so the two limits are kept apart.
constexpr std::size_t kAssumptionsLength = 75;
constexpr std::size_t kExplanationLength = 60;
constexpr std::size_t kFeeTypeLength = 10;
// The form has rows for 13 kinds of expert fees.
constexpr long kExpertRows = 13;

}  // namespace

std::vector<BudgetReplacement> PrecedentHReplacements(const clsPROHBExportItemHolder& model, const clsPROBill& bill) {
  BudgetReplacementList list;
  AddBudgetDetails(list, model, bill);
  // The bill's text as it stands after "Other exclusions:"; none leaves the
  // space every empty replacement is typed as.
  list.Text("{ExcludesOtherSpecify}", bill.HBExcludesOtherSpecify());
  // The summary figures come from the model's own totals and are not added up from the phases
  // written below.
  list.Amount("{IncDbsT}", model.IncurredDisbursementsTotal());
  list.Amount("{IncCtsT}", model.IncurredProfitCostsTotal());
  list.Amount("{EsDbsT}", model.EstimatedDisbursementsTotal());
  list.Amount("{EsCtsT}", model.EstimatedProfitCostsTotal());
  list.Amount("{GrandTot}", model.GrandTotal());
  // The rest of the summary table: each row's total and each column's.
  list.Amount("{IncTot}", model.IncurredTotal());
  list.Amount("{EsTot}", model.EstimatedTotal());
  list.Amount("{DbsTot}", model.DisbursementsTotal());
  list.Amount("{CtsTot}", model.ProfitCostsTotal());
  // These three come from the bill and not from the budget, and go through AmountText with a
  // readable name each, where the model's figures use Amount.
  list.AmountText("{ApprovedBudget}", bill.HBApprovedBudget(), "Approved Budget");
  list.AmountText("{BudgetDrafting}", bill.HBBudgetDrafting(), "Budget Drafting");
  list.AmountText("{BudgetProcess}", bill.HBBudgetProcess(), "Budget Process");

  // Shared with the Precedent HB document, so a change to the tags it adds has to suit both.
  AddFeeEarnerGroupRates(list, model);

  // {LCE} and {JCE} without a number are counsel's experience. The numbered tags that begin the
  // same way in the loop below are counsel's estimated fees for a phase.
  list.Text("{LCE}", model.LeadingCounselExperience);
  list.Amount("{LCRate}", model.LeadingCounselRate);
  list.Text("{JCE}", model.JuniorCounselExperience);
  list.Amount("{JCRate}", model.JuniorCounselRate);

  const long sections = static_cast<long>(model.SectionsCollection.size());
  // Phases are numbered from 1 in the tags but from 0 in the collection, so phase 24 is read from
  // index 23.
  for (long n = 1; n <= sections; ++n) {
    const clsPROHBExportSection& s = *model.SectionsCollection[static_cast<std::size_t>(n - 1)];
    // Read for blank slots too, since the values are worked out before the blank flag is applied.
    // Each slot must therefore hold a phase object, even an unused one.
    const clsPROPrecedentHBSection& phase = *s.PrecedentHBSection;
    const bool blank = s.IsBlank;
    list.Progress(n, sections, "Drawing section " + std::to_string(n));
    AddUnusedPhasesNote(list, model, n);
    list.Text(SlotTag("{SectionName", n), phase.Name(), blank);
    list.Text(SlotTag("{Assumptions", n), BudgetText(phase.Assumptions(), kAssumptionsLength), blank);
    list.Text(SlotTag("{DibsExplanation", n), BudgetText(phase.ExplanationOfDisbursements(), kExplanationLength),
              blank);
    // Each kind of disbursement gives an I, E and T tag for incurred, estimated and total. The
    // first two are stored on the slot; the total is worked out by a method when asked.
    list.Amount(SlotTag("{FeesI", n), s.FeesTypeIncurredTotal, blank);
    list.Amount(SlotTag("{FeesE", n), s.FeesTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{FeesT", n), s.FeesTypeTotal(), blank);
    list.Amount(SlotTag("{DbsI", n), s.DisbursementsTypeIncurredTotal, blank);
    list.Amount(SlotTag("{DbsE", n), s.DisbursementsTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{DbsT", n), s.DisbursementsTypeTotal(), blank);
    list.Amount(SlotTag("{LCI", n), s.LeadingCounselTypeIncurredTotal, blank);
    // Counsel's minutes go through WholeMinutes before they are shown as hours; the profit costs
    // minutes further down are passed as they are.
    list.Hours(SlotTag("{LCH", n), WholeMinutes(s.LeadingCounselTypeIncurredMinutesTotal()), blank);
    list.Amount(SlotTag("{LCE", n), s.LeadingCounselTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{LCT", n), s.LeadingCounselTypeTotal(), blank);
    list.Amount(SlotTag("{JCI", n), s.JuniorCounselTypeIncurredTotal, blank);
    list.Hours(SlotTag("{JCH", n), WholeMinutes(s.JuniorCounselTypeIncurredMinutesTotal()), blank);
    list.Amount(SlotTag("{JCE", n), s.JuniorCounselTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{JCT", n), s.JuniorCounselTypeTotal(), blank);
    list.Amount(SlotTag("{CFI", n), s.CourtFeesTypeIncurredTotal, blank);
    list.Amount(SlotTag("{CFE", n), s.CourtFeesTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{CFT", n), s.CourtFeesTypeTotal(), blank);
    list.Amount(SlotTag("{OthI", n), s.OtherTypeIncurredTotal, blank);
    list.Amount(SlotTag("{OthE", n), s.OtherTypeEstimatedTotal, blank);
    list.Amount(SlotTag("{OthT", n), s.OtherTypeTotal(), blank);
    // From here the figures cover the whole phase: profit costs, then disbursements, then both
    // together, ending with the grand total.
    list.Amount(SlotTag("{PCIS", n), s.IncurredProfitCostsTotal(), blank);
    list.Hours(SlotTag("{PCH", n), s.ProfitCostsMinutesTotal(), blank);
    list.Amount(SlotTag("{PCES", n), s.EstimatedProfitCostsTotal(), blank);
    list.Amount(SlotTag("{PCTS", n), s.ProfitCostsTotal(), blank);
    list.Amount(SlotTag("{DbsIT", n), s.IncurredDisbursementsTotal(), blank);
    list.Amount(SlotTag("{DbsET", n), s.EstimatedDisbursementsTotal(), blank);
    list.Amount(SlotTag("{DbsTtl", n), s.DisbursementsTotal(), blank);
    list.Amount(SlotTag("{IncTtl", n), s.IncurredTotal(), blank);
    list.Amount(SlotTag("{EstTtl", n), s.EstimatedTotal(), blank);
    list.Amount(SlotTag("{SecTtl", n), s.GrandTotal(), blank);
    for (std::size_t i = 0; i < s.FeeEarnerGroupsCollection.size(); ++i) {
      const auto& group = s.FeeEarnerGroupsCollection[i];
      // Group numbers also start at 1, so index 1 gives the prefix {G2S, to which the phase number
      // and a closing letter are added.
      const std::string g = "{G" + std::to_string(i + 1) + "S";
      // A group is emptied when its phase is blank or when the group slot itself is, so a group
      // left unused in a phase that is in use shows nothing.
      const bool groupBlank = blank || group.IsBlank;
      list.Amount(SlotTag(g, n, "I}"), group.IncurredCosts, groupBlank);
      list.Hours(SlotTag(g, n, "H}"), group.EstimatedMinutes, groupBlank);
      list.Amount(SlotTag(g, n, "E}"), group.EstimatedCosts, groupBlank);
      list.Amount(SlotTag(g, n, "T}"), group.TotalCosts(), groupBlank);
    }
  }

  long j = 1;
  for (const auto& [key, row] : model.ExpertFeeTypes) {
    list.Text(SlotTag("{FeeType", j), FirstCharacters(row.FeeType, kFeeTypeLength));
    list.Amount(SlotTag("{FeeInc", j), row.PastIncurred);
    list.Amount(SlotTag("{FeeRep", j), row.FutureReport);
    list.Amount(SlotTag("{FeeCon", j), row.FutureConference);
    list.Amount(SlotTag("{FeeJnt", j), row.FutureJointSTMS);
    list.Amount(SlotTag("{FutTot", j), row.TotalFuture);
    // Counted up before the test: after row 13, j becomes 14 and the loop ends, so further rows in
    // the model are not written. With fewer rows the loop ends by itself and the remaining row
    // tags get no entry, which is why the budget is built with at least 13.
    if (++j > kExpertRows) break;
  }
  // Taken from the model and not summed in the loop, so stopping at row 13 does not change them.
  list.Amount("{FeeRepT}", model.ExpertFeeFutureReportTotal);
  list.Amount("{FeeConT}", model.ExpertFeeFutureConferenceTotal);
  list.Amount("{FeeJntT}", model.ExpertFeeFutureJointSTMSTotal);
  return list.Take();
}

// The replacements function is passed uncalled, because the budget it reads is first made afresh
// into g.
WordExportResult ExportWordPrecedentH(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  return ExportBudgetDocument(g, bill, "Precedent H", PrecedentHReplacements);
}

}  // namespace qv
