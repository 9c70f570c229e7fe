#include "support/misplacing/MisplacingDrive.h"
#include "support/misplacing/SilentDrive.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace qv::testing {
namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using CloseFunction = int (*)(int);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);
using FtruncateFunction = int (*)(int, off_t);

/// The function that the name stands for after this program: the
/// sanitizers' where they are there, else the platform's.
template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

WriteFunction RealWrite() {
  static const WriteFunction real = Next<WriteFunction>("write");
  return real;
}
PwriteFunction RealPwrite() {
  static const PwriteFunction real = Next<PwriteFunction>("pwrite");
  return real;
}
PreadFunction RealPread() {
  static const PreadFunction real = Next<PreadFunction>("pread");
  return real;
}
CloseFunction RealClose() {
  static const CloseFunction real = Next<CloseFunction>("close");
  return real;
}
FtruncateFunction RealFtruncate() {
  static const FtruncateFunction real = Next<FtruncateFunction>("ftruncate");
  return real;
}

/// The largest file whose rewrite is misplaced: one cluster.
constexpr off_t kCluster = 4096;

/// The file an opening wrote.
struct Written {
  dev_t device;
  ino_t inode;
};

/// The file as an opening wrote it: what it held as the opening first
/// wrote it, each write since made where it was asked.
struct AsWritten {
  dev_t device;
  ino_t inode;
  std::string bytes;
};

struct Drive {
  std::mutex mutex;
  bool armed = false;
  MisplacingDrive::Openings openings = MisplacingDrive::Openings::kTheOneThatWrote;
  MisplacingDrive::Reads reads = MisplacingDrive::Reads::kWhatTheFileHolds;
  MisplacingDrive::Lands lands = MisplacingDrive::Lands::kAfter;
  std::map<int, Written> wrote;  // by descriptor, since the drive was armed
  std::map<int, AsWritten> asWritten;  // by descriptor, where a read through it gives what it wrote
  int misplaced = 0;
};

Drive& TheDrive() {
  static Drive drive;
  return drive;
}

/// Where a write of the file open as fd at offset at is to land: at once
/// where it is no rewrite of a small file from its start, else after what
/// the file holds (where the drive lands it before, the file's start:
/// before is told so). The opening is noted as one that wrote the file.
off_t Where(Drive& drive, int fd, off_t at, bool& before) {
  before = false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return at;
  const auto it = drive.wrote.find(fd);
  const bool wroteIt = it != drive.wrote.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino;
  drive.wrote[fd] = {st.st_dev, st.st_ino};
  const bool opening = wroteIt || drive.openings == MisplacingDrive::Openings::kEvery;
  if (at != 0 || !opening || st.st_size == 0 || st.st_size > kCluster) return at;
  ++drive.misplaced;
  before = drive.lands == MisplacingDrive::Lands::kBefore;
  return before ? 0 : st.st_size;
}

/// Writes size bytes of data at the start of the file open as fd, what it
/// held moved on after them: the write answered (size), or -1.
ssize_t WriteBefore(int fd, const void* data, size_t size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  std::string held(static_cast<std::size_t>(st.st_size), '\0');
  const ssize_t n = RealPread()(fd, held.data(), held.size(), 0);
  if (n < 0) return -1;
  held.resize(static_cast<std::size_t>(n));
  const std::string all = std::string(static_cast<const char*>(data), size) + held;
  if (RealPwrite()(fd, all.data(), all.size(), 0) != static_cast<ssize_t>(all.size())) return -1;
  return static_cast<ssize_t>(size);
}

/// The file open as fd as that opening wrote it, where the drive answers
/// its reads so and it wrote the file; else none.
AsWritten* WrittenThrough(Drive& drive, int fd) {
  if (!drive.armed || drive.reads != MisplacingDrive::Reads::kWhatItWrote) return nullptr;
  const auto it = drive.asWritten.find(fd);
  struct stat st {};
  if (it == drive.asWritten.end() || ::fstat(fd, &st) != 0 || it->second.device != st.st_dev ||
      it->second.inode != st.st_ino)
    return nullptr;
  return &it->second;
}

