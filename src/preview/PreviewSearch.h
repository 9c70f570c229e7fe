#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class PreviewGrid;

/// Finds a word or phrase in the cells of the preview and steps through the
/// cells holding it, marking the current one (accent back, white text).
/// The search dialog drives it; it never changes a cell's text.
class PreviewSearch {
 public:
  static constexpr int kMarkBack = 0xBC7200;
  static constexpr int kMarkText = 0xFFFFFF;

  explicit PreviewSearch(PreviewGrid& grid);

  /// A new search text: the results are dropped.
  void SetSearchText(std::string text);
  const std::string& SearchText() const { return text_; }
  /// The step buttons work only with a search text.
  bool StepButtonsEnabled() const { return !text_.empty(); }

  void Next();
  void Previous();
  /// Takes every mark (and the shading) off the grid.
  void Close();

  const std::string& Readout() const { return readout_; }
  long Position() const { return position_; }
  long ResultCount() const { return static_cast<long>(results_.size()); }
  bool HasResults() const { return found_; }

  /// Called with the row and column of each cell marked, to bring it into view.
  void OnShowCell(std::function<void(long row, long column)> f) { showCell_ = std::move(f); }
  /// Called with the readout whenever it is set, so that it is on screen
  /// before any notice a step shows.
  void OnReadout(std::function<void(const std::string&)> f) { showReadout_ = std::move(f); }

 private:
  void Step(int direction);
  void Find();
  void ClearMarks();
  void UpdateReadout();
  /// False while a preview is being drawn: the grid is then left alone.
  bool GridReady() const;

  PreviewGrid& grid_;
  std::string text_;
  bool found_ = false;
  std::vector<std::pair<long, long>> results_;
  long position_ = 0;
  unsigned long foundInDraw_ = 0;
  std::string readout_;
  std::function<void(long, long)> showCell_;
  std::function<void(const std::string&)> showReadout_;
};

}  // namespace qv
