#include "services/mdFileIO.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "services/mdFileIOInternals.h"
#include "services/mdNamesWritten.h"
#include "services/mdTemporaryFiles.h"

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


static int WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  std::size_t limit = bytes.size();
  const int injected = Fault("write", path);
  if (injected) limit = bytes.size() / 2;
  while (done < limit) {
    const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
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

int FlushFolder(const std::string& folder) {
  if (const int e = Fault("sync folder", folder)) return e;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

static UserGroupsHook& GroupsHook() {
  static UserGroupsHook hook;
  return hook;
}

std::vector<gid_t> GroupsOf(uid_t uid) {
  if (const auto& hook = GroupsHook())
    if (auto groups = hook(uid)) return *groups;
  std::vector<char> buffer(16384);
  passwd entry {}, *found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  std::vector<gid_t> groups(64);
  for (int tries = 0; tries < 4; ++tries) {
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    groups.resize(static_cast<std::size_t>(count) > groups.size() ? static_cast<std::size_t>(count) : groups.size() * 2);
  }
  return {found->pw_gid};
}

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
  const ssize_t size = fd >= 0 ? ::fgetxattr(fd, name, bytes.data(), bytes.size())
                               : ::lgetxattr(path.c_str(), name, bytes.data(), bytes.size());
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return ReadAccessList(bytes, entries);
}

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

mode_t NewFileMode(const std::string& folder) {
  std::vector<AccessEntry> defaults;
  // (The folder itself, where its path is a link to it.)
  if (!ReadList(-1, folder + "/.", kDefaultAccessListName, defaults)) return 0666 & ~CurrentUmask();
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

std::vector<AccessEntry> NewFileEntries(const std::string& folder) {
  std::vector<AccessEntry> defaults;
  if (!ReadList(-1, folder + "/.", kDefaultAccessListName, defaults)) return EntriesOfBits(0666 & ~CurrentUmask());
  // The bits asked for (0666) limit the owner's, the group class's (the
  // mask, else the group's) and everyone else's, as the platform's do.
  const bool masked =
      std::any_of(defaults.begin(), defaults.end(), [](const AccessEntry& e) { return e.tag == kMaskEntry; });
  for (AccessEntry& e : defaults)
    if (e.tag == kOwnerEntry || e.tag == kOtherEntry || e.tag == (masked ? kMaskEntry : kGroupOwnerEntry))
      e.permissions &= 06;
  return defaults;
}

int GiveNewFileAccess(int fd, const std::string& folder) {
  if (const int e = Fault("new file access", folder)) return e;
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
static FileError NotAPlainFile(mode_t mode) {
  if (S_ISDIR(mode)) return MakeFileError(EISDIR);
  const char* what = S_ISFIFO(mode)                  ? "a named pipe, not a file"
                     : S_ISSOCK(mode)                 ? "a socket, not a file"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device, not a file"
                                                      : "not a file";
  FileError e = MakeFileError(EINVAL);
  e.description += std::string(": this is ") + what + ". Please choose another name.";
  return e;
}

/// Opens the file at path with flags (O_NONBLOCK and O_CLOEXEC added, so
/// that neither a named pipe nor a device keeps us waiting) only where it
/// is a plain file, or none is there: what stands there is looked at
/// before it is opened (a device is never opened), and again once it is
/// open. A file held under a lease (by a file server for a client of its
/// own) is asked to be let go, and waited for (kBusyFileWait at most).
/// The descriptor, or minus the error number; a name that is no plain
/// file answers -1 with notPlain set to what it is.
static int OpenPlainFile(const std::string& path, int flags, mode_t& notPlain, bool followLink = true) {
  notPlain = 0;
  struct stat st {};
  if ((followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0 && !S_ISREG(st.st_mode)) {
    notPlain = st.st_mode;
    return -1;
  }
  int fd = -1;
  const int e = WhileBusy([&] {
    if (const int injected = Fault("open", path)) return injected;
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW), 0666);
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
    if (name == kAccessListName) SetAccessList(to, value);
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

void SetAccessList(int fd, const std::string& bytes) {
  // Where a file has no list yet, some file systems (tmpfs) give it the
  // list's bits before the list, so that for a moment the mask stands as
  // the group's bits alone, for every member of the file's group: the list
  // is first given with its mask closed, and then as it is, replacing one
  // that already says who may.
  if (::fgetxattr(fd, kAccessListName, nullptr, 0) < 0) {
    const std::string closed = WithNothingFor(bytes, kMaskEntry);
    (void)::fsetxattr(fd, kAccessListName, closed.data(), closed.size(), 0);
  }
  (void)::fsetxattr(fd, kAccessListName, bytes.data(), bytes.size(), 0);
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
/// list its folder gave it is kept. True when the new file then has them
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

/// The error of a file held by another (a file server's client under a
/// lease, another save) for longer than kBusyFileWait.
FileError BusyError(int number) {
  FileError e = MakeFileError(number);
  if (number == EWOULDBLOCK)
    e.description += ": another program holds the file and has not let it go within a few seconds. "
                     "Please try again in a moment.";
  return e;
}


/// Opens the file to be replaced, once, so that a name that goes or comes
/// after that (the safety copy of another save of the same file, removed
/// as that save ends) makes no difference: the open says what may not be
/// written (a folder, a file we may not write, a disk that is read-only),
/// and no file there is none to keep. path names the write for the test
/// seam. Where othersMayGo, a file that this user may not write but others
/// may (a safety copy another user left) is no hindrance: it is replaced,
/// and none is open.
std::optional<FileError> LookAt(Target& target, const std::string& path, bool othersMayGo, bool followLink) {
  mode_t notPlain = 0;
  target.readable = true;
  int fd = OpenPlainFile(target.path, O_RDWR, notPlain, followLink);
  if (fd == -EACCES) {
    target.readable = false;
    fd = OpenPlainFile(target.path, O_WRONLY, notPlain, followLink);
  }
  if (notPlain != 0) return NotAPlainFile(notPlain);
  if (fd == -ENOENT) return std::nullopt;
  if (fd == -EACCES && othersMayGo &&
      (followLink ? ::stat(target.path.c_str(), &target.st) : ::lstat(target.path.c_str(), &target.st)) == 0 &&
      (target.st.st_mode & 0222) != 0)
    return std::nullopt;
  if (fd < 0) return BusyError(-fd);
  target.fd = fd;
  if (const int e = Fault("look", path)) return MakeFileError(e);
  if (::fstat(fd, &target.st) != 0) return MakeFileError(errno);
  // A file that nobody may write is read-only to us too, even where the
  // folder would let us replace it.
  if ((target.st.st_mode & 0222) == 0) return MakeFileError(EACCES);
  return std::nullopt;
}

/// Makes the new file that is to replace the file at target: its
/// descriptor (its path in temp), or minus the error number. The new file
/// stays locked until it has taken the target's place, so that no clearing
/// of left files, here or on another machine, takes it.
int CreateReplacement(const std::string& target, const std::string& path, std::string& temp) {
  if (const int e = Fault("create", path)) return -e;
  return CreateTemporaryFile(ParentFolder(target), BaseName(target), temp);
}

/// Writes bytes to the new file open as fd (at temp), flushes it to disk
/// and renames it over target; on failure the new file is removed. Where
/// keepOpen, fd stays open, and the new file locked, for the caller to
/// close.
std::optional<FileError> FinishReplacement(Descriptor& fd, const std::string& temp, const std::string& target,
                                           const std::string& path, std::string_view bytes, bool keepOpen) {
  auto fail = [&](int e) {
    ::unlink(temp.c_str());
    fd.Close();
    return std::optional<FileError>(MakeFileError(e));
  };
  if (const int e = WriteAll(fd.get(), bytes, path)) return fail(e);
  if (const int e = Flush(fd.get(), path)) return fail(e);
  if (const int e = Fault("rename", path)) return fail(e);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  // The content was on disk before the rename; a failure to close now is
  // still reported, never passed over.
  if (!keepOpen)
    if (const int e = fd.Close()) return MakeFileError(e);
  // The rename is only durable once the folder is; a failure here leaves the
  // new content in place, so it is not reported.
  (void)FlushFolder(ParentFolder(target));
  return std::nullopt;
}

/// Replaces the file looked at in target (none there, or one open) with
/// bytes: a new file, given what the old one has that says who may read
/// and write it as far as this user may give it, written, flushed and
/// renamed over it.
std::optional<FileError> Replace(Target& target, const std::string& path, std::string_view bytes) {
  std::string temp;
  const int made = CreateReplacement(target.path, path, temp);
  if (made < 0) return MakeFileError(-made);
  Descriptor fd(made);
  // As much as this user may give it; where it cannot be given all, the
  // file is replaced all the same. A file new to its name has the access
  // any new file has there.
  // (A file system that gives every file the same, FAT's, refuses it.)
  if (target.fd >= 0) (void)GiveAccess(target.fd, target.st, fd.get(), path);
  else (void)GiveNewFileAccess(fd.get(), ParentFolder(target.path));
  target.Close();
  return FinishReplacement(fd, temp, target.path, path, bytes);
}

}  // namespace fileio

using namespace fileio;

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

std::optional<FileError> GiveAccessToTakeTheName(int fd, const std::string& path) {
  const AtTheName at = LookAtTheName({path, NameFor::kDocument, path});
  if (at.may == MayDo::kRefuse) return at.refusal;
  if (at.may != MayDo::kReplace || !S_ISREG(at.st.st_mode)) {
    // Nothing, or no file (a link, never followed): a file new to its name.
    (void)GiveNewFileAccess(fd, ParentFolder(path));
    return std::nullopt;
  }
  struct stat st {};
  Descriptor replaced(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (replaced.get() >= 0 && ::fstat(replaced.get(), &st) == 0 && S_ISREG(st.st_mode))
    (void)GiveAccessOrLess(replaced.get(), st, fd, path);
  else if (at.st.st_uid != ::geteuid())
    GiveNarrowedAccess(AccessOfFile(-1, path, at.st), fd, path);
  // (One of this user's own that they may not read keeps it private.)
  return std::nullopt;
}

std::optional<FileError> DocumentNameRefused(const std::string& path) {
  return LookAtTheName({path, NameFor::kDocument, path}).refusal;
}

namespace {

/// The identity of the file described by st (open as fd, else at file),
/// read from or saved to the name name.
FileIdentity IdentityFrom(const struct stat& st, int fd, const std::string& file, const std::string& name) {
  FileIdentity identity{name, st.st_dev, st.st_ino, st.st_uid, st.st_gid, st.st_mode & 07777, {}};
  std::vector<AccessEntry> entries;
  if (ReadList(fd, file, kAccessListName, entries)) identity.accessList = AccessListBytes(entries);
  return identity;
}

}  // namespace

std::optional<FileIdentity> IdentityAt(const std::string& file, const std::string& name) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return std::nullopt;
  return IdentityFrom(st, -1, file, name);
}

void GiveAccessOfANewFile(int fd, const std::string& folder) { (void)GiveNewFileAccess(fd, folder); }

int FileFault(std::string_view step, const std::string& path) { return Fault(step, path); }

FileError MakeFileError(int number) { return {number, std::generic_category().message(number), {}}; }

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
  if (const int e = Fault("read", path)) return MakeFileError(e);
  mode_t notPlain = 0;
  Descriptor fd(OpenPlainFile(path, O_RDONLY, notPlain));
  if (notPlain != 0) return NotAPlainFile(notPlain);
  if (fd.get() < 0) return BusyError(-fd.get());
  // A save that rewrites the file where it stands is waited for, so that
  // what is read is whole.
  if (const int e = LockForSave(fd.get(), F_RDLCK)) return BusyError(e);
  if (read) *read = IdentityOf(fd.get(), path);
  return ReadOpenedFile(fd, bytes);
}

FileIdentity IdentityOf(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return IdentityFrom(st, fd, path, path);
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

std::optional<FileError> RewriteOpenFile(int fd, const std::string& path, std::string_view bytes) {
  // Written over from the start and then cut to length: a file emptied
  // first is one that some file systems in user space (FAT through
  // fusefat) refuse every write to afterwards, and their drivers may stop
  // answering from then on.
  if (::lseek(fd, 0, SEEK_SET) != 0) return MakeFileError(errno);
  if (const int e = WriteAll(fd, bytes, path)) return MakeFileError(e);
  if (const int e = CutOffBeyond(fd, path, static_cast<off_t>(bytes.size()))) return MakeFileError(e);
  if (const int e = Flush(fd, path)) return MakeFileError(e);
  return std::nullopt;
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string followed;
  bool namesNothing = false;
  if (auto e = FollowedName(path, followed, namesNothing)) return e;
  Target target(followed);
  const AtTheName at = namesNothing ? AtTheName{} : LookAtTheName({followed, NameFor::kFile, path});
  if (at.may == MayDo::kRefuse) return at.refusal;
  // Another's file is replaced by a new one of this user's, never keeping
  // their access; the user's own keeps all it had.
  if (at.may == MayDo::kWrite)
    if (auto e = LookAt(target, path, false, false)) return e;
  return Replace(target, path, bytes);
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

/// True when the entry at path is the file st describes.
bool SameFile(const std::string& path, const struct stat& st) {
  struct stat now {};
  return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == st.st_dev &&
         now.st_ino == st.st_ino;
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
  return WriteAll(fd, PlaceholderContent(fromName), to);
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
  struct stat file {};
  if (::fstatat(fromFolder, fromName.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (const int e = Fault("create", to)) return e;
  std::string markPath;
  const int mark = CreateTemporaryFile(ParentFolder(to), BaseName(to), markPath);
  if (mark < 0) return -mark;
  // Closed before it is removed: a file system in user space keeps a file
  // removed while open under a name of its own until it is closed, and
  // fusefat mangles such names. The name stays ours meanwhile.
  const auto dropMark = [&](bool tookTheName) {
    if (!tookTheName) (void)!::write(mark, "x", 1);
    ::close(mark);
    if (Fault("drop mark", markPath) == 0) ::unlink(markPath.c_str());
  };
  struct stat there {};
  if (const int e = ::lstat(to.c_str(), &there) == 0 ? EEXIST : errno == ENOENT ? 0 : errno) {
    dropMark(false);
    return e;
  }
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int e = errno;
    dropMark(false);
    return e;
  }
  struct stat placeholder {};
  if (::fstat(fd, &placeholder) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(to.c_str());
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
  if (e == 0 && !SameFile(to, placeholder)) {
    // Whatever took the name from us meanwhile is somebody else's.
    ::close(fd);
    dropMark(false);
    return EEXIST;
  }
  if (e == 0) e = ::renameat(fromFolder, fromName.c_str(), AT_FDCWD, to.c_str()) == 0 ? 0 : errno;
  if (e != 0 && SameFile(to, placeholder)) ::unlink(to.c_str());
  ::close(fd);
  dropMark(e == 0);
  return e;
}

}  // namespace

std::optional<FileError> RenameWithoutReplacing(int fromFolder, const std::string& fromName, const std::string& to) {
  const char* from = fromName.c_str();
  int e = Fault("rename", to);
  if (e == 0) e = ::renameat2(fromFolder, from, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
    // A file system that cannot rename so (a network share, an older
    // kind): a second name is refused alike where something has the name.
    e = Fault("link", to);
    if (e == 0) e = ::linkat(fromFolder, from, AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
    if (e == 0) {
      // The file is to have one name: where the first cannot be removed,
      // the second goes again and the rename has failed.
      e = Fault("unlink", fromName);
      if (e == 0) e = ::unlinkat(fromFolder, from, 0) == 0 || errno == ENOENT ? 0 : errno;
      if (e != 0) ::unlink(to.c_str());
    } else if (NoHardLinks(e)) {
      e = RenameOverPlaceholder(fromFolder, fromName, to);
    }
  }
  if (e != 0) return MakeFileError(e);
  // The new name lasts once the folder is on disk; the file has it either
  // way, so a failure here is not reported.
  (void)FlushFolder(ParentFolder(to));
  return std::nullopt;
}

std::optional<FileError> RemoveFile(const std::string& path) {
  if (const int e = Fault("remove", path)) return MakeFileError(e);
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return std::nullopt;
  int number = errno;
  // Some file systems in user space (NTFS through ntfs-3g) refuse for the
  // sticky bit as for the folder's own access: where the folder lets this
  // user change its names, and what stands there is another's in a folder
  // that lets only its owner remove it, the refusal is said as the
  // platform says it, so that what stands there is named.
  struct stat st {};
  if (number == EACCES && ::lstat(path.c_str(), &st) == 0 && st.st_uid != ::geteuid() &&
      OnlyOwnersRemove(ParentFolder(path)) &&
      ::faccessat(AT_FDCWD, ParentFolder(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0)
    number = EPERM;
  return MakeFileError(number);
}

void SetBusyFileWaitForTesting(std::chrono::milliseconds wait) { BusyWaitMilliseconds() = wait.count(); }

void SetUserGroupsHookForTesting(UserGroupsHook hook) { GroupsHook() = std::move(hook); }

}  // namespace qv
