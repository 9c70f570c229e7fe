// The chronology dialog on a large part: 2,000 steps of ten attendances
// each, opened (columns, readouts of every step, date sort, renumbering,
// first paint) and redrawn as after an edit. Run with
// scripts/bench ChronologyDialogBench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <string>

#include "app/ProgramBill.h"
#include "bench/gui/support/PaintShown.h"
#include "controls/oSGrid.h"
#include "dialogs/frmChronology.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

struct LargeChronology {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;

  explicit LargeChronology(long steps) {
    auto part = builder.Part("Costs");
    auto fe = builder.FeeEarner("JS", builder.Group("A", "Partner", "200.00"));
    for (long s = 0; s < steps; ++s) {
      // Dates out of order, so that the dialog's sort has work to do.
      const long day = (s * 7919) % 3650;
      const std::string date = std::to_string(1 + day % 28) + "/" + std::to_string(1 + (day / 28) % 12) + "/" +
                               std::to_string(2010 + day / 336);
      auto step = builder.Step(part, date, "Step " + std::to_string(s) + ": considering the file and the next steps");
      for (int a = 0; a < 10; ++a)
        builder.Attendance(step, fe, "00:" + std::to_string(10 + a * 4), "Attendance " + std::to_string(a));
    }
    qv::CurrentBill() = builder.Shared();
    qv::CurrentPart() = part;
  }
  ~LargeChronology() { qv::ProgramBill::Current().Clear(); }
};

void Paint(qv::frmChronology& dialog) { PaintShown(*dialog.ChronologyGrid()->Grid()); }

// Part > Chronology: the dialog loads afresh at every showing.
void BM_ChronologyOpen(benchmark::State& state) {
  LargeChronology bill(state.range(0));
  qv::frmChronology dialog;
  for (auto _ : state) {
    dialog.show();
    Paint(dialog);
    state.PauseTiming();
    dialog.hide();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(dialog.ChronologyGrid()->Rows());
}
BENCHMARK(BM_ChronologyOpen)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The redraw after a step editor or a delete has closed.
void BM_ChronologyRedraw(benchmark::State& state) {
  LargeChronology bill(state.range(0));
  qv::frmChronology dialog;
  dialog.show();
  Paint(dialog);
  for (auto _ : state) {
    dialog.ChronologyGrid()->Redraw();
    Paint(dialog);
  }
}
BENCHMARK(BM_ChronologyRedraw)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
