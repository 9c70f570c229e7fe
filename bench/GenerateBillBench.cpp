// The layout of a bill grows linearly with its entries: lookups by unique ID
// and by OrderID are built once per generation. Run with scripts/bench.
#include <benchmark/benchmark.h>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/document/TextDigest.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/LargeBill.h"
#include "support/FakeServices.h"

namespace {

void BM_GenerateBill(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  qv::testing::FillLargeBill(builder, state.range(0));
  const qv::clsPROBill other;
  qv::GenerationEngine engine;
  for (auto _ : state) {
    // Generate every time, digesting the bill's text again as after a change
    // (digesting another element replaces the one remembered).
    engine.BillDocument.BillDigest.reset();
    benchmark::DoNotOptimize(qv::TextDigest::OfElement(other.XMLNode()));
    qv::GenerateBill(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_GenerateBill)->RangeMultiplier(4)->Range(256, 4096)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
