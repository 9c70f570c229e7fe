#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/values/Money.h"
#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsMSWord;
class clsPROBill;
class clsPROHBExportItemHolder;

/// How a tag of the budget documents is filled: a text as it stands, a
/// tick box, a money amount or a number of minutes as hours.
enum class BudgetFillKind { Text, Box, Money, Hours };

/// One tag of a budget document and what replaces it.
struct BudgetReplacement {
  std::string tag;
  /// The text handed to the wrapper: money as plain decimals ("1234.5"),
  /// boxes as "True" or "False", hours as "01:30"; empty for a blank slot.
  std::string value;
  BudgetFillKind kind = BudgetFillKind::Text;
  /// Progress shown just before the tag is replaced, when progressText is
  /// not empty.
  std::string progressText;
  long progressValue = 0;
  long progressMax = 0;
  /// The name of the bill's field whose value cannot be written (a money
  /// amount the bill holds as a text that is not one); empty when it can.
  std::string refusedField;
};

/// The flags of clsMSWord::DoReplace for a kind; zeros are always hidden.
struct BudgetReplaceFlags {
  bool isBoolean = false;
  bool isCurrency = false;
  bool hideZeroValues = true;
};
BudgetReplaceFlags ReplaceFlags(BudgetFillKind kind);

/// Builds the list of a document, tag by tag, in the order written.
class BudgetReplacementList {
 public:
  void Text(std::string tag, std::string value, bool blank = false);
  void Box(std::string tag, bool value);
  void Amount(std::string tag, Money value, bool blank = false);
  /// A money amount the bill holds as text, handed on as it stands; a
  /// text that is not an amount (blanks are none) is marked refused, by
  /// the field's name.
  void AmountText(std::string tag, std::string value, std::string field);
  void Hours(std::string tag, std::int64_t minutes, bool blank = false);
  /// The next tag is replaced under this progress.
  void Progress(long value, long max, std::string text);

  std::vector<BudgetReplacement> Take() { return std::move(list_); }

 private:
  void Add(std::string tag, std::string value, BudgetFillKind kind);
  std::vector<BudgetReplacement> list_;
  BudgetReplacement pending_;
  bool hasPending_ = false;
};

/// The details both budget documents open with, under the progress
/// "Applying details": the court, the parties, the claim number, the party
/// filing the estimate and the estimate's date.
void AddBudgetDetails(BudgetReplacementList& list, const clsPROHBExportItemHolder& model, const clsPROBill& bill);

/// Each fee earner group's name ("{FEGName1}" on) and hourly rate ("{GHR1}"
/// on), blank for a blank group, under the progress "Drawing Fee Earner
/// Groups".
void AddFeeEarnerGroupRates(BudgetReplacementList& list, const clsPROHBExportItemHolder& model);

/// Where a page of six phases begins (slots 1, 7, 13 and 19), the note
/// "{UnusedPhasesN}" under its headings: "Phases N to N+5 are not used in
/// this budget." when none of the six slots holds a phase, else nothing.
void AddUnusedPhasesNote(BudgetReplacementList& list, const clsPROHBExportItemHolder& model, long slot);

/// The tags of the fee-earner group slots no group fills ("{FEGName3}"):
/// the documents leave out the table rows that hold them, which would show
/// no name.
std::vector<std::string> UnusedGroupTags(const clsPROHBExportItemHolder& model);

/// The first limit characters (not bytes) of a text.
std::string FirstCharacters(std::string_view text, std::size_t limit);

/// A budget text on one line, cut: every line break (a carriage return and
/// line feed pair, or either alone) made one space, then the first limit
/// characters (not bytes).
std::string BudgetText(std::string_view text, std::size_t limit);

/// A tag of a slot family: the start, the number, the end ("{Fees", 12, "}").
std::string SlotTag(std::string_view start, long number, std::string_view end = "}");

/// The whole minutes a counsel's minutes total holds.
std::int64_t WholeMinutes(Money minutes);

/// Replaces every tag of the list in order through the wrapper, showing the
/// progress a tag carries before it.
void ApplyBudgetReplacements(clsMSWord& word, const std::vector<BudgetReplacement>& list);

/// A budget document written the way every Word writer writes: the model made
/// afresh, the template "title" copied to the document "title" in the bill's
/// export folder, the list of the model and the bill replaced, the document
/// saved. Where the document was put, when it was written whole; a value of the
/// bill beyond what the budget holds is reported naming the document. A list
/// with a refused value writes nothing: the first such field is reported, once,
/// and an earlier document stays as it was.
WordExportResult ExportBudgetDocument(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                      const std::string& title,
                                      std::vector<BudgetReplacement> (*makeList)(const clsPROHBExportItemHolder& model,
                                                                                 const clsPROBill& bill));

}  // namespace qv
