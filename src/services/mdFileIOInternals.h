#pragma once

// The parts of the file routines that the save (mdSaveFile) shares with
// them: not for use elsewhere.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/mdFileIO.h"

namespace qv::fileio {

/// What the test seam answers for a step (see SetFileFaultHook), or 0.
int Fault(std::string_view step, const std::string& path);

/// The folder of a path ("." for a bare name), and its last name.
std::string ParentFolder(const std::string& path);
std::string BaseName(const std::string& path);

/// What the write routines answer where the file system took none of the
/// bytes written and said no error (a write that returned 0): said as
/// such by MakeFileError, never as a full drive, which says so itself
/// (ENOSPC). Beyond every error number the platform gives.
inline constexpr int kWroteNothing = 4096;

/// Writes the whole of bytes at the offset at of the file open as fd
/// (named path), or, where at is negative, at its offset: the test seam
/// asked first, as the step "write" (a failure there writes half of them).
/// A write interrupted is made again; one that took nothing ends it
/// (kWroteNothing). An error number, or 0.
int WriteWhole(int fd, const std::string& path, std::string_view bytes, off_t at = -1);

/// A new opening of the very file open as fd, with flags: through its entry
/// in /proc, which leads to the file itself, never by its name (which may
/// lead to another file by now). Its descriptor, or minus the error number;
/// an opening of anything but that plain file is refused (ESTALE).
int OpenAgain(int fd, int flags);

/// Flushes the file open as fd (named path) to disk: an error number, or 0.
/// The test seam is asked first, as the step "sync".
int Flush(int fd, const std::string& path);

/// A folder, found once and held open, so that every step of a write acts
/// in it, whatever comes to its path meanwhile: open for reading where it
/// may be read (so that it can be flushed and its access read), else only
/// reached. path is the path it was found by, which is said to the user
/// and given the test seam.
struct Folder {
  HeldDescriptor fd;
  std::string path;
  /// The descriptor, as the *at calls take it (AT_FDCWD for none).
  int get() const { return fd ? *fd : AT_FDCWD; }
};

/// A name in a folder held open.
struct Place {
  Folder folder;
  std::string name;
  /// The path of the name, as said to the user and given the test seam.
  std::string Path() const { return folder.path == "/" ? "/" + name : folder.path + "/" + name; }
  /// Another name in the same folder.
  Place Beside(std::string other) const { return {folder, std::move(other)}; }
};

/// Opens the folder at path (a link at its last name followed as the
/// system follows it) and holds it, for what is not judged (a read, where
/// opening is the job): an error number, or 0.
int HoldFolderAt(const std::string& path, Folder& folder);

/// Flushes the folder's entries (a rename, a new name) to disk: an error
/// number, or 0. The test seam is asked first, as the step "sync folder",
/// with the folder's path.
int FlushFolder(const Folder& folder);

// An access list as the platform keeps it (system.posix_acl_access and
// system.posix_acl_default): a version, then entries of a tag, permissions
// and an id, in order of tag and id.
inline constexpr const char* kAccessListName = "system.posix_acl_access";
inline constexpr const char* kDefaultAccessListName = "system.posix_acl_default";
inline constexpr std::uint16_t kOwnerEntry = 0x01, kUserEntry = 0x02, kGroupOwnerEntry = 0x04, kGroupEntry = 0x08,
                               kMaskEntry = 0x10, kOtherEntry = 0x20;
inline constexpr std::uint32_t kNoId = 0xFFFFFFFF;

struct AccessEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};

/// The entries of an access list, from its bytes; false where they are no
/// access list.
bool ReadAccessList(const std::string& bytes, std::vector<AccessEntry>& entries);

/// The bytes of an access list of entries, in the order the platform keeps.
std::string AccessListBytes(std::vector<AccessEntry> entries);

/// Sets the access list (its bytes) of the file open as fd, never giving
/// anyone more than the list, nor than the file had, at any moment.
void SetAccessList(int fd, const std::string& bytes);

/// The three entries that permission bits (mode) stand for: the owner's,
/// the group's and everyone else's.
std::vector<AccessEntry> EntriesOfBits(mode_t mode);

/// The access of a file (open as fd, else at path, a link there not
/// followed; described by st), as every entry of it: its access list where
/// it has one, else the three of its permission bits.
std::vector<AccessEntry> AccessOf(int fd, const std::string& path, const struct stat& st);

/// The permission bits a new file made in folder would have, as any
/// program makes it (asking for 0666): the folder's default access list's,
/// where it has one, else those the process's umask leaves.
mode_t NewFileMode(const Folder& folder);

/// Gives the new file open as fd, made private (0600) in folder, the access
/// that any new file made there has (NewFileMode), as the platform gives it
/// to any program's new file: the folder's default access list where it
/// has one, whoever owns the folder, else the bits the umask leaves; its
/// group is the one the platform gave it as it was made (the folder's,
/// where the folder has the set-group-ID bit). An error number, or 0.
int GiveNewFileAccess(int fd, const Folder& folder);

