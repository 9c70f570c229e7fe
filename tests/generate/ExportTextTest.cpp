/*
 * Checks two text holders, ExportText and ExportTime, that behave like strings while taking the
 * size of one pointer. Each table pairs a way of writing with the text expected; a loop makes a
 * fresh object, applies the write, then reads it through the conversion to a string, empty and
 * size. The two differ before the first write: ExportText reads as empty, ExportTime as "00:00".
 * The remaining tests cover copying, joining and comparing.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "generate/ExportText.h"

namespace qv {
namespace {

// Each way of writing a text, then what it reads as.
TEST(ExportText, ReadsAsWhatWasWritten) {
  struct Case {
    const char* name;
    void (*write)(ExportText&);
    std::string_view expected;
  };
  const Case cases[] = {
      {"never written", [](ExportText&) {}, ""},
      {"a literal", [](ExportText& t) { t = "12"; }, "12"},
      {"a string", [](ExportText& t) { t = std::string("note"); }, "note"},
      {"a string lvalue", [](ExportText& t) { const std::string s = "id"; t = s; }, "id"},
      {"a view", [](ExportText& t) { t = std::string_view("name-and-more").substr(0, 4); }, "name"},
      {"emptied", [](ExportText& t) { t = "x"; t = ""; }, ""},
      {"appended to nothing", [](ExportText& t) { t += " (continued)"; }, " (continued)"},
      {"appended to a text", [](ExportText& t) { t = "3"; t += "]"; }, "3]"},
      {"appended nothing", [](ExportText& t) { t = "3"; t += ""; }, "3"},
      {"appended to itself", [](ExportText& t) { t = "ab"; t += t.str(); }, "abab"},
      {"given itself", [](ExportText& t) { t = "ab"; t = t.str(); }, "ab"},
      {"rewritten longer", [](ExportText& t) { t = "1"; t = "a text longer than the small-string buffer"; },
       "a text longer than the small-string buffer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportText text;
    // In the two cases that use t.str(), the argument refers to the text being written, so the
    // write must not destroy it before it has been read.
    c.write(text);
    const std::string& read = text;
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(text.empty(), c.expected.empty());
    EXPECT_EQ(text.size(), c.expected.size());
    // Built from the pointer alone, so c_str() must end with a null character; for a text never
    // written it must still point to an empty string.
    EXPECT_EQ(std::string_view(text.c_str()), c.expected);
    EXPECT_TRUE(text == c.expected);
  }
}

// A time reads as "00:00" until written, and keeps an empty text written to
// it apart from that default.
TEST(ExportTime, ReadsAsWhatWasWritten) {
  struct Case {
    const char* name;
    void (*write)(ExportTime&);
    std::string_view expected;
  };
  const Case cases[] = {
      {"never written", [](ExportTime&) {}, "00:00"},
      {"a time", [](ExportTime& t) { t = "01:30"; }, "01:30"},
      {"the default", [](ExportTime& t) { t = "01:30"; t = "00:00"; }, "00:00"},
      {"an empty text", [](ExportTime& t) { t = ""; }, ""},
      {"a time as written", [](ExportTime& t) { t = std::string("0:06"); }, "0:06"},
      {"appended to", [](ExportTime& t) { t += "x"; }, "00:00x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportTime time;
    c.write(time);
    const std::string& read = time;
    EXPECT_EQ(read, c.expected);
    // "an empty text" is the one case that is empty here: an unwritten time has five characters,
    // not none.
    EXPECT_EQ(time.empty(), c.expected.empty());
    EXPECT_EQ(time.size(), c.expected.size());
    const ExportTime copy = time;
    EXPECT_EQ(copy, time);
  }
}

TEST(ExportText, CopiesAreIndependent) {
  ExportText source = "note";
  ExportText copy = source;
  copy += " changed";
  EXPECT_EQ(source, "note");
  ExportText assigned;
  assigned = source;
  // Emptying the source must not empty what was assigned from it.
  source = "";
  EXPECT_EQ(assigned, "note");
  EXPECT_TRUE(source.empty());
}

TEST(ExportText, JoinsAndComparesWithStrings) {
  const ExportText number = "3";
  const ExportText more = " (Enhancements Within)";
  EXPECT_EQ(" [" + number + "]", " [3]");
  EXPECT_EQ(std::string("Item") + more, "Item (Enhancements Within)");
  EXPECT_EQ(number + more, "3 (Enhancements Within)");
  EXPECT_TRUE(number == std::string("3"));
  EXPECT_FALSE(number == more);
  // Never written and written empty compare equal here, unlike in ExportTime.
  EXPECT_TRUE(ExportText() == ExportText(""));
  EXPECT_EQ(sizeof(ExportText), sizeof(void*));
  EXPECT_EQ(sizeof(ExportTime), sizeof(void*));
}

}  // namespace
}  // namespace qv
