// Merging a large part into another: 2,000 party attendances, 2,000 other
// disbursements and 2,000 documents items, into a part that already holds
// as many.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdMergeParts.h"

namespace {

// Times the merge of one filled part into another of the same bill. Both parts get the same number
// of entries and share one fee earner, and they are filled anew for each iteration.
constexpr int kItems = 2000;

void Fill(qv::clsPROPart& part, const std::string& feeEarner) {
  auto party = part.AddParty();
  party->Name("Claimant");
  for (int i = 0; i < kItems; ++i) {
    auto attendance = party->AddAttendance();
    attendance->FeeEarnerUniqueID(feeEarner);
    // The remainder keeps the day to one digit, so the leading zero always fits: 09 is followed by
    // 01.
    attendance->dDate("0" + std::to_string(1 + i % 9) + "/01/2020");
    attendance->TTime("0:06");
    part.AddOtherDisbursement()->Amount("10.00");
    auto item = part.AddDocumentsItem();
    item->FeeEarnerUniqueID(feeEarner);
    item->TTime("0:06");
  }
}

void BM_MergeParts(benchmark::State& state) {
  for (auto _ : state) {
    // A merge changes the parts it is given, so each iteration needs new ones, and building them
    // must stay out of the time.
    state.PauseTiming();
    auto bill = std::make_shared<qv::clsPROBill>();
    auto feeEarner = bill->AddFeeEarner();
    auto source = bill->AddPart();
    auto destination = bill->AddPart();
    Fill(*source, feeEarner->UniqueID());
    Fill(*destination, feeEarner->UniqueID());
    state.ResumeTiming();
    qv::MergeParts(*source, *destination);
  }
}
BENCHMARK(BM_MergeParts)->Unit(benchmark::kMillisecond);

}  // namespace
