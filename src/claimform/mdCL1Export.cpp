/*
 * Copies a bill into a claim form, saves the form and offers to open it. Objects that others refer
 * to are copied first, and the map records which claim-form ID replaced each bill ID; time items
 * and disbursements then look their references up there. So fee earners and counsel come before
 * the parts, and a part's enhancements before its work. The time items are numbered at the very
 * end, when all of them exist.
 */
#include "claimform/mdCL1Export.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1DateSerial.h"
#include "claimform/mdCL1Dates.h"
#include "generate/mdReportValueTooLarge.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"
#include "model/document/mdCollectionOrder.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "services/mdShellExecute.h"

namespace qv {
namespace {

template <class T>
std::vector<std::shared_ptr<T>> InUserOrder(const std::vector<std::shared_ptr<T>>& items) {
  return SortByProperty(items, "OrderID");
}

// One fee earner of the bill may become several in the claim form, because rates can differ by
// part, so the part number belongs to the key: "Part2-" and the bill's ID. The number is the
// part's position in user order, counted from 1; the code that adds keys and the code that looks
// them up must count alike.
std::string FeeEarnerKey(long partNumber, const std::string& feeEarnerUniqueID) {
  return "Part" + std::to_string(partNumber) + "-" + feeEarnerUniqueID;
}

// The court without every "in the ", letters compared without case.
std::string CourtName(const std::string& court) {
  static constexpr std::string_view kPrefix = "in the ";
  std::string out;
  out.reserve(court.size());
  for (std::size_t i = 0; i < court.size();) {
    // The length test comes first, so that the comparison below cannot read past the end of the
    // text.
    bool match = i + kPrefix.size() <= court.size();
    for (std::size_t j = 0; match && j < kPrefix.size(); ++j) {
      char c = court[i + j];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      match = c == kPrefix[j];
    }
    if (match) {
      // Skips the phrase wherever it stands, not just at the start: "In the County Court in the
      // City" becomes "County Court City". Text that is kept retains its case.
      i += kPrefix.size();
    } else {
      out += court[i++];
    }
  }
  return out;
}

// A carriage return with its line feed becomes a single space; either of them standing alone is
// copied as it is.
std::string OnOneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

using Rates = std::array<std::string, 7>;

// ExportFeeEarnerGroups reads these back by position, 0 for the hourly rate to 6 for travel and
// waiting, so a change of order here must be made there too.
Rates RatesOf(const clsPRORateSet& rates) {
  return {rates.HourlyRate(),  rates.CallsRate(),   rates.LettersInRate(),       rates.LettersOutRate(),
          rates.AdvocacyRate(), rates.CounselRate(), rates.TravelAndWaitingRate()};
}

void FillTimeItem(clsCL1ScheduleOfTimeItem& item, const CL1ExportIdMap& map, long partNumber,
                  const std::string& feeEarnerUniqueID, const std::string& dateText, const std::string& description,
                  const std::string& time, bool enhance, bool includeInEnhancements,
                  const std::string& enhancementUniqueID) {
  // The fee earner must have been exported for this same part number, since the key holds both.
  item.FeeEarnerUniqueID(map.Lookup(FeeEarnerKey(partNumber, feeEarnerUniqueID)));
  item.dDate(CL1DateFromBill(dateText));
  item.Description(description);
  item.TTime(time);
  // An item counts as enhanced when its part enhances and the item itself is included. Otherwise
  // the flag is cleared and no enhancement ID is written.
  const bool included = enhance && includeInEnhancements;
  item.IncludeInEnhancements(included);
  if (included) item.EnhancementUniqueID(map.Lookup(enhancementUniqueID));
}

// Numbers the time items 1..n in date order, items of one date in their
// order in the document.
void NumberTimeItemsByDate(const clsCL1Form& form) {
  struct Keyed {
    std::string serial;
    std::shared_ptr<clsCL1ScheduleOfTimeItem> item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(form.ScheduleOfTimeItemsCollection().size());
  // Undated bill entries reach the form as "31/12/29", so their key is "20291231" and they sort
  // after the earlier dates. A date that cannot be read has an empty key and comes first.
  for (const auto& item : form.ScheduleOfTimeItemsCollection()) keyed.push_back({CL1DateSerial(item->dDate()), item});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.serial < b.serial; });
  long orderID = 0;
  for (const auto& k : keyed) k.item->OrderID(++orderID);
}

// Reports each item before working on it, counting from 1 while the vector counts from 0. An empty
// list reports nothing and calls nothing.
template <class T, class Each>
void WithProgress(const std::vector<std::shared_ptr<T>>& items, const std::string& text, Each each) {
  const long n = static_cast<long>(items.size());
  for (long k = 1; k <= n; ++k) {
    SetProgress(k, n, text, false);
    each(*items[static_cast<std::size_t>(k - 1)]);
  }
}

}  // namespace

