#include <gtest/gtest.h>

#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdDatabasePath.h"
#include "services/mdRegistry.h"
#include "refdata/mdReplacements.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;
using Pairs = std::vector<std::pair<std::string, std::string>>;

const Pairs kTeh{{"teh", "the"}};

TEST(Replacements, WholeWordsFollowedByASpaceAreReplacedAndTheCaretMoves) {
  const struct {
    const char* text;
    long caret;
    Pairs pairs;
    const char* after;
    long caretAfter;
    bool changed;
  } cases[] = {
      {"I saw teh ", 10, kTeh, "I saw the ", 10, false},
      {"Teh ", 4, kTeh, "The ", 4, false},
      {"TEH ", 4, kTeh, "TEH ", 4, false},
      {"teh cat teh ", 12, kTeh, "the cat the ", 12, false},
      // each replaced word uses up the space the next one needs
      {"teh teh teh ", 12, kTeh, "the teh the ", 12, false},
      {"in the uk ", 10, {{"uk", "United Kingdom"}}, "in the United Kingdom ", 22, true},
      {"Uk ", 3, {{"uk", "United Kingdom"}}, "United Kingdom ", 15, true},
      // the caret moves by the whole change, wherever it happened
      {"uk and more ", 0, {{"uk", "United Kingdom"}}, "United Kingdom and more ", 12, true},
      // not bounded by spaces
      {"teh, (teh) tehx ", 16, kTeh, "teh, (teh) tehx ", 16, false},
      // a word at a line's end without a space stays; a line's first word counts
      {"teh\r\nx ", 7, kTeh, "teh\r\nx ", 7, false},
      {"a\r\nteh b", 8, kTeh, "a\r\nthe b", 8, false},
      // a user's own space at a line's start is kept
      {"a\r\n uk ", 7, {{"uk", "United Kingdom"}}, "a\r\n United Kingdom ", 19, true},
      {"", 0, kTeh, "", 0, false},
      // an output that is a later input is replaced again
      {"a ", 2, {{"a", "b"}, {"b", "cc"}}, "cc ", 3, true},
      // lengths count characters, not bytes
      {"gbp ", 4, {{"gbp", "£"}}, "£ ", 2, true},
      {"Eur ", 4, {{"eur", "éuro"}}, "Éuro ", 5, true},
      // the caret never leaves the text
      {"abcdef x", 0, {{"abcdef", "z"}}, "z x", 0, true},
      // an empty input text matches nothing
      {"a  b ", 5, {{"", "X"}}, "a  b ", 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    long caret = c.caret;
    EXPECT_EQ(ApplyReplacements(kSpaceKeyCode, text, caret, c.pairs), c.changed);
    EXPECT_EQ(text, c.after);
    EXPECT_EQ(caret, c.caretAfter);
  }
}

TEST(Replacements, OnlyTheSpaceKeyReplaces) {
  for (long key : {13L, 65L, 188L, 0L}) {
    std::string text = "teh ";
    long caret = 4;
    EXPECT_FALSE(ApplyReplacements(key, text, caret, kTeh));
    EXPECT_EQ(text, "teh ");
    EXPECT_EQ(caret, 4);
  }
  EXPECT_EQ(KeyCodeToText(32), " ");
  EXPECT_EQ(KeyCodeToText('A'), "a");
  EXPECT_EQ(KeyCodeToText('7'), "7");
  EXPECT_EQ(KeyCodeToText(13), std::string(1, '\0'));
}

TEST(Replacements, UsesThePreferencesInFileOrder) {
  FakeContext fake;
  TempFolder folder;
  fake.context.DataFolder = folder.Path();
  fake.settings.values[kDatabasePathKey] = folder.Path();
  std::string text = "teh ";
  long caret = 4;
  EXPECT_FALSE(ApplyReplacements(kSpaceKeyCode, text, caret));  // no preferences yet
  fake.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
  auto add = [&](const char* in, const char* out) {
    auto r = fake.databases.PreferencesDatabase->AddReplacement();
    r->InputText(in);
    r->OutputText(out);
  };
  add("teh", "thee");
  add("thee", "the");
  EXPECT_FALSE(ApplyReplacements(kSpaceKeyCode, text, caret));  // the length is the same
  EXPECT_EQ(text, "the ");
}

TEST(Replacements, IsAlphaNumeric) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"", true}, {"abcXYZ019", true}, {"a b", false}, {"a-b", false}, {"é", false}, {"_", false}};
  for (const auto& c : cases) EXPECT_EQ(IsAlphaNumeric(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace qv
