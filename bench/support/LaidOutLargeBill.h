#pragma once

// The large bill of the generation benchmarks, laid out like a real one
// (about 22,900 entries and a 15.5 MB file at its whole size), shared by the
// benchmarks of generation and of the program.

#include <memory>
#include <string>
#include <vector>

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
#include "support/BillBuilder.h"

namespace qv::bench {

using qv::testing::BillBuilder;

inline std::string Date(long n) {
  return std::to_string(10 + n % 18) + "/" + std::to_string(1 + (n / 18) % 12) + "/20" +
         std::to_string(10 + (n / 216) % 10);
}

inline std::string Minutes(long m) { return m < 10 ? "00:0" + std::to_string(m) : "00:" + std::to_string(m); }

// A bill of 10 parts, each with `steps` chronology steps of 50 attendances
// and 2 disbursements, 10 parties of `partyWork` attendances with their
// counters, `documents` documents items and `otherWork` other work; 6 fee
// earner groups (2 CLS), 30 fee earners, 3 counsel, 2 enhancements a part.
// 6 Column, organised by group, attendance types, travel and waiting and
// additional liabilities separated, inline enhancements, every party's
// attendances in schedules, notes on one entry in ten, part summaries.
// Entries are numbered in their texts from `firstEntry`: bills of the same
// shape with other numbers hold other words.
inline void LargeBill(BillBuilder& b, long steps, long partyWork, long documents, long otherWork,
                      long firstEntry = 0) {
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

  long n = firstEntry;  // every entry's running number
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
inline void BuildScaled(BillBuilder& b, long quarters, long firstEntry = 0) {
  LargeBill(b, 5 * quarters, 25 * quarters, 50 * quarters, 12 * quarters + quarters / 2, firstEntry);
}

}  // namespace qv::bench
