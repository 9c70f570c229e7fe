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

}  // namespace
}  // namespace qv
