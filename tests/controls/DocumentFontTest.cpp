/*
 * Checks which font family a document face is laid out in, and at what size. The expected family
 * depends on the fonts of the machine, so the test looks them up first.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include "controls/mdDocumentFont.h"

namespace qv {
namespace {

bool Installed(const QString& family) {
  // Qt may list a family with its foundry in brackets, as in "Arial [Foundry]". Matching up to the
  // bracket accepts that form but not "Arial Black".
  for (const QString& f : QFontDatabase::families())
    if (f.compare(family, Qt::CaseInsensitive) == 0 || f.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive))
      return true;
  return false;
}

// Whatever other faces the machine has, a common Windows face that is not
// installed is laid out in its Liberation twin (installed with the program).
TEST(DocumentFont, WindowsFacesNotInstalledAreLaidOutInTheirLiberationTwins) {
  const struct {
    const char* font;
    const char* twin;
  } cases[] = {
      {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
  };
  for (const auto& c : cases) {
    const QString font = QString::fromLatin1(c.font);
    const QString expected = Installed(font) ? font : QString::fromLatin1(c.twin);
    ASSERT_TRUE(Installed(expected)) << c.twin << " is installed with the program";
    EXPECT_EQ(DocumentFontFamily(c.font), expected) << c.font;
    const QFont at11 = DocumentFont(c.font, 11);
    // QFontInfo reports the font really used, whereas QFont would just repeat the family asked
    // for.
    EXPECT_EQ(QFontInfo(at11).family(), expected) << c.font;
    EXPECT_EQ(QFontInfo(at11).pointSize(), 11) << c.font;
  }
}

TEST(DocumentFont, OtherNamesAreLeftAsTheyStand) {
  EXPECT_EQ(DocumentFontFamily("DejaVu Serif"), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(QFontInfo(DocumentFont("DejaVu Serif", 10)).family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(DocumentFontFamily("No Such Face Anywhere"), QStringLiteral("No Such Face Anywhere"));
  // QFont accepts no point size of 0 or less, so 0 is raised to 1.
  EXPECT_EQ(DocumentFont("Arial", 0).pointSize(), 1);
}

}  // namespace
}  // namespace qv
