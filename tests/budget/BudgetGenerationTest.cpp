/*
 * Checks the figures that GeneratePrecedentHB works out from a bill, before they become document
 * tags. A test builds the bill, calls Generate, and then reads the returned model or, through
 * Slot, one phase of it. Time and disbursements find their place by way of their part: its section
 * ID picks the phase slot and its work type picks incurred or estimated, after which the fee
 * earner's group or the kind of disbursement picks the field. Tests with several cases replace the
 * builder and set everything up again each time, since the fixture's pointers still refer to the
 * former bill.
 */
#include <memory>
#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "generate/GenerationFixture.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

// The result of Parse is used unchecked, so the text must be a valid amount.
Money M(const char* text) { return *Money::Parse(text); }

class BudgetTest : public testing::GenerationTest {
 protected:
  std::shared_ptr<clsPROPrecedentHBSection> Section(const std::string& name) {
    auto s = builder.Bill().AddPrecedentHBSection();
    s->Name(name);
    return s;
  }
  // A part of the section, with its work type, and a group at 100.00 an hour.
  void SetUpPart(const std::string& sectionName = "Disclosure", const std::string& workType = "Estimated") {
    // The four members are overwritten on each call and then refer to the newest part and its fee
    // earner. The part is linked to the section by ID, so the section has to exist first.
    section = Section(sectionName);
    part = builder.Part("Costs");
    part->PrecedentHBSectionUniqueID(section->UniqueID());
    part->HBWorkType(workType);
    group = builder.Group("A", "Partner", "100.00");
    feeEarner = builder.FeeEarner("JS", group);
  }
  // The reference is to the engine's own model and not to a copy, so Slot and the returned model
  // show the same figures.
  const clsPROHBExportItemHolder& Generate() {
    GeneratePrecedentHB(engine, builder.Shared());
    return *engine.PrecedentHBExportItems;
  }
  // Counts from 0 and needs an earlier Generate. The index is not checked; the model has 24 slots,
  // so 23 is the last.
  const clsPROHBExportSection& Slot(std::size_t i = 0) { return *engine.PrecedentHBExportItems->SectionsCollection[i]; }

  std::shared_ptr<clsPROPrecedentHBSection> section;
  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> group;
  std::shared_ptr<clsPROFeeEarner> feeEarner;
};

// An hour and a half at 100.00 is 150.00. The success fee of 50% makes it 225.00, and VAT of 20%
// on that sum makes 270.00. Without VAT it stays at 225.00; without the success fee VAT falls on
// 150.00 and gives 180.00.
TEST_F(BudgetTest, AttendanceTakesSuccessFeeThenVATAsTheBillAllows) {
  struct Case {
    bool excludeVAT, excludeSuccessFees;
    const char* costs;
  };
  for (const Case& c : std::vector<Case>{{false, false, "270.00"}, {true, false, "225.00"}, {false, true, "180.00"}}) {
    builder = testing::BillBuilder();
    SetUpPart();
    part->SuccessFee(true);
    part->SuccessFeeRate("50");
    part->VAT(true);
    part->VATRate("20");
    builder.Bill().HBExcludesVAT(c.excludeVAT);
    builder.Bill().HBExcludesSuccessFees(c.excludeSuccessFees);
    // The time is recorded on a step here and directly on the part in other tests; both reach the
    // part's phase.
    builder.Attendance(builder.Step(part, "01/01/2020"), feeEarner, "01:30");
    const auto& model = Generate();
    const auto& slot = Slot().FeeEarnerGroupsCollection[0];
    EXPECT_EQ(slot.EstimatedCosts, M(c.costs)) << c.costs;
    EXPECT_EQ(slot.EstimatedMinutes, 90);
    EXPECT_EQ(slot.IncurredCosts, Money());
    EXPECT_EQ(model.EstimatedProfitCostsTotal(), M(c.costs));
  }
}

