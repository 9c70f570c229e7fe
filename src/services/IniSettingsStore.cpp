/*
 * Keeps settings in a text file that is parsed into lines on each call. Read and Change split the
 * key into section and name and compare both without regard to ASCII case. Change, behind Write
 * and Delete, rebuilds the text line by line, so comments and other lines that hold no value
 * survive, then replaces the file. Failures pass through Fail, which records them for LastError; a
 * success leaves the earlier error standing.
 */
#include "services/IniSettingsStore.h"

#include <cerrno>
#include <vector>

#include "files/mdFileIO.h"
#include "services/mdProgramFolders.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {
namespace {

// One line of the file; a header line already carries the section it opens, so a section without
// values can still be found.
struct Line {
  std::string text;     // the line as read, kept for lines that are not values
  std::string section;  // the section the line belongs to
  std::string name;     // the value's name; empty for other lines
  std::string value;
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The backslash itself is doubled so that "C:\new" is written as "C:\\new"; otherwise its "\n"
// would be read back as a line feed.
std::string Escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      // An unknown escape gives the character after the backslash; a single backslash at the very
      // end is kept as it is.
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    } else {
      out += value[i];
    }
  }
  return out;
}

// The section and the name of a key; false when the key names no value.
bool SplitKey(const std::string& key, std::string& section, std::string& name) {
  std::string path = key;
  if (path.compare(0, 5, "HKEY_") == 0) {
    const auto slash = path.find('\\');
    if (slash == std::string::npos) return false;
    path = path.substr(slash + 1);
  }
  // The last backslash divides the key: "HKEY_CURRENT_USER\A\B\C" gives section "A\B" and name
  // "C". A key without one gets the empty section, that of the lines before the first header.
  const auto slash = path.rfind('\\');
  section = slash == std::string::npos ? std::string() : path.substr(0, slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A name must survive the file's own syntax.
  return !name.empty() && name.find_first_of("=\r\n[") == std::string::npos && Trim(name) == name &&
         section.find_first_of("]\r\n") == std::string::npos;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::vector<Line> Parse(const std::string& text) {
  std::vector<Line> lines;
  std::string section;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    Line line;
    line.text = text.substr(pos, end - pos);
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    // Steps over the line feed; after a last line without one, this passes the end of the text and
    // stops the loop.
    pos = end + 1;
    const std::string trimmed = Trim(line.text);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      section = trimmed.substr(1, trimmed.size() - 2);
    } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
      // The first "=" divides, so "a=b=c" gives name "a" and value "b=c".
      const auto eq = line.text.find('=');
      if (eq != std::string::npos) {
        line.name = Trim(line.text.substr(0, eq));
        // Trimming comes before unescaping, so that a carriage return written as "\r" at the end
        // of a value is not stripped.
        line.value = Unescape(Trim(line.text.substr(eq + 1)));
      }
    }
    line.section = section;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) {}

std::string IniSettingsStore::DefaultPath() { return ConfigFolder() + "/settings.ini"; }

bool IniSettingsStore::Fail(int number, const std::string& description) {
  lastError_ = {number, description};
  return false;
}

std::optional<std::string> IniSettingsStore::Read(const std::string& key) {
  std::string section, name;
  if (!SplitKey(key, section, name)) {
    Fail(EINVAL, "The key names no value");
    return std::nullopt;
  }
  std::string text;
  if (auto e = ReadWholeFile(path_, text)) {
    Fail(e->number, e->description);
    return std::nullopt;
  }
  // The first matching line wins if the file holds the name twice.
  for (const auto& line : Parse(text))
    if (!line.name.empty() && SameText(line.section, section) && SameText(line.name, name)) return line.value;
  Fail(ENOENT, "The value does not exist");
  return std::nullopt;
}

bool IniSettingsStore::Write(const std::string& key, const std::string& value) { return Change(key, &value); }

bool IniSettingsStore::Delete(const std::string& key) { return Change(key, nullptr); }

bool IniSettingsStore::Change(const std::string& key, const std::string* value) {
  std::string section, name;
  if (!SplitKey(key, section, name)) return Fail(EINVAL, "The key names no value");
  std::string text;
  // A file that does not exist counts as empty, so the first Write creates it.
  if (FileExists(path_)) {
    if (auto e = ReadWholeFile(path_, text)) return Fail(e->number, e->description);
  }
  std::vector<Line> lines = Parse(text);
  bool found = false;
  std::string out;
  std::size_t lastOfSection = std::string::npos;  // index in lines
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Header, blank and comment lines count too; for a section that occurs twice this ends in the
    // later part.
    if (SameText(lines[i].section, section)) lastOfSection = i;
  }
  // Dereferences the value, so it may be called only when writing, never for a deletion.
  auto valueLine = [&] { return name + "=" + Escape(*value) + "\n"; };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (!line.name.empty() && SameText(line.section, section) && SameText(line.name, name)) {
      // The first match is replaced where it stands and later duplicates are dropped; when
      // deleting, all matches are dropped.
      if (value && !found) out += valueLine();
      found = true;
    } else {
      out += line.text + "\n";
    }
    // No later line can belong to the section, so a value not found by now is new and goes here.
    if (i == lastOfSection && value && !found) {
      out += valueLine();
      found = true;
    }
  }
  // Nothing was there to delete, so the file is neither rewritten nor created.
  if (!value && !found) return true;
  if (value && !found) {
    if (section.empty()) {
      out = valueLine() + out;  // values outside any section come first
    } else {
      // The section does not exist yet; a blank line parts it from the text before it.
      out += (out.empty() ? "[" : "\n[") + section + "]\n" + valueLine();
    }
  }
  // Empty when the path has no slash, in which case no folder needs creating.
  const std::string folder = path_.substr(0, path_.find_last_of('/') == std::string::npos ? 0 : path_.find_last_of('/'));
  if (!folder.empty()) {
    if (auto e = CreateFolders(folder)) return Fail(e->number, e->description);
  }
  if (auto e = WriteFileAtomically(path_, out))
    return Fail(e->number, DriveTookNothing(*e) ? NothingTakenText(e->description, {}) : e->description);
  return true;
}

}  // namespace qv
