/*
 * Turns the budget model into an ordered list of tags with their replacement texts, then writes
 * that list into a Word document. The Add functions fill a BudgetReplacementList from the model
 * and the bill, and ApplyBudgetReplacements later plays the list back tag by tag. Keeping the two
 * apart lets ExportBudgetDocument work out and check every value before Word is touched. The
 * remaining functions build numbered tags and shorten texts to fit.
 */
#include "budget/mdBudgetReplacements.h"

#include <algorithm>
#include <utility>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "budget/mdReplaceWithBlankOnCondition.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/values/mdTimeFormatting.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"
#include "word/clsMSWord.h"
#include "word/mdBillWordExportSteps.h"

namespace qv {

// Text and Hours set neither of the first two flags, so hours go out as the text already formatted
// here.
BudgetReplaceFlags ReplaceFlags(BudgetFillKind kind) {
  return {.isBoolean = kind == BudgetFillKind::Box, .isCurrency = kind == BudgetFillKind::Money,
          .hideZeroValues = true};
}

// A waiting progress entry becomes the base of the new replacement, so it is shown with this tag
// and no other.
void BudgetReplacementList::Add(std::string tag, std::string value, BudgetFillKind kind) {
  BudgetReplacement r = hasPending_ ? std::move(pending_) : BudgetReplacement{};
  hasPending_ = false;
  // A moved-from entry keeps its numbers and has unspecified strings, so it is reset before the
  // next Progress call fills it.
  pending_ = {};
  r.tag = std::move(tag);
  r.value = std::move(value);
  r.kind = kind;
  list_.push_back(std::move(r));
}

void BudgetReplacementList::Text(std::string tag, std::string value, bool blank) {
  Add(std::move(tag), ReplaceWithBlankOnCondition(value, blank), BudgetFillKind::Text);
}

void BudgetReplacementList::Box(std::string tag, bool value) {
  Add(std::move(tag), value ? "True" : "False", BudgetFillKind::Box);
}

void BudgetReplacementList::Amount(std::string tag, Money value, bool blank) {
  Add(std::move(tag), ReplaceWithBlankOnCondition(value.ToText(4), blank), BudgetFillKind::Money);
}

void BudgetReplacementList::AmountText(std::string tag, std::string value, std::string field) {
  // What the wrapper will take: blanks for no amount, or an amount.
  const bool blank = value.find_first_not_of(' ') == std::string::npos;
  // Worked out before the value is moved into the list, since the text can't be read afterwards. A
  // text of spaces alone counts as no amount and is not refused.
  const bool refused = !blank && !Money::Parse(value);
  Add(std::move(tag), std::move(value), BudgetFillKind::Money);
  if (refused) list_.back().refusedField = std::move(field);
}

void BudgetReplacementList::Hours(std::string tag, std::int64_t minutes, bool blank) {
  Add(std::move(tag), ReplaceWithBlankOnCondition(MinutesToTime(minutes), blank), BudgetFillKind::Hours);
}

// Must come before the tag it belongs to. A second call before the next tag replaces the first.
void BudgetReplacementList::Progress(long value, long max, std::string text) {
  pending_.progressText = std::move(text);
  pending_.progressValue = value;
  pending_.progressMax = max;
  hasPending_ = true;
}

void AddBudgetDetails(BudgetReplacementList& list, const clsPROHBExportItemHolder& model, const clsPROBill& bill) {
  list.Progress(0, 1, "Applying details");
  list.Text("{InThe}", bill.Court());
  list.Text("{Parties}", model.Parties);
  list.Text("{ClaimNumber}", bill.ClaimNumber());
  list.Text("{PartyFilingCostsEstimate}", bill.HBPartyFilingCostEstimate());
  list.Text("{EOCDated}", bill.HBEstimateOfCostsDated());
}

void AddFeeEarnerGroupRates(BudgetReplacementList& list, const clsPROHBExportItemHolder& model) {
  // The model gives every phase the same groups in the same slots, so the first phase stands for
  // all of them when names and rates are listed.
  const auto& groups = model.SectionsCollection.front()->FeeEarnerGroupsCollection;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const long g = static_cast<long>(i) + 1;
    const auto& group = groups[i];
    list.Progress(g, static_cast<long>(groups.size()), "Drawing Fee Earner Groups");
    // Blank slots have a group object of their own as well, so the name can be read before the
    // blank flag is applied.
    list.Text(SlotTag("{FEGName", g), group.FeeEarnerGroup->Name(), group.IsBlank);
    list.Amount(SlotTag("{GHR", g), model.FeeEarnerGroupHourlyRate(group), group.IsBlank);
  }
}

