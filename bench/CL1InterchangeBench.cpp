// Claim-form import and export stay linear: the import finds the step of a
// date through an index and renders the steps once; the export reads the
// bill's lists once each. Run with scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Export.h"
#include "claimform/mdCL1Import.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/LargeBill.h"
#include "support/FakeServices.h"

namespace {

std::string TwoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 20,000 "H" items over 2,000 dates, ten to a date, the dates interleaved.
void BM_ImportCL1TimeItems(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::clsCL1Form form;
  auto group = form.AddFeeEarnerGroup();
  auto feeEarner = form.AddFeeEarner();
  feeEarner->GroupUniqueID(group->UniqueID());
  const long items = state.range(0), dates = items / 10;
  for (long i = 0; i < items; ++i) {
    const long d = i % dates;
    auto item = form.AddScheduleOfTimeItem();
    item->Code("HOT");
    item->FeeEarnerUniqueID(feeEarner->UniqueID());
    item->dDate(TwoDigits(d % 28 + 1) + "/" + TwoDigits(d / 28 % 12 + 1) + "/" + TwoDigits(d / 336 % 30));
    item->TTime("00:30");
  }
  for (auto _ : state) {
    qv::testing::BillBuilder builder;
    auto part = builder.Part("Part 1");
    qv::CL1ImportIdMap map;
    qv::ImportCL1(form, builder.Bill(), *part, map);
    benchmark::DoNotOptimize(part->ChronologyStepsCollection().size());
  }
}

// The generation benchmark's large bill: four parts, 4,096 steps of three
// attendances and a disbursement, twenty fee earners in four groups.
void BM_ExportCL1(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  qv::testing::FillLargeBill(builder, state.range(0));
  for (auto _ : state) {
    qv::clsCL1Form form;
    qv::CL1ExportIdMap map;
    qv::ExportCL1(builder.Bill(), form, map);
    benchmark::DoNotOptimize(form.ScheduleOfTimeItemsCollection().size());
  }
}

BENCHMARK(BM_ImportCL1TimeItems)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCL1)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
