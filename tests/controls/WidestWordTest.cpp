// The widest of a list's words, found as a line lays each out: whatever
// the order the words come in, the face's kerning (which may bring two
// letters closer or set them further apart than their own widths), letters
// joined or placed by their script, and the breaks between words.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "controls/WidestWord.h"
#include "controls/mdControlLook.h"

namespace qv {
namespace {

/// The pieces of the texts between spaces and line breaks.
QStringList Words(const QStringList& texts) {
  static const QRegularExpression breaks(QStringLiteral("[ \\t\\r\\n\\x{2028}\\x{2029}]+"));
  QStringList words;
  for (const QString& text : texts) words += text.split(breaks, Qt::SkipEmptyParts);
  return words;
}

/// The width of the widest word, each laid out whole.
qreal WidestLaidOut(const QFont& font, const QStringList& words) {
  qreal widest = 0;
  for (const QString& word : words) widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(word));
  return widest;
}

/// Pairs of letters that the window's faces set further apart, or closer
/// together, than the letters' own widths.
const QString kWiderPairs = QStringLiteral("f\u00EEf\u00EEf\u00EE \u00AB\u00C6\u00AB\u00C6\u00AB\u00C6 \u00DE-\u00DE-\u00DE- C-C-C- TTTTTT");
const QString kKernedPairs = QStringLiteral("AVATAR WAVE Tomorrow Yearly To. P,");

TEST(WidestWord, FindsTheWidestWordAsLaidOutInAnyOrder) {
  struct Case {
    const char* what;
    QStringList texts;
  } cases[] = {
      {"more letters are not wider", {QStringLiteral("Wimbledon litigation")}},
      {"words of several cells", {QStringLiteral("litigation"), QStringLiteral("the Wimbledon"), QStringLiteral("a")}},
      {"line breaks part words",
       {QStringLiteral("a\nWimbledonlitigation\u2028b"), QStringLiteral("c\r\nd\te"), QStringLiteral("mm\u2029mm")}},
      {"kerned pairs", {kKernedPairs, QStringLiteral("AVAVAVAV VAVAVAVA AAAAVVVV")}},
      {"pairs set apart", {kWiderPairs, QStringLiteral("ff\u00EE\u00EEf\u00EE \u00AB\u00AB\u00C6\u00C6\u00AB\u00C6 \u00DE\u00DE\u00DE---")}},
      {"the same width many times",
       {QStringLiteral("01/02/2020 11/11/2011 28/08/2008 12/12/2012 30/09/2026 £1,234,567.89 £9,999,999.99")}},
      {"other scripts",
       {QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0645\u0631\u062D\u0628\u0627 "
                       "e\u0301e\u0301e\u0301e\u0301 \u65E5\u672C\u8A9E \U0001F600\U0001F600 x")}},
      {"spaces around words", {QStringLiteral("  Wimbledon   litigation  ")}},
      {"no words", {QString(), QStringLiteral("   \n ")}},
  };
  for (const bool bold : {false, true}) {
    QFont font = WindowFont(8, bold);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (bold ? ", bold" : ""));
      const QStringList words = Words(c.texts);
      const qreal expected = WidestLaidOut(font, words);
      WidestWord asGiven(font);
      for (const QString& text : c.texts) asGiven.ConsiderWords(text);
      EXPECT_EQ(asGiven.Width(), expected);
      // Every word, in turn, comes first and the rest after it in both
      // orders: a word ruled out early must not hide a wider one.
      for (qsizetype first = 0; first < words.size(); ++first) {
        for (const bool reversed : {false, true}) {
          QStringList order = words;
          order.move(first, 0);
          if (reversed) std::reverse(order.begin() + 1, order.end());
          WidestWord widest(font);
          for (const QString& word : order) widest.ConsiderWords(word);
          EXPECT_EQ(widest.Width(), expected) << "first " << order.front().toStdString();
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
