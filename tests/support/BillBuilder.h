#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "model/entities/clsPROBill.h"

namespace qv::testing {

/// Makes bills in code for tests. The bill is made by construction alone
/// (no part, no budget section); its objects find it through their
/// document. It is also the bill that generation lays out.
///
///   FakeContext ctx;
///   BillBuilder b;
///   auto part = b.Part("Costs");
///   auto grade = b.Group("A", "Partner", "250.00");
///   auto fe = b.FeeEarner("JS", grade);
///   auto party = b.Party(part, "Claimant");
///   auto step = b.Step(part, "12/03/2011", "Issue");
///   b.Attendance(step, fe, "01:30", "Attending court");
class BillBuilder {
 public:
  BillBuilder() : bill_(std::make_shared<clsPROBill>()) {}
  explicit BillBuilder(std::shared_ptr<clsPROBill> bill) : bill_(std::move(bill)) {}

  clsPROBill& Bill() const { return *bill_; }
  const std::shared_ptr<clsPROBill>& Shared() const { return bill_; }

  /// A part added through the bill (OrderID, UniqueID, rate sets).
  std::shared_ptr<clsPROPart> Part(const std::string& description = "") const {
    auto part = bill_->AddPart();
    part->Description(description);
    return part;
  }

  /// A fee-earner group; every one of its rate sets gets the hourly rate.
  std::shared_ptr<clsPROFeeEarnerGroup> Group(const std::string& reference, const std::string& name = "",
                                              const std::string& hourlyRate = "0.00", bool cls = false) const {
    auto group = bill_->AddFeeEarnerGroup();
    group->Reference(reference);
    group->Name(name.empty() ? reference : name);
    group->CLS(cls);
    for (const auto& set : group->RateSetsCollection()) set->HourlyRate(hourlyRate);
    return group;
  }

  /// A fee earner of the group (counters in every party).
  std::shared_ptr<clsPROFeeEarner> FeeEarner(const std::string& reference,
                                             const std::shared_ptr<clsPROFeeEarnerGroup>& group) const {
    auto feeEarner = bill_->AddFeeEarner();
    feeEarner->Reference(reference);
    if (group) feeEarner->GroupUniqueID(group->UniqueID());
    return feeEarner;
  }

  /// A party of the part (a counter for every fee earner).
  std::shared_ptr<clsPROParty> Party(const std::shared_ptr<clsPROPart>& part, const std::string& name) const {
    auto party = part->AddParty();
    party->Name(name);
    return party;
  }

  /// A chronology step of the part.
  std::shared_ptr<clsPROChronologyStep> Step(const std::shared_ptr<clsPROPart>& part, const std::string& date,
                                             const std::string& description = "") const {
    auto step = part->AddChronologyStep();
    step->dDate(date);
    step->Description(description);
    return step;
  }

  /// An attendance in a step, a party or a part's other work (any owner with
  /// AddAttendance, or the part itself for other work).
  template <class Owner>
  std::shared_ptr<clsPROAttendance> Attendance(const std::shared_ptr<Owner>& owner,
                                               const std::shared_ptr<clsPROFeeEarner>& feeEarner,
                                               const std::string& time, const std::string& description = "",
                                               const std::string& date = "01/01/1700") const {
    std::shared_ptr<clsPROAttendance> attendance;
    if constexpr (std::is_same_v<Owner, clsPROPart>)
      attendance = owner->AddOtherWorkAttendance();
    else
      attendance = owner->AddAttendance();
    if (feeEarner) attendance->FeeEarnerUniqueID(feeEarner->UniqueID());
    attendance->TTime(time);
    attendance->Description(description);
    attendance->dDate(date);
    return attendance;
  }

  /// A documents item of the part.
  std::shared_ptr<clsPRODocumentsItem> DocumentsItem(const std::shared_ptr<clsPROPart>& part,
                                                     const std::shared_ptr<clsPROFeeEarner>& feeEarner,
                                                     const std::string& time, const std::string& description = "",
                                                     const std::string& date = "01/01/1700") const {
    auto item = part->AddDocumentsItem();
    if (feeEarner) item->FeeEarnerUniqueID(feeEarner->UniqueID());
    item->TTime(time);
    item->Description(description);
    item->dDate(date);
    return item;
  }

  /// A disbursement of a step or a party (any owner with AddDisbursement).
  template <class Owner>
  std::shared_ptr<clsPRODisbursement> Disbursement(const std::shared_ptr<Owner>& owner, const std::string& amount,
                                                   const std::string& vat = "0.00",
                                                   const std::string& description = "") const {
    auto disbursement = owner->AddDisbursement();
    disbursement->Amount(amount);
    disbursement->VAT(vat);
    disbursement->Description(description);
    return disbursement;
  }

  /// On the front sheet, the CLS schedule's front sheet and the back sheet
  /// alike: a bold, centred title between two rules, then the parties.
  void BorderedTitleOnEverySheet(const std::string& text) const {
    for (auto add : {&clsPROBill::AddFrontSheetItem, &clsPROBill::AddCLSScheduleFrontSheetItem,
                     &clsPROBill::AddBackSheetItem}) {
      auto title = (*bill_.*add)();
      title->ItemType("Text");
      title->Text(text);
      title->Alignment("Centre");
      title->Bold(true);
      title->Border(true);
      (*bill_.*add)()->ItemType("Parties");
    }
  }

 private:
  std::shared_ptr<clsPROBill> bill_;
};

}  // namespace qv::testing
