// A list grid of 20,000 items whose texts differ from row to row, as an
// activity log or a solicitors' list of that size has them: drawn (columns,
// rows, each column fitted to its widest word, first paint) and redrawn as
// after an edit. Run with scripts/bench ListGridBench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

#include "bench/gui/support/PaintShown.h"
#include "controls/oSGrid.h"
#include "model/document/XmlDocument.h"
#include "model/entities/clsPROCaseParty.h"
#include "support/FakeServices.h"

namespace {

const char* const kNames[] = {"Smith", "Wimbledon", "Jones & Partners", "Brown", "Ashworth-Fairbanks", "Patel",
                              "O'Connor", "Wright", "Llewellyn", "Taylor Vinters"};
const char* const kWords[] = {"Attending", "the", "client", "to", "discuss", "litigation", "considering",
                              "defendant's", "letter", "of", "response", "and", "medical", "records", "perusing",
                              "expert's", "report", "on", "liability", "quantum", "telephone", "counsel's", "clerk"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

struct LargeList {
  qv::testing::FakeContext fakes;
  std::vector<std::shared_ptr<qv::clsPROCaseParty>> items;

  explicit LargeList(long count) {
    auto document = qv::XmlDocument::Create();
    items.reserve(static_cast<std::size_t>(count));
    for (long i = 1; i <= count; ++i) {
      auto item = std::make_shared<qv::clsPROCaseParty>(document);
      item->Name(std::string(kNames[i % 10]) + " (" + std::to_string(i) + ")");
      // A description of eight to fifteen words, with a date and a reference
      // of its own, so that words differ from row to row.
      std::string text;
      for (long w = 0; w < 8 + i % 8; ++w) text += std::string(kWords[(i * 7 + w * 3) % kWordCount]) + " ";
      text += std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/20" + std::to_string(10 + i % 15) +
              " ref. QV" + std::to_string(i * 37);
      item->Category(text);
      item->Index(i);
      items.push_back(std::move(item));
    }
  }
};

struct Window {
  qv::oSGrid grid;
  Window() {
    grid.resize(700, 500);
    grid.show();
    QApplication::processEvents();
  }
  void Draw(const LargeList& list) {
    grid.ClearAll();
    grid.ItemCollection(list.items);
    grid.AddColumn(QStringLiteral("Name"), 0, 0, 25, "Name");
    grid.AddColumn(QStringLiteral("Description"), 0, 0, 75, "Category");
    grid.Draw();
  }
  void Paint() { PaintShown(*grid.Grid()); }
};

void BM_ListGridDraw(benchmark::State& state) {
  const LargeList list(state.range(0));
  Window window;
  for (auto _ : state) {
    window.Draw(list);
    window.Paint();
  }
  state.counters["rows"] = static_cast<double>(window.grid.Rows());
}
BENCHMARK(BM_ListGridDraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListGridRedraw(benchmark::State& state) {
  const LargeList list(state.range(0));
  Window window;
  window.Draw(list);
  window.Paint();
  for (auto _ : state) {
    window.grid.Redraw();
    window.Paint();
  }
}
BENCHMARK(BM_ListGridRedraw)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
