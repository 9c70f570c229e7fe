// The three generation pipelines on a large bill laid out like a real one
// (bench/support/LaidOutLargeBill.h), at a quarter, a half and the whole of
// its size, and a bill built to catch work that grows with the square of a
// list. Run in a Release build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/LaidOutLargeBill.h"
#include "bench/support/WorkCounter.h"
#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/document/TextDigest.h"
#include "model/document/XmlDocument.h"
#include "model/document/mdXMLControl.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

using qv::testing::BillBuilder;
using qv::bench::BuildScaled;

// Forgets a document's rows so that the next call makes them again. For
// the bill, the next run is a run after a change and back: a write was made
// (so nothing any object remembers of its values holds), and the bill's
// text is digested again (digesting another element replaces the one
// remembered).
void ForgetRows(qv::GeneratedDocument& document, const qv::clsPROBill& other) {
  document.BillDigest.reset();
  if (document.Kind != qv::ExportDocument::Bill) return;
  qv::NoteXmlWrite();
  benchmark::DoNotOptimize(qv::TextDigest::OfElement(other.XMLNode()));
}

// The first run of a bill makes the objects the generation keeps for it
// (which writes to their documents); the runs timed are those after it, as
// is a run after a change and back, made here once.
void GenerateBeforeTheTimedRuns(qv::GenerationEngine& engine, BillBuilder& builder, const qv::clsPROBill& other) {
  qv::GenerateBill(engine, builder.Shared());
  ForgetRows(engine.BillDocument, other);
  qv::GenerateBill(engine, builder.Shared());
}

template <bool (*Pipeline)(qv::GenerationEngine&, const std::shared_ptr<qv::clsPROBill>&)>
void Run(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  const qv::clsPROBill other;
  qv::GenerationEngine engine;
  GenerateBeforeTheTimedRuns(engine, builder, other);
  qv::bench::WorkCounter work;
  qv::bench::AllocationCounter allocations;
  for (auto _ : state) {
    work.Start();
    allocations.Start();
    // Only the pipeline timed runs again; the bill's list stays cached for
    // the two that copy it.
    if (Pipeline == qv::GenerateBill) ForgetRows(engine.BillDocument, other);
    ForgetRows(engine.CLSScheduleDocument, other);
    ForgetRows(engine.EstimateDocument, other);
    Pipeline(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
    allocations.Stop();
    work.Stop();
  }
  work.Report(state);
  allocations.Report(state);
  state.counters["bill_rows"] = static_cast<double>(engine.BillDocument.Items.ItemCount());
  state.counters["schedule_rows"] = static_cast<double>(engine.BillDocument.Schedules.ItemCount());
  state.counters["bill_text_MB"] = static_cast<double>(engine.BillDocument.BillDigest->Length()) / 1e6;
  state.SetComplexityN(state.range(0));
}

void BM_LargeBill_GenerateBill(benchmark::State& state) { Run<qv::GenerateBill>(state); }
void BM_LargeBill_GenerateCLSSchedule(benchmark::State& state) { Run<qv::GenerateCLSSchedule>(state); }
void BM_LargeBill_GenerateEstimate(benchmark::State& state) { Run<qv::GenerateEstimate>(state); }

// The floor under GenerateBill: every stored value of the bill decoded once
// and the same rows made again (one allocation each, as the generation makes
// them) with their kinds, texts and amounts, in one walk each.
std::size_t DecodeEveryValue(pugi::xml_node node) {
  std::size_t decoded = 0;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata) decoded += qv::XMLDecodeValue(c.value()).size();
    else if (c.type() == pugi::node_element) decoded += DecodeEveryValue(c);
  }
  // A parsed element holds its text itself.
  if (*node.value()) decoded += qv::XMLDecodeValue(node.value()).size();
  return decoded;
}

void MakeRows(const qv::clsPROExportItemHolder& from, qv::clsPROExportItemHolder& to) {
  to.Reserve(static_cast<std::size_t>(from.ItemCount()));
  for (const auto& row : from) {
    auto made = std::make_shared<qv::clsPROExportItem>();
    made->ItemType = row->ItemType;
    made->Text = row->Text;
    made->TTime = row->TTime;
    made->dDate = row->dDate;
    made->ItemNumber = row->ItemNumber;
    made->NoteText = row->NoteText;
    made->AdditionalText = row->AdditionalText;
    made->ProfitCosts = row->ProfitCosts;
    made->Dibs = row->Dibs;
    made->VAT = row->VAT;
    to.AddItem(std::move(made));
  }
}

// One run of the floor: the rows of the run before go first (their memory
// is used again, as the generation's is), then every value is decoded and
// the generation's rows made again.
struct Floor {
  Floor(const qv::clsPROBill& bill, const qv::GeneratedDocument& generated) : bill(bill), generated(generated) {
    MakeRows(generated.Items, items);
    MakeRows(generated.Schedules, schedules);
  }
  void Run() {
    items = {};
    schedules = {};
    benchmark::DoNotOptimize(DecodeEveryValue(bill.XMLNode().Raw()));
    MakeRows(generated.Items, items);
    MakeRows(generated.Schedules, schedules);
    benchmark::DoNotOptimize(items.ItemCount() + schedules.ItemCount());
  }
  const qv::clsPROBill& bill;
  const qv::GeneratedDocument& generated;
  qv::clsPROExportItemHolder items, schedules;
};

