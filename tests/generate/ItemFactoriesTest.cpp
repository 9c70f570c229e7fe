/*
 * Checks the functions that make single export rows, mostly by comparing a row's one-line dump
 * with the expected text. The factories get their surroundings from the engine: the part being
 * laid out, the open bill with its headers, and the lookups of fee earners and groups. So the
 * fixture begins the bill and a part before each test, and a test that adds fee earners or groups
 * begins them again before making rows. The tests cover kinds and flags, which part a row belongs
 * to, jump link texts, and how a row finds its group.
 */
#include "generate/mdExportGenerateItemCreationFunctions.h"

#include "GenerationFixture.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

using testing::DumpExportItem;

class ItemFactories : public testing::GenerationTest {
 protected:
  // The factories are given the engine and usually no part, so a part must be under way before a
  // row is made. Derived tests can rely on this part being the current one.
  void SetUp() override {
    part = builder.Part("Costs");
    LayingOut(part);
  }
  std::shared_ptr<clsPROPart> part;
};

// A dump starts with the kind's number and name, and then shows just what is set, so an expected
// text also proves that the flags it lacks are off. NewItemText with true, false, true, true gives
// B, CLS and 6C but no U.
TEST_F(ItemFactories, SetKindFlagsAndTextsAsTheyAreMade) {
  const GenerationEngine& g = engine;
  // Both headers must be set before the table below, because its rows are made while the array is
  // initialised and the heading rows take their text from the bill at that moment.
  builder.Bill().InterPartesHeader("IP");
  builder.Bill().CLSHeader("Legal Aid");
  // The null arguments in this table stand for a party, group or similar that the row doesn't
  // have, and they leave no trace in the dump. Numbers aren't always dumped in argument order:
  // NewItemAttendanceTypeHeader with 1 and 3 gives pat=3 ct=1. Money is dumped with four decimals,
  // so 12.5 reads 12.5000.
  struct Case {
    ExportItemPtr row;
    const char* dump;
  } cases[] = {
      {NewItemPartStart(g), "0 itPartStart"},
      {NewItemPartEnd(g), "1 itPartEnd"},
      {NewItemRatesApplied(g), "2 itRatesApplied"},
      {NewItemText(g, "t", true, false, true, true), "3 itText B CLS 6C text=\"t\""},
      {NewItemDate(g, "01/02/2010"), "5 itDate B U text=\"01/02/2010\""},
      {NewItemHeading(g, "h"), "4 itHeading B U text=\"h\""},
      {NewItemStepDescription(g, "d", "c"), "6 itStepDescription text=\"d\" clsText=\"c\""},
      {NewItemPartyAttendanceHeader(g, nullptr, 3, true, nullptr), "18 itPartyAttendanceHeader pat=3 U CLS"},
      {NewItemPartyAttendanceFooter(g, nullptr, 4, false, nullptr), "19 itPartyAttendanceFooter pat=4"},
      {NewItemPartyAttendanceBookend(g, true, nullptr), "20 itPartyAttendanceBookend CLS"},
      {NewItemAttendanceTypeHeader(g, 1, 3, true, nullptr), "57 itAttendanceTypeHeader pat=3 ct=1 CLS"},
      {NewItemBulkProfitCosts(g, "lump", *Money::Parse("12.5"), true),
       "33 itBulkProfitCosts CLS text=\"lump\" PC=12.5000"},
      {NewItemFixedRecoverableCostsValue(g, "v", *Money::Parse("800"), true, true),
       "34 itFixedRecoverableCostsValue B U text=\"v\" GV=800.0000"},
      {NewItemFixedRecoverableCostsProfitCosts(g, "p", *Money::Parse("1")),
       "35 itFixedRecoverableCostsProfitCosts text=\"p\" PC=1.0000"},
      {NewItemSolicitorsSuccessFee(g), "12 itSolicitorsSuccessFee AL"},
      {NewItemCareAndConduct(g, true), "16 itCareAndConduct CLS"},
      {NewItemSubTotal(g, false, nullptr), "17 itSubTotal text=\"Total\""},
      {NewItemSubTotal(g, true, nullptr), "17 itSubTotal CLS text=\"Total\""},
      {NewItemCounselsSuccessFee(g, nullptr, nullptr), "14 itCounselsSuccessFee AL"},
      {NewItemSixColumnInterPartesHeader(g), "42 itSixColumnInterPartesHeader B U 6C text=\"IP\""},
      {NewItemSixColumnCLSHeader(g), "43 itSixColumnCLSHeader B U CLS 6C text=\"Legal Aid\""},
      {NewItemSixColumnBookEnd(g), "44 itSixColumnBookEnd CLS 6C"},
      {NewItemCommsReadout(g, nullptr, nullptr, 2), "22 itCommsReadout ct=2 NoRowBefore"},
      {NewItemCombinedCommsReadout(g, nullptr, nullptr), "23 itCombinedCommsReadout"},
      {NewItemPartyEnhancementReadout(g, nullptr, true, nullptr), "29 itPartyEnhancementReadout CLS NoRowBefore"},
      {NewItemPartyEnhancementCarrier(g, nullptr, true, nullptr), "30 itPartyEnhancementCarrier CLS"},
      {NewItemGeneralEnhancementSummary(g, nullptr, 5, true, false, nullptr, 3),
       "27 itGeneralEnhancementSummary pat=5 ct=3 CLS NoRowBefore"},
      {NewItemFeeEarnerGroupSectionEnd(g, true), "32 itFeeEarnerGroupSectionEnd CLS"},
      {NewItemSolicitorsSuccessFeeTotal(g), "13 itSolicitorsSuccessFeeTotal"},
      {NewItemCounselsSuccessFeeTotal(g, nullptr), "15 itCounselsSuccessFeeTotal"},
      {NewItemTravelAndWaitingMarker(g), "46 itTravelAndWaitingMarker"},
      {NewItemAdditionalLiabilitiesMarker(g), "47 itAdditionalLiabilitiesMarker"},
      {NewItemScheduleStart(g, true, "Sched", "S1", 2, nullptr),
       "51 itScheduleStart pat=2 U CLS sched=\"Sched\" schedID=\"S1\""},
      {NewItemScheduleEnd(g, false, "S1", 1, nullptr), "52 itScheduleEnd pat=1 schedID=\"S1\""},
      {NewItemVAT(g, true), "36 itVAT CLS"},
      {NewItemPartSummaryLine(g, 12, "Disbursements:", true, true, false, nullptr),
       "37 itPartSummaryLine st=12 B CLS text=\"Disbursements:\""},
      {NewItemSplitPartyTotal(g, nullptr), "38 itSplitPartyTotal B"},
      {NewItemBillSummaryLine(g, 20, "Total:", false, true, true, nullptr),
       "39 itBillSummaryLine st=20 B U text=\"Total:\""},
      {NewItemInterPartesHeading(g), "40 itInterPartesHeading B U text=\"IP\""},
      {NewItemCLSHeading(g), "41 itCLSHeading B U CLS text=\"Legal Aid\""},
      {NewItemPageBreak(g, nullptr), "48 itPageBreak"},
      {NewItemSectionStart(g), "55 itSectionStart"},
      {NewItemSectionEnd(g), "56 itSectionEnd"},
      {NewItemBillSummaryStart(g), "53 itBillSummaryStart"},
      {NewItemCostsOfAssessment(g, "Costs of Assessment"), "45 itCostsOfAssessment text=\"Costs of Assessment\""},
      {NewItemNotesStart(g), "58 itNotesStart"},
      {NewItemNotesEnd(g), "60 itNotesEnd"},
      {NewItemNote(g, "3", "A note"), "59 itNote noteNo=\"3\" note=\"A note\""},
  };
  for (const auto& c : cases) EXPECT_EQ(DumpExportItem(*c.row), c.dump);
}

