#include "claimform/mdCL1Import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1DateSerial.h"
#include "claimform/mdCL1Dates.h"
#include "model/billtools/mdActivityLog.h"
#include "model/document/mdCollectionOrder.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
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
#include "model/entities/mdFieldRanges.h"
#include "model/values/DecimalNumber.h"
#include "model/values/mdInputNormalise.h"
#include "model/values/mdTimeFormatting.h"
#include "model/values/mdWholeNumberText.h"
#include "services/mdCustomMessages.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "services/mdTrimToLength.h"

namespace qv {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kPartyCodes{{
    {"ACL", "Client"},
    {"ASO", "Solicitor"},
    {"ACO", "Counsel"},
    {"AOS", "Other Side"},
    {"AEX", "Expert Witness"},
    {"AWI", "Witness"},
    {"ASI", "Site"},
    {"ACT", "Court"},
    {"AOT", "Other"},
}};
// The code whose party takes attendance codes the table lacks.
constexpr std::string_view kOtherPartyCode = "AOT";

constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kDocumentCodes{{
    {"DAN", "Attendance note / note"},
    {"DST", "Statement"},
    {"DAF", "Affidavit"},
    {"DIC", "Instructions to Counsel"},
    {"DAP", "Application"},
    {"DPL", "Pleadings"},
    {"DAG", "Agreement / Settlement"},
    {"DCN", "Consent Order / Undertakings / Costs Order"},
    {"DNO", "Notice"},
    {"DBL", "Bill / Claim form"},
    {"RES", "Reserach"},
    {"DFL", "Periodic file review"},
    {"DOT", "Other"},
    {"RMD", "Medical report"},
    {"REX", "Other expert's report"},
    {"RWE", "Welfare report"},
    {"ROP", "Counsel's report"},
    {"ROT", "Other report"},
}};

constexpr std::string_view kUndated = "01/01/1700";

template <std::size_t N>
const std::pair<std::string_view, std::string_view>* FindCode(
    const std::array<std::pair<std::string_view, std::string_view>, N>& table, std::string_view code) {
  for (const auto& row : table)
    if (row.first == code) return &row;
  return nullptr;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// What a field of the claim form holds, as the bill reads it.
enum class ValueKind { Amount, Percentage, Time, Count, Date };

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// True when the text reads wholly as a value of its kind. A field left
// empty holds nothing to misread (an empty date is the undated mark).
bool ReadsAs(ValueKind kind, std::string_view text) {
  if (kind == ValueKind::Date) return text.empty() || !CL1DateSerial(text).empty();
  if (Blank(text)) return true;
  if (kind == ValueKind::Time) {
    // Hours, or hours and minutes after one colon.
    const std::size_t colon = text.find(':');
    if (!DecimalNumber::ParseWhole(text.substr(0, colon))) return false;
    if (colon != std::string_view::npos) {
      const std::string_view minutes = text.substr(colon + 1);
      if (minutes.find(':') != std::string_view::npos || !DecimalNumber::ParseWhole(minutes)) return false;
    }
    return TimeToMinutesInRange(text).has_value();
  }
  const auto number = DecimalNumber::ParseWhole(text);
  if (!number) return false;
  if (kind != ValueKind::Count) return true;
  // A count is a whole number within the range of a count, and never below
  // 0: the bill counts one below as none.
  std::int64_t unit = 1;
  for (int k = 0; k < number->scale; ++k) unit *= 10;
  return number->mantissa % unit == 0 && number->mantissa >= 0 && number->RoundToInt32InRange().has_value();
}

// The text of a value as the program's box for its field stores it, where
// the box takes the text (range: what the field takes, for a number); nothing
// where it refuses it, or where the field has no box of its kind here (a
// date).
std::optional<std::string> AsTheBoxStores(ValueKind kind, const FieldRange* range, std::string_view text) {
  if (kind == ValueKind::Time) return NormaliseTimeText(text);
  if (kind == ValueKind::Date || !range) return std::nullopt;
  return range->Stored(text);
}

// "Disbursement 2 (Court fee)": a list's item by its place in the user's
// order and, where it has one, what the user knows it by.
std::string ItemName(const std::string& list, long k, const std::string& label) {
  std::string name = list + " " + std::to_string(k);
  if (!label.empty()) name += " (" + TrimToLength(label, 40) + ")";
  return name;
}

// The most values one message lists; the rest are counted.
constexpr std::size_t kMostValuesListed = 20;

// One import into one part: the parties made so far by code and the steps
// by date, so that a long schedule finds its step without a walk.
class Importer {
 public:
  Importer(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part, CL1ImportIdMap& map)
      : form_(form), bill_(bill), part_(part), map_(map) {}

  std::vector<CL1ValueToCheck> Run() {
    CourtNotesNarrative();
    FixedFee();
    FeeEarners();
    Counsel();
    Enhancements();
    TimeItems();
    Disbursements();
    Communications();
    return std::move(toCheck_);
  }

 private:
  // What the import writes of a value of the claim form: the value as the
  // field's box stores it where the box takes the text, so that the bill,
  // its lists and the box read it alike; the text as written where the box
  // refuses it (Check then names it).
  static std::string ToStore(ValueKind kind, const FieldRange* range, const std::string& text) {
    std::optional<std::string> boxed = AsTheBoxStores(kind, range, text);
    return boxed ? std::move(*boxed) : text;
  }
  // The same for a number whose box takes the range of the stored field
  // (owner, property).
  static std::string ToStore(ValueKind kind, std::string_view owner, std::string_view property,
                             const std::string& text) {
    return ToStore(kind, &FieldRangeOf(owner, property), text);
  }

  // Notes a value of the claim form (text, as written), stored into the
  // property of made, that the field's box refuses, or that the bill does
  // not read as written (range: what the box takes, for a number; none for
  // a time or a date). A value the box takes has been stored as the box
  // stores it, and is named only where the bill could not work with it. How
  // the bill takes a value is read back from what the import wrote, through
  // the bill's own reader.
  void Check(ValueKind kind, const StoredObject& made, std::string_view property, const std::string& item,
             const char* field, const std::string& text, const FieldRange* range = nullptr) {
    const bool boxed = AsTheBoxStores(kind, range, text).has_value();
    const bool hasBox = kind == ValueKind::Time || (kind != ValueKind::Date && range);
    // An empty field is a nought to the bill, whatever its box does with it.
    const bool refused = hasBox && !boxed && !Blank(text);
    const bool read = boxed || ReadsAs(kind, text);
    std::optional<std::string> taken;
    try {
      taken = made.ValueAsRead(property).value();
    } catch (const std::overflow_error&) {
      // Beyond what the bill works with: its generation stops at it.
    }
    // A count is taken as the bill and every document made from it count
    // it (a count below 0 as none).
    if (kind == ValueKind::Count && taken) {
      const auto stored = DecimalNumber::ParseWhole(*taken);
      const auto count = stored ? stored->RoundToInt32InRange() : std::nullopt;
      if (count) taken = std::to_string(clsPROCommsCounter::AsCounted(*count));
    }
    if (read && !refused && taken) return;
    const CL1ValueReading reading =
        !taken ? CL1ValueReading::TooLargeForTheBill : read ? CL1ValueReading::AsWritten : CL1ValueReading::Otherwise;
    std::string takenAs;
    if (reading == CL1ValueReading::Otherwise)
      takenAs = kind == ValueKind::Date && *taken == kUndated ? "undated" : *taken;
    std::string takes;
    if (refused) takes = kind == ValueKind::Time ? std::string(kTimeBoxTakes) : range->Words();
    toCheck_.push_back({item, field, text, reading, std::move(takenAs), std::move(takes)});
  }
  // The same for a number whose box takes the range of the stored field
  // (owner, property).
  void Check(ValueKind kind, const StoredObject& made, std::string_view owner, std::string_view property,
             const std::string& item, const char* field, const std::string& text) {
    Check(kind, made, property, item, field, text, &FieldRangeOf(owner, property));
  }

  void CourtNotesNarrative() {
    bill_.Court("IN THE " + Upper(form_.CaseInformation->NameOfCourt()));
    bill_.Notes(form_.Notes());
    std::string narrative = form_.DetailsOfWork->DetailsOfCase();
    if (!narrative.empty()) narrative += "\r\n\r\n";
    narrative += form_.DetailsOfWork->DetailsOfEnhancement();
    if (!narrative.empty()) narrative += "\r\n\r\n";
    bill_.Narrative(narrative);
  }

  void FixedFee() {
    if (form_.FormType() != "Claim1A" || !form_.ActualCostsIncurred->ExceptionalCaseYes()) return;
    part_.ShowUnknownDateMarkersOnChronology(false);
    auto step = StepByDate(std::string(kUndated));
    auto item = step->AddBulkProfitCostsItem();
    item->Amount(
        ToStore(ValueKind::Amount, "clsPROBulkProfitCostsItem", "Amount", form_.ActualCostsIncurred->FixedFee()));
    item->CLS(true);
    item->Description("Fixed Fee");
    Check(ValueKind::Amount, *item, "clsPROBulkProfitCostsItem", "Amount", "Actual costs incurred", "fixed fee",
          form_.ActualCostsIncurred->FixedFee());
  }

  void FeeEarners() {
    const auto groups = form_.FeeEarnerGroupsInUserOrder();
    const long n = static_cast<long>(groups.size());
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Fee Earners", false);
      const auto& source = groups[static_cast<std::size_t>(k - 1)];
      auto group = bill_.AddFeeEarnerGroup();
      map_.Add(source->UniqueID(), group->UniqueID());
      group->Reference(source->Reference());
      group->Name(source->Name());
      group->Enhance(source->Enhance());
      group->EnhancementRate(
          ToStore(ValueKind::Percentage, "clsPROFeeEarnerGroup", "EnhancementRate", source->EnhancementRate()));
      group->CLS(true);
      const std::string name =
          ItemName("Fee earner group", k, source->Name().empty() ? source->Reference() : source->Name());
      Check(ValueKind::Percentage, *group, "clsPROFeeEarnerGroup", "EnhancementRate", name, "enhancement rate",
            source->EnhancementRate());
      if (auto rates = group->RateSetByPartUniqueID(part_.UniqueID())) ImportRates(*source, *rates, name);
      for (const auto& sourceFeeEarner : source->FeeEarnersCollection()) {
        auto feeEarner = bill_.AddFeeEarner();
        map_.Add(sourceFeeEarner->UniqueID(), feeEarner->UniqueID());
        feeEarner->Reference(sourceFeeEarner->Reference());
        feeEarner->GroupUniqueID(group->UniqueID());
      }
    }
  }

  void Counsel() {
    const auto counsel = form_.CounselInUserOrder();
    const long n = static_cast<long>(counsel.size());
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Counsel", false);
      const auto& source = counsel[static_cast<std::size_t>(k - 1)];
      auto made = bill_.AddCounsel();
      map_.Add(source->UniqueID(), made->UniqueID());
      made->Name(source->Name());
      made->VAT(source->VAT());
    }
  }

