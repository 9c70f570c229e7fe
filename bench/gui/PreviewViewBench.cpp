// The preview as the user waits for it: an 80,000-item export list drawn
// through the preview pane's controller (table, measured row heights, model,
// header sections, column widths) and the first screen painted; then
// scrolling the drawn preview. Run with scripts/bench PreviewViewBench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <memory>
#include <string>

#include "app/preview/PreviewController.h"
#include "bench/gui/support/PaintShown.h"
#include "app/preview/PreviewTableModel.h"
#include "generate/clsPROExportItemHolder.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/PreviewGrid.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

// Pieces of attendance texts; each item joins a few of them and its own
// date, so that texts differ from item to item and wrap over one to five
// lines. Every fiftieth text holds line breaks as typed by the user.
const char* const kPhrases[] = {
    "Attending the client to discuss the evidence and the next steps in the claim",
    "considering the defendant's letter of response and the enclosed medical records",
    "drafting a witness statement for the claimant's wife",
    "telephone call to counsel's clerk to arrange a conference",
    "perusing the expert's report on liability and noting the points to be put to him",
    "letter to the court enclosing the directions questionnaire",
    "preparing a schedule of special damages with the loss of earnings",
    "reviewing the file for the purpose of the costs budget",
};
constexpr int kPhraseCount = static_cast<int>(sizeof(kPhrases) / sizeof(kPhrases[0]));

std::string AttendanceText(long i) {
  std::string text = kPhrases[i % kPhraseCount];
  const int more = static_cast<int>(i % 4);
  for (int k = 1; k <= more; ++k) {
    text += (i % 50 == 3 && k == 1) ? ":\r\n" : ", ";
    text += kPhrases[(i / 3 + k * 5) % kPhraseCount];
  }
  text += " on " + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i % 12) + "/20" +
          std::to_string(10 + i % 15) + " (" + std::to_string(i) + ")";
  return text;
}

qv::clsPROExportItemHolder LargeList(long items) {
  qv::clsPROExportItemHolder list;
  list.Reserve(static_cast<std::size_t>(items));
  for (long i = 0; i < items; ++i) {
    auto item = std::make_shared<qv::clsPROExportItem>();
    switch (i % 8) {
      case 0: item->ItemType = qv::itJumpLink; item->Text = "Section " + std::to_string(i); break;
      case 1: item->ItemType = qv::itHeading; item->Text = "Heading " + std::to_string(i); item->Bold = true; break;
      case 2: item->ItemType = qv::itDisbursement; item->Text = "Court fee on issue of the claim"; item->Dibs = qv::Money::FromPounds(50); break;
      default:
        item->ItemType = qv::itAttendance;
        item->ItemNumber = std::to_string(i);
        item->Text = AttendanceText(i);
        item->ProfitCosts = qv::Money::FromPounds(120 + i % 50);
        break;
    }
    list.AddItem(std::move(item));
  }
  return list;
}

// The controller's pane sized as in the main window and shown offscreen;
// the bill is set to a three-column layout.
struct Pane {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  qv::PreviewController preview;

  Pane() {
    builder.Bill().BillType("3 Column");
    builder.Bill().ColumnOrder("Profit Costs - Disbursements - VAT");
    preview.View()->resize(1030, 700);
    preview.View()->show();
    QApplication::processEvents();
    preview.Grid().WidthPixels = preview.View()->width();
  }

  // What Preview > Bill does once the list is generated.
  void Draw(const qv::clsPROExportItemHolder& list) {
    qv::clsPROPreviewJumpLinks links;
    qv::MoneyPreviewDrawer drawer(preview.Grid(), builder.Bill(), qv::ExportDocument::Bill);
    drawer.Init();
    drawer.Draw(list, links);
    drawer.DeInit();
  }

  // Lets the view lay itself out and paints what is on screen.
  void Paint() { PaintShown(*preview.View()); }
};

void BM_PreviewBillToScreen(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(state.range(0));
  Pane pane;
  double drawing = 0, painting = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pane.Draw(list);
    const auto drawn = std::chrono::steady_clock::now();
    pane.Paint();
    const auto painted = std::chrono::steady_clock::now();
    drawing += std::chrono::duration<double, std::milli>(drawn - start).count();
    painting += std::chrono::duration<double, std::milli>(painted - drawn).count();
  }
  state.counters["draw_ms"] = benchmark::Counter(drawing, benchmark::Counter::kAvgIterations);
  state.counters["paint_ms"] = benchmark::Counter(painting, benchmark::Counter::kAvgIterations);
  state.counters["rows"] = static_cast<double>(pane.preview.Grid().Rows());
}
BENCHMARK(BM_PreviewBillToScreen)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first preview after the program starts: nothing measured before.
void BM_PreviewBillToScreenFirstTime(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto pane = std::make_unique<Pane>();
    state.ResumeTiming();
    pane->Draw(list);
    pane->Paint();
    state.PauseTiming();
    pane.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreviewBillToScreenFirstTime)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table alone with its rows measured in the view's fonts: the view is
// not told, so that the difference to the above is the view's share.
void BM_PreviewBillMeasuredOnly(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(state.range(0));
  Pane pane;
  pane.preview.Grid().OnRepaint({});
  for (auto _ : state) pane.Draw(list);
}
BENCHMARK(BM_PreviewBillMeasuredOnly)->Arg(80000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view's share alone: the drawn table shown anew (model, row heights
// into the header's sections, column widths) and painted.
void BM_PreviewViewReload(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(80000);
  Pane pane;
  pane.Draw(list);
  pane.Paint();
  for (auto _ : state) {
    pane.preview.Grid().Redraw(false);
    pane.preview.Grid().Redraw(true);
    pane.Paint();
  }
}
BENCHMARK(BM_PreviewViewReload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewScrollPage(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(80000);
  Pane pane;
  pane.Draw(list);
  pane.Paint();
  QScrollBar* bar = pane.preview.View()->verticalScrollBar();
  for (auto _ : state) {
    int next = bar->value() + bar->pageStep();
    if (next > bar->maximum()) next = 0;
    bar->setValue(next);
    pane.Paint();
  }
  state.counters["scrollMax"] = bar->maximum();
}
BENCHMARK(BM_PreviewScrollPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Dragging the scroll bar's thumb: far jumps across the whole preview.
void BM_PreviewScrollJump(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(80000);
  Pane pane;
  pane.Draw(list);
  pane.Paint();
  QScrollBar* bar = pane.preview.View()->verticalScrollBar();
  const int stops[] = {bar->maximum() / 2, bar->maximum(), bar->maximum() / 7, 0, bar->maximum() * 9 / 10};
  std::size_t k = 0;
  for (auto _ : state) {
    bar->setValue(stops[k++ % std::size(stops)]);
    pane.Paint();
  }
}
BENCHMARK(BM_PreviewScrollJump)->Unit(benchmark::kMillisecond)->UseRealTime();

// Jump To and search: a row far down brought into view.
void BM_PreviewMakeRowVisible(benchmark::State& state) {
  const qv::clsPROExportItemHolder list = LargeList(80000);
  Pane pane;
  pane.Draw(list);
  pane.Paint();
  const long rows = pane.preview.Grid().Rows();
  const long targets[] = {rows / 2, rows, rows / 3, 1, rows - 1000};
  std::size_t k = 0;
  for (auto _ : state) {
    pane.preview.MakeRowVisible(targets[k++ % std::size(targets)]);
    pane.Paint();
  }
}
BENCHMARK(BM_PreviewMakeRowVisible)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
