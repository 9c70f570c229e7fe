/*
 * Turns the entries of a bill into the texts and amounts its rows show: attendances, documents
 * items, disbursements, success fees and routine communications. Text and value functions come in
 * pairs that choose the fee earner group, and on the CLS schedule its schedule group, so the rate
 * charged and the reference shown normally agree. Attendance functions taking an entry wrap it in
 * an AttendanceReading and pass it to the overload that does the work. The calls and letters
 * functions all lead to CommsValue and CommsText, which differ by CommsKind alone. Nothing here
 * changes the engine; results are returned or added to the caller's sums.
 */
#include "generate/mdExportGenerateReadoutFunctions.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "generate/AttendanceReading.h"
#include "generate/mdPercentageFormatting.h"
#include "generate/mdTimeToMoney.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROSuccessFee.h"
#include "model/values/AmountOutOfRange.h"
#include "model/values/mdPercentageCalculate.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// Stands for "no date": an entry carrying it is shown without a date and without the " - " that
// would follow.
constexpr std::string_view kUndated = "01/01/1700";
constexpr std::string_view kLineBreak = "\r\n";

using GroupPtr = std::shared_ptr<clsPROFeeEarnerGroup>;

// The money of an item's time at a rate. A product beyond the range of money
// names the item, as a value stored beyond it would.
template <class Item>
Money PricedTime(const Item& item, Money rate) {
  // Read ahead of the try, which therefore covers the pricing alone. The error then names the
  // item's TTime, the stored value the user can change, and not just a failed calculation.
  const std::int32_t minutes = item.TTimeValue();
  try {
    return TimeToMoney(minutes, rate);
  } catch (const MoneyOverflow&) {
    throw AmountOutOfRange(item.XMLNode().Raw(), "TTime", item.TTime());
  }
}

// The group whose rates (and, for most texts, whose reference) apply.
GroupPtr PricingGroup(const GenerationEngine& g, const GroupPtr& group, bool forCLSSchedule) {
  // A null group stays null. On the CLS schedule the engine's answer replaces the group, and
  // callers test the result before they price with it.
  if (!group || !forCLSSchedule) return group;
  return g.CLSScheduleGroupOf(*group);
}

// " (A)" (or the group marker), for a group that exists and shows its
// reference.
std::string ReferenceMarker(const GenerationEngine& g, const clsPROFeeEarnerGroup* group) {
  return group ? g.GroupReferenceMarker(*group) : std::string();
}
std::string ReferenceMarker(const GenerationEngine& g, const GroupPtr& group) { return ReferenceMarker(g, group.get()); }

// " Name" of an enhancement of the part, when the part enhances at all.
std::string EnhancementPiece(const clsPROPart& part, const std::string& enhancementID) {
  if (enhancementID.empty() || !part.Enhance()) return {};
  // An ID that matches no enhancement of the part adds nothing to the text.
  const auto enhancement = part.EnhancementByUniqueID(enhancementID);
  return enhancement ? " " + enhancement->Name() : std::string();
}

std::string MarkerPiece(const std::string& marker) { return " " + marker; }

// The order of the tests matters: the personal marker is what remains when the other three kinds
// are ruled out, and an attendance of the "other" kind gets no marker.
const char* AttendanceTypeMarker(AttendanceReading& a) {
  if (a.Other()) return "";
  if (a.TimedLetterOut()) return " (TLO)";
  if (a.TimedTelephoneAttendance()) return " (TTA)";
  return " (PA)";
}

// The group whose rates and reference apply to an attendance's work: its
// fee earner's group, or on the CLS schedule that group's CLS schedule
// group, held in `held` then.
const clsPROFeeEarnerGroup* PricingGroup(const GenerationEngine& g, AttendanceReading& a, bool forCLSSchedule,
                                         GroupPtr& held) {
  const clsPROFeeEarnerGroup* group = a.Group(g).get();
  if (!group || !forCLSSchedule) return group;
  // Only a plain pointer is returned, so the caller's `held` has to keep the schedule group alive
  // for as long as that pointer is used.
  held = g.CLSScheduleGroupOf(*group);
  return held.get();
}