  void Enhancements() {
    part_.Enhance(true);
    const auto enhancements = form_.EnhancementsInUserOrder();
    const long n = static_cast<long>(enhancements.size());
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Enhancements", false);
      const auto& source = enhancements[static_cast<std::size_t>(k - 1)];
      auto made = part_.AddEnhancement();
      map_.Add(source->UniqueID(), made->UniqueID());
      made->Name(source->Name());
      made->Rate(ToStore(ValueKind::Percentage, "clsPROEnhancement", "Rate", source->Rate()));
      Check(ValueKind::Percentage, *made, "clsPROEnhancement", "Rate", ItemName("Enhancement", k, source->Name()),
            "rate", source->Rate());
    }
  }

  void TimeItems() {
    const auto items = form_.ScheduleOfTimeItemsInUserOrder();
    const long n = static_cast<long>(items.size());
    bool stepsAdded = false;
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Schedule of Time", false);
      const clsCL1ScheduleOfTimeItem& item = *items[static_cast<std::size_t>(k - 1)];
      const std::string code = item.Code();
      if (code.empty()) continue;
      const std::string date = BillDateFromCL1(item.dDate());
      const std::string description = item.Description();
      std::shared_ptr<StoredObject> made;
      switch (code.front()) {
        case 'A': {
          const auto* row = FindCode(kPartyCodes, code);
          auto attendance = PartyForCode(row ? row->first : kOtherPartyCode).AddAttendance();
          FillAttendance(*attendance, item, date, description);
          made = attendance;
          break;
        }
        case 'D':
        case 'R':
        case 'O': {
          auto documentsItem = part_.AddDocumentsItem();
          FillDocumentsItem(*documentsItem, item, code, date);
          made = documentsItem;
          break;
        }
        case 'H': {
          auto attendance = StepByDate(date)->AddAttendance();
          FillAttendance(*attendance, item, date, description.empty() ? "Engaged" : description);
          made = attendance;
          stepsAdded = true;
          break;
        }
        default:
          break;
      }
      if (made) {
        const std::string name = ItemName("Schedule of time item", k, description.empty() ? code : description);
        Check(ValueKind::Date, *made, "dDate", name, "date", item.dDate());
        Check(ValueKind::Time, *made, "TTime", name, "time", item.TTime());
      }
    }
    // The steps are kept in step with the list as they are added; one
    // render at the end leaves the part as a fresh read would.
    if (stepsAdded) part_.RenderChronologySteps();
  }

  void Disbursements() {
    const auto disbursements = form_.DisbursementsInUserOrder();
    const long n = static_cast<long>(disbursements.size());
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Disbursements", false);
      const auto& source = disbursements[static_cast<std::size_t>(k - 1)];
      auto made = part_.AddOtherDisbursement();
      made->Description(source->Description());
      made->Amount(ToStore(ValueKind::Amount, "clsPRODisbursement", "Amount", source->Amount()));
      made->VAT(ToStore(ValueKind::Amount, "clsPRODisbursement", "VAT", source->VAT()));
      made->Counsel(source->Counsel());
      if (source->Counsel()) made->CounselUniqueID(map_.Lookup(source->CounselUniqueID()));
      made->CLS(true);
      const std::string name = ItemName("Disbursement", k, source->Description());
      Check(ValueKind::Amount, *made, "clsPRODisbursement", "Amount", name, "amount", source->Amount());
      Check(ValueKind::Amount, *made, "clsPRODisbursement", "VAT", name, "VAT", source->VAT());
    }
  }

  void Communications() {
    const auto& feeEarners = form_.FeeEarnersCollection();
    const long n = static_cast<long>(feeEarners.size());
    auto party = part_.AddParty();
    party->Name("Communications");
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Communications", false);
      const auto& source = feeEarners[static_cast<std::size_t>(k - 1)];
      const std::string id = map_.Lookup(source->UniqueID());
      auto counter = id.empty() ? nullptr : party->CommsCounterByFeeEarnerUniqueID(id);
      if (!counter) {
        WriteLog("CL1 Import: fee earner \"" + source->Reference() +
                 "\" belongs to no fee earner group; its correspondence counts were not imported");
        continue;
      }
      counter->Calls(CountToStore("Calls", source->GetRaw("calls"), source->Calls()));
      counter->LettersIn(CountToStore("LettersIn", source->GetRaw("lettersin"), source->LettersIn()));
      counter->LettersOut(CountToStore("LettersOut", source->GetRaw("lettersout"), source->LettersOut()));
      const std::string name = ItemName("Fee earner", k, source->Reference());
      Check(ValueKind::Count, *counter, "clsPROCommsCounter", "Calls", name, "calls", source->GetRaw("calls"));
      Check(ValueKind::Count, *counter, "clsPROCommsCounter", "LettersIn", name, "letters in",
            source->GetRaw("lettersin"));
      Check(ValueKind::Count, *counter, "clsPROCommsCounter", "LettersOut", name, "letters out",
            source->GetRaw("lettersout"));
    }
    const clsCL1Communications& comms = *form_.Communications;
    party->EnhanceCLSCalls(comms.EnhanceCalls());
    if (comms.EnhanceCalls()) party->CLSCallsEnhancementUniqueID(map_.Lookup(comms.CallsEnhancementUniqueID()));
    party->EnhanceCLSLettersIn(comms.EnhanceLettersIn());
    if (comms.EnhanceLettersIn())
      party->CLSLettersInEnhancementUniqueID(map_.Lookup(comms.LettersInEnhancementUniqueID()));
    party->EnhanceCLSLettersOut(comms.EnhanceLettersOut());
    if (comms.EnhanceLettersOut())
      party->CLSLettersOutEnhancementUniqueID(map_.Lookup(comms.LettersOutEnhancementUniqueID()));
  }

  // A count of the correspondence counter's property as its box stores it
  // where the box takes the text as written (raw); else as the claim form
  // reads it (asRead), for Check to name.
  static long CountToStore(std::string_view property, const std::string& raw, long asRead) {
    const std::optional<std::string> boxed = FieldRangeOf("clsPROCommsCounter", property).Stored(raw);
    const std::optional<std::int32_t> count = boxed ? CountFromText(*boxed) : std::nullopt;
    return count ? *count : asRead;
  }

  // The group's seven rates into the part's rate set, each checked.
  void ImportRates(const clsCL1FeeEarnerGroup& source, clsPRORateSet& rates, const std::string& name) {
    const struct {
      const char* property;
      const char* field;
      std::string text;
    } rows[] = {
        {"HourlyRate", "hourly rate", source.HourlyRate()},
        {"CallsRate", "calls rate", source.CallsRate()},
        {"LettersInRate", "letters in rate", source.LettersInRate()},
        {"LettersOutRate", "letters out rate", source.LettersOutRate()},
        {"AdvocacyRate", "advocacy rate", source.AdvocacyRate()},
        {"CounselRate", "counsel rate", source.CounselRate()},
        {"TravelAndWaitingRate", "travel and waiting rate", source.TravelAndWaitingRate()},
    };
    for (const auto& row : rows) {
      rates.WriteProperty(row.property, ToStore(ValueKind::Amount, "clsPRORateSet", row.property, row.text));
      Check(ValueKind::Amount, rates, "clsPRORateSet", row.property, name, row.field, row.text);
    }
  }

  void FillAttendance(clsPROAttendance& attendance, const clsCL1ScheduleOfTimeItem& item, const std::string& date,
                      const std::string& description) {
    attendance.FeeEarnerUniqueID(map_.Lookup(item.FeeEarnerUniqueID()));
    attendance.dDate(date);
    attendance.Description(description);
    attendance.TTime(ToStore(ValueKind::Time, nullptr, item.TTime()));
    const bool travelAndWaiting = item.Travel() || item.Waiting();
    attendance.Advocacy(item.Advocacy() && !travelAndWaiting && !item.Counsel());
    attendance.TravelAndWaiting(travelAndWaiting);
    attendance.Counsel(item.Counsel());
    attendance.IncludeInEnhancements(item.IncludeInEnhancements());
    if (item.IncludeInEnhancements()) attendance.EnhancementUniqueID(map_.Lookup(item.EnhancementUniqueID()));
  }

  void FillDocumentsItem(clsPRODocumentsItem& documentsItem, const clsCL1ScheduleOfTimeItem& item,
                         const std::string& code, const std::string& date) {
    documentsItem.FeeEarnerUniqueID(map_.Lookup(item.FeeEarnerUniqueID()));
    documentsItem.dDate(date);
    documentsItem.TTime(ToStore(ValueKind::Time, nullptr, item.TTime()));
    documentsItem.IncludeInEnhancements(item.IncludeInEnhancements());
    if (item.IncludeInEnhancements()) documentsItem.EnhancementUniqueID(map_.Lookup(item.EnhancementUniqueID()));
    std::string description = item.Description();
    if (description.empty()) {
      if (const auto* row = FindCode(kDocumentCodes, code)) description = std::string(row->second);
    }
    if (!description.empty()) documentsItem.Description(description);
  }

  clsPROParty& PartyForCode(std::string_view code) {
    auto& party = parties_[std::string(code)];
    if (!party) {
      party = part_.AddParty();
      party->Name(std::string(FindCode(kPartyCodes, code)->second));
    }
    return *party;
  }

  // The step of a date, with its date set; the part's steps are indexed on
  // first use.
  std::shared_ptr<clsPROChronologyStep> StepByDate(const std::string& date) {
    if (!stepsIndexed_) {
      for (const auto& step : part_.ChronologyStepsCollection()) steps_.emplace(step->dDate(), step);
      stepsIndexed_ = true;
    }
    auto& step = steps_[date];
    if (!step) step = part_.AddChronologyStep();
    step->dDate(date);
    return step;
  }

  const clsCL1Form& form_;
  clsPROBill& bill_;
  clsPROPart& part_;
  CL1ImportIdMap& map_;
  std::unordered_map<std::string, std::shared_ptr<clsPROParty>> parties_;
  std::unordered_map<std::string, std::shared_ptr<clsPROChronologyStep>> steps_;
  bool stepsIndexed_ = false;
  std::vector<CL1ValueToCheck> toCheck_;
};

}  // namespace

