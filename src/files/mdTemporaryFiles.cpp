#include "files/mdTemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "files/mdFileIO.h"
#include "files/mdFileIOInternals.h"
#include "files/mdNamesWritten.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEnd = ".tmp";

FolderFactHook& FactHook() {
  static FolderFactHook hook;
  return hook;
}

std::optional<long> HookedFact(std::string_view fact, const std::string& folder) {
  const auto& hook = FactHook();
  return hook ? hook(fact, folder) : std::nullopt;
}

TemporaryFileMadeHook& MadeHook() {
  static TemporaryFileMadeHook hook;
  return hook;
}

/// Who this process says it is in names, where a test says otherwise.
struct ThisWriter {
  std::string machine;
  long long process = 0;
};

ThisWriter& WriterForTesting() {
  static ThisWriter writer;
  return writer;
}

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
/// most two deep; their writers are added to writers, and the file's name
/// is given in target.
bool IsTemporaryName(std::string_view name, const std::function<bool(std::string_view)>& ours,
                     std::vector<TemporaryFileWriter>& writers, std::string_view& target) {
  for (int depth = 0; depth < 2; ++depth) {
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(kEnd)) return false;
    name = name.substr(1, name.size() - 1 - kEnd.size());
    TemporaryFileWriter writer;
    if (!TakeNumberAndWriter(name, writer)) return false;
    writers.push_back(writer);
    if (ours(name)) {
      target = name;
      return true;
    }
  }
  return false;
}

/// Whether the writer has certainly stopped: a process of this machine
/// that no longer runs, or this process. Of another machine, or of one not
/// named, nothing can be known from here.
bool Ended(const TemporaryFileWriter& writer) {
  if (writer.machine != ThisMachineName()) return false;
  if (writer.process <= 0 || writer.process > std::numeric_limits<pid_t>::max()) return true;
  if (writer.process == ThisProcessNumber()) return true;
  return ::kill(static_cast<pid_t>(writer.process), 0) != 0 && errno != EPERM;
}

}  // namespace

bool FolderOnOwnDisk(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return HookedFact("own disk", folder).value_or(0) != 0;
  const bool own = FolderOnOwnDiskAt(fd, folder);
  ::close(fd);
  return own;
}

bool FolderOnOwnDiskAt(int folderFd, const std::string& folder) {
  if (const auto hooked = HookedFact("own disk", folder)) return *hooked != 0;
  struct statfs fs {};
  if (::fstatfs(folderFd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  if (type != kFileSystemInUserSpace) return IsOwnDiskFileSystem(type);
  // Which kind of file system in user space: the mount table says, without
  // asking the file system itself anything more.
  struct stat st {};
  if (::fstat(folderFd, &st) != 0) return false;
  std::ifstream table("/proc/self/mountinfo");
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  return IsOwnDiskFileSystem(type, MountTypeIn(text, major(st.st_dev), minor(st.st_dev)));
}

std::string MountTypeIn(std::string_view mountTable, unsigned major, unsigned minor) {
  const std::string device = std::to_string(major) + ":" + std::to_string(minor);
  std::string type;
  while (!mountTable.empty()) {
    const auto end = mountTable.find('\n');
    const std::string_view line = mountTable.substr(0, end);
    mountTable = end == std::string_view::npos ? std::string_view() : mountTable.substr(end + 1);
    // "36 25 98:0 /root /mnt rw,noatime master:1 - ext3 /dev/root rw": the
    // device third, the type after the lone "-".
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at < line.size();) {
      const auto space = line.find(' ', at);
      const auto stop = space == std::string_view::npos ? line.size() : space;
      if (stop > at) fields.push_back(line.substr(at, stop - at));
      at = stop + 1;
    }
    if (fields.size() < 3 || fields[2] != device) continue;
    const auto dash = std::find(fields.begin() + 3, fields.end(), std::string_view("-"));
    // The last mount of the device is the one that shows.
    if (dash != fields.end() && dash + 1 != fields.end()) type = std::string(*(dash + 1));
  }
  return type;
}

bool IsOwnDiskFileSystem(unsigned long type, std::string_view mountType) {
  // One in user space on a block device (exfat-fuse, ntfs-3g) has a disk
  // of this machine's own behind it, and this machine's locks.
  if (type == kFileSystemInUserSpace) return mountType == "fuseblk";
  switch (type) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
    case 0x3153464A:  // jfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x794C7630:  // overlayfs
    case 0x4D44:      // FAT
    case 0x2011BAB0:  // exFAT
    case 0x7366746E:  // NTFS
      return true;
    default:
      return false;
  }
}