// An attendance's readout appended to text (see AttendanceText).
void AppendAttendanceText(const GenerationEngine& g, AttendanceReading& a, const clsPROPart& part,
                          bool forCLSSchedule, bool forceStandardFormat, std::string& text) {
  const clsPROBill& bill = g.Bill();
  GroupPtr clsScheduleGroup;
  const clsPROFeeEarnerGroup* markerGroup = PricingGroup(g, a, forCLSSchedule, clsScheduleGroup);
  // The CLS schedule has an enhancement of its own for each attendance, chosen by ID separately
  // from the one used in the rest of the bill.
  const std::string enhancement =
      EnhancementPiece(part, forCLSSchedule ? a.CLSScheduleEnhancementUniqueID() : a.EnhancementUniqueID());
  const std::string& description = a.Description();
  const long format = bill.DocumentItemFormat();
  // Room for the description and what most rows add to it (time, markers),
  // made once.
  text.reserve(text.size() + description.size() + enhancement.size() + 40);
  // Gives description, time, group reference, enhancement and then the estimated and part claimed
  // markers on one line. forceStandardFormat selects this layout whatever the bill's setting is;
  // without it, a format other than 0 or 1 adds no text.
  if (format == 0 || forceStandardFormat) {
    if (!description.empty()) {
      text += description;
      text += ' ';
    }
    text += TimeToWords(a.TTime());
    text += ReferenceMarker(g, markerGroup);
    text += enhancement;
    if (a.Estimated()) text += MarkerPiece(bill.EstimatedMarker());
    if (a.PartClaimed()) text += MarkerPiece(bill.PartClaimedMarker());
  } else if (format == 1) {
    // In this layout the time leads with its markers directly behind it, and the description moves
    // to a line of its own. An empty description leaves out the line break too, so the row has no
    // blank second line.
    text += TimeToWords(a.TTime());
    if (a.Estimated()) text += MarkerPiece(bill.EstimatedMarker());
    if (a.PartClaimed()) text += MarkerPiece(bill.PartClaimedMarker());
    text += ReferenceMarker(g, markerGroup);
    text += enhancement;
    if (!description.empty()) {
      text += kLineBreak;
      text += description;
    }
  }
}

// Lets one set of functions serve the three kinds of routine communication; a new kind needs a
// case in each switch over it.
enum class CommsKind { Calls, LettersIn, LettersOut };

// A count as the bill counts it (never below 0).
std::int64_t CounterField(const clsPROCommsCounter& c, CommsKind kind) {
  switch (kind) {
    case CommsKind::Calls: return c.CallsCounted();
    case CommsKind::LettersIn: return c.LettersInCounted();
    case CommsKind::LettersOut: return c.LettersOutCounted();
  }
  return 0;
}

Money KindRate(const clsPRORateSet& rates, CommsKind kind) {
  switch (kind) {
    case CommsKind::Calls: return rates.CallsRateValue();
    case CommsKind::LettersIn: return rates.LettersInRateValue();
    case CommsKind::LettersOut: return rates.LettersOutRateValue();
  }
  return {};
}

// Adds to count and total without clearing them, so a caller can sum several groups or parties and
// must set the starting values itself. With a rate of 10.00 and two fee earners counting 3 and 2,
// count grows by 5 and total by 50.00.
void CommsValue(const GenerationEngine& g, CommsKind kind, const clsPROParty& party,
                const clsPROFeeEarnerGroup& group, std::int64_t& count, Money& total, const clsPROPart& part,
                bool forCLSSchedule) {
  GroupPtr clsScheduleGroup = forCLSSchedule ? g.CLSScheduleGroupOf(group) : nullptr;
  // On the CLS schedule the rates come from the schedule group, while the fee earners counted
  // below are still those of the group passed in.
  const clsPROFeeEarnerGroup* pricing = forCLSSchedule ? clsScheduleGroup.get() : &group;
  const auto rates = pricing ? g.RateSetOf(*pricing, part) : nullptr;
  const Money rate = rates ? KindRate(*rates, kind) : Money();
  for (const auto& feeEarner : g.FeeEarnersOfGroup(group)) {
    const auto counter = party.CommsCounterForFeeEarner(feeEarner->UniqueID());
    const std::int64_t n = CounterField(*counter, kind);
    count += n;
    // Without a rate set the communications are still counted but add no money.
    if (rates) total += rate * n;
  }
}

