#pragma once

#include <functional>
#include <memory>
#include <string>

#include "word/PlacedDocument.h"
#include "word/mdTabbedDocument.h"

namespace qv {

class GenerationEngine;
struct GeneratedDocument;
class clsMSWord;
class clsPROBill;
class clsPROExportItem;

/// Writes "06 - CLS Schedule" from the CLS schedule's export list into a copy
/// of the "CLS Schedule Lined" or "CLS Schedule Unlined" template: every row
/// through DrawCLSScheduleItem, the page summaries after the start of the bill
/// summary and the page total boxes when the bill draws page totals, and the
/// money column headings in a lined document. Where the document was put, when
/// it was written whole. When the list cannot be made, or a value met while
/// drawing is beyond range (either reported), no document is left at its name.
WordExportResult ExportWordCLSSchedule(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Sends a row of the CLS schedule to its drawer; hidden and ignored rows,
/// and the kinds the CLS schedule does not show, write nothing.
void DrawCLSScheduleItem(const clsPROExportItem& item, clsMSWord& word, const clsPROBill& bill);

/// A document written like the CLS schedule from another list.
struct CLSScheduleLikeDocument {
  /// The name of the log lines and the progress text, also the title.
  std::string name;
  std::string linedTemplate, unlinedTemplate;
  /// Brings the list up to date; false when it could not be made.
  std::function<bool(GenerationEngine&, const std::shared_ptr<clsPROBill>&)> generate;
  /// The document the list is kept in.
  GeneratedDocument& (*document)(GenerationEngine&);
  /// The row dispatcher.
  void (*drawItem)(const clsPROExportItem&, clsMSWord&, const clsPROBill&);
  /// The document's kind, for its finishing.
  TabbedDocument kind = TabbedDocument::CLSSchedule;
};

/// Writes a document like the CLS schedule; see ExportWordCLSSchedule.
WordExportResult ExportWordCLSScheduleLike(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                           const CLSScheduleLikeDocument& document);

}  // namespace qv
