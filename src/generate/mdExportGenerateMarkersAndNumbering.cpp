/*
 * Finishes a built list of export rows in separate passes that communicate only through the rows
 * themselves: flags such as Ignore and Hide, blank lines, texts and numbers. Order matters where
 * one pass reads what another sets. Empty schedules must be ignored before schedules are numbered,
 * or they use up numbers, and rows must be hidden before the passes that test Visible(). Most
 * passes change rows in place, while the page break pass builds a new list and moves it over the
 * old one. Passes that append to a text are meant to run once per list.
 */
#include "generate/mdExportGenerateMarkersAndNumbering.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/PartFlagReader.h"
#include "generate/SummaryItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "generate/mdExportGenerateSummaryItemsBill.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

bool IsPartTotalLine(const clsPROExportItem& row) {
  return row.ItemType == itPartSummaryLine && row.SummaryItemType == stTotal;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end; the
// placeholders passed here have at least six characters.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

// Sets RowBefore on rows of one kind from the kind of the previous visible
// row, passing over the kinds that do not count as previous.
template <class Passed, class Condition>
void SetSpacers(clsPROExportItemHolder& list, std::int32_t changed, Passed passedOver, Condition condition,
                bool value) {
  // The value -1 means no visible row came before. A "previous is not X" condition therefore holds
  // for the first row, and a "previous is X" condition does not.
  std::int32_t previous = -1;
  for (const auto& row : list.Walk()) {
    // Skipped rows leave previous untouched, so a hidden or passed over row between two readouts
    // does not split their run.
    if (!row->Visible() || passedOver(row->ItemType)) continue;
    // Rows that fail the condition keep the RowBefore they already had; nothing is reset to the
    // opposite value.
    if (row->ItemType == changed && condition(previous)) row->RowBefore = value;
    previous = row->ItemType;
  }
}

}  // namespace

void CompleteBillScheduleMarkers(GenerationEngine&, clsPROExportItemHolder& list) {
  std::unordered_map<std::string, std::int32_t> numbers;
  std::int32_t counter = 0;
  for (const auto& row : list.OfKind(itScheduleStart)) {
    // Ignored starts take no number, which keeps the sequence free of gaps once empty schedules
    // have been ignored.
    if (row->Ignore) continue;
    // An ID already present keeps its first number, and the counter moves only on a new one.
    // Starts with IDs A, B, A get 1, 2, 1.
    auto [it, added] = numbers.try_emplace(row->ScheduleID, counter + 1);
    if (added) ++counter;
    row->Text = "See attached Schedule " + std::to_string(it->second);
    row->ScheduleNumber = it->second;
  }
}

// Counts the rows since the latest start and decides when the end arrives. Start, ignored row, end
// leaves the count at 0 and both markers are ignored; with a hidden row between them the count is
// 1 and both stay.
void RemoveUnneededScheduleHeaders(GenerationEngine&, clsPROExportItemHolder& list) {
  clsPROExportItem* start = nullptr;
  long count = 0;
  for (const auto& row : list.Walk()) {
    if (row->Ignore) continue;
    if (row->ItemType == itScheduleStart) {
      start = row.get();
      count = 0;
      continue;
    }
    if (row->ItemType == itScheduleEnd && count == 0) {
      // An end may come first in the list with no start before it; it is then ignored alone.
      if (start) start->Ignore = true;
      row->Ignore = true;
    }
    ++count;
  }
}

// Only the kinds decide, so ignored markers still open and close an enclosure. The markers
// themselves are not hidden. A start with no later end hides the ordinary rows through to the end
// of the list.
void RemoveSchedulisedItems(GenerationEngine&, clsPROExportItemHolder& list) {
  bool inside = false;
  const auto& rows = list.Items();
  // Runs parallel to the rows: entry i is the kind of row i. Reading kinds first avoids touching
  // rows that stay as they are.
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == itScheduleStart) {
      inside = true;
    } else if (kinds[i] == itScheduleEnd) {
      inside = false;
    } else if (inside) {
      list.Prefetch(i + 8);
      rows[i]->Hide = true;
    }
  }
}

