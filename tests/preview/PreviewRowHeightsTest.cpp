#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "preview/PreviewGrid.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewSetText.h"

namespace qv {
namespace {

// A measurer whose height depends on the text, width and style, so that a
// height given to the wrong row shows.
int FakeHeight(std::string_view text, int width, bool bold, bool underline) {
  return 20 + static_cast<int>(text.size() * 7 / static_cast<std::size_t>(std::max(1, width / 10))) +
         (bold ? 3 : 0) + (underline ? 1 : 0);
}

// Rows of a wrapped column and a narrow wrapped one, texts repeating every
// `distinct` rows, every third row bold.
void FillRows(PreviewGrid& grid, int rows, int distinct) {
  grid.Redraw(false);
  grid.Clear(true);
  grid.LineHeight(20);
  grid.WidthPixels = 1030;
  PreviewAddColumn(grid, 70);
  PreviewAddColumn(grid, 20);
  for (int r = 0; r < rows; ++r) {
    PreviewAddRow(grid, false);
    const std::string text = "Attending the client on the " + std::to_string(r % distinct) + " matter " +
                             std::string(static_cast<std::size_t>(r % 37) * 3, 'x');
    PreviewSetText(grid, 1, text, {.align = PreviewAlign::WordWrap, .bold = r % 3 == 0});
    PreviewSetText(grid, 2, text.substr(0, 20), {.align = PreviewAlign::WordWrap, .underline = r % 5 == 0});
  }
}

TEST(PreviewRowHeights, SharedMeasuringGivesTheHeightsOfMeasuringEachCell) {
  // Few rows are measured on one thread, many on several; repeated texts once.
  for (const int rows : {40, 3000}) {
    SCOPED_TRACE(rows);
    PreviewGrid grid;
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> calls{0};
    grid.SetMeasurerFactory([&] {
      return [&](std::string_view text, int width, bool bold, bool underline) {
        ++calls;
        std::lock_guard guard(lock);
        threads.insert(std::this_thread::get_id());
        return FakeHeight(text, width, bold, underline);
      };
    });
    FillRows(grid, rows, rows / 4);
    calls = 0;
    PreviewPlainFinish(grid);

    std::set<std::tuple<std::string, int, bool, bool>> distinct;
    for (long r = 1; r <= grid.Rows(); ++r) {
      int expected = grid.LineHeight();
      for (long c = 1; c <= 2; ++c) {
        const PreviewCell& cell = grid.Cell(r, c);
        expected = std::max(expected, FakeHeight(cell.Text(), grid.Column(c).Width, cell.Bold, cell.Underline));
        distinct.emplace(cell.Text(), grid.Column(c).Width, cell.Bold, cell.Underline);
      }
      ASSERT_EQ(grid.Row(r).Height, expected) << "row " << r;
    }
    EXPECT_EQ(calls, static_cast<int>(distinct.size()));
    if (rows < 100) {
      EXPECT_EQ(threads.size(), 1u);
    }
  }
}

// The helper threads' measurers are kept from one preview to the next
// (they keep what they have measured), and dropped with their factory.
TEST(PreviewRowHeights, HelperMeasurersLastUntilTheFactoryIsReplaced) {
  PreviewGrid grid;
  std::atomic<int> made{0}, oldCalls{0};
  grid.SetMeasurerFactory([&] {
    ++made;
    return [&](std::string_view text, int width, bool bold, bool underline) {
      ++oldCalls;
      return FakeHeight(text, width, bold, underline);
    };
  });
  FillRows(grid, 3000, 3000);
  PreviewPlainFinish(grid);
  const int afterFirst = made;
  FillRows(grid, 3000, 3000);
  PreviewPlainFinish(grid);
  EXPECT_EQ(made, afterFirst) << "no measurer made for the second preview";

  std::atomic<int> newCalls{0};
  grid.SetMeasurerFactory([&] {
    return [&](std::string_view text, int width, bool bold, bool underline) {
      ++newCalls;
      return FakeHeight(text, width, bold, underline);
    };
  });
  oldCalls = 0;
  FillRows(grid, 3000, 3000);
  PreviewPlainFinish(grid);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_GT(newCalls, 0);
}

// Renewing the measurers (another bill opened) lets go of every measurer
// made so far, the helper threads' too, and of what each kept; the grid
// goes on measuring with new ones.
TEST(PreviewRowHeights, RenewedMeasurersLetGoOfAllThatTheOldOnesKept) {
  PreviewGrid grid;
  std::mutex lock;
  std::vector<std::weak_ptr<std::set<std::string>>> kept;
  grid.SetMeasurerFactory([&] {
    auto words = std::make_shared<std::set<std::string>>();
    {
      std::lock_guard<std::mutex> guard(lock);
      kept.push_back(words);
    }
    return [words](std::string_view text, int width, bool bold, bool underline) {
      words->emplace(text);
      return FakeHeight(text, width, bold, underline);
    };
  });
  FillRows(grid, 3000, 3000);
  PreviewPlainFinish(grid);
  ASSERT_FALSE(kept.empty());
  const std::size_t before = kept.size();

  grid.RenewMeasurers();
  for (std::size_t k = 0; k < before; ++k) EXPECT_TRUE(kept[k].expired()) << "measurer " << k;
  FillRows(grid, 300, 300);
  PreviewPlainFinish(grid);
  EXPECT_GT(kept.size(), before);
  EXPECT_FALSE(kept.back().expired());
  EXPECT_GT(grid.Row(1).Height, 0);
}

TEST(PreviewRowHeights, AFailedMeasureOnAnyThreadReachesTheCaller) {
  PreviewGrid grid;
  grid.SetMeasurerFactory([] {
    return [](std::string_view text, int width, bool bold, bool underline) {
      if (text.find(" 2999 ") != std::string_view::npos) throw std::runtime_error("no font");
      return FakeHeight(text, width, bold, underline);
    };
  });
  FillRows(grid, 3000, 3000);
  EXPECT_THROW(grid.FitRowHeights(), std::runtime_error);
}

}  // namespace
}  // namespace qv
