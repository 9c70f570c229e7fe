#pragma once

#include <functional>
#include <string>

#include "word/clsMSWord.h"

namespace qv {

/// One document of the Word export, as its writer describes it.
struct WordExportSteps {
  /// The name in the log lines and the progress text ("Bill").
  std::string name;
  /// The log's name when it differs from name ("N258A").
  std::string logName;
  /// The document's title, the key of DocumentExportName ("Bill").
  std::string title;
  /// The template to copy; empty when the writer has none for the bill,
  /// which then opens nothing and reports it.
  std::string templateName;
  /// The bill's export folder.
  std::string exportPath;
  /// The bill font.
  std::string fontName;
  long fontSize = 11;
  /// Makes the export list afresh; run before the copy. May be empty.
  std::function<void()> makeList;
  /// Checks, once the list is made, that the document can be written
  /// right; false (the reason already shown) writes no document. May be
  /// empty.
  std::function<bool()> ready;
  /// One-piece documents show their progress as 1 of 1 once opened; the
  /// others show it themselves, item by item, with ExportProgress.
  bool onePiece = false;
  /// Writes the content into the opened document.
  std::function<void(clsMSWord&)> write;
};

/// The progress of step i of n of a document: "Exporting " name " to Word".
void ExportProgress(const WordExportSteps& steps, long i, long n);

/// Writes one document the way every writer does: logs "Begin Word Export "
/// and the name, makes the export list, copies the template under the
/// document's name, opens the copy in a new wrapper, writes the content,
/// saves and closes, resets the progress and logs "End Word Export ". True
/// when the document was written whole. When the document is not ready or
/// the template could not be copied (already reported) nothing is copied,
/// opened or written.
bool RunWordExport(const WordExportSteps& steps);

}  // namespace qv
