/*
 * Builds a bill from the top down, passing each new object through Fill as it is added: the bill,
 * its groups and fee earners, the sheet items and people, then the parts with their entries. Fill
 * works from each object's own property table, so a property added to an entity is covered without
 * a change here. Every choice is drawn from one generator through Between, so adding, removing or
 * reordering a single draw changes the rest of the bill that a seed gives.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/entities/clsPROSuccessFee.h"

namespace qv::testing {

/// Makes a bill at random, reproducibly from a seed: every kind of entry,
/// every stored property of each given a random value of its kind (texts
/// with Windows-1252 letters, XML's special characters and the coding's own
/// "%" and "+"). Identities and order are left as the adds give them, so
/// the bill keeps its invariants.
class RandomBill {
 public:
  // The seed fixes the sequence of bills, not each bill: a second call of Make on the same object
  // carries on from where the first left the generator.
  explicit RandomBill(std::uint32_t seed) : random_(seed) {}

  /// A bill of about `entries` entries.
  std::shared_ptr<clsPROBill> Make(int entries) {
    auto bill = std::make_shared<clsPROBill>();
    Fill(*bill);
    // The number is kept, as the fee earners below choose their group from 1 to this count; the
    // groups must therefore exist first.
    const int groups = Between(1, 3);
    for (int i = 0; i < groups; ++i) Fill(*bill->AddFeeEarnerGroup());
    const int feeEarners = Between(1, 4);
    for (int i = 0; i < feeEarners; ++i) {
      auto fe = bill->AddFeeEarner();
      Fill(*fe);
      // Fill leaves out elements whose names contain "uniqueid", so links between objects are set
      // by hand.
      fe->GroupUniqueID(bill->FeeEarnerGroup(Between(1, groups))->UniqueID());
    }
    for (int i = Between(0, 2); i > 0; --i) Fill(*bill->AddCounsel());
    for (int i = Between(0, 2); i > 0; --i) Fill(*bill->AddCaseParty());
    for (int i = Between(0, 2); i > 0; --i) Fill(*bill->AddFrontSheetItem());
    for (int i = Between(0, 1); i > 0; --i) Fill(*bill->AddBackSheetItem());

    const int parts = Between(1, 3);
    int left = entries;
    for (int p = 0; p < parts; ++p) {
      auto part = bill->AddPart();
      Fill(*part);
      for (int i = Between(0, 1); i > 0; --i) Fill(*part->AddEnhancement());
      for (int i = Between(0, 1); i > 0; --i) Fill(*part->AddSplitParty());
      // The last part takes whatever the divisions left over: 10 entries over 3 parts give 10/3 =
      // 3, then 7/2 = 3, then 4.
      const int share = p + 1 == parts ? left : left / (parts - p);
      left -= share;
      AddEntries(*bill, *part, share);
    }
    return bill;
  }

 private:
  // count is the number of draws, not of entries made: a draw may add nothing (case 6 before any
  // party) or up to three (the default: step, attendance, disbursement). step and party hold the
  // latest of this part only, so children never go to another part's.
  void AddEntries(clsPROBill& bill, clsPROPart& part, int count) {
    std::shared_ptr<clsPROChronologyStep> step;
    std::shared_ptr<clsPROParty> party;
    for (int i = 0; i < count; ++i) {
      switch (Between(0, 9)) {
        case 0:
          step = part.AddChronologyStep();
          Fill(*step);
          break;
        case 1:
          party = part.AddParty();
          Fill(*party);
          break;
        case 2:
          Fill(*part.AddDocumentsItem());
          break;
        case 3:
          Fill(*part.AddOtherWorkAttendance());
          break;
        case 4:
          Fill(*part.AddOtherDisbursement());
          break;
        case 5:
          Fill(*part.AddOtherWorkBulkProfitCostsItem());
          break;
        case 6:
          if (party) Fill(*party->AddDisbursement());
          break;
        case 7:
          if (step) Fill(*step->AddSuccessFee());
          if (step) Fill(*step->AddBulkProfitCostsItem());
          break;
        // Drawn for 8 and 9. It makes the step it needs, where case 7 does without.
        default:
          if (!step) {
            step = part.AddChronologyStep();
            Fill(*step);
          }
          auto attendance = step->AddAttendance();
          Fill(*attendance);
          // Between needs low <= high, so an empty list must not reach it.
          if (bill.FeeEarnersList().Count() > 0)
            attendance->FeeEarnerUniqueID(
                bill.FeeEarner(Between(1, static_cast<int>(bill.FeeEarnersList().Count())))->UniqueID());
          if (step) Fill(*step->AddDisbursement());
          break;
      }
    }
  }

  /// Every stored property but the identities and the order gets a value.
  void Fill(StoredObject& object) {
    for (const PropertyInfo& p : object.Info().Properties()) {
      // Comes before the string is built, which must not be given a null pointer.
      if (p.element == nullptr) continue;
      const std::string element = p.element;
      if (element == "uniqueid" || element == "orderid" || element == "idcounter" ||
          element.find("uniqueid") != std::string::npos)
        continue;
      switch (p.kind) {
        case PropertyKind::Bool:
          object.WriteProperty(p.name, Between(0, 1) ? "True" : "False");
          break;
        case PropertyKind::Whole:
          object.WriteProperty(p.name, std::to_string(Between(-5, 100000)));
          break;
        case PropertyKind::Text:
        case PropertyKind::Money:
        case PropertyKind::Percent:
        case PropertyKind::Time:
          // These kinds get free text too, so a Money value may be empty or read "é12.50".
          object.WriteProperty(p.name, Text());
          break;
      }
    }
  }

  std::string Text() {
    static const char* const pieces[] = {"Attendance", " on ", "client", "£", "é", "€", "&", "<", ">", "\"",
                                         "'", "%", "+", "12.50", "01:30", "12/03/2011", "\r\n", "  ", "ß",
                                         "½", "—", "Ÿ"};
    std::string out;
    for (int i = Between(0, 6); i > 0; --i) out += pieces[Between(0, static_cast<int>(std::size(pieces)) - 1)];
    return out;
  }

  // Both ends are included, hence the - 1 where Text picks an index.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937 random_;
};

}  // namespace qv::testing
