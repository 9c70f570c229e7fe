#include "claimform/mdCL1Import.h"

#include <array>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Dates.h"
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
#include "model/billtools/mdActivityLog.h"
#include "model/document/mdCollectionOrder.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"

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

// One import into one part: the parties made so far by code and the steps
// by date, so that a long schedule finds its step without a walk.
class Importer {
 public:
  Importer(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part, CL1ImportIdMap& map)
      : form_(form), bill_(bill), part_(part), map_(map) {}

  void Run() {
    CourtNotesNarrative();
    FixedFee();
    FeeEarners();
    Counsel();
    Enhancements();
    TimeItems();
    Disbursements();
    Communications();
  }

 private:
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
};

}  // namespace

std::shared_ptr<clsPROChronologyStep> ChronologyStepByDate(clsPROPart& part, const std::string& dateText) {
  for (const auto& step : part.ChronologyStepsCollection())
    if (step->dDate() == dateText) return step;
  return part.AddChronologyStep();
}

void ImportCL1(const clsCL1Form& form, clsPROBill& bill, clsPROPart& part, CL1ImportIdMap& map) {
  Importer(form, bill, part, map).Run();
}

bool ImportCL1File(const std::string& path, const std::function<std::shared_ptr<clsPROBill>()>& newBill,
                   clsCL1Form& form, CL1ImportIdMap& map) {
  std::shared_ptr<clsPROBill> bill = newBill();
  if (!form.LoadXML(path, [&newBill] { newBill(); })) return false;
  const auto parts = SortByProperty(bill->PartsCollection(), "OrderID");
  if (parts.empty()) return false;
  ImportCL1(form, *bill, *parts.front(), map);
  AddActivityLogEntry(*bill, "Imported from Quorvel CL1");
  return true;
}

}  // namespace qv