// Ordinary rows take the engine's current part unless the caller passes another. Rows for the
// whole bill take a blank part, so code that reads a row's Part finds one on them too.
TEST_F(ItemFactories, RowsBelongToThePartBeingLaidOutButBillWideRowsHaveAPartOfTheirOwn) {
  const GenerationEngine& g = engine;
  for (const auto& row : {NewItemPartStart(g), NewItemHeading(g, "h"), NewItemSubTotal(g, true, nullptr),
                          NewItemPageBreak(g, nullptr), NewItemJumpLink(g, "t", false)})
    EXPECT_EQ(row->Part, part) << DumpExportItem(*row);

  // A part handed to the factory wins over the one being laid out, even though the engine was
  // never told to begin it.
  auto other = builder.Part("Other");
  EXPECT_EQ(NewItemHeading(g, "h", other)->Part, other);

  const ExportItemPtr billWide[] = {NewItemBillSummaryLine(g, 0, "", false, false, false, nullptr),
                                    NewItemInterPartesHeading(g),
                                    NewItemCLSHeading(g),
                                    NewItemBillSummaryStart(g),
                                    NewItemNotesStart(g),
                                    NewItemNote(g, "1", "n"),
                                    NewItemNotesEnd(g)};
  // The part is asserted before Index is called on it, so a row without one ends the test instead
  // of dereferencing null.
  for (const auto& row : billWide) {
    ASSERT_TRUE(row->Part) << DumpExportItem(*row);
    EXPECT_NE(row->Part, part);
    EXPECT_NE(row->Part, other);
    EXPECT_EQ(row->Part->Index(), 0);  // in no bill
  }
  // One blank part serves them all.
  EXPECT_EQ(billWide[0]->Part, billWide[6]->Part);
  // Made after the others and still given the same object, so the blank part is kept between calls
  // rather than created for each row.
  EXPECT_EQ(NewItemNote(g, "2", "m")->Part, billWide[0]->Part);
}

