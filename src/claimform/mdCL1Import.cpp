#include "claimform/mdCL1Import.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
#include "model/values/mdTimeFormatting.h"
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
  // A count is a whole number within the range of a count.
  std::int64_t unit = 1;
  for (int k = 0; k < number->scale; ++k) unit *= 10;
  return number->mantissa % unit == 0 && number->RoundToInt32InRange().has_value();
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

  std::vector<CL1UnreadValue> Run() {
    CourtNotesNarrative();
    FixedFee();
    FeeEarners();
    Counsel();
    Enhancements();
    TimeItems();
    Disbursements();
    Communications();
    return std::move(unread_);
  }

 private:
  // Notes a value that does not read as its kind; readAs says what the bill
  // holds instead, where that is not the text.
  void Check(ValueKind kind, const std::string& item, const char* field, const std::string& text,
             std::string readAs = {}) {
    if (!ReadsAs(kind, text)) unread_.push_back({item, field, text, std::move(readAs), {}});
  }
  // The same for a number of a stored field (owner, property), which is also
  // noted when the field's box would refuse it (a negative rate, an amount
  // out of range), with what the field takes.
  void Check(ValueKind kind, std::string_view owner, std::string_view property, const std::string& item,
             const char* field, const std::string& text, std::string readAs = {}) {
    const FieldRange& range = FieldRangeOf(owner, property);
    const bool read = ReadsAs(kind, text);
    // An empty field is a nought to the bill and to its box alike.
    const bool refused = !Blank(text) && !range.Takes(text);
    if (!read || refused)
      unread_.push_back({item, field, text, read ? std::string() : std::move(readAs),
                         refused ? range.Words() : std::string()});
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
    Check(ValueKind::Amount, "clsPROBulkProfitCostsItem", "Amount", "Actual costs incurred", "fixed fee",
          form_.ActualCostsIncurred->FixedFee());
    item->Amount(form_.ActualCostsIncurred->FixedFee());
    item->CLS(true);
    item->Description("Fixed Fee");
  }

  void FeeEarners() {
    const auto groups = form_.FeeEarnerGroupsInUserOrder();
    const long n = static_cast<long>(groups.size());
    for (long k = 1; k <= n; ++k) {
      SetProgress(k, n, "Importing Fee Earners", false);
      const auto& source = groups[static_cast<std::size_t>(k - 1)];
      CheckGroup(*source, k);
      auto group = bill_.AddFeeEarnerGroup();
      map_.Add(source->UniqueID(), group->UniqueID());
      group->Reference(source->Reference());
      group->Name(source->Name());
      group->Enhance(source->Enhance());
      group->EnhancementRate(source->EnhancementRate());
      group->CLS(true);
      if (auto rates = group->RateSetByPartUniqueID(part_.UniqueID())) {
        rates->HourlyRate(source->HourlyRate());
        rates->CallsRate(source->CallsRate());
        rates->LettersInRate(source->LettersInRate());
        rates->LettersOutRate(source->LettersOutRate());
        rates->AdvocacyRate(source->AdvocacyRate());
        rates->CounselRate(source->CounselRate());
        rates->TravelAndWaitingRate(source->TravelAndWaitingRate());
      }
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
      Check(ValueKind::Percentage, "clsPROEnhancement", "Rate", ItemName("Enhancement", k, source->Name()), "rate",
            source->Rate());
      auto made = part_.AddEnhancement();
      map_.Add(source->UniqueID(), made->UniqueID());
      made->Name(source->Name());
      made->Rate(source->Rate());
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
      if (std::string_view("ADROH").find(code.front()) != std::string_view::npos) {
        const std::string description = item.Description();
        const std::string name = ItemName("Schedule of time item", k, description.empty() ? code : description);
        Check(ValueKind::Date, name, "date", item.dDate(), "undated");
        Check(ValueKind::Time, name, "time", item.TTime());
      }
      switch (code.front()) {
        case 'A': {
          const auto* row = FindCode(kPartyCodes, code);
          auto attendance = PartyForCode(row ? row->first : kOtherPartyCode).AddAttendance();
          FillAttendance(*attendance, item, date, item.Description());
          break;
        }
        case 'D':
        case 'R':
        case 'O':
          FillDocumentsItem(*part_.AddDocumentsItem(), item, code, date);
          break;
        case 'H': {
          auto step = StepByDate(date);
          const std::string description = item.Description();
          FillAttendance(*step->AddAttendance(), item, date, description.empty() ? "Engaged" : description);
          stepsAdded = true;
          break;
        }
        default:
          break;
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
      const std::string name = ItemName("Disbursement", k, source->Description());
      Check(ValueKind::Amount, "clsPRODisbursement", "Amount", name, "amount", source->Amount());
      Check(ValueKind::Amount, "clsPRODisbursement", "VAT", name, "VAT", source->VAT());
      auto made = part_.AddOtherDisbursement();
      made->Description(source->Description());
      made->Amount(source->Amount());
      made->VAT(source->VAT());
      made->Counsel(source->Counsel());
      if (source->Counsel()) made->CounselUniqueID(map_.Lookup(source->CounselUniqueID()));
      made->CLS(true);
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
      const std::string name = ItemName("Fee earner", k, source->Reference());
      Check(ValueKind::Count, "clsPROCommsCounter", "Calls", name, "calls", source->GetRaw("calls"),
            std::to_string(source->Calls()));
      Check(ValueKind::Count, "clsPROCommsCounter", "LettersIn", name, "letters in", source->GetRaw("lettersin"),
            std::to_string(source->LettersIn()));
      Check(ValueKind::Count, "clsPROCommsCounter", "LettersOut", name, "letters out", source->GetRaw("lettersout"),
            std::to_string(source->LettersOut()));
      counter->Calls(source->Calls());
      counter->LettersIn(source->LettersIn());
      counter->LettersOut(source->LettersOut());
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

  void CheckGroup(const clsCL1FeeEarnerGroup& group, long k) {
    const std::string name = ItemName("Fee earner group", k, group.Name().empty() ? group.Reference() : group.Name());
    Check(ValueKind::Percentage, "clsPROFeeEarnerGroup", "EnhancementRate", name, "enhancement rate",
          group.EnhancementRate());
    const struct {
      const char* property;
      const char* field;
      std::string text;
    } rates[] = {
        {"HourlyRate", "hourly rate", group.HourlyRate()},
        {"CallsRate", "calls rate", group.CallsRate()},
        {"LettersInRate", "letters in rate", group.LettersInRate()},
        {"LettersOutRate", "letters out rate", group.LettersOutRate()},
        {"AdvocacyRate", "advocacy rate", group.AdvocacyRate()},
        {"CounselRate", "counsel rate", group.CounselRate()},
        {"TravelAndWaitingRate", "travel and waiting rate", group.TravelAndWaitingRate()},
    };
    for (const auto& rate : rates) Check(ValueKind::Amount, "clsPRORateSet", rate.property, name, rate.field, rate.text);
  }

  void FillAttendance(clsPROAttendance& attendance, const clsCL1ScheduleOfTimeItem& item, const std::string& date,
                      const std::string& description) {
    attendance.FeeEarnerUniqueID(map_.Lookup(item.FeeEarnerUniqueID()));
    attendance.dDate(date);
    attendance.Description(description);
    attendance.TTime(item.TTime());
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
    documentsItem.TTime(item.TTime());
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
  std::vector<CL1UnreadValue> unread_;
};

}  // namespace

std::shared_ptr<clsPROChronologyStep> ChronologyStepByDate(clsPROPart& part, const std::string& dateText) {
  for (const auto& step : part.ChronologyStepsCollection())
    if (step->dDate() == dateText) return step;
  return part.AddChronologyStep();
}

std::vector<CL1UnreadValue> ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part,
                                      CL1ImportIdMap& map) {
  return Importer(form, bill, part, map).Run();
}

std::string UnreadValuesMessage(const std::vector<CL1UnreadValue>& values) {
  if (values.empty()) return {};
  std::string text =
      "Some values of the claim form could not be read as what their fields hold, or are values their fields do "
      "not take. They have been imported as written, except where said; please correct them in the bill.\r\n";
  const std::size_t listed = std::min(values.size(), kMostValuesListed);
  for (std::size_t i = 0; i < listed; ++i) {
    const CL1UnreadValue& value = values[i];
    text += "\r\n" + value.Item + ", " + value.Field + ": \"" + value.Text + "\"";
    if (!value.ReadAs.empty()) text += ", read as " + value.ReadAs;
    if (!value.Takes.empty()) text += " (the field takes " + value.Takes + ")";
  }
  if (values.size() > listed) text += "\r\n... and " + std::to_string(values.size() - listed) + " more.";
  return text;
}

bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map) {
  std::shared_ptr<clsPROBill> bill = newBill();
  if (!form.LoadXML(path, [&newBill] { newBill(); })) return false;
  const auto parts = SortByProperty(bill->PartsCollection(), "OrderID");
  if (parts.empty()) return false;
  const std::vector<CL1UnreadValue> unread = ImportCL1(form, *bill, *parts.front(), map);
  AddActivityLogEntry(*bill, "Imported from Quorvel CL1");
  if (!unread.empty())
    ShowCustomMessage(UnreadValuesMessage(unread), "Values Not Read", MessageButtons::OK, MessageCategory::Notice);
  return true;
}

}  // namespace qv
