#include "services/mdTemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <limits>
#include <vector>

#include "services/mdTextCase.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEnd = ".tmp";

/// Who wrote a temporary file: its process, and the machine it ran on;
/// no machine in names that older versions of the program made.
struct TemporaryFileWriter {
  long long process = 0;
  std::string_view machine;
};

bool IsMachineCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

bool IsMachineName(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsMachineCharacter);
}

/// A whole number of up to eleven digits.
bool ParseNumber(std::string_view text, long long& number) {
  if (text.empty() || text.size() > 11) return false;
  number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return true;
}

/// Takes one "." and the text after it from the end of a name; false when
/// there is no "." to take.
bool TakeLast(std::string_view& name, std::string_view& last) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  last = name.substr(dot + 1);
  name = name.substr(0, dot);
  return true;
}

/// Takes "." number and "." writer ("4242@office-pc", or "4242" as older
/// versions wrote it) from the end of a name; false when it does not end so.
bool TakeNumberAndWriter(std::string_view& name, TemporaryFileWriter& writer) {
  std::string_view rest = name, number, who;
  long long ignored = 0;
  if (!TakeLast(rest, number) || !ParseNumber(number, ignored) || !TakeLast(rest, who)) return false;
  writer.machine = {};
  if (const auto at = who.find('@'); at != std::string_view::npos) {
    writer.machine = who.substr(at + 1);
    if (!IsMachineName(writer.machine)) return false;
    who = who.substr(0, at);
  }
  if (!ParseNumber(who, writer.process)) return false;
  name = rest;
  return true;
}

/// Whether a name is a temporary file's for a file that ours accepts, at
/// most two deep; their writers are added to writers.
bool IsTemporaryName(std::string_view name, const std::function<bool(std::string_view)>& ours,
                     std::vector<TemporaryFileWriter>& writers) {
  for (int depth = 0; depth < 2; ++depth) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kEnd)) return false;
    name = name.substr(1, name.size() - 1 - kEnd.size());
    TemporaryFileWriter writer;
    if (!TakeNumberAndWriter(name, writer)) return false;
    writers.push_back(writer);
    if (ours(name)) return true;
  }
  return false;
}

/// Whether the writer has certainly stopped: a process of this machine
/// that no longer runs, or this process. Of another machine, or of one not
/// named, nothing can be known from here.
bool Ended(const TemporaryFileWriter& writer) {
  if (writer.machine != ThisMachineName()) return false;
  if (writer.process <= 0 || writer.process > std::numeric_limits<pid_t>::max()) return true;
  const auto pid = static_cast<pid_t>(writer.process);
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) != 0 && errno != EPERM;
}

/// Whether the file has been left unchanged for long enough that nobody
/// can still be writing it. A time ahead of this machine's clock is not.
bool OldEnough(const fs::path& path) {
  std::error_code error;
  const auto changed = fs::last_write_time(path, error);
  return !error && fs::file_time_type::clock::now() - changed >= kLeftTemporaryFileAge;
}

}  // namespace

std::string FileSafeMachineName(std::string_view hostName) {
  std::string name = LowerCaseText(hostName);
  for (char& c : name)
    if (!IsMachineCharacter(c)) c = '_';
  return name.empty() ? std::string("_") : name;
}

const std::string& ThisMachineName() {
  static const std::string name = [] {
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return FileSafeMachineName(host);
  }();
  return name;
}

std::string ShortenedFileName(std::string_view fileName, std::size_t room) {
  if (fileName.size() <= room) return std::string(fileName);
  std::string_view extension;
  if (const auto dot = fileName.rfind('.');
      dot != std::string_view::npos && dot > 0 && fileName.size() - dot <= kLongestKeptExtension)
    extension = fileName.substr(dot);
  if (room < extension.size() + 1) return std::string(fileName);
  std::size_t keep = room - extension.size() - 1;
  // Never half a character: back to the first byte of the one cut through.
  while (keep > 0 && (static_cast<unsigned char>(fileName[keep]) & 0xC0) == 0x80) --keep;
  return std::string(fileName.substr(0, keep)) + "~" + std::string(extension);
}

std::string TemporaryPathFor(const std::string& folder, const std::string& fileName) {
  static unsigned counter = 0;
  const std::string writer =
      "." + std::to_string(::getpid()) + "@" + ThisMachineName() + "." + std::to_string(++counter) + std::string(kEnd);
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t room = longest > 0 ? static_cast<std::size_t>(longest) : kLongestNameWhereNotSaid;
  const std::size_t nameRoom = room > writer.size() + 1 ? room - writer.size() - 1 : 0;
  return folder + "/." + ShortenedFileName(fileName, nameRoom) + writer;
}

void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours) {
  std::error_code error;
  std::vector<fs::path> left;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::vector<TemporaryFileWriter> writers;  // naming parts of name
    if (!IsTemporaryName(name, ours, writers)) continue;
    // Only a plain file: a link or a folder of that name is not ours.
    std::error_code statusError;
    if (it->symlink_status(statusError).type() != fs::file_type::regular) continue;
    if (std::all_of(writers.begin(), writers.end(), Ended) || OldEnough(it->path())) left.push_back(it->path());
  }
  for (const fs::path& path : left) ::unlink(path.c_str());
}

}  // namespace qv
