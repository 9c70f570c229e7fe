/*
 * Fills the Precedent HB document from the same budget model as Precedent H, but with one total
 * for each kind of cost where that form splits incurred from estimated. PrecedentHBReplacements
 * lists the tags that stand once, then a run for each phase, and ExportWordPrecedentHB passes it
 * to ExportBudgetDocument with the document's name. Besides texts, amounts and hours, this form
 * has tick boxes and a page pointer that must agree with the document's layout.
 */
#include "budget/mdExportWordPrecedentHB.h"

#include <string>

#include "budget/clsPROHBExportItemHolder.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {
namespace {

// Far longer than the 75 of Precedent H, because here the assumptions have pages of their own.
constexpr std::size_t kAssumptionsLength = 900;
constexpr std::size_t kExplanationLength = 60;
// The phases' assumptions stand six to a page from page 6 of the document.
constexpr long kFirstAssumptionsPage = 6;

}  // namespace

std::vector<BudgetReplacement> PrecedentHBReplacements(const clsPROHBExportItemHolder& model, const clsPROBill& bill) {
  BudgetReplacementList list;
  AddBudgetDetails(list, model, bill);
  list.Box("{1}", bill.HBExcludesVAT());
  list.Box("{2}", bill.HBExcludesCostsOfDetailedAssessment());
  list.Box("{3}", bill.HBExcludesSuccessFees());
  list.Box("{4}", bill.HBExcludesOther());
  const std::string other = bill.HBExcludesOtherSpecify();
  // The joining words are added only when there is a text, so an empty one does not leave a stray
  // "and" in the sentence.
  list.Text("{ExcludesOtherSpecify}", other.empty() ? std::string() : " and " + other);
  list.Amount("{GrandTotal}", model.GrandTotal());
  list.Amount("{IncTotal}", model.IncurredTotal());
  list.Amount("{EstTotal}", model.EstimatedTotal());

  AddFeeEarnerGroupRates(list, model);

  list.Text("{LCExp}", model.LeadingCounselExperience);
  list.Amount("{LCRate}", model.LeadingCounselRate);
  list.Text("{JCExp}", model.JuniorCounselExperience);
  list.Amount("{JCRate}", model.JuniorCounselRate);

  // Carried from phase to phase: 1 to 6 point to page 6, 7 to 12 to page 7, 13 to 18 to page 8 and
  // 19 to 24 to page 9. A change to the phases on a page or to the first page has to be made in
  // the document as well.
  long page = kFirstAssumptionsPage;
  const long sections = static_cast<long>(model.SectionsCollection.size());
  for (long n = 1; n <= sections; ++n) {
    const clsPROHBExportSection& s = *model.SectionsCollection[static_cast<std::size_t>(n - 1)];
    // Blank slots need a phase object too, as the boxes and texts below read it whatever the flag
    // says.
    const clsPROPrecedentHBSection& phase = *s.PrecedentHBSection;
    const bool blank = s.IsBlank;
    list.Progress(n, sections, "Drawing section " + std::to_string(n));
    AddUnusedPhasesNote(list, model, n);
    // Boxes take no blank flag; they follow the slot's and the phase's own answers even when the
    // slot is blank.
    list.Box(SlotTag("{SI", n), s.ContainsIncurred());
    list.Box(SlotTag("{SE", n), s.ContainsEstimated());
    list.Box(SlotTag("{SN", n), phase.Negotiation());
    list.Box(SlotTag("{SM", n), phase.Mediation());
    list.Text(SlotTag("{SectionName", n), phase.Name(), blank);
    list.Text(SlotTag("{Assumptions", n), BudgetText(phase.Assumptions(), kAssumptionsLength), blank);
    // The page steps on at the first phase of each page, blank or not.
    if (n == 7 || n == 13 || n == 19) ++page;
    list.Text(SlotTag("{SectionAssumptionsPointer", n), "Please see page " + std::to_string(page), blank);
    list.Text(SlotTag("{DibsExplanation", n), BudgetText(phase.ExplanationOfDisbursements(), kExplanationLength),
              blank);
    list.Amount(SlotTag("{Fees", n), s.FeesTypeTotal(), blank);
    list.Amount(SlotTag("{Dbs", n), s.DisbursementsTypeTotal(), blank);
    // Minutes and money stand side by side for counsel here, each as a single total for the phase.
    list.Hours(SlotTag("{LCHS", n), WholeMinutes(s.LeadingCounselTypeMinutesTotal()), blank);
    list.Amount(SlotTag("{LCTS", n), s.LeadingCounselTypeTotal(), blank);
    list.Hours(SlotTag("{JCHS", n), WholeMinutes(s.JuniorCounselTypeMinutesTotal()), blank);
    list.Amount(SlotTag("{JCTS", n), s.JuniorCounselTypeTotal(), blank);
    list.Amount(SlotTag("{CFees", n), s.CourtFeesTypeTotal(), blank);
    list.Amount(SlotTag("{Other", n), s.OtherTypeTotal(), blank);
    list.Hours(SlotTag("{DbsH", n), s.DisbursementsMinutesTotal(), blank);
    list.Amount(SlotTag("{DbsTotal", n), s.DisbursementsTotal(), blank);
    list.Hours(SlotTag("{PCH", n), s.ProfitCostsMinutesTotal(), blank);
    list.Amount(SlotTag("{PCTotal", n), s.ProfitCostsTotal(), blank);
    // The phase's closing line, with its total time beside its total cost.
    list.Hours(SlotTag("{SecH", n), s.MinutesTotal(), blank);
    list.Amount(SlotTag("{SecTotal", n), s.GrandTotal(), blank);
    for (std::size_t i = 0; i < s.FeeEarnerGroupsCollection.size(); ++i) {
      const auto& group = s.FeeEarnerGroupsCollection[i];
      const std::string g = "{G" + std::to_string(i + 1) + "S";
      // Either flag empties the group's two tags, so an unused group shows nothing even in a phase
      // that is in use.
      const bool groupBlank = blank || group.IsBlank;
      list.Amount(SlotTag(g, n, "T}"), group.TotalCosts(), groupBlank);
      list.Hours(SlotTag(g, n, "H}"), group.TotalMinutes(), groupBlank);
    }
  }
  return list.Take();
}

WordExportResult ExportWordPrecedentHB(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  return ExportBudgetDocument(g, bill, "Precedent HB", PrecedentHBReplacements);
}

}  // namespace qv
