// The Word bill's rows, the narrative and rates-applied blocks and the
// page-break row, written into a small template with nine tab stops and read
// back through the docx dump.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/SummaryItemTypes.h"
#include "generate/clsPROExportItem.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "support/BillBuilder.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/clsMSWord.h"
#include "word/mdExportWordBillDrawItem.h"
#include "word/mdExportWordNarrative.h"
#include "word/mdExportWordPageBreak.h"

namespace qv {
namespace {

namespace rows = mdExportWordBillDrawItem;
using Lines = std::vector<std::string>;

constexpr const char* kPCFirst = "Profit Costs - Disbursements - VAT";
constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";

Money Pounds(const char* text) { return *Money::Parse(text); }

/// The body's paragraphs after the template's first, without the opening
/// "[left ri=0] " of each row (the rows carry no right indent: the wrapper
/// breaks their text); the page totals counted, "column:amount" on page 1;
/// and by how many points the last row's text column was narrowed.
struct Written {
  Lines lines;
  std::string counted;
  long narrowed = 0;
};

Written Write(const std::function<void(clsMSWord&)>& script) {
  testing::TempFolder dir;
  const std::string path = dir / "doc.docx";
  testing::DocxFixture fixture;
  fixture.tabs = {300, 700, 4000, 4700, 5400, 6100, 6800, 7500, 8200};
  fixture.normalParagraph = "<w:ind w:right=\"100\"/>";
  fixture.Write(path);
  clsMSWord word("Times New Roman", 11);
  word.OpenDocument(path);
  script(word);
  std::string counted;
  for (long c = 1; c <= 10; ++c) {
    const Money total = word.PageTotals().GetPageTotal(1, c);
    if (!total.IsZero()) counted += (counted.empty() ? "" : " ") + std::to_string(c) + ":" + total.ToText(2);
  }
  const long narrowed = (word.RowRightIndent() - 100) / 20;
  EXPECT_TRUE(word.SaveAndClose());
  std::istringstream dump(testing::DumpDocx(path));
  Written out{{}, counted, narrowed};
  std::string line;
  std::getline(dump, line);  // the template's own paragraph
  while (std::getline(dump, line)) {
    const std::string usual = "[left ri=0] ";
    if (line.rfind(usual, 0) == 0) line = line.substr(usual.size());
    out.lines.push_back(line);
  }
  return out;
}

class WordBillRowsTest : public ::testing::Test {
 protected:
  void Bill(const char* type, const char* order, bool subTotals = false, bool vatOnItems = false) {
    bill().BillType(type);
    bill().ColumnOrder(order);
    bill().SubTotals(subTotals);
    bill().VATOnIndividualItems(vatOnItems);
    bill().ShowNotesInBill(false);
    bill().ShowDibsInBold(false);
  }
  clsPROBill& bill() { return builder.Bill(); }

  static clsPROExportItem Row(std::int32_t type, const char* text, const char* number = "") {
    clsPROExportItem item;
    item.ItemType = type;
    item.Text = text;
    item.ItemNumber = number;
    item.RowBefore = true;
    return item;
  }

