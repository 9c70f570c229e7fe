/*
 * Checks what the rates list, the narrative, the front and back sheets and the certificates write
 * into the grid. Each test sets up a bill through the builder, draws it and compares column 2 row
 * by row, blank spacing rows included. The sheets go through an Init call, which empties the grid
 * and lays out its columns, then a Draw call and in places a DeInit call that finishes the grid.
 * The rates and narrative tests draw directly into the fixture's columns instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "preview/mdExportPreviewCertificates.h"
#include "preview/mdExportPreviewDrawNarrative.h"
#include "preview/mdExportPreviewDrawRatesApplied.h"
#include "preview/mdExportPreviewSheets.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::TextColumn;
using Rows = std::vector<std::string>;
const std::string kPound = "\xC2\xA3";

// Three columns with the text in the middle one. The sheet tests replace this layout through their
// Init call; the rates and narrative tests depend on it.
class SheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.AddColumn("Column 0", 10);
    grid.AddColumn("Column 1", 500);
    grid.AddColumn("Column 2", 10);
  }
  // Sets every property the tests look at, so that none depends on a new item's defaults; a test
  // then changes what it needs through the returned pointer.
  std::shared_ptr<clsPROFrontBackSheetItem> FrontItem(const char* type, const char* text = "") {
    auto item = builder.Bill().AddFrontSheetItem();
    item->ItemType(type);
    item->Text(text);
    item->Alignment("Left");
    item->Bold(false);
    item->Underline(false);
    item->Border(false);
    return item;
  }
  void CaseParty(const char* name, const char* category) {
    auto p = builder.Bill().AddCaseParty();
    p->Name(name);
    p->Category(category);
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  PreviewGrid grid;
};

TEST_F(SheetsTest, RatesAppliedListsUsedGroupsWithRatesAboveZero) {
  auto part = builder.Part("Costs");
  auto partner = builder.Group("A", "Partner", "250.00");
  auto trainee = builder.Group("D", "Trainee", "0.00");
  auto idle = builder.Group("B", "Associate", "200.00");  // no work in the part
  auto js = builder.FeeEarner("JS", partner);
  auto tt = builder.FeeEarner("TT", trainee);
  // AA belongs to the Associate group but has no attendance, so a fee earner alone does not bring
  // a group into the list.
  builder.FeeEarner("AA", idle);
  auto step = builder.Step(part, "12/03/2011", "Issue");
  builder.Attendance(step, js, "01:30", "Attending court");
  builder.Attendance(step, tt, "00:30", "Filing");
  // Rates are held per part, so these changes apply to the part being drawn. The negative calls
  // rate must be left out just as a zero one is.
  auto rates = partner->RateSetByPartUniqueID(part->UniqueID());
  rates->LettersOutRate("25.00");
  rates->CallsRate("-5");
  // Drops the "(D)" after the name. The trainee's zero hourly rate is not listed either, so only
  // the bare name remains.
  trainee->OmitReferenceFromBill(true);
  builder.Bill().AdditionalRatesAppliedDetail("Rates as agreed");

  builder.Bill().IncludeHourlyRateOnly(false);
  DrawRatesApplied(grid, builder.Bill(), *part, 2);
  // Each group starts with a blank row, and so does the additional detail that closes the list.
  EXPECT_EQ(TextColumn(grid), (Rows{"", "Partner (A)", "Hourly Rate: " + kPound + "250.00",
                                    "Letters Out: " + kPound + "25.00", "", "Trainee", "", "Rates as agreed"}));
  EXPECT_TRUE(grid.Cell(2, 2).Underline);

  // Clearing with false empties the rows but keeps the columns, so the next drawing can go
  // straight into column 2.
  grid.Clear(false);
  // The letters-out rate drops out although it is above zero; the group names and the closing
  // detail stay.
  builder.Bill().IncludeHourlyRateOnly(true);
  DrawRatesApplied(grid, builder.Bill(), *part, 2);
  EXPECT_EQ(TextColumn(grid),
            (Rows{"", "Partner (A)", "Hourly Rate: " + kPound + "250.00", "", "Trainee", "", "Rates as agreed"}));
}

TEST_F(SheetsTest, RatesAppliedReportsARateTooLargeInsteadOfLeavingItOut) {
  auto part = builder.Part("Costs");
  auto partner = builder.Group("A", "Partner", "250.00");
  builder.Attendance(builder.Step(part, "12/03/2011", "Issue"), builder.FeeEarner("JS", partner), "01:30", "Court");
  // Rates other than the hourly one have to be listed here, as the oversized one is the counsel
  // rate.
  builder.Bill().IncludeHourlyRateOnly(false);
  // Setting the rate succeeds, as it stands outside the expectation below; the error has to come
  // from the drawing and reach its caller.
  partner->RateSetByPartUniqueID(part->UniqueID())->CounselRate("99999999999999999999999");
  EXPECT_THROW(DrawRatesApplied(grid, builder.Bill(), *part, 2), std::overflow_error);
}

TEST_F(SheetsTest, NarrativeLinesThenRatesOfEveryPartInOrder) {
  auto second = builder.Part("Second");
  auto first = builder.Part("First");
  // The parts are created in the opposite order to their order numbers, so drawing them as created
  // would put "Second" first.
  second->OrderID(2);
  first->OrderID(1);
  // Each line of the narrative becomes a row, the empty one too, after a leading blank row.
  builder.Bill().Narrative("One\r\n\r\nThree");
  builder.Bill().IncludeRatesApplied(false);
  DrawNarrative(grid, builder.Bill(), 2);
  EXPECT_EQ(TextColumn(grid), (Rows{"", "One", "", "Three"}));

  grid.Clear(false);
  builder.Bill().Narrative("");
  builder.Bill().IncludeRatesApplied(true);
  builder.Bill().RatesAppliedInPartHeader(false);
  DrawNarrative(grid, builder.Bill(), 2);
  const Rows rows = TextColumn(grid);
  // Neither part has any work, so there are no group rows between the part headings at rows 4 and
  // 6.
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[1], "Rates Applied");
  EXPECT_NE(rows[3].find("First"), std::string::npos);
  EXPECT_NE(rows[5].find("Second"), std::string::npos);

  grid.Clear(false);
  // With the rates moved to the part headers and no narrative there is nothing to draw, not even
  // the blank row.
  builder.Bill().RatesAppliedInPartHeader(true);
  DrawNarrative(grid, builder.Bill(), 2);
  EXPECT_EQ(grid.Rows(), 0);
}

TEST_F(SheetsTest, FrontSheetHeaderCourtClaimNumberAndParties) {
  builder.Bill().FrontSheetHeader("");
  builder.Bill().Court("IN THE COUNTY COURT AT LEEDS");
  // An empty header leaves no row behind, but an empty claim number still gets its caption,
  // trailing space included.
  builder.Bill().ClaimNumber("");
  builder.Bill().NarrativeOnFrontSheet(false);
  FrontItem("Parties");
  CaseParty("JOHN SMITH", "Claimant");
  CaseParty("ACME LTD", "Defendant");
  InitCertificatesPreview(grid);
  DrawFrontSheetPreview(grid, builder.Bill());
  DeInitFrontSheetPreview(grid);
  EXPECT_EQ(TextColumn(grid), (Rows{"", "IN THE COUNTY COURT AT LEEDS", "Claim No. ", "", "B E T W E E N", "",
                                    "JOHN SMITH", "Claimant", "", "and", "", "", "ACME LTD", "Defendant"}));
  // Flags combine wrapping, 16, with the alignment: 18 puts the claim number on the right, 17
  // centres the party's name.
  EXPECT_EQ(grid.Cell(3, 2).Flags, 18);
  EXPECT_EQ(grid.Cell(7, 2).Flags, 17);
  // Row 8 is the party's category, the underlined line below the name.
  EXPECT_TRUE(grid.Cell(8, 2).Underline);
  for (long r = 1; r <= grid.Rows(); ++r)
    for (long c = 1; c <= 3; ++c) EXPECT_EQ(grid.Cell(r, c).BackColour, kDefaultColour);
}

TEST_F(SheetsTest, TextItemsWithBordersSpacersAndEmptyDetails) {
  builder.Bill().FrontSheetHeader("BILL OF COSTS");
  builder.Bill().Court("COURT");
  builder.Bill().ClaimNumber("AB123");
  builder.Bill().NarrativeOnFrontSheet(true);
  builder.Bill().Narrative("Narrative");
  builder.Bill().IncludeRatesApplied(false);
  auto framed = FrontItem("Text", "Framed");
  // The border draws a line above and one below the text, each set off by a blank row.
  framed->Border(true);
  framed->Alignment("Centre");
  FrontItem("Spacer");
  FrontItem("VAT Details");        // no part names a solicitor: no rows
  FrontItem("Solicitor Details");  // always two rows
  FrontItem("Parties");            // no case parties: the heading alone
  // An unrecognised type adds no rows: the heading is followed only by the narrative and its blank
  // row.
  FrontItem("Unknown");
  InitCertificatesPreview(grid);
  DrawFrontSheetPreview(grid, builder.Bill());
  const std::string border(grid.CellText(7, 2));
  // The line is 94 em dashes of three bytes each in UTF-8, 282 bytes in all.
  EXPECT_EQ(border.size(), 94u * 3u);
  EXPECT_EQ(TextColumn(grid), (Rows{"", "BILL OF COSTS", "", "COURT", "Claim No. AB123", "", border, "", "Framed",
                                    "", border, "", "", "", "", "", "B E T W E E N", "", "Narrative"}));
  EXPECT_EQ(grid.Cell(9, 2).Flags, 17);
  // The border has 1 without the 16 for wrapping, so it stays on one line, while the framed text
  // at 17 may grow.
  EXPECT_EQ(grid.Cell(7, 2).Flags, 1);

  // The CLS schedule's front sheet: its own items, never header or narrative.
  auto clsItem = builder.Bill().AddCLSScheduleFrontSheetItem();
  clsItem->ItemType("Text");
  clsItem->Text("CLS only");
  clsItem->Alignment("Right");
  clsItem->Border(false);
  // Init is called again on the same grid, and nothing of the front sheet may be left in the rows
  // expected below.
  InitCertificatesPreview(grid);
  DrawCLSScheduleFrontSheetPreview(grid, builder.Bill());
  EXPECT_EQ(TextColumn(grid), (Rows{"", "COURT", "Claim No. AB123", "", "CLS only"}));
  EXPECT_EQ(grid.Cell(5, 2).Flags, 18);
}

TEST_F(SheetsTest, ItemsWithGapsInTheirOrderAreAllDrawnInOrder) {
  builder.Bill().FrontSheetHeader("");
  builder.Bill().Court("COURT");
  builder.Bill().NarrativeOnFrontSheet(false);
  auto b = FrontItem("Text", "B");
  auto a = FrontItem("Text", "A");
  // The order numbers 3, 7 and 8 have gaps and do not start at 1, so looking items up by counting
  // from 1 to their number would lose some. The later item A must still come first.
  b->OrderID(7);
  a->OrderID(3);
  CaseParty("ONLY", "Claimant");
  // The only party has order number 9, and must be found in the same way. With one party there is
  // no "and" row.
  builder.Bill().CasePartiesCollection().front()->OrderID(9);
  FrontItem("Parties")->OrderID(8);
  InitCertificatesPreview(grid);
  DrawFrontSheetPreview(grid, builder.Bill());
  EXPECT_EQ(TextColumn(grid), (Rows{"", "COURT", "Claim No. ", "", "A", "", "B", "", "B E T W E E N", "", "ONLY",
                                    "Claimant"}));
}

TEST_F(SheetsTest, BackSheetUsesTheRightHalf) {
  builder.Bill().FrontSheetHeader("");
  builder.Bill().Court("COURT");
  auto item = builder.Bill().AddBackSheetItem();
  item->ItemType("Text");
  item->Text("BILL");
  item->Alignment("Left");
  item->Border(false);
  // Set before Init, which works the column widths out from it: 1030 / 103 gives 10 pixels a
  // share, so the widths of 500 and 450 are 50 and 45 shares. The text therefore starts about
  // halfway across.
  grid.WidthPixels = 1030;
  InitBackSheetPreview(grid);
  DrawBackSheetPreview(grid, builder.Bill());
  DeInitBackSheetPreview(grid);
  EXPECT_EQ(grid.Column(1).Width, 500);
  EXPECT_EQ(grid.Column(2).Width, 450);
  EXPECT_EQ(TextColumn(grid), (Rows{"", "COURT", "Claim No. ", "", "BILL"}));
}

TEST_F(SheetsTest, CertificatesSignatureSignatoryAndSeparators) {
  // A bill without certificate sets draws no rows, neither signature nor separator.
  InitCertificatesPreview(grid);
  DrawCertificatesPreview(grid, builder.Bill());
  EXPECT_EQ(grid.Rows(), 0);

  for (int i = 1; i <= 3; ++i) {
    auto set = builder.Bill().AddCertificateSet();
    set->Signatory("Signatory " + std::to_string(i));
    // Only the first set has a certificate; the others must still show their signature line and
    // signatory.
    if (i == 1) {
      auto cert = set->AddCertificate();
      cert->Name("Certificate as to accuracy");
      cert->Text("I certify\r\nthat");
    }
  }
  InitCertificatesPreview(grid);
  DrawCertificatesPreview(grid, builder.Bill());
  DeInitCertificatesPreview(grid);
  const Rows rows = TextColumn(grid);
  // The first set takes 8 rows. Each later one adds 7: a blank, the separator, three blanks, the
  // signature and the signatory, so 8 + 7 + 7 = 22, with no separator after the last set.
  ASSERT_EQ(rows.size(), 22u);
  // The signature line is taken from the first set and checked by length and opening words, then
  // expected unchanged in the other two.
  const std::string signature = rows[6];
  EXPECT_EQ(signature.size(), 104u);
  EXPECT_EQ(signature.substr(0, 8), "Signed. ");
  const std::string sep(grid.CellText(10, 1));
  EXPECT_EQ(sep.size(), 208u);
  // Unlike the narrative, a certificate's text stays in one cell with its line break.
  EXPECT_EQ(rows, (Rows{"", "Certificate as to accuracy", "I certify\r\nthat", "", "", "", signature,
                        "Signatory 1", "", sep, "", "", "", signature, "Signatory 2", "", sep, "", "", "", signature,
                        "Signatory 3"}));
  // The separator is repeated in all three columns so that it runs across the full width.
  EXPECT_EQ(grid.CellText(10, 3), sep);
  EXPECT_EQ(grid.Cell(10, 2).Flags, 32);
  EXPECT_TRUE(grid.Cell(2, 2).Bold);
}

}  // namespace
}  // namespace qv
