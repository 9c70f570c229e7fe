#include "word/mdExportWordSheets.h"

#include <stdexcept>
#include <string>

#include "model/billtools/mdGetSolicitorDetails.h"
#include "model/billtools/mdGetVATDetails.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "services/mdCustomMessages.h"
#include "word/mdBillWordExportSteps.h"
#include "word/mdExportInOrderIDs.h"
#include "word/mdExportWordNarrative.h"

namespace qv {
namespace {

/// What sets one sheet apart from the others.
struct Sheet {
  /// Log and progress name, and the document's title.
  const char* name;
  const char* templateName;
  /// The bill's header line is written above the court.
  bool header;
  const StoredList<clsPROFrontBackSheetItem>& (clsPROBill::*items)() const;
  /// The rule around a bordered text line: a line of so many em dashes, or
  /// Word's own full-width rule when 0.
  int ruleDashes;
  /// The narrative block follows the lines when the bill asks for it.
  bool narrative;
};

const Sheet kFrontSheet{"Front Sheet", "Front Sheet", true, &clsPROBill::FrontSheetItemsList, 0, true};
const Sheet kCLSScheduleFrontSheet{"CLS Schedule Front Sheet", "Front Sheet", false,
                                   &clsPROBill::CLSScheduleFrontSheetItemsList, 43, false};
const Sheet kBackSheet{"Back Sheet", "Back Sheet", true, &clsPROBill::BackSheetItemsList, 21, false};

std::string EmDashes(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\xE2\x80\x94";  // U+2014
  return out;
}

/// A rule on a centred line of its own, after a blank line.
void RuleBlock(const Sheet& sheet, clsMSWord& word) {
  word.AddRow(true);
  word.SetAlignment("Centre");
  if (sheet.ruleDashes > 0)
    word.SetText(EmDashes(sheet.ruleDashes), false, false, false, false);
  else
    word.HorizontalLine();
}

void Bold(clsMSWord& word, const std::string& text) { word.SetText(text, true, false, false, false); }
void Plain(clsMSWord& word, const std::string& text) { word.SetText(text, false, false, false, false); }

void TextItem(const Sheet& sheet, const clsPROFrontBackSheetItem& item, clsMSWord& word) {
  if (item.Border()) RuleBlock(sheet, word);
  word.AddRow(true);
  word.SetAlignment(item.Alignment());
  word.SetText(item.StoredText(), item.Bold(), item.Underline(), false, false);
  if (item.Border()) RuleBlock(sheet, word);
}

/// "B E T W E E N", then each case party centred with its category at the
/// right, "and" between two.
void PartiesItem(const clsPROBill& bill, clsMSWord& word) {
  word.AddRow(true);
  Bold(word, "B E T W E E N");
  const auto parties = InOrderIDs(bill.CasePartiesList());
  for (std::size_t i = 0; i < parties.size(); ++i) {
    word.AddRow(true);
    word.SetAlignment("Centre");
    Bold(word, parties[i]->Name());
    word.AddRow(false);
    word.SetAlignment("Right");
    word.SetText(parties[i]->Category(), true, true, false, false);
    if (i + 1 < parties.size()) {
      word.AddRow(true);
      word.SetAlignment("Centre");
      Plain(word, "and");
      word.AddRow(false);
    }
  }
}

void WriteItem(const Sheet& sheet, const clsPROBill& bill, const clsPROFrontBackSheetItem& item,
               clsMSWord& word) {
  const std::string type = item.ItemType();
  if (type == "Text") {
    TextItem(sheet, item, word);
  } else if (type == "Parties") {
    PartiesItem(bill, word);
  } else if (type == "VAT Details") {
    const std::string details = GetVATDetails(bill);
    if (details.empty()) return;  // not even a blank line
    word.AddRow(true);
    Bold(word, details);
  } else if (type == "Solicitor Details") {
    word.AddRow(true);
    word.SetAlignment("Right");
    Plain(word, GetSolicitorDetails(bill));
  } else if (type == "Spacer") {
    word.AddRow(true);
  }
  // A line of any other kind prints nothing.
}

void WriteSheet(const Sheet& sheet, const clsPROBill& bill, clsMSWord& word) {
  if (sheet.header && !bill.FrontSheetHeader().empty()) {
    Bold(word, bill.FrontSheetHeader());
    word.AddRow(true);
  }
  Bold(word, bill.Court());
  word.AddRow(false);
  word.MoveColumns(2);
  Bold(word, "Claim No. " + bill.ClaimNumber());
  for (const auto& item : InOrderIDs((bill.*sheet.items)())) WriteItem(sheet, bill, *item, word);
  if (sheet.narrative && bill.NarrativeOnFrontSheet()) mdExportWordDrawNarrative::DrawNarrative(0, word, bill);
}

WordExportResult ExportSheet(const Sheet& sheet, const std::shared_ptr<clsPROBill>& bill) {
  WordExportSteps steps = BillWordExportSteps(*bill, sheet.name, sheet.name, sheet.templateName);
  steps.onePiece = true;
  steps.write = [&](clsMSWord& word) { WriteSheet(sheet, *bill, word); };
  // A rate of the narrative block beyond the range of money.
  steps.reportTooLarge = [&](const std::overflow_error&) {
    ShowCustomMessage(std::string("The ") + sheet.name +
                          " has not been written whole: the bill holds a rate too large to work with.",
                      "Word Export Error", MessageButtons::OK, MessageCategory::Error);
  };
  return RunWordExport(steps);
}

}  // namespace

WordExportResult ExportWordFrontSheet(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  return ExportSheet(kFrontSheet, bill);
}

WordExportResult ExportWordCLSScheduleFrontSheet(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  return ExportSheet(kCLSScheduleFrontSheet, bill);
}

WordExportResult ExportWordBackSheet(GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) {
  return ExportSheet(kBackSheet, bill);
}

}  // namespace qv
