#pragma once

// The parts of the file routines that the save (mdSaveFile) shares with
// them: not for use elsewhere.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/mdFileIO.h"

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

/// A new opening of the very file open as fd, with flags: through its entry
/// in /proc, which leads to the file itself, never by its name (which may
/// lead to another file by now); where /proc cannot be had (a machine that
/// does not mount it), by its name in the folder held (where, where given),
/// only where that leads to the very file. Its descriptor, or minus the
/// error number; an opening of anything but that plain file is refused
/// (ESTALE). The test seam is asked first, as the step "open again", with
/// the entry's path in /proc: ENOENT there is a machine without /proc.
int OpenAgain(int fd, int flags, const Place* where = nullptr);

/// Whether the drive of the file open as fd keeps what is written through
/// one opening of it, so that a read through that very opening gives what
/// the disk holds: every file system of the kernel's does, and one in user
/// space where the mount table names it (by its device) as one known to:
/// ntfs-3g, exfat-fuse, any on a block device ("fuseblk"). FAT through
/// fusefat may answer such a read from what was written, wherever the
/// write landed; it, any other in user space, and one whose mount table
/// cannot be read, are not known to. The test seam is asked first, as the
/// step "keeps one opening's writes", with path: an error there stands for
/// a drive not known to.
bool KeepsOneOpeningsWrites(int fd, const std::string& path);

/// Whether a file system of the type statfs gives (f_type), mounted as the
/// mount table names its type (mountType: "fuseblk", "fuse.fusefat"; empty
/// where the table does not say), keeps what is written through one opening
/// of a file, as KeepsOneOpeningsWrites counts them.
bool KeepsOneOpeningsWritesOn(unsigned long type, std::string_view mountType);

/// How a file written was read back to be checked (ReadsBack,
/// RewriteOpenFileAt), so that its caller can weigh what the answer shows.
struct ReadBack {
  /// Reading it back was refused for the file's access, even through the
  /// opening that wrote it (its owner took reading away as it was
  /// written), so that what it holds could not be told.
  bool refused = false;
  /// No new opening of it could be had: it was read back through the
  /// opening that wrote it.
  bool byTheWriter = false;
  /// It read back as written through that opening, on a drive not known to
  /// keep what one opening writes, which may have answered from what was
  /// written: what it holds could not be told.
  bool unchecked = false;
};

/// Checks, as CheckFileHolds does, that the file open as fd (at where,
/// where given) holds bytes and nothing else, through a new opening of it;
/// where a new opening is refused for the file's access (its owner took
/// reading away as it was written), or none can be had, through fd itself,
/// where it may read. What fd reads is taken as what the file holds only
/// where its drive keeps what one opening writes (KeepsOneOpeningsWrites);
/// elsewhere the file could not be checked, and the answer (EIO) says so.
/// how, where given, is told how it was read back (ReadBack).
std::optional<FileError> ReadsBack(int fd, std::string_view bytes, const Place* where, ReadBack* how);

/// RewriteOpenFile, its new openings made through /proc, else by where's
/// name in its folder (where given); how, where given, is told how the
/// file was read back (ReadBack; never refused).
std::optional<FileError> RewriteOpenFileAt(int fd, const std::string& path, std::string_view bytes,
                                           const Place* where, ReadBack* how);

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
  bool operator==(const AccessEntry&) const = default;
};

/// The entries of an access list, from its bytes; false where they are no
/// access list.
bool ReadAccessList(const std::string& bytes, std::vector<AccessEntry>& entries);

/// The bytes of an access list of entries, in the order the platform keeps.
std::string AccessListBytes(std::vector<AccessEntry> entries);

/// Sets the access list (its bytes) of the file open as fd, never giving
/// anyone more than the list, nor than the file had, at any moment: an
/// error number (a file system that keeps none), or 0.
int SetAccessList(int fd, const std::string& bytes);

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

/// The groups of the user uid: as the test seam says; for this process's
/// own user, those this process has (as the platform judges it by them);
/// else as the system's user database knows them, none where it does not
/// know the user. Within one write (see OneLookupEach) each user is looked
/// up once at most.
std::vector<gid_t> GroupsOf(uid_t uid);

/// Whether the user uid is known: this process's own user, one the test
/// seam says the groups of, or one the system's user database knows (else
/// what they may do through their groups cannot be told).
bool UserKnown(uid_t uid);

/// While one stands, each user is looked up in the system's user database
/// once at most, whatever asks of them (a database that is a network's may
/// keep every lookup waiting); each write holds one for as long as it
/// runs. Outside one, every question is asked of the database anew. One
/// made while another stands changes nothing.
class OneLookupEach {
 public:
  OneLookupEach();
  ~OneLookupEach();
  OneLookupEach(const OneLookupEach&) = delete;
  OneLookupEach& operator=(const OneLookupEach&) = delete;

 private:
  bool outermost_;
};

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
/// but the owner's and everyone else's limited by the mask. Where the
/// file's group bits (the mask, else the group's entry) give nothing, the
/// platform never reads the list: the owner is given the owner's bits, a
/// member of the file's group nothing, and everyone else everyone else's,
/// whomever the list names.
std::uint16_t PermissionsOf(const std::vector<AccessEntry>& entries, uid_t owner, gid_t group, uid_t uid,
                            const std::vector<gid_t>& groups);

