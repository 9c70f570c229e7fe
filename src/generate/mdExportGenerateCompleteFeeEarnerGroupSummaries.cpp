/*
 * Fills the summary rows of fee earner groups by walking the list once per pass, with a running
 * sum of minutes and money for each group that a summary row takes and sets back to zero.
 * CompleteCombinedTime has to run first, because both summing passes read the time and money it
 * writes. CompleteFeeEarnerGroupCombinedTimeSummaries comes last, since it adds up the group
 * summaries that CompleteFeeEarnerGroupSummaries filled. The sums live only as long as one pass;
 * what passes between them is stored in the rows.
 */
#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "generate/ExportItemTypes.h"
#include "generate/GroupTable.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "generate/mdTimeToMoney.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// A group's running time and money, kept by the group's unique ID. Rows
// without a group (only in a damaged bill) are left out of every sum.
struct GroupSum {
  long minutes = 0;
  Money money;
};
using GroupSums = GroupTable<GroupSum>;

void Add(GroupSums& sums, const clsPROExportItem& row) {
  if (!row.FeeEarnerGroup) return;
  GroupSum& sum = sums[row.FeeEarnerGroup];
  sum.minutes += TimeToMinutes(row.TTime);
  sum.money += row.ProfitCosts;
}

// A summary of a time ("01:30"); one without a group (only in a damaged
// bill) shows the time alone.
std::string SummaryText(const GenerationEngine& g, const clsPROExportItem& row, const std::string& time,
                        bool forCLSSchedule) {
  if (!row.FeeEarnerGroup) return "Engaged " + TimeToWords(time);
  return FeeEarnerGroupSummaryText(g, *row.FeeEarnerGroup, std::string_view(time), forCLSSchedule);
}

// Leaves zero behind, so the group's next summary counts only the rows after this one. Rows of
// 01:30 and 00:45 give the first summary 135 minutes; a second summary straight after it gets 0.
GroupSum Take(GroupSums& sums, const clsPROExportItem& row) {
  if (!row.FeeEarnerGroup) return GroupSum();
  return std::exchange(sums[row.FeeEarnerGroup], GroupSum());
}

// A summary's time and text for a group and a number of minutes, made once
// a walk: a list holds many summaries of each group with the same time
// (most with none at all).
class SummaryTexts {
 public:
  struct Made {
    std::string time;
    std::string text;
  };

  SummaryTexts(const GenerationEngine& g, bool forCLSSchedule) : g_(g), forCLSSchedule_(forCLSSchedule) {}

  // Time and text are made only when the pair of group and minutes is new. The reference returned
  // stays valid while the map grows, because an unordered_map does not move its elements when it
  // rehashes.
  const Made& Of(const clsPROExportItem& row, long minutes) {
    const auto [at, added] = made_.try_emplace(Key{row.FeeEarnerGroup.get(), minutes});
    if (added) {
      at->second.time = MinutesToTime(minutes);
      at->second.text = SummaryText(g_, row, at->second.time, forCLSSchedule_);
    }
    return at->second;
  }

 private:
  using Key = std::pair<const clsPROFeeEarnerGroup*, long>;
  // The standard library has no hash for std::pair, so the map needs this one.
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.first) * 31 + std::hash<long>()(k.second);
    }
  };

  const GenerationEngine& g_;
  bool forCLSSchedule_;
  std::unordered_map<Key, Made, KeyHash> made_;
};

}  // namespace

void CompleteFeeEarnerGroupSummaries(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  GroupSums sums(g);
  SummaryTexts texts(g, forCLSSchedule);
  for (const auto& row : list.OfKinds({itCombinedTime, itPartyAttendance, itDocumentsItem, itFeeEarnerGroupSummary})) {
    if (row->Ignore) continue;
    switch (row->ItemType) {
      case itCombinedTime:
      case itPartyAttendance:
      case itDocumentsItem:
        Add(sums, *row);
        break;
      case itFeeEarnerGroupSummary: {
        const GroupSum sum = Take(sums, *row);
        const SummaryTexts::Made& made = texts.Of(*row, sum.minutes);
        row->ProfitCosts = sum.money;
        row->Text = made.text;
        // The combined time pass reads this time back through Add, so it must agree with the text.
        row->TTime = made.time;
        if (forCLSSchedule) row->RowBefore = true;
        break;
      }
      default:
        break;
    }
  }
}

void CompleteCombinedTime(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& row : list.OfKind(itCombinedTime)) {
    const auto& group = row->FeeEarnerGroup;
    row->Text = "Combined time for " + (group ? group->Reference() : std::string());
    // A row without a party or fee earner counts as no time.
    const std::string time =
        row->Party && row->FeeEarner ? row->Party->CombinedTimeReadout(row->FeeEarner->UniqueID()) : "00:00";
    Money rate;
    if (group && row->Part) rate = g.RatesOf(*group, *row->Part)->HourlyRateValue();
    row->ProfitCosts = TimeToMoney(time, rate);
    row->TTime = time;
  }
}

void CompleteFeeEarnerGroupCombinedTimeSummaries(GenerationEngine& g, clsPROExportItemHolder& list) {
  GroupSums sums(g);
  std::vector<ExportItemPtr> summed;
  for (const auto& row : list.OfKinds({itCombinedTime, itCommsReadout, itFeeEarnerGroupSummary,
                                       itFeeEarnerGroupCombinedTime})) {
    if (row->Ignore) continue;
    switch (row->ItemType) {
      case itCombinedTime:
      case itCommsReadout:
      case itFeeEarnerGroupSummary:
        Add(sums, *row);
        // Rows without a group are collected too: they add to no sum but are hidden with the rest.
        summed.push_back(row);
        break;
      case itFeeEarnerGroupCombinedTime: {
        const GroupSum sum = Take(sums, *row);
        // The summed time goes into the text alone; the row's TTime is left as it was.
        row->Text = SummaryText(g, *row, MinutesToTime(sum.minutes), false);
        row->ProfitCosts = sum.money;
        break;
      }
      default:
        break;
    }
  }
  HideCombinedTimeItems(summed);
}

void HideCombinedTimeItems(const std::vector<ExportItemPtr>& rows) {
  // Hide is used and not Ignore because the walks above skip ignored rows but still count hidden
  // ones.
  for (const auto& row : rows) row->Hide = true;
}

}  // namespace qv
