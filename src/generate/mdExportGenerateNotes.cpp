/*
 * Moves the notes of attendances, documents items and disbursements onto their rows, then builds a
 * Notes section from what the rows hold. AppendNotes has to come first, because NotesBill copies
 * the NoteNumber and NoteText stored on each noted row and does not go back to the entry. Removing
 * the section deletes nothing: its rows stay in the list with Ignore set.
 */
#include "generate/mdExportGenerateNotes.h"

#include <memory>
#include <string>

#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROPart.h"

namespace qv {

void AppendNotes(GenerationEngine& g, clsPROExportItemHolder& list) {
  if (!g.Bill().ShowNotesInBill()) return;
  long counter = 0;
  for (const auto& row : list.Walk()) {
    if (!row->ContainsNotes) continue;
    // The number is taken before the entry is looked up, so a noted row without an entry still
    // uses one: if the second of three noted rows has none, the third is still "3".
    row->NoteNumber = std::to_string(++counter);
    switch (row->ItemType) {
      case itAttendance:
      case itPartyAttendance:
        if (row->Attendance) row->NoteText = row->Attendance->Notes();
        break;
      case itDocumentsItem:
        if (row->DocumentsItem) row->NoteText = row->DocumentsItem->Notes();
        break;
      case itDisbursement:
        if (row->Disbursement) row->NoteText = row->Disbursement->Notes();
        break;
      default:
        break;
    }
  }
}

bool BillContainsNotes(const GenerationEngine& g) {
  for (const auto& row : g.BillDocument.Items.Walk())
    if (row->ContainsNotes) return true;
  return false;
}

void NotesBill(GenerationEngine& g, GeneratedDocument& document) {
  if (!g.Bill().ShowNotesInBill() || !BillContainsNotes(g)) return;
  auto& list = document.Items;
  list.AddItem(NewItemNotesStart(g));
  list.AddItem(NewItemPageBreak(g, nullptr));
  list.AddItem(NewItemJumpLink(g, "Notes", false));
  list.AddItem(NewItemHeading(g, "Notes", g.BillWidePart()));
  // Taken once before the loop appends, so the walk stops at the Notes heading and does not visit
  // the note rows it adds.
  const long count = list.ItemCount();
  for (long i = 1; i <= count; ++i) {
    // The list grows as the notes are added, and keeps the row alive.
    list.Prefetch(static_cast<std::size_t>(i) + 8);
    const clsPROExportItem& row = *list.Item(i);
    if (row.ContainsNotes) list.AddItem(NewItemNote(g, row.NoteNumber, row.NoteText));
  }
  list.AddItem(NewItemNotesEnd(g));
}

void RemoveNotesSection(GenerationEngine&, clsPROExportItemHolder& list) {
  bool inside = false;
  const auto& rows = list.Items();
  const auto& kinds = list.Kinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // The flag is set before the row is marked and cleared after it, so both marker rows are
    // ignored too. A start without an end ignores everything to the end of the list.
    if (kinds[i] == itNotesStart) inside = true;
    if (inside) rows[i]->Ignore = true;
    if (kinds[i] == itNotesEnd) inside = false;
  }
}

}  // namespace qv
