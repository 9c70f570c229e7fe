#include "generate/mdExportGenerateEnhancementSummaries.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "generate/ExportItemTypes.h"
#include "generate/GroupTable.h"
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

// The counters of the enhancements of each part by unique ID (those of the
// first enhancement of an ID, as the part's own lookup finds it), built once
// per walk.
class EnhancementIndex {
 public:
  EnhancementIndex(const GenerationEngine& g, EnhancementCounterMap& counters) {
    for (const auto& part : g.PartsInOrder()) {
      auto& byID = index_[part.get()];
      for (const auto& enhancement : part->EnhancementsCollection()) {
        std::string id = enhancement->UniqueID();
        if (byID.contains(id)) continue;
        clsPROEnhancementCounter* counter = EnhancementCounterByUniqueID(counters, id);
        byID.emplace(std::move(id), counter);
      }
    }
  }
  // The counter of the enhancement of the row's part that a link names; none
  // for an empty link or one that names no enhancement of the part.
  clsPROEnhancementCounter* Find(const clsPROPart* part, const std::string& link) const {
    if (link.empty()) return nullptr;
    const auto p = index_.find(part);
    if (p == index_.end()) return nullptr;
    const auto e = p->second.find(link);
    return e == p->second.end() ? nullptr : e->second;
  }

 private:
  std::unordered_map<const clsPROPart*, std::unordered_map<std::string, clsPROEnhancementCounter*>> index_;
};

// What the rows of one enhancement read of it, read once per walk (the bill
// is not written while it is generated): its counter, its rate and the text
// of its general enhancement row.
class EnhancementRowReading {
 public:
  EnhancementRowReading(EnhancementCounterMap& counters, const clsPROEnhancement& enhancement)
      : enhancement_(enhancement), counter_(EnhancementCounterByUniqueID(counters, enhancement.UniqueID())) {}

  clsPROEnhancementCounter* Counter() const { return counter_; }
  const DecimalNumber& RateValue() {
    if (!rateValue_) rateValue_ = enhancement_.RateValue();
    return *rateValue_;
  }
  const std::string& Text() {
    if (!text_) text_ = "General Enhancement @ " + FormatPercentage(enhancement_.Rate()) + " " + enhancement_.Name();
    return *text_;
  }

 private:
  const clsPROEnhancement& enhancement_;
  clsPROEnhancementCounter* counter_;
  std::optional<DecimalNumber> rateValue_;
  std::optional<std::string> text_;
};

// What the enhancement rows rated by one group read of it, read once per
// walk (the bill is not written while it is generated): its rate and the
// rows' text.
class GroupEnhancementReading {
 public:
  GroupEnhancementReading(const clsPROBill& bill, const clsPROFeeEarnerGroup& rating)
      : bill_(bill), rating_(rating) {}

  const DecimalNumber& RateValue() {
    if (!rateValue_) rateValue_ = rating_.EnhancementRateValue();
    return *rateValue_;
  }
  const std::string& Text() {
    if (!text_) {
      text_ = "Enhancement @ " + FormatPercentage(rating_.EnhancementRate());
      if (!rating_.OmitReferenceFromBill()) *text_ += FeeEarnerGroupReferenceMarker(bill_, rating_);
    }
    return *text_;
  }

 private:
  const clsPROBill& bill_;
  const clsPROFeeEarnerGroup& rating_;
  std::optional<DecimalNumber> rateValue_;
  std::optional<std::string> text_;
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
  GroupTable<Money> sums(g);
  // By the group rating the rows, for the rows of each.
  std::unordered_map<const clsPROFeeEarnerGroup*, GroupEnhancementReading> readings;
  auto partEnhanced = PartEnhancedReader();
  // Rows of the other kinds neither add nor take a sum.
  for (const auto& row : list.OfKinds(
           {itAttendance, itPartyAttendance, itCommsReadout, itDocumentsItem, itFeeEarnerGroupEnhancementSummary})) {
    if (row->Ignore || !partEnhanced.Of(row->Part.get())) continue;
    switch (row->ItemType) {
      case itAttendance:
      case itPartyAttendance:
      case itCommsReadout:
      case itDocumentsItem:
        if (row->FeeEarnerGroup) sums[row->FeeEarnerGroup] += row->ProfitCosts;
        break;
      case itFeeEarnerGroupEnhancementSummary: {
        std::shared_ptr<clsPROFeeEarnerGroup> rating = row->FeeEarnerGroup;
        if (rating && forCLSSchedule) rating = g.CLSScheduleGroupOf(*rating);
        if (!rating) {
          row->ProfitCosts = Money();
          break;
        }
        Money& sum = sums[row->FeeEarnerGroup];
        GroupEnhancementReading& reading = readings.try_emplace(rating.get(), g.Bill(), *rating).first->second;
        row->ProfitCosts = RoundedPercentage(sum, reading.RateValue());
        row->Text = reading.Text();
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
  const EnhancementIndex index(g, counters);
  // By enhancement, for the rows of each (a list holds many of one).
  std::unordered_map<const clsPROEnhancement*, EnhancementRowReading> readings;
  auto partEnhanced = PartEnhancedReader();
  for (const auto& row : list.Walk()) {
    if (row->Ignore || !partEnhanced.Of(row->Part.get())) continue;

    if (row->FeeEarnerGroup) {
      // The enhancement found is the first of the link's unique ID.
      if (auto* counter = index.Find(row->Part.get(), EnhancementLink(*row, forCLSSchedule)))
        counter->AddValue(row->ProfitCosts, g.GroupUniqueID(row->FeeEarnerGroup));
    }

    if (row->ItemType != itGeneralEnhancementSummary && row->ItemType != itPartyEnhancementCarrier) continue;
    if (!row->Enhancement) continue;
    EnhancementRowReading& enhancement =
        readings.try_emplace(row->Enhancement.get(), counters, *row->Enhancement).first->second;
    if (auto* counter = enhancement.Counter()) {
      if (!row->FeeEarnerGroup) {
        Money value;
        if (row->CLS && !forCLSSchedule) {
          value = counter->GetCLSValue();
          counter->ResetCLSValues();
        } else {
          value = counter->GetIPValue();
          counter->ResetIPValues();
        }
        row->ProfitCosts = RoundedPercentage(value, enhancement.RateValue());
      } else if (row->FeeEarnerGroup->CLS() == row->CLS) {
        const std::string& groupID = g.GroupUniqueID(row->FeeEarnerGroup);
        const Money value = counter->GetValue(groupID);
        counter->ResetValue(groupID);
        row->ProfitCosts = RoundedPercentage(value, enhancement.RateValue());
      }
    }
    if (row->ItemType == itGeneralEnhancementSummary) row->Text = enhancement.Text();
  }
}

void GatherPartySpecificGeneralEnhancements(GenerationEngine&, clsPROExportItemHolder& list) {
  // Sums by side, party OrderID and enhancement unique ID.
  std::map<std::tuple<bool, long, std::string>, Money> sums;
  for (const auto& row : list.OfKinds({itPartyEnhancementCarrier, itPartyEnhancementReadout})) {
    if (row->Ignore || !row->Party || !row->Enhancement) continue;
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