void BM_LargeBill_GenerateBillFloor(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  qv::GenerationEngine engine;
  qv::GenerateBill(engine, builder.Shared());
  // The first run counted (the only one, under callgrind) frees rows too.
  Floor floor(builder.Bill(), engine.BillDocument);
  qv::bench::WorkCounter work;
  qv::bench::AllocationCounter allocations;
  for (auto _ : state) {
    work.Start();
    allocations.Start();
    floor.Run();
    allocations.Stop();
    work.Stop();
  }
  work.Report(state);
  allocations.Report(state);
}

// The generation against its floor run by run: each iteration runs the
// floor and then the generation (after a change and back, as above), and
// reports the median of their ratios ("ratio") with the medians of their
// times. The two times of a pair are taken moments apart, so a change in
// the machine's speed (which moves the medians of the separate benchmarks
// by a third from one minute to the next on a shared machine) moves both.
void BM_LargeBill_GenerateBillAgainstFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  const qv::clsPROBill other;
  qv::GenerationEngine engine;
  GenerateBeforeTheTimedRuns(engine, builder, other);
  Floor floor(builder.Bill(), engine.BillDocument);
  std::vector<double> generation, floors, ratios;
  for (auto _ : state) {
    const auto start = Clock::now();
    floor.Run();
    const auto floorEnd = Clock::now();
    ForgetRows(engine.BillDocument, other);
    qv::GenerateBill(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
    const auto end = Clock::now();
    const double floorSeconds = std::chrono::duration<double>(floorEnd - start).count();
    const double generationSeconds = std::chrono::duration<double>(end - floorEnd).count();
    state.SetIterationTime(generationSeconds);
    generation.push_back(generationSeconds * 1e3);
    floors.push_back(floorSeconds * 1e3);
    ratios.push_back(generationSeconds / floorSeconds);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["ratio"] = median(ratios);
  state.counters["generation_ms"] = median(generation);
  state.counters["floor_ms"] = median(floors);
}

BENCHMARK(BM_LargeBill_GenerateBillFloor)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBill_GenerateBill)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBill_GenerateBillAgainstFloor)->Arg(4)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBill_GenerateCLSSchedule)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBill_GenerateEstimate)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The costs budget of the large bill with every part in a phase (the
// twelve phases of a new bill, incurred and estimated by turns).
void BM_LargeBill_GeneratePrecedentHB(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  std::vector<std::string> sections;
  for (int i = 1; i <= 12; ++i) {
    auto section = builder.Bill().AddPrecedentHBSection();
    section->Name(i == 6 ? "Expert reports" : "Phase " + std::to_string(i));
    sections.push_back(section->UniqueID());
  }
  long n = 0;
  for (const auto& part : builder.Bill().PartsCollection()) {
    part->PrecedentHBSectionUniqueID(sections[static_cast<std::size_t>(n % 12)]);
    part->HBWorkType(n % 2 ? "Incurred" : "Estimated");
    ++n;
  }
  qv::GenerationEngine engine;
  for (auto _ : state) {
    qv::GeneratePrecedentHB(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.PrecedentHBExportItems->GrandTotal());
  }
}

BENCHMARK(BM_LargeBill_GeneratePrecedentHB)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// One step of 20,000 attendances, one party of 20,000 scheduled attendances
// with notes, 300 parties with one scheduled attendance each.
void BM_QuadraticTraps(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder b;
  b.Bill().ShowNotesInBill(true);
  b.Bill().SeparatePartyAttendanceTypes(true);
  auto part = b.Part("Traps");
  auto group = b.Group("A", "Partner", "200.00");
  auto feeEarner = b.FeeEarner("JS", group);
  auto step = b.Step(part, "01/02/2010", "Long step");
  for (int a = 0; a < 20000; ++a) b.Attendance(step, feeEarner, "00:06", "Work " + std::to_string(a));
  auto big = b.Party(part, "Large party");
  big->ScheduleOfPersonalAttendances(true);
  for (int a = 0; a < 20000; ++a)
    b.Attendance(big, feeEarner, "00:06", "Attendance " + std::to_string(a))->Notes("Note " + std::to_string(a));
  for (int p = 0; p < 300; ++p) {
    auto party = b.Party(part, "Party " + std::to_string(p));
    party->ScheduleOfPersonalAttendances(true);
    b.Attendance(party, feeEarner, "00:12", "Single attendance");
  }
  const qv::clsPROBill other;
  qv::GenerationEngine engine;
  // 0: the bill alone; 1: the bill, the estimate and the CLS schedule.
  const bool allThree = state.range(0) == 1;
  for (auto _ : state) {
    ForgetRows(engine.BillDocument, other);
    ForgetRows(engine.CLSScheduleDocument, other);
    ForgetRows(engine.EstimateDocument, other);
    if (allThree) {
      qv::GenerateEstimate(engine, b.Shared());
      qv::GenerateCLSSchedule(engine, b.Shared());
    } else {
      qv::GenerateBill(engine, b.Shared());
    }
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
  }
  state.counters["bill_rows"] = static_cast<double>(engine.BillDocument.Items.ItemCount());
  state.counters["schedule_rows"] = static_cast<double>(engine.BillDocument.Schedules.ItemCount());
}

BENCHMARK(BM_QuadraticTraps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
