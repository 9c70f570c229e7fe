#include "preview/PreviewGrid.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>
#include <unordered_map>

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

PreviewOverflow PreviewCell::Overflow() const {
  if (Flags & PreviewAlign::WordWrap) return PreviewOverflow::Wrap;
  if (Flags & PreviewAlign::SingleLineClipped) return PreviewOverflow::Clip;
  switch (Content) {
    case PreviewContent::Words: return PreviewOverflow::ShrinkOrClip;
    case PreviewContent::Rule: return PreviewOverflow::Clip;
    case PreviewContent::Figure: break;
  }
  return PreviewOverflow::ShrinkOrMarks;
}

PreviewGrid::PreviewGrid() = default;

void PreviewGrid::Redraw(bool on) {
  const bool was = redraw_;
  redraw_ = on;
  if (on && !was && onRepaint_) onRepaint_();
}

void PreviewGrid::Clear(bool allColumns) {
  rows_.clear();
  rows_.shrink_to_fit();
  cellBlocks_.clear();
  cellBlocks_.shrink_to_fit();
  texts_.Clear();
  if (allColumns) columns_.clear();
  ++drawCount_;
  if (redraw_ && onRepaint_) onRepaint_();
}

void PreviewGrid::AddColumn(std::string key, int widthPixels) {
  const std::size_t before = columns_.size();
  columns_.push_back(PreviewColumn{std::move(key), widthPixels});
  if (rows_.empty()) return;
  // Each row's cells move along to make room for the new one at its end;
  // their texts stay where they are.
  std::vector<std::unique_ptr<PreviewCell[]>> narrower = std::move(cellBlocks_);
  const std::size_t wider = columns_.size();
  cellBlocks_.clear();
  GrowCells(rows_.size() * wider);
  for (std::size_t i = 0; i < rows_.size() * before; ++i)
    At(i / before * wider + i % before) = narrower[i >> kCellBlockShift][i & (kCellsPerBlock - 1)];
}

void PreviewGrid::AddRow() {
  GrowCells((rows_.size() + 1) * columns_.size());
  rows_.emplace_back();
}

void PreviewGrid::GrowCells(std::size_t count) {
  // Cells past the count are new ones, already empty.
  while (cellBlocks_.size() * kCellsPerBlock < count)
    cellBlocks_.push_back(std::make_unique<PreviewCell[]>(kCellsPerBlock));
}

void PreviewGrid::ThrowOutside() { throw std::out_of_range("preview cell outside the grid"); }

void PreviewGrid::SetCellText(long row, long column, std::string_view text) {
  PreviewCell& cell = Cell(row, column);
  cell.text_ = texts_.Add(text);
}

void PreviewGrid::AppendCellText(long row, long column, std::string_view more) {
  PreviewCell& cell = Cell(row, column);
  if (!more.empty()) cell.text_ = texts_.Add(cell.Text(), more);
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
  if (!measurer_) {
    for (long r = 1; r <= Rows(); ++r) FitRowHeight(r, line);
    return;
  }

  // Each distinct text, width and style is measured once: bills repeat
  // their texts, and measuring is what a long preview waits for.
  std::vector<Measure> measures;
  std::unordered_map<MeasureKey, std::size_t, MeasureKeyHash> known;
  std::vector<std::pair<std::size_t, std::size_t>> uses;  // row, measure
  const std::size_t columns = columns_.size();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    rows_[r].Height = line;
    for (std::size_t c = 0; c < columns; ++c) {
      const PreviewCell& cell = At(r * columns + c);
      const int width = MeasuredWidth(cell, c);
      if (width < 0) continue;
      const MeasureKey key{cell.Text(), width, cell.Bold, cell.Underline};
      auto [it, added] = known.try_emplace(key, measures.size());
      if (added) measures.push_back(Measure{key, 0});
      uses.emplace_back(r, it->second);
    }
  }
  MeasureAll(measures);
  for (const auto& [r, m] : uses) rows_[r].Height = std::max(rows_[r].Height, measures[m].height);
}

int PreviewGrid::MeasuredWidth(const PreviewCell& cell, std::size_t column) const {
  const std::string_view text = cell.Text();
  if (text.empty()) return -1;
  // One-line cells are measured only when they hold line breaks (the
  // two-line column titles); wrapped cells always.
  const bool wraps = (cell.Flags & PreviewAlign::WordWrap) != 0;
  if (!wraps && text.find('\n') == std::string_view::npos) return -1;
  return wraps ? columns_[column].Width : (1 << 20);
}

namespace {

// The processors this program may run on (its affinity), which in a
// container can be fewer than the machine has.
unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::thread::hardware_concurrency();
}

}  // namespace

void PreviewGrid::MeasureAll(std::vector<Measure>& measures) const {
  auto measureRange = [&](const PreviewTextMeasurer& measurer, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const MeasureKey& k = measures[i].key;
      measures[i].height = measurer(k.text, k.width, k.bold, k.underline);
    }
  };
  const unsigned cores = UsableCores();
  const unsigned threads = std::min(cores == 0 ? 1u : cores, kMaxMeasuringThreads);
  if (!makeMeasurer_ || threads < 2 || measures.size() < kParallelMeasuresFrom) {
    measureRange(measurer_, 0, measures.size());
    return;
  }
  // Workers take small batches in turn, so that a core that gets the long
  // texts does not hold the others up; the first failure stops them all
  // and is raised here.
  constexpr std::size_t kBatch = 64;
  std::atomic<std::size_t> next{0};
  std::vector<std::exception_ptr> failures(threads);
  if (helperMeasurers_.size() < threads - 1) helperMeasurers_.resize(threads - 1);
  auto work = [&](unsigned t) {
    try {
      if (t > 0 && !helperMeasurers_[t - 1]) helperMeasurers_[t - 1] = makeMeasurer_();
      const PreviewTextMeasurer& measurer = t == 0 ? measurer_ : helperMeasurers_[t - 1];
      for (std::size_t from = next.fetch_add(kBatch); from < measures.size(); from = next.fetch_add(kBatch))
        measureRange(measurer, from, std::min(from + kBatch, measures.size()));
    } catch (...) {
      failures[t] = std::current_exception();
      next = measures.size();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(0);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

void PreviewGrid::FitRowHeight(long rowNumber, int line) {
  if (rowNumber < 1 || rowNumber > Rows()) return;
  int height = line;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const PreviewCell& cell = At(Index(rowNumber, static_cast<long>(c + 1)));
    const int width = MeasuredWidth(cell, c);
    if (width < 0) continue;
    int h;
    if (measurer_) {
      h = measurer_(cell.Text(), width, cell.Bold, cell.Underline);
    } else {
      const int fontPixels = static_cast<int>(std::lround(FontSize * 96.0 / 72.0));
      h = EstimatedLines(cell.Text(), width, fontPixels) * (line - 4) + 4;
    }
    height = std::max(height, h);
  }
  rows_[static_cast<std::size_t>(rowNumber - 1)].Height = height;
}

}  // namespace qv
