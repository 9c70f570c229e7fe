// A claim form of many time items loads (with its derived lists) and saves
// in time linear in its items. Run with scripts/bench ClaimFormBench.
#include <benchmark/benchmark.h>

#include <string>

#include "claimform/clsCL1Form.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace {

// A form file of n time items over four fee earners of two groups, with
// some disbursements and FAS items, in the order the sibling product writes.
std::string FormFile(long n) {
  qv::testing::FakeContext fakes;
  qv::clsCL1Form form;
  for (int g = 0; g < 2; ++g) form.AddFeeEarnerGroup()->HourlyRate("150.00");
  for (int f = 0; f < 4; ++f) form.AddFeeEarner()->GroupUniqueID(form.FeeEarnerGroup(f % 2 + 1)->UniqueID());
  for (long i = 0; i < n; ++i) {
    const auto item = form.AddScheduleOfTimeItem();
    item->FeeEarnerUniqueID(form.FeeEarner(i % 4 + 1)->UniqueID());
    item->dDate("05/03/08");
    item->Code(i % 3 ? "AOT" : "DAN");
    item->Description(i % 2 ? "Attendance on client" : "");
    item->TTime("00:30");
    item->Advocacy(i % 5 == 0);
  }
  for (long i = 0; i < n / 10; ++i) {
    form.AddDisbursement()->Counsel(i % 2 == 0);
    form.AddFASItem()->BoltOnDescription(i % 2 ? "bolt-on" : "");
  }
  form.FormType("Claim1A");
  form.ExcludeNonAdvocacy(true);
  return form.XMLOutput();
}

void BM_ClaimFormLoadSave(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::TempFolder folder(qv::testing::TempFolder::MemoryBacked());
  const std::string in = folder / "in.cl1";
  const std::string out = folder / "out.cl1";
  qv::testing::TempFolder::Put(in, FormFile(state.range(0)));
  for (auto _ : state) {
    qv::clsCL1Form form;
    if (!form.LoadXML(in)) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(form.ScheduleOfTimeItemsForExportCollection().size());
    form.SaveXML(out);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ClaimFormLoadSave)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
