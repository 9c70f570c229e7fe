/*
 * Searches the grid without regard to case and walks through the matching cells one at a time. A
 * new search text only drops the old results; the search itself runs in the first step after it,
 * through Find, which leaves the position at 0 for Step to move on. Steps and closing do nothing
 * while the grid's painting is off.
 */
#include "preview/PreviewSearch.h"

#include <algorithm>

#include "preview/PreviewGrid.h"
#include "services/mdCustomMessages.h"
#include "services/mdTextCase.h"

namespace qv {

PreviewSearch::PreviewSearch(PreviewGrid& grid) : grid_(grid) {}

bool PreviewSearch::GridReady() const { return grid_.Redraw(); }

void PreviewSearch::SetSearchText(std::string text) {
  text_ = std::move(text);
  // The grid is not touched here, so the old mark stays until the next step searches or the search
  // is closed.
  found_ = false;
  results_.clear();
  position_ = 0;
}

void PreviewSearch::Find() {
  results_.clear();
  const std::string needle = LowerCaseText(text_);
  std::string cell;
  for (long r = 1; r <= grid_.Rows(); ++r)
    for (long c = 1; c <= grid_.Columns(); ++c) {
      const std::string_view text = grid_.CellText(r, c);
      if (text.size() < needle.size()) continue;
      LowerCaseText(text, cell);
      if (cell.find(needle) != std::string::npos) results_.emplace_back(r, c);
    }
  found_ = true;
  position_ = 0;
  // Clearing the grid raises this count, which is how Step knows that these row numbers are out of
  // date.
  foundInDraw_ = grid_.DrawCount();
  ClearMarks();
  UpdateReadout();
}

void PreviewSearch::ClearMarks() {
  for (long r = 1; r <= grid_.Rows(); ++r)
    for (long c = 1; c <= grid_.Columns(); ++c) {
      PreviewCell& cell = grid_.Cell(r, c);
      cell.BackColour = 0xFFFFFF;
      cell.TextColour = 0;
    }
  grid_.NotifyColoursChanged();
}

void PreviewSearch::UpdateReadout() {
  if (position_ != 0)
    readout_ = "Result " + std::to_string(position_) + " of " + std::to_string(results_.size());
  else
    readout_ = "No results found";
  if (showReadout_) showReadout_(readout_);
}

void PreviewSearch::Next() { Step(+1); }
void PreviewSearch::Previous() { Step(-1); }

void PreviewSearch::Step(int direction) {
  if (!StepButtonsEnabled() || !GridReady()) return;
  // Results found in an earlier preview name cells of rows no longer shown.
  if (found_ && foundInDraw_ != grid_.DrawCount()) found_ = false;
  if (!found_) Find();

  position_ += direction;
  const long count = ResultCount();
  // With 3 results, a step on from 3 gives 4, is set back to 3 and leaves the marks alone.
  if (direction > 0 && position_ > count) {
    position_ = count;
    ShowCustomMessage("No more results to show", "No More Results", MessageButtons::OK, MessageCategory::Notice);
    return;
  }
  if (direction < 0 && position_ < 1) {
    position_ = 1;
    ShowCustomMessage("No more results to show", "No More Results", MessageButtons::OK, MessageCategory::Notice);
    return;
  }

  const auto [row, column] = results_[static_cast<std::size_t>(position_ - 1)];
  ClearMarks();
  if (grid_.Contains(row, column)) {
    PreviewCell& cell = grid_.Cell(row, column);
    cell.BackColour = kMarkBack;
    cell.TextColour = kMarkText;
    // ClearMarks gave its notice before these colours were set, so the new mark needs its own.
    grid_.NotifyColoursChanged();
    if (showCell_) showCell_(row, column);
  }
  UpdateReadout();
}

void PreviewSearch::Close() {
  if (!GridReady()) return;
  ClearMarks();
  found_ = false;
  results_.clear();
  position_ = 0;
}

}  // namespace qv