TEST_F(BudgetTest, DocumentsAndCommunications) {
  SetUpPart("Disclosure", "Incurred");
  part->VAT(true);
  part->VATRate("20");
  builder.DocumentsItem(part, feeEarner, "00:30");
  auto party = builder.Party(part, "Claimant");
  // The counts go into whatever counters the party already has; none are added here.
  for (const auto& counter : party->CommsCountersCollection()) {
    counter->Calls(2);
    counter->LettersIn(3);
    counter->LettersOut(1);
  }
  Generate();
  const auto& slot = Slot().FeeEarnerGroupsCollection[0];
  // Half an hour of documents at 100.00 is 50.00, and 60.00 with VAT.
  EXPECT_EQ(slot.IncurredCosts, M("60.00"));  // the calls and letters have no rates
  // Time is counted even where no cost arises: 30 minutes come from the documents and 27 from the
  // calls and letters.
  EXPECT_EQ(slot.IncurredMinutes, 30 + 27);
}

TEST_F(BudgetTest, DisbursementsByKind) {
  struct Case {
    const char* type;
    bool excludeVAT;
    // Points to the phase total the type should fill. Null marks a type that has no total of its
    // own, and then only the model's totals are checked.
    Money clsPROHBExportSection::*field;
    const char* amount;
  };
  // The fee is 500.00 with 100.00 of VAT, so 600.00, or 500.00 when the bill excludes VAT. The
  // type is matched to the letter: an empty type or "court fees" in small letters is left out of
  // the overall total as well.
  const std::vector<Case> cases = {
      {"Court fees", false, &clsPROHBExportSection::CourtFeesTypeIncurredTotal, "600.00"},
      {"Court fees", true, &clsPROHBExportSection::CourtFeesTypeIncurredTotal, "500.00"},
      {"Disbursements", false, &clsPROHBExportSection::DisbursementsTypeIncurredTotal, "600.00"},
      {"Other", false, &clsPROHBExportSection::OtherTypeIncurredTotal, "600.00"},
      {"Fees", false, &clsPROHBExportSection::FeesTypeIncurredTotal, "600.00"},
      {"", false, nullptr, "0"},
      {"court fees", false, nullptr, "0"},
  };
  for (const Case& c : cases) {
    builder = testing::BillBuilder();
    SetUpPart("Disclosure", "Incurred");
    builder.Bill().HBExcludesVAT(c.excludeVAT);
    auto d = builder.Disbursement(builder.Step(part, "01/01/2020"), "500.00", "100.00", "Issue fee");
    d->HBDisbursementType(c.type);
    const auto& model = Generate();
    if (c.field) {
      EXPECT_EQ(Slot().*(c.field), M(c.amount)) << c.type;
    }
    EXPECT_EQ(model.IncurredDisbursementsTotal(), M(c.amount)) << c.type;
    EXPECT_EQ(model.EstimatedDisbursementsTotal(), Money()) << c.type;
  }
}

// The counsel's type decides the field. A fee whose counsel has the type None, or whose counsel ID
// matches nobody on the bill, reaches neither field and is missing from the model's total too.
TEST_F(BudgetTest, CounselFeesByCounselType) {
  struct Case {
    const char* counselType;
    bool namesCounsel;
    const char* leading;
    const char* junior;
  };
  for (const Case& c : std::vector<Case>{{"Leading", true, "500.00", "0"},
                                         {"Junior", true, "0", "500.00"},
                                         {"None", true, "0", "0"},
                                         {"Leading", false, "0", "0"}}) {
    builder = testing::BillBuilder();
    SetUpPart("Trial", "Estimated");
    auto counsel = builder.Bill().AddCounsel();
    counsel->HBCounselType(c.counselType);
    auto d = builder.Disbursement(builder.Step(part, "01/01/2020"), "500.00", "0.00", "Brief");
    d->Counsel(true);
    // Set to show that the counsel flag comes first: the fee stays out of the Fees total despite
    // this type.
    d->HBDisbursementType("Fees");
    d->CounselUniqueID(c.namesCounsel ? counsel->UniqueID() : "ID999");
    const auto& model = Generate();
    EXPECT_EQ(Slot().LeadingCounselTypeEstimatedTotal, M(c.leading)) << c.counselType;
    EXPECT_EQ(Slot().JuniorCounselTypeEstimatedTotal, M(c.junior)) << c.counselType;
    EXPECT_EQ(Slot().FeesTypeEstimatedTotal, Money()) << c.counselType;
    EXPECT_EQ(model.EstimatedDisbursementsTotal(), M(c.leading) + M(c.junior));
  }
}

