#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

/// When the bill shows notes: numbers every noted row of the list in order
/// (hidden and ignored rows too) and gives it the notes of its entry.
void AppendNotes(GenerationEngine& g, clsPROExportItemHolder& list);
/// True when a row of the bill's list has notes, whatever its visibility.
bool BillContainsNotes(const GenerationEngine& g);
/// When the bill shows notes and has some: the Notes section at the end of
/// the bill's list, one note row per noted row.
void NotesBill(GenerationEngine& g, GeneratedDocument& document);
/// Ignores every row from a notes start row through its notes end row.
void RemoveNotesSection(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