  using Drawer = void (*)(const clsPROExportItem&, clsMSWord&, const rows::Layout&);
  Written Draw(Drawer drawer, const clsPROExportItem& item) {
    const rows::Layout layout(bill());
    return Write([&](clsMSWord& w) { drawer(item, w, layout); });
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
};

TEST_F(WordBillRowsTest, AmountsStandInTheColumnsOfLayoutOrderAndGroup) {
  enum Kind { Work, Disbursement, SubTotal, VAT, Summary, FixedCosts };
  struct Case {
    const char* type;
    const char* order;
    bool subTotals;
    bool vatOnItems;
    bool cls;
    Kind kind;
    std::string line;
    std::string counted;
  };
  // Every row has profit costs 100, disbursements 50, VAT 20 and a value of 7.
  const Case cases[] = {
      // Work rows: profit costs (and VAT on individual items) in the money columns.
      {"3 Column", kVATFirst, false, false, false, Work, "→1→Item→→→→£100.00", "6:100.00"},
      {"3 Column", kVATFirst, false, true, false, Work, "→1→Item→→£20.00→→£100.00", "4:20.00 6:100.00"},
      {"3 Column", kPCFirst, false, true, false, Work, "→1→Item→→£100.00→→£20.00", "4:100.00 6:20.00"},
      {"4 Column", kVATFirst, false, true, false, Work, "→1→Item→→£100.00→£20.00", "4:100.00 5:20.00"},
      {"6 Column", kPCFirst, false, true, true, Work, "→1→Item→→£100.00→→£20.00", "4:100.00 6:20.00"},
      {"6 Column", kPCFirst, false, true, false, Work, "→1→Item→→→→→£100.00→→£20.00", "7:100.00 9:20.00"},
      {"6 Column", kVATFirst, false, false, false, Work, "→1→Item→→→→→→→£100.00", "9:100.00"},
      // Sub-totals: the item amount in column 3, the text 50 pt narrower,
      // never counted.
      {"3 Column", kVATFirst, true, true, false, Work, "→1→Item→£100.00", ""},
      {"6 Column", kPCFirst, true, true, false, Work, "→1→Item→£100.00", ""},
      // Disbursements: VAT and disbursement always, whatever VAT on items.
      {"3 Column", kVATFirst, false, false, false, Disbursement, "→1→Item→→£20.00→£50.00", "4:20.00 5:50.00"},
      {"3 Column", kPCFirst, true, false, false, Disbursement, "→1→Item→→→£50.00→£20.00", "5:50.00 6:20.00"},
      {"4 Column", kPCFirst, false, false, false, Disbursement, "→1→[b]Item[/]→→[b]£50.00[/]→[b]£20.00[/]",
       "4:50.00 5:20.00"},
      {"6 Column", kVATFirst, false, false, true, Disbursement, "→1→Item→→£20.00→£50.00", "4:20.00 5:50.00"},
      {"6 Column", kVATFirst, false, false, false, Disbursement, "→1→Item→→→→→£20.00→£50.00", "7:20.00 8:50.00"},
      // Subtotals: written only in sub-totals mode, VAT only on individual items.
      {"3 Column", kVATFirst, false, true, false, SubTotal, "", ""},
      {"3 Column", kVATFirst, true, false, false, SubTotal, "→1→Item→→→→£100.00", "6:100.00"},
      {"3 Column", kVATFirst, true, true, false, SubTotal, "→1→Item→→£20.00→→£100.00", "4:20.00 6:100.00"},
      {"6 Column", kPCFirst, true, true, false, SubTotal, "→1→Item→→→→→£100.00→→£20.00", "7:100.00 9:20.00"},
      // VAT rows: the VAT column of the row's group, whatever VAT on items.
      {"3 Column", kPCFirst, false, false, false, VAT, "→1→Item→→→→£20.00", "6:20.00"},
      {"4 Column", kVATFirst, false, false, false, VAT, "→1→Item→→→£20.00", "5:20.00"},
      {"6 Column", kVATFirst, false, false, false, VAT, "→1→Item→→→→→£20.00", "7:20.00"},
      // Summary and fixed-costs values in column 3, never counted; no number;
      // the text 50 pt narrower.
      {"3 Column", kVATFirst, false, true, false, Summary, "→→Item→£7.00", ""},
      {"6 Column", kPCFirst, false, true, true, FixedCosts, "→→[b u]Item[/]→[b u]£7.00[/]", ""},
      // Another column order places no amounts.
      {"3 Column", "Disbursements first", false, true, false, Work, "→1→Item", ""},
      {"6 Column", "", false, false, false, Disbursement, "→1→Item", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " / " + c.order + " / line " + c.line);
    Bill(c.type, c.order, c.subTotals, c.vatOnItems);
    clsPROExportItem item = Row(itAttendance, "Item", "1");
    item.ProfitCosts = Pounds("100");
    item.Dibs = Pounds("50");
    item.VAT = Pounds("20");
    item.GeneralValue = Pounds("7");
    item.CLS = c.cls;
    Drawer drawer = nullptr;
    switch (c.kind) {
      case Work: drawer = rows::DrawProfitCostsItem; break;
      case Disbursement: drawer = rows::DrawDisbursementItem; break;
      case SubTotal: drawer = rows::DrawSubTotalItem; break;
      case VAT: drawer = rows::DrawVATItem; break;
      case Summary: drawer = rows::DrawSummaryItem; break;
      case FixedCosts:
        drawer = rows::DrawFixedCostsItem;
        item.Bold = item.Underline = true;
        break;
    }
    const Written w = Draw(drawer, item);
    EXPECT_EQ(w.lines, c.line.empty() ? Lines{} : Lines{c.line});
    EXPECT_EQ(w.counted, c.counted);
    // An amount in column 3 narrows the text beside it.
    const bool itemAmount = (c.subTotals && c.kind == Work) || c.kind == Summary || c.kind == FixedCosts;
    EXPECT_EQ(w.narrowed, itemAmount ? 50 : 0);
  }
}

TEST_F(WordBillRowsTest, ZeroAmountsLeaveTheirCellsEmptyAndCountNothing) {
  Bill("3 Column", kVATFirst, false, true);
  clsPROExportItem item = Row(itDisbursement, "Fee", "4");
  item.Dibs = Pounds("12.5");
  const Written w = Draw(rows::DrawDisbursementItem, item);
  EXPECT_EQ(w.lines, Lines{"→4→Fee→→→£12.50"});
  EXPECT_EQ(w.counted, "5:12.50");
}

TEST_F(WordBillRowsTest, NoteMarkersFollowTheTextOnlyOnRowsThatShowThem) {
  struct Case {
    Drawer drawer;
    bool showNotes;
    std::string line;
  };
  const Case cases[] = {
      {rows::DrawTextItem, true, "→→Heading[sup] [3][/]"},
      {rows::DrawTextItem, false, "→→Heading"},
      {rows::DrawProfitCostsItem, true, "→1→Heading[sup] [3][/]→→→→£1.00"},
      {rows::DrawDisbursementItem, true, "→1→Heading[sup] [3][/]→→→£1.00"},
      {rows::DrawSubTotalItem, true, "→1→Heading→→→→£2.00"},
      {rows::DrawVATItem, true, "→1→Heading→→£3.00"},
      {rows::DrawSummaryItem, true, "→→Heading→£4.00"},
      {rows::DrawFixedCostsItem, true, "→→Heading→£4.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Bill("3 Column", kVATFirst, false, false);
    bill().SubTotals(c.drawer == rows::DrawSubTotalItem);
    bill().ShowNotesInBill(c.showNotes);
    clsPROExportItem item = Row(itAttendance, "Heading", "1");
    item.ContainsNotes = true;
    item.NoteNumber = "3";
    item.ProfitCosts = Pounds("1");
    item.Dibs = Pounds("1");
    if (c.drawer == rows::DrawSubTotalItem) item.ProfitCosts = Pounds("2");
    item.VAT = c.drawer == rows::DrawVATItem ? Pounds("3") : Money();
    item.GeneralValue = Pounds("4");
    EXPECT_EQ(Draw(c.drawer, item).lines, Lines{c.line});
  }
}

TEST_F(WordBillRowsTest, TextNoteAndRowBeforeOfTheOtherRows) {
  Bill("3 Column", kVATFirst);
  const rows::Layout layout(bill());
  clsPROExportItem first = Row(itHeading, "Part 1", "9");
  first.Bold = first.Underline = true;
  clsPROExportItem joined = Row(itText, "Attending ");
  joined.AdditionalText = "(2 letters)";
  joined.RowBefore = false;
  clsPROExportItem note = Row(itNote, "ignored");
  note.NoteNumber = "2";
  note.NoteText = "The client's note";
  const Written w = Write([&](clsMSWord& word) {
    rows::DrawTextItem(first, word, layout);
    rows::DrawTextItem(joined, word, layout);
    rows::DrawNoteItem(note, word, layout);
    DrawPageBreakItem(note, word);
    rows::DrawTextItem(first, word, layout);  // no blank line at the top of a page
  });
  // The heading and the text row after it, and the blank line after them,
  // are kept with the row that follows.
  EXPECT_EQ(w.lines, (Lines{"[keep left ri=0] →→[b u]Part 1[/]", "[keep left ri=0] →→Attending (2 letters)",
                            "[keep left ri=0] ", "→2→The client's note[page]", "[keep left ri=0] →→[b u]Part 1[/]"}));
}

// A summary's total and its VAT lines stand on the page of the line above
// them, and so do the shares of a split part after its total: each such
// line keeps the one above it, and the blank line between, with it. A
// summary line at the top of a page keeps nothing.
TEST_F(WordBillRowsTest, ASummarysClosingLinesAreKeptWithTheLineAboveThem) {
  Bill("3 Column", kVATFirst);
  const rows::Layout layout(bill());
  const auto line = [](std::int32_t type, std::int32_t summary, const char* text, const char* amount) {
    clsPROExportItem item = Row(type, text);
    item.SummaryItemType = summary;
    item.GeneralValue = Pounds(amount);
    return item;
  };
  const clsPROExportItem profitCosts = line(itBillSummaryLine, stProfitCosts, "Profit Costs:", "100");
  const clsPROExportItem vat = line(itBillSummaryLine, stProfitCostsVAT, "VAT Thereon:", "20");
  const clsPROExportItem disbursements = line(itPartSummaryLine, stDisbursements, "Disbursements:", "5");
  const clsPROExportItem total = line(itPartSummaryLine, stTotal, "Total:", "125");
  const clsPROExportItem share = line(itSplitPartyTotal, stProfitCosts, "50% payable by Smith", "62.50");
  const Written w = Write([&](clsMSWord& word) {
    for (const clsPROExportItem* item : {&profitCosts, &vat, &disbursements, &total, &share})
      rows::DrawSummaryItem(*item, word, layout);
    DrawPageBreakItem(share, word);
    rows::DrawSummaryItem(total, word, layout);
  });
  EXPECT_EQ(w.lines, (Lines{"[keep left ri=0] →→Profit Costs:→£100.00", "[keep left ri=0] ", "→→VAT Thereon:→£20.00",
                            "", "[keep left ri=0] →→Disbursements:→£5.00", "[keep left ri=0] ",
                            "[keep left ri=0] →→Total:→£125.00", "[keep left ri=0] ",
                            "→→50% payable by Smith→£62.50[page]", "→→Total:→£125.00"}));
  EXPECT_TRUE(fakes.messages.shown.empty());
}

/// A bill with three parts; the partner works in all of them, the trainee
/// (rates 0.00, reference omitted) in the first, the associate in none.
class WordNarrativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"First", "Second", "Third"}) parts.push_back(builder.Part(name));
    partner = builder.Group("A", "Partner", "250.00");
    trainee = builder.Group("D", "Trainee", "0.00");
    auto associate = builder.Group("B", "Associate", "200.00");
    auto js = builder.FeeEarner("JS", partner);
    auto tt = builder.FeeEarner("TT", trainee);
    builder.FeeEarner("AA", associate);
    for (const auto& part : parts) builder.Attendance(builder.Step(part, "12/03/2011", "Issue"), js, "01:30", "Court");
    builder.Attendance(builder.Step(parts[0], "13/03/2011", "Filing"), tt, "00:30", "Filing");
    auto rates = partner->RateSetByPartUniqueID(parts[0]->UniqueID());
    rates->LettersOutRate("25.00");
    rates->CallsRate("-5");
    rates->TravelAndWaitingRate("12.5");
    trainee->OmitReferenceFromBill(true);
    bill().Narrative("");
    bill().IncludeRatesApplied(true);
    bill().RatesAppliedInPartHeader(false);
    bill().IncludeHourlyRateOnly(false);
  }
  clsPROBill& bill() { return builder.Bill(); }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  std::vector<std::shared_ptr<clsPROPart>> parts;
  std::shared_ptr<clsPROFeeEarnerGroup> partner, trainee;
};

