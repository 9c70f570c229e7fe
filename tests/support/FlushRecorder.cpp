#include "support/FlushRecorder.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>

namespace qv::testing {
namespace {

FlushListener& Listener() {
  static FlushListener listener;
  return listener;
}

/// Tells the listener in force of the flush of the file open as fd.
void Tell(int fd) {
  const FlushListener& listener = Listener();
  if (!listener) return;
  struct stat st {};
  const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  // (A process that has become another user may read its own list of open
  // files only once it says so.)
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(4096, '\0');
  ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
  if (n < 0 && errno == EACCES && ::prctl(PR_SET_DUMPABLE, 1) == 0)
    n = ::readlink(link.c_str(), path.data(), path.size());
  path = n > 0 ? path.substr(0, static_cast<std::size_t>(n)) : "<descriptor " + std::to_string(fd) + ">";
  listener(path, folder);
}

}  // namespace

ScopedFlushListener::ScopedFlushListener(FlushListener listener) : previous_(std::move(Listener())) {
  Listener() = std::move(listener);
}

ScopedFlushListener::~ScopedFlushListener() { Listener() = std::move(previous_); }

std::string FlushStep(const std::string& path, bool folder) {
  const auto slash = path.find_last_of('/');
  return std::string(folder ? "fsync folder " : "fsync ") + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string UnflushedIn(const std::vector<std::string>& steps) {
  std::set<std::string> written;  // files written and not flushed since
  bool renamed = false;           // a rename, the folder not flushed since
  std::string syncing;            // the file of a step "sync", until its flush
  // For each file written and not flushed since, the first write of it that
  // came while another file (or itself) was written and not flushed: that
  // other file, and the write.
  std::map<std::string, std::pair<std::string, std::string>> early;
  const auto unflushed = [&](const std::string& before) {
    if (!written.empty()) return *written.begin() + " is not flushed before " + before;
    if (renamed) return "the folder is not flushed after a rename, before " + before;
    return std::string();
  };
  for (const std::string& step : steps) {
    const auto space = step.find(' ');
    const std::string what = step.substr(0, space), file = space == std::string::npos ? "" : step.substr(space + 1);
    if (step.starts_with("fsync folder ")) {
      renamed = false;
      continue;
    }
    if (what == "fsync") {
      // Flushed under the name the step "sync" gave it, the file was
      // written where it stands (not a new file, hidden under a name of
      // its own until it is renamed): whatever else was written before it
      // was to be on disk first.
      if (const auto e = early.find(syncing); e != early.end() && file == syncing)
        return e->second.first + " is not flushed before \"" + e->second.second + "\", where it stands";
      written.erase(syncing);
      early.erase(syncing);
      syncing.clear();
      continue;
    }
    syncing.clear();
    if (step.starts_with("sync folder ")) continue;
    if (what == "sync") {
      syncing = file;
    } else if (what == "write" || what == "restore") {
      // (Written back after a failure: what failed was never flushed, and
      // need not be.)
      if (what == "write" && !written.empty() && !early.contains(file)) early[file] = {*written.begin(), step};
      written.insert(file);
    } else if (what == "rename") {
      if (!written.empty()) return *written.begin() + " is not flushed before \"" + step + "\"";
      renamed = true;
    } else if (what == "remove" || what == "empty") {
      if (std::string why = unflushed("\"" + step + "\""); !why.empty()) return why;
    }
  }
  return unflushed("the run ends");
}

}  // namespace qv::testing

// Every flush of the program's code, told before it is made.
extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);

int __wrap_fsync(int fd) {
  qv::testing::Tell(fd);
  return __real_fsync(fd);
}

int __wrap_fdatasync(int fd) {
  qv::testing::Tell(fd);
  return __real_fdatasync(fd);
}
}
