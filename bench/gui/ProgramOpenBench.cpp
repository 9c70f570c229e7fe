// The program as the user meets a large bill: opening it from the command
// line until the main window is ready, against reading the bill alone (the
// 20,000-entry bill of the tests); then, on the large bill of the generation
// benchmarks, Preview > Bill from the command to the painted grid against
// generating the bill alone and against its own drawing, and the peak memory of opening, generating and
// previewing against the file's size. Run with scripts/bench ProgramOpenBench
// (the heap pinned for the times, not for the memory: see the README).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "bench/support/LaidOutLargeBill.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "preview/mdPreviewKinds.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"

namespace {

using qv::testing::BillBuilder;
using qv::testing::TempFolder;

// The 20,000-entry bill of the tests (4 entries a step).
void EntriesBill(BillBuilder& builder, long entries) { qv::testing::FillLargeBill(builder, entries / 4); }
// The large bill of the generation benchmarks, in quarters of its size.
void LaidOutBill(BillBuilder& builder, long quarters) { qv::bench::BuildScaled(builder, quarters); }

// The running program's surroundings: fake services, a data folder for the
// databases, and a bill saved as a file. The bill as built is let go before
// the program opens the file.
struct Program {
  qv::testing::FakeContext fakes;
  TempFolder data, folder;
  std::string path;

  Program(void (*fill)(BillBuilder&, long), long size) {
    fakes.context.DataFolder = data.Path();
    fakes.context.ProgramFolder = folder.Path();
    path = folder.Path() + "/Large.re1";
    BillBuilder builder;
    fill(builder, size);
    if (!builder.Bill().SaveXML(path)) throw std::runtime_error("bill not saved");
  }

  double FileMB() const { return static_cast<double>(std::filesystem::file_size(path)) / 1e6; }

  std::unique_ptr<qv::frmMain> Open() const {
    auto window = qv::LoadMainWindow(QString::fromStdString(path), nullptr);
    if (!window) return window;
    window->show();
    QApplication::processEvents();
    return window;
  }
};

void BM_ProgramLoadXMLAlone(benchmark::State& state) {
  Program program(EntriesBill, state.range(0));
  for (auto _ : state) {
    auto bill = std::make_shared<qv::clsPROBill>();
    if (!bill->LoadXML(program.path)) state.SkipWithError("not opened");
    benchmark::DoNotOptimize(bill.get());
  }
}

void BM_ProgramOpenBill(benchmark::State& state) {
  Program program(EntriesBill, state.range(0));
  program.Open();
  for (auto _ : state) {
    auto window = program.Open();
    if (!window) state.SkipWithError("not opened");
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

// Preview > Bill timed from the command to the painted grid on a bill just
// opened. With `drawingOnly` the bill's rows are made first and another
// preview empties the grid, as the user's would, so that only the preview's
// own work is timed (laying out the grid, measuring and painting it).
void TimePreviewBill(benchmark::State& state, const Program& program, bool drawingOnly) {
  for (auto _ : state) {
    state.PauseTiming();
    auto window = program.Open();
    if (!window) {
      state.SkipWithError("not opened");
      break;
    }
    if (drawingOnly) {
      window->RunPreview(qv::PreviewKind::Bill);
      window->RunPreview(qv::PreviewKind::FrontSheet);
      QApplication::processEvents();
    }
    state.ResumeTiming();
    window->RunPreview(qv::PreviewKind::Bill);
    QApplication::processEvents();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

// Preview > Bill on a bill just opened (as the user first asks for it).
void BM_ProgramPreviewBill(benchmark::State& state) {
  Program program(LaidOutBill, state.range(0));
  TimePreviewBill(state, program, false);
  state.counters["file_MB"] = program.FileMB();
}

// Preview > Bill's own work: the command again once the bill's rows are made.
void BM_ProgramPreviewBillDrawing(benchmark::State& state) {
  Program program(LaidOutBill, state.range(0));
  TimePreviewBill(state, program, true);
}
// The generation under Preview > Bill alone, on the same bill just read:
// the difference between the two is the preview's own work (laying out the
// grid, measuring and painting it).
void BM_ProgramGenerateBillAlone(benchmark::State& state) {
  Program program(LaidOutBill, state.range(0));
  auto bill = std::make_shared<qv::clsPROBill>();
  if (!bill->LoadXML(program.path)) state.SkipWithError("not opened");
  const qv::clsPROBill other;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<qv::GenerationEngine>();
    // The bill's text is digested again, as on a bill just opened from
    // where it was not saved: digesting another element replaces the one
    // remembered.
    qv::TextDigest::OfElement(other.XMLNode());
    state.ResumeTiming();
    if (!qv::GenerateBill(*engine, bill)) state.SkipWithError("not generated");
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}

// The peak resident memory of opening the large bill in the program,
// generating it and previewing it: the file is made and let go first, the
// heap given back and the high-water mark reset, so that the peak is the
// program's own. One run; its time means nothing.
// A line of /proc/self/status in MB ("VmHWM:", "VmRSS:").
double StatusMB(std::string_view key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1e3;  // kB
  return 0;
}

// Beside the peak: the program before it opens the bill, and the peak of
// opening it alone, before anything is generated.
void BM_ProgramPeakMemory(benchmark::State& state) {
  Program program(LaidOutBill, state.range(0));
  double startMB = 0, openedMB = 0, peakMB = 0;
  for (auto _ : state) {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    startMB = StatusMB("VmRSS:");
    auto window = program.Open();
    if (!window) {
      state.SkipWithError("not opened");
      break;
    }
    openedMB = StatusMB("VmHWM:");
    window->RunPreview(qv::PreviewKind::Bill);
    QApplication::processEvents();
    peakMB = StatusMB("VmHWM:");
    window.reset();
  }
  const double fileMB = program.FileMB();
  state.counters["file_MB"] = fileMB;
  state.counters["start_MB"] = startMB;
  state.counters["opened_MB"] = openedMB;
  state.counters["peak_MB"] = peakMB;
  state.counters["opened_per_file"] = openedMB / fileMB;
  state.counters["peak_per_file"] = peakMB / fileMB;
}

// The memory first, while the process has done nothing else.
BENCHMARK(BM_ProgramPeakMemory)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramLoadXMLAlone)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramOpenBill)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramGenerateBillAlone)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramPreviewBill)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramPreviewBillDrawing)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
