// The program as the user meets a large bill: opening it from the command
// line until the main window is ready, against reading the bill alone; then
// Preview > Bill from the command to the painted grid, with the peak memory
// of the run against the file's size. Run with scripts/bench ProgramOpenBench.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "model/entities/clsPROBill.h"
#include "preview/mdPreviewKinds.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"

namespace {

using qv::testing::TempFolder;

// The running program's surroundings: fake services, a data folder for the
// databases, and the large bill saved as a file (4 entries a step).
struct Program {
  qv::testing::FakeContext fakes;
  TempFolder data, folder;
  std::string path;

  explicit Program(long entries) {
    fakes.context.DataFolder = data.Path();
    fakes.context.ProgramFolder = folder.Path();
    path = folder.Path() + "/Large.re1";
    qv::testing::BillBuilder builder;
    qv::testing::FillLargeBill(builder, entries / 4);
    if (!builder.Bill().SaveXML(path)) throw std::runtime_error("bill not saved");
  }

  std::unique_ptr<qv::frmMain> Open() const {
    auto window = qv::LoadMainWindow(QString::fromStdString(path), nullptr);
    if (!window) return window;
    window->show();
    QApplication::processEvents();
    return window;
  }
};

void BM_ProgramLoadXMLAlone(benchmark::State& state) {
  Program program(state.range(0));
  for (auto _ : state) {
    auto bill = std::make_shared<qv::clsPROBill>();
    if (!bill->LoadXML(program.path)) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(bill.get());
  }
}
BENCHMARK(BM_ProgramLoadXMLAlone)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramOpenBill(benchmark::State& state) {
  Program program(state.range(0));
  program.Open();
  for (auto _ : state) {
    auto window = program.Open();
    if (!window) state.SkipWithError("not opened");
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ProgramOpenBill)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Preview > Bill on a bill just opened (as the user first asks for it).
void BM_ProgramPreviewBill(benchmark::State& state) {
  Program program(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto window = program.Open();
    if (!window) {
      state.SkipWithError("not opened");
      break;
    }
    state.ResumeTiming();
    window->RunPreview(qv::PreviewKind::Bill);
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const double fileMB = static_cast<double>(std::filesystem::file_size(program.path)) / 1e6;
  state.counters["file_MB"] = fileMB;
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
  state.counters["peak_per_file"] = static_cast<double>(usage.ru_maxrss) / 1e3 / fileMB;
}
BENCHMARK(BM_ProgramPreviewBill)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