/// The groups of the user uid, as the system's user database knows them
/// (none where it does not know the user), or as the test seam says.
std::vector<gid_t> GroupsOf(uid_t uid);

/// Whether the test seam says the groups of the user uid.
bool GroupsKnownByTheSeam(uid_t uid);

/// The entries a new file made in folder has, as any program makes it
/// (asking for 0666): those of the folder's default access list, where it
/// has one, else those of the bits the process's umask leaves.
std::vector<AccessEntry> NewFileEntries(const Folder& folder);

/// The access list named name of the file open as fd (a folder only
/// reached is read through its entry in /proc), read into entries; false
/// where it has none or it cannot be read.
bool ReadListOf(int fd, const char* name, std::vector<AccessEntry>& entries);

/// What the access entries of a file (owned by owner, of the group group)
/// give the user uid, a member of groups, as the platform decides it: the
/// owner's entry, else the user's own entry, else what the entries of the
/// groups the user is in give together, else everyone else's; each entry
/// but the owner's and everyone else's limited by the mask.
std::uint16_t PermissionsOf(const std::vector<AccessEntry>& entries, uid_t owner, gid_t group, uid_t uid,
                            const std::vector<gid_t>& groups);

/// The access of a file, as its owner, group and entries.
struct AccessOfAFile {
  AccessOfAFile(uid_t owner, gid_t group, std::vector<AccessEntry> entries);
  uid_t owner;
  gid_t group;
  std::vector<AccessEntry> entries;
  std::uint16_t mask = 07;
  /// Whether an entry of its names the user uid.
  bool Names(uid_t uid) const;
  /// What it gives the user uid.
  std::uint16_t Of(uid_t uid) const;
  /// What its entry e gives those it stands for (the mask applied).
  std::uint16_t Gives(const AccessEntry& e) const;
};

/// The access of the file open as fd (else at path, a link there not
/// followed; described by st).
AccessOfAFile AccessOfFile(int fd, const std::string& path, const struct stat& st);

/// Whether access (of a file that stands for file) gives nobody more than
/// file gives them: its owner aside, each user it names no more than file
/// gives them, the members of each group no more than file gives them
/// (what it gives the group, where file names it; else what it gives at
/// the least to anybody), and everyone else no more than file gives at the
/// least to anybody access does not name.
bool GivesNobodyMore(const AccessOfAFile& access, const AccessOfAFile& file);

/// The entries of a new file of owner's, of the group group, that is to
/// stand for file, whose owner it cannot take: those a new file has
/// (fresh), each narrowed so that it gives nobody more than file gives
/// them; whom file names and gives less than fresh would are named with
/// that. The owner keeps what fresh gives them.
std::vector<AccessEntry> NarrowedAccess(const AccessOfAFile& file, const std::vector<AccessEntry>& fresh,
                                        uid_t owner, gid_t group);

/// Gives the new file open as to, made private to take the name place,
/// the access any new file made there has, narrowed (NarrowedAccess) so
/// that it gives nobody more than file, which stood there or which it
/// stands for; nothing else of file's is given.
void GiveNarrowedAccess(const AccessOfAFile& file, int to, const Place& place);

/// Gives the new file open as to, which is to replace the file open as
/// from (described by old) at place, what that file has that says who may
/// read and write it: all of it (GiveAccess) where it is this user's own
/// or this user is the administrator, who may give it all; else, as a new
/// file of this user's cannot take another's owner, the access of any new
/// file there, narrowed so that it gives nobody more than the file
/// (GiveNarrowedAccess). True where it was given all.
bool GiveAccessOrLess(int from, const struct stat& old, int to, const Place& place);

/// Gives the new file open as to, made private to take the name place for
/// the file known (one read from or saved to that name that stands there
/// no longer), the access that file gives as it stands now, read through
/// what is held of it: its group (where this user may give it; else the
/// group's own entry gives nothing), its bits and its access list; and
/// where this user is not its owner, an entry for its owner, who may then
/// read and write the new file as they might the file, as far as the file
/// system keeps access lists. Where a file stands at the name (there), the
/// new file gives nobody but that owner more than it gave either. Nobody
/// else is given more than the file gives them.
void GiveAccessOfTheFileKnown(const FileIdentity& known, int to, const Place& place, const AccessOfAFile* there);

/// Narrows the access of the new file open as to (at place) so that it
/// gives nobody more than limit gives them, the new file's owner aside.
void NarrowAccessTo(const AccessOfAFile& limit, int to, const Place& place);

/// Whether nobody but this user (and the administrator) may make, move or
/// remove names in the folder: neither its owner (where that is another),
/// nor a group, nor anybody else, nor any user its access list names, may
/// both write it and pass through it.
bool OnlyTheUserChangesNames(const Folder& folder);

