#include "refdata/mdReplacements.h"

#include <algorithm>

#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/mdTextCase.h"

namespace qv {
namespace {

// Replaces every occurrence of what by with, scanning from the left and
// going on after each replaced occurrence.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out.append(with);
    from = at + what.size();
  }
  if (from == 0) return;
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

}  // namespace

bool ApplyReplacements(long keyCode, std::string& text, long& selStart) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (const auto& preferences = PreferencesDatabase())
    for (const auto& replacement : preferences->ReplacementsCollection())
      pairs.emplace_back(replacement->InputText(), replacement->OutputText());
  return ApplyReplacements(keyCode, text, selStart, pairs);
}

bool ApplyReplacements(long keyCode, std::string& text, long& selStart,
                       const std::vector<std::pair<std::string, std::string>>& replacements) {
  if (KeyCodeToText(keyCode) != " ") return false;
  const long oldLength = CharacterCount(text);

  // Every word of every line gets a space before it.
  std::string work = " " + text;
  ReplaceAll(work, "\r\n", "\r\n ");

  for (const auto& [input, output] : replacements) {
    // An empty input text (possible only in a file edited by hand) would
    // match every double space; it is passed over.
    if (input.empty()) continue;
    ReplaceAll(work, " " + input + " ", " " + output + " ");
    ReplaceAll(work, " " + UpperCaseFirst(input) + " ", " " + UpperCaseFirst(output) + " ");
  }

  work.erase(0, 1);
  ReplaceAll(work, "\r\n ", "\r\n");

  const long newLength = CharacterCount(work);
  text = std::move(work);
  // The caret moves by the whole change of length; it never leaves the text.
  selStart = std::clamp(selStart + (newLength - oldLength), 0L, newLength);
  return newLength != oldLength;
}

std::string KeyCodeToText(long keyCode) {
  if (keyCode == kSpaceKeyCode) return " ";
  if (keyCode >= '0' && keyCode <= '9') return std::string(1, static_cast<char>(keyCode));
  if (keyCode >= 'A' && keyCode <= 'Z') return std::string(1, static_cast<char>(keyCode - 'A' + 'a'));
  return std::string(1, '\0');
}

bool IsAlphaNumeric(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

}  // namespace qv
