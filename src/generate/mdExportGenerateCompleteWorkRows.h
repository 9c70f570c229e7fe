#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

// The passes that give the rows of recorded work their texts, times and
// money, one pass per kind of row. Each visits the rows present when it
// starts, in order, and neither adds, moves nor removes a row; hidden and
// ignored rows are filled like the rest. forCLSSchedule prices and marks the
// work at each group's CLS schedule group.

void CompleteAttendances(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
void CompleteDisbursements(GenerationEngine& g, clsPROExportItemHolder& list);
void CompleteSuccessFees(GenerationEngine& g, clsPROExportItemHolder& list);
void CompleteCounselsSuccessFees(GenerationEngine& g, clsPROExportItemHolder& list);
void CompletePartyAttendances(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
void CompleteCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
/// Does nothing unless the bill combines communications.
void CompleteCombinedCommsReadouts(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);
void CompleteDocumentsItems(GenerationEngine& g, clsPROExportItemHolder& list, ExportDocument document);

}  // namespace qv