/// Lets the owner of a file (described by file) read and write the new
/// file open as fd, another user's, as far as the file system keeps access
/// lists: an entry of its access list gives them what they may do with the
/// file, reading and writing, and nobody else the list names is given more
/// than before. So a save of theirs can always clear or replace it.
void LetTheOwnerWrite(int fd, const struct stat& file);

/// Closes a descriptor once, keeping the first error.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  /// Gives the descriptor up, unclosed.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

/// The file that a write replaces, as it was looked at once, open: for
/// reading and writing where it may be read, else for writing only; none
/// open where there is no file. path is its place's path, as said.
struct Target {
  explicit Target(Place at) : place(std::move(at)), path(place.Path()) {}
  ~Target() { Close(); }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  Place place;
  std::string path;
  int fd = -1;
  bool readable = false;
  struct stat st {};
};

/// Cuts the file open as fd (named path) to length. The test seam is asked
/// first, by what the cut does: "empty" (to nothing), "shorten", or "cut"
/// (one that does not make it shorter). An error number, or 0.
int Truncate(int fd, const std::string& path, off_t length);

/// Cuts off what the file open as fd (named path) holds beyond length,
/// where it holds more; a file no longer is left as it is, since FAT
/// through fusefat refuses a cut that does not make a file shorter. An
/// error number, or 0.
int CutOffBeyond(int fd, const std::string& path, off_t length);

/// Takes the lock of saves on the file open as fd: for writing (a save, fd
/// open for writing) or for reading (a read, fd open for reading), waiting
/// while another holds it (kBusyFileWait at most, then EWOULDBLOCK). A
/// file system that keeps no locks is no failure. The lock goes with the
/// descriptor.
int LockForSave(int fd, short type);

/// Gives the new file open as to what the file it replaces (open as from,
/// described by old; path names the write) has that says who may read and
/// write it, as far as this user may give it; true when the new file then
/// has it all, no more.
bool GiveAccess(int from, const struct stat& old, int to, const std::string& path);

/// The error of a file held by another for longer than kBusyFileWait.
FileError BusyError(int number);

/// Opens the plain file at place with flags (O_NONBLOCK, O_NOCTTY and
/// O_CLOEXEC added; O_NOFOLLOW too, but where followLink) only where it is
/// a plain file, or none is there: what stands there is looked at before
/// it is opened (a device is never opened), and again once it is open. A
/// file held under a lease (by a file server for a client of its own) is
/// asked to be let go, and waited for (kBusyFileWait at most). The
/// descriptor, or minus the error number; a name that is no plain file
/// answers -1 with notPlain set to what it is (S_IFLNK for a link not
/// followed). path names it for the test seam ("open").
int OpenPlainFileAt(const Place& place, const std::string& path, int flags, mode_t& notPlain,
                    bool followLink = false);

/// The error of a name that is no plain file (mode says what it is).
FileError NotAPlainFile(mode_t mode);

/// Makes the new file that is to take the name place: its descriptor (its
/// name in the same folder in temp), or minus the error number. path names
/// the write for the test seam ("create").
int CreateReplacement(const Place& place, const std::string& path, std::string& temp);

/// The error of a write whose new file, renamed by its name, turned out
/// not to be what then had the name (another put a file of theirs at the
/// new file's name meanwhile): the write is to be made again.
inline constexpr int kNotTheFileWritten = ESTALE;

/// Writes bytes to the new file open as fd (named temp, beside place),
/// flushes it to disk and renames it over place, and sees that the very
/// file written has the name then (else kNotTheFileWritten); on failure
/// the new file is removed. Where keepOpen, fd stays open, and the new file locked, for
/// the caller to close. path names the write for the test seam.
std::optional<FileError> FinishReplacement(Descriptor& fd, const std::string& temp, const Place& place,
                                           const std::string& path, std::string_view bytes, bool keepOpen = false);

/// True when a and b describe the same file.
inline bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// True when the file st describes is this user's own.
inline bool Mine(const struct stat& st) { return st.st_uid == ::geteuid(); }

/// True when the name place (never a link followed) is the file st
/// describes.
bool StillAt(const Place& place, const struct stat& st);

/// True when the name place (never a link followed) is the file open as
/// fd.
bool Holds(const Place& place, int fd);

/// Removes the name place (never following it); none there is no failure.
/// The test seam is asked first ("remove"). Where the folder refuses for
/// what stands there (the sticky bit), the error is EPERM, whatever the
/// file system says.
std::optional<FileError> RemoveAt(const Place& place);

/// Takes from the file open as fd, held beside the descriptor it was
/// opened as, every lock that this process holds on it through that
/// opening: what is held of a file locks nothing.
void LetGoOfLocks(int fd);

}  // namespace qv::fileio