/// Notes a write of size bytes of data through fd at offset at, as asked,
/// where the drive answers reads through the opening that wrote so: the
/// file as it held them when this opening first wrote it, read from the
/// disk, then each write made over it where asked.
void NoteAsWritten(Drive& drive, int fd, const void* data, size_t size, off_t at) {
  if (!drive.armed || drive.reads != MisplacingDrive::Reads::kWhatItWrote || at < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  AsWritten* seen = WrittenThrough(drive, fd);
  if (!seen) {
    AsWritten first{st.st_dev, st.st_ino, std::string(static_cast<std::size_t>(st.st_size), '\0')};
    const ssize_t n = RealPread()(fd, first.bytes.data(), first.bytes.size(), 0);
    first.bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    seen = &(drive.asWritten[fd] = std::move(first));
  }
  const auto from = static_cast<std::size_t>(at);
  if (seen->bytes.size() < from + size) seen->bytes.resize(from + size, '\0');
  seen->bytes.replace(from, size, static_cast<const char*>(data), size);
}

}  // namespace

MisplacingDrive::MisplacingDrive(Openings openings, Reads reads, Lands lands) {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  if (drive.armed) throw std::logic_error("one misplacing drive at a time");
  if (!RealWrite() || !RealPwrite() || !RealClose() || !RealPread() || !RealFtruncate())
    throw std::runtime_error("the platform's writes not found");
  drive.armed = true;
  drive.openings = openings;
  drive.reads = reads;
  drive.lands = lands;
  drive.wrote.clear();
  drive.asWritten.clear();
  drive.misplaced = 0;
}

MisplacingDrive::~MisplacingDrive() {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  drive.armed = false;
  drive.wrote.clear();
  drive.asWritten.clear();
}

int MisplacingDrive::Misplaced() const {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  return drive.misplaced;
}

}  // namespace qv::testing

using qv::testing::Drive;
using qv::testing::TheDrive;

// A silent or short drive answers first: a write it takes nothing of is
// never made, nor misplaced.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (const auto taken = qv::testing::TakenByTheDrive(fd, size)) {
    if (*taken == 0) return 0;
    size = *taken;
  }
  Drive& drive = TheDrive();
  {
    std::lock_guard lock(drive.mutex);
    if (drive.armed) {
      const off_t at = ::lseek(fd, 0, SEEK_CUR);
      if (at >= 0) {
        qv::testing::NoteAsWritten(drive, fd, data, size, at);
        bool before = false;
        const off_t where = qv::testing::Where(drive, fd, at, before);
        if (before) {
          const ssize_t n = qv::testing::WriteBefore(fd, data, size);
          if (n >= 0 && ::lseek(fd, at + n, SEEK_SET) != at + n) return -1;
          return n;
        }
        if (where != at && ::lseek(fd, where, SEEK_SET) != where) return -1;
      }
    }
  }
  return qv::testing::RealWrite()(fd, data, size);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
  if (const auto taken = qv::testing::TakenByTheDrive(fd, size)) {
    if (*taken == 0) return 0;
    size = *taken;
  }
  Drive& drive = TheDrive();
  {
    std::lock_guard lock(drive.mutex);
    if (drive.armed) {
      qv::testing::NoteAsWritten(drive, fd, data, size, at);
      bool before = false;
      at = qv::testing::Where(drive, fd, at, before);
      if (before) return qv::testing::WriteBefore(fd, data, size);
    }
  }
  return qv::testing::RealPwrite()(fd, data, size, at);
}

// A drive that checks every read refuses one once reading is taken away;
// one that answers a read through the opening that wrote the file with
// what it wrote answers so.
extern "C" ssize_t pread(int fd, void* data, size_t size, off_t at) {
  if (qv::testing::ReadRefusedByTheDrive(fd)) {
    errno = EACCES;
    return -1;
  }
  {
    Drive& drive = TheDrive();
    std::lock_guard lock(drive.mutex);
    if (const auto* seen = qv::testing::WrittenThrough(drive, fd); seen && at >= 0) {
      const auto from = std::min(static_cast<std::size_t>(at), seen->bytes.size());
      const std::size_t n = std::min(size, seen->bytes.size() - from);
      seen->bytes.copy(static_cast<char*>(data), n, from);
      return static_cast<ssize_t>(n);
    }
  }
  return qv::testing::RealPread()(fd, data, size, at);
}

// A cut through an opening that wrote the file is one of what it wrote.
extern "C" int ftruncate(int fd, off_t length) {
  {
    Drive& drive = TheDrive();
    std::lock_guard lock(drive.mutex);
    if (auto* seen = qv::testing::WrittenThrough(drive, fd); seen && length >= 0)
      seen->bytes.resize(static_cast<std::size_t>(length), '\0');
  }
  return qv::testing::RealFtruncate()(fd, length);
}

extern "C" int close(int fd) {
  Drive& drive = TheDrive();
  {
    std::lock_guard lock(drive.mutex);
    drive.wrote.erase(fd);
    drive.asWritten.erase(fd);
  }
  return qv::testing::RealClose()(fd);
}
