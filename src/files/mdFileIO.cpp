#include "files/mdFileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/mdFileAccess.h"
#include "files/mdFileIOInternals.h"
#include "files/mdNamesWritten.h"
#include "files/mdTemporaryFiles.h"

namespace qv {
namespace fileio {

static FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

int Fault(std::string_view step, const std::string& path) {
  auto& hook = Hook();
  return hook ? hook(step, path) : 0;
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}


namespace {

/// Writes every byte of bytes to fd, at its offset at (where it is not
/// negative, else where the file stands): an error number, kWroteNothing
/// where the drive takes none of them, or 0.
int WriteBytes(int fd, std::string_view bytes, off_t at) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = at < 0 ? ::write(fd, bytes.data() + done, bytes.size() - done)
                             : ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return kWroteNothing;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int WriteWhole(int fd, const std::string& path, std::string_view bytes, off_t at) {
  // A write failed by the test seam fails half way through.
  const int injected = Fault("write", path);
  if (const int e = WriteBytes(fd, injected != 0 ? bytes.substr(0, bytes.size() / 2) : bytes, at)) return e;
  return injected;
}

/// Cuts the file open as fd (named path) to length. The test seam is asked
/// first, by what the cut does: "empty" (to nothing), "shorten", or "cut"
/// (one that does not make it shorter). An error number, or 0.
int Truncate(int fd, const std::string& path, off_t length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const char* step = length >= st.st_size ? "cut" : length == 0 ? "empty" : "shorten";
  if (const int e = Fault(step, path)) return e;
  return ::ftruncate(fd, length) == 0 ? 0 : errno;
}

/// Cuts off what the file open as fd (named path) holds beyond length,
/// where it holds more; a file no longer is left as it is, since FAT
/// through fusefat refuses a cut that does not make a file shorter. An
/// error number, or 0.
int CutOffBeyond(int fd, const std::string& path, off_t length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  return st.st_size > length ? Truncate(fd, path, length) : 0;
}

int Flush(int fd, const std::string& path) {
  if (const int e = Fault("sync", path)) return e;
  return ::fsync(fd) == 0 ? 0 : errno;
}

int FlushFolder(const Folder& folder) {
  if (const int e = Fault("sync folder", folder.path)) return e;
  if (::fsync(folder.get()) == 0) return 0;
  if (errno != EBADF) return errno;
  // A folder only reached, which cannot be flushed so: opened for reading
  // through what was reached, where it may be.
  const int fd = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

int HoldFolderAt(const std::string& path, Folder& folder) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  folder = {Hold(fd), path};
  return 0;
}

static UserGroupsHook& GroupsHook() {
  static UserGroupsHook hook;
  return hook;
}

namespace {

/// What one lookup found of a user: their groups, none where the user
/// database does not know them.
using LookedUp = std::optional<std::vector<gid_t>>;

/// The users looked up while a OneLookupEach stands on this thread; none
/// where none stands.
thread_local std::map<uid_t, LookedUp>* tLookedUp = nullptr;

/// The groups this process has: its own and every other.
std::vector<gid_t> GroupsOfThisProcess() {
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<std::size_t>(std::max(count, 0)));
  groups.push_back(::getegid());
  return groups;
}

/// The user uid as the system's user database knows them: their groups.
LookedUp AskTheDatabase(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry {}, *found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  std::vector<gid_t> groups(64);
  for (int tries = 0; tries < 4; ++tries) {
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    groups.resize(static_cast<std::size_t>(count) > groups.size() ? static_cast<std::size_t>(count) : groups.size() * 2);
  }
  return std::vector<gid_t>{found->pw_gid};
}

/// The user uid: as the test seam says, this process's own user by the
/// groups it has, anyone else as the database knows them (once while a
/// OneLookupEach stands).
LookedUp LookUp(uid_t uid) {
  if (const auto& hook = GroupsHook())
    if (auto groups = hook(uid)) return groups;
  if (uid == ::geteuid()) return GroupsOfThisProcess();
  if (!tLookedUp) return AskTheDatabase(uid);
  if (const auto found = tLookedUp->find(uid); found != tLookedUp->end()) return found->second;
  return tLookedUp->emplace(uid, AskTheDatabase(uid)).first->second;
}

}  // namespace

OneLookupEach::OneLookupEach() : outermost_(tLookedUp == nullptr) {
  if (outermost_) tLookedUp = new std::map<uid_t, LookedUp>();
}

OneLookupEach::~OneLookupEach() {
  if (!outermost_) return;
  delete tLookedUp;
  tLookedUp = nullptr;
}

std::vector<gid_t> GroupsOf(uid_t uid) { return LookUp(uid).value_or(std::vector<gid_t>{}); }

bool UserKnown(uid_t uid) { return LookUp(uid).has_value(); }

bool ReadAccessList(const std::string& bytes, std::vector<AccessEntry>& entries) {
  const auto get = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  constexpr std::uint32_t kVersion = 2;
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || get(0, 4) != kVersion) return false;
  for (std::size_t at = 4; at < bytes.size(); at += 8)
    entries.push_back({static_cast<std::uint16_t>(get(at, 2)), static_cast<std::uint16_t>(get(at + 2, 2)),
                       get(at + 4, 4)});
  return true;
}

std::string AccessListBytes(std::vector<AccessEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const AccessEntry& a, const AccessEntry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
  std::string bytes;
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);
  for (const AccessEntry& e : entries) {
    put(e.tag, 2);
    put(e.permissions, 2);
    put(e.id, 4);
  }
  return bytes;
}

/// The access list named name of the file open as fd (or, where fd is
/// negative, of the one at path, a link there not followed), read into
/// entries; false where it has none or it cannot be read.
static bool ReadList(int fd, const std::string& path, const char* name, std::vector<AccessEntry>& entries) {
  std::string bytes(4096, '\0');
  ssize_t size = fd >= 0 ? ::fgetxattr(fd, name, bytes.data(), bytes.size())
                         : ::lgetxattr(path.c_str(), name, bytes.data(), bytes.size());
  // A folder only reached (O_PATH) is read through its entry in /proc,
  // which leads to the very folder.
  if (size < 0 && fd >= 0 && (errno == EBADF || errno == ENOTDIR)) {
    const std::string reached = "/proc/self/fd/" + std::to_string(fd);
    size = ::getxattr(reached.c_str(), name, bytes.data(), bytes.size());
  }
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return ReadAccessList(bytes, entries);
}

bool ReadListOf(int fd, const char* name, std::vector<AccessEntry>& entries) { return ReadList(fd, {}, name, entries); }

std::vector<AccessEntry> EntriesOfBits(mode_t mode) {
  return {{kOwnerEntry, static_cast<std::uint16_t>((mode >> 6) & 07), kNoId},
          {kGroupOwnerEntry, static_cast<std::uint16_t>((mode >> 3) & 07), kNoId},
          {kOtherEntry, static_cast<std::uint16_t>(mode & 07), kNoId}};
}

