/*
 * Holds one record for the whole process, under one mutex, of the drive that lives now, and
 * answers from it what becomes of a write or a read. The three classes are thin handles: a
 * constructor arms the record, a destructor disarms it, and their counts read it. The two free
 * functions check the kind first and then the file's name under its descriptor. The path must
 * exist before a drive is made, as it is resolved then.
 */
#include "support/misplacing/SilentDrive.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace qv::testing {
namespace {

struct Drive {
  std::mutex mutex;
  enum class Kind { kNone, kSilent, kShort, kReadsChecked } kind = Kind::kNone;
  std::string path;  // as the platform names it, every link resolved
  std::size_t most = 0;
  bool readingTaken = false;
  int answered = 0;  // writes silenced or cut short, reads refused
};

// Built at the first call, so a write made while other globals are still being set up finds it
// ready.
Drive& TheDrive() {
  static Drive drive;
  return drive;
}

/// path with every link resolved, as the platform names an open file.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) throw std::runtime_error("no such path: " + path);
  return resolved;
}

// The path is resolved before anything is changed, so a missing one throws with nothing armed. A
// second drive throws too, and as its constructor failed no destructor runs, which leaves the
// first one armed.
void Arm(Drive::Kind kind, const std::string& path, std::size_t most) {
  Drive& drive = TheDrive();
  const std::string resolved = Resolved(path);
  std::lock_guard lock(drive.mutex);
  if (drive.kind != Drive::Kind::kNone) throw std::logic_error("one silent or short drive at a time");
  drive.kind = kind;
  drive.path = resolved;
  drive.most = most;
  drive.readingTaken = false;
  drive.answered = 0;
}

void Disarm() {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  drive.kind = Drive::Kind::kNone;
}

int Answered() {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  return drive.answered;
}

/// Whether fd is a plain file at or under path (a file removed since it
/// was opened still counts as under its folder).
bool Under(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  char name[PATH_MAX];
  const ssize_t n = ::readlink(self.c_str(), name, sizeof name);
  // readlink cuts a long name without telling, so a full buffer may hold only part of it and
  // counts as no match.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof name) return false;
  const std::string_view named(name, static_cast<std::size_t>(n));
  // The slash keeps a neighbour out: for /tmp/a, the name /tmp/ab/x has a b at index 6 and does
  // not match.
  return named == path || (named.starts_with(path) && named[path.size()] == '/');
}

}  // namespace

SilentDrive::SilentDrive(const std::string& path) { Arm(Drive::Kind::kSilent, path, 0); }
SilentDrive::~SilentDrive() { Disarm(); }
int SilentDrive::Silenced() const { return Answered(); }

ShortDrive::ShortDrive(const std::string& path, std::size_t most) {
  if (most == 0) throw std::logic_error("a short drive takes something");
  Arm(Drive::Kind::kShort, path, most);
}
ShortDrive::~ShortDrive() { Disarm(); }
int ShortDrive::Shortened() const { return Answered(); }

ReadCheckingDrive::ReadCheckingDrive(const std::string& path) { Arm(Drive::Kind::kReadsChecked, path, 0); }
ReadCheckingDrive::~ReadCheckingDrive() { Disarm(); }
void ReadCheckingDrive::TakeReadingAway() {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  drive.readingTaken = true;
}
int ReadCheckingDrive::Refused() const { return Answered(); }

bool ReadRefusedByTheDrive(int fd) {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  if (drive.kind != Drive::Kind::kReadsChecked || !drive.readingTaken || !Under(fd, drive.path)) return false;
  ++drive.answered;
  return true;
}

std::optional<std::size_t> TakenByTheDrive(int fd, std::size_t size) {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  if (drive.kind == Drive::Kind::kNone || drive.kind == Drive::Kind::kReadsChecked || size == 0 ||
      !Under(fd, drive.path))
    return std::nullopt;
  if (drive.kind == Drive::Kind::kSilent) {
    ++drive.answered;
    return 0;
  }
  // With most at 4, a write of 10 is cut to 4 and counted, while one of 4 goes through uncounted.
  if (size <= drive.most) return std::nullopt;
  ++drive.answered;
  return drive.most;
}

}  // namespace qv::testing
