/*
 * Runs the chronology layout step by itself for one part and compares the rows it produces, in
 * order, with a text dump. The later steps of generation are not run, so the subtotal and success
 * fee rows appear without amounts, and rows that a finished bill might hide are still present.
 * Tests add steps and entries to the shared part, call Generate and read either the dump or the
 * rows left in the engine.
 */
#include "generate/mdExportGenerateChronologyBill.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// The part is made before each test and starts without steps, which the first test relies on.
class ChronologyBillTest : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  // The part must be set as the one being laid out before ChronologyBill runs, as the call itself
  // receives only the engine. The rows are replaced first, so that a test calling this several
  // times sees one run in each dump.
  std::string Generate() {
    LayingOut(part);
    engine.BillDocument.Items = clsPROExportItemHolder();
    ChronologyBill(engine);
    return Dump(engine.BillDocument.Items);
  }

  // An empty description yields no itStepDescription row, which is why kEmptyStepBody can follow
  // the date row directly.
  std::shared_ptr<clsPROChronologyStep> Step(const std::string& date, const std::string& description = "") {
    auto step = part->AddChronologyStep();
    step->dDate(date);
    step->Description(description);
    return step;
  }

  std::shared_ptr<clsPROPart> part;
};

// The rows of a step with no entries in a bill without groups or
// enhancements, after its date and description rows.
constexpr const char* kEmptyStepBody =
    "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
    "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
    "12 itSolicitorsSuccessFee AL\n"
    "16 itCareAndConduct\n"
    "16 itCareAndConduct CLS\n"
    "17 itSubTotal CLS text=\"Total\"\n"
    "17 itSubTotal text=\"Total\"\n"
    "44 itSixColumnBookEnd CLS 6C\n"
    "56 itSectionEnd\n";

// With no steps there is no section start or end either, and the heading depends on its own
// setting.
TEST_F(ChronologyBillTest, APartWithoutStepsHasOnlyItsJumpLinkAndHeading) {
  EXPECT_EQ(Generate(), "50 itJumpLink text=\"Costs - Chronology\"\n");
  builder.Bill().ShowChronologyHeader(true);
  EXPECT_EQ(Generate(),
            "50 itJumpLink text=\"Costs - Chronology\"\n"
            "4 itHeading B U text=\"Chronology\"\n");
}

// 01/01/1700 is treated as no date: it gives "Unknown Date" when markers are wanted, even in the
// extended format, and no date row at all otherwise. The days cover the ordinal endings, with 13
// taking "th" although 3 alone would take "rd". Dates are read day first, so 05/03 is in March.
TEST_F(ChronologyBillTest, DateRowsOfDatedAndUndatedSteps) {
  auto step = Step("05/03/2009");
  struct Case {
    const char* date;
    bool extended, unknownMarkers;
    const char* dateRow;  // empty: none
  } cases[] = {
      {"05/03/2009", false, true, "5 itDate B U text=\"05/03/2009\"\n"},
      {"05/03/2009", true, true, "5 itDate B U text=\"5th March 2009\"\n"},
      {"01/01/2010", true, true, "5 itDate B U text=\"1st January 2010\"\n"},
      {"22/11/2010", true, true, "5 itDate B U text=\"22nd November 2010\"\n"},
      {"13/05/2010", true, true, "5 itDate B U text=\"13th May 2010\"\n"},
      {"01/01/1700", true, true, "5 itDate B U text=\"Unknown Date\"\n"},
      {"01/01/1700", false, false, ""},
  };
  // One step is reused, so its date and both settings are written for every case.
  for (const auto& c : cases) {
    step->dDate(c.date);
    builder.Bill().ExtendedChronologyDateFormat(c.extended);
    part->ShowUnknownDateMarkersOnChronology(c.unknownMarkers);
    EXPECT_EQ(Generate(), std::string("50 itJumpLink text=\"Costs - Chronology\"\n"
                                      "55 itSectionStart\n") +
                              c.dateRow + kEmptyStepBody)
        << c.date << c.extended << c.unknownMarkers;
  }
}

