/*
 * Checks how clsMSWord fills pages with rows, counts their amounts by page and tab column, and
 * draws those totals as summary rows or text boxes. Most tests build a one-paragraph template with
 * BillFixture, drive the writer through a script handed to Paginated, and compare the saved
 * document's dump with expected lines. Page counts and totals are read inside the script, while
 * the writer is still open; boxes and paragraph settings are read afterwards from the saved
 * package. The row arithmetic rests on kLinesPerPage and on the template's own paragraph taking
 * the first line of page one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "model/entities/clsPROBill.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxPackage.h"
#include "word/clsMSWord.h"
#include "word/clsPROPageTotals.h"
#include "word/mdTabbedDocument.h"

namespace qv {
namespace {

using testing::DocxFixture;
using testing::DumpDocx;
using testing::FakeContext;
using testing::Paragraph;
using testing::TempFolder;
using testing::TextRun;

// The bill's page: A4 with inch margins at top and foot, lines of 13 points;
// the number, the text (wrapping at the right indent), then money columns
// on decimal tab stops.
constexpr int kLinesPerPage = (16838 - 2 * 1440) / 260;

// The stops sit in the template's single paragraph, in twentieths of a point: the decimal ones at
// 6800, 8000 and 9200 are 340, 400 and 460 points. Counted from 1 they are tab columns 3, 4 and 5,
// the numbers the page totals are kept under.
DocxFixture BillFixture() {
  DocxFixture fixture;
  fixture.tabs = {};
  // Exact lines of 260 make a page countable: 16838 less two margins of 1440 leaves 13958, and
  // 13958 / 260 is 53 whole lines. Changing this pitch or the margins without kLinesPerPage shifts
  // the expected page turns.
  fixture.normalParagraph = "<w:spacing w:line=\"260\" w:lineRule=\"exact\"/><w:ind w:right=\"1000\"/>";
  fixture.body =
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"400\"/><w:tab w:val=\"left\" w:pos=\"1000\"/>"
      "<w:tab w:val=\"decimal\" w:pos=\"6800\"/><w:tab w:val=\"decimal\" w:pos=\"8000\"/>"
      "<w:tab w:val=\"decimal\" w:pos=\"9200\"/></w:tabs></w:pPr></w:p>";
  return fixture;
}

/// Forty-five short words: three lines of the text column, however the
/// words are measured within a few per cent.
const std::string kThreeLines = [] {
  std::string text;
  // 45 times the five characters of "abcd " and then "end" make 228 characters, closing on a word
  // and not on a blank.
  for (int i = 0; i < 45; ++i) text += "abcd ";
  return text + "end";
}();

/// A row with the item number, a text and, when given, an amount counted
/// in the first money column (tab column 3).
void Row(clsMSWord& w, const std::string& text, const std::string& amount = "") {
  // The row's cursor starts before the first tab stop, so each NextColumn puts one tab in the
  // dump: the number stands after one tab, the text after two and the amount after three.
  w.AddRow(false);
  w.NextColumn();
  w.SetText("1", false, false, false, false);
  w.NextColumn();
  w.SetText(text, false, false, false, false);
  // Without an amount the row stops at column 2: nothing is counted for it, and no third tab is
  // written.
  if (amount.empty()) return;
  w.NextColumn();
  // With both last flags set the text is written as money and added to the total of its page and
  // column; "4" comes out as "£4.00".
  w.SetText(amount, false, false, true, true);
}

/// The document written from the fixture by the script, paginated, as a
/// dump; the wrapper is handed over before it is saved.
std::string Paginated(const DocxFixture& fixture, const std::function<void(clsMSWord&)>& script,
                      const std::string& keepAs = "") {
  // The document is made in a folder local to this call, so a test that wants to open the package
  // itself has to name a place in keepAs.
  TempFolder dir;
  const std::string path = dir / "doc.docx";
  fixture.Write(path);
  // The font size belongs to the line count: at 11 points a row's pitch is 260, the same as the
  // fixture's. At 12 it would be 284, and fewer rows than kLinesPerPage would fit on a page.
  clsMSWord word("Times New Roman", 11);
  word.SetPaginate(true);
  word.OpenDocument(path);
  script(word);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
  // in a function that returns a string.
  EXPECT_TRUE(word.SaveAndClose());
  if (!keepAs.empty()) std::filesystem::copy_file(path, keepAs, std::filesystem::copy_options::overwrite_existing);
  return DumpDocx(path);
}

// Splits a dump into its lines, one for each body paragraph in these tests. Blank lines in the
// middle are kept, and a closing newline adds no empty entry, so the size can be compared with a
// count of paragraphs.
std::vector<std::string> Lines(const std::string& dump) {
  std::vector<std::string> lines;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Pages 2 and 12 and columns 4 and 14 are chosen to be alike at the end of their keys: a column
// total that matched just the last digit would add the 1000 of column 14 to column 4. Column 4
// must come to 11.75 - 2 + 100 = 109.75. A page or column with nothing counted gives zero, as does
// a page and column given in the wrong order.
TEST(PageTotalsStore, KeysPagesAndColumns) {
  clsPROPageTotals totals;
  EXPECT_EQ(clsPROPageTotals::Key(2, 4), "PageTotal - 2 - 4");
  totals.AddToPageTotal(2, 4, *Money::Parse("10.25"));
  totals.AddToPageTotal(2, 4, *Money::Parse("1.50"));
  totals.AddToPageTotal(3, 4, *Money::Parse("-2"));
  totals.AddToPageTotal(12, 4, *Money::Parse("100"));
  totals.AddToPageTotal(2, 14, *Money::Parse("1000"));
  EXPECT_EQ(totals.Totals().size(), 4u);
  EXPECT_EQ(totals.GetPageTotal(2, 4), *Money::Parse("11.75"));
  EXPECT_EQ(totals.GetPageTotal(4, 2), Money());
  EXPECT_EQ(totals.GetColumnTotal(4), *Money::Parse("109.75"));
  EXPECT_EQ(totals.GetColumnTotal(14), *Money::Parse("1000"));
  EXPECT_EQ(totals.GetColumnTotal(1), Money());
}

// With 53 lines to a page, the template's paragraph and 52 rows fill page one exactly, and the
// next row has to open page two. The page count must change with that row and not one row sooner.
TEST(Pagination, RowsFillAPageAndTheNextStartsTheNextPageWithABreak) {
  FakeContext fake;
  const auto lines = Lines(Paginated(BillFixture(), [](clsMSWord& w) {
    // The template's paragraph takes the first line.
    for (int r = 1; r < kLinesPerPage; ++r) Row(w, "Attendance", "1.00");
    EXPECT_EQ(w.PageCount(), 1);
    Row(w, "Next page", "2.00");
    EXPECT_EQ(w.PageCount(), 2);
    EXPECT_EQ(w.PageTotals().GetPageTotal(1, 3), Money::FromPounds(kLinesPerPage - 1));
    EXPECT_EQ(w.PageTotals().GetPageTotal(2, 3), Money::FromPounds(2));
  }));
  // Index 0 is the template's paragraph, so row r stands at index r: the 52 rows at 1 to 52, the
  // one beginning page two at 53. The break is a property of that last paragraph and adds no
  // paragraph of its own.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLinesPerPage + 1));
  EXPECT_EQ(lines[kLinesPerPage - 1], "[left ri=0] →1→Attendance→£1.00");
  EXPECT_EQ(lines[kLinesPerPage], "[break left ri=0] →1→Next page→£2.00");
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A row that outgrows its page is moved as a unit, and so are amounts already counted on it. With
// 50 rows before it, 51 lines are taken and the three-line row finds two left; with 51 rows, the
// two-line row finds one.
TEST(Pagination, ARowThatNoLongerFitsMovesWholeWithItsAmounts) {
  FakeContext fake;
  const struct {
    const char* name;
    int rowsBefore;  // rows before the one that moves
    std::function<void(clsMSWord&)> row;
  } cases[] = {
      {"three lines where two are left", kLinesPerPage - 3, [](clsMSWord& w) { Row(w, kThreeLines, "5.00"); }},
      {"two lines where one is left, the amount typed before the second line",
       kLinesPerPage - 2,
       [](clsMSWord& w) {
         w.AddRow(false);
         w.MoveColumns(3);
         w.SetText("5.00", false, false, true, true);
         // So far the row is one line long and fits, so its 5.00 is counted on page one: 51 + 5 =
         // 56 pounds.
         EXPECT_EQ(w.PageTotals().GetPageTotal(1, 3), Money::FromPounds(kLinesPerPage - 2 + 5));
         // The line break makes the row two lines long. It no longer fits, and the 5.00 counted a
         // moment ago has to leave page one's total for page two's.
         w.SetText(" note\r\nsecond line", false, false, false, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = Lines(Paginated(BillFixture(), [&](clsMSWord& w) {
      for (int r = 0; r < c.rowsBefore; ++r) Row(w, "Attendance", "1.00");
      c.row(w);
      EXPECT_EQ(w.PageCount(), 2);
      Row(w, "After", "1.00");
      EXPECT_EQ(w.PageCount(), 2);
      EXPECT_EQ(w.PageTotals().GetPageTotal(1, 3), Money::FromPounds(c.rowsBefore));
      // The moved row's 5.00 and the 1.00 of "After". The column total below stays the same
      // wherever the row lands, so a move that counted an amount twice or lost it would show
      // there.
      EXPECT_EQ(w.PageTotals().GetPageTotal(2, 3), Money::FromPounds(6));
      EXPECT_EQ(w.PageTotals().GetColumnTotal(3), Money::FromPounds(c.rowsBefore + 6));
    }));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.rowsBefore + 3));
    EXPECT_EQ(lines[c.rowsBefore + 1].rfind("[break left", 0), 0u) << lines[c.rowsBefore + 1];
    EXPECT_EQ(lines[c.rowsBefore + 2].rfind("[left", 0), 0u) << lines[c.rowsBefore + 2];
  }
}

// A heading and the blank line after it at the foot of a page go to the
// next page with the row they head, in the document as in the page count.
TEST(Pagination, AHeadingKeptWithItsRowBeginsThePageItMovesTo) {
  FakeContext fake;
  const auto lines = Lines(Paginated(BillFixture(), [](clsMSWord& w) {
    // 49 rows and the template's paragraph take 50 lines. The blank line and the heading take 51
    // and 52, and the blank line before the next row takes 53, so the three-line row has no room
    // and pulls back what is kept with it.
    for (int r = 1; r < kLinesPerPage - 3; ++r) Row(w, "Attendance", "1.00");
    // Given true, AddRow first writes an empty paragraph, which takes a line of the page like a
    // row does.
    w.AddRow(true);
    w.MoveColumns(2);
    w.SetText("Claimant", true, true, false, false);
    // Called once the heading is written and before the next row is added. The blank paragraph
    // that AddRow(true) then puts between them is marked as kept too; otherwise the chain from
    // heading to row would break there.
    w.KeepWithNext();
    w.AddRow(true);
    w.NextColumn();
    w.SetText("1", false, false, false, false);
    w.NextColumn();
    w.SetText(kThreeLines, false, false, false, false);
    w.NextColumn();
    w.SetText("5.00", false, false, true, true);
    EXPECT_EQ(w.PageCount(), 2);
    EXPECT_EQ(w.PageTotals().GetPageTotal(2, 3), Money::FromPounds(5));
  }));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLinesPerPage + 1));
  EXPECT_EQ(lines[kLinesPerPage - 3], "[left ri=0] ");  // the blank line before it stays
  EXPECT_EQ(lines[kLinesPerPage - 2], "[break keep left ri=0] →→[b u]Claimant[/]");
  EXPECT_EQ(lines[kLinesPerPage - 1], "[keep left ri=0] ");
  EXPECT_EQ(lines[kLinesPerPage].rfind("[left ri=0] →1→", 0), 0u) << lines[kLinesPerPage];
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A total kept with the row before it: when the total no longer fits at the
// foot of the page, the row it totals (and the blank line between them)
// goes with it to the next page, and what was counted on that row is
// counted there.
TEST(Pagination, ARowKeptWithTheTotalAfterItMovesWithItsAmounts) {
  FakeContext fake;
  const struct {
    const char* name;
    int rowsBefore;  // one-line rows before the totalled row
    bool moves;
  } cases[] = {
      {"the total no longer fits", kLinesPerPage - 3, true},
      {"the total takes the page's last line", kLinesPerPage - 4, false},
      {"the totalled row itself begins the page", kLinesPerPage - 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = Lines(Paginated(BillFixture(), [&](clsMSWord& w) {
      for (int r = 0; r < c.rowsBefore; ++r) Row(w, "Attendance", "1.00");
      Row(w, "Court fee", "7.00");
      w.KeepWithNext();
      w.AddRow(true);
      w.MoveColumns(2);
      w.SetText("Total", false, false, false, false);
      w.NextColumn();
      w.SetText("9.00", false, false, true, true);
      Row(w, "After", "1.00");
      // The fee is on page two either because the total drew it there or because the rows before
      // it filled page one: rowsBefore + 1 counts the template's paragraph. The total is on page
      // two in the same two cases.
      const long feePage = c.moves || c.rowsBefore + 1 >= kLinesPerPage ? 2 : 1;
      const long totalPage = c.moves || feePage == 2 ? 2 : 1;
      Money page1 = Money::FromPounds(c.rowsBefore), page2 = Money::FromPounds(1);
      (feePage == 1 ? page1 : page2) += Money::FromPounds(7);
      (totalPage == 1 ? page1 : page2) += Money::FromPounds(9);
      EXPECT_EQ(w.PageTotals().GetPageTotal(1, 3), page1);
      EXPECT_EQ(w.PageTotals().GetPageTotal(2, 3), page2);
      // Whatever the page, the column holds the rows, the fee of 7, the total's 9 and the 1 of
      // "After": rowsBefore + 17.
      EXPECT_EQ(w.PageTotals().GetColumnTotal(3), Money::FromPounds(c.rowsBefore + 17));
    }));
    // The template's paragraph is at index 0 and the rows follow it, so the fee is at rowsBefore +
    // 1. After it come the blank, the total and "After", which gives fee + 4 lines.
    const std::size_t fee = static_cast<std::size_t>(c.rowsBefore) + 1;
    ASSERT_EQ(lines.size(), fee + 4);
    EXPECT_EQ(lines[fee].rfind(c.moves || c.rowsBefore + 1 == kLinesPerPage ? "[break keep left" : "[keep left", 0), 0u)
        << lines[fee];
    EXPECT_EQ(lines[fee + 1], "[keep left ri=0] ");
    EXPECT_EQ(lines[fee + 2].rfind("[left ri=0] →→Total", 0), 0u) << lines[fee + 2];
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

// A break asked for by the writer splits the current paragraph, and its remainder uses up a line
// of the new page: 52 further rows fill page two, not 53. Text longer than a page is not moved to
// a fresh page like a short row but flows on from the line it starts at.
TEST(Pagination, AWritersPageBreakStartsThePageAndALongParagraphRunsOn) {
  FakeContext fake;
  const auto lines = Lines(Paginated(BillFixture(), [](clsMSWord& w) {
    Row(w, "First page");
    w.PageBreak();
    EXPECT_EQ(w.PageCount(), 2);
    // What remains of the broken paragraph takes the new page's first line.
    for (int r = 1; r < kLinesPerPage; ++r) Row(w, "Attendance", "1.00");
    EXPECT_EQ(w.PageCount(), 2);
    Row(w, "Third page", "2.00");
    EXPECT_EQ(w.PageCount(), 3);
    // A narrative longer than a page goes on from where it stands.
    std::string narrative;
    for (int l = 0; l < kLinesPerPage + 10; ++l) narrative += "Narrative line\r\n";
    w.AddRow(false);
    w.SetText(narrative, false, false, false, false);
    EXPECT_EQ(w.PageCount(), 4);
    EXPECT_EQ(w.PageTotals().GetPageTotal(2, 3), Money::FromPounds(kLinesPerPage - 1));
    EXPECT_EQ(w.PageTotals().GetPageTotal(3, 3), Money::FromPounds(2));
  }));
  // The single paragraph marked with a break is "Third page". The writer's own break shows
  // otherwise in the dump, and the long narrative gets no break of its own.
  int breaks = 0;
  for (const auto& line : lines) breaks += line.rfind("[break", 0) == 0;
  EXPECT_EQ(breaks, 1);
}

/// The exact-line settings written into each paragraph of the body, as
/// "line=... widows=..." ("" when a paragraph has none of its own).
std::vector<std::string> LineSettings(const std::string& path) {
  // Reads the paragraphs that are direct children of the body, and just what stands in their own
  // properties, not what they inherit from a style. pugixml gives an empty node for a missing
  // element, so a paragraph without properties yields an empty string and needs no check.
  DocxPackage package;
  EXPECT_FALSE(package.Open(path));
  std::vector<std::string> settings;
  for (pugi::xml_node p : package.Xml("word/document.xml")->child("w:document").child("w:body").children("w:p")) {
    pugi::xml_node pPr = p.child("w:pPr");
    std::string s;
    if (pugi::xml_node spacing = pPr.child("w:spacing"))
      s += std::string("line=") + spacing.attribute("w:line").value() + spacing.attribute("w:lineRule").value() +
           " after=" + spacing.attribute("w:after").value();
    if (pugi::xml_node widows = pPr.child("w:widowControl")) s += std::string(" widows=") + widows.attribute("w:val").value();
    if (pugi::xml_node keep = pPr.child("w:keepNext")) s += std::string(" keep=") + keep.attribute("w:val").value();
    settings.push_back(s);
  }
  return settings;
}

// A paragraph is left without settings of its own when its style already gives the exact pitch for
// the font, no space after, and keeping and widow control named as off. If one of these differs or
// is left unsaid, the whole set is written into the paragraph. The pitch follows the font size:
// 260 * 12 / 11 is 283.6, written as 284.
TEST(Pagination, RowsHaveExactLinesFromTheirStyleOrTheirOwn) {
  FakeContext fake;
  const std::string noKeeping = "<w:keepNext w:val=\"0\"/><w:keepLines w:val=\"0\"/><w:widowControl w:val=\"0\"/>";
  const std::string written = "line=260exact after=0 widows=0 keep=0";
  const struct {
    const char* name;
    std::string style;
    long fontSize;
    std::string expected;  // each paragraph's own settings
  } cases[] = {
      {"the style has them at the font's size", noKeeping + "<w:spacing w:after=\"0\" w:line=\"260\" w:lineRule=\"exact\"/>",
       11, ""},
      {"a bigger font: the pitch in proportion", noKeeping + "<w:spacing w:line=\"260\" w:lineRule=\"exact\"/>", 12,
       "line=284exact after=0 widows=0 keep=0"},
      {"widow control left unnamed", "<w:spacing w:line=\"260\" w:lineRule=\"exact\"/>", 11, written},
      {"space after the style's paragraphs", noKeeping + "<w:spacing w:after=\"120\" w:line=\"260\" w:lineRule=\"exact\"/>",
       11, written},
      {"lines at least the pitch", noKeeping + "<w:spacing w:line=\"260\" w:lineRule=\"atLeast\"/>", 11, written},
      {"kept with the next", "<w:keepNext/><w:widowControl w:val=\"0\"/><w:spacing w:line=\"260\" w:lineRule=\"exact\"/>",
       11, written},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocxFixture fixture;
    fixture.normalParagraph = c.style;
    TempFolder dir;
    fixture.Write(dir / "doc.docx");
    clsMSWord word("Times New Roman", c.fontSize);
    word.SetPaginate(true);
    word.OpenDocument(dir / "doc.docx");
    Row(word, "First", "1.00");
    Row(word, "Second", "2.00");
    EXPECT_TRUE(word.SaveAndClose());
    // Three paragraphs: the template's own and the two rows. The template's paragraph has to carry
    // the same settings as the rows, since it takes a line of the page as they do.
    EXPECT_EQ(LineSettings(dir / "doc.docx"), std::vector<std::string>(3, c.expected));
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

/// Each text box of the body: the page it is anchored on (by the breaks
/// before its paragraph), its text and its position and size in EMU.
std::vector<std::string> Boxes(const std::string& path) {
  DocxPackage package;
  EXPECT_FALSE(package.Open(path));
  pugi::xml_document* xml = package.Xml("word/document.xml");
  std::vector<std::string> boxes;
  int page = 1;
  pugi::xpath_node_set nodes = xml->select_nodes("//w:body//w:p | //w:body//w:br | //w:body//wp:anchor");
  // The nodes must be in document order, because the page number is counted along the way: a break
  // met after the box it precedes would put that box a page too early.
  nodes.sort();
  for (pugi::xpath_node x : nodes) {
    pugi::xml_node n = x.node();
    const std::string name = n.name();
    // Both ways of starting a page count: the property on a paragraph that begins one, and a break
    // character inside a run. A paragraph comes before its own anchors in the order, so a box in a
    // paragraph that begins a page belongs to the new page.
    if (name == "w:p" && n.child("w:pPr").child("w:pageBreakBefore")) ++page;
    if (name == "w:br" && std::string(n.attribute("w:type").value()) == "page") ++page;
    if (name != "wp:anchor") continue;
    std::string text;
    for (pugi::xpath_node t : n.select_nodes(".//w:t")) text += t.node().text().get();
    boxes.push_back("p" + std::to_string(page) + " " + text + " h=" +
                    n.child("wp:positionH").attribute("relativeFrom").value() + ":" +
                    n.child("wp:positionH").child_value("wp:posOffset") + " v=" +
                    n.child("wp:positionV").attribute("relativeFrom").value() + ":" +
                    n.child("wp:positionV").child_value("wp:posOffset") + " " +
                    n.child("wp:extent").attribute("cx").value() + "x" + n.child("wp:extent").attribute("cy").value());
  }
  return boxes;
}

/// Three pages of amounts in tab columns 3, 4 and 6 (beyond the five tab
/// stops): page 2 holds a credit in column 4.
void ThreePages(clsMSWord& w) {
  // Puts the three amounts into one row: three columns on from the start, one further, then two
  // more to reach column 6. The amounts go through the counting flags, so column 6 is counted
  // although it has no tab stop.
  auto amounts = [&](const char* col3, const char* col4, const char* col6) {
    w.AddRow(false);
    w.MoveColumns(3);
    w.SetText(col3, false, false, true, true);
    w.NextColumn();
    w.SetText(col4, false, false, true, true);
    w.MoveColumns(2);
    w.SetText(col6, false, false, true, true);
  };
  amounts("10", "5", "7");
  amounts("20.5", "0", "0");
  w.PageBreak();
  amounts("1", "-3", "0");
  // Leaves the writer on page three with nothing counted there. Page one then holds 30.50, 5 and 7
  // in columns 3, 4 and 6, page two 1, -3 and 0.
  w.PageBreak();
}

// The last page's row is kept with the totals, so that "Totals:" never
// begins a page on its own.
TEST(PageSummaries, OneRowPerPageBeforeThisOneThenTheTotalsInBold) {
  FakeContext fake;
  const auto lines = Lines(Paginated(BillFixture(), [](clsMSWord& w) {
    ThreePages(w);
    w.DrawPageSummaries();
    // Still 10 + 20.5 + 1: the amounts written in the summary rows are not counted again.
    EXPECT_EQ(w.PageTotals().GetColumnTotal(3), *Money::Parse("31.5"));
  }));
  ASSERT_GE(lines.size(), 4u);
  // The last four paragraphs: a blank, a row for each of the two pages before the current one, and
  // the totals. Page two's credit of 3 is left blank in its row but does lower the total, 5 - 3 =
  // 2. Column 6, beyond the last stop, is not printed.
  const std::vector<std::string> summary(lines.end() - 4, lines.end());
  EXPECT_EQ(summary, (std::vector<std::string>{"[left ri=0] ", "[left ri=0] →→Page 1→£30.50→£5.00→",
                                               "[keep left ri=0] →→Page 2→£1.00→→",
                                               "[left ri=0] →→[b]Totals:[/]→[b]£31.50[/]→[b]£2.00[/]→"}));

  // With a single page there is no "Page 1" row: the totals follow straight after the blank line,
  // and the store still has its one entry.
  const auto one = Lines(Paginated(BillFixture(), [](clsMSWord& w) {
    Row(w, "Only page", "4");
    w.DrawPageSummaries();
    EXPECT_EQ(w.PageTotals().Totals().size(), 1u);
  }));
  EXPECT_EQ(one.back(), "[left ri=0] →→[b]Totals:[/]→[b]£4.00[/]→→");
  EXPECT_EQ(one[one.size() - 2], "[left ri=0] ");
}

TEST(PageTotalBoxes, OnePerPageAndColumnAboveNothingAtTheFootOfItsPage) {
  FakeContext fake;
  const struct {
    bool sixColumn;
    bool landscape;
    const char* top;
  } cases[] = {
      {false, false, "9080500"},  // 715 points
      {true, false, "8890000"},   // 700 points
      // A page too short for either: right below the body (451.3 points),
      // above the footer.
      {true, true, "5731510"},
      {false, true, "5731510"},
  };
  // The two fixed heights suit a portrait page, whose body is 13958 / 20 = 697.9 points high, so
  // 700 and 715 both lie below it. The landscape body ends at (11906 - 2880) / 20 = 451.3 points,
  // and there both layouts use that height instead.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sixColumn) + (c.landscape ? " landscape" : ""));
    TempFolder dir;
    DocxFixture fixture = BillFixture();
    if (c.landscape)
      fixture.page =
          "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/><w:pgMar w:top=\"1440\" w:right=\"1080\" "
          "w:bottom=\"1440\" w:left=\"1080\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";
    Paginated(
        fixture,
        [&](clsMSWord& w) {
          ThreePages(w);
          w.DrawPageTotals(c.sixColumn);
        },
        dir / "kept.docx");
    // Left: the tab stop less 45 points (340 - 45, 400 - 45); 60 x 19 points.
    // The label of each page's boxes ends 15 points past the third stop.
    const std::string at = std::string(" v=margin:") + c.top + " 762000x241300";
    std::vector<std::string> boxes, labels;
    for (const std::string& box : Boxes(dir / "kept.docx")) {
      // A page's label varies in its left edge and width, so it is checked by its right edge and
      // kept apart from the amounts, which are compared in full.
      if (box.find(" Page Total: ") == std::string::npos) {
        boxes.push_back(box);
        continue;
      }
      // stol stops at the first character that is not a digit: at the blank after the offset here,
      // and at the "x" between width and height on the next line.
      const long left = std::stol(box.substr(box.find("h=margin:") + 9));
      const long width = std::stol(box.substr(box.rfind(' ') + 1));
      EXPECT_EQ(left + width, (340 + 15) * 12700) << box;
      labels.push_back(box.substr(0, 2));
    }
    // Three amount boxes for two pages: page two's credit in column 4 gets none, nor does column
    // 6, which has no tab stop. Page three has no amounts and so neither box nor label.
    EXPECT_EQ(boxes, (std::vector<std::string>{"p1 £30.50 h=margin:3746500" + at, "p1 £5.00 h=margin:4508500" + at,
                                               "p2 £1.00 h=margin:3746500" + at}));
    EXPECT_EQ(labels, (std::vector<std::string>{"p1", "p2"}));
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

// Drawing ids are unique in a package: the boxes are numbered past the
// drawings of the body and of every header (the lined templates' headers
// draw their rules with ids of their own).
TEST(PageTotalBoxes, NumberedPastTheDrawingsOfTheBodyAndEveryHeader) {
  FakeContext fake;
  auto drawing = [](int id) {
    return Paragraph("<w:r><w:drawing><wp:anchor><wp:docPr id=\"" + std::to_string(id) + "\" name=\"Rule " +
                     std::to_string(id) + "\"/></wp:anchor></w:drawing></w:r>");
  };
  DocxFixture fixture = BillFixture();
  fixture.body += drawing(2);
  // The highest id is in a header and not in the body, and not in the last header either.
  // Numbering that looked at the body alone would start at 3 and run into the 7 of the second
  // header once enough boxes were drawn; past 105 the first free id is 106.
  fixture.headers = {drawing(104) + drawing(105), drawing(7)};
  TempFolder dir;
  Paginated(fixture, [](clsMSWord& w) {
    ThreePages(w);
    w.DrawPageTotals(false);
  }, dir / "kept.docx");
  DocxPackage package;
  ASSERT_FALSE(package.Open(dir / "kept.docx"));
  std::map<std::string, std::vector<long>> ids;
  for (const std::string part : {"word/document.xml", "word/header1.xml", "word/header2.xml"})
    for (pugi::xpath_node d : package.Xml(part)->select_nodes("//wp:docPr"))
      ids[part].push_back(d.node().attribute("id").as_int());
  // Which box gets which number is left open; what counts is that the five new ids are unique and
  // follow on from 105. The headers' ids have to come through unchanged.
  std::sort(ids["word/document.xml"].begin(), ids["word/document.xml"].end());
  // Two pages of boxes: two amounts and a label, then one and a label.
  EXPECT_EQ(ids["word/document.xml"], (std::vector<long>{2, 106, 107, 108, 109, 110}));
  EXPECT_EQ(ids["word/header1.xml"], (std::vector<long>{104, 105}));
  EXPECT_EQ(ids["word/header2.xml"], (std::vector<long>{7}));
  EXPECT_TRUE(fake.messages.shown.empty());
}

// The stops are the style's with the paragraph's own changes applied: 1000 stays, 6500 is cleared
// and 8010 is added, which leaves two. Positions are asked for from 1 and given in points, so 8010
// / 20 is 400.5. Asking past the last stop returns 0 and shows a message naming the routine.
TEST(PageTotalBoxes, TabStopsComeFromTheFirstParagraphsStyleAndItsOwn) {
  FakeContext fake;
  DocxFixture fixture;
  fixture.tabs = {1000, 6500};
  fixture.body =
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"clear\" w:pos=\"6500\"/><w:tab w:val=\"right\" w:pos=\"8010\"/>"
      "</w:tabs></w:pPr></w:p>";
  TempFolder dir;
  fixture.Write(dir / "doc.docx");
  clsMSWord word("Times New Roman", 11);
  word.OpenDocument(dir / "doc.docx");
  EXPECT_EQ(word.GetTabStopCount(), 2);
  EXPECT_EQ(word.GetTabstopPosition(1), 50.0);
  EXPECT_EQ(word.GetTabstopPosition(2), 400.5);
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_EQ(word.GetTabstopPosition(3), 0.0);
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_NE(fake.messages.shown[0].text.find("Subroutine: GetTabstopPosition"), std::string::npos);
}

// The finishing step depends on document, bill type, lining and column order together. The two
// header tags are filled for a six-column bill, lined or not, and left standing otherwise.
// Headings go into boxes Col1 to Col3 in the bill's column order, and a second set into Col4 to
// Col6 for the lined six-column bill. An order that is not recognised leaves the headings empty.
TEST(FinishTabbedDocument, BoxesHeaderTagsAndColumnHeadings) {
  FakeContext fake;
  std::string boxes;
  for (int i = 1; i <= 6; ++i)
    boxes += "<w:r><w:pict><v:shape id=\"Col" + std::to_string(i) +
             "\"><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  DocxFixture fixture = BillFixture();
  fixture.headers = {Paragraph(TextRun("{{CLS header}}|{{inter partes header}}") + boxes)};
  const std::string vat = "{box Col1: V.A.T}{box Col2: Disburse-↵ments}{box Col3: Profit↵Costs}";
  const std::string profit = "{box Col1: Profit↵Costs}{box Col2: Disburse-↵ments}{box Col3: V.A.T}";
  const std::string none = "{box Col1: }{box Col2: }{box Col3: }";
  const std::string second = "{box Col4: Profit↵Costs}{box Col5: Disburse-↵ments}{box Col6: V.A.T}";
  const std::string empty = "{box Col4: }{box Col5: }{box Col6: }";
  const struct {
    TabbedDocument document;
    const char* type;
    bool lined;
    const char* order;
    std::string header;
  } cases[] = {
      {TabbedDocument::Bill, "3 Column", true, "VAT - Disbursements - Profit Costs", "{{CLS header}}|{{inter partes header}}" + vat + empty},
      {TabbedDocument::Bill, "6 Column", true, "Profit Costs - Disbursements - VAT", "CLS|Inter partes" + profit + second},
      {TabbedDocument::Bill, "4 Column", true, "VAT - Disbursements - Profit Costs", "{{CLS header}}|{{inter partes header}}" + none + empty},
      // The unlined six-column template heads its groups too, without headings.
      {TabbedDocument::Bill, "6 Column", false, "VAT - Disbursements - Profit Costs", "CLS|Inter partes" + none + empty},
      {TabbedDocument::CLSSchedule, "6 Column", true, "Profit Costs - Disbursements - VAT", "{{CLS header}}|{{inter partes header}}" + profit + empty},
      {TabbedDocument::Estimate, "4 Column", true, "VAT - Disbursements - Profit Costs", "{{CLS header}}|{{inter partes header}}" + vat + empty},
      {TabbedDocument::Bill, "3 Column", true, "Disbursements first", "{{CLS header}}|{{inter partes header}}" + none + empty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.order);
    clsPROBill bill;
    bill.BillType(c.type);
    bill.UseLinedTemplates(c.lined);
    bill.ColumnOrder(c.order);
    bill.CLSHeader("CLS");
    bill.InterPartesHeader("Inter partes");
    // Asks for the page total boxes; the one amount below then gives exactly two, itself and its
    // label.
    bill.DrawPageTotals(true);
    TempFolder dir;
    fixture.Write(dir / "doc.docx");
    clsMSWord word("Times New Roman", 11);
    word.SetPaginate(true);
    word.OpenDocument(dir / "doc.docx");
    Row(word, "Attendance", "12.5");
    FinishTabbedDocument(word, bill, c.document);
    ASSERT_TRUE(word.SaveAndClose());
    EXPECT_EQ(DumpDocx(dir / "doc.docx", {"headers"}), "== word/header1.xml\n" + c.header + "\n");
    const auto drawn = Boxes(dir / "doc.docx");
    ASSERT_EQ(drawn.size(), 2u);  // the total and its label
    EXPECT_NE(drawn[1].find(" Page Total: "), std::string::npos) << drawn[1];
    // The higher position goes with a six-column bill, whether lined or not. A CLS schedule of the
    // same bill type keeps the lower one, as the type alone does not decide it.
    const bool sixColumnBill = c.document == TabbedDocument::Bill && std::string(c.type) == "6 Column";
    EXPECT_NE(drawn[0].find(sixColumnBill ? "v=margin:8890000" : "v=margin:9080500"), std::string::npos) << drawn[0];
  }
  EXPECT_TRUE(fake.messages.shown.empty());

  // Without page totals no box is drawn.
  clsPROBill bill;
  // The row below still has an amount to total, so the empty list comes from this setting and not
  // from a lack of amounts.
  bill.DrawPageTotals(false);
  TempFolder dir;
  fixture.Write(dir / "doc.docx");
  clsMSWord word("Times New Roman", 11);
  word.SetPaginate(true);
  word.OpenDocument(dir / "doc.docx");
  Row(word, "Attendance", "12.5");
  FinishTabbedDocument(word, bill, TabbedDocument::Bill);
  ASSERT_TRUE(word.SaveAndClose());
  EXPECT_TRUE(Boxes(dir / "doc.docx").empty());
}

}  // namespace
}  // namespace qv
