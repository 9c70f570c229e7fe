/*
 * Turns the values of a court form into tag replacements and carries them through the export run.
 * ExportCourtForm hangs two callbacks on the steps, one that makes the replacements and one that
 * puts them into the document, and they share one local list.
 */
#include "word/mdCourtFormValues.h"

#include "services/mdCustomMessages.h"
#include "word/clsMSWord.h"

namespace qv {

void DoCourtFormReplacements(clsMSWord& word, const std::vector<CourtFormReplacement>& replacements) {
  for (const CourtFormReplacement& r : replacements) word.DoReplace(r.tag, r.text, r.isBoolean, false, true);
}

void ReportCourtFormValue(const std::string& form, const std::string& field, const std::string& value,
                          const std::string& problem) {
  ShowCustomMessage("The " + form + " has not been written: its \"" + field + "\" (\"" + value + "\") " + problem +
                        ".\r\n\r\nPlease correct it in Court Forms and export the " + form + " again.",
                    "Court Form Not Written", MessageButtons::OK, MessageCategory::Error);
}

std::optional<Money> CourtFormFee(const std::string& form, const std::string& field, const std::string& text) {
  // Empty text ends here too, giving a zero amount. Only spaces count as blank, so a lone tab goes
  // on to Money::Parse.
  if (text.find_first_not_of(' ') == std::string::npos) return Money();
  std::optional<Money> fee = Money::Parse(text);
  if (!fee) ReportCourtFormValue(form, field, text, "is not an amount of money");
  return fee;
}

std::string CourtFormPartyBox(const std::string& party, bool andOthers, const std::string& reference) {
  return party + (andOthers ? " and others" : "") + "\r\nRef: " + reference;
}

WordExportResult ExportCourtForm(WordExportSteps steps, const CourtFormReplacementsMaker& makeReplacements) {
  steps.onePiece = true;
  std::vector<CourtFormReplacement> replacements;
  // Both callbacks hold references to this function's locals and parameters, so they may run only
  // before it returns. A false answer leaves the list empty.
  steps.ready = [&] {
    auto made = makeReplacements();
    if (!made) return false;
    replacements = std::move(*made);
    return true;
  };
  steps.write = [&](clsMSWord& word) { DoCourtFormReplacements(word, replacements); };
  return RunWordExport(steps);
}

}  // namespace qv
