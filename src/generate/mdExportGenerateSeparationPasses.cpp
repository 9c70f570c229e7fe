#include "generate/mdExportGenerateSeparationPasses.h"

#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"

namespace qv {
namespace {

bool SixColumn(const GenerationEngine& g) { return g.Bill().BillType() == "6 Column"; }

// Cuts the list into runs from an opening row to the first closing row
// after it (both included); rows outside a run go straight to the result,
// and each run, and one still open at the end, to appendRun.
template <class AppendRun>
clsPROExportItemHolder RebuildByRuns(const clsPROExportItemHolder& list, std::int32_t opening,
                                     std::int32_t closing, AppendRun appendRun) {
  clsPROExportItemHolder result;
  result.Reserve(static_cast<std::size_t>(list.ItemCount()));
  const auto& rows = list.Items();
  const ExportItemPtr* run = nullptr;  // the first row of the open run
  for (const auto& row : rows) {
    if (!run && row->ItemType == opening) run = &row;
    if (!run) {
      result.AddItem(row);
      continue;
    }
    if (row->ItemType == closing) {
      appendRun(std::span(run, &row + 1), result);
      run = nullptr;
    }
  }
  if (run) appendRun(std::span(run, rows.data() + rows.size()), result);
  return result;
}

bool IsCommsKindRow(const clsPROExportItem& row) {
  return (row.ItemType == itCommsReadout || row.ItemType == itGeneralEnhancementSummary ||
          row.ItemType == itFeeEarnerGroupEnhancementSummary) &&
         row.CommsType >= CommsType::TelephoneCalls && row.CommsType <= CommsType::LettersOut;
}

}  // namespace

namespace {

// Puts the rows of a run in the order of their fee earner groups: where each
// group stands is found once for all the runs of a pass, and the buckets'
// memory serves every run.
class ByFeeEarnerGroup {
 public:
  explicit ByFeeEarnerGroup(const GenerationEngine& g) {
    const auto& groups = g.GroupsInOrder();
    // One bucket per group in the user's order, and a last one for the rows
    // without a group or with a group the bill does not hold, so that every
    // row stays in the list once.
    buckets_.resize(groups.size() + 1);
    for (std::size_t i = 0; i < groups.size(); ++i) place_.try_emplace(groups[i].get(), i);
  }
  void Append(RowRun run, clsPROExportItemHolder& result) {
    for (auto& bucket : buckets_) bucket.clear();
    const std::size_t others = buckets_.size() - 1;
    for (const auto& row : run) {
      const auto it = row->FeeEarnerGroup ? place_.find(row->FeeEarnerGroup.get()) : place_.end();
      buckets_[it == place_.end() ? others : it->second].push_back(&row);
    }
    for (const auto& bucket : buckets_)
      for (const ExportItemPtr* row : bucket) result.AddItem(*row);
  }

 private:
  std::vector<std::vector<const ExportItemPtr*>> buckets_;
  std::unordered_map<const clsPROFeeEarnerGroup*, std::size_t> place_;
};

}  // namespace

void SeparateFeeEarnerGroups(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  ByFeeEarnerGroup order(g);
  list = RebuildByRuns(list, itFeeEarnerGroupSectionStart, itFeeEarnerGroupSectionEnd,
                       [&](RowRun run, clsPROExportItemHolder& result) { order.Append(run, result); });
}

void AppendItemsByFeeEarnerGroup(GenerationEngine& g, RowRun run, clsPROExportItemHolder& result) {
  ByFeeEarnerGroup(g).Append(run, result);
}

void SeparateInterPartesAndCLSItems(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!SixColumn(g)) return;
  clsPROExportItemHolder result;
  result.Reserve(static_cast<std::size_t>(list.ItemCount()));
  const auto& rows = list.Items();
  const ExportItemPtr* run = rows.data();
  for (const auto& row : rows) {
    if (row->ItemType == itSixColumnBookEnd) {
      AppendInterPartesThenCLSItems(std::span(run, &row + 1), result);
      run = &row + 1;
    }
  }
  AppendInterPartesThenCLSItems(std::span(run, rows.data() + rows.size()), result);
  list = std::move(result);
}

void AppendInterPartesThenCLSItems(RowRun run, clsPROExportItemHolder& result) {
  for (bool cls : {false, true})
    for (const auto& row : run)
      if (row->CLS == cls) result.AddItem(row);
}

