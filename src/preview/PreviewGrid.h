#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "preview/PreviewTextStore.h"

namespace qv {

/// Text-format flags of a preview cell (summed).
namespace PreviewAlign {
inline constexpr std::int32_t Left = 0;
inline constexpr std::int32_t Centre = 1;
inline constexpr std::int32_t Right = 2;
inline constexpr std::int32_t WordWrap = 16;
inline constexpr std::int32_t SingleLineClipped = 32;
}  // namespace PreviewAlign

/// What a cell holds, which decides how it shows a one-line text wider
/// than itself.
enum class PreviewContent : std::uint8_t {
  /// An amount, time, date or number: a part of it would read as another
  /// figure. A cell is taken for one unless its drawer says otherwise.
  Figure,
  /// A line of words (a column title).
  Words,
  /// A border or separator line, meant to run to the cell's edges.
  Rule,
};

/// How a cell shows a text wider than itself.
enum class PreviewOverflow : std::uint8_t {
  /// On as many lines as it takes; the row grows to hold them.
  Wrap,
  /// As it is, cut at the cell's edges.
  Clip,
  /// In the largest smaller size of its face that fits, down to a readable
  /// smallest size; beyond that as it is, cut at the cell's edges.
  ShrinkOrClip,
  /// In the largest smaller size that fits; beyond that "#" marks across
  /// the cell in its place, never a part of it.
  ShrinkOrMarks,
};

/// Colours in the platform's 0xBBGGRR form; kDefaultColour takes the grid's.
inline constexpr std::int32_t kDefaultColour = -1;
inline constexpr std::int32_t kShadingColour = 0xFAFAFA;

/// One cell of the preview: its text and how it is drawn. The font name and
/// size are the grid's at the time the text was set. The text is kept by the
/// grid and written through it (PreviewGrid::SetCellText); the cell reads it.
class PreviewCell {
 public:
  /// Valid until the grid is cleared.
  std::string_view Text() const { return PreviewTextStore::Text(text_); }
  /// How the cell shows a text wider than itself: wrapped cells wrap, cells
  /// flagged one line and clipped are cut at their edges, and other
  /// one-line cells by what they hold (a figure is never shown cut).
  PreviewOverflow Overflow() const;

 private:
  friend class PreviewGrid;
  PreviewTextStore::Handle text_ = nullptr;

 public:
  std::int32_t Flags = 0;
  std::int32_t BackColour = kDefaultColour;
  std::int32_t TextColour = kDefaultColour;
  bool Bold = false;
  bool Underline = false;
  PreviewContent Content = PreviewContent::Figure;
};
static_assert(sizeof(PreviewCell) <= 24, "a long preview holds hundreds of thousands of cells");

struct PreviewColumn {
  std::string Key;
  int Width = 0;  ///< pixels
};

/// A row's own settings; its cells are the grid's.
struct PreviewRow {
  int Height = 0;  ///< pixels; 0 until fitted
};

/// Measures the height in pixels of a cell's text wrapped into a width in
/// pixels, in the grid's font with the cell's bold and underline.
using PreviewTextMeasurer =
    std::function<int(std::string_view text, int widthPixels, bool bold, bool underline)>;

/// The preview pane's table: columns with widths, rows of cells, the
/// preview font and the painting switch. Rows and columns count from 1.
/// The window shows it; every preview writes it through the primitives and
/// can be tested without a window.
class PreviewGrid {
 public:
  PreviewGrid();

  // ---------------------------------------------------------- layout
  /// Width of the grid in pixels (the pane's width); columns are sized from it.
  int WidthPixels = 1030;

  std::string FontName = "Times New Roman";
  int FontSize = 10;

  /// Painting off while rows and cells change; switching it on tells the
  /// listener once.
  bool Redraw() const { return redraw_; }
  void Redraw(bool on);

  /// Every row, and with allColumns every column too.
  void Clear(bool allColumns);
  void AddColumn(std::string key, int widthPixels);
  void AddRow();

  long Rows() const { return static_cast<long>(rows_.size()); }
  long Columns() const { return static_cast<long>(columns_.size()); }

  /// True when the row and column lie inside the grid.
  bool Contains(long row, long column) const {
    return row >= 1 && row <= Rows() && column >= 1 && column <= Columns();
  }

  /// The cell; throws std::out_of_range outside the grid. A cell stays
  /// where it is until a column is added or the grid is cleared.
  const PreviewCell& Cell(long row, long column) const {
    if (!Contains(row, column)) ThrowOutside();
    return At(Index(row, column));
  }
  PreviewCell& Cell(long row, long column) {
    if (!Contains(row, column)) ThrowOutside();
    return At(Index(row, column));
  }
  /// The cell's text; empty outside the grid. Valid until the grid is cleared.
  std::string_view CellText(long row, long column) const {
    return Contains(row, column) ? At(Index(row, column)).Text() : std::string_view();
  }
  /// Gives the cell a text, or adds to the end of its text; both throw
  /// std::out_of_range outside the grid. The text replaced stays in the
  /// grid's store until the grid is cleared, so that views of it stay valid.
  void SetCellText(long row, long column, std::string_view text);
  void AppendCellText(long row, long column, std::string_view more);

