/*
 * Compares a text with a stored file or, when the environment asks for it, writes the text over
 * that file. MatchesGolden asks Updating at each comparison, and reading and writing both find the
 * file through GoldenPath.
 */
#include "support/GoldenFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qv::testing {
namespace {

// Unset, empty and exactly "0" mean compare; another value, even "false", means write.
bool Updating() {
  const char* value = std::getenv("QV_UPDATE_GOLDEN");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// The 1-based number and text of the first line where the texts differ.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string eLine;
  std::string aLine;
  for (long line = 1;; ++line) {
    const bool eMore = static_cast<bool>(std::getline(e, eLine));
    const bool aMore = static_cast<bool>(std::getline(a, aLine));
    // Reached when only a final line break differs, since getline drops it: "a\n" and "a" both
    // give the single line "a".
    if (!eMore && !aMore) return "the texts differ at their end";
    if (!eMore || !aMore || eLine != aLine)
      return "line " + std::to_string(line) + ":\n  expected: " + (eMore ? eLine : "(end)") +
             "\n  actual:   " + (aMore ? aLine : "(end)");
  }
}

}  // namespace

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(QV_TEST_DATA_DIR) / "golden" / name;
}

std::string ReadGolden(const std::string& name) {
  // Binary mode keeps line endings as stored, so "\r\n" against "\n" counts as a difference.
  std::ifstream in(GoldenPath(name), std::ios::binary);
  if (!in) {
    // This records a failure without stopping the test, so the caller goes on to compare with an
    // empty text.
    ADD_FAILURE() << "no golden file " << GoldenPath(name);
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& name) {
  if (Updating()) {
    std::ofstream out(GoldenPath(name), std::ios::binary | std::ios::trunc);
    out << actual;
    // A failed open also leaves the stream in a failed state, so this one check covers it too.
    if (!out) return ::testing::AssertionFailure() << "could not write " << GoldenPath(name);
    return ::testing::AssertionSuccess();
  }
  const std::string expected = ReadGolden(name);
  if (expected == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " differs at " << FirstDifference(expected, actual)
                                       << "\n(run with QV_UPDATE_GOLDEN=1 to write the actual text)";
}

}  // namespace qv::testing