std::vector<AccessEntry> AccessOf(int fd, const std::string& path, const struct stat& st) {
  std::vector<AccessEntry> entries;
  if (ReadList(fd, path, kAccessListName, entries)) return entries;
  return EntriesOfBits(st.st_mode);
}

/// The process's umask, read without changing it.
static mode_t CurrentUmask() {
  std::FILE* status = std::fopen("/proc/self/status", "re");
  if (status != nullptr) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr)
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

/// The folder's default access list, read into defaults, where it has one:
/// what a new file made there takes, as the platform gives it to any
/// program's new file, whoever owns the folder. (A folder put by another
/// at a path that the user had read or saved a file from is never written
/// into: what is held of the folder known tells it.)
static bool DefaultsOf(const Folder& folder, std::vector<AccessEntry>& defaults) {
  return ReadListOf(folder.get(), kDefaultAccessListName, defaults);
}

mode_t NewFileMode(const Folder& folder) {
  std::vector<AccessEntry> defaults;
  if (!DefaultsOf(folder, defaults)) return 0666 & ~CurrentUmask();
  // As the platform gives a new file its folder's default list, the bits
  // asked for limiting the owner's, the group class's (the mask, else the
  // group's) and everyone else's.
  std::uint16_t owner = 0, group = 0, mask = 0, other = 0;
  bool masked = false;
  for (const AccessEntry& e : defaults) {
    if (e.tag == kOwnerEntry) owner = e.permissions;
    if (e.tag == kGroupOwnerEntry) group = e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
    if (e.tag == kMaskEntry) {
      mask = e.permissions;
      masked = true;
    }
  }
  return static_cast<mode_t>((owner << 6 | (masked ? mask : group) << 3 | other) & 0666);
}

std::vector<AccessEntry> NewFileEntries(const Folder& folder) {
  std::vector<AccessEntry> defaults;
  if (!DefaultsOf(folder, defaults)) return EntriesOfBits(0666 & ~CurrentUmask());
  // The bits asked for (0666) limit the owner's, the group class's (the
  // mask, else the group's) and everyone else's, as the platform's do.
  const bool masked =
      std::any_of(defaults.begin(), defaults.end(), [](const AccessEntry& e) { return e.tag == kMaskEntry; });
  for (AccessEntry& e : defaults)
    if (e.tag == kOwnerEntry || e.tag == kOtherEntry || e.tag == (masked ? kMaskEntry : kGroupOwnerEntry))
      e.permissions &= 06;
  return defaults;
}

int GiveNewFileAccess(int fd, const Folder& folder) {
  if (const int e = Fault("new file access", folder.path)) return e;
  // The file took the folder's default list (if any) as it was made, with
  // the bits of a private file limiting it; the bits of a new file open it
  // as the platform opens any program's.
  return ::fchmod(fd, NewFileMode(folder)) == 0 ? 0 : errno;
}

static std::atomic<long long>& BusyWaitMilliseconds() {
  static std::atomic<long long> wait{kBusyFileWait.count()};
  return wait;
}

/// Calls attempt (which answers an error number, or 0) until it answers
/// anything but EWOULDBLOCK, or until the wait for a busy file is over:
/// short pauses at first, as a holder mostly lets go at once.
template <typename Attempt>
static int WhileBusy(Attempt attempt) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyWaitMilliseconds().load());
  auto pause = std::chrono::microseconds(100);
  for (;;) {
    const int e = attempt();
    if (e != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return e;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(20));
  }
}

/// The error of a name that is no plain file, saying what it is.
FileError NotAPlainFile(mode_t mode) {
  if (S_ISDIR(mode)) return MakeFileError(EISDIR);
  const char* what = S_ISFIFO(mode)                  ? "a named pipe, not a file"
                     : S_ISSOCK(mode)                 ? "a socket, not a file"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device, not a file"
                                                      : "not a file";
  FileError e = MakeFileError(EINVAL);
  e.description += std::string(": this is ") + what + ". Please choose another name.";
  return e;
}