// The party's enhancement for a kind of communication on the side the
// group (or the CLS schedule run) decides; checkFlag consults the party's
// flag of that side and kind.
std::string CommsEnhancement(const clsPROParty& party, const clsPROFeeEarnerGroup& group, const clsPROPart& part,
                             bool forCLSSchedule, CommsKind kind, bool checkFlag) {
  bool flag = false;
  std::string id;
  // The CLS schedule is tested first and overrides the group's own side: a CLS group on the
  // schedule uses the schedule enhancements, not the CLS ones.
  if (forCLSSchedule) {
    switch (kind) {
      case CommsKind::Calls: flag = party.EnhanceCLSScheduleCalls(); id = party.CLSScheduleCallsEnhancementUniqueID(); break;
      case CommsKind::LettersIn: flag = party.EnhanceCLSScheduleLettersIn(); id = party.CLSScheduleLettersInEnhancementUniqueID(); break;
      case CommsKind::LettersOut: flag = party.EnhanceCLSScheduleLettersOut(); id = party.CLSScheduleLettersOutEnhancementUniqueID(); break;
    }
  } else if (group.CLS()) {
    switch (kind) {
      case CommsKind::Calls: flag = party.EnhanceCLSCalls(); id = party.CLSCallsEnhancementUniqueID(); break;
      case CommsKind::LettersIn: flag = party.EnhanceCLSLettersIn(); id = party.CLSLettersInEnhancementUniqueID(); break;
      case CommsKind::LettersOut: flag = party.EnhanceCLSLettersOut(); id = party.CLSLettersOutEnhancementUniqueID(); break;
    }
  } else {
    switch (kind) {
      case CommsKind::Calls: flag = party.EnhanceIPCalls(); id = party.IPCallsEnhancementUniqueID(); break;
      case CommsKind::LettersIn: flag = party.EnhanceIPLettersIn(); id = party.IPLettersInEnhancementUniqueID(); break;
      case CommsKind::LettersOut: flag = party.EnhanceIPLettersOut(); id = party.IPLettersOutEnhancementUniqueID(); break;
    }
  }
  // The single readouts pass true, so a kind that is switched off shows no enhancement. The
  // combined readout passes false and shows the chosen enhancement whatever the flag says.
  if (checkFlag && !flag) return {};
  return EnhancementPiece(part, id);
}

std::string GroupMarker(const GenerationEngine& g, const clsPROFeeEarnerGroup& group, bool forCLSSchedule) {
  // Looks up the same schedule group that CommsValue prices with, so the reference shown belongs
  // to the rates used.
  if (forCLSSchedule) return ReferenceMarker(g, g.CLSScheduleGroupOf(group));
  return ReferenceMarker(g, &group);
}

std::string CommsText(const GenerationEngine& g, CommsKind kind, std::int64_t count, const clsPROParty& party,
                      const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule) {
  // Anything but 1 is plural, zero included: 0 calls read "0 Telephone Calls". One letter out
  // reads "1 Letter Out", or "1 Letter / Email Out" when the bill counts emails with letters.
  const bool plural = count != 1;
  std::string text = std::to_string(count);
  if (kind == CommsKind::Calls) {
    text += " Telephone Call";
    if (plural) text += "s";
  } else {
    text += " Letter";
    if (plural) text += "s";
    if (g.Bill().LettersAndEmails()) {
      text += " / Email";
      if (plural) text += "s";
    }
    text += kind == CommsKind::LettersIn ? " In" : " Out";
  }
  text += GroupMarker(g, group, forCLSSchedule);
  text += CommsEnhancement(party, group, part, forCLSSchedule, kind, true);
  return text;
}

}  // namespace

std::string AttendanceText(const GenerationEngine& g, const clsPROAttendance& a, const clsPROPart& part,
                           bool forCLSSchedule, bool forceStandardFormat) {
  // Makes a reading for this one call; a caller that already has one for the attendance should use
  // the overload below.
  AttendanceReading reading(a);
  return AttendanceText(g, reading, part, forCLSSchedule, forceStandardFormat);
}

std::string AttendanceText(const GenerationEngine& g, AttendanceReading& a, const clsPROPart& part,
                           bool forCLSSchedule, bool forceStandardFormat) {
  std::string text;
  AppendAttendanceText(g, a, part, forCLSSchedule, forceStandardFormat, text);
  return text;
}

std::string PartyAttendanceText(const GenerationEngine& g, const clsPROAttendance& a, const clsPROPart& part,
                                bool forCLSSchedule) {
  AttendanceReading reading(a);
  return PartyAttendanceText(g, reading, part, forCLSSchedule);
}

