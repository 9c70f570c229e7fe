/*
 * Builds the costs budget model from a bill's recorded work. GeneratePrecedentHB creates an empty
 * model, assigns each part to its phase slot, then walks the parts phase by phase and adds their
 * attendances, documents, communications and disbursements to the slot. Time goes to the fee
 * earner's group, disbursements go to a kind, and the part's work type decides between incurred
 * and estimated. Counsel rates and filler rows follow at the end. The Add functions accumulate, so
 * running one twice for the same item counts it twice.
 */
#include "budget/mdExportGeneratePrecedentHBInit.h"

#include <string>

#include "budget/clsPROHBExportItemHolder.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "generate/mdTimeToMoney.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdPercentageCalculate.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

namespace qv {

namespace {

// The match is exact: a part with any other work type, an empty one included, counts as estimated.
bool IsIncurred(const clsPROPart& part) { return part.HBWorkType() == "Incurred"; }

// The part's success fee and VAT on a value of its time, as the bill's
// budget settings allow; VAT goes on the value with the success fee.
Money WithSuccessFeeAndVAT(const GenerationEngine& g, Money value, const clsPROPart& part) {
  const clsPROBill& bill = g.Bill();
  if (!bill.HBExcludesSuccessFees() && part.SuccessFee())
    value += CalculatePercentage(value, part.SuccessFeeRateValue());
  // With a 25% success fee and 20% VAT, 100 becomes 125 and then 150; VAT on the bare value would
  // have given 145.
  if (!bill.HBExcludesVAT() && part.VAT()) value += CalculatePercentage(value, part.VATRateValue());
  return value;
}

// Costs and minutes go to the same side, which keeps them in step for the hourly rate worked out
// from them later.
void AddTime(clsPROHBExportFeeEarnerGroup& slot, Money value, std::int64_t minutes, const clsPROPart& part) {
  if (IsIncurred(part)) {
    slot.IncurredCosts += value;
    slot.IncurredMinutes = static_cast<std::int32_t>(slot.IncurredMinutes + minutes);
  } else {
    slot.EstimatedCosts += value;
    slot.EstimatedMinutes = static_cast<std::int32_t>(slot.EstimatedMinutes + minutes);
  }
}

// The group slot of a fee earner's group in a phase: none when the fee
// earner or its group is not in the bill, or the group has no slot.
clsPROHBExportFeeEarnerGroup* SlotOfFeeEarner(const GenerationEngine& g, clsPROHBExportSection& section,
                                              const std::string& feeEarnerUniqueID) {
  // Matched by unique ID within this phase. On null the callers drop the item, so its time and its
  // value both stay out of the budget.
  const auto group = g.GroupOfFeeEarner(feeEarnerUniqueID);
  return group ? section.FeeEarnerGroupByUniqueID(group->UniqueID()) : nullptr;
}

void AddToKind(Money& incurred, Money& estimated, Money amount, const clsPROPart& part) {
  (IsIncurred(part) ? incurred : estimated) += amount;
}

// Visits each collection of the part that carries time or disbursements; a new collection has to
// be added here to reach the budget. The order of the visits also sets the order of the expert fee
// rows, which are kept as they were added.
void AddPart(const GenerationEngine& g, clsPROHBExportItemHolder& model, clsPROHBExportSection& section,
             const clsPROPart& part) {
  for (const auto& step : part.ChronologyStepsCollection()) {
    for (const auto& a : step->AttendancesCollection()) AddAttendanceToSection(g, *a, section, part);
    for (const auto& d : step->DisbursementsCollection()) AddDisbursementToSection(g, model, *d, section, part);
  }
  for (const auto& party : part.PartiesCollection()) {
    for (const auto& a : party->AttendancesCollection()) AddAttendanceToSection(g, *a, section, part);
    for (const auto& d : party->DisbursementsCollection()) AddDisbursementToSection(g, model, *d, section, part);
    // Calls and letters are counted for a party by group, not by single attendance, so they take a
    // path of their own.
    AddPartyCommsToSection(g, *party, section, part);
  }
  for (const auto& item : part.DocumentsItemsCollection()) AddDocumentsItemToSection(g, *item, section, part);
  for (const auto& d : part.OtherDisbursementsCollection()) AddDisbursementToSection(g, model, *d, section, part);
  for (const auto& a : part.OtherWorkAttendancesCollection()) AddAttendanceToSection(g, *a, section, part);
  for (const auto& d : part.OtherWorkDisbursementsCollection())
    AddDisbursementToSection(g, model, *d, section, part);
}

}  // namespace

void AddAttendanceToSection(const GenerationEngine& g, const clsPROAttendance& attendance,
                            clsPROHBExportSection& section, const clsPROPart& part) {
  auto* slot = SlotOfFeeEarner(g, section, attendance.FeeEarnerUniqueID());
  if (!slot) return;
  const Money value = WithSuccessFeeAndVAT(g, AttendanceValue(g, attendance, part, false), part);
  // The minutes stay as recorded while the value may have grown by success fee and VAT, so these
  // raise the group's hourly rate and not its time.
  AddTime(*slot, value, attendance.TTimeValue(), part);
}

// Takes the same path as an attendance; only the valuation function differs.
void AddDocumentsItemToSection(const GenerationEngine& g, const clsPRODocumentsItem& item,
                               clsPROHBExportSection& section, const clsPROPart& part) {
  auto* slot = SlotOfFeeEarner(g, section, item.FeeEarnerUniqueID());
  if (!slot) return;
  const Money value = WithSuccessFeeAndVAT(g, DocumentsItemValue(g, item, part, false), part);
  AddTime(*slot, value, item.TTimeValue(), part);
}

void AddDisbursementToSection(const GenerationEngine& g, clsPROHBExportItemHolder& model,
                              const clsPRODisbursement& d, clsPROHBExportSection& section, const clsPROPart& part) {
  const clsPROBill& bill = g.Bill();
  Money amount = d.AmountValue();
  // The disbursement's own VAT amount is used, not the part's rate, and no success fee is added:
  // 100 with 20 VAT counts as 120, or as 100 when the bill leaves VAT out.
  if (!bill.HBExcludesVAT()) amount += d.VATValue();

  // Counsel's fees are settled in this block and return, so the disbursement type further down is
  // not read for them. Counsel who are neither "Leading" nor "Junior" add nothing.
  if (d.Counsel()) {
    // A fee naming counsel that is not in the bill counts nowhere.
    const auto counsel = g.CounselByUniqueID(d.CounselUniqueID());
    if (!counsel) return;
    const std::string type = counsel->HBCounselType();
    if (type == "Leading")
      AddToKind(section.LeadingCounselTypeIncurredTotal, section.LeadingCounselTypeEstimatedTotal, amount, part);
    else if (type == "Junior")
      AddToKind(section.JuniorCounselTypeIncurredTotal, section.JuniorCounselTypeEstimatedTotal, amount, part);
    return;
  }

  // The type texts are compared exactly, and a disbursement with another type is added to no
  // total.
  const std::string type = d.HBDisbursementType();
  if (type == "Disbursements") {
    AddToKind(section.DisbursementsTypeIncurredTotal, section.DisbursementsTypeEstimatedTotal, amount, part);
  } else if (type == "Court fees") {
    AddToKind(section.CourtFeesTypeIncurredTotal, section.CourtFeesTypeEstimatedTotal, amount, part);
  } else if (type == "Other") {
    AddToKind(section.OtherTypeIncurredTotal, section.OtherTypeEstimatedTotal, amount, part);
  } else if (type == "Fees") {
    const auto phase = bill.PrecedentHBSectionByUniqueID(part.PrecedentHBSectionUniqueID());
    clsPROHBExportExpertFeeType* row = nullptr;
    // Only fees in the phase of this name get a row of their own; elsewhere row stays null and the
    // fee counts in the phase total alone.
    if (phase && phase->Name() == "Expert reports") {
      row = &model.ExpertFeeTypes.Add(d.Description());
      row->FeeType = d.Description();
    }
    if (IsIncurred(part)) {
      section.FeesTypeIncurredTotal += amount;
      if (row) {
        row->PastIncurred += amount;
        model.ExpertFeePastIncurredTotal += amount;
      }
    } else {
      section.FeesTypeEstimatedTotal += amount;
      if (row) {
        // The three marks are independent of each other. A fee of 100 marked for both report and
        // conference adds 100 to each column and 200 to the row's TotalFuture, but 100 to the
        // phase's estimated fees; with no mark it adds nothing to the future columns.
        if (d.HBFutureReport()) {
          row->FutureReport += amount;
          row->TotalFuture += amount;
          model.ExpertFeeFutureReportTotal += amount;
        }
        if (d.HBFutureConference()) {
          row->FutureConference += amount;
          row->TotalFuture += amount;
          model.ExpertFeeFutureConferenceTotal += amount;
        }
        if (d.HBFutureJointSTMS()) {
          row->FutureJointSTMS += amount;
          row->TotalFuture += amount;
          model.ExpertFeeFutureJointSTMSTotal += amount;
        }
      }
    }
  }
}

// Runs over the bill's groups and adds one combined entry for each group that has a slot in this
// phase.
void AddPartyCommsToSection(const GenerationEngine& g, const clsPROParty& party, clsPROHBExportSection& section,
                            const clsPROPart& part) {
  for (const auto& group : g.Bill().FeeEarnerGroupsCollection()) {
    auto* slot = section.FeeEarnerGroupByUniqueID(group->UniqueID());
    if (!slot) continue;
    std::int64_t calls = 0, lettersIn = 0, lettersOut = 0;
    Money value;
    CallsValue(g, party, *group, calls, value, part, false);
    LettersInValue(g, party, *group, lettersIn, value, part, false);
    LettersOutValue(g, party, *group, lettersOut, value, part, false);
    // Communications are turned into time at fixed units: 2 calls, 3 letters in and 1 letter out
    // make 12 + 9 + 6 = 27 minutes.
    const std::int64_t minutes = calls * 6 + lettersIn * 3 + lettersOut * 6;
    // A group without rates for this part gets no value for the fee earners' readout time; its
    // calls and letters still count.
    if (const auto rates = group->RatesForPart(part.UniqueID())) {
      const Money rate = rates->HourlyRateValue();
      for (const auto& feeEarner : group->FeeEarnersCollection())
        value += TimeToMoney(party.CombinedTimeReadout(feeEarner->UniqueID()), rate);
    }
    AddTime(*slot, WithSuccessFeeAndVAT(g, value, part), minutes, part);
  }
}

void GeneratePrecedentHB(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
  if (!bill) return;
  WriteLog("Begin Precedent HB Generation");
  // The engine has to take the bill first, because the Add functions read its settings, groups and
  // counsel through the engine.
  g.TakeUpBill(bill);
  g.BeginBill(bill);
  // A new model on each run starts the totals from zero; adding to the last one would double them.
  g.PrecedentHBExportItems = std::make_shared<clsPROHBExportItemHolder>(*bill);
  clsPROHBExportItemHolder& model = *g.PrecedentHBExportItems;

  SetProgress(0, 1, "Generating Headers", false);
  // The case parties in order of OrderID: a file whose OrderIDs skip a
  // number still names every party.
  for (const auto& caseParty : bill->CasePartiesList().InUserOrder()) {
    // The separator goes in front of each name but the first: three parties give "A v B v C".
    if (!model.Parties.empty()) model.Parties += " v ";
    model.Parties += caseParty->Name();
  }

  for (const auto& part : g.PartsInOrder()) {
    const std::string sectionID = part->PrecedentHBSectionUniqueID();
    // A part with no section is left out without a log entry, unlike one whose section has no
    // slot.
    if (sectionID.empty()) continue;
    auto* slot = model.SectionByUniqueID(sectionID);
    // Blank slots have section objects too, so a match alone is not enough to show that the bill
    // has this phase.
    if (!slot || slot->IsBlank) {
      WriteLog("Precedent HB: part \"" + part->InternalDescription() + "\" has no budget section slot");
      continue;
    }
    slot->PartsCollection.push_back(part);
  }

  const long slots = static_cast<long>(model.SectionsCollection.size());
  for (long i = 1; i <= slots; ++i) {
    auto& slot = *model.SectionsCollection[static_cast<std::size_t>(i - 1)];
    SetProgress(i, slots, "Calculating " + slot.PrecedentHBSection->Name(), false);
    // Blank phases have no parts and add nothing, yet they still move the progress on, so it runs
    // through every slot.
    for (const auto& part : slot.PartsCollection) AddPart(g, model, slot, *part);
  }

  for (const auto& counsel : bill->CounselCollection()) {
    const std::string type = counsel->HBCounselType();
    // When several counsel share a type, the last one in the collection supplies the experience
    // and the rate. Setting the rates after the parts does no harm, as counsel minutes are worked
    // out when asked for.
    if (type == "Leading") {
      model.LeadingCounselExperience = counsel->HBYearsSinceCalled();
      model.LeadingCounselRate = counsel->HBHourlyRateValue();
    } else if (type == "Junior") {
      model.JuniorCounselExperience = counsel->HBYearsSinceCalled();
      model.JuniorCounselRate = counsel->HBHourlyRateValue();
    }
  }

  // Filler rows up to 13; a filler key that a fee type already holds is
  // passed over.
  for (std::size_t n = model.ExpertFeeTypes.Count() + 1; n <= 13; ++n) {
    // The starting number is fixed before rows are added: with 4 fee types the keys run from "Type
    // 5" to "Type 13", and with 13 or more there are none.
    const std::string key = "Type " + std::to_string(n);
    if (!model.ExpertFeeTypes.Exists(key)) model.ExpertFeeTypes.Add(key);
  }

  ResetProgress();
  WriteLog("End Precedent HB Generation");
}

}  // namespace qv