// Both spellings fill the phase's Fees total, but only a section named exactly "Expert reports"
// also feeds the table of expert fees.
TEST_F(BudgetTest, ExpertFeesGatherByDescriptionInTheExpertReportsSection) {
  for (const char* name : {"Expert reports", "Expert Reports"}) {
    builder = testing::BillBuilder();
    SetUpPart(name, "Estimated");
    auto step = builder.Step(part, "01/01/2020");
    auto first = builder.Disbursement(step, "300.00", "0.00", "Medical report");
    first->HBDisbursementType("Fees");
    first->HBFutureReport(true);
    auto second = builder.Disbursement(step, "200.00", "0.00", "Medical report");
    second->HBDisbursementType("Fees");
    second->HBFutureConference(true);
    // This fee carries two marks, so its 200.00 counts under both. The row's future total is
    // therefore 300 + 200 + 200 = 700, more than the 500.00 of fees in the phase.
    second->HBFutureJointSTMS(true);
    const auto& model = Generate();
    EXPECT_EQ(Slot().FeesTypeEstimatedTotal, M("500.00")) << name;
    // The table is filled up to thirteen rows either way: twelve fillers from Type 2 on after the
    // medical row, or thirteen from Type 1 on without it.
    ASSERT_EQ(model.ExpertFeeTypes.Count(), 13u) << name;
    const auto* row = model.ExpertFeeTypes.Find("Medical report");
    if (std::string(name) == "Expert reports") {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(model.ExpertFeeTypes.Entries().front().first, "Medical report");
      EXPECT_EQ(row->FutureReport, M("300.00"));
      EXPECT_EQ(row->FutureConference, M("200.00"));
      EXPECT_EQ(row->FutureJointSTMS, M("200.00"));
      EXPECT_EQ(row->TotalFuture, M("700.00"));
      EXPECT_EQ(model.ExpertFeeFutureReportTotal, M("300.00"));
      EXPECT_EQ(model.ExpertFeeTypes.Entries()[1].first, "Type 2");
    } else {
      EXPECT_EQ(row, nullptr);
      EXPECT_EQ(model.ExpertFeeTypes.Entries().front().first, "Type 1");
    }
  }
}

