#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "word/office/RunProgram.h"

namespace qv::testing {

/// The straight stroked lines longer than `least` points on one page of a
/// PDF (the first unless told), each as its two ends, in points from the
/// page's top left (pdftocairo -svg; a line's own matrix applied).
inline std::vector<std::array<double, 4>> LongLines(const TempFolder& dir, const std::string& stem, double least,
                                                    int page = 1) {
  const std::string svg = dir / (stem + "-" + std::to_string(page) + ".svg");
  EXPECT_EQ(RunProgram({"pdftocairo", "-svg", "-f", std::to_string(page), "-l", std::to_string(page),
                        dir / (stem + ".pdf"), svg},
                       60, dir / "pdftocairo.log"),
            0);
  // A path's points, and the matrix that takes them to the page when it
  // has one.
  static const std::regex kLine(
      R"re(stroke-width[^"]*" d="M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) "(?: transform="matrix\(([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)\)")?)re");
  std::vector<std::array<double, 4>> lines;
  const std::string text = TempFolder::Get(svg);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kLine); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::array<double, 6> matrix = {1, 0, 0, 1, 0, 0};
    if (m[5].matched)
      for (std::size_t i = 0; i < 6; ++i) matrix[i] = std::stod(m[5 + i]);
    std::array<double, 4> line{};
    for (std::size_t end = 0; end < 2; ++end) {
      const double x = std::stod(m[1 + 2 * end]), y = std::stod(m[2 + 2 * end]);
      line[2 * end] = matrix[0] * x + matrix[2] * y + matrix[4];
      line[2 * end + 1] = matrix[1] * x + matrix[3] * y + matrix[5];
    }
    if (std::hypot(line[2] - line[0], line[3] - line[1]) > least) lines.push_back(line);
  }
  return lines;
}

}  // namespace qv::testing
