/*
 * Derives the document names from one ordered table of titles, so that the names given and the
 * names accepted agree. The list of names is built through DocumentExportName, and the check
 * searches that list. The template names are a separate list, as one title can have several
 * templates.
 */
#include "word/mdDocumentExportNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {
namespace {

// In export order: a title's number is its place here.
constexpr std::array<std::string_view, 15> kNumberedTitles = {
    "N252",         "N258a",        "Front Sheet",     "Bill",
    "CLS Schedule Front Sheet",     "CLS Schedule",    "Estimate",
    "Schedules",    "Certificates", "Back Sheet",      "List of Parties",
    "Notes",        "Activity Log", "List of Disbursements", "List of Replacements"};

// DocumentExportName treats these like any unknown title; listing them here is what makes
// IsExportDocumentName accept them.
constexpr std::array<std::string_view, 2> kUnnumberedTitles = {"Precedent H", "Precedent HB"};

}  // namespace

std::string DocumentExportName(const std::string& sTitle, bool bWithExtension) {
  std::string name = sTitle;
  const auto it = std::find(kNumberedTitles.begin(), kNumberedTitles.end(), sTitle);
  if (it != kNumberedTitles.end()) {
    // "Bill" stands at index 3, so it becomes "04 - Bill"; "Back Sheet" at index 9 needs no
    // padding and becomes "10 - Back Sheet".
    const auto number = static_cast<int>(it - kNumberedTitles.begin()) + 1;
    name = std::string(number < 10 ? "0" : "") + std::to_string(number) + " - " + sTitle;
  }
  if (bWithExtension) name += kWordExtension;
  return name;
}

bool IsExportDocumentName(const std::string& sName) {
  // The full name has to match: "04 - Bill" is found, while "Bill" or "04 - Bill.docx" is not.
  const std::vector<std::string> names = ExportDocumentNames();
  return std::find(names.begin(), names.end(), sName) != names.end();
}

std::vector<std::string> ExportDocumentNames() {
  std::vector<std::string> names;
  for (std::string_view title : kNumberedTitles) names.push_back(DocumentExportName(std::string(title), false));
  for (std::string_view title : kUnnumberedTitles) names.emplace_back(title);
  return names;
}

const std::vector<std::string>& WordTemplateNames() {
  // Built once, at the first call, so the reference returned stays valid afterwards.
  static const std::vector<std::string> names = {
      "N252",
      "N258a",
      "Front Sheet",
      "Bill 3 Column Lined",
      "Bill 4 Column Lined",
      "Bill 6 Column Lined",
      "Bill 3 Column Unlined",
      "Bill 4 Column Unlined",
      "Bill 6 Column Unlined",
      "CLS Schedule Lined",
      "CLS Schedule Unlined",
      "Estimate Lined",
      "Estimate Unlined",
      "Schedules",
      "Certificates",
      "Back Sheet",
      "List of Parties",
      "Notes",
      "Activity Log",
      "List of Disbursements",
      "List of Replacements",
      "Precedent H",
      "Precedent HB",
  };
  return names;
}

}  // namespace qv