// The limit covers the whole prefix, part number included. "Part 1 : " takes 9 of the 20
// characters, so "Costs of the claimant" keeps its first 11, "Costs of th", and gains the dots.
// Exactly 20 characters stay uncut, while 21 lose the last one. An empty description still leaves
// the separator in front of the title.
TEST_F(ItemFactories, JumpLinkPrefixIsThePartDescriptionCutToTwentyCharacters) {
  struct Case {
    const char* description;
    bool autoNumber;
    bool withPrefix;
    const char* expected;
  } cases[] = {
      {"Costs", false, false, "Title"},
      {"", false, true, " - Title"},
      {"Costs", false, true, "Costs - Title"},
      {"12345678901234567890", false, true, "12345678901234567890 - Title"},
      {"123456789012345678901", false, true, "12345678901234567890... - Title"},
      {"Costs", true, true, "Part 1 : Costs - Title"},
      {"Costs of the claimant", true, true, "Part 1 : Costs of th... - Title"},
  };
  // The part and bill are changed without being begun again, so the factory has to read the
  // description and numbering at the time of the call.
  for (const auto& c : cases) {
    part->Description(c.description);
    builder.Bill().AutoNumberParts(c.autoNumber);
    EXPECT_EQ(NewItemJumpLink(engine, "Title", c.withPrefix)->Text, c.expected) << c.description;
  }
}