// A bill group has a rate set for each part, but a claim-form group has one set of rates. The
// group is therefore copied for the first part and again whenever the rates differ from those of
// the part before. Hourly rates of 100, 100 and 120 make two copies, the first serving parts 1 and
// 2; 100, 120 and 100 make three, as just the previous part is compared. A bill without parts gets
// no groups.
void ExportFeeEarnerGroups(const clsPROBill& bill, clsCL1Form& form, CL1ExportIdMap& map) {
  const auto parts = InUserOrder(bill.PartsCollection());
  WithProgress(InUserOrder(bill.FeeEarnerGroupsCollection()), "Exporting Fee Earners",
               [&](const clsPROFeeEarnerGroup& group) {
                 // Taken once, so that the positions in this list and in lastFeeEarners stay in
                 // step for the whole group.
                 const auto feeEarners = group.FeeEarnersCollection();
                 bool copied = false;
                 Rates lastRates;
                 std::vector<std::string> lastFeeEarners;  // claim-form IDs, by fee earner
                 for (std::size_t p = 0; p < parts.size(); ++p) {
                   const long partNumber = static_cast<long>(p + 1);
                   const auto rateSet = group.RateSetByPartUniqueID(parts[p]->UniqueID());
                   // A part without a rate set counts as seven empty rates.
                   const Rates rates = rateSet ? RatesOf(*rateSet) : Rates{};
                   // The flag is needed for the first part: with empty rates it would equal the
                   // untouched lastRates, no copy would be made, and lastFeeEarners would have no
                   // entries to read below.
                   if (!copied || rates != lastRates) {
                     auto copy = form.AddFeeEarnerGroup();
                     copy->HourlyRate(rates[0]);
                     copy->CallsRate(rates[1]);
                     copy->LettersInRate(rates[2]);
                     copy->LettersOutRate(rates[3]);
                     copy->AdvocacyRate(rates[4]);
                     copy->CounselRate(rates[5]);
                     copy->TravelAndWaitingRate(rates[6]);
                     copy->Reference(group.Reference());
                     copy->Name(group.Name());
                     copy->Enhance(group.Enhance());
                     copy->EnhancementRate(group.EnhancementRate());
                     // Every copy of the group gets fee earners of its own, so the IDs of the
                     // previous copy must go before the new ones are collected.
                     lastFeeEarners.clear();
                     for (const auto& feeEarner : feeEarners) {
                       auto made = form.AddFeeEarner();
                       made->Reference(feeEarner->Reference());
                       made->GroupUniqueID(copy->UniqueID());
                       lastFeeEarners.push_back(made->UniqueID());
                     }
                     copied = true;
                     lastRates = rates;
                   }
                   // Runs for each part, also when no copy was made, so that a part sharing an
                   // earlier copy still finds its fee earners under its own number.
                   for (std::size_t f = 0; f < feeEarners.size(); ++f)
                     map.Add(FeeEarnerKey(partNumber, feeEarners[f]->UniqueID()), lastFeeEarners[f]);
                 }
               });
}