void CompleteFeeEarnerGroupReferenceMarkers(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  if (!bill.OrganiseByFeeEarnerGroup()) return;
  const auto& groups = g.GroupsInOrder();
  if (groups.empty()) return;

  // Each group's placeholder and reference, in the user's order: the
  // placeholders are replaced group by group, as a text may carry several.
  struct Marker {
    std::string placeholder;
    std::string reference;
  };
  std::vector<Marker> markers;
  markers.reserve(groups.size());
  // The reference that replaces the one placeholder of a text, by the ID
  // inside it: the first group of an ID, as the group-by-group replacing
  // finds it; none where that reference itself holds a '#', which only the
  // group-by-group replacing handles.
  std::unordered_map<std::string_view, const std::string*> referenceByID;
  for (const auto& group : groups) {
    const std::string id = group->UniqueID();
    markers.push_back({"###" + id + "###", " (" + group->Reference() + ")"});
  }
  // This needs a second loop because the map's keys and pointers refer to strings inside markers.
  // The vector must be complete by now and must not change afterwards, or they would dangle.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::string& placeholder = markers[i].placeholder;
    // Cuts the three '#' from each side: "###G7###" has 8 characters and leaves a key of 2, "G7".
    const std::string_view id(placeholder.data() + 3, placeholder.size() - 6);
    const std::string& reference = markers[i].reference;
    referenceByID.try_emplace(id, reference.find('#') == std::string::npos ? &reference : nullptr);
  }
  // A named string lets the choice between nothing and the reference be made without copying
  // either.
  static const std::string kNone;

  bool inside = false;
  for (const auto& rowPtr : list.Walk()) {
    clsPROExportItem& row = *rowPtr;
    const bool end = row.ItemType == itFeeEarnerGroupSectionEnd;
    // Section ends are let through without a group, because they must still clear inside.
    if (!row.FeeEarnerGroup && !end) continue;
    if (row.ItemType == itFeeEarnerGroupSectionStart) inside = true;
    if (end) inside = false;

    std::string& text = row.Text;
    const std::size_t open = text.find('#');
    if (open == std::string::npos) continue;
    // Most texts carry one placeholder and no other '#': it is replaced by
    // its group's text at once.
    const std::size_t idFrom = open + 3;
    // In "Calls ###G7###" open is 6, the ID starts at 9 and close is 11, so 11 + 3 - 6 = 8
    // characters are replaced.
    const std::size_t close = text.compare(open, 3, "###") == 0 ? text.find('#', idFrom) : std::string::npos;
    if (close != std::string::npos && close > idFrom && text.compare(close, 3, "###") == 0 &&
        text.find('#', close + 3) == std::string::npos) {
      const auto it = referenceByID.find(std::string_view(text).substr(idFrom, close - idFrom));
      if (it == referenceByID.end()) continue;  // no group's placeholder
      if (it->second) {
        text.replace(open, close + 3 - open, inside ? kNone : *it->second);
        continue;
      }
    }
    // Reached by texts with several placeholders or a stray '#', and by references that contain
    // one. Going through the markers in group order keeps the result the same as plain repeated
    // replacement.
    for (const Marker& marker : markers) ReplaceAll(text, marker.placeholder, inside ? kNone : marker.reference);
  }
}

// Whether a schedule is enhanced is known only at its end, so the start row is remembered and
// written to then.
void CompleteBillScheduleMarkersEnhancementsWithin(GenerationEngine&, clsPROExportItemHolder& list) {
  bool enhanced = false;
  clsPROExportItem* start = nullptr;
  PartFlagReader partEnhanced([](const clsPROPart& part) { return part.Enhance(); });
  // Rows of other kinds change nothing here.
  for (const auto& row : list.OfKinds({itScheduleStart, itPartyAttendance, itDocumentsItem, itScheduleEnd})) {
    // Only ignored rows are skipped. Hidden rows still count, so a schedule whose contents were
    // moved out of sight is judged by them all the same.
    if (row->Ignore) continue;
    switch (row->ItemType) {
      case itScheduleStart:
        enhanced = false;
        start = row.get();
        break;
      // Once a schedule is known to be enhanced, its other rows need no look.
      case itPartyAttendance:
        if (!enhanced && row->Attendance && !row->Attendance->EnhancementUniqueID().empty()) enhanced = true;
        break;
      case itDocumentsItem:
        if (!enhanced && row->DocumentsItem && !row->DocumentsItem->EnhancementUniqueID().empty()) enhanced = true;
        break;
      case itScheduleEnd:
        // The part of the end row decides. If it is not enhanced, the start's AdditionalText is
        // left alone; if it is, a schedule without enhanced work gets an empty text.
        if (start && partEnhanced.Of(row->Part.get()))
          start->AdditionalText = enhanced ? " (Enhancements Within)" : "";
        break;
      default:
        break;
    }
  }
}

// Enhancement summaries are passed over, so readout, summary, readout is one run and only the
// first readout gets the blank line.
void AddCommsSpacers(GenerationEngine&, clsPROExportItemHolder& list) {
  SetSpacers(
      list, itCommsReadout,
      [](std::int32_t kind) {
        return kind == itFeeEarnerGroupEnhancementSummary || kind == itGeneralEnhancementSummary;
      },
      [](std::int32_t previous) { return previous != itCommsReadout; }, true);
}

// No kind is passed over here, so any other visible row ends a run and the next readout gets a
// blank line again.
void AddPartySpecificGeneralEnhancementSpacers(GenerationEngine&, clsPROExportItemHolder& list) {
  SetSpacers(
      list, itPartyEnhancementReadout, [](std::int32_t) { return false; },
      [](std::int32_t previous) { return previous != itPartyEnhancementReadout; }, true);
}

// Works the other way round from the two passes above: it takes the blank line away where the
// condition holds and adds none.
void AddFeeEarnerSummarySpacers(GenerationEngine&, clsPROExportItemHolder& list) {
  SetSpacers(
      list, itFeeEarnerGroupSummary, [](std::int32_t) { return false; },
      [](std::int32_t previous) { return previous == itPartyAttendance || previous == itScheduleEnd; }, false);
}