int OpenPlainFileAt(const Place& place, const std::string& path, int flags, mode_t& notPlain, bool followLink) {
  notPlain = 0;
  struct stat st {};
  const int folder = place.folder.get();
  const char* name = place.name.c_str();
  if (::fstatat(folder, name, &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
    notPlain = st.st_mode;
    return -1;
  }
  int fd = -1;
  const int e = WhileBusy([&] {
    if (const int injected = Fault("open", path)) return injected;
    fd = ::openat(folder, name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW), 0666);
    return fd < 0 ? errno : 0;
  });
  if (fd < 0 && e == ELOOP && !followLink) {
    notPlain = S_IFLNK;
    return -1;
  }
  if (fd < 0) return -(e == 0 ? EIO : e);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int failed = errno;
    ::close(fd);
    if (S_ISREG(st.st_mode) || st.st_mode == 0) return -failed;
    notPlain = st.st_mode;
    return -1;
  }
  // Reads and writes of the file itself wait as they should.
  (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

/// The byte that saves lock, far beyond any content, so that even where
/// locks are kept by the file server and obeyed by every reader (as on a
/// Windows share) nobody is kept from the file itself.
constexpr off_t kSaveLockByte = off_t{1} << 62;

/// Takes the lock of saves on the file open as fd: for writing (a save, fd
/// open for writing) or for reading (a read, fd open for reading), waiting
/// while another holds it (kBusyFileWait at most, then EWOULDBLOCK). A
/// file system that keeps no locks is no failure. The lock goes with the
/// descriptor.
int LockForSave(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = kSaveLockByte;
  lock.l_len = 1;
  return WhileBusy([&] {
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
    return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : 0;
  });
}

/// The names of the extended attributes of the file open as fd (named
/// path), each ended by a NUL; false where they cannot be listed. A file
/// system that keeps none (FAT, which answers that it does not support
/// them) has none.
static bool ListAttributes(int fd, std::string& names, const std::string& path) {
  names.clear();
  if (const int e = Fault("attributes", path)) return e == ENOTSUP;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      names.clear();
      return errno == ENOTSUP;
    }
    names.resize(static_cast<std::size_t>(size));
    const ssize_t listed = size == 0 ? 0 : ::flistxattr(fd, names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<std::size_t>(listed));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

static std::vector<std::string> SplitNames(const std::string& names) {
  std::vector<std::string> split;
  for (std::size_t at = 0; at < names.size();) {
    const auto end = names.find('\0', at);
    split.push_back(names.substr(at, end - at));
    at = end == std::string::npos ? names.size() : end + 1;
  }
  return split;
}

/// The value of the extended attribute name of the file open as fd; false
/// where it has none or it cannot be read.
static bool AttributeValue(int fd, const std::string& name, std::string& value) {
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = size == 0 ? 0 : ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

/// Whether the access list bytes say more than a file's permission bits:
/// they name users or groups besides the owner, the group and everyone
/// else, and so have a mask.
static bool SaysMoreThanTheBits(const std::string& bytes) {
  std::vector<AccessEntry> entries;
  return ReadAccessList(bytes, entries) &&
         std::any_of(entries.begin(), entries.end(), [](const AccessEntry& e) { return e.tag == kMaskEntry; });
}

/// The extended attributes of the file open as fd (named path), by name;
/// false where they cannot all be read.
static bool Attributes(int fd, const std::string& path, std::map<std::string, std::string>& all) {
  all.clear();
  std::string names, value;
  if (!ListAttributes(fd, names, path)) return false;
  for (const std::string& name : SplitNames(names)) {
    if (!AttributeValue(fd, name, value)) return false;
    all[name] = value;
  }
  // Some file systems in user space (NTFS through ntfs-3g) keep an access
  // list without listing it, and answer for every file with one, most only
  // saying what its bits say: it is asked for by its name besides, and
  // counts where it says more (names users or groups, and so has a mask).
  if (!all.contains(kAccessListName) && AttributeValue(fd, kAccessListName, value) && SaysMoreThanTheBits(value))
    all[kAccessListName] = value;
  return true;
}

using AttributeMap = std::map<std::string, std::string>;

/// Takes out of attributes an access list that the platform never reads
/// (one whose mask gives nothing: the owner, the group and everyone else
/// are then given what the bits say, whomever it names), which a file
/// given the same bits without it gives everybody the same.
static void LeaveOutAListNeverRead(AttributeMap& attributes) {
  const auto list = attributes.find(kAccessListName);
  std::vector<AccessEntry> entries;
  if (list == attributes.end() || !ReadAccessList(list->second, entries)) return;
  if (std::any_of(entries.begin(), entries.end(),
                  [](const AccessEntry& e) { return e.tag == kMaskEntry && e.permissions == 0; }))
    attributes.erase(list);
}

/// Gives the file open as to the extended attributes wanted (its access
/// list among them), as far as this user may, and takes from it those not
/// wanted (one inherited from the folder).
static void GiveAttributes(const AttributeMap& wanted, int to, const std::string& path) {
  AttributeMap present;
  (void)Attributes(to, path, present);
  for (const auto& [name, value] : wanted) {
    // One the platform gave the new file already (a security label) need
    // not be set again, which may be refused.
    const auto there = present.find(name);
    if (there != present.end() && there->second == value) continue;
    if (name == kAccessListName) (void)SetAccessList(to, value);
    else (void)::fsetxattr(to, name.c_str(), value.data(), value.size(), 0);
  }
  for (const auto& [name, value] : present)
    if (!wanted.contains(name)) (void)::fremovexattr(to, name.c_str());
}

/// The access list bytes with the entry tagged tag given nothing: the
/// file's group (for a new file that could not take the group of the file
/// it stands for, whose own group is then another), or the mask (so that
/// its entries of users and groups give nothing while it stands).
static std::string WithNothingFor(const std::string& bytes, std::uint16_t tag) {
  std::vector<AccessEntry> entries;
  if (!ReadAccessList(bytes, entries)) return bytes;
  for (AccessEntry& e : entries)
    if (e.tag == tag) e.permissions = 0;
  return AccessListBytes(entries);
}

int SetAccessList(int fd, const std::string& bytes) {
  // Where a file has no list yet, some file systems (tmpfs) give it the
  // list's bits before the list, so that for a moment the mask stands as
  // the group's bits alone, for every member of the file's group: the list
  // is first given with its mask closed, and then as it is, replacing one
  // that already says who may.
  if (::fgetxattr(fd, kAccessListName, nullptr, 0) < 0) {
    const std::string closed = WithNothingFor(bytes, kMaskEntry);
    (void)::fsetxattr(fd, kAccessListName, closed.data(), closed.size(), 0);
  }
  return ::fsetxattr(fd, kAccessListName, bytes.data(), bytes.size(), 0) == 0 ? 0 : errno;
}

/// Gives the new file open as to what the file it replaces (open as from,
/// described by old; path names the write) has that says who may read and
/// write it: its owner and group, its extended attributes (its access list
/// among them) and its permission bits, as far as this user may give them:
/// the superuser all, another the group only where it is one of theirs.
/// Only what the new file lacks is given, so that a file system that keeps
/// these for the whole disk (FAT, exFAT and NTFS, as their mount says),
/// and so cannot change them, is no hindrance. The new file, made private,
/// is never given more than the file has at any moment: where it could not
/// take the file's group, its own group (another) is given nothing; where
/// the file's attributes cannot be read, neither its group nor an access
/// list its folder gave it is kept. An access list that the platform never
/// reads (its mask gives nothing) is not given: the same bits give
/// everybody the same without it. True when the new file then has them
/// all, no more (the same owner, group, bits and extended attributes), so
/// that the replacing keeps everything.
bool GiveAccess(int from, const struct stat& old, int to, const std::string& path) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && Fault("chown", path) == 0 &&
      ::fchown(to, old.st_uid, old.st_gid) != 0)
    // The group alone, where it is one of ours.
    (void)::fchown(to, static_cast<uid_t>(-1), old.st_gid);
  const bool sameGroup = ::fstat(to, &now) == 0 && now.st_gid == old.st_gid;
  AttributeMap theirs, ours;
  const bool known = Attributes(from, path, theirs);
  // A list that the platform never reads is not made again: the bits say
  // all it says.
  LeaveOutAListNeverRead(theirs);
  if (known) {
    AttributeMap wanted = theirs;
    if (const auto list = wanted.find(kAccessListName); list != wanted.end() && !sameGroup)
      list->second = WithNothingFor(list->second, kGroupOwnerEntry);
    GiveAttributes(wanted, to, path);
  } else {
    (void)::fremovexattr(to, kAccessListName);
  }
  // The bits last: a new owner clears the set-ID bits, and the access list
  // sets the group's. Where the new file has an access list, the group's
  // bits are its mask, which its entries of the group already limit.
  mode_t mode = old.st_mode & 07777;
  std::string list;
  const bool listed = AttributeValue(to, kAccessListName, list) && SaysMoreThanTheBits(list);
  if (!sameGroup || !known) mode &= ~static_cast<mode_t>(S_ISGID | (listed && known ? 0 : 070));
  if (::fstat(to, &now) == 0 && (now.st_mode & 07777) != mode && Fault("chmod", path) == 0)
    (void)::fchmod(to, mode);
  return known && sameGroup && ::fstat(to, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777) && Attributes(to, path, ours) && theirs == ours;
}

