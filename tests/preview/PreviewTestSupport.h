#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/clsPROExportItemHolder.h"
#include "model/values/Money.h"
#include "preview/PreviewGrid.h"

namespace qv::testing {

/// An export row of a kind, with its text.
inline ExportItemPtr Row(std::int32_t type, std::string text = "", bool rowBefore = false) {
  auto item = std::make_shared<clsPROExportItem>();
  item->ItemType = type;
  item->Text = std::move(text);
  item->RowBefore = rowBefore;
  return item;
}

inline Money Pounds(const char* text) { return *Money::Parse(text); }

/// The texts of a grid row, cells joined by "|".
inline std::string RowText(const PreviewGrid& grid, long row) {
  std::string out;
  for (long c = 1; c <= grid.Columns(); ++c) {
    if (c > 1) out += "|";
    out += grid.CellText(row, c);
  }
  return out;
}

/// Every row of the grid, one string each.
inline std::vector<std::string> AllRows(const PreviewGrid& grid) {
  std::vector<std::string> rows;
  for (long r = 1; r <= grid.Rows(); ++r) rows.push_back(RowText(grid, r));
  return rows;
}

/// Column 2 of every row (the sheets write nothing else).
inline std::vector<std::string> TextColumn(const PreviewGrid& grid, long column = 2) {
  std::vector<std::string> rows;
  for (long r = 1; r <= grid.Rows(); ++r) rows.emplace_back(grid.CellText(r, column));
  return rows;
}

}  // namespace qv::testing
