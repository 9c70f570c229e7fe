#include "preview/PreviewGrid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

// A rough measure for a grid without a window: an average character is
// half the font's height wide, lines break at CR LF and when the width is
// full.
int EstimatedLines(std::string_view text, int widthPixels, int fontPixels) {
  const int charWidth = std::max(1, fontPixels / 2);
  const int perLine = std::max(1, widthPixels / charWidth);
  int lines = 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    lines += std::max<int>(1, static_cast<int>((piece.size() + perLine - 1) / perLine));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

PreviewGrid::PreviewGrid() = default;

void PreviewGrid::Redraw(bool on) {
  const bool was = redraw_;
  redraw_ = on;
  if (on && !was && onRepaint_) onRepaint_();
}

void PreviewGrid::Clear(bool allColumns) {
  rows_.clear();
  if (allColumns) columns_.clear();
  ++drawCount_;
  if (redraw_ && onRepaint_) onRepaint_();
}

void PreviewGrid::AddColumn(std::string key, int widthPixels) {
  columns_.push_back(PreviewColumn{std::move(key), widthPixels});
  for (PreviewRow& row : rows_) row.Cells.resize(columns_.size());
}

void PreviewGrid::AddRow() {
  rows_.emplace_back();
  rows_.back().Cells.resize(columns_.size());
}

const PreviewCell& PreviewGrid::Cell(long row, long column) const {
  if (!Contains(row, column)) throw std::out_of_range("preview cell outside the grid");
  return rows_[static_cast<std::size_t>(row - 1)].Cells[static_cast<std::size_t>(column - 1)];
}

PreviewCell& PreviewGrid::Cell(long row, long column) {
  if (!Contains(row, column)) throw std::out_of_range("preview cell outside the grid");
  return rows_[static_cast<std::size_t>(row - 1)].Cells[static_cast<std::size_t>(column - 1)];
}

std::string_view PreviewGrid::CellText(long row, long column) const {
  if (!Contains(row, column)) return {};
  return rows_[static_cast<std::size_t>(row - 1)].Cells[static_cast<std::size_t>(column - 1)].Text;
}

const PreviewColumn& PreviewGrid::Column(long column) const {
  if (column < 1 || column > Columns()) throw std::out_of_range("preview column outside the grid");
  return columns_[static_cast<std::size_t>(column - 1)];
}

const PreviewRow& PreviewGrid::Row(long row) const {
  if (row < 1 || row > Rows()) throw std::out_of_range("preview row outside the grid");
  return rows_[static_cast<std::size_t>(row - 1)];
}

int PreviewGrid::LineHeight() const {
  if (lineHeight_ > 0) return lineHeight_;
  if (measurer_) return measurer_("Ag", 1 << 20, false, false);
  // Points to pixels at 96 dots per inch, with a little leading and margin.
  return static_cast<int>(std::lround(FontSize * 96.0 / 72.0 * 1.2)) + 4;
}

void PreviewGrid::FitRowHeights() {
  const int line = LineHeight();
  for (long r = 1; r <= Rows(); ++r) FitRowHeight(r, line);
}

void PreviewGrid::FitRowHeight(long rowNumber, int line) {
  if (rowNumber < 1 || rowNumber > Rows()) return;
  PreviewRow& row = rows_[static_cast<std::size_t>(rowNumber - 1)];
  int height = line;
  for (std::size_t c = 0; c < row.Cells.size(); ++c) {
    const PreviewCell& cell = row.Cells[c];
    if (cell.Text.empty()) continue;
    // One-line cells are measured only when they hold line breaks (the
    // two-line column titles); wrapped cells always.
    const bool wraps = (cell.Flags & PreviewAlign::WordWrap) != 0;
    if (!wraps && cell.Text.find('\n') == std::string::npos) continue;
    const int width = wraps ? columns_[c].Width : (1 << 20);
    int h;
    if (measurer_) {
      h = measurer_(cell.Text, width, cell.Bold, cell.Underline);
    } else {
      const int fontPixels = static_cast<int>(std::lround(FontSize * 96.0 / 72.0));
      h = EstimatedLines(cell.Text, width, fontPixels) * (line - 4) + 4;
    }
    height = std::max(height, h);
  }
  row.Height = height;
}

}  // namespace qv