TEST_F(WordNarrativeTest, RatesOfTheGroupsAtWorkInThePart) {
  bill().AdditionalRatesAppliedDetail("Rates as agreed");
  const Written all = Write([&](clsMSWord& w) { mdExportWordDrawRatesApplied::DrawRatesApplied(w, bill(), *parts[0], 2); });
  // A grade's name and its rates are kept together, each line with the
  // next of its grade; a name without rates stands alone.
  EXPECT_EQ(all.lines, (Lines{"[keep left ri=0] →→[u]Partner (A)[/]", "[keep left ri=0] →→Hourly Rate: £250.00",
                              "[keep left ri=0] →→Letters Out: £25.00", "→→Travel and Waiting: £12.50", "",
                              "→→[u]Trainee[/]", "", "→→Rates as agreed"}));
  EXPECT_EQ(all.counted, "");

  bill().IncludeHourlyRateOnly(true);
  bill().AdditionalRatesAppliedDetail("");
  const Written hourly =
      Write([&](clsMSWord& w) { mdExportWordDrawRatesApplied::DrawRatesApplied(w, bill(), *parts[1], 0); });
  EXPECT_EQ(hourly.lines, (Lines{"[keep left ri=0] [u]Partner (A)[/]", "Hourly Rate: £250.00"}));
}

