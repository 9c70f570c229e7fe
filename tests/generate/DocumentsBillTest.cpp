/*
 * Checks which rows the document, other disbursement and other work sections of a bill produce,
 * and in what order. A test sets up the part and the bill settings, passes a section function to
 * the fixture's Generate, and compares the dumped rows with an expected listing. Only the layout
 * is under test: attendance and document rows show no profit costs, because no completion pass is
 * run. Settings may be changed between two Generate calls in one test to compare the layouts.
 */
#include "generate/mdExportGenerateDocumentsBill.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class DocumentsBillTest : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  // Takes the section as a plain function pointer so that one helper serves all three sections.
  // The items are replaced before the section runs; otherwise a second call in the same test would
  // dump the earlier rows too. It works on the current value of part, so a test may point that at
  // another part first.
  std::string Generate(void (*section)(GenerationEngine&)) {
    LayingOut(part);
    engine.BillDocument.Items = clsPROExportItemHolder();
    section(engine);
    return Dump(engine.BillDocument.Items);
  }

  std::shared_ptr<clsPROPart> part;
};

// Column headings that follow the section heading in all three sections, even when the section has
// no items.
constexpr const char* kHeaders =
    "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
    "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n";
// Ending of the documents section, with the CLS total ahead of the unmarked one. The disbursements
// section has no totals and other work puts disbursements after them, so those tests spell out
// their own endings.
constexpr const char* kClose =
    "17 itSubTotal CLS text=\"Total\"\n"
    "17 itSubTotal text=\"Total\"\n"
    "44 itSixColumnBookEnd CLS 6C\n"
    "56 itSectionEnd\n";

TEST_F(DocumentsBillTest, DocumentsWithAndWithoutASchedule) {
  builder.Part("Second");
  // The part created in SetUp counts as the first, so this one is third. The jump link uses its
  // name, while the schedule ID uses its number: "Part 3 Documents".
  part = builder.Part("Third");  // OrderID 3
  auto a = builder.Group("A");
  auto fe = builder.FeeEarner("JS", a);
  builder.DocumentsItem(part, fe, "00:30", "Perusal");
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  builder.Bill().SubTotalByFeeEarnerGroup(true);
  // Starting from a std::string is what lets kHeaders be appended with +, as a literal and a char
  // pointer cannot be added together.
  const std::string head = std::string("55 itSectionStart\n"
                                       "50 itJumpLink text=\"Third - Documents\"\n"
                                       "4 itHeading B U text=\"Work done on Documents\"\n") +
                           kHeaders;
  // One summary row per attendance type, in the fixed order 5, 2, 4, 3, 6, which is not numeric.
  // Both layouts share this block.
  const std::string groupRows =
      "11 itFeeEarnerGroupSummary pat=5 grp=\"A\"\n"
      "11 itFeeEarnerGroupSummary pat=2 grp=\"A\"\n"
      "11 itFeeEarnerGroupSummary pat=4 grp=\"A\"\n"
      "11 itFeeEarnerGroupSummary pat=3 grp=\"A\"\n"
      "11 itFeeEarnerGroupSummary pat=6 grp=\"A\"\n";
  // With a schedule, the group has two sections: one inside the schedule holding the document
  // items, and one after it holding the summaries, combined time and group total.
  ASSERT_TRUE(part->ScheduleOfDocuments()) << "the default";
  EXPECT_EQ(Generate(DocumentsBill),
            head +
                "51 itScheduleStart pat=1 U sched=\"Work done on Documents\" schedID=\"Part 3 Documents\"\n"
                "31 itFeeEarnerGroupSectionStart grp=\"A\"\n"
                "25 itDocumentsItem grp=\"A\" doc=\"Perusal\"\n"
                "32 itFeeEarnerGroupSectionEnd\n"
                "52 itScheduleEnd pat=1 schedID=\"Part 3 Documents\"\n"
                "31 itFeeEarnerGroupSectionStart grp=\"A\"\n" +
                groupRows +
                "24 itFeeEarnerGroupCombinedTime grp=\"A\"\n"
                "17 itSubTotal grp=\"A\" text=\"Total\"\n"
                "32 itFeeEarnerGroupSectionEnd\n" +
                kClose);

  // With both settings off there is a single group section, holding the items and their summaries.
  // The combined time moves outside it and the group total disappears.
  part->ScheduleOfDocuments(false);
  builder.Bill().SubTotalByFeeEarnerGroup(false);
  EXPECT_EQ(Generate(DocumentsBill), head +
                                         "31 itFeeEarnerGroupSectionStart grp=\"A\"\n"
                                         "25 itDocumentsItem grp=\"A\" doc=\"Perusal\"\n" +
                                         groupRows +
                                         "32 itFeeEarnerGroupSectionEnd\n"
                                         "24 itFeeEarnerGroupCombinedTime grp=\"A\"\n" +
                                         kClose);
}

