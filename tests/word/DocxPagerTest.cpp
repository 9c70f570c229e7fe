#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "word/DocxDocument.h"
#include "word/DocxPager.h"
#include "word/FontWidths.h"

namespace qv {
namespace {

// A4 with inch margins, a hanging number, the text column, two decimal
// money columns and a right-aligned one; the rows' right indent stands
// before the money columns.
DocxDocument::Layout BillLayout() {
  DocxDocument::Layout layout;
  layout.pageWidth = 11906;
  layout.pageHeight = 16838;
  layout.tabs = {{400, 'l'}, {1000, 'l'}, {6800, 'd'}, {8000, 'd'}, {9200, 'r'}};
  return layout;
}

/// A piece of a row as a writer types it, and the right indent set before
/// it when one is given.
struct Piece {
  std::string text;
  bool bold = false;
  long rightIndent = -1;
};

std::string Words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "attendance ";
  return text + "end";
}

TEST(DocxPager, LinesOfARowTypedPieceByPieceAreThoseOfTheWholeRow) {
  pugi::xml_document doc;
  const pugi::xml_node paragraph = doc.append_child("w:p");
  const struct {
    const char* name;
    std::vector<Piece> pieces;
    long lines;
  } cases[] = {
      {"a wrapping text, then amounts",
       {{"\t1\t"}, {Words(20)}, {"\t"}, {"\xC2\xA3" "1,234.50"}, {"\t"}, {"\xC2\xA3" "3.25", true}},
       3},
      {"an amount typed in parts at a decimal stop",
       {{"\t1\t"}, {"Letter\t"}, {"\xC2\xA3" "1,234"}, {".50"}, {"\t"}, {"7"}, {".5"}},
       1},
      {"text at a right stop running past the margin",
       {{"\t\t"}, {"Note"}, {"\t\t\t"}, {Words(12), true}},
       3},
      {"line breaks between the columns",
       {{"\t1\tFirst\v"}, {"\tsecond\v\t\t"}, {"\xC2\xA3" "9.99"}},
       3},
      {"tabs past the last stop",
       {{"\t\t\t\t\t"}, {"x"}, {"\t\t"}, {"y"}, {"\t"}},
       2},
      {"the right indent moved in the middle of the row",
       {{"\t1\t", false, 1000}, {Words(8)}, {"\t"}, {"5.00", false, 4000}, {Words(3)}},
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocxPager bit(BillLayout(), 260, FontWidths::ForFont("Liberation Serif"), 22, paragraph);
    DocxPager whole(BillLayout(), 260, FontWidths::ForFont("Liberation Serif"), 22, paragraph);
    for (const Piece& p : c.pieces) {
      if (p.rightIndent >= 0) {
        bit.SetRightIndent(p.rightIndent);
        whole.SetRightIndent(p.rightIndent);
      }
      bit.Text(p.text, p.bold);
      bit.Lines();  // counted after every piece, as a counted amount has it
      whole.Text(p.text, p.bold);
    }
    EXPECT_EQ(bit.Lines(), whole.Lines());
    EXPECT_EQ(whole.Lines(), c.lines);
  }
}

// A page of 53 lines (A4, inch margins, 13 pt lines): rows of one line fill
// it down to a heading kept with the row after it, which needs the lines
// given.
TEST(DocxPager, AHeadingGoesToTheNextPageWithItsRow) {
  const struct {
    const char* name;
    int linesBefore;   // the lines the rows before the heading take
    bool breakInside;  // a page break typed in the heading
    int rowLines;
    long rowLine;      // where the row begins on page 2 (-1: on page 1)
    bool headingMoves;
  } cases[] = {
      {"the row no longer fits after the heading", 51, false, 3, 1, true},
      {"the heading fills the page", 52, false, 1, 1, true},
      {"both fit", 40, false, 3, -1, false},
      {"a page break typed in the heading ends the keeping", 51, true, 3, 1, false},
      {"heading and row taller than a page together", 51, false, 53, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pugi::xml_document doc;
    DocxPager pager(BillLayout(), 260, FontWidths::ForFont("Liberation Serif"), 22, doc.append_child("w:p"));
    pager.Text("first", false);
    for (int i = 1; i < c.linesBefore; ++i) {
      pager.StartParagraph(doc.append_child("w:p"));
      pager.Text("row", false);
    }
    pugi::xml_node heading = doc.append_child("w:p");
    pager.StartParagraph(heading);
    pager.Text("\t\tHeading", true);
    pager.KeepWithNext();
    const pugi::xml_node run = heading.append_child("w:r");
    if (c.breakInside) pager.PageBreak(run);
    const pugi::xml_node row = doc.append_child("w:p");
    pager.StartParagraph(row);
    for (int l = 1; l < c.rowLines; ++l) pager.Text("line\v", false);
    pager.Text("\t1\tlast line\t\xC2\xA3" "5.00", false);
    EXPECT_EQ(pager.Page(), c.rowLine < 0 ? 1 : 2 + (c.rowLine + c.rowLines - 1) / pager.LinesPerPage());
    EXPECT_EQ(pager.RowPage(), c.rowLine < 0 ? 1 : 2);
    EXPECT_EQ(pager.BreakBefore(), c.rowLine == 0 && !c.breakInside);
    EXPECT_EQ(pager.KeptBreak(), c.headingMoves ? heading : pugi::xml_node());
    pager.StartParagraph(doc.append_child("w:p"));
    if (c.headingMoves) {
      EXPECT_EQ(pager.PageStart(2).paragraph, heading);
    }
    if (c.rowLine == 0 && !c.breakInside) {
      EXPECT_EQ(pager.PageStart(2).paragraph, row);
    }
  }
}

}  // namespace
}  // namespace qv
