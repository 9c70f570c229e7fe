// The in-use tests over a large bill: 20,000 attendances spread over ten
// parts, 20 fee earners and 50 parties a part (a counter per fee earner in
// every party).
#include <benchmark/benchmark.h>

#include <string>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "model/billtools/mdUniqueIDInUseInPart.h"
#include "model/document/mdXMLControl.h"

namespace {

// Times the search for uses of a fee earner's ID, over the whole bill and part by part. The bill
// is put together as XML text, parsed once and shared by the benchmarks, which only read it. The
// first fee earner has an attendance in the very first step, while the last has none and is named
// only in party counters that stand at zero.
constexpr int kParts = 10;
constexpr int kFeeEarners = 20;
constexpr int kPartiesPerPart = 50;
constexpr int kAttendances = 20000;
constexpr int kAttendancesPerStep = 10;

// Gives ID100 to ID119, clear of the group's ID99 and the parts' ID500 to ID509.
std::string FeeEarnerID(int i) { return "ID" + std::to_string(100 + i); }

// The order number starts at 1 within a step, but the fee earner is an index from 0. Values are
// written in their encoded form: 01%2F02%2F2010 stands for 01/02/2010, and a plus sign for a
// space.
std::string Attendance(int n, int feeEarner) {
  return "<attendance><orderid>" + std::to_string(n) + "</orderid><feeearneruniqueid>" + FeeEarnerID(feeEarner) +
         "</feeearneruniqueid><ddate>01%2F02%2F2010</ddate><description>Attendance+on+client</description>"
         "<ttime>0%3A06</ttime><travelandwaiting>False</travelandwaiting><counsel>False</counsel>"
         "<advocacy>False</advocacy><timedtelephoneattendance>False</timedtelephoneattendance>"
         "<timedletterout>False</timedletterout><other>False</other><estimated>False</estimated>"
         "<partclaimed>False</partclaimed><includeinenhancements>False</includeinenhancements>"
         "<enhancementuniqueid></enhancementuniqueid><includeinclsscheduleenhancements>False"
         "</includeinclsscheduleenhancements><clsscheduleenhancementuniqueid></clsscheduleenhancementuniqueid>"
         "<billfee>False</billfee><notes></notes></attendance>";
}

std::string BillText() {
  // The counter of 1000 lies above every ID written below, the highest being ID509.
  std::string t = "<qmrbill><idcounter>1000</idcounter><feeearnergroups><feeearnergroup><orderid>1</orderid>"
                  "<uniqueid>ID99</uniqueid></feeearnergroup></feeearnergroups><feeearners>";
  for (int f = 0; f < kFeeEarners; ++f)
    t += "<feeearner><orderid>" + std::to_string(f + 1) + "</orderid><uniqueid>" + FeeEarnerID(f) +
         "</uniqueid><groupuniqueid>ID99</groupuniqueid></feeearner>";
  t += "</feeearners><parts>";
  // Runs on through all steps and parts, so the fee earners keep rotating: the first step takes
  // indexes 0 to 9, the second 10 to 18 and then 0 again.
  int attendance = 0;
  for (int p = 0; p < kParts; ++p) {
    t += "<part><orderid>" + std::to_string(p + 1) + "</orderid><uniqueid>ID" + std::to_string(500 + p) +
         "</uniqueid><chronologysteps>";
    // 20000 / 10 / 10 gives 200 steps a part. The division drops remainders, so totals that don't
    // divide evenly would yield fewer attendances than kAttendances says.
    for (int s = 0; s < kAttendances / kParts / kAttendancesPerStep; ++s) {
      t += "<chronologystep><orderid>" + std::to_string(s + 1) + "</orderid><attendances>";
      for (int a = 0; a < kAttendancesPerStep; ++a, ++attendance)
        t += Attendance(a + 1, attendance % (kFeeEarners - 1));  // the last fee earner does nothing
      t += "</attendances></chronologystep>";
    }
    t += "</chronologysteps><parties>";
    for (int y = 0; y < kPartiesPerPart; ++y) {
      t += "<party><orderid>" + std::to_string(y + 1) + "</orderid><commscounters>";
      // Names the idle fee earner too, with no time and zero counts, so finding the ID in a
      // counter is not by itself a use. The bill holds 10 x 50 x 20 = 10,000 of these counters.
      for (int f = 0; f < kFeeEarners; ++f)
        t += "<commscounter><feeearneruniqueid>" + FeeEarnerID(f) +
             "</feeearneruniqueid><combinedtime></combinedtime><calls>0</calls><lettersin>0</lettersin>"
             "<lettersout>0</lettersout></commscounter>";
      t += "</commscounters></party>";
    }
    t += "</parties></part>";
  }
  return t + "</parts></qmrbill>";
}

// Built on the first call and kept until the program ends. Benchmarks fetch it before their loops,
// so the parsing is not timed.
const qv::clsPROBill& LargeBill() {
  static const auto bill = [] {
    qv::XmlNode root = qv::LoadXMLRoot(BillText(), "qmrbill");
    return std::make_shared<qv::clsPROBill>(qv::kAdopt, root);
  }();
  return *bill;
}

void BM_InUseInBill_UsedFeeEarner(benchmark::State& state) {
  const auto& bill = LargeBill();
  for (auto _ : state) benchmark::DoNotOptimize(qv::UniqueIDInUseInBill(bill, FeeEarnerID(0)));
}
BENCHMARK(BM_InUseInBill_UsedFeeEarner)->Unit(benchmark::kMillisecond);

void BM_InUseInBill_IdleFeeEarner(benchmark::State& state) {
  const auto& bill = LargeBill();
  // The idle case is only measured if the ID counts as unused in spite of its zero counters, so
  // this is checked once before timing.
  if (qv::UniqueIDInUseInBill(bill, FeeEarnerID(kFeeEarners - 1))) state.SkipWithError("idle fee earner in use");
  for (auto _ : state) benchmark::DoNotOptimize(qv::UniqueIDInUseInBill(bill, FeeEarnerID(kFeeEarners - 1)));
}
BENCHMARK(BM_InUseInBill_IdleFeeEarner)->Unit(benchmark::kMillisecond);

// One iteration makes 200 calls, 10 parts by 20 fee earners, and the time reported is for all of
// them together.
void BM_InUseInPart_EveryFeeEarnerOfEveryPart(benchmark::State& state) {
  const auto& bill = LargeBill();
  for (auto _ : state)
    for (const auto& part : bill.PartsCollection())
      for (int f = 0; f < kFeeEarners; ++f)
        benchmark::DoNotOptimize(qv::UniqueIDInUseInPart(bill, FeeEarnerID(f), *part));
}
BENCHMARK(BM_InUseInPart_EveryFeeEarnerOfEveryPart)->Unit(benchmark::kMillisecond);

}  // namespace
