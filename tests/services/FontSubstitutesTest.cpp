/*
 * Checks which face a document's font is laid out in. DocumentFontFace takes the font's name and a
 * function that tells whether a family is installed. It prefers the font itself, then its twin if
 * that is installed, and otherwise returns the name unchanged. MetricTwinOf supplies the twin from
 * the name alone, whatever is installed, and gives empty text where there is none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "services/mdFontSubstitutes.h"

namespace qv {
namespace {

TEST(FontSubstitutes, AFontIsLaidOutInItselfElseItsTwinElseLeftToTheSystem) {
  const struct {
    const char* font;
    // Several lists put another face before the twin, so a choice by position would fail.
    std::vector<std::string> installed;
    const char* face;
  } cases[] = {
      {"Times New Roman", {"Times New Roman", "Liberation Serif"}, "Times New Roman"},
      // Not the first serif face the system happens to offer.
      {"Times New Roman", {"DejaVu Serif", "Nimbus Roman", "Liberation Serif"}, "Liberation Serif"},
      {"times new roman", {"Liberation Serif"}, "Liberation Serif"},
      {"Arial", {"Nimbus Sans", "Liberation Sans", "Liberation Serif"}, "Liberation Sans"},
      {"Courier New", {"Nimbus Mono PS", "Liberation Mono"}, "Liberation Mono"},
      {"Helvetica", {"Nimbus Sans", "Liberation Sans"}, "Liberation Sans"},
      {"Calibri", {"DejaVu Sans", "Carlito"}, "Carlito"},
      {"Cambria", {"DejaVu Serif", "Caladea"}, "Caladea"},
      {"Calibri", {"Calibri", "Carlito"}, "Calibri"},
      // Without the twin the name stands, for the system's nearest face.
      {"Times New Roman", {"DejaVu Serif", "Nimbus Roman"}, "Times New Roman"},
      {"Arial", {"Liberation Serif"}, "Arial"},
      // Faces without a twin, and names that only begin like one.
      {"Garamond", {"Liberation Serif"}, "Garamond"},
      {"Georgia", {"Georgia", "Liberation Serif"}, "Georgia"},
      {"Arial Narrow", {"Liberation Sans"}, "Arial Narrow"},
      {"Times New Roman Bold", {"Liberation Serif"}, "Times New Roman Bold"},
      {"", {"Liberation Serif"}, ""},
  };
  for (const auto& c : cases) {
    // This comparison is exact, including case. "times new roman" therefore does not count as
    // installed, and the lookup of its twin has to ignore case and ask for "Liberation Serif" in
    // just that spelling.
    const auto installed = [&](std::string_view family) {
      return std::find(c.installed.begin(), c.installed.end(), family) != c.installed.end();
    };
    EXPECT_EQ(DocumentFontFace(c.font, installed), c.face) << c.font;
  }
}

// The whole name must match apart from case, so "Calibri Light" has no twin although "Calibri"
// has. A twin has no twin of its own, so the lookup never runs in a chain.
TEST(FontSubstitutes, OnlyTheCommonFacesHaveTwins) {
  EXPECT_EQ(MetricTwinOf("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(MetricTwinOf("ARIAL"), "Liberation Sans");
  EXPECT_EQ(MetricTwinOf("Courier New"), "Liberation Mono");
  EXPECT_EQ(MetricTwinOf("helvetica"), "Liberation Sans");
  EXPECT_EQ(MetricTwinOf("Calibri"), "Carlito");
  EXPECT_EQ(MetricTwinOf("Cambria"), "Caladea");
  EXPECT_EQ(MetricTwinOf("Calibri Light"), "");
  EXPECT_EQ(MetricTwinOf("Tahoma"), "");
  EXPECT_EQ(MetricTwinOf("Liberation Serif"), "");
}

}  // namespace
}  // namespace qv