std::shared_ptr<clsPROChronologyStep> ChronologyStepByDate(clsPROPart& part, const std::string& dateText) {
  for (const auto& step : part.ChronologyStepsCollection())
    if (step->dDate() == dateText) return step;
  return part.AddChronologyStep();
}

std::vector<CL1ValueToCheck> ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part,
                                       CL1ImportIdMap& map) {
  return Importer(form, bill, part, map).Run();
}

std::string ValuesToCheckMessage(const std::vector<CL1ValueToCheck>& values) {
  if (values.empty()) return {};
  const auto notRead = [](const CL1ValueToCheck& v) { return v.Reading != CL1ValueReading::AsWritten; };
  const bool anyNotRead = std::any_of(values.begin(), values.end(), notRead);
  const bool anyRefused = !std::all_of(values.begin(), values.end(), notRead);
  std::string text = "Some values of the claim form ";
  if (anyNotRead) text += "could not be read as written";
  if (anyNotRead && anyRefused) text += ", and some ";
  if (anyRefused) text += "were read as written but are values the program's boxes would refuse";
  text += ". Please correct them in the bill.";

  // Each kind under its own heading, in the order of the import; the most
  // listed is shared between them, and each counts what it leaves out.
  const struct {
    bool notRead;
    const char* heading;
  } groups[] = {
      {true, "Not read as written (until corrected, the bill takes each as said):"},
      {false, "Read as written, but the program's boxes would refuse them:"},
  };
  std::size_t listable = kMostValuesListed;
  for (const auto& group : groups) {
    std::size_t inGroup = 0, leftOut = 0;
    for (const CL1ValueToCheck& value : values) {
      if (notRead(value) != group.notRead) continue;
      if (inGroup++ == 0) text += "\r\n\r\n" + std::string(group.heading);
      if (listable == 0) {
        ++leftOut;
        continue;
      }
      --listable;
      std::string notes;
      const auto note = [&notes](const std::string& words) { notes += (notes.empty() ? " (" : "; ") + words; };
      if (!value.Takes.empty()) note("the field takes " + value.Takes);
      if (value.Reading == CL1ValueReading::Otherwise) note("the bill takes it as " + value.TakenAs);
      if (value.Reading == CL1ValueReading::TooLargeForTheBill)
        note("the bill cannot be generated until it is corrected");
      if (!notes.empty()) notes += ")";
      text += "\r\n" + value.Item + ", " + value.Field + ": \"" + value.Text + "\"" + notes;
    }
    if (leftOut > 0) text += "\r\n... and " + std::to_string(leftOut) + " more.";
  }
  return text;
}

bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map) {
  std::shared_ptr<clsPROBill> bill = newBill();
  if (!form.LoadXML(path, [&newBill] { newBill(); })) return false;
  const auto parts = SortByProperty(bill->PartsCollection(), "OrderID");
  if (parts.empty()) return false;
  const std::vector<CL1ValueToCheck> toCheck = ImportCL1(form, *bill, *parts.front(), map);
  AddActivityLogEntry(*bill, "Imported from Quorvel CL1");
  if (!toCheck.empty())
    ShowCustomMessage(ValuesToCheckMessage(toCheck), "Values to Check", MessageButtons::OK, MessageCategory::Notice);
  return true;
}

}  // namespace qv