// Walks the whole list on each call, so code that asks about many parts should call PartsWithWork
// once, as AppendCLSandInterPartesHeaders does. A part that is not in the result counts as not
// having both sides.
bool PartContainsCLSandInterPartesWork(const clsPROExportItemHolder& list, const std::shared_ptr<clsPROPart>& part) {
  const PartSidesWithWork work = PartsWithWork(list);
  const auto it = work.find(part.get());
  return it != work.end() && it->second.first && it->second.second;
}

void AppendCLSandInterPartesHeaders(GenerationEngine& g, clsPROExportItemHolder& list) {
  const clsPROBill& bill = g.Bill();
  if (bill.BillType() == "6 Column") return;

  // The answer of PartContainsCLSandInterPartesWork for every part, from one
  // walk rather than one walk each time the rows move on to another part.
  const PartSidesWithWork sides = PartsWithWork(list);

  const std::string clsHeader = " - " + bill.CLSHeader();
  const std::string interPartesHeader = " - " + bill.InterPartesHeader();
  const clsPROPart* current = nullptr;
  bool both = false;
  bool first = true;
  for (const auto& row : list.Walk()) {
    // The first flag forces a lookup for the opening row even when its Part is null, since null
    // would otherwise equal the initial current.
    if (first || row->Part.get() != current) {
      first = false;
      current = row->Part.get();
      const auto it = sides.find(current);
      both = it != sides.end() && it->second.first && it->second.second;
    }
    if (!both) continue;
    const auto kind = row->ItemType;
    // The header is appended to the text, so a second run over the same list would add it twice.
    if (kind == itCareAndConduct || kind == itSubTotal || kind == itGeneralEnhancementSummary || kind == itVAT ||
        IsPartTotalLine(*row))
      row->Text += row->CLS ? clsHeader : interPartesHeader;
  }
}

void SeparateFeeEarnerGroupFormatting(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().OrganiseByFeeEarnerGroup()) return;
  for (const auto& row : list.OfKinds({itScheduleStart, itPartyAttendanceHeader, itPartyAttendance})) {
    // A schedule start loses both underline and blank line, a party header only the underline, and
    // a party attendance only the blank line.
    if (row->ItemType == itScheduleStart || row->ItemType == itPartyAttendanceHeader) row->Underline = false;
    if (row->ItemType == itScheduleStart || row->ItemType == itPartyAttendance) row->RowBefore = false;
  }
  AddFeeEarnerSummarySpacers(g, list);
}

void AddScheduleFeeEarnerGroupPageBreaks(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().PagePerFeeEarnerGroupOnSchedules()) return;
  // Page breaks go into a new list, because adding rows to the one being walked would disturb the
  // walk. The rows themselves are shared, not copied.
  clsPROExportItemHolder rebuilt;
  rebuilt.Reserve(static_cast<std::size_t>(list.ItemCount()));
  long sections = 0;
  for (const auto& row : list.Walk()) {
    if (row->Visible()) {
      if (row->ItemType == itFeeEarnerGroupSectionEnd) sections = 0;
      if (row->ItemType == itFeeEarnerGroupSectionStart) {
        // For start, start, end, start only the second start gets a break: the end sets the count
        // back to 0, so the next area opens without one.
        if (sections > 0) rebuilt.AddItem(NewItemPageBreak(g, nullptr));
        ++sections;
      }
    }
    rebuilt.AddItem(row);
  }
  // References taken earlier to the old list's rows or kinds must not be used after this.
  list = std::move(rebuilt);
}

// The subtotal setting decides which kinds count. For attendance, subtotal, disbursement, the
// numbers are none, 1, 2 with subtotals on and 1, none, 2 with them off.
void CompleteItemNumbersBill(GenerationEngine& g, clsPROExportItemHolder& list) {
  const bool subTotals = g.Bill().SubTotals();
  long counter = 0;
  const auto& rows = list.Items();
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    bool numbered = false;
    switch (kinds[i]) {
      case itDisbursement:
      case itCounselsSuccessFee:
      case itCounselsSuccessFeeTotal:
      case itVAT:
        numbered = true;
        break;
      case itSubTotal:
        numbered = subTotals;
        break;
      case itAttendance:
      case itSuccessFee:
      case itFeeEarnerGroupSummary:
      case itSolicitorsSuccessFee:
      case itSolicitorsSuccessFeeTotal:
      case itCareAndConduct:
      case itCommsReadout:
      case itCombinedCommsReadout:
      case itFeeEarnerGroupCombinedTime:
      case itFeeEarnerGroupEnhancementSummary:
      case itGeneralEnhancementSummary:
      case itPartyEnhancementReadout:
      case itBulkProfitCosts:
      case itFixedRecoverableCostsProfitCosts:
        numbered = !subTotals;
        break;
      default:
        break;
    }
    if (numbered) list.Prefetch(i + 8);
    // Visibility is tested before the counter moves, so hidden rows leave no gap in the numbers.
    if (numbered && rows[i]->Visible()) rows[i]->ItemNumber = std::to_string(++counter);
  }
}

}  // namespace qv