/// The access of a file, as its owner, group and entries: the entries as
/// the platform reads them (a list it never reads, where the group bits
/// give nothing, stands for the bits alone).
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

/// A person who keeps what they are given, whatever the guards give them:
/// the owner of a bill, of what takes its name or its safety copy's.
struct Keeper {
  uid_t uid;
  std::uint16_t keeps;
};

/// The access entries of a new file of owner's, of the group group, under
/// guards (the access of each, as it stands now): each person and each
/// group given a right only where every guard gives it to them, as the
/// platform would answer of each (see the rule at the top of
/// mdFileAccess.cpp). Everyone a guard names is judged as the person they
/// are, and named where the new file's groups and everyone else's would
/// give them otherwise (or their groups cannot be told); the members of
/// each group a guard names get what every guard gives at the least to a
/// member whom none names; everyone else what every guard gives everyone
/// else. The owner is given ownersOwn, and keeper (where given) what they
/// keep.
std::vector<AccessEntry> UnderEveryGuard(const std::vector<AccessOfAFile>& guards, uid_t owner, gid_t group,
                                         std::uint16_t ownersOwn, const std::optional<Keeper>& keeper);

/// Makes the file open as fd private again: its owner's alone.
void MakePrivate(int fd);

/// Whether nobody but this user (and the administrator) may make, move or
/// remove names in the folder: neither its owner (where that is another),
/// nor a group, nor anybody else, nor any user its access list names, may
/// both write it and pass through it.
bool OnlyTheUserChangesNames(const Folder& folder);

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

/// Whether GiveAccess could give the new file open as to all that the file
/// open as from (described by old) has, as far as can be told without
/// giving it anything: the same owner (or the administrator to give it), a
/// group this user may give, and every extended attribute one this user
/// may set (an access list, a user's own) or one the new file has already.
/// False where it cannot be told.
bool MayGiveAll(int from, const struct stat& old, int to, const std::string& path);

/// What a write answers where the new file, as it was to take the name,
/// could not be given all that the file it replaces has after all: it has
/// not taken the name, and the file is to be written as it stands instead.
inline constexpr int kNotAllGiven = kWroteNothing + 1;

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

/// How a new file takes its name: over what (as it was judged), and with
/// what access, given as it is to take the name and looked at again once it
/// has it.
struct TakingTheName {
  enum class Over {
    kWhatStandsThere,  // whatever stands there (the caller holds what it replaces)
    kNothing,          // only while nothing stands there (a rename that replaces nothing)
    kTheFileJudged,    // only while the very file judged (judged) stands there
  };
  Over over = Over::kWhatStandsThere;
  struct stat judged {};
  /// Gives the new file (open as the argument), private until then, its
  /// access, just before the rename.
  std::function<void(int)> giveAccess;
  /// The last look before the rename: a refusal there keeps the new file
  /// from the name (it is removed), and is the write's answer.
  std::function<std::optional<FileError>()> lastLook;
  /// Looks again at what guards its access once it has the name, and
  /// narrows it where that narrowed meanwhile, only while the second
  /// argument answers that its access is still as the write gave it.
  std::function<void(int, const std::function<bool()>&)> lookAgain;
};

/// How a rename that is to replace nothing (RenameOntoNothing) goes where
/// the file system cannot rename so.
enum class RenameFallback {
  kLookFirst,    // the name looked at at the last moment, then renamed (what comes in that moment is replaced)
  kTakeItFirst,  // a second name, else a placeholder of our own that a rename replaces: nothing is ever replaced
};

/// Gives the file named fromName in the folder open as folder the name to
/// (a path in that very folder; only its last name is used, the path is
/// said to the test seam) only while nothing has that name: 0, EEXIST
/// where something does, or another error number. Where the file system
/// cannot rename so, as fallback says (see RenameWithoutReplacing for the
/// placeholder). The one rename that replaces nothing: every write that is
/// to make a name new renames through it. answered, where not 0, is taken
/// as the platform's answer to the rename (the test seam's).
int RenameOntoNothing(int folder, const std::string& fromName, const std::string& to, RenameFallback fallback,
                      int answered = 0);

/// Renames the file named from in place's folder to place's name as taking
/// says (over whatever stands there; only while nothing does, through
/// RenameOntoNothing; only while the very file judged does): 0,
/// kNotTheFileWritten where what stands there is not what was judged, or
/// another error number.
int TakeTheName(const Place& place, const std::string& from, const TakingTheName& taking);

/// Writes bytes to the new file open as fd (named temp, beside place),
/// flushes it to disk, gives it its access (taking.giveAccess) and renames
/// it over place, as taking says: where what stands there is no longer
/// what was judged, or something came where nothing stood, the new file is
/// removed and the answer is kNotTheFileWritten (to be looked at again);
/// and sees that the very file written has the name then (else
/// kNotTheFileWritten), then looks again at its access (taking.lookAgain).
/// On failure the new file is removed. Where keepOpen, fd stays open, and
/// the new file locked, for the caller to close. path names the write for
/// the test seam.
std::optional<FileError> FinishReplacement(Descriptor& fd, const std::string& temp, const Place& place,
                                           const std::string& path, std::string_view bytes, bool keepOpen = false,
                                           const TakingTheName& taking = {});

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
