#include "support/misplacing/MisplacingDrive.h"
#include "support/misplacing/SilentDrive.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <stdexcept>

namespace qv::testing {
namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using CloseFunction = int (*)(int);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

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

/// The largest file whose rewrite is misplaced: one cluster.
constexpr off_t kCluster = 4096;

/// The file an opening wrote.
struct Written {
  dev_t device;
  ino_t inode;
};

struct Drive {
  std::mutex mutex;
  bool armed = false;
  MisplacingDrive::Openings openings = MisplacingDrive::Openings::kTheOneThatWrote;
  std::map<int, Written> wrote;  // by descriptor, since the drive was armed
  int misplaced = 0;
};

Drive& TheDrive() {
  static Drive drive;
  return drive;
}

/// Where a write of the file open as fd at offset at is to land: at once
/// where it is no rewrite of a small file from its start, else after what
/// the file holds. The opening is noted as one that wrote the file.
off_t Where(Drive& drive, int fd, off_t at) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return at;
  const auto it = drive.wrote.find(fd);
  const bool wroteIt = it != drive.wrote.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino;
  drive.wrote[fd] = {st.st_dev, st.st_ino};
  const bool opening = wroteIt || drive.openings == MisplacingDrive::Openings::kEvery;
  if (at != 0 || !opening || st.st_size == 0 || st.st_size > kCluster) return at;
  ++drive.misplaced;
  return st.st_size;
}

}  // namespace

MisplacingDrive::MisplacingDrive(Openings openings) {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  if (drive.armed) throw std::logic_error("one misplacing drive at a time");
  if (!RealWrite() || !RealPwrite() || !RealClose()) throw std::runtime_error("the platform's writes not found");
  drive.armed = true;
  drive.openings = openings;
  drive.wrote.clear();
  drive.misplaced = 0;
}

MisplacingDrive::~MisplacingDrive() {
  Drive& drive = TheDrive();
  std::lock_guard lock(drive.mutex);
  drive.armed = false;
  drive.wrote.clear();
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
        const off_t where = qv::testing::Where(drive, fd, at);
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
    if (drive.armed) at = qv::testing::Where(drive, fd, at);
  }
  return qv::testing::RealPwrite()(fd, data, size, at);
}

// A drive that checks every read refuses one once reading is taken away.
extern "C" ssize_t pread(int fd, void* data, size_t size, off_t at) {
  if (qv::testing::ReadRefusedByTheDrive(fd)) {
    errno = EACCES;
    return -1;
  }
  return qv::testing::RealPread()(fd, data, size, at);
}

extern "C" int close(int fd) {
  Drive& drive = TheDrive();
  {
    std::lock_guard lock(drive.mutex);
    drive.wrote.erase(fd);
  }
  return qv::testing::RealClose()(fd);
}
