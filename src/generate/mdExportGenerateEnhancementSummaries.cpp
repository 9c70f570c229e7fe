#include "generate/mdExportGenerateEnhancementSummaries.h"

#include <map>
#include <tuple>
#include <utility>

#include "generate/ExportItemTypes.h"
#include "generate/PartFlagReader.h"
#include "generate/mdExportGenerateFeeEarnerGroupReferenceMarker.h"
#include "generate/mdPercentageFormatting.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdPercentageCalculate.h"

namespace qv {
namespace {

// Whether a row's part enhances, read once for a run of rows of one part.
auto PartEnhancedReader() {
  return PartFlagReader([](const clsPROPart& part) { return part.Enhance(); });
}

Money RoundedPercentage(Money amount, const DecimalNumber& rate) {
  return CalculatePercentage(amount, rate).Round(2, Rounding::HalfAwayFromZero);
}

// The enhancements of each part by unique ID (the first of an ID, as the
// part's own lookup finds it), built once per walk.
class EnhancementIndex {
 public:
  explicit EnhancementIndex(const GenerationEngine& g) {
    for (const auto& part : g.PartsInOrder()) {
      auto& byID = index_[part.get()];
      for (const auto& enhancement : part->EnhancementsCollection()) byID.try_emplace(enhancement->UniqueID(), enhancement);
    }
  }
  // The enhancement of the row's part that a link names; none for an empty
  // link or one that names no enhancement of the part.
  std::shared_ptr<clsPROEnhancement> Find(const clsPROPart* part, const std::string& link) const {
    if (link.empty()) return nullptr;
    const auto p = index_.find(part);
    if (p == index_.end()) return nullptr;
    const auto e = p->second.find(link);
    return e == p->second.end() ? nullptr : e->second;
  }

 private:
  std::unordered_map<const clsPROPart*, std::unordered_map<std::string, std::shared_ptr<clsPROEnhancement>>> index_;
};

// The enhancement link of a communications readout's party for its kind
// and side.
std::string CommsEnhancementLink(const clsPROExportItem& row, bool forCLSSchedule) {
  const clsPROParty& party = *row.Party;
  switch (row.CommsType) {
    case CommsType::TelephoneCalls:
      return forCLSSchedule ? party.CLSScheduleCallsEnhancementUniqueID()
             : row.CLS      ? party.CLSCallsEnhancementUniqueID()
                            : party.IPCallsEnhancementUniqueID();
    case CommsType::LettersIn:
      return forCLSSchedule ? party.CLSScheduleLettersInEnhancementUniqueID()
             : row.CLS      ? party.CLSLettersInEnhancementUniqueID()
                            : party.IPLettersInEnhancementUniqueID();
    case CommsType::LettersOut:
      return forCLSSchedule ? party.CLSScheduleLettersOutEnhancementUniqueID()
             : row.CLS      ? party.CLSLettersOutEnhancementUniqueID()
                            : party.IPLettersOutEnhancementUniqueID();
    default:
      return std::string();
  }
}

// The link of a work row to a general enhancement, as text; empty for rows
// that link nothing.
std::string EnhancementLink(const clsPROExportItem& row, bool forCLSSchedule) {
  switch (row.ItemType) {
    case itAttendance:
    case itPartyAttendance:
      if (!row.Attendance) return std::string();
      return forCLSSchedule ? row.Attendance->CLSScheduleEnhancementUniqueID()
                            : row.Attendance->EnhancementUniqueID();
    case itDocumentsItem:
      if (!row.DocumentsItem) return std::string();
      return forCLSSchedule ? row.DocumentsItem->CLSScheduleEnhancementUniqueID()
                            : row.DocumentsItem->EnhancementUniqueID();
    case itCommsReadout:
      return row.Party ? CommsEnhancementLink(row, forCLSSchedule) : std::string();
    default:
      return std::string();
  }
}

}  // namespace

void CompleteFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  // Rows without a group (only in a damaged bill) are left out.
  std::unordered_map<std::string, Money> sums;
  auto partEnhanced = PartEnhancedReader();
  for (const auto& row : list) {
    if (row->Ignore || !partEnhanced.Of(row->Part.get())) continue;
    switch (row->ItemType) {
      case itAttendance:
      case itPartyAttendance:
      case itCommsReadout:
      case itDocumentsItem:
        if (row->FeeEarnerGroup) sums[g.GroupUniqueID(row->FeeEarnerGroup)] += row->ProfitCosts;
        break;
      case itFeeEarnerGroupEnhancementSummary: {
        std::shared_ptr<clsPROFeeEarnerGroup> rating = row->FeeEarnerGroup;
        if (rating && forCLSSchedule) rating = g.CLSScheduleGroupOf(*rating);
        if (!rating) {
          row->ProfitCosts = Money();
          break;
        }
        Money& sum = sums[g.GroupUniqueID(row->FeeEarnerGroup)];
        const std::string rate = rating->EnhancementRate();
        row->ProfitCosts = RoundedPercentage(sum, rating->EnhancementRateValue());
        row->Text = "Enhancement @ " + FormatPercentage(rate);
        if (!rating->OmitReferenceFromBill()) row->Text += FeeEarnerGroupReferenceMarker(g.Bill(), *rating);
        sum = Money();
        break;
      }
      default:
        break;
    }
  }
}