std::string PartyAttendanceText(const GenerationEngine& g, AttendanceReading& a, const clsPROPart& part,
                                bool forCLSSchedule) {
  std::string text;
  const std::string& date = a.dDate();
  // The date goes in front of the whole readout, so it leads in both layouts.
  if (date != kUndated) {
    text += date;
    text += " - ";
  }
  AppendAttendanceText(g, a, part, forCLSSchedule, false, text);
  // The type marker comes after everything else, which in the second layout puts it behind the
  // description and not behind the time.
  if (g.Bill().PartyAttendanceTypeIndicators()) text += AttendanceTypeMarker(a);
  return text;
}

std::string ScheduleAttendanceText(const GenerationEngine& g, const clsPROAttendance& a, const clsPROPart& part) {
  AttendanceReading reading(a);
  return ScheduleAttendanceText(g, reading, part);
}

std::string ScheduleAttendanceText(const GenerationEngine& g, AttendanceReading& a, const clsPROPart& part) {
  // A schedule row's text leaves out date, time and markers, and takes the fee earner's own group
  // and the ordinary enhancement, with no CLS schedule variant.
  return a.Description() + ReferenceMarker(g, a.Group(g)) + EnhancementPiece(part, a.EnhancementUniqueID());
}

Money AttendanceValue(const GenerationEngine& g, const clsPROAttendance& a, const clsPROPart& part,
                      bool forCLSSchedule) {
  AttendanceReading reading(a);
  return AttendanceValue(g, reading, part, forCLSSchedule);
}

Money AttendanceValue(const GenerationEngine& g, AttendanceReading& a, const clsPROPart& part, bool forCLSSchedule) {
  GroupPtr clsScheduleGroup;
  const clsPROFeeEarnerGroup* pricing = PricingGroup(g, a, forCLSSchedule, clsScheduleGroup);
  // Work whose fee earner has no group, or whose group has no CLS schedule group there, is worth
  // nothing instead of failing.
  if (!pricing) return Money();
  const auto rates = g.RatesOf(*pricing, part);
  Money rate;
  // The first kind that applies decides the rate: an attendance that is both advocacy and travel
  // is priced as advocacy. Hourly is the rate for whatever is left.
  if (a.Advocacy()) {
    rate = rates->AdvocacyRateValue();
  } else if (a.Counsel()) {
    rate = rates->CounselRateValue();
  } else if (a.TravelAndWaiting()) {
    rate = rates->TravelAndWaitingRateValue();
  } else {
    rate = rates->HourlyRateValue();
  }
  const std::int32_t minutes = a.TTimeValue();
  try {
    return TimeToMoney(minutes, rate);
  } catch (const MoneyOverflow&) {
    // Reports the entry and its TTime as the value out of range, as PricedTime does for documents
    // items.
    throw AmountOutOfRange(a.Attendance().XMLNode().Raw(), "TTime", a.TTime());
  }
}

std::string DocumentsItemText(const GenerationEngine& g, const clsPRODocumentsItem& item, const clsPROPart& part,
                              bool forCLSSchedule) {
  const clsPROBill& bill = g.Bill();
  std::string marker;
  // In a bill organised by group the reference is left out. Where it is shown it is that of the
  // fee earner's own group, on the CLS schedule as well.
  if (!bill.OrganiseByFeeEarnerGroup()) marker = ReferenceMarker(g, g.GroupOfFeeEarner(item.FeeEarnerUniqueID()));
  const std::string enhancement =
      EnhancementPiece(part, forCLSSchedule ? item.CLSScheduleEnhancementUniqueID() : item.EnhancementUniqueID());
  const std::string date = item.dDate();
  const bool dated = date != kUndated;
  std::string text;
  // Both layouts hold the same pieces. The first keeps them on one line with the markers at the
  // end; the second puts time, estimated and part claimed on the first line and the rest on the
  // second. Another format gives an empty text.
  switch (bill.DocumentItemFormat()) {
    case 0:
      if (dated) text += date + " - ";
      text += item.Description() + " " + TimeToWords(item.TTime());
      text += marker + enhancement;
      if (item.Estimated()) text += MarkerPiece(bill.EstimatedMarker());
      if (item.PartClaimed()) text += MarkerPiece(bill.PartClaimedMarker());
      if (item.NotOtherwiseClaimed()) text += MarkerPiece(bill.NotOtherwiseClaimedMarker());
      break;
    case 1:
      if (dated) text += date + " - ";
      text += TimeToWords(item.TTime());
      if (item.Estimated()) text += MarkerPiece(bill.EstimatedMarker());
      if (item.PartClaimed()) text += MarkerPiece(bill.PartClaimedMarker());
      text += kLineBreak;
      text += item.Description();
      text += marker + enhancement;
      // Stays last in both layouts, behind the enhancement, and is not grouped with the other two
      // markers on the first line.
      if (item.NotOtherwiseClaimed()) text += MarkerPiece(bill.NotOtherwiseClaimedMarker());
      break;
    default:
      break;
  }
  return text;
}

