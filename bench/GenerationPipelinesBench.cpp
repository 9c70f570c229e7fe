// The three generation pipelines on a large bill laid out like a real one,
// at a quarter, a half and the whole of its size, and a bill built to catch
// work that grows with the square of a list. Run in a Release build.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/document/mdXMLControl.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

using qv::testing::BillBuilder;

std::string Date(long n) {
  return std::to_string(10 + n % 18) + "/" + std::to_string(1 + (n / 18) % 12) + "/20" +
         std::to_string(10 + (n / 216) % 10);
}

std::string Minutes(long m) { return m < 10 ? "00:0" + std::to_string(m) : "00:" + std::to_string(m); }

// A bill of 10 parts, each with `steps` chronology steps of 50 attendances
// and 2 disbursements, 10 parties of `partyWork` attendances with their
// counters, `documents` documents items and `otherWork` other work; 6 fee
// earner groups (2 CLS), 30 fee earners, 3 counsel, 2 enhancements a part.
// 6 Column, organised by group, attendance types, travel and waiting and
// additional liabilities separated, inline enhancements, every party's
// attendances in schedules, notes on one entry in ten, part summaries.
void LargeBill(BillBuilder& b, long steps, long partyWork, long documents, long otherWork) {
  qv::clsPROBill& bill = b.Bill();
  bill.BillType("6 Column");
  bill.OrganiseByFeeEarnerGroup(true);
  bill.SeparatePartyAttendanceTypes(true);
  bill.SeparateTravelAndWaiting(true);
  bill.SeparateAdditionalLiabilities(true);
  bill.InlineEnhancements(true);
  bill.ShowNotesInBill(true);
  bill.PartSummaries(true);

  // The parts first: a group made afterwards gets its rates for every part.
  std::vector<std::shared_ptr<qv::clsPROPart>> parts;
  for (int p = 0; p < 10; ++p) parts.push_back(b.Part("Part " + std::to_string(p + 1)));

  std::vector<std::shared_ptr<qv::clsPROFeeEarner>> feeEarners;
  std::vector<std::shared_ptr<qv::clsPROFeeEarnerGroup>> groups;
  for (int g = 0; g < 6; ++g) {
    groups.push_back(b.Group("G" + std::to_string(g), "Grade " + std::to_string(g),
                             std::to_string(100 + 25 * g) + ".00", g >= 4));
    for (int f = 0; f < 5; ++f) feeEarners.push_back(b.FeeEarner("F" + std::to_string(g * 5 + f), groups.back()));
  }
  groups[0]->CLSScheduleGroupUniqueID(groups[4]->UniqueID());
  groups[1]->CLSScheduleGroupUniqueID(groups[4]->UniqueID());
  std::vector<std::shared_ptr<qv::clsPROCounsel>> counsel;
  for (int c = 0; c < 3; ++c) {
    counsel.push_back(bill.AddCounsel());
    counsel.back()->Name("Counsel " + std::to_string(c));
    counsel.back()->SuccessFee(c == 0);
    counsel.back()->SuccessFeeRate("50");
  }

  long n = 0;  // every entry's running number
  auto feeEarner = [&] { return feeEarners[static_cast<std::size_t>(n % 30)]; };
  auto noted = [&](auto& entry) {
    if (n % 10 == 0) entry->Notes("Note on entry " + std::to_string(n));
  };

  for (int p = 0; p < 10; ++p) {
    const auto& part = parts[static_cast<std::size_t>(p)];
    part->VAT(true);
    part->VATRate("20.00");
    part->Enhance(true);
    part->SuccessFee(p % 3 == 0);
    part->SuccessFeeRate("25");
    part->CareAndConduct(p % 2 == 0);
    part->CareAndConductRate("50");
    std::vector<std::string> enhancements;
    for (int e = 0; e < 2; ++e) {
      auto enhancement = part->AddEnhancement();
      enhancement->Name(e == 0 ? "Urgency" : "Complexity");
      enhancement->Rate(e == 0 ? "25" : "15");
      enhancements.push_back(enhancement->UniqueID());
    }
    auto enhance = [&](auto& entry) {
      if (n % 7 == 0) entry->EnhancementUniqueID(enhancements[static_cast<std::size_t>(n % 2)]);
    };

    for (long s = 0; s < steps; ++s) {
      auto step = b.Step(part, Date(s), "Step " + std::to_string(s + 1));
      for (int a = 0; a < 50; ++a, ++n) {
        auto attendance = b.Attendance(step, feeEarner(), Minutes(6 + 6 * (a % 9)),
                                       "Work " + std::to_string(n), Date(s));
        attendance->TravelAndWaiting(n % 13 == 0);
        noted(attendance);
      }
      for (int d = 0; d < 2; ++d, ++n) {
        auto disbursement = b.Disbursement(step, "125.00", "25.00", "Fee " + std::to_string(n));
        if (d == 1) {
          disbursement->Counsel(true);
          disbursement->CounselUniqueID(counsel[static_cast<std::size_t>(s % 3)]->UniqueID());
          disbursement->SuccessFee(s % 3 == 0);
          disbursement->AdditionalLiability(s % 5 == 0);
        }
        noted(disbursement);
      }
    }

    for (int q = 0; q < 10; ++q) {
      auto party = b.Party(part, "Party " + std::to_string(q + 1));
      party->ScheduleOfPersonalAttendances(true);
      party->ScheduleOfTimedLettersOut(true);
      party->ScheduleOfTimedTelephoneAttendances(true);
      party->ScheduleOfOtherAttendances(true);
      party->ScheduleOfTimedAttendances(true);
      for (long a = 0; a < partyWork; ++a, ++n) {
        auto attendance = b.Attendance(party, feeEarner(), Minutes(6 + 6 * (a % 9)),
                                       "Attendance " + std::to_string(n), Date(a));
        switch (a % 5) {
          case 1: attendance->TimedLetterOut(true); break;
          case 2: attendance->TimedTelephoneAttendance(true); break;
          case 3: attendance->Other(true); break;
          default: break;
        }
        enhance(attendance);
        noted(attendance);
      }
      long c = 0;
      for (const auto& counter : party->CommsCountersCollection()) {
        counter->Calls(++c % 7);
        counter->LettersIn(c % 5);
        counter->LettersOut(c % 3);
      }
    }

    part->ScheduleOfDocuments(true);
    for (long d = 0; d < documents; ++d, ++n) {
      auto item = b.DocumentsItem(part, feeEarner(), "00:30", "Document " + std::to_string(n), Date(d));
      enhance(item);
      noted(item);
    }
    for (long w = 0; w < otherWork; ++w, ++n) {
      auto attendance = b.Attendance(part, feeEarner(), "01:00", "Other work " + std::to_string(n), Date(w));
      noted(attendance);
    }
  }
}