bool MayGiveAll(int from, const struct stat& old, int to, const std::string& path) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return false;
  const bool administrator = ::geteuid() == 0;
  const std::vector<gid_t> groups = GroupsOf(::geteuid());
  const bool mayGiveGroup =
      now.st_gid == old.st_gid || administrator || std::find(groups.begin(), groups.end(), old.st_gid) != groups.end();
  if ((now.st_uid != old.st_uid && !administrator) || !mayGiveGroup) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && Fault("chown", path) != 0) return false;
  AttributeMap theirs, ours;
  if (!Attributes(from, path, theirs) || !Attributes(to, path, ours)) return false;
  LeaveOutAListNeverRead(theirs);
  // One this user may set or remove on a file of theirs, or that is as it
  // is to be already.
  const auto mayChange = [&](const std::string& name) {
    return name == kAccessListName || name.starts_with("user.") || (administrator && name.starts_with("trusted."));
  };
  for (const auto& [name, value] : theirs)
    if (const auto there = ours.find(name); (there == ours.end() || there->second != value) && !mayChange(name))
      return false;
  for (const auto& [name, value] : ours)
    if (!theirs.contains(name) && !mayChange(name)) return false;
  return (now.st_mode & 07777) == (old.st_mode & 07777) || Fault("chmod", path) == 0;
}

/// The error of a file held by another (a file server's client under a
/// lease, another save) for longer than kBusyFileWait.
FileError BusyError(int number) {
  FileError e = MakeFileError(number);
  if (number == EWOULDBLOCK)
    e.description += ": another program holds the file and has not let it go within a few seconds. "
                     "Please try again in a moment.";
  return e;
}


namespace {

/// The access of the new file open as fd as it is given (its owner, group,
/// bits and every entry), to be told, once it has its name, whether
/// anybody changed it since; none where it cannot be read.
std::optional<std::pair<struct stat, std::vector<AccessEntry>>> AccessAsGiven(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return std::pair{st, AccessOf(fd, {}, st)};
}

/// Looks again at what guards the access of the new file open as fd
/// (taking.lookAgain), once it has its name, narrowing it only while its
/// access is still as it was given (given): a change made to it since is
/// its owner's (or the administrator's), who alone may make one, and
/// stands; the guards only ever narrow what the write gave.
void LookAgainWhereAsGiven(const TakingTheName& taking, int fd,
                           const std::optional<std::pair<struct stat, std::vector<AccessEntry>>>& given) {
  if (!taking.lookAgain) return;
  taking.lookAgain(fd, [fd, &given] {
    const auto now = AccessAsGiven(fd);
    return !given || !now ||
           (now->first.st_uid == given->first.st_uid && now->first.st_gid == given->first.st_gid &&
            (now->first.st_mode & 07777) == (given->first.st_mode & 07777) && now->second == given->second);
  });
}

}  // namespace

/// Makes the new file that is to take the name place: its descriptor (its
/// name in temp), or minus the error number. The new file stays locked
/// until it has taken the name, so that no clearing of left files, here or
/// on another machine, takes it.
int CreateReplacement(const Place& place, const std::string& path, std::string& temp) {
  if (const int e = Fault("create", path)) return -e;
  return CreateTemporaryFileIn(place.folder.get(), place.folder.path, place.name, temp);
}

std::optional<FileError> FinishReplacement(Descriptor& fd, const std::string& temp, const Place& place,
                                           const std::string& path, std::string_view bytes, bool keepOpen,
                                           const TakingTheName& taking) {
  const int folder = place.folder.get();
  auto fail = [&](int e) {
    ::unlinkat(folder, temp.c_str(), 0);
    fd.Close();
    return std::optional<FileError>(MakeFileError(e));
  };
  if (const int e = WriteWhole(fd.get(), path, bytes)) return fail(e);
  if (const int e = Flush(fd.get(), path)) return fail(e);
  // Private until now: its access is given as it is to take the name.
  if (taking.giveAccess) taking.giveAccess(fd.get());
  const auto given = AccessAsGiven(fd.get());
  if (const int e = Fault("rename", path)) return fail(e);
  if (taking.lastLook)
    if (auto refused = taking.lastLook()) {
      ::unlinkat(folder, temp.c_str(), 0);
      fd.Close();
      return refused;
    }
  if (const int e = TakeTheName(place, temp, taking)) return fail(e);
  // The rename is only durable once the folder is; a failure here leaves the
  // new content in place, so it is not reported.
  (void)FlushFolder(place.folder);
  // The new file is renamed by its name, which another who may change the
  // folder's names may have given a file of their own meanwhile: the name
  // must lead to the very file written, else what took it is not this
  // write's, and the write has not been made (kNotTheFileWritten).
  if (!Holds(place, fd.get())) {
    fd.Close();
    return MakeFileError(kNotTheFileWritten);
  }
  // What guards its access, looked at again now that it has the name: a
  // change made meanwhile narrows it too.
  LookAgainWhereAsGiven(taking, fd.get(), given);
  // The content was on disk before the rename; a failure to close now is
  // still reported, never passed over.
  if (!keepOpen)
    if (const int e = fd.Close()) return MakeFileError(e);
  return std::nullopt;
}

int TakeTheName(const Place& place, const std::string& from, const TakingTheName& taking) {
  const int folder = place.folder.get();
  switch (taking.over) {
    case TakingTheName::Over::kWhatStandsThere:
      break;
    case TakingTheName::Over::kNothing: {
      const int e = RenameOntoNothing(folder, from, place.Path(), RenameFallback::kLookFirst);
      return e == EEXIST ? kNotTheFileWritten : e;
    }
    case TakingTheName::Over::kTheFileJudged:
      if (!StillAt(place, taking.judged)) return kNotTheFileWritten;
      break;
  }
  return ::renameat(folder, from.c_str(), folder, place.name.c_str()) == 0 ? 0 : errno;
}

bool StillAt(const Place& place, const struct stat& st) {
  struct stat now {};
  return ::fstatat(place.folder.get(), place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, st);
}

bool Holds(const Place& place, int fd) {
  struct stat written {};
  return ::fstat(fd, &written) == 0 && StillAt(place, written);
}

