// The program as the user meets a large bill: opening it from the command
// line until the main window is ready, against reading the bill alone (the
// 20,000-entry bill of the tests); then, on the large bill of the generation
// benchmarks, Preview > Bill from the command to the painted grid against
// generating the bill alone and against its own drawing; the peak memory of
// opening, generating and previewing it, first in a new window and then in
// one that holds another such bill, against the file's size; and the heap
// of a window in which one bill after another is opened and previewed, as
// in a working day. Run with scripts/bench ProgramOpenBench (the heap
// pinned for the times, not for the memory: see the README).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Writes a bill as a file whose stored path is its own, as a bill saved by
// the program is: opening it marks nothing modified.
std::string WriteBill(const std::string& path, const std::function<void(BillBuilder&)>& fill) {
  BillBuilder builder;
  fill(builder);
  builder.Bill().path(path);
  if (!builder.Bill().SaveXML(path)) throw std::runtime_error("bill not saved");
  return path;
}

// The running program's surroundings: fake services, a data folder for the
// databases, and a bill saved as a file when one is asked for. A bill as
// built is let go before the program opens its file.
struct Program {
  qv::testing::FakeContext fakes;
  TempFolder data, folder;
  std::string path;

  /// Without a fill, no bill: the window starts with a new one.
  explicit Program(void (*fill)(BillBuilder&, long) = nullptr, long size = 0) {
    fakes.context.DataFolder = data.Path();
    fakes.context.ProgramFolder = folder.Path();
    if (!fill) return;
    path = folder.Path() + "/Large.re1";
    BillBuilder builder;
    fill(builder, size);
    if (!builder.Bill().SaveXML(path)) throw std::runtime_error("bill not saved");
  }

  /// Another bill of the laid-out shape and a size in quarters, its entries
  /// numbered from `firstEntry`, saved beside the first.
  std::string OtherBill(const std::string& name, long quarters, long firstEntry) const {
    return WriteBill(folder / name,
                     [&](BillBuilder& builder) { qv::bench::BuildScaled(builder, quarters, firstEntry); });
  }

  double FileMB() const { return static_cast<double>(std::filesystem::file_size(path)) / 1e6; }

  std::unique_ptr<qv::frmMain> Open() const { return Open(path); }
  static std::unique_ptr<qv::frmMain> Open(const std::string& bill) {
    auto window = qv::LoadMainWindow(QString::fromStdString(bill), nullptr);
    if (!window) return window;
    window->show();
    QApplication::processEvents();
    return window;
  }
};

// File > Open of a bill in the window, then Preview > Bill, as the user
// does them.
void OpenAndPreview(qv::frmMain& window, const std::string& bill) {
  window.SetFileChooser([&bill](bool) { return QString::fromStdString(bill); });
  window.mnuOpen_Click();
  window.SetFileChooser({});
  window.RunPreview(qv::PreviewKind::Bill);
  QApplication::processEvents();
}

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

// Beside the peaks: the program before it opens the bill, and the peak of
// opening it alone, before anything is generated. The second open is that
// of another bill of the same size, opened and previewed in the window that
// holds the first and its preview, as the user opens the next bill of the
// day: it should need no more than the first.
void BM_ProgramPeakMemory(benchmark::State& state) {
  Program program;
  const std::string first = program.OtherBill("First.re1", state.range(0), 100000);
  const std::string second = program.OtherBill("Second.re1", state.range(0), 200000);
  double startMB = 0, openedMB = 0, firstMB = 0, secondMB = 0;
  auto resetPeak = [] {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
  };
  for (auto _ : state) {
    resetPeak();
    startMB = StatusMB("VmRSS:");
    auto window = Program::Open(first);
    if (!window) {
      state.SkipWithError("not opened");
      break;
    }
    openedMB = StatusMB("VmHWM:");
    window->RunPreview(qv::PreviewKind::Bill);
    QApplication::processEvents();
    firstMB = StatusMB("VmHWM:");
    resetPeak();
    OpenAndPreview(*window, second);
    secondMB = StatusMB("VmHWM:");
    window.reset();
  }
  const double fileMB = static_cast<double>(std::filesystem::file_size(first)) / 1e6;
  state.counters["file_MB"] = fileMB;
  state.counters["start_MB"] = startMB;
  state.counters["opened_MB"] = openedMB;
  state.counters["first_open_MB"] = firstMB;
  state.counters["second_open_MB"] = secondMB;
  state.counters["opened_per_file"] = openedMB / fileMB;
  state.counters["first_per_file"] = firstMB / fileMB;
  state.counters["second_per_first"] = secondMB / firstMB;
}

// The bytes in use on the heap of every thread, in MB: what malloc's
// arenas hold less what lies free in them, and the large blocks mapped on
// their own.
double HeapInUseMB() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = ::open_memstream(&text, &size);
  if (!out) return 0;
  ::malloc_info(0, out);
  std::fclose(out);
  const std::string info(text, size);
  std::free(text);
  // The totals over all arenas follow the last arena's own figures.
  const std::size_t totals = info.rfind("</heap>");
  auto figure = [&](const std::string& tag) {
    const std::size_t at = info.find(tag, totals == std::string::npos ? 0 : totals);
    if (at == std::string::npos) return 0.0;
    const std::size_t value = info.find("size=\"", at) + 6;
    return std::strtod(info.c_str() + value, nullptr);
  };
  const double system = figure("<system type=\"current\"");
  const double free = figure("<total type=\"fast\"") + figure("<total type=\"rest\"");
  return (system - free + figure("<total type=\"mmap\"")) / 1e6;
}

// A working day: one window in which bills of about 5,700 entries, each
// with words of its own, are opened and previewed one after another. The
// heap after each round should level off after the first few: nothing the
// program keeps may grow with the number of bills seen.
void BM_ProgramDayOfBills(benchmark::State& state) {
  const long rounds = state.range(0);
  Program program;
  std::vector<std::string> bills;
  for (long k = 1; k <= rounds; ++k)
    bills.push_back(program.OtherBill("Day" + std::to_string(k) + ".re1", 1, 1000000 * k));
  std::vector<double> heap;
  for (auto _ : state) {
    auto window = program.Open();
    if (!window) {
      state.SkipWithError("not opened");
      break;
    }
    for (const std::string& bill : bills) {
      OpenAndPreview(*window, bill);
      heap.push_back(HeapInUseMB());
    }
    window.reset();
  }
  for (std::size_t k = 0; k < heap.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "heap_%02zu_MB", k + 1);
    state.counters[name] = heap[k];
  }
  if (heap.size() >= 5) state.counters["growth_after_5_MB"] = heap.back() - heap[4];
}

// The memory first, while the process has done nothing else.
BENCHMARK(BM_ProgramPeakMemory)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramDayOfBills)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramLoadXMLAlone)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramOpenBill)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramGenerateBillAlone)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramPreviewBill)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramPreviewBillDrawing)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
