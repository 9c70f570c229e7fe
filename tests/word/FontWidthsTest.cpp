#include "word/FontWidths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "services/FontconfigFaces.h"
#include "services/Windows1252.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// The widths the faces are published with (thousandths of an em), which
// their twins share; the built-in widths are rounded up, so they may lie a
// thousandth above.
TEST(FontWidths, TheCommonFacesHaveTheirOwnWidthsWhetherOrNotInstalled) {
  testing::FakeContext fake;  // no font installed
  const struct {
    const char* font;
    char32_t c;
    bool bold;
    int width;
  } cases[] = {
      {"Times New Roman", U'a', false, 444}, {"Times New Roman", U'W', true, 1000},
      {"Liberation Serif", U'i', false, 278}, {"Arial", U'a', false, 556},
      {"ARIAL", U'i', false, 222},            {"Arial", U'i', true, 278},
      {"Helvetica", U'W', false, 944},        {"Liberation Sans", U'\u20AC', false, 556},
      {"Courier New", U'i', false, 600},      {"Liberation Mono", U'W', true, 600},
      {"Calibri", U'a', false, 479},          {"Carlito", U'W', false, 890},
      {"Cambria", U'a', false, 469},          {"Caladea", U'W', true, 959},
  };
  for (const auto& c : cases) {
    const FontWidths widths = FontWidths::ForFont(c.font);
    EXPECT_EQ(widths.From(), FontWidths::Source::BuiltIn) << c.font;
    const int width = widths.Advance(c.c, c.bold);
    EXPECT_TRUE(width == c.width || width == c.width + 1)
        << c.font << " " << static_cast<long>(c.c) << (c.bold ? " bold" : "") << ": " << width;
  }
}

// A face the machine lacks is laid out by the reader in a face of its own
// choosing: each character is taken as wide as in the widest of the
// common faces, yet narrower than an em where they all are.
TEST(FontWidths, AFaceNeitherBuiltInNorInstalledTakesTheWidestOfTheCommonFaces) {
  testing::FakeContext fake;
  const FontWidths absent = FontWidths::ForFont("Garamond");
  EXPECT_EQ(absent.From(), FontWidths::Source::Widest);
  for (int byte = 0x20; byte < 0x100; ++byte) {
    const char32_t c = Windows1252::ToCodePoint(static_cast<unsigned char>(byte));
    if (c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
    for (bool bold : {false, true}) {
      const int width = absent.Advance(c, bold);
      for (const char* common : {"Times New Roman", "Arial", "Calibri", "Cambria"})
        EXPECT_GE(width, FontWidths::ForFont(common).Advance(c, bold)) << common << " " << byte;
    }
  }
  // Far from an em: a text wraps where a wide face would wrap it.
  long letters = 0;
  for (char32_t c = U'a'; c <= U'z'; ++c) letters += absent.Advance(c, false);
  EXPECT_LT(letters / 26, 620);
  EXPECT_LT(absent.Advance(U'i', false), 400);
  // A character outside the code page is an em.
  EXPECT_EQ(absent.Advance(U'\u2192', false), FontWidths::kEm);
  EXPECT_EQ(FontWidths::ForFont("Arial").Advance(U'\u2192', false), FontWidths::kEm);
}

/// Installed faces as a test gives them: every character of a face its
/// width, 0 for the characters it lacks; the questions asked are kept.
class FakeFaces : public IFontFaces {
 public:
  std::optional<std::vector<int>> Advances(std::string_view family, bool bold,
                                           std::u32string_view characters) override {
    asked.push_back(std::string(family) + (bold ? " bold" : ""));
    const auto face = widths.find(std::string(family) + (bold ? " bold" : ""));
    if (face == widths.end()) return std::nullopt;
    std::vector<int> out;
    for (char32_t c : characters) out.push_back(c == U'\u00E9' ? 0 : face->second);
    return out;
  }
  std::map<std::string, int> widths;
  std::vector<std::string> asked;
};

TEST(FontWidths, AnyOtherFaceIsMeasuredInItsInstalledFile) {
  testing::FakeContext fake;
  FakeFaces faces;
  faces.widths = {{"Georgia", 500}, {"Georgia bold", 600}};
  fake.context.Fonts = &faces;
  const FontWidths georgia = FontWidths::ForFont("Georgia");
  EXPECT_EQ(georgia.From(), FontWidths::Source::Installed);
  EXPECT_EQ(georgia.Advance(U'a', false), 500);
  EXPECT_EQ(georgia.Advance(U'\u20AC', true), 600);
  // A character the face lacks is drawn from another face: the widest.
  EXPECT_EQ(georgia.Advance(U'\u00E9', false), FontWidths::ForFont("Garamond").Advance(U'\u00E9', false));
  // The common faces are never looked up: their widths are the same on
  // every machine.
  faces.asked.clear();
  EXPECT_EQ(FontWidths::ForFont("Times New Roman").From(), FontWidths::Source::BuiltIn);
  EXPECT_TRUE(faces.asked.empty());
  EXPECT_EQ(FontWidths::ForFont("Garamond").From(), FontWidths::Source::Widest);
}

// What scripts/setup installs: DejaVu Sans (fonts-dejavu-core) and the
// Liberation faces. A name fontconfig only finds a stand-in for counts as
// not installed.
TEST(FontconfigFaces, ReadsTheWidthsOfAnInstalledFaceAndOnlyOfThatFace) {
  FontconfigFaces faces;
  const std::u32string characters = U"aW\u00E9\u2192";
  const auto regular = faces.Advances("DejaVu Sans", false, characters);
  ASSERT_TRUE(regular.has_value());
  EXPECT_EQ(*regular, (std::vector<int>{613, 989, 616, 838}));
  const auto bold = faces.Advances("dejavu sans", true, characters);
  ASSERT_TRUE(bold.has_value());
  EXPECT_EQ((*bold)[0], 675);
  const auto serif = faces.Advances("Liberation Serif", false, U"a");
  ASSERT_TRUE(serif.has_value());
  EXPECT_EQ(*serif, std::vector<int>{444});
  EXPECT_FALSE(faces.Advances("Uninstalled Face Of Quorvel", false, characters).has_value());
  EXPECT_FALSE(faces.Advances("", false, characters).has_value());
  EXPECT_FALSE(faces.Advances(std::string_view("DejaVu Sans\0X", 13), false, characters).has_value());

  testing::FakeContext fake;
  fake.context.Fonts = &faces;
  const FontWidths dejaVu = FontWidths::ForFont("DejaVu Sans");
  EXPECT_EQ(dejaVu.From(), FontWidths::Source::Installed);
  EXPECT_EQ(dejaVu.Advance(U'a', true), 675);
}

}  // namespace
}  // namespace qv