void CompletePartyAttendanceHeaders(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool lettersAndEmails = g.Bill().LettersAndEmails();
  for (const auto& row : list) {
    if (row->ItemType != itPartyAttendanceHeader) continue;
    switch (row->PartyAttendanceType) {
      case PartyAttendanceType::TimedAttendances:
        row->Text = "Timed Attendances";
        break;
      case PartyAttendanceType::PersonalAttendances:
        row->Text = "Personal Attendances";
        break;
      case PartyAttendanceType::TimedLettersOut:
        row->Text = lettersAndEmails ? "Timed Letters / Emails Out" : "Timed Letters Out";
        break;
      case PartyAttendanceType::TimedTelephoneAttendances:
        row->Text = "Timed Telephone Attendances";
        break;
      case PartyAttendanceType::OtherAttendances:
        if (row->Party) row->Text = row->Party->OtherAttendancesHeader();
        break;
      default:
        break;
    }
  }
}

void SeparatePartyAttendanceTypes(GenerationEngine&, clsPROExportItemHolder& list) {
  list = RebuildByRuns(list, itPartyAttendanceHeader, itPartyAttendanceBookend, AppendItemsByPartyAttendanceType);
}

void AppendItemsByPartyAttendanceType(RowRun run, clsPROExportItemHolder& result) {
  constexpr std::int32_t kOrder[] = {
      PartyAttendanceType::TimedAttendances, PartyAttendanceType::PersonalAttendances,
      PartyAttendanceType::TimedLettersOut, PartyAttendanceType::TimedTelephoneAttendances,
      PartyAttendanceType::OtherAttendances};
  // Buckets by type in block order; a last one for a row of no block type
  // other than the book end, which would otherwise fall out of the bill.
  std::array<std::vector<const ExportItemPtr*>, 6> buckets;
  for (const auto& row : run) {
    if (row->ItemType == itPartyAttendanceBookend) continue;
    std::size_t bucket = buckets.size() - 1;
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
      if (row->PartyAttendanceType == kOrder[i]) bucket = i;
    buckets[bucket].push_back(&row);
  }
  for (const auto& bucket : buckets)
    for (const ExportItemPtr* row : bucket) result.AddItem(*row);
}

void CompleteOrganiseByCommsType(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByCommunicationType()) return;

  // A communications row with no header of its kind above it stays where
  // it is (a generated bill always has one).
  std::unordered_set<const clsPROExportItem*> unanchored;
  std::array<bool, 4> headerSeen{};
  for (const auto& row : list) {
    if (row->ItemType == itAttendanceTypeHeader && row->CommsType >= CommsType::TelephoneCalls &&
        row->CommsType <= CommsType::LettersOut)
      headerSeen[static_cast<std::size_t>(row->CommsType)] = true;
    else if (IsCommsKindRow(*row) && !headerSeen[static_cast<std::size_t>(row->CommsType)])
      unanchored.insert(row.get());
  }

  clsPROExportItemHolder result;
  result.Reserve(static_cast<std::size_t>(list.ItemCount()));
  std::array<std::vector<ExportItemPtr>, 4> held;  // by CommsType
  const auto& rows = list.Items();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const auto& row = *it;
    if (IsCommsKindRow(*row) && !unanchored.count(row.get()))
      held[static_cast<std::size_t>(row->CommsType)].push_back(row);
    else
      result.AddItem(row);
    if (row->ItemType == itAttendanceTypeHeader && row->CommsType >= CommsType::TelephoneCalls &&
        row->CommsType <= CommsType::LettersOut) {
      auto& holding = held[static_cast<std::size_t>(row->CommsType)];
      for (const auto& moved : holding) result.AddItem(moved);
      holding.clear();
    }
  }
  ReverseExportItemHolder(result);
  list = std::move(result);
}

void ReverseExportItemHolder(clsPROExportItemHolder& list) {
  clsPROExportItemHolder reversed;
  reversed.Reserve(static_cast<std::size_t>(list.ItemCount()));
  const auto& rows = list.Items();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) reversed.AddItem(*it);
  list = std::move(reversed);
}

void Remove6ColumnSpecific(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (SixColumn(g)) return;
  list.RemoveItemsIf([](const clsPROExportItem& row) { return row.SixColumnSpecific; });
}

}  // namespace qv
