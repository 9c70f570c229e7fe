/*
 * Keeps running money sums in one map under a text key made of page and column; adding and both
 * lookups rely on that key's format.
 */
#include "word/clsPROPageTotals.h"

#include <cstdlib>

namespace qv {

std::string clsPROPageTotals::Key(long lPage, long lColumn) {
  return "PageTotal - " + std::to_string(lPage) + " - " + std::to_string(lColumn);
}

void clsPROPageTotals::AddToPageTotal(long lPage, long lColumn, Money cVal) { oTotals[Key(lPage, lColumn)] += cVal; }

Money clsPROPageTotals::GetPageTotal(long lPage, long lColumn) const {
  // Looked up without inserting, so asking for a page with no amounts leaves no entry behind.
  const auto it = oTotals.find(Key(lPage, lColumn));
  return it == oTotals.end() ? Money() : it->second;
}

Money clsPROPageTotals::GetColumnTotal(long lColumn) const {
  Money total;
  for (const auto& [key, value] : oTotals) {
    // The column is the number after the key's last " - ".
    const auto at = key.rfind(" - ");
    // Compared as a whole number: "PageTotal - 2 - 13" yields 13, so it does not count towards
    // column 3.
    if (at != std::string::npos && std::strtol(key.c_str() + at + 3, nullptr, 10) == lColumn) total += value;
  }
  return total;
}

}  // namespace qv