TEST_F(WordNarrativeTest, AGroupWithoutRatesForThePartShowsItsNameAlone) {
  // A file from elsewhere: the partner's rate set of the first part is gone.
  auto rates = partner->RateSetByPartUniqueID(parts[0]->UniqueID());
  rates->PartUniqueID("elsewhere");
  const Written w = Write([&](clsMSWord& word) { mdExportWordDrawRatesApplied::DrawRatesApplied(word, bill(), *parts[0], 2); });
  EXPECT_EQ(w.lines, (Lines{"→→[u]Partner (A)[/]", "", "→→[u]Trainee[/]"}));
}

TEST_F(WordNarrativeTest, RateBeyondMoneyIsRaisedForTheWriterToReport) {
  partner->RateSetByPartUniqueID(parts[0]->UniqueID())->CounselRate("99999999999999999999999");
  EXPECT_THROW(Write([&](clsMSWord& w) { mdExportWordDrawRatesApplied::DrawRatesApplied(w, bill(), *parts[0], 2); }),
               std::overflow_error);
}

TEST_F(WordNarrativeTest, BlockWrittenExactlyWhenNarrativeOrRatesWantedInIt) {
  struct Case {
    const char* narrative;
    bool include;
    bool inHeader;
    bool written;
  } cases[] = {
      {"", false, false, false}, {"", true, true, false},  {"", true, false, true},
      {"Facts", false, false, true}, {"Facts", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.narrative) + (c.include ? " include" : "") + (c.inHeader ? " in header" : ""));
    bill().Narrative(c.narrative);
    bill().IncludeRatesApplied(c.include);
    bill().RatesAppliedInPartHeader(c.inHeader);
    EXPECT_EQ(mdExportWordDrawNarrative::NarrativeBlockWritten(bill()), c.written);
    const Written w = Write([&](clsMSWord& word) { mdExportWordDrawNarrative::DrawNarrative(2, word, bill()); });
    EXPECT_EQ(!w.lines.empty(), c.written);
  }
}