// The size: 1 a quarter, 2 a half, 4 the whole.
void BuildScaled(BillBuilder& b, long quarters) {
  LargeBill(b, 5 * quarters, 25 * quarters, 50 * quarters, 12 * quarters + quarters / 2);
}

template <bool (*Pipeline)(qv::GenerationEngine&, const std::shared_ptr<qv::clsPROBill>&)>
void Run(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  qv::GenerationEngine engine;
  qv::GenerateBill(engine, builder.Shared());
  for (auto _ : state) {
    // Only the pipeline timed runs again; the bill's list stays cached for
    // the two that copy it.
    if (Pipeline == qv::GenerateBill) engine.BillDocument.BillText.clear();
    engine.CLSScheduleDocument.BillText.clear();
    engine.EstimateDocument.BillText.clear();
    Pipeline(engine, builder.Shared());
    benchmark::DoNotOptimize(engine.BillDocument.Items.ItemCount());
  }
  state.counters["bill_rows"] = static_cast<double>(engine.BillDocument.Items.ItemCount());
  state.counters["schedule_rows"] = static_cast<double>(engine.BillDocument.Schedules.ItemCount());
  state.counters["bill_text_MB"] = static_cast<double>(engine.BillDocument.BillText.size()) / 1e6;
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

void BM_LargeBill_GenerateBillFloor(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  BillBuilder builder;
  BuildScaled(builder, state.range(0));
  qv::GenerationEngine engine;
  qv::GenerateBill(engine, builder.Shared());
  // As in the generation, the rows of the run before go first, and their
  // memory is used again.
  qv::clsPROExportItemHolder items, schedules;
  for (auto _ : state) {
    items = {};
    schedules = {};
    benchmark::DoNotOptimize(DecodeEveryValue(builder.Bill().XMLNode().Raw()));
    MakeRows(engine.BillDocument.Items, items);
    MakeRows(engine.BillDocument.Schedules, schedules);
    benchmark::DoNotOptimize(items.ItemCount() + schedules.ItemCount());
  }
}

BENCHMARK(BM_LargeBill_GenerateBillFloor)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeBill_GenerateBill)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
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
  qv::GenerationEngine engine;
  // 0: the bill alone; 1: the bill, the estimate and the CLS schedule.
  const bool allThree = state.range(0) == 1;
  for (auto _ : state) {
    engine.BillDocument.BillText.clear();
    engine.CLSScheduleDocument.BillText.clear();
    engine.EstimateDocument.BillText.clear();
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