// The group is found in two steps, from the row's fee earner ID to the fee earner and from there
// to the group. If either step finds nothing, the row is still made, with a null group.
TEST_F(ItemFactories, WorkRowsTakeTheGroupOfTheirFeeEarnerWhenTheBillHasIt) {
  auto grade = builder.Group("A", "Partner", "200.00", true);
  auto known = builder.FeeEarner("JS", grade);
  auto orphan = builder.FeeEarner("XX", nullptr);
  // Points the fee earner at a group ID that the test gives to no group, so the first step
  // succeeds and the second fails.
  orphan->GroupUniqueID("ID999");
  auto step = part->AddChronologyStep();

  // In order: a fee earner with a group, one whose group is missing, an ID given to no fee earner,
  // and an empty ID. Just the first expects a group.
  struct Case {
    std::string feeEarner;
    std::shared_ptr<clsPROFeeEarnerGroup> group;
  } cases[] = {{known->UniqueID(), grade}, {orphan->UniqueID(), nullptr}, {"ID12345", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    auto attendance = step->AddAttendance();
    attendance->FeeEarnerUniqueID(c.feeEarner);
    attendance->Estimated(true);
    attendance->Notes("note");
    attendance->Description("Advice");
    auto item = part->AddDocumentsItem();
    item->Description("Bundle");
    item->FeeEarnerUniqueID(c.feeEarner);
    item->PartClaimed(true);
    LayingOut(part);  // lookups are built once per generation
    // A row without a group has no grp entry at all in its dump, not an empty one.
    const std::string grp = c.group ? " grp=\"A\"" : "";

    // The last argument becomes Std in the dump, while Notes and Est come from the attendance
    // itself. The party attendance row below is made from the same attendance and has no Std.
    auto row = NewItemAttendance(engine, attendance, true);
    EXPECT_EQ(row->FeeEarnerGroup, c.group) << c.feeEarner;
    EXPECT_EQ(row->Attendance, attendance);
    EXPECT_EQ(DumpExportItem(*row), "7 itAttendance Notes Est Std" + grp + " att=\"Advice\"");

    row = NewItemPartyAttendance(engine, nullptr, attendance);
    EXPECT_EQ(row->FeeEarnerGroup, c.group) << c.feeEarner;
    EXPECT_EQ(DumpExportItem(*row), "21 itPartyAttendance Notes Est" + grp + " att=\"Advice\"");

    row = NewItemDocumentsItem(engine, item);
    EXPECT_EQ(row->FeeEarnerGroup, c.group) << c.feeEarner;
    EXPECT_EQ(DumpExportItem(*row), "25 itDocumentsItem PartClaimed" + grp + " doc=\"Bundle\"");

    auto feeEarner = engine.FeeEarnerByUniqueID(c.feeEarner);
    // NewItemCombinedTime takes the fee earner itself rather than an ID, so it can be tried just
    // for IDs the engine resolves. The orphan is one of them and must give a null group.
    if (feeEarner) {
      EXPECT_EQ(NewItemCombinedTime(engine, nullptr, feeEarner)->FeeEarnerGroup, c.group);
    }
  }
}

// These calls pass the same arguments for both groups, so a difference in CLS can come just from
// the group's own setting, the last argument of builder.Group.
TEST_F(ItemFactories, GroupRowsTakeTheSideOfTheirGroup) {
  auto legalAid = builder.Group("L", "Legal aid", "100.00", true);
  auto privateGroup = builder.Group("P", "Private", "100.00", false);
  // Begun again because both groups were added after SetUp had begun the bill.
  LayingOut(part);
  for (const auto& [group, cls] : {std::pair{legalAid, true}, std::pair{privateGroup, false}}) {
    for (const auto& row : {NewItemFeeEarnerGroupSummary(engine, group, 2),
                            NewItemFeeEarnerGroupCombinedTime(engine, group),
                            NewItemFeeEarnerGroupEnhancementSummary(engine, group, 0, false, true, 1),
                            NewItemFeeEarnerGroupSectionStart(engine, group)}) {
      EXPECT_EQ(row->CLS, cls) << DumpExportItem(*row);
      EXPECT_EQ(row->FeeEarnerGroup, group);
    }
  }
  // Checks the remaining arguments on one row: 4 and 1 come out as pat and ct, and CLS appears
  // because the group is a legal aid one.
  EXPECT_EQ(DumpExportItem(*NewItemFeeEarnerGroupEnhancementSummary(engine, legalAid, 4, false, true, 1)),
            "26 itFeeEarnerGroupEnhancementSummary pat=4 ct=1 CLS NoRowBefore Comb grp=\"L\"");
}

// AL follows the argument, whereas Notes depends on whether the disbursement has any notes text.
TEST_F(ItemFactories, DisbursementRowCarriesItsFlagAndNotes) {
  auto step = part->AddChronologyStep();
  auto disbursement = step->AddDisbursement();
  disbursement->Notes("n");
  disbursement->Description("Fee");
  EXPECT_EQ(DumpExportItem(*NewItemDisbursement(engine, disbursement, true)), "8 itDisbursement AL Notes dis=\"Fee\"");
  // With the notes emptied and the argument false, both marks must go, which shows that neither is
  // set by default.
  disbursement->Notes("");
  EXPECT_EQ(DumpExportItem(*NewItemDisbursement(engine, disbursement, false)), "8 itDisbursement dis=\"Fee\"");
}

}  // namespace
}  // namespace qv