namespace {

/// How a lock on a temporary file stands.
enum class LockState { Taken, HeldElsewhere, NotKept };

/// Takes a lock for reading on the whole file without waiting: refused
/// while a writer holds its lock.
LockState TakeReadLock(int fd) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return LockState::Taken;
  return errno == EAGAIN || errno == EACCES ? LockState::HeldElsewhere : LockState::NotKept;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

/// A folder held open while it is cleared, and its path (said, and given
/// the test seam).
struct Held {
  int fd = -1;
  std::string path;
};

/// Whether another holds a lock on the file open as fd: a lock of records
/// (fcntl's, of either kind, a process's or an open file's) or one of
/// flock's, which some programs hold their files by instead.
bool HeldByAnother(int fd) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) return true;
  return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

/// Removes the temporary file named name in the folder open as folder,
/// which was found left, unless a writer holds it (or, where atOnce, unless
/// a lock says that none does).
void RemoveUnlessWritten(int folder, const std::string& name, bool atOnce) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // One we may not read: only its age can tell.
    if (!atOnce && errno == EACCES) ::unlinkat(folder, name.c_str(), 0);
    return;
  }
  struct stat opened {}, named {};
  const LockState lock = TakeReadLock(fd);
  // Removed by name while the lock is held: the name must still be the
  // file locked, not one made under it since.
  if ((lock == LockState::Taken || (lock == LockState::NotKept && !atOnce)) && ::fstat(fd, &opened) == 0 &&
      S_ISREG(opened.st_mode) && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      SameFile(opened, named))
    ::unlinkat(folder, name.c_str(), 0);
  ::close(fd);
}

/// Whether the file (described by st) has been left unchanged for long
/// enough that nobody can still be writing it. A time ahead of this
/// machine's clock is not.
bool OldEnough(const struct stat& st) {
  struct timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const auto since = std::chrono::seconds(now.tv_sec - st.st_mtim.tv_sec) +
                     std::chrono::nanoseconds(now.tv_nsec - st.st_mtim.tv_nsec);
  return since >= kLeftTemporaryFileAge;
}

/// Whether the time of a placeholder may be that of one made after its
/// mark: no earlier than the mark, and within kPlaceholderMarkWindow.
bool MadeAfterItsMark(const struct timespec& placeholder, const struct timespec& mark) {
  const auto since = std::chrono::seconds(placeholder.tv_sec - mark.tv_sec) +
                     std::chrono::nanoseconds(placeholder.tv_nsec - mark.tv_nsec);
  return since >= std::chrono::nanoseconds::zero() && since <= kPlaceholderMarkWindow;
}