// The date is passed in because an attendance of a chronology step takes the step's date, while
// others bring their own. The work code is left to the caller, who sets it on the returned item.
std::shared_ptr<clsCL1ScheduleOfTimeItem> ExportAttendance(clsCL1Form& form, const CL1ExportIdMap& map,
                                                           const clsPROAttendance& attendance,
                                                           const std::string& dateText, const clsPROPart& part,
                                                           long partNumber) {
  auto item = form.AddScheduleOfTimeItem();
  FillTimeItem(*item, map, partNumber, attendance.FeeEarnerUniqueID(), dateText, attendance.Description(),
               attendance.TTime(), part.Enhance(), attendance.IncludeInEnhancements(),
               attendance.EnhancementUniqueID());
  item->Advocacy(attendance.Advocacy());
  item->Counsel(attendance.Counsel());
  // The bill has one flag for travel and waiting together; it is stored as travel, so TimeColumn
  // gives 3 for such an item.
  item->Travel(attendance.TravelAndWaiting());
  return item;
}

// Sets none of the advocacy, counsel and travel flags; they stay as the new item came with them.
std::shared_ptr<clsCL1ScheduleOfTimeItem> ExportDocumentsItem(clsCL1Form& form, const CL1ExportIdMap& map,
                                                              const clsPRODocumentsItem& documentsItem,
                                                              const clsPROPart& part, long partNumber) {
  auto item = form.AddScheduleOfTimeItem();
  FillTimeItem(*item, map, partNumber, documentsItem.FeeEarnerUniqueID(), documentsItem.dDate(),
               documentsItem.Description(), documentsItem.TTime(), part.Enhance(),
               documentsItem.IncludeInEnhancements(), documentsItem.EnhancementUniqueID());
  return item;
}

std::shared_ptr<clsCL1Disbursement> ExportDisbursement(clsCL1Form& form, const CL1ExportIdMap& map,
                                                       const clsPRODisbursement& disbursement) {
  auto made = form.AddDisbursement();
  made->Description(OnOneLine(disbursement.Description()));
  made->Amount(disbursement.Amount());
  made->VAT(disbursement.VAT());
  made->Counsel(disbursement.Counsel());
  // The lookup relies on ExportCL1 having copied the counsel before any part.
  if (disbursement.Counsel()) made->CounselUniqueID(map.Lookup(disbursement.CounselUniqueID()));
  return made;
}