// Four fees take rows 1 to 4, so filling starts at Type 5. That key is already a real description
// and is passed over without a replacement, which leaves twelve rows here instead of thirteen.
TEST_F(BudgetTest, FillerRowsFollowTheFeeTypesAndPassOverATakenKey) {
  SetUpPart("Expert reports", "Incurred");
  auto step = builder.Step(part, "01/01/2020");
  for (const char* description : {"A", "B", "C", "Type 5"})
    builder.Disbursement(step, "10.00", "0.00", description)->HBDisbursementType("Fees");
  const auto& model = Generate();
  std::vector<std::string> keys;
  for (const auto& [key, row] : model.ExpertFeeTypes) keys.push_back(key);
  const std::vector<std::string> expected = {"A",      "B",      "C",      "Type 5",  "Type 6",  "Type 7",
                                             "Type 8", "Type 9", "Type 10", "Type 11", "Type 12", "Type 13"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(model.ExpertFeePastIncurredTotal, M("40.00"));
}

// Whatever is not exactly "Incurred" counts as estimated, including an empty work type.
TEST_F(BudgetTest, WorkTypeIsIncurredOnlyWhenWrittenExactly) {
  for (const char* workType : {"Incurred", "incurred", "Estimated", ""}) {
    builder = testing::BillBuilder();
    SetUpPart("Trial", workType);
    builder.Attendance(part, feeEarner, "01:00");
    Generate();
    const bool incurred = std::string(workType) == "Incurred";
    EXPECT_EQ(Slot().ContainsIncurred(), incurred) << workType;
    EXPECT_EQ(Slot().ContainsEstimated(), !incurred) << workType;
  }
}

// Slots are filled in order without leaving a hole. With the second of 30 sections gone, S1 and S3
// to S25 take the 24 slots, and S26 to S30 get none. In the same way the ninth group has no slot,
// as a phase holds eight.
TEST_F(BudgetTest, SlotsFollowOrderIDAndSkipWhatHasNone) {
  std::vector<std::shared_ptr<clsPROPrecedentHBSection>> sections;
  for (int i = 1; i <= 30; ++i) sections.push_back(Section("S" + std::to_string(i)));
  std::vector<std::shared_ptr<clsPROFeeEarnerGroup>> groups;
  for (int i = 1; i <= 9; ++i) groups.push_back(builder.Group("G" + std::to_string(i)));
  // A gap, as a file from elsewhere may hold: the second section is gone.
  builder.Bill().DeletePrecedentHBSection(2);
  auto late = builder.Part("Late");
  late->PrecedentHBSectionUniqueID(sections[29]->UniqueID());
  auto ninth = builder.Part("Ninth group");
  ninth->PrecedentHBSectionUniqueID(sections[0]->UniqueID());
  // Gives the ninth group a rate, so that its hour would bring in 100.00 if it were counted and
  // the zero grand total below means something.
  for (const auto& set : groups[8]->RateSetsCollection()) set->HourlyRate("100.00");
  builder.Attendance(ninth, builder.FeeEarner("N", groups[8]), "01:00");
  builder.Attendance(late, builder.FeeEarner("L", groups[0]), "01:00");

  const auto& model = Generate();
  ASSERT_EQ(model.SectionsCollection.size(), 24u);
  EXPECT_EQ(Slot(0).PrecedentHBSection->Name(), "S1");
  EXPECT_EQ(Slot(1).PrecedentHBSection->Name(), "S3");
  EXPECT_EQ(Slot(23).PrecedentHBSection->Name(), "S25");
  for (const auto& slot : model.SectionsCollection) {
    EXPECT_FALSE(slot->IsBlank);
    EXPECT_EQ(slot->FeeEarnerGroupsCollection[7].FeeEarnerGroup->Name(), "G8");
    EXPECT_FALSE(slot->FeeEarnerGroupsCollection[7].IsBlank);
  }
  EXPECT_EQ(model.GrandTotal(), Money());
  // The part itself is still listed under its phase; only the time of the group without a slot is
  // missing.
  EXPECT_EQ(Slot(0).PartsCollection.size(), 1u);
  EXPECT_EQ(Slot(0).MinutesTotal(), 0);
}

// The slots are padded to 24 after the twelve real sections. The parties are joined in order with
// " v ", and the gap left by the deleted one adds no empty name.
TEST_F(BudgetTest, BlankSlotsAndThePartiesLine) {
  for (int i = 1; i <= 12; ++i) Section("S" + std::to_string(i));
  builder.Group("A");
  for (const char* name : {"Smith", "Jones", "Brown"}) builder.Bill().AddCaseParty()->Name(name);
  builder.Bill().DeleteCaseParty(2);  // leaves a gap in the OrderIDs
  builder.Bill().AddCaseParty()->Name("Green");
  const auto& model = Generate();
  EXPECT_EQ(model.Parties, "Smith v Brown v Green");
  for (std::size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(Slot(i).IsBlank, i >= 12) << i;
    // Whether a group slot is blank depends on the bill's groups alone, so the first is in use
    // even in a blank phase.
    EXPECT_EQ(Slot(i).FeeEarnerGroupsCollection[0].IsBlank, false);
    EXPECT_EQ(Slot(i).FeeEarnerGroupsCollection[1].IsBlank, true);
  }
  // A blank slot still has a section object, with an empty name and ID, so it can be read like a
  // real one.
  EXPECT_EQ(Slot(12).PrecedentHBSection->Name(), "");
  EXPECT_EQ(Slot(12).PrecedentHBSection->UniqueID(), "");
  EXPECT_FALSE(Slot(12).ContainsIncurred());
  EXPECT_EQ(model.ExpertFeeTypes.Entries().back().first, "Type 13");
}

TEST_F(BudgetTest, CounselMinutesAndGroupRates) {
  struct Case {
    const char* total;
    const char* rate;
    const char* minutes;
  };
  // Minutes are the total over the hourly rate, times 60, rounded to whole minutes: 100 / 350 * 60
  // is 17.14 and gives 17. A rate of zero gives zero minutes instead of a division by zero.
  for (const Case& c : std::vector<Case>{{"100.00", "300.00", "20"},
                                         {"100.00", "350.00", "17"},
                                         {"100.00", "0", "0"},
                                         {"0", "300.00", "0"}})
    EXPECT_EQ(clsPROHBExportSection::CounselMinutes(M(c.total), M(c.rate)), M(c.minutes)) << c.rate;

  SetUpPart("Trial", "Incurred");
  auto counsel = builder.Bill().AddCounsel();
  counsel->HBCounselType("Leading");
  counsel->HBHourlyRate("300.00");
  counsel->HBYearsSinceCalled("12");
  auto d = builder.Disbursement(builder.Step(part, "01/01/2020"), "100.00");
  d->Counsel(true);
  d->CounselUniqueID(counsel->UniqueID());
  const auto& model = Generate();
  EXPECT_EQ(model.LeadingCounselRate, M("300.00"));
  EXPECT_EQ(model.LeadingCounselExperience, "12");
  EXPECT_EQ(Slot().LeadingCounselTypeIncurredMinutesTotal(), M("20"));
  // No attendance is recorded, so the phase's 20 minutes are wholly those worked out from
  // counsel's fee.
  EXPECT_EQ(Slot().MinutesTotal(), 20);
  EXPECT_EQ(Slot().IncurredDisbursementsTotal(), M("100.00"));

  // Costs without minutes, and the rate to four places.
  auto& groupSlot = engine.PrecedentHBExportItems->SectionsCollection[0]->FeeEarnerGroupsCollection[0];
  groupSlot.IncurredCosts = M("100.00");
  EXPECT_EQ(model.FeeEarnerGroupHourlyRate(groupSlot), Money());
  // 100.00 over 7 minutes, times 60, is 857.142857, rounded to 857.1429.
  groupSlot.IncurredMinutes = 7;
  EXPECT_EQ(model.FeeEarnerGroupHourlyRate(groupSlot), M("857.1429"));
}

// Two hours at 100.00 and a disbursement of 10.00 make 210.00. Had the second run added to the
// first model, it would give 420.00. The first total is kept as a value, so the second run cannot
// change it.
TEST_F(BudgetTest, TwoRunsGiveTheSameModel) {
  SetUpPart("Trial", "Estimated");
  builder.Attendance(part, feeEarner, "02:00");
  builder.Disbursement(builder.Step(part, "01/01/2020"), "10.00")->HBDisbursementType("Other");
  const Money first = Generate().GrandTotal();
  EXPECT_EQ(Generate().GrandTotal(), first);
  EXPECT_EQ(first, M("210.00"));
}

}  // namespace
}  // namespace qv