/// Whether the file open as fd holds bytes and nothing else.
bool HoldsExactly(int fd, std::string_view bytes) {
  std::string held(bytes.size() + 1, '\0');
  std::size_t got = 0;
  while (got < held.size()) {
    const ssize_t n = ::pread(fd, held.data() + got, held.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got == bytes.size() && std::string_view(held).substr(0, got) == bytes;
}

/// Removes the placeholder at path that the temporary file at copy (for
/// the file named target) was to be renamed over: only a plain file that
/// no process holds locked, by fcntl or by flock (on a file system that
/// keeps no locks, what it is alone tells), which is empty and stamped
/// with the very time of the temporary file's PlaceholderStamp, as a
/// placeholder is when it is made, or holds the temporary file's
/// PlaceholderContent and nothing else, as one is where it cannot be
/// stamped; or, where copy is an empty mark for this very name, empty and
/// made after it. It was small enough when the folder was read; it is
/// looked at again, open and locked, since.
void RemovePlaceholder(const Held& folder, const std::string& copyName, std::string_view target,
                       const std::string& name) {
  const int fd = ::openat(folder.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  const struct timespec stamp = PlaceholderStamp(copyName);
  struct stat opened {}, named {}, mark {};
  const auto stamped = [&] {
    return opened.st_mtim.tv_sec == stamp.tv_sec && opened.st_mtim.tv_nsec == stamp.tv_nsec;
  };
  const auto marked = [&] {
    return name == target && ::fstatat(folder.fd, copyName.c_str(), &mark, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(mark.st_mode) && mark.st_size == 0 && MadeAfterItsMark(opened.st_mtim, mark.st_mtim);
  };
  const auto written = [&] {
    const std::string content = PlaceholderContent(copyName);
    return opened.st_size == static_cast<off_t>(content.size()) && HoldsExactly(fd, content);
  };
  if (!HeldByAnother(fd) && TakeReadLock(fd) != LockState::HeldElsewhere &&
      FileFault("clear", folder.path + "/" + name) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      (opened.st_size == 0 ? stamped() || marked() : written()) &&
      ::fstatat(folder.fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
    ::unlinkat(folder.fd, name.c_str(), 0);
  ::close(fd);
}

void RemoveLeft(const Held& folder, const std::function<bool(std::string_view fileName)>& ours,
                const PlaceholderNames& placeholderOf) {
  const bool ownDisk = FolderOnOwnDiskAt(folder.fd, folder.path);
  // Every plain file's name, and its look; the plain files no larger than a
  // placeholder ever is. (Links and folders of such names are not ours.)
  std::vector<std::pair<std::string, struct stat>> files;
  std::vector<std::string> small;
  const off_t largest = static_cast<off_t>(LongestPlaceholderContent());
  for (const std::string& name : NamesIn(folder.fd)) {
    struct stat st {};
    if (::fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    files.emplace_back(name, st);
    if (placeholderOf && st.st_size <= largest) small.emplace_back(name);
  }
  std::vector<std::pair<std::string, bool>> left;  // and whether at once
  for (const auto& [name, st] : files) {
    std::vector<TemporaryFileWriter> writers;  // naming parts of name
    std::string_view target;
    if (!IsTemporaryName(name, ours, writers, target)) continue;
    // A placeholder is nobody's document, whether its file is still being
    // written elsewhere or not: one taken from a writer only sends its
    // file on to the next name.
    for (const std::string& candidate : small)
      if (placeholderOf(candidate, target)) RemovePlaceholder(folder, name, target, candidate);
    if (OldEnough(st)) left.emplace_back(name, false);
    else if (ownDisk && std::all_of(writers.begin(), writers.end(), Ended)) left.emplace_back(name, true);
  }
  for (const auto& [name, atOnce] : left) RemoveUnlessWritten(folder.fd, name, atOnce);
}

/// The folder at path, opened to be cleared (a link at its last name
/// followed, as its caller named it); false where it cannot be.
bool OpenToClear(const std::string& path, Held& folder) {
  folder.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folder.path = path;
  return folder.fd >= 0;
}

}  // namespace

std::string FileSafeMachineName(std::string_view hostName) {
  // Only A to Z are turned to lower case: every byte of any other letter,
  // in either case, is written "_".
  std::string name(hostName);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!IsMachineCharacter(c)) c = '_';
  }
  return name.empty() ? std::string("_") : name;
}

const std::string& ThisMachineName() {
  if (const ThisWriter& writer = WriterForTesting(); !writer.machine.empty()) return writer.machine;
  static const std::string name = [] {
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    return FileSafeMachineName(host);
  }();
  return name;
}

long long ThisProcessNumber() {
  if (const ThisWriter& writer = WriterForTesting(); !writer.machine.empty()) return writer.process;
  return ::getpid();
}

void SetThisWriterForTesting(std::string machine, long long process) {
  WriterForTesting() = machine.empty() ? ThisWriter{} : ThisWriter{FileSafeMachineName(machine), process};
}

struct timespec PlaceholderStamp(std::string_view copyName) {
  // FNV-1a, the same on every machine and in every version.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : copyName) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // From 2 January 1990, 00:00 UTC, for three weeks: far from any change to
  // or from summer time, so that FAT's local time gives it back as it was.
  constexpr std::int64_t kStart = 631238400, kEvenSeconds = 21 * 86400 / 2;
  struct timespec stamp {};
  stamp.tv_sec = static_cast<time_t>(kStart + 2 * static_cast<std::int64_t>(hash % kEvenSeconds));
  return stamp;
}

std::string PlaceholderContent(std::string_view copyName) {
  return "This name is kept for the document written to " + std::string(copyName) + "\n";
}

std::size_t LongestPlaceholderContent() { return PlaceholderContent(std::string(kLongestFileName, '.')).size(); }

void SetFolderFactHook(FolderFactHook hook) { FactHook() = std::move(hook); }

void SetTemporaryFileMadeHook(TemporaryFileMadeHook hook) { MadeHook() = std::move(hook); }

namespace {

/// At most kLongestFileName; that where the file system does not say.
std::size_t NoLongerThanAnyTaken(long longest) {
  return longest > 0 ? std::min(static_cast<std::size_t>(longest), kLongestFileName) : kLongestFileName;
}

}  // namespace

std::size_t LongestFileNameIn(const std::string& folder) {
  const auto hooked = HookedFact("name max", folder);
  return NoLongerThanAnyTaken(hooked ? *hooked : ::pathconf(folder.c_str(), _PC_NAME_MAX));
}

std::size_t LongestFileNameIn(int fd, const std::string& path) {
  const auto hooked = HookedFact("name max", path);
  return NoLongerThanAnyTaken(hooked ? *hooked : ::fpathconf(fd, _PC_NAME_MAX));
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

/// The number of a temporary file's name: eleven digits that nobody can
/// foretell, so that nobody who may make files in the folder can take this
/// process's names before it. Where the system gives no random bytes, the
/// clock's and a count's stand in.
static long long UnforeseenNumber() {
  static std::atomic<unsigned long long> count{0};
  unsigned long long bits = 0;
  if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
    bits = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) *
               6364136223846793005ull +
           ++count;
  constexpr long long kFirst = 10000000000, kHowMany = 90000000000;
  return kFirst + static_cast<long long>(bits % static_cast<unsigned long long>(kHowMany));
}

std::string TemporaryPathFor(const std::string& folder, const std::string& fileName) {
  const std::string writer = "." + std::to_string(ThisProcessNumber()) + "@" + ThisMachineName() + "." +
                             std::to_string(UnforeseenNumber()) + std::string(kEnd);
  const std::size_t room = LongestFileNameIn(folder);
  const std::size_t nameRoom = room > writer.size() + 1 ? room - writer.size() - 1 : 0;
  return folder + "/." + ShortenedFileName(fileName, nameRoom) + writer;
}

int CreateTemporaryFile(const std::string& folder, const std::string& fileName, std::string& path) {
  std::string name;
  const int fd = CreateTemporaryFileIn(AT_FDCWD, folder, fileName, name);
  path = folder + "/" + name;
  return fd;
}

int CreateTemporaryFileIn(int folder, const std::string& folderPath, const std::string& fileName, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path = TemporaryPathFor(folderPath, fileName);
    name = path.substr(path.find_last_of('/') + 1);
    // By its path where no folder is held, else by its name in the folder.
    const char* at = folder == AT_FDCWD ? path.c_str() : name.c_str();
    // Private from its making, whatever the umask or the folder's default
    // access list: whoever writes it gives it its access once it is made.
    const int fd = ::openat(folder, at, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -errno;
    }
    if (const auto& made = MadeHook()) made(path);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    int locked;
    while ((locked = ::fcntl(fd, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR) {
    }
    // A clearing that came between the making and the lock found the file
    // unlocked and may have taken it: then a name of its own again.
    struct stat made {}, named {};
    const bool taken = locked == 0 && ::fstat(fd, &made) == 0 &&
                       (made.st_nlink == 0 || ::fstatat(folder, at, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                        !SameFile(made, named));
    if (!taken) return fd;
    ::close(fd);
  }
  return -EEXIST;
}

void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours) {
  Held held;
  if (!OpenToClear(folder, held)) return;
  RemoveLeft(held, ours, nullptr);
  ::close(held.fd);
}

void RemoveLeftTemporaryFilesIn(int folder, const std::string& folderPath,
                                const std::function<bool(std::string_view fileName)>& ours) {
  RemoveLeft({folder, folderPath}, ours, nullptr);
}

void RemoveLeftTemporaryFilesBesideItself(
    const std::string& path, int folder,
    const std::function<bool(std::string_view fileName, const std::string& itsName)>& ours) {
  fileio::Place place;
  bool namesNothing = false;
  struct stat named {}, itself {};
  if (fileio::FollowedPlace(path, place, namesNothing) || namesNothing || ::fstat(folder, &named) != 0 ||
      ::fstat(place.folder.get(), &itself) != 0 || fileio::SameFile(named, itself))
    return;
  RemoveLeftTemporaryFilesIn(place.folder.get(), place.folder.path,
                             [&](std::string_view left) { return ours(left, place.name); });
}

void RemoveLeftTemporaryFilesAndPlaceholders(const std::string& folder,
                                             const std::function<bool(std::string_view fileName)>& ours,
                                             const PlaceholderNames& placeholderOf) {
  Held held;
  if (!OpenToClear(folder, held)) return;
  RemoveLeft(held, ours, placeholderOf);
  ::close(held.fd);
}

void RemoveLeftTemporaryFilesAndPlaceholdersIn(int folder, const std::string& folderPath,
                                               const std::function<bool(std::string_view fileName)>& ours,
                                               const PlaceholderNames& placeholderOf) {
  RemoveLeft({folder, folderPath}, ours, placeholderOf);
}

}  // namespace qv
