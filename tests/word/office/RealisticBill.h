#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "support/BillBuilder.h"

namespace qv::testing {

/// A description of about `length` characters, cut at a word, in the words
/// of an ordinary personal-injury file; `seed` varies the wording.
inline std::string Description(std::size_t length, std::size_t seed) {
  static const char* const kSentences[] = {
      "Attendance on client by telephone regarding the medical report and the next steps in the claim",
      "Perusing and considering the Defendant's insurers' letter of response, denying liability in part and "
      "raising contributory negligence",
      "Drafting witness statement of Mrs Brontë, with the exhibits of her losses (wage slips, receipts, "
      "travel costs) and sending it to her for approval",
      "Letter to the orthopaedic expert, Mr Hughes, with instructions, the joint letter of instruction and the "
      "GP records (300 pages)",
      "Preparing the schedule of special damages; considering the care claim and the evidence of the "
      "claimant's family on the hours given",
      "Attending the hearing at Leeds County Court on the application for an extension of time for service of "
      "the expert evidence"};
  std::string text;
  for (std::size_t i = seed; text.size() < length; ++i) {
    if (!text.empty()) text += "; ";
    text += kSentences[i % (sizeof kSentences / sizeof *kSentences)];
  }
  if (text.size() > length) {
    const std::size_t cut = text.rfind(' ', length);
    text.resize(cut == std::string::npos ? length : cut);
  }
  while (!text.empty() && (text.back() == ';' || text.back() == ',')) text.pop_back();
  return text;
}

/// A bill whose rows fill several pages: three parts (the second with two
/// parties, the third a short one), steps with attendances whose
/// descriptions run to 60, 150 and 250 characters, bulk profit costs and
/// disbursements from a few pounds to £9,999,999.99 (two of that size,
/// legal-aid disbursements on different pages, so that the bold totals of a
/// money column run to tens of millions in every layout), two inter partes
/// groups and a legal-aid one, each
/// inter partes group its own group on the CLS schedule; the parties' timed
/// attendances go to schedules.
inline void FillRealisticBill(BillBuilder& b, int stepsPerPart = 9) {
  // The parts first: a group takes its hourly rate in the parts there are.
  const char* const partNames[] = {"Liability and quantum", "Trial preparation", "Costs"};
  std::vector<std::shared_ptr<clsPROPart>> parts;
  for (const char* name : partNames) parts.push_back(b.Part(name));
  auto partner = b.Group("A", "Partner", "250.00");
  auto solicitor = b.Group("B", "Solicitor", "185.00");
  auto legalAid = b.Group("C", "Legal Aid Solicitor", "95.00", true);
  partner->CLSScheduleGroupUniqueID(partner->UniqueID());
  solicitor->CLSScheduleGroupUniqueID(solicitor->UniqueID());
  const auto js = b.FeeEarner("JS", partner);
  const auto ab = b.FeeEarner("AB", solicitor);
  const auto la = b.FeeEarner("LA", legalAid);
  const std::vector<std::shared_ptr<clsPROFeeEarner>> feeEarners = {js, ab, la};
  static const std::size_t kLengths[] = {60, 150, 250};
  static const char* const kAmounts[] = {"12.50", "187.20", "1450.00", "23875.55", "412300.00", "86.40"};
  std::size_t n = 0;
  for (int p = 0; p < 3; ++p) {
    const auto& part = parts[static_cast<std::size_t>(p)];
    const int steps = p == 2 ? 2 : stepsPerPart;
    for (int s = 0; s < steps; ++s, ++n) {
      const std::string date = std::to_string(1 + s % 27) + "/0" + std::to_string(1 + p * 3 + s % 3) + "/2011";
      auto step = b.Step(part, (date.size() < 10 ? "0" : "") + date, Description(kLengths[(n + 1) % 3], n));
      for (int a = 0; a < 3; ++a)
        b.Attendance(step, feeEarners[static_cast<std::size_t>((n + a) % 3)],
                     "0" + std::to_string(1 + (n + a) % 4) + ":" + (a % 2 ? "30" : "06"),
                     Description(kLengths[(n + a) % 3], n + a + 1));
      if (s % 3 == 1) {
        auto bulk = step->AddBulkProfitCostsItem();
        bulk->Description(Description(kLengths[n % 3], n + 4));
        bulk->Amount(n == 4 ? "1234567.89" : kAmounts[n % 6]);
      }
      const std::string amount = kAmounts[(n + 2) % 6];
      auto disbursement = b.Disbursement(step, amount, n % 2 ? "0.00" : "17.28", Description(kLengths[n % 3], n + 2));
      if (p < 2 && s == 2) {
        auto big = b.Disbursement(step, "9999999.99", "0.00", Description(150, n + 3));
        big->CLS(true);
      }
    }
    if (p == 1) {
      for (const char* name : {"Claimant", "Defendant's insurers, Northern Mutual plc"}) {
        auto party = b.Party(part, name);
        party->ScheduleOfTimedAttendances(true);
        for (int a = 0; a < 3; ++a)
          b.Attendance(party, feeEarners[static_cast<std::size_t>(a % 2)], "00:" + std::to_string(12 + 6 * a),
                       Description(kLengths[a], n + a), "0" + std::to_string(2 + a) + "/05/2011");
      }
    }
  }
}

/// A long bill as a firm drafts one: `entries` timed attendances and
/// disbursements in two parts (a partner's, a solicitor's and a legal-aid
/// solicitor's attendances, and a disbursement every third step, one of
/// them £1,234,567.89), with the descriptions of an ordinary
/// personal-injury file; a hundred entries make about three hundred rows.
inline void FillLongBill(BillBuilder& b, int entries) {
  const std::vector<std::shared_ptr<clsPROPart>> parts = {b.Part("Liability and quantum"), b.Part("Costs")};
  auto partner = b.Group("A", "Partner", "250.00");
  auto solicitor = b.Group("B", "Solicitor", "185.00");
  auto legalAid = b.Group("C", "Legal Aid Solicitor", "95.00", true);
  const std::vector<std::shared_ptr<clsPROFeeEarner>> feeEarners = {
      b.FeeEarner("JS", partner), b.FeeEarner("AB", solicitor), b.FeeEarner("LA", legalAid)};
  static const std::size_t kLengths[] = {60, 150, 40, 250, 90};
  static const char* const kAmounts[] = {"12.50", "187.20", "45.00", "1450.00", "86.40", "310.00"};
  std::shared_ptr<clsPROChronologyStep> step;
  bool bigOne = false;
  for (int n = 0; n < entries; ++n) {
    const auto& part = parts[n < entries * 4 / 5 ? 0 : 1];
    const auto i = static_cast<std::size_t>(n);
    if (n % 4 == 0) {
      const std::string date = std::to_string(10 + n / 4 % 18) + "/" + std::to_string(10 + n / 72 % 3) + "/2012";
      step = b.Step(part, date, Description(kLengths[i / 4 % 5], i / 4));
    }
    if (n % 12 == 3) {
      // The big one half-way, among the ordinary ones.
      const bool big = !bigOne && n >= entries / 2;
      bigOne = bigOne || big;
      b.Disbursement(step, big ? "1234567.89" : kAmounts[i / 12 % 6], big ? "0.00" : "17.28",
                     big ? "Counsel's fee for the trial, with the brief and the refresher"
                         : Description(kLengths[i % 5], i + 2));
      continue;
    }
    b.Attendance(step, feeEarners[i % 3], "0" + std::to_string(i % 3) + ":" + (n % 2 ? "30" : "12"),
                 Description(kLengths[(i + 1) % 5], i + 1));
  }
}

}  // namespace qv::testing