TEST_F(DocumentsBillTest, DocumentsCarriersWhenEnhancementsAreByParty) {
  part->AddEnhancement()->Name("Urgency");
  builder.Bill().EnhancementsByParty(true);
  const std::string rows = Generate(DocumentsBill);
  // The carriers must stand directly before the CLS total, CLS side first. They name "Documents"
  // as their party although the test creates no party, so document enhancements can be gathered
  // like those of a real one.
  EXPECT_NE(rows.find("30 itPartyEnhancementCarrier CLS party=\"Documents\" enh=\"Urgency\"\n"
                      "30 itPartyEnhancementCarrier party=\"Documents\" enh=\"Urgency\"\n"
                      "17 itSubTotal CLS"),
            std::string::npos)
      << rows;
}

TEST_F(DocumentsBillTest, OtherDisbursementsKeepTheirAdditionalLiabilityFlag) {
  // A part without disbursements still gets its heading, column headers and closing rows.
  EXPECT_EQ(Generate(OtherDibsBill), std::string("55 itSectionStart\n"
                                                 "50 itJumpLink text=\"Costs - Other Disbursements\"\n"
                                                 "4 itHeading B U text=\"Other Disbursements\"\n") +
                                         kHeaders + "44 itSixColumnBookEnd CLS 6C\n56 itSectionEnd\n");

  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Ms Jones");
  counsel->SuccessFee(true);
  auto fee = part->AddOtherDisbursement();
  fee->Description("Brief fee");
  fee->AdditionalLiability(true);
  fee->Counsel(true);
  fee->SuccessFee(true);
  // The success fee row follows its own disbursement and takes the name from the counsel found by
  // this ID. The court fee has no counsel, so no such row comes after it.
  fee->CounselUniqueID(counsel->UniqueID());
  part->AddOtherDisbursement()->Description("Court fee");
  const std::string rows = Generate(OtherDibsBill);
  EXPECT_NE(rows.find("8 itDisbursement AL dis=\"Brief fee\"\n"
                      "14 itCounselsSuccessFee AL counsel=\"Ms Jones\" dis=\"Brief fee\"\n"
                      "8 itDisbursement dis=\"Court fee\"\n"
                      "44 itSixColumnBookEnd"),
            std::string::npos)
      << rows;
}

TEST_F(DocumentsBillTest, OtherWorkAndTheCostsOfAssessment) {
  auto a = builder.Group("A");
  auto fe = builder.FeeEarner("JS", a);
  builder.Attendance(part, fe, "01:00", "Review");
  // A lump sum carries its own amount and its CLS and travel flags straight onto the row, so it is
  // the one row here with money: 250.50 dumps as 250.5000.
  auto lump = part->AddOtherWorkBulkProfitCostsItem();
  lump->Description("Agreed costs");
  lump->Amount("250.50");
  lump->CLS(true);
  lump->TravelAndWaiting(true);
  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Ms Jones");
  counsel->SuccessFee(true);
  auto fee = part->AddOtherWorkDisbursement();
  fee->Description("Advice fee");
  // Unlike in the other disbursements section, this flag does not show on the disbursement row;
  // only the success fee row beneath it is marked AL.
  fee->AdditionalLiability(true);
  fee->Counsel(true);
  fee->SuccessFee(true);
  fee->CounselUniqueID(counsel->UniqueID());
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  builder.Bill().SubTotalByFeeEarnerGroup(true);

  // The totals come before the disbursements, so they close off the profit costs alone. Although
  // the bill is organised by group, no group section rows appear; the group is represented by one
  // combined enhancement summary.
  const std::string body = std::string("55 itSectionStart\n"
                                       "50 itJumpLink text=\"Costs - Other Work Done\"\n"
                                       "4 itHeading B U text=\"Other Work Done\"\n") +
                           kHeaders +
                           "7 itAttendance Std grp=\"A\" att=\"Review\"\n"
                           "33 itBulkProfitCosts CLS TW text=\"Agreed costs\" PC=250.5000\n"
                           "12 itSolicitorsSuccessFee AL\n"
                           "16 itCareAndConduct\n"
                           "16 itCareAndConduct CLS\n"
                           "26 itFeeEarnerGroupEnhancementSummary Comb grp=\"A\"\n"
                           "17 itSubTotal CLS text=\"Total\"\n"
                           "17 itSubTotal text=\"Total\"\n"
                           "8 itDisbursement dis=\"Advice fee\"\n"
                           "14 itCounselsSuccessFee AL counsel=\"Ms Jones\" dis=\"Advice fee\"\n"
                           "44 itSixColumnBookEnd CLS 6C\n"
                           "56 itSectionEnd\n";
  EXPECT_EQ(Generate(OtherWorkBill), body);
  // Turning this on adds a single row after the section end and leaves the rest of the section
  // unchanged.
  part->CostsOfAssessment(true);
  EXPECT_EQ(Generate(OtherWorkBill), body + "45 itCostsOfAssessment text=\"Costs of Assessment\"\n");
}

}  // namespace
}  // namespace qv
