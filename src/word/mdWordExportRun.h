#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "word/PlacedDocument.h"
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
  /// Makes or checks, once makeList has run, what may fail (the export list
  /// of a bill that cannot be generated, the values of a form): false (the
  /// reason already shown) copies and writes nothing. May be empty.
  std::function<bool()> ready;
  /// One-piece documents show their progress as 1 of 1 once opened; the
  /// others show it themselves, item by item, with ExportProgress.
  bool onePiece = false;
  /// Writes the content into the opened document.
  std::function<void(clsMSWord&)> write;
  /// Tells the user that the bill holds a value beyond what the program
  /// works with, met while the list was made or the document written. When
  /// empty, the "Generation Error" message (naming the entry when known).
  std::function<void(const std::overflow_error&)> reportTooLarge;
};

/// The progress of step i of n of a document: "Exporting " name " to Word".
void ExportProgress(const WordExportSteps& steps, long i, long n);

/// Writes one document the way every writer does: logs "Begin Word Export "
/// and the name, makes the export list, copies the template under a name
/// of the document's own, opens the copy in a new wrapper, writes the
/// content, saves and closes, puts the copy in the document's place (see
/// PutDocumentInPlace), resets the progress and logs "End Word Export ".
/// When the export folder went while the content was written, the document
/// is saved on the desktop instead (see FollowTheExportFolder).
/// The answer is where the document was put, when it was written whole.
/// Only a whole document replaces an earlier one: when the
/// template could not be copied (already reported), the document is not
/// ready (already reported), the writing fails (reported by the wrapper), a
/// value of the bill is too large to work with (an overflow_error, reported
/// here) or anything else is thrown (unreported, and thrown on), the copy is
/// removed and an earlier document stays as it was.
WordExportResult RunWordExport(const WordExportSteps& steps);

}  // namespace qv