TEST_F(WordNarrativeTest, NarrativeThenRatesOfEveryPartInOrderWithTheDetailAfterEach) {
  parts[0]->OrderID(2);
  parts[1]->OrderID(1);
  bill().Narrative("One\r\nTwo");
  bill().IncludeHourlyRateOnly(true);
  bill().AdditionalRatesAppliedDetail("Detail");
  const Written w = Write([&](clsMSWord& word) { mdExportWordDrawNarrative::DrawNarrative(2, word, bill()); });
  // The heading and each part's caption are kept with what they head.
  const Lines expected = {"→→One↵Two", "", "[keep left ri=0] →→[b u]Rates Applied[/]",
                          "[keep left ri=0] ", "[keep left ri=0] →→[u]Second[/]", "[keep left ri=0] ",
                          "[keep left ri=0] →→[u]Partner (A)[/]", "→→Hourly Rate: £250.00", "", "→→Detail",
                          "", "[keep left ri=0] →→[u]First[/]", "[keep left ri=0] ",
                          "[keep left ri=0] →→[u]Partner (A)[/]", "→→Hourly Rate: £250.00", "", "→→[u]Trainee[/]", "",
                          "→→Detail",
                          "", "[keep left ri=0] →→[u]Third[/]", "[keep left ri=0] ",
                          "[keep left ri=0] →→[u]Partner (A)[/]", "→→Hourly Rate: £250.00", "", "→→Detail"};
  EXPECT_EQ(w.lines, expected);
}

TEST_F(WordNarrativeTest, RatesAppliedRowHeadsTheRatesOfItsPart) {
  bill().BillType("3 Column");
  const rows::Layout layout(bill());
  clsPROExportItem item;
  item.ItemType = itRatesApplied;
  item.Part = parts[2];
  clsPROExportItem orphan = item;
  orphan.Part = nullptr;
  const Written w = Write([&](clsMSWord& word) {
    rows::DrawRatesAppliedItem(item, word, layout);
    rows::DrawRatesAppliedItem(orphan, word, layout);
  });
  EXPECT_EQ(w.lines, (Lines{"[keep left ri=0] →→[b u]Rates Applied[/]", "[keep left ri=0] ",
                            "[keep left ri=0] →→[u]Partner (A)[/]", "→→Hourly Rate: £250.00", "",
                            "[keep left ri=0] →→[b u]Rates Applied[/]"}));
}

}  // namespace
}  // namespace qv