void ExportCL1(const clsPROBill& bill, clsCL1Form& form, CL1ExportIdMap& map) {
  form.Notes(bill.Notes());
  form.CaseInformation->NameOfCourt(CourtName(bill.Court()));
  form.DetailsOfWork->DetailsOfCase(bill.Narrative());
  // Must run before the parts, whose time items and communication counts look up the fee earners
  // mapped here.
  ExportFeeEarnerGroups(bill, form, map);

  WithProgress(InUserOrder(bill.CounselCollection()), "Exporting Counsel", [&](const clsPROCounsel& counsel) {
    auto made = form.AddCounsel();
    map.Add(counsel.UniqueID(), made->UniqueID());
    made->Name(counsel.Name());
    made->VAT(counsel.VAT());
  });

  const auto feeEarners = bill.FeeEarnersCollection();
  const auto parts = InUserOrder(bill.PartsCollection());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const clsPROPart& part = *parts[p];
    const long partNumber = static_cast<long>(p + 1);
    auto disburse = [&](const std::vector<std::shared_ptr<clsPRODisbursement>>& disbursements) {
      for (const auto& d : InUserOrder(disbursements)) ExportDisbursement(form, map, *d);
    };

    // Comes first within the part, because the time items copied below look up the IDs recorded
    // here.
    WithProgress(InUserOrder(part.EnhancementsCollection()), "Exporting Enhancements",
                 [&](const clsPROEnhancement& enhancement) {
                   auto made = form.AddEnhancement();
                   map.Add(enhancement.UniqueID(), made->UniqueID());
                   made->Rate(enhancement.Rate());
                   made->Name(enhancement.Name());
                 });

    WithProgress(InUserOrder(part.ChronologyStepsCollection()), "Exporting Chronology",
                 [&](const clsPROChronologyStep& step) {
                   for (const auto& a : InUserOrder(step.AttendancesCollection())) {
                     auto item = ExportAttendance(form, map, *a, step.dDate(), part, partNumber);
                     // The first letter decides the schedule column: "HOT" falls under chronology
                     // (2), while "AOT" gives 0 unless the item is travel.
                     item->Code(a->Advocacy() ? "HOT" : "AOT");
                   }
                   disburse(step.DisbursementsCollection());
                 });

    WithProgress(InUserOrder(part.PartiesCollection()), "Exporting Parties", [&](const clsPROParty& party) {
      for (const auto& a : InUserOrder(party.AttendancesCollection())) {
        auto item = ExportAttendance(form, map, *a, a->dDate(), part, partNumber);
        item->Code(a->Counsel() ? "ACO" : "AOT");
      }
      disburse(party.DisbursementsCollection());
      // Counts are added to what the target already holds, since the same claim-form fee earner
      // can serve several parties and several parts: 3 calls for one party and 2 for the next make
      // 5.
      for (const auto& feeEarner : feeEarners) {
        const auto counter = party.CommsCounterByFeeEarnerUniqueID(feeEarner->UniqueID());
        const auto target = form.FeeEarnerByUniqueID(map.Lookup(FeeEarnerKey(partNumber, feeEarner->UniqueID())));
        // A fee earner with no counter for this party, or none in the form under this part's key,
        // is passed over.
        if (!counter || !target) continue;
        // As the bill counts them: none below 0, and one beyond the range
        // of a count stops the export, as it stops the bill's generation.
        target->Calls(target->Calls() + counter->CallsCounted());
        target->LettersIn(target->LettersIn() + counter->LettersInCounted());
        target->LettersOut(target->LettersOut() + counter->LettersOutCounted());
      }
    });

    WithProgress(InUserOrder(part.DocumentsItemsCollection()), "Exporting Documents",
                 [&](const clsPRODocumentsItem& documentsItem) {
                   ExportDocumentsItem(form, map, documentsItem, part, partNumber)->Code("DOT");
                 });
    WithProgress(InUserOrder(part.OtherDisbursementsCollection()), "Exporting Other Dibs",
                 [&](const clsPRODisbursement& d) { ExportDisbursement(form, map, d); });
    WithProgress(InUserOrder(part.OtherWorkAttendancesCollection()), "Exporting Other Work Attendances",
                 [&](const clsPROAttendance& a) {
                   ExportAttendance(form, map, a, a.dDate(), part, partNumber)->Code("DBL");
                 });
    WithProgress(InUserOrder(part.OtherWorkDisbursementsCollection()), "Exporting Other Work Disbursements",
                 [&](const clsPRODisbursement& d) { ExportDisbursement(form, map, d); });
  }

  // Waits until all parts are done, because the numbers run through the whole form and not through
  // each part.
  NumberTimeItemsByDate(form);
  form.Version("1.1.1");
}

bool ExportCL1File(const clsPROBill& bill, const std::string& path, clsCL1Form& form, CL1ExportIdMap& map,
                   const WhatWasAgreed* agreed) {
  form.path(path);
  try {
    ExportCL1(bill, form, map);
  } catch (const std::overflow_error& tooLarge) {
    // A count beyond any count: no form is written, and the box names the
    // entry, as the bill's generation does.
    ResetProgress();
    // The export stops where the overflow arose, so the caller's form keeps what was copied up to
    // then, though nothing is saved.
    ReportValueTooLarge(tooLarge);
    WriteLog("End CL1 Export - not written");
    return false;
  }
  // A failed save ends here with false, before the question about opening the file is asked.
  if (!form.SaveXML(path, agreed)) {
    ResetProgress();
    return false;
  }
  // The answer decides just whether the file is opened; the export counts as done either way.
  if (ShowCustomMessage("Export is complete. Would you like to launch the new CL1 file?", "Export Complete",
                        MessageButtons::YesNo, MessageCategory::Question) == MessageResult::Yes)
    ShellExecuteOpen(path);
  ResetProgress();
  WriteLog("End CL1 Export");
  return true;
}

}  // namespace qv