void AddUnusedPhasesNote(BudgetReplacementList& list, const clsPROHBExportItemHolder& model, long slot) {
  constexpr long kPhasesAPage = 6;
  // Slots count from 1. Slot 7 passes, as 6 % 6 = 0, and the phases at indexes 6 to 11 are
  // checked; slot 8 leaves 1 and adds nothing.
  if ((slot - 1) % kPhasesAPage != 0) return;
  const auto& sections = model.SectionsCollection;
  const long last = std::min<long>(slot + kPhasesAPage - 1, static_cast<long>(sections.size()));
  bool unused = true;
  for (long n = slot; n <= last; ++n) unused = unused && sections[static_cast<std::size_t>(n - 1)]->IsBlank;
  // The tag is listed even when the page is in use, with an empty text, so that its placeholder is
  // dealt with too.
  list.Text(SlotTag("{UnusedPhases", slot),
            unused ? "Phases " + std::to_string(slot) + " to " + std::to_string(slot + kPhasesAPage - 1) +
                         " are not used in this budget."
                   : std::string());
}

std::vector<std::string> UnusedGroupTags(const clsPROHBExportItemHolder& model) {
  std::vector<std::string> tags;
  const auto& groups = model.SectionsCollection.front()->FeeEarnerGroupsCollection;
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i].IsBlank) tags.push_back(SlotTag("{FEGName", static_cast<long>(i) + 1));
  return tags;
}

// Counts UTF-8 lead bytes and skips the continuation bytes (10xxxxxx). "Café au" cut to 4
// characters gives "Café", which is 5 bytes.
std::string FirstCharacters(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut falls where the next character starts, not as soon as the limit is reached, so the
    // last character kept has all its bytes.
    if (characters == limit) return std::string(text.substr(0, i));
    ++characters;
  }
  return std::string(text);
}

// Line breaks are turned into spaces before the cut because a pair counts as one character:
// "A\r\nBC" with a limit of 3 gives "A B".
std::string BudgetText(std::string_view text, std::size_t limit) {
  std::string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line.push_back(' ');
    } else {
      line.push_back(text[i]);
    }
  }
  return FirstCharacters(line, limit);
}

std::string SlotTag(std::string_view start, long number, std::string_view end) {
  std::string tag(start);
  tag += std::to_string(number);
  tag += end;
  return tag;
}

std::int64_t WholeMinutes(Money minutes) { return minutes.Raw() / Money::kScale; }

// Does not look at refusedField; a list with a refused value has to be turned away beforehand, as
// the ready step below does.
void ApplyBudgetReplacements(clsMSWord& word, const std::vector<BudgetReplacement>& list) {
  for (const BudgetReplacement& r : list) {
    if (!r.progressText.empty()) SetProgress(r.progressValue, r.progressMax, r.progressText, false);
    const BudgetReplaceFlags flags = ReplaceFlags(r.kind);
    word.DoReplace(r.tag, r.value, flags.isBoolean, flags.isCurrency, flags.hideZeroValues);
  }
}

WordExportResult ExportBudgetDocument(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill,
                                      const std::string& title,
                                      std::vector<BudgetReplacement> (*makeList)(const clsPROHBExportItemHolder& model,
                                                                                 const clsPROBill& bill)) {
  if (!bill) return std::nullopt;
  // The steps below capture local variables by reference, so they have to run before this function
  // returns.
  WordExportSteps steps = BillWordExportSteps(*bill, title, title, title);
  // Everything that can fail on the bill's values is worked out before
  // the template is copied, so no half-filled document is left behind.
  std::vector<BudgetReplacement> list;
  steps.makeList = [&] {
    // Replaces the engine's model with a new one, which the list and the write step then both
    // read.
    GeneratePrecedentHB(g, bill);
    list = makeList(*g.PrecedentHBExportItems, *bill);
  };
  steps.ready = [&] {
    for (const BudgetReplacement& r : list) {
      if (r.refusedField.empty()) continue;
      ShowCustomMessage("The " + title + " has not been written: its \"" + r.refusedField + "\" (\"" + r.value +
                            "\") is not an amount of money.\r\n\r\nPlease correct it under Precedent H Options in "
                            "Other Work and export the " + title + " again.",
                        title + " Not Written", MessageButtons::OK, MessageCategory::Error);
      return false;
    }
    return true;
  };
  steps.write = [&](clsMSWord& word) {
    // Rows go first, because they are found by the name tag that the replacements would overwrite.
    for (const std::string& tag : UnusedGroupTags(*g.PrecedentHBExportItems)) word.DeleteRowsWith(tag);
    ApplyBudgetReplacements(word, list);
  };
  // A value of the bill beyond what the budget can hold: nothing is
  // written, and the export goes on with the next document.
  steps.reportTooLarge = [&](const std::overflow_error& error) {
    ShowCustomMessage("The " + title + " document could not be written.\r\n\r\n" + error.what(), "Word Export",
                      MessageButtons::OK, MessageCategory::Error);
  };
  return RunWordExport(steps);
}

}  // namespace qv
