#include "generate/mdExportGenerateCompleteFeeEarnerGroupSummaries.h"

#include <string>
#include <unordered_map>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "generate/mdTimeToMoney.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {
namespace {

// A group's running time and money, keyed by the group's unique ID. Rows
// without a group (only in a damaged bill) are left out of every sum.
struct GroupSum {
  long minutes = 0;
  Money money;
};
using GroupSums = std::unordered_map<std::string, GroupSum>;

void Add(const GenerationEngine& g, GroupSums& sums, const clsPROExportItem& row) {
  if (!row.FeeEarnerGroup) return;
  GroupSum& sum = sums[g.GroupUniqueID(row.FeeEarnerGroup)];
  sum.minutes += TimeToMinutes(row.TTime);
  sum.money += row.ProfitCosts;
}

// A summary without a group (only in a damaged bill) shows the time alone.
std::string SummaryText(const GenerationEngine& g, const clsPROExportItem& row, long minutes, bool forCLSSchedule) {
  if (!row.FeeEarnerGroup) return "Engaged " + TimeToWords(MinutesToTime(minutes));
  return FeeEarnerGroupSummaryText(g, *row.FeeEarnerGroup, minutes, forCLSSchedule);
}

GroupSum Take(const GenerationEngine& g, GroupSums& sums, const clsPROExportItem& row) {
  if (!row.FeeEarnerGroup) return GroupSum();
  const auto it = sums.find(g.GroupUniqueID(row.FeeEarnerGroup));
  if (it == sums.end()) return GroupSum();
  GroupSum sum = it->second;
  it->second = GroupSum();
  return sum;
}

}  // namespace

void CompleteFeeEarnerGroupSummaries(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document) {
  const bool forCLSSchedule = document == ExportDocument::CLSSchedule;
  GroupSums sums;
  for (const auto& row : list) {
    if (row->Ignore) continue;
    switch (row->ItemType) {
      case itCombinedTime:
      case itPartyAttendance:
      case itDocumentsItem:
        Add(g, sums, *row);
        break;
      case itFeeEarnerGroupSummary: {
        const GroupSum sum = Take(g, sums, *row);
        row->ProfitCosts = sum.money;
        row->Text = SummaryText(g, *row, sum.minutes, forCLSSchedule);
        row->TTime = MinutesToTime(sum.minutes);
        if (forCLSSchedule) row->RowBefore = true;
        break;
      }
      default:
        break;
    }
  }
}

void CompleteCombinedTime(GenerationEngine& g, clsPROExportItemHolder& list) {
  for (const auto& row : list) {
    if (row->ItemType != itCombinedTime) continue;
    const auto& group = row->FeeEarnerGroup;
    row->Text = "Combined time for " + (group ? group->Reference() : std::string());
    const std::string time =
        row->Party && row->FeeEarner ? row->Party->CombinedTimeReadout(row->FeeEarner->UniqueID()) : "00:00";
    Money rate;
    if (group && row->Part) rate = g.RatesOf(*group, *row->Part)->HourlyRateValue();
    row->ProfitCosts = TimeToMoney(time, rate);
    row->TTime = time;
  }
}

void CompleteFeeEarnerGroupCombinedTimeSummaries(GenerationEngine& g, clsPROExportItemHolder& list) {
  GroupSums sums;
  std::vector<ExportItemPtr> summed;
  for (const auto& row : list) {
    if (row->Ignore) continue;
    switch (row->ItemType) {
      case itCombinedTime:
      case itCommsReadout:
      case itFeeEarnerGroupSummary:
        Add(g, sums, *row);
        summed.push_back(row);
        break;
      case itFeeEarnerGroupCombinedTime: {
        const GroupSum sum = Take(g, sums, *row);
        row->Text = SummaryText(g, *row, sum.minutes, false);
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
  for (const auto& row : rows) row->Hide = true;
}

}  // namespace qv