  const PreviewColumn& Column(long column) const;
  const PreviewRow& Row(long row) const;
  const std::vector<PreviewRow>& AllRows() const { return rows_; }

  // ---------------------------------------------------------- heights
  /// The measurer of wrapped text.
  void SetMeasurer(PreviewTextMeasurer measurer) {
    measurer_ = std::move(measurer);
    makeMeasurer_ = {};
    helperMeasurers_.clear();
  }
  /// Measurers made on demand, one for each thread that measures, so that a
  /// long preview is measured on every core. The grid keeps one for itself,
  /// and those of the helper threads from one preview to the next (a
  /// measurer keeps what it has measured).
  void SetMeasurerFactory(std::function<PreviewTextMeasurer()> make) {
    makeMeasurer_ = std::move(make);
    measurer_ = makeMeasurer_ ? makeMeasurer_() : PreviewTextMeasurer{};
    helperMeasurers_.clear();
  }
  /// Makes the factory's measurers anew, letting go of all that the old
  /// ones kept of the texts measured (another bill is opened).
  void RenewMeasurers() {
    if (!makeMeasurer_) return;
    helperMeasurers_.clear();
    helperMeasurers_.shrink_to_fit();
    measurer_ = makeMeasurer_();
  }
  /// Height of one line of text in the preview font.
  int LineHeight() const;
  void LineHeight(int pixels) { lineHeight_ = pixels; }
  /// Fits the row's height to its cells' text (measured once per wrapped
  /// cell or cell with line breaks).
  void FitRowHeight(long row) { FitRowHeight(row, LineHeight()); }
  /// Fits every row; a text of the same width and style is measured once
  /// however many cells hold it.
  void FitRowHeights();

  // ---------------------------------------------------------- notices
  /// Counts the clearings of the grid, so that a reader can tell that rows
  /// it kept belong to an earlier preview.
  unsigned long DrawCount() const { return drawCount_; }
  /// Called whenever painting is switched on.
  void OnRepaint(std::function<void()> listener) { onRepaint_ = std::move(listener); }
  /// Called when colours of cells change while painting is on.
  void OnColoursChanged(std::function<void()> listener) { onColours_ = std::move(listener); }
  void NotifyColoursChanged() const {
    if (redraw_ && onColours_) onColours_();
  }

 private:
  struct MeasureKey {
    std::string_view text;
    int width;
    bool bold;
    bool underline;
    bool operator==(const MeasureKey&) const = default;
  };
  struct MeasureKeyHash {
    std::size_t operator()(const MeasureKey& k) const noexcept {
      return std::hash<std::string_view>{}(k.text) ^
             (static_cast<std::size_t>(k.width) * 4 + (k.bold ? 1u : 0u) + (k.underline ? 2u : 0u)) *
                 0x9E3779B97F4A7C15ull;
    }
  };
  struct Measure {
    MeasureKey key;
    int height;
  };
  /// From this many texts on, measurers made for threads share the work.
  static constexpr std::size_t kParallelMeasuresFrom = 256;
  static constexpr unsigned kMaxMeasuringThreads = 8;

  void FitRowHeight(long row, int lineHeight);
  /// The width a cell's text is measured in, or -1 when it needs no measuring.
  int MeasuredWidth(const PreviewCell& cell, std::size_t column) const;
  std::size_t Index(long row, long column) const {
    return static_cast<std::size_t>(row - 1) * columns_.size() + static_cast<std::size_t>(column - 1);
  }
  [[noreturn]] static void ThrowOutside();

  // The cells of every row, row after row, numbered from 0, in blocks that
  // never move: the grid grows without copying its cells or leaving the
  // copies behind.
  static constexpr unsigned kCellBlockShift = 12;
  static constexpr std::size_t kCellsPerBlock = std::size_t{1} << kCellBlockShift;
  const PreviewCell& At(std::size_t i) const { return cellBlocks_[i >> kCellBlockShift][i & (kCellsPerBlock - 1)]; }
  PreviewCell& At(std::size_t i) { return cellBlocks_[i >> kCellBlockShift][i & (kCellsPerBlock - 1)]; }
  /// Room for this many cells (rows times columns), the new ones empty.
  void GrowCells(std::size_t count);
  void MeasureAll(std::vector<Measure>& measures) const;

  std::vector<PreviewColumn> columns_;
  std::vector<PreviewRow> rows_;
  std::vector<std::unique_ptr<PreviewCell[]>> cellBlocks_;
  /// The cells' texts.
  PreviewTextStore texts_;
  bool redraw_ = true;
  unsigned long drawCount_ = 0;
  int lineHeight_ = 0;
  PreviewTextMeasurer measurer_;
  std::function<PreviewTextMeasurer()> makeMeasurer_;
  // The helper threads' measurers, by helper: each is used by one thread at
  // a time, made by the first that needs it.
  mutable std::vector<PreviewTextMeasurer> helperMeasurers_;
  std::function<void()> onRepaint_;
  std::function<void()> onColours_;
};

}  // namespace qv
