#pragma once

// The boxes of the file routines, as the tests spell them: written as the
// error and its words ("1 - Operation not permitted: a link has that
// name…"), shown as the box shows them, the plain words first as a
// sentence and the error reported after them.

#include <string>
#include <system_error>

namespace qv::testing {

/// text, one or more boxes (each ended by a bare "\n", as the tests list
/// them, or by the end) whose error reported ends a box as "N - <the
/// platform's words for N>: <plain words>", as the box shows them: the
/// plain words (a sentence, begun with a capital unless with a name)
/// before "The error reported is:", and the error alone after it. Any
/// other box is as it is.
inline std::string AsTheBoxSaysIt(const std::string& text) {
  const std::string reported = "The error reported is:\r\n\r\n";
  std::string said;
  std::size_t from = 0;
  for (;;) {
    const auto at = text.find(reported, from);
    const auto dash = at == std::string::npos ? at : text.find(" - ", at + reported.size());
    if (dash == std::string::npos) break;
    // The end of this box: a "\n" that no "\r" comes before.
    std::size_t end = dash;
    while ((end = text.find('\n', end + 1)) != std::string::npos && text[end - 1] == '\r') {
    }
    if (end == std::string::npos) end = text.size();
    const int number = std::stoi(text.substr(at + reported.size(), dash - at - reported.size()));
    const std::string platform = std::generic_category().message(number);
    const auto words = dash + 3 + platform.size();
    if (text.compare(dash + 3, platform.size(), platform) != 0 || text.compare(words, 2, ": ") != 0) {
      said += text.substr(from, end - from);
      from = end;
      continue;
    }
    std::string plain = text.substr(words + 2, end - words - 2);
    const std::string first = plain.substr(0, plain.find(' '));
    for (const char* word : {"a", "an", "another", "each", "it", "its", "nothing", "the", "there", "this", "what",
                             "while", "you", "your"})
      if (first == word) plain[0] = static_cast<char>(plain[0] - 'a' + 'A');
    if (!plain.empty() && plain.back() != '.') plain += '.';
    said += text.substr(from, at - from) + plain + "\r\n\r\n" + reported + std::to_string(number) + " - " + platform;
    from = end;
  }
  return said + text.substr(from);
}

/// How the box of an automatic backup that was not made begins (its title,
/// then what it says before the path).
inline const std::string kBackupNotMade =
    "File Not Saved|The automatic backup was not made; the bill itself is as it was.\r\n\r\nThere was a problem "
    "writing to the following path:";

/// Whether boxes say words: as they are written, or beginning a sentence
/// (their first letter a capital), as the plain words of a box begin.
inline bool Says(const std::string& boxes, std::string words) {
  if (boxes.find(words) != std::string::npos) return true;
  if (words.empty() || words[0] < 'a' || words[0] > 'z') return false;
  words[0] = static_cast<char>(words[0] - 'a' + 'A');
  return boxes.find(words) != std::string::npos;
}

}  // namespace qv::testing
