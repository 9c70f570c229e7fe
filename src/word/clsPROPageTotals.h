#pragma once

#include <string>
#include <unordered_map>

#include "model/values/Money.h"

namespace qv {

/// The money of one Word document by page and tab column: what the page
/// total boxes and the page summaries show. Each page and column has its
/// key, "PageTotal - " page " - " column.
class clsPROPageTotals {
 public:
  /// Adds an amount to the total of a page (1-based) and tab column.
  void AddToPageTotal(long lPage, long lColumn, Money cVal);
  /// The total of a page and column; 0 when nothing was added to it.
  Money GetPageTotal(long lPage, long lColumn) const;
  /// The total of a column over every page.
  Money GetColumnTotal(long lColumn) const;

  /// The key of a page and column.
  static std::string Key(long lPage, long lColumn);
  /// Every key and its total.
  const std::unordered_map<std::string, Money>& Totals() const { return oTotals; }

 private:
  std::unordered_map<std::string, Money> oTotals;
};

}  // namespace qv