// Fixes the order of a full step: work rows, the solicitor's success fee, care and conduct,
// entered success fees, subtotals, then disbursements. Disbursements follow the subtotals, and a
// counsel's success fee comes directly after the fee it belongs to.
TEST_F(ChronologyBillTest, AStepWithEveryKindOfEntry) {
  auto counsel = builder.Bill().AddCounsel();
  counsel->SuccessFee(true);
  counsel->Name("Ms Smith");
  auto step = Step("01/02/2010", "Issued the claim");
  // The schedule's wording travels on the same description row as clsText, not on a row of its
  // own.
  step->CLSScheduleDescription("Issue");
  auto advice = step->AddAttendance();
  advice->Estimated(true);
  advice->Description("Advice");
  auto lump = step->AddBulkProfitCostsItem();
  lump->Description("Lump sum");
  lump->Amount("250.5");
  lump->CLS(true);
  lump->TravelAndWaiting(true);
  step->AddSuccessFee()->Description("Uplift");
  auto fee = step->AddDisbursement();
  fee->Description("Counsel's fee");
  fee->Counsel(true);
  fee->SuccessFee(true);
  fee->CounselUniqueID(counsel->UniqueID());
  auto courtFee = step->AddDisbursement();
  courtFee->AdditionalLiability(true);
  courtFee->Description("Court fee");

  EXPECT_EQ(Generate(),
            "50 itJumpLink text=\"Costs - Chronology\"\n"
            "55 itSectionStart\n"
            "5 itDate B U text=\"01/02/2010\"\n"
            "6 itStepDescription text=\"Issued the claim\" clsText=\"Issue\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "7 itAttendance Est att=\"Advice\"\n"
            "33 itBulkProfitCosts CLS TW text=\"Lump sum\" PC=250.5000\n"
            "12 itSolicitorsSuccessFee AL\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n"
            "9 itSuccessFee sf=\"Uplift\"\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "8 itDisbursement dis=\"Counsel's fee\"\n"
            "14 itCounselsSuccessFee AL counsel=\"Ms Smith\" dis=\"Counsel's fee\"\n"
            "8 itDisbursement AL dis=\"Court fee\"\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n");
  // Item counts from 1 and follows the dump above, so adding a row there shifts these numbers. The
  // checks show that rows point at the bill's own entries; rows 15 and 16 share one disbursement,
  // and the second also carries its counsel.
  const auto& rows = engine.BillDocument.Items;
  EXPECT_EQ(rows.Item(7)->Attendance, step->Attendance(1));
  EXPECT_EQ(rows.Item(12)->SuccessFee, step->SuccessFee(1));
  EXPECT_EQ(rows.Item(15)->Disbursement, fee);
  EXPECT_EQ(rows.Item(16)->Disbursement, fee);
  EXPECT_EQ(rows.Item(16)->Counsel, counsel);
  for (const auto& row : rows) EXPECT_EQ(row->Part, part);
}

// The step has no work, yet the group still gets its section. The group's subtotal stands inside
// that section and the step's two subtotals after it, while the enhancement appears once for CLS
// and once for inter partes.
TEST_F(ChronologyBillTest, GroupsAndEnhancementsCloseEachStep) {
  builder.Group("A", "A", "1", false);
  part->AddEnhancement()->Name("Urgency");
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  builder.Bill().SubTotalByFeeEarnerGroup(true);
  Step("01/02/2010");
  EXPECT_EQ(Generate(),
            "50 itJumpLink text=\"Costs - Chronology\"\n"
            "55 itSectionStart\n"
            "5 itDate B U text=\"01/02/2010\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "31 itFeeEarnerGroupSectionStart grp=\"A\"\n"
            "12 itSolicitorsSuccessFee AL\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n"
            "26 itFeeEarnerGroupEnhancementSummary Comb grp=\"A\"\n"
            "27 itGeneralEnhancementSummary CLS enh=\"Urgency\"\n"
            "27 itGeneralEnhancementSummary enh=\"Urgency\"\n"
            "17 itSubTotal grp=\"A\" text=\"Total\"\n"
            "32 itFeeEarnerGroupSectionEnd\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n");
}

// Four conditions must hold together. The first case meets them all, and each later case switches
// off a different one, so a dropped check fails exactly one case.
TEST_F(ChronologyBillTest, CounselsSuccessFeeOnlyForCounselWhoChargesOne) {
  auto counsel = builder.Bill().AddCounsel();
  struct Case {
    bool isCounsel, feeHasSuccessFee, counselCharges;
    bool namesCounsel;
    bool expected;
  } cases[] = {
      {true, true, true, true, true},   {true, true, false, true, false}, {true, false, true, true, false},
      {false, true, true, true, false}, {true, true, true, false, false},
  };
  auto step = Step("01/02/2010");
  auto fee = step->AddDisbursement();
  for (const auto& c : cases) {
    fee->Counsel(c.isCounsel);
    fee->SuccessFee(c.feeHasSuccessFee);
    counsel->SuccessFee(c.counselCharges);
    // The fallback ID matches no counsel in this bill, so the fee is marked as counsel's but
    // cannot be traced to one.
    fee->CounselUniqueID(c.namesCounsel ? counsel->UniqueID() : std::string("ID99999"));
    Generate();
    long counselRows = 0;
    for (const auto& row : engine.BillDocument.Items) counselRows += row->ItemType == itCounselsSuccessFee;
    EXPECT_EQ(counselRows, c.expected ? 1 : 0)
        << c.isCounsel << c.feeHasSuccessFee << c.counselCharges << c.namesCounsel;
  }
}

// Steps and entries are created in the reverse of their OrderID, so output in order of creation
// would fail. Only the relative order counts: 3 comes before 7 despite the gap.
TEST_F(ChronologyBillTest, StepsAndEntriesInTheUsersOrder) {
  auto second = Step("02/02/2010", "second");
  auto first = Step("01/02/2010", "first");
  second->OrderID(2);
  first->OrderID(1);
  auto late = first->AddBulkProfitCostsItem();
  auto early = first->AddBulkProfitCostsItem();
  late->Description("late");
  late->OrderID(7);  // a gap, as a file from elsewhere may have
  early->Description("early");
  early->OrderID(3);
  Generate();
  std::vector<std::string> texts;
  for (const auto& row : engine.BillDocument.Items)
    if (row->ItemType == itStepDescription || row->ItemType == itBulkProfitCosts) texts.push_back(row->Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "early", "late", "second"}));
}

}  // namespace
}  // namespace qv