std::optional<FileError> RemoveAt(const Place& place) {
  const std::string path = place.Path();
  if (const int e = Fault("remove", path)) return MakeFileError(e);
  if (::unlinkat(place.folder.get(), place.name.c_str(), 0) == 0 || errno == ENOENT) return std::nullopt;
  int number = errno;
  // Some file systems in user space (NTFS through ntfs-3g) refuse for the
  // sticky bit as for the folder's own access: where the folder lets this
  // user change its names, and what stands there is another's in a folder
  // that lets only its owner remove it, the refusal is said as the
  // platform says it, so that what stands there is named.
  struct stat st {};
  if (number == EACCES && ::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      st.st_uid != ::geteuid() && OnlyOwnersRemove(place.folder) &&
      ::faccessat(place.folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0)
    number = EPERM;
  return MakeFileError(number);
}

void LetGoOfLocks(int fd) {
  struct flock lock {};
  lock.l_type = F_UNLCK;
  lock.l_whence = SEEK_SET;
  (void)::fcntl(fd, F_OFD_SETLK, &lock);
}

TakingTheName TakingUnder(const Guards& guards, const Place& place, const verdict::Replace* there) {
  TakingTheName taking;
  taking.over = there ? TakingTheName::Over::kTheFileJudged : TakingTheName::Over::kNothing;
  if (there) taking.judged = there->st;
  taking.giveAccess = [guards, place](int fd) { GiveAccessUnder(guards, fd, place); };
  taking.lookAgain = [guards, place](int fd, const std::function<bool()>& stillAsGiven) {
    LookAgainAtTheGuards(guards, fd, place, stillAsGiven);
  };
  return taking;
}

std::optional<FileError> ReplaceAt(const Place& place, NewAccess access, const verdict::Replace* there,
                                   const FileIdentity* known, const std::string& path, std::string_view bytes,
                                   Descriptor* keep, bool* made) {
  std::string temp;
  const int created = CreateReplacement(place, path, temp);
  if (made) *made = created >= 0;
  if (created < 0) return MakeFileError(-created);
  Descriptor fd(created);
  // Private while it is written; given its access as it takes the name.
  // (A file system that gives every file the same, FAT's, refuses what it
  // cannot keep; the file takes the name all the same.) A save of the file
  // known looks last at whether its owner still lets the user make it
  // anew there: a change made since the judge looked refuses it.
  TakingTheName taking = TakingUnder(GuardsOf({Making::kAtTheName, access, there, known}), place, there);
  if (access == NewAccess::kOfTheFileKnown && known)
    taking.lastLook = [use = NameUse{place, NameFor::kFile, path, known}, there] {
      return WhyNotMadeAnewNow(use, there);
    };
  auto e = FinishReplacement(fd, temp, place, path, bytes, keep != nullptr, taking);
  if (!e && keep) *keep = Descriptor(fd.Release());
  return e;
}

}  // namespace fileio

using namespace fileio;

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

FileFaultHook FileFaultHookForTesting() { return Hook(); }

namespace {

/// The place of the name path in the folder held as folder.
Place PlaceIn(const HeldDescriptor& folder, const std::string& path) {
  return {{folder, ParentFolder(path)}, BaseName(path)};
}

/// The identity of the file described by st, read from or saved to the
/// name name, nothing held.
FileIdentity IdentityFrom(const struct stat& st, const std::string& name) {
  return FileIdentity{name, st.st_dev, st.st_ino, st.st_uid, {}, {}, false, {}, {}, {}, st.st_mtim, st.st_size};
}

}  // namespace

std::optional<FileError> PutDocumentAtItsName(int fd, const HeldDescriptor& folder, const std::string& fromName,
                                              const std::string& path) {
  const OneLookupEach lookups;
  const Place place = PlaceIn(folder, path);
  const NameUse use{place, NameFor::kDocument, path};
  // What came to the name as it was looked at is looked at again: a few
  // times at most.
  for (int looks = 0; looks < 100; ++looks) {
    const AtTheName at = LookAtTheName(use);
    if (auto refused = RefusalIn(at)) return refused;
    const auto* there = std::get_if<verdict::Replace>(&at);
    // (Nothing but made or replaced is the verdict at a document's name.)
    const NewAccess access = there ? there->access : NewAccess::kOfANewFile;
    const TakingTheName taking = TakingUnder(GuardsOf({Making::kAtTheName, access, there}), place, there);
    taking.giveAccess(fd);
    const auto given = AccessAsGiven(fd);
    // Only over what was judged: what came meanwhile is looked at again.
    const int e = TakeTheName(place, fromName, taking);
    if (e == kNotTheFileWritten) {
      MakePrivate(fd);
      continue;
    }
    if (e != 0) {
      MakePrivate(fd);
      // What came to the name meanwhile, said (NTFS through ntfs-3g refuses
      // for the sticky bit as for the folder's own access).
      if (e == EPERM || e == EACCES || e == EISDIR)
        if (auto refused = RefusalIn(LookAtTheName(use))) return refused;
      return MakeFileError(e);
    }
    LookAgainWhereAsGiven(taking, fd, given);
    return std::nullopt;
  }
  return TakenEachTime(use);
}

std::optional<FileError> DocumentNameRefused(const HeldDescriptor& folder, const std::string& path) {
  return RefusalIn(LookAtTheName({PlaceIn(folder, path), NameFor::kDocument, path}));
}

std::optional<FileError> DocumentNameRefused(const std::string& path) {
  HeldDescriptor folder;
  if (HoldFolderToWrite(ParentFolder(path), folder)) return std::nullopt;
  return DocumentNameRefused(folder, path);
}

std::vector<std::string> NamesIn(int folder) {
  std::vector<std::string> names;
  const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!entries) {
    if (listed >= 0) ::close(listed);
    return names;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(entries);
  return names;
}

std::optional<FileError> HoldFolderToWrite(const std::string& path, HeldDescriptor& folder) {
  Folder found;
  if (auto e = FindFolder(path, found, NameFor::kDocument)) return e;
  folder = found.fd;
  return std::nullopt;
}

void GiveAccessOfANewFile(int fd, const HeldDescriptor& folder, const std::string& folderPath) {
  (void)GiveNewFileAccess(fd, Folder{folder, folderPath});
}

HeldDescriptor Hold(int fd) {
  if (fd < 0) return nullptr;
  return HeldDescriptor(new int(fd), [](const int* held) {
    ::close(*held);
    delete held;
  });
}

int FileFault(std::string_view step, const std::string& path) { return Fault(step, path); }

int WriteEveryByte(int fd, std::string_view bytes) { return WriteBytes(fd, bytes, -1); }

FileError MakeFileError(int number) {
  if (number == kWroteNothing)
    return {EIO, std::generic_category().message(EIO) + ": the drive took none of the bytes written to it, and gave no "
                                                        "reason", {}, false, {}, false};
  return {number, std::generic_category().message(number), {}, false, {}, false};
}

