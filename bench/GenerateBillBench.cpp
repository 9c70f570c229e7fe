// The layout of a bill grows linearly with its entries: lookups by unique ID
// and by OrderID are built once per generation. Run with scripts/bench.
#include <benchmark/benchmark.h>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

void BM_GenerateBill(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  std::vector<std::shared_ptr<qv::clsPROFeeEarner>> feeEarners;
  for (int g = 0; g < 4; ++g) {
    auto group = builder.Group("G" + std::to_string(g), "", "150.00", g % 2 == 0);
    for (int f = 0; f < 5; ++f) feeEarners.push_back(builder.FeeEarner("F" + std::to_string(g * 5 + f), group));
  }
  const long steps = state.range(0);
  for (int p = 0; p < 4; ++p) {
    auto part = builder.Part("Part " + std::to_string(p));
    for (long s = 0; s < steps / 4; ++s) {
      auto step = builder.Step(part, "01/02/2010", "Step");
      for (int a = 0; a < 3; ++a)
        builder.Attendance(step, feeEarners[static_cast<std::size_t>((s + a) % 20)], "00:30", "Work");
      builder.Disbursement(step, "10.00");
    }
  }
  qv::GenerationEngine engine;
  for (auto _ : state) {
    engine.BillDocument.BillText.clear();  // generate every time
    qv::GenerateBill(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
  }
  state.SetComplexityN(steps);
}

BENCHMARK(BM_GenerateBill)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