std::string ScheduleDocumentsItemText(const GenerationEngine& g, const clsPRODocumentsItem& item,
                                      const clsPROPart& part) {
  // Here the group reference is added even when the bill is organised by group, unlike in
  // DocumentsItemText.
  std::string text = item.Description() + ReferenceMarker(g, g.GroupOfFeeEarner(item.FeeEarnerUniqueID())) +
                     EnhancementPiece(part, item.EnhancementUniqueID());
  if (item.NotOtherwiseClaimed()) text += MarkerPiece(g.Bill().NotOtherwiseClaimedMarker());
  return text;
}

Money DocumentsItemValue(const GenerationEngine& g, const clsPRODocumentsItem& item, const clsPROPart& part,
                         bool forCLSSchedule) {
  const GroupPtr pricing = PricingGroup(g, g.GroupOfFeeEarner(item.FeeEarnerUniqueID()), forCLSSchedule);
  if (!pricing) return Money();
  // Documents work has no advocacy, counsel or travel variant, so the hourly rate applies to all
  // of it.
  return PricedTime(item, g.RatesOf(*pricing, part)->HourlyRateValue());
}

std::string DisbursementText(const GenerationEngine& g, const clsPRODisbursement& d) {
  std::string text = d.Description();
  if (d.Counsel()) {
    // A fee naming counsel that is not in the bill shows no name.
    if (const auto counsel = g.CounselByUniqueID(d.CounselUniqueID())) text += " (" + counsel->Name() + ")";
  }
  return text;
}

// A 4 Column bill shows disbursements in bold whatever the setting says.
bool ShowDisbursementsInBold(const clsPROBill& bill) { return bill.BillType() == "4 Column" || bill.ShowDibsInBold(); }

std::string SuccessFeeText(const clsPROSuccessFee& s, const clsPROPart& part) {
  // The rate comes from the part and the base costs from the success fee entry, the same two
  // figures SuccessFeeAmount multiplies, so text and amount cannot drift apart.
  return s.Description() + " @ " + FormatPercentage(part.SuccessFeeRate()) + " of " +
         s.BaseCostsValue().ToCurrency();
}

Money SuccessFeeAmount(const clsPROSuccessFee& s, const clsPROPart& part) {
  // The result is passed on without rounding to pence here, unlike counsel's success fee below.
  // Base costs of 200.00 at 50 percent give 100.00.
  return CalculatePercentage(s.BaseCostsValue(), part.SuccessFeeRateValue());
}

std::string CounselsSuccessFeeText(const clsPROCounsel& counsel, const clsPRODisbursement&) {
  return "Counsel's Success Fee (" + counsel.Name() + ") @ " + FormatPercentage(counsel.SuccessFeeRate());
}

Money CounselsSuccessFeeAmount(const clsPROCounsel& counsel, const clsPRODisbursement& d) {
  // Rounded to pence at once, because CounselsSuccessFeeVAT builds on this figure. A fee of
  // 1000.00 at 20 percent gives 200.00.
  return CalculatePercentage(d.AmountValue(), counsel.SuccessFeeRateValue()).RoundToPence();
}

Money CounselsSuccessFeeVAT(const clsPROCounsel& counsel, const clsPRODisbursement& d, const clsPROPart& part) {
  if (!counsel.VAT()) return Money();
  // A rate set on the disbursement replaces the part's VAT rate when its override is on, even if
  // that rate is zero.
  const DecimalNumber rate = d.OverrideSuccessFeeVAT() ? d.SuccessFeeVATRateValue() : part.VATRateValue();
  // VAT is worked out on the rounded success fee and then rounded itself, so it agrees with the
  // amount shown. A fee of 1000.00 at 20 percent gives 200.00, and VAT at 20 percent on that gives
  // 40.00.
  return CalculatePercentage(CounselsSuccessFeeAmount(counsel, d), rate).RoundToPence();
}

void CallsValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule) {
  // As in CommsValue, count and total are added to and not reset; the same goes for the two
  // letters functions.
  CommsValue(g, CommsKind::Calls, party, group, count, total, part, forCLSSchedule);
}

void LettersInValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                    std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule) {
  CommsValue(g, CommsKind::LettersIn, party, group, count, total, part, forCLSSchedule);
}

void LettersOutValue(const GenerationEngine& g, const clsPROParty& party, const clsPROFeeEarnerGroup& group,
                     std::int64_t& count, Money& total, const clsPROPart& part, bool forCLSSchedule) {
  CommsValue(g, CommsKind::LettersOut, party, group, count, total, part, forCLSSchedule);
}

std::string CallsText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                      const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule) {
  // The count is taken as given, so the caller has to pass the one it summed with CallsValue for
  // the same group.
  return CommsText(g, CommsKind::Calls, count, party, group, part, forCLSSchedule);
}

std::string LettersInText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                          const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule) {
  return CommsText(g, CommsKind::LettersIn, count, party, group, part, forCLSSchedule);
}

std::string LettersOutText(const GenerationEngine& g, std::int64_t count, const clsPROParty& party,
                           const clsPROFeeEarnerGroup& group, const clsPROPart& part, bool forCLSSchedule) {
  return CommsText(g, CommsKind::LettersOut, count, party, group, part, forCLSSchedule);
}

std::string CombinedCommsText(const GenerationEngine& g, std::int64_t calls, std::int64_t lettersIn,
                              std::int64_t lettersOut, const clsPROParty& party, const clsPROPart& part,
                              const clsPROFeeEarnerGroup& group, bool forCLSSchedule) {
  const bool emails = g.Bill().LettersAndEmails();
  // One kind as the readout needs it. The name goes into the list before the dash, the count and
  // enhancement into the figures after it.
  struct Kind {
    std::string name;
    std::int64_t count;
    std::string enhancement;
  };
  // Filled in the order letters out, letters in, calls, and both loops below follow it, so the
  // figures in brackets line up with the names.
  std::vector<Kind> kinds;
  if (lettersOut > 0)
    kinds.push_back({emails ? "Letters / Emails Out" : "Letters Out", lettersOut,
                     CommsEnhancement(party, group, part, forCLSSchedule, CommsKind::LettersOut, false)});
  if (lettersIn > 0)
    kinds.push_back({emails ? "Letters / Emails In" : "Letters In", lettersIn,
                     CommsEnhancement(party, group, part, forCLSSchedule, CommsKind::LettersIn, false)});
  if (calls > 0)
    kinds.push_back(
        {"Telephone Calls", calls, CommsEnhancement(party, group, part, forCLSSchedule, CommsKind::Calls, false)});

  // Only the kinds counted above 0 are named and summed; none has no text.
  if (kinds.empty()) return {};
  std::int64_t sum = 0;
  for (const Kind& kind : kinds) sum += kind.count;

  std::string text = "Routine ";
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The last name is joined with " and ", earlier ones with commas. Counts of 3 letters out, 2
    // letters in and 5 calls, without enhancements or emails, give "Routine Letters Out, Letters
    // In and Telephone Calls - 10 (3 + 2 + 5)" before the group reference.
    if (i > 0) text += i + 1 == kinds.size() ? " and " : ", ";
    text += kinds[i].name;
  }
  text += " - " + std::to_string(sum);
  // With one kind the bracket would just repeat the sum, so the enhancement follows the sum
  // directly: "Routine Letters Out - 3" and then its name.
  if (kinds.size() > 1) {
    text += " (";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (i > 0) text += " + ";
      text += std::to_string(kinds[i].count) + kinds[i].enhancement;
    }
    text += ")";
  } else {
    text += kinds[0].enhancement;
  }
  text += GroupMarker(g, group, forCLSSchedule);
  return text;
}

std::string FeeEarnerGroupSummaryText(const GenerationEngine& g, const clsPROFeeEarnerGroup& group,
                                      std::int64_t minutes, bool forCLSSchedule) {
  // Takes summed minutes and turns them into the time text the other overload expects, so both
  // give the same wording.
  return FeeEarnerGroupSummaryText(g, group, MinutesToTime(minutes), forCLSSchedule);
}

std::string FeeEarnerGroupSummaryText(const GenerationEngine& g, const clsPROFeeEarnerGroup& group,
                                      std::string_view time, bool forCLSSchedule) {
  std::string text = "Engaged ";
  text += TimeToWords(time);
  // On the CLS schedule the reference is that of the schedule group, while the time is whatever
  // the caller summed.
  text += GroupMarker(g, group, forCLSSchedule);
  return text;
}

}  // namespace qv
