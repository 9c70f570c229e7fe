#include "services/mdTemporaryFiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEnd = ".tmp";

/// Takes one "." and a number from the end of a name; false when it does
/// not end so.
bool TakeNumber(std::string_view& name, long long& number) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size() || name.size() - dot > 12) return false;
  number = 0;
  for (char c : name.substr(dot + 1)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  name = name.substr(0, dot);
  return true;
}

/// Whether a name is a temporary file's for a file that ours accepts, at
/// most two deep; the processes named are added to processes.
bool IsTemporaryName(std::string_view name, const std::function<bool(std::string_view)>& ours,
                     std::vector<long long>& processes) {
  for (int depth = 0; depth < 2; ++depth) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kEnd)) return false;
    name = name.substr(1, name.size() - 1 - kEnd.size());
    long long number = 0, process = 0;
    if (!TakeNumber(name, number) || !TakeNumber(name, process)) return false;
    processes.push_back(process);
    if (ours(name)) return true;
  }
  return false;
}

/// Whether the process may still be writing: it runs and is not this one.
bool StillWriting(long long process) {
  if (process <= 0 || process > std::numeric_limits<pid_t>::max()) return false;
  const auto pid = static_cast<pid_t>(process);
  if (pid == ::getpid()) return false;
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string TemporaryPathFor(const std::string& folder, const std::string& fileName) {
  static unsigned counter = 0;
  return folder + "/." + fileName + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) +
         std::string(kEnd);
}

void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours) {
  std::error_code error;
  std::vector<fs::path> left;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::vector<long long> processes;
    if (!IsTemporaryName(it->path().filename().string(), ours, processes)) continue;
    if (std::any_of(processes.begin(), processes.end(), StillWriting)) continue;
    // Only a plain file: a link or a folder of that name is not ours.
    std::error_code statusError;
    if (it->symlink_status(statusError).type() == fs::file_type::regular) left.push_back(it->path());
  }
  for (const fs::path& path : left) ::unlink(path.c_str());
}

}  // namespace qv