EnhancementCounterMap CreateEnhancementCounters(const GenerationEngine& g) {
  EnhancementCounterMap counters;
  for (const auto& part : g.PartsInOrder())
    for (const auto& enhancement : part->EnhancementsCollection())
      counters.insert_or_assign(enhancement->UniqueID(), clsPROEnhancementCounter(g.Bill()));
  return counters;
}

clsPROEnhancementCounter* EnhancementCounterByUniqueID(EnhancementCounterMap& counters, std::string_view uniqueID) {
  const auto it = counters.find(std::string(uniqueID));
  return it == counters.end() ? nullptr : &it->second;
}

void CompleteGeneralEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  EnhancementCounterMap counters = CreateEnhancementCounters(g);
  const EnhancementIndex index(g);
  auto partEnhanced = PartEnhancedReader();
  for (const auto& row : list) {
    if (row->Ignore || !partEnhanced.Of(row->Part.get())) continue;

    if (row->FeeEarnerGroup) {
      const std::string link = EnhancementLink(*row, forCLSSchedule);
      // The enhancement found is the first of the link's unique ID.
      if (index.Find(row->Part.get(), link))
        if (auto* counter = EnhancementCounterByUniqueID(counters, link))
          counter->AddValue(row->ProfitCosts, g.GroupUniqueID(row->FeeEarnerGroup));
    }

    if (row->ItemType != itGeneralEnhancementSummary && row->ItemType != itPartyEnhancementCarrier) continue;
    if (!row->Enhancement) continue;
    const std::string rate = row->Enhancement->Rate();
    if (auto* counter = EnhancementCounterByUniqueID(counters, row->Enhancement->UniqueID())) {
      if (!row->FeeEarnerGroup) {
        Money value;
        if (row->CLS && !forCLSSchedule) {
          value = counter->GetCLSValue();
          counter->ResetCLSValues();
        } else {
          value = counter->GetIPValue();
          counter->ResetIPValues();
        }
        row->ProfitCosts = RoundedPercentage(value, row->Enhancement->RateValue());
      } else if (row->FeeEarnerGroup->CLS() == row->CLS) {
        const std::string& groupID = g.GroupUniqueID(row->FeeEarnerGroup);
        const Money value = counter->GetValue(groupID);
        counter->ResetValue(groupID);
        row->ProfitCosts = RoundedPercentage(value, row->Enhancement->RateValue());
      }
    }
    if (row->ItemType == itGeneralEnhancementSummary)
      row->Text = "General Enhancement @ " + FormatPercentage(rate) + " " + row->Enhancement->Name();
  }
}

void GatherPartySpecificGeneralEnhancements(GenerationEngine&, clsPROExportItemHolder& list) {
  // Sums by side, party OrderID and enhancement unique ID.
  std::map<std::tuple<bool, long, std::string>, Money> sums;
  for (const auto& row : list) {
    if (row->Ignore || !row->Party || !row->Enhancement) continue;
    if (row->ItemType != itPartyEnhancementCarrier && row->ItemType != itPartyEnhancementReadout) continue;
    const auto key = std::make_tuple(bool{row->CLS}, row->Party->OrderID(), row->Enhancement->UniqueID());
    if (row->ItemType == itPartyEnhancementCarrier) {
      sums[key] += row->ProfitCosts;
      row->Ignore = true;
      continue;
    }
    const auto it = sums.find(key);
    row->ProfitCosts = it == sums.end() ? Money() : std::exchange(it->second, Money());
    row->Text = "General Enhancement on " + row->Party->Name() + " @ " + FormatPercentage(row->Enhancement->Rate()) +
                " " + row->Enhancement->Name();
  }
}

void CombineAlikeFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                    ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  const ExportItemPtr* section = nullptr;  // the first row of the open section
  for (const auto& row : list.Items()) {
    if (!section && row->ItemType == itSectionStart) section = &row;
    if (!section) continue;
    if (row->ItemType == itSectionEnd) {
      CombineSectionEnhancementSummaries(g, RowRun(section, &row + 1), forCLSSchedule);
      section = nullptr;
    }
  }
}

void CombineSectionEnhancementSummaries(GenerationEngine& g, RowRun section, bool forCLSSchedule) {
  for (const auto& group : g.GroupsInOrder()) {
    std::vector<ExportItemPtr> taken;
    for (const auto& row : section) {
      if (row->ItemType != itFeeEarnerGroupEnhancementSummary || !row->Visible() || !row->AllowCombination ||
          !row->FeeEarnerGroup)
        continue;
      const auto rowGroup = forCLSSchedule ? g.CLSScheduleGroupOf(*row->FeeEarnerGroup) : row->FeeEarnerGroup.shared();
      if (rowGroup == group) taken.push_back(row);
    }
    if (taken.empty()) continue;
    Money profitCosts;
    Money vat;
    for (const auto& row : taken) {
      profitCosts += row->ProfitCosts;
      vat += row->VAT;
    }
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) taken[i]->Ignore = true;
    taken.back()->ProfitCosts = profitCosts;
    taken.back()->VAT = vat;
  }
}

}  // namespace qv