bool DriveTookNothing(const FileError& e) {
  return e.description == MakeFileError(fileio::kWroteNothing).description;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileError> CreateFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return std::nullopt;
  const std::string parent = ParentFolder(path);
  if (parent != path && parent != "." && parent != "/") {
    if (auto e = CreateFolders(parent)) return e;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return MakeFileError(errno);
  if (!FolderExists(path)) return MakeFileError(ENOTDIR);
  return std::nullopt;
}

namespace {

/// Appends to bytes what the file open as fd holds: from its start when
/// fromStart (its offset left as it is), else from its offset on. An error
/// number, or 0.
int ReadAll(int fd, std::string& bytes, bool fromStart) {
  // Room for the whole file at once: a large bill read in pieces into a
  // string that grows as it goes is copied over and over.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    bytes.reserve(bytes.size() + static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = fromStart ? ::pread(fd, buffer, sizeof buffer, at) : ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

/// Reads the whole of the file open as fd into bytes; none of it on failure.
std::optional<FileError> ReadOpenedFile(Descriptor& fd, std::string& bytes) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return MakeFileError(errno);
  if (S_ISDIR(st.st_mode)) return MakeFileError(EISDIR);
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  int e = ReadAll(fd.get(), bytes, false);
  if (const int closed = fd.Close(); e == 0) e = closed;
  if (e == 0) return std::nullopt;
  bytes.clear();
  return MakeFileError(e);
}

}  // namespace

std::optional<FileError> ReadWholeFile(const std::string& path, std::string& bytes, FileIdentity* read) {
  bytes.clear();
  // As the read begins: whatever stands at the name afterwards came since.
  struct timespec since {};
  (void)::clock_gettime(CLOCK_REALTIME_COARSE, &since);
  if (const int e = Fault("read", path)) return MakeFileError(e);
  // Opening is the job: every link on the way is followed, whoever's, and
  // the folder the file stands in is found so.
  Place place;
  bool namesNothing = false;
  if (auto e = FollowedPlace(path, place, namesNothing, true)) return e;
  if (namesNothing) return MakeFileError(ENOENT);
  mode_t notPlain = 0;
  Descriptor fd(OpenPlainFileAt(place, path, O_RDONLY, notPlain));
  if (notPlain != 0) return NotAPlainFile(notPlain);
  if (fd.get() < 0) return BusyError(-fd.get());
  // A save that rewrites the file where it stands is waited for, so that
  // what is read is whole; the file is known once it is read, by what was
  // read, with nothing of the lock kept.
  if (const int e = LockForSave(fd.get(), F_RDLCK)) return BusyError(e);
  if (read) {
    // Known as it stood as the read began: a write while it was read is a
    // write since.
    struct stat before {};
    if (::fstat(fd.get(), &before) != 0) return MakeFileError(errno);
    std::string all;
    if (const int e = ReadAll(fd.get(), all, true)) return MakeFileError(e);
    *read = IdentityOf(fd.get(), place.folder.get(), path, &since, place.name);
    read->writtenAt = before.st_mtim;
    read->length = before.st_size;
    if (const int e = fd.Close()) return MakeFileError(e);
    bytes = std::move(all);
    return std::nullopt;
  }
  return ReadOpenedFile(fd, bytes);
}

FileIdentity IdentityOf(int fd, int folder, const std::string& path, const struct timespec* since,
                        const std::string& name) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  FileIdentity identity = IdentityFrom(st, path);
  identity.name = name.empty() ? BaseName(path) : name;
  const int file = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (file >= 0) LetGoOfLocks(file);
  identity.file = Hold(file);
  identity.folder = Hold(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  // Through the very file open, whatever its name leads to now; where /proc
  // cannot be had, by its name in its folder, where that is the very file.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  identity.mayWrite = ::faccessat(AT_FDCWD, self.c_str(), W_OK, AT_EACCESS) == 0;
  if (!identity.mayWrite && errno == ENOENT && identity.folder) {
    const Place named{{identity.folder, ParentFolder(path)}, name.empty() ? BaseName(path) : name};
    identity.mayWrite = StillAt(named, st) && ::faccessat(*identity.folder, named.name.c_str(), W_OK,
                                                          AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
  }
  if (since) identity.knownSince = *since;
  else (void)::clock_gettime(CLOCK_REALTIME_COARSE, &identity.knownSince);
  identity.folderWasAt = WhereTheFolderIsNow(Folder{identity.folder, {}});
  NoteTheFolderHeld(identity);
  return identity;
}

std::optional<FileError> ReadWholeOpenFile(int fd, const std::string& path, std::string& bytes) {
  bytes.clear();
  if (const int e = Fault("read", path)) return MakeFileError(e);
  // Read through a descriptor open for writing, as a file is read back
  // after it was written through it.
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY)
    if (const int e = Fault("read back", path)) return MakeFileError(e);
  if (const int e = ReadAll(fd, bytes, true)) {
    bytes.clear();
    return MakeFileError(e);
  }
  return std::nullopt;
}

int fileio::OpenAgain(int fd, int flags, const Place* where) {
  struct stat held {};
  if (::fstat(fd, &held) != 0) return -errno;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  // Not kept waiting by a file held under a lease, as OpenPlainFileAt opens.
  flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int again = -1, e = Fault("open again", self);
  if (e == 0) {
    again = ::open(self.c_str(), flags);
    e = again < 0 ? errno : 0;
  }
  // Where /proc cannot be had (a machine that does not mount it), by its
  // name in the folder held, which must lead to the very file.
  if (again < 0 && e == ENOENT && where && where->folder.fd) {
    again = ::openat(where->folder.get(), where->name.c_str(), flags | O_NOFOLLOW);
    if (again < 0) return errno == ENOENT || errno == ELOOP ? -ESTALE : -errno;
  }
  if (again < 0) return -e;
  struct stat opened {};
  if (::fstat(again, &opened) != 0 || !S_ISREG(opened.st_mode) || !SameFile(opened, held)) {
    ::close(again);
    return -ESTALE;
  }
  (void)::fcntl(again, F_SETFL, ::fcntl(again, F_GETFL) & ~O_NONBLOCK);
  return again;
}

namespace {

/// The error of a file that reads back otherwise than it was written.
FileError NotKeptAsWritten() {
  FileError e = MakeFileError(EIO);
  e.description += ": the drive did not keep what was written (the file reads back otherwise)";
  return e;
}

/// Whether the file open as reader holds bytes and nothing else, read from
/// its start: nothing where it does, else the failure.
std::optional<FileError> ReadsBackAs(int reader, std::string_view bytes) {
  char buffer[65536];
  std::size_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(reader, buffer, sizeof buffer, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return MakeFileError(errno);
    if (n == 0) break;
    const auto read = static_cast<std::size_t>(n);
    if (read > bytes.size() - at || bytes.compare(at, read, std::string_view(buffer, read)) != 0)
      return NotKeptAsWritten();
    at += read;
  }
  if (at != bytes.size()) return NotKeptAsWritten();
  return std::nullopt;
}

/// The error of a file that read back as written only through the opening
/// that wrote it, on a drive not known to keep what one opening writes.
FileError NotChecked() {
  FileError e = MakeFileError(EIO);
  e.description += ": the file could be read back only through the opening that wrote it, which this drive may "
                   "answer from what was written rather than from the disk, so it could not be checked";
  return e;
}

/// Whether the file open as fd (named path), written through fd and of
/// which no new opening could be had, holds bytes and nothing else, read
/// back through fd itself: what fd reads is taken as what the file holds
/// only where its drive keeps what one opening writes; elsewhere the file
/// could not be checked. how is told so.
std::optional<FileError> ReadsBackThroughTheWriter(int fd, std::string_view bytes, const std::string& path,
                                                   ReadBack& how) {
  how.byTheWriter = true;
  if (auto failure = ReadsBackAs(fd, bytes)) return failure;
  if (KeepsOneOpeningsWrites(fd, path)) return std::nullopt;
  how.unchecked = true;
  return NotChecked();
}

/// The file systems in user space, as the mount table names their type,
/// that keep what is written through one opening of a file: those on a
/// block device, and ntfs-3g and exfat-fuse however they are mounted.
constexpr std::string_view kKeepOneOpeningsWrites[] = {
    "fuseblk",         "fuse.ntfs-3g",       "fuse.lowntfs-3g", "fuse.exfat",        "fuse.exfat-fuse",
    "fuseblk.ntfs-3g", "fuseblk.lowntfs-3g", "fuseblk.exfat",   "fuseblk.exfat-fuse",
};

}  // namespace

bool fileio::KeepsOneOpeningsWritesOn(unsigned long type, std::string_view mountType) {
  if (type != kFileSystemInUserSpace) return true;
  return std::find(std::begin(kKeepOneOpeningsWrites), std::end(kKeepOneOpeningsWrites), mountType) !=
         std::end(kKeepOneOpeningsWrites);
}

bool fileio::KeepsOneOpeningsWrites(int fd, const std::string& path) {
  if (Fault("keeps one opening's writes", path) != 0) return false;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  const auto type = static_cast<unsigned long>(fs.f_type);
  if (type != kFileSystemInUserSpace) return KeepsOneOpeningsWritesOn(type, {});
  // Which kind of file system in user space: the mount table says, by the
  // file's device, without asking the file system itself anything more.
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  std::ifstream table("/proc/self/mountinfo");
  if (!table) return false;
  const std::string text((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
  return KeepsOneOpeningsWritesOn(type, MountTypeIn(text, major(st.st_dev), minor(st.st_dev)));
}

std::optional<FileError> fileio::ReadsBack(int fd, std::string_view bytes, const Place* where, ReadBack* how) {
  ReadBack told;
  ReadBack& said = how ? *how : told;
  said = {};
  Descriptor reader(OpenAgain(fd, O_RDONLY, where));
  if (reader.get() >= 0) return ReadsBackAs(reader.get(), bytes);
  const int e = -reader.get();
  // A new opening refused for the file's access (its owner took reading
  // away as it was written), or none to be had at all: read back through
  // the descriptor that wrote, where it may read.
  const int flags = ::fcntl(fd, F_GETFL);
  const bool readable = flags >= 0 && (flags & O_ACCMODE) != O_WRONLY && (flags & O_PATH) == 0;
  if (!readable || (e != EACCES && e != EPERM && e != ESTALE && e != ENOENT)) return MakeFileError(e);
  auto failure =
      ReadsBackThroughTheWriter(fd, bytes, where ? where->Path() : "/proc/self/fd/" + std::to_string(fd), said);
  if (failure && (failure->number == EACCES || failure->number == EPERM)) said.refused = true;
  return failure;
}

std::optional<FileError> CheckFileHolds(int fd, std::string_view bytes, const HeldDescriptor& folder,
                                        const std::string& name) {
  const Place where{{folder, ParentFolder(name)}, BaseName(name)};
  return ReadsBack(fd, bytes, folder ? &where : nullptr, nullptr);
}

std::optional<FileError> RewriteOpenFile(int fd, const std::string& path, std::string_view bytes,
                                         const HeldDescriptor& folder, const std::string& name) {
  const Place where{{folder, ParentFolder(path)}, name.empty() ? BaseName(path) : name};
  return RewriteOpenFileAt(fd, path, bytes, folder ? &where : nullptr, nullptr);
}

std::optional<FileError> fileio::RewriteOpenFileAt(int fd, const std::string& path, std::string_view bytes,
                                                   const Place* at, ReadBack* how) {
  ReadBack told;
  ReadBack& said = how ? *how : told;
  said = {};
  // Written through a new opening of the file: FAT through fusefat writes a
  // file of one cluster (4 KB) or less, written again from its start
  // through the opening that wrote it, after what it held instead, and
  // answers that all went well. Where none can be had (neither through
  // /proc nor by its name in its folder), through fd.
  Descriptor again(OpenAgain(fd, O_WRONLY, at));
  const bool anew = again.get() >= 0;
  const int writer = anew ? again.get() : fd;
  // Written over from the start and then cut to length: a file emptied
  // first is one that some file systems in user space (FAT through
  // fusefat) refuse every write to afterwards, and their drivers may stop
  // answering from then on.
  if (::lseek(writer, 0, SEEK_SET) != 0) return MakeFileError(errno);
  if (const int e = WriteWhole(writer, path, bytes)) return MakeFileError(e);
  if (const int e = CutOffBeyond(writer, path, static_cast<off_t>(bytes.size()))) return MakeFileError(e);
  if (const int e = Flush(writer, path)) return MakeFileError(e);
  if (const int e = again.Close()) return MakeFileError(e);
  // Read back as the drive gives it, through an opening of its own. Where
  // the file may only be written, what was written through a new opening
  // stands; where no new opening could be had at all, it is read back
  // through fd itself, where it may be read, which shows what the file
  // holds only on a drive that keeps what one opening writes.
  Descriptor reader(OpenAgain(fd, O_RDONLY, at));
  if (reader.get() >= 0) return ReadsBackAs(reader.get(), bytes);
  if (anew || (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY) return std::nullopt;
  return ReadsBackThroughTheWriter(fd, bytes, path, said);
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  const OneLookupEach lookups;
  for (int looks = 0; looks < 100; ++looks) {
    Place place;
    bool namesNothing = false;
    if (auto e = FollowedPlace(path, place, namesNothing)) return e;
    // A folder the program holds is written into or nothing is.
    if (auto e = HeldFolderNoLongerThere(ParentFolder(path))) return e;
    // What stands there is replaced by a new file of this user's, which
    // gives nobody more than it gave, nor more than any new file there.
    const NameUse use{place, NameFor::kFile, path};
    const AtTheName at = namesNothing ? ALinkThatNamesNothing(use) : LookAtTheName(use);
    std::optional<FileError> e;
    const bool again = std::visit(
        ForEach{[&](const verdict::Refuse& refused) {
                  e = refused.why;
                  return false;
                },
                // A link that came after it was followed: followed again.
                [&](const verdict::Follow&) { return true; },
                [&](const verdict::Make& made) {
                  e = ReplaceAt(place, made.access, nullptr, nullptr, path, bytes);
                  return e && e->number == kNotTheFileWritten;
                },
                [&](const verdict::Replace& there) {
                  e = ReplaceAt(place, there.access, &there, nullptr, path, bytes);
                  return e && e->number == kNotTheFileWritten;
                },
                // The user's own file of more names: replaced all the same,
                // as every write here is.
                [&](const verdict::Write& into) {
                  const verdict::Replace there{NewAccess::kNoMoreThanThere, into.st, into.file.Held()};
                  e = ReplaceAt(place, there.access, &there, nullptr, path, bytes);
                  return e && e->number == kNotTheFileWritten;
                }},
        at);
    if (again) continue;
    if (!e) return LookAgainAtThePath(use);
    return e;
  }
  Place place;
  if (auto e = FindPlace(path, place)) return e;
  return TakenEachTime({place, NameFor::kFile, path});
}

std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) {
  if (const int e = Fault("copy", to)) return MakeFileError(e);
  std::string bytes;
  if (auto e = ReadWholeFile(from, bytes)) return e;
  return WriteFileAtomically(to, bytes);
}

namespace {

/// True when a second name is refused because the file system has none
/// (FAT and exFAT, some network and FUSE mounts), not because of the name.
bool NoHardLinks(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS; }

/// True when the entry name in the folder open as folder is the file st
/// describes.
bool SameFile(int folder, const std::string& name, const struct stat& st) {
  struct stat now {};
  return ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(now.st_mode) &&
         fileio::SameFile(now, st);
}

/// Gives the placeholder open as fd (at to) the PlaceholderStamp of the
/// file named fromName, by which a clearing knows it for ours; where its
/// file system refuses that stamp or does not keep it (FAT and exFAT
/// through FUSE mounted for all users let only the owner they show, root,
/// set a file's times), the file's PlaceholderContent instead. An error
/// number, or 0.
int MarkAsPlaceholder(int fd, const std::string& to, const std::string& fromName) {
  const struct timespec stamp = PlaceholderStamp(fromName);
  const struct timespec times[2] = {stamp, stamp};
  int e = Fault("stamp", to);
  if (e == 0) e = ::futimens(fd, times) == 0 ? 0 : errno;
  struct stat kept {};
  if (e == 0 && ::fstat(fd, &kept) == 0 && kept.st_mtim.tv_sec == stamp.tv_sec &&
      kept.st_mtim.tv_nsec == stamp.tv_nsec)
    return 0;
  return WriteWhole(fd, to, PlaceholderContent(fromName));
}

/// Gives the file the name to where neither a no-replace rename nor a second
/// name can be had: the name is first taken exclusively by an empty file of
/// our own, locked while it stands and stamped with the file's
/// PlaceholderStamp, or where that cannot be, given its PlaceholderContent
/// (so that a clearing knows it for ours, should we be ended before the
/// rename), which a plain rename then replaces, and only while it is still
/// ours. An ending between the making of the placeholder and its stamp or
/// content (a moment that a slow driver makes long) is told by its mark,
/// made first: an empty temporary file for the name to, made before the
/// name was seen free, after which the placeholder was made (see
/// kPlaceholderMarkWindow). A mark that does not mark ours (the name was
/// taken) is given a byte before it goes. An error number, or 0.
int RenameOverPlaceholder(int fromFolder, const std::string& fromName, const std::string& to) {
  const int folder = fromFolder;
  const std::string toName = BaseName(to);
  struct stat file {};
  if (::fstatat(folder, fromName.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (const int e = Fault("create", to)) return e;
  std::string markName;
  const int mark = CreateTemporaryFileIn(folder, ParentFolder(to), toName, markName);
  if (mark < 0) return -mark;
  const std::string markPath = ParentFolder(to) + "/" + markName;
  // Closed before it is removed: a file system in user space keeps a file
  // removed while open under a name of its own until it is closed, and
  // fusefat mangles such names. The name stays ours meanwhile.
  const auto dropMark = [&](bool tookTheName) {
    if (!tookTheName) (void)!::write(mark, "x", 1);
    ::close(mark);
    if (Fault("drop mark", markPath) == 0) ::unlinkat(folder, markName.c_str(), 0);
  };
  struct stat there {};
  if (const int e = ::fstatat(folder, toName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 ? EEXIST
                    : errno == ENOENT                                                      ? 0
                                                                                           : errno) {
    dropMark(false);
    return e;
  }
  const int fd = ::openat(folder, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int e = errno;
    dropMark(false);
    return e;
  }
  struct stat placeholder {};
  if (::fstat(fd, &placeholder) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlinkat(folder, toName.c_str(), 0);
    dropMark(false);
    return e;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // Where the file system keeps no locks, the stamp or the content alone
  // tells.
  (void)::fcntl(fd, F_OFD_SETLK, &lock);
  int e = MarkAsPlaceholder(fd, to, fromName);
  if (e == 0) e = Fault("replace", to);
  if (e == 0 && !SameFile(folder, toName, placeholder)) {
    // Whatever took the name from us meanwhile is somebody else's.
    ::close(fd);
    dropMark(false);
    return EEXIST;
  }
  if (e == 0) e = ::renameat(folder, fromName.c_str(), folder, toName.c_str()) == 0 ? 0 : errno;
  if (e != 0 && SameFile(folder, toName, placeholder)) ::unlinkat(folder, toName.c_str(), 0);
  ::close(fd);
  dropMark(e == 0);
  return e;
}

}  // namespace

int fileio::RenameOntoNothing(int folder, const std::string& fromName, const std::string& to,
                              RenameFallback fallback, int answered) {
  const char* from = fromName.c_str();
  const std::string toName = BaseName(to);
  int e = answered;
  if (e == 0) e = ::renameat2(folder, from, folder, toName.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (e != EINVAL && e != ENOSYS && e != EOPNOTSUPP) return e;
  // A file system that cannot rename so (a network share, an older kind,
  // one in user space).
  if (fallback == RenameFallback::kLookFirst) {
    struct stat there {};
    if (::fstatat(folder, toName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(folder, from, folder, toName.c_str()) == 0 ? 0 : errno;
  }
  // A second name is refused alike where something has the name.
  e = Fault("link", to);
  if (e == 0) e = ::linkat(folder, from, folder, toName.c_str(), 0) == 0 ? 0 : errno;
  if (e == 0) {
    // The file is to have one name: where the first cannot be removed,
    // the second goes again and the rename has failed.
    e = Fault("unlink", fromName);
    if (e == 0) e = ::unlinkat(folder, from, 0) == 0 || errno == ENOENT ? 0 : errno;
    if (e != 0) ::unlinkat(folder, toName.c_str(), 0);
    return e;
  }
  if (NoHardLinks(e)) return RenameOverPlaceholder(folder, fromName, to);
  return e;
}

std::optional<FileError> RenameWithoutReplacing(int fromFolder, const std::string& fromName, const std::string& to) {
  // What the test seam answers for the rename stands for the platform's.
  const int e = RenameOntoNothing(fromFolder, fromName, to, RenameFallback::kTakeItFirst, Fault("rename", to));
  if (e != 0) return MakeFileError(e);
  // The new name lasts once the folder is on disk; the file has it either
  // way, so a failure here is not reported.
  (void)FlushFolder(Folder{Hold(::fcntl(fromFolder, F_DUPFD_CLOEXEC, 0)), ParentFolder(to)});
  return std::nullopt;
}

std::optional<FileError> RemoveFile(const std::string& path) {
  Place place;
  if (auto e = FindPlace(path, place)) {
    if (e->number == ENOENT) return std::nullopt;
    return e;
  }
  return RemoveAt(place);
}

void SetBusyFileWaitForTesting(std::chrono::milliseconds wait) { BusyWaitMilliseconds() = wait.count(); }

void SetUserGroupsHookForTesting(UserGroupsHook hook) { GroupsHook() = std::move(hook); }

}  // namespace qv
