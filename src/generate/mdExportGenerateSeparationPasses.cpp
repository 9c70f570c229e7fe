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
// after it (both included), found by the rows' kinds; rows outside a run go
// straight to the result, and each run, and one still open at the end, to
// appendRun(first, end, result) as the places of its rows in the list. The
// rows are taken out of the list.
template <class AppendRun>
clsPROExportItemHolder RebuildByRuns(clsPROExportItemHolder& list, std::int32_t opening,
                                     std::int32_t closing, AppendRun appendRun) {
  clsPROExportItemHolder result;
  result.Reserve(static_cast<std::size_t>(list.ItemCount()));
  const auto& kinds = list.Kinds();
  const std::size_t count = kinds.size();
  std::size_t run = count;  // the first row of the open run; count when none
  for (std::size_t i = 0; i < count; ++i) {
    if (run == count && kinds[i] == opening) run = i;
    if (run == count) {
      result.TakeItemFrom(list, i);
      continue;
    }
    if (kinds[i] == closing) {
      appendRun(run, i + 1, result);
      run = count;
    }
  }
  if (run != count) appendRun(run, count, result);
  return result;
}

// Takes the rows from first to end of list in the order of their party
// attendance blocks, leaving out the book end.
void AppendByPartyAttendanceType(clsPROExportItemHolder& list, std::size_t first, std::size_t end,
                                 clsPROExportItemHolder& result) {
  constexpr std::int32_t kOrder[] = {
      PartyAttendanceType::TimedAttendances, PartyAttendanceType::PersonalAttendances,
      PartyAttendanceType::TimedLettersOut, PartyAttendanceType::TimedTelephoneAttendances,
      PartyAttendanceType::OtherAttendances};
  // Buckets by type in block order; a last one for a row of no block type
  // other than the book end, which would otherwise fall out of the bill.
  std::array<std::vector<std::size_t>, 6> buckets;
  const auto& rows = list.Items();
  const auto& kinds = list.Kinds();
  for (std::size_t r = first; r < end; ++r) {
    if (kinds[r] == itPartyAttendanceBookend) continue;
    std::size_t bucket = buckets.size() - 1;
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
      if (rows[r]->PartyAttendanceType == kOrder[i]) bucket = i;
    buckets[bucket].push_back(r);
  }
  for (const auto& bucket : buckets)
    for (const std::size_t r : bucket) result.TakeItemFrom(list, r);
}

// Takes the rows from first to end of list: the inter partes rows, then the
// CLS rows, each in list order.
void AppendByInterPartesThenCLS(clsPROExportItemHolder& list, std::size_t first, std::size_t end,
                                clsPROExportItemHolder& result) {
  const auto& rows = list.Items();
  std::vector<std::size_t> cls;
  for (std::size_t r = first; r < end; ++r) {
    if (rows[r]->CLS)
      cls.push_back(r);
    else
      result.TakeItemFrom(list, r);
  }
  for (const std::size_t r : cls) result.TakeItemFrom(list, r);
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
    clsPROExportItemHolder list;
    list.Reserve(run.size());
    for (const auto& row : run) list.AddItem(row);
    Append(list, 0, run.size(), result);
  }
  // Takes the rows from first to end of list.
  void Append(clsPROExportItemHolder& list, std::size_t first, std::size_t end,
              clsPROExportItemHolder& result) {
    for (auto& bucket : buckets_) bucket.clear();
    const std::size_t others = buckets_.size() - 1;
    const auto& rows = list.Items();
    for (std::size_t i = first; i < end; ++i) {
      list.Prefetch(i + 8);
      const auto& group = rows[i]->FeeEarnerGroup;
      const auto it = group ? place_.find(group.get()) : place_.end();
      buckets_[it == place_.end() ? others : it->second].push_back(i);
    }
    for (const auto& bucket : buckets_)
      for (const std::size_t i : bucket) result.TakeItemFrom(list, i);
  }

 private:
  std::vector<std::vector<std::size_t>> buckets_;
  std::unordered_map<const clsPROFeeEarnerGroup*, std::size_t> place_;
};

}  // namespace

void SeparateFeeEarnerGroups(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  ByFeeEarnerGroup order(g);
  list = RebuildByRuns(list, itFeeEarnerGroupSectionStart, itFeeEarnerGroupSectionEnd,
                       [&](std::size_t first, std::size_t end, clsPROExportItemHolder& result) {
                         order.Append(list, first, end, result);
                       });
}

void AppendItemsByFeeEarnerGroup(GenerationEngine& g, RowRun run, clsPROExportItemHolder& result) {
  ByFeeEarnerGroup(g).Append(run, result);
}

void SeparateInterPartesAndCLSItems(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!SixColumn(g)) return;
  clsPROExportItemHolder result;
  result.Reserve(static_cast<std::size_t>(list.ItemCount()));
  // Each run up to a book end, and the rows after the last.
  const auto& kinds = list.Kinds();
  std::size_t run = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] != itSixColumnBookEnd && i + 1 != kinds.size()) continue;
    AppendByInterPartesThenCLS(list, run, i + 1, result);
    run = i + 1;
  }
  list = std::move(result);
}

void AppendInterPartesThenCLSItems(RowRun run, clsPROExportItemHolder& result) {
  clsPROExportItemHolder list;
  list.Reserve(run.size());
  for (const auto& row : run) list.AddItem(row);
  AppendByInterPartesThenCLS(list, 0, run.size(), result);
}

void CompletePartyAttendanceHeaders(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool lettersAndEmails = g.Bill().LettersAndEmails();
  for (const auto& row : list.OfKind(itPartyAttendanceHeader)) {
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
  list = RebuildByRuns(list, itPartyAttendanceHeader, itPartyAttendanceBookend,
                       [&](std::size_t first, std::size_t end, clsPROExportItemHolder& result) {
                         AppendByPartyAttendanceType(list, first, end, result);
                       });
}

void AppendItemsByPartyAttendanceType(RowRun run, clsPROExportItemHolder& result) {
  clsPROExportItemHolder list;
  list.Reserve(run.size());
  for (const auto& row : run) list.AddItem(row);
  AppendByPartyAttendanceType(list, 0, run.size(), result);
}


void CompleteOrganiseByCommsType(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByCommunicationType()) return;

  // A communications row with no header of its kind above it stays where
  // it is (a generated bill always has one).
  std::unordered_set<const clsPROExportItem*> unanchored;
  std::array<bool, 4> headerSeen{};
  for (const auto& row : list.Walk()) {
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
  for (std::size_t i = static_cast<std::size_t>(list.ItemCount()); i-- > 0;) reversed.TakeItemFrom(list, i);
  list = std::move(reversed);
}

void Remove6ColumnSpecific(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (SixColumn(g)) return;
  list.RemoveItemsIf([](const clsPROExportItem& row) { return row.SixColumnSpecific; });
}

}  // namespace qv
