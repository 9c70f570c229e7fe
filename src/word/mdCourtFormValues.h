#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/values/Money.h"
#include "word/mdWordExportRun.h"

namespace qv {

class clsMSWord;

/// One tag of a court form's template and what replaces it.
struct CourtFormReplacement {
  std::string tag;
  std::string text;
  bool isBoolean = false;
};

/// Replaces the tags in order, zeros blanked.
void DoCourtFormReplacements(clsMSWord& word, const std::vector<CourtFormReplacement>& replacements);

/// The replacements of a form in the order they are made; nothing when a
/// value stops the form (reported).
using CourtFormReplacementsMaker = std::function<std::optional<std::vector<CourtFormReplacement>>()>;

/// Writes a court form through the export run, in one piece: the
/// replacements are made before the template is copied, so that a form a
/// value stops leaves no document, then made in the copy.
WordExportResult ExportCourtForm(WordExportSteps steps, const CourtFormReplacementsMaker& makeReplacements);

/// Tells the user that a court form is not written because of one of its
/// values, naming the field as the court forms dialog does.
void ReportCourtFormValue(const std::string& form, const std::string& field, const std::string& value,
                          const std::string& problem);

/// A fee of a court form as money: blanks are no fee; a text that is not an
/// amount is reported (naming the field) and gives nothing.
std::optional<Money> CourtFormFee(const std::string& form, const std::string& field, const std::string& text);

/// The text of a party box: the party, " and others" when ticked, then on
/// the next line "Ref: " and the reference.
std::string CourtFormPartyBox(const std::string& party, bool andOthers, const std::string& reference);

}  // namespace qv
