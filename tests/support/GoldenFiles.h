#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qv::testing {

/// The golden files under tests/data/golden: sample bills ("NAME.re1") and
/// the texts expected of them ("NAME.bill.txt", "NAME.cls.txt", …), one
/// file each, so that a change of output shows as a readable diff of one
/// file.
///
/// Tests compare by default. To accept a changed output, run them with
/// QV_UPDATE_GOLDEN=1 in the environment: each comparison then writes the
/// actual text over its golden file and passes. Review the result with
/// `git diff tests/data/golden` before committing it.
std::filesystem::path GoldenPath(const std::string& name);

/// The text of a golden file; a failure of the test in force (and an empty
/// text) when it cannot be read.
std::string ReadGolden(const std::string& name);

/// Whether the text is that of the golden file, with the first line that
/// differs; with QV_UPDATE_GOLDEN set, writes the text to the file instead.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& name);

}  // namespace qv::testing
