#include "services/mdSaveFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "services/mdFileIOInternals.h"

// What a save promises, whoever saves and whatever stops it part way (a
// crash, a kill, a power cut, a refusal):
//
// 1. At every moment the file holds a whole content: its earlier one or
//    the new one. Where it is written where it stands, its safety copy (its
//    name with "a" added) holds the earlier one whole first, and the copy
//    is then a file of its own, never a second name of the file: the file
//    is never written, emptied or cut while a name of it stands at the
//    copy's.
// 2. A save reported as made leaves the file holding exactly that save's
//    content; one refused leaves it as it was, and names the file at fault
//    (the file, its safety copy or its folder) and what the user can do.
// 3. After a save cut short, by anyone, the file's owner and the
//    administrator can save it, and so can anyone else who may write it
//    and its folder, unless the folder keeps them from clearing what the
//    cut-short save left (a second name of the file at the copy's, in a
//    folder where only a file's owner may remove it): that save is
//    refused, the file whole, saying what stands in the way and who may
//    clear it. What a save cut short left is cleared by the next save that
//    may clear it.
// 4. Nobody reads or changes the file through what a save makes or through
//    a name another put beside it. No file that a save (or a backup, or an
//    export) makes gives anyone, at any moment, more than the file it stands
//    for gives them: it is private (0600) from its making, whatever the
//    umask or the folder's default access list, and then given the file's
//    access, never wider; where it cannot take the file's group, its own
//    group is given nothing. No name the save did not make is followed or
//    written into: a link at the copy's name is removed, or the save
//    refused where the folder lets only its owner remove it; a file there
//    of another's is written with the file's content only where it can be
//    known as a copy that a save of the file made (its owner may read the
//    file, it has one name, and it gives nobody more than the file), else
//    the save is refused, the file untouched, naming it and who may remove
//    it. A save that made the file and then could not clear what stands at
//    the copy's name says the file is saved, and names what is left.
//
// The routines below keep it as follows. A save takes the file's lock for
// the whole of its work, so that under the lock whatever stands at the
// copy's name was left by a save that did not end. A second name of the
// file there goes before anything else. The owner's save (or the
// administrator's, or anyone's where the new file can be given all the
// access the file has) writes a new file and renames it over the file, so
// that the file is whole at every moment; a copy left at the copy's name is
// kept as it is until the file is replaced, as it may hold the only whole
// content the file had. Any other save writes the file where it stands,
// once its earlier content is whole in a copy of its own that the file's
// owner may write (and so clear); until it holds the new content whole, its
// first byte is a NUL, so that a file torn by a save cut short never reads
// as a bill (nor as any XML). What stands at the copy's name is looked
// at, never followed, before anything else (ClearCopysName), and again
// through what was opened wherever a save writes into it (KnownAsCopy);
// each write is flushed to disk before the file is renamed or its copy
// cleared, and the folder after each rename.

namespace qv {

using namespace fileio;

namespace {

/// True when the entry at path (never a link followed) is the file st
/// describes.
bool Names(const std::string& path, const struct stat& st) {
  struct stat now {};
  return ::lstat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

/// The error e, as one of the safety copy at path: the file at fault, which
/// the user is to be shown.
std::optional<FileError> OfTheCopy(std::optional<FileError> e, const std::string& path) {
  if (e && e->path.empty()) e->path = path;
  return e;
}

/// The name of the user uid, as the system knows it, else "user" and the
/// number.
std::string UserName(uid_t uid) {
  if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "user " + std::to_string(uid);
}

/// True when this user may remove or replace only their own files in the
/// folder: one with the sticky bit, not theirs, and they are not the
/// administrator.
bool OnlyOwnersRemove(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() &&
         ::geteuid() != 0;
}

/// The error number, saying that the safety copy at copy (of the file at
/// path) stands in the way, what stands there (what) and what lets the
/// save through (remedy). The error names the copy.
FileError CopyInTheWay(int number, const std::string& path, const std::string& copy, const std::string& what,
                       const std::string& remedy) {
  FileError e = MakeFileError(number);
  const std::string file = BaseName(path), name = BaseName(copy);
  e.description += ": " + name + " is the safety copy of " + file +
                   ", which holds its earlier content while it is saved, and " + what + ". " + file +
                   " itself is untouched. " + remedy;
  e.path = copy;
  return e;
}

/// Says, where a step of the safety copy at copy failed with e, what stood
/// in the way: a name that is no file, a file nobody may write, one that
/// another's save left where only they may remove it. Any other failure is
/// the copy's, as it stands.
std::optional<FileError> WhyNotTheCopy(std::optional<FileError> e, const std::string& path,
                                       const std::string& copy) {
  if (!e || (e->number != EISDIR && e->number != EINVAL && e->number != EACCES && e->number != EPERM))
    return OfTheCopy(e, copy);
  const std::string name = BaseName(copy);
  const std::string removeIt = "Please remove " + name + " or give it another name, then save again.";
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return OfTheCopy(e, copy);
  if (S_ISDIR(st.st_mode)) return CopyInTheWay(e->number, path, copy, "a folder has that name", removeIt);
  if (!S_ISREG(st.st_mode)) {
    const char* what = S_ISFIFO(st.st_mode)   ? "a named pipe has that name"
                       : S_ISSOCK(st.st_mode) ? "a socket has that name"
                       : S_ISLNK(st.st_mode)  ? "a link has that name"
                                              : "a device has that name";
    return CopyInTheWay(e->number, path, copy, what, removeIt);
  }
  if ((st.st_mode & 0222) == 0)
    return CopyInTheWay(e->number, path, copy, "the file that has that name may be written by nobody", removeIt);
  if (st.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(copy))) {
    const std::string who = UserName(st.st_uid);
    return CopyInTheWay(e->number, path, copy,
                        "a save by " + who +
                            " that was cut short left it, which this folder lets only " + who +
                            " or an administrator remove",
                        "Please ask " + who + " or an administrator to remove " + name + ", or " + who +
                            " to save " + BaseName(path) + ", then save again.");
  }
  return OfTheCopy(e, copy);
}

/// The error e of a new file at path, as one of its folder where the
/// folder refused it (the folder named, and what to do said); else as it
/// is.
FileError FolderRefused(FileError e, const std::string& path) {
  if (e.number == EACCES || e.number == EPERM) {
    e.description += ": a save makes its new file and the safety copy beside the file, in its folder, and this "
                     "folder does not let you make files there. Please ask the folder's owner to let you, or "
                     "save the file in another folder.";
    e.path = ParentFolder(path);
  }
  return e;
}

/// Makes a new file for target (as CreateReplacement), naming the folder
/// where it refuses it.
int NewFileFor(const std::string& target, const std::string& path, std::string& temp, std::optional<FileError>& e) {
  const int made = CreateReplacement(target, path, temp);
  if (made < 0) e = FolderRefused(MakeFileError(-made), target);
  return made;
}

/// Lets the owner of the file (described by file) write the safety copy
/// open as fd, another user's, as far as the file system keeps access
/// lists: an entry of the copy's access list gives them what they may do
/// with the file, reading and writing. So a save of theirs can always
/// clear the copy, even in a folder where they may not remove it.
void LetTheOwnerWrite(int fd, const struct stat& file) {
  struct stat copy {};
  const std::uint16_t wanted = (file.st_mode >> 6) & 06;
  if (::fstat(fd, &copy) != 0 || copy.st_uid == file.st_uid || wanted == 0) return;
  std::string bytes(4096, '\0');
  const ssize_t size = ::fgetxattr(fd, kAccessListName, bytes.data(), bytes.size());
  std::vector<AccessEntry> entries;
  if (size >= 0) {
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadAccessList(bytes, entries)) return;
  } else if (errno == ENODATA) {
    entries = EntriesOfBits(copy.st_mode);
  } else {
    return;  // a file system that keeps no access lists
  }
  bool named = false, masked = false;
  std::uint16_t groupClass = wanted;
  for (AccessEntry& e : entries) {
    if (e.tag == kUserEntry && e.id == file.st_uid) {
      e.permissions |= wanted;
      named = true;
    }
    if (e.tag == kUserEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) groupClass |= e.permissions;
  }
  if (!named) entries.push_back({kUserEntry, wanted, static_cast<std::uint32_t>(file.st_uid)});
  for (AccessEntry& e : entries)
    if (e.tag == kMaskEntry) {
      e.permissions |= wanted;
      masked = true;
    }
  if (!masked) entries.push_back({kMaskEntry, groupClass, kNoId});
  SetAccessList(fd, AccessListBytes(entries));
}

/// What the access entries of a file (owned by owner, of the group group)
/// give the user uid, a member of groups, as the platform decides it: the
/// owner's entry, else the user's own entry, else what the entries of the
/// groups the user is in give together, else everyone else's; each entry
/// but the owner's and everyone else's limited by the mask.
std::uint16_t PermissionsOf(const std::vector<AccessEntry>& entries, uid_t owner, gid_t group, uid_t uid,
                            const std::vector<gid_t>& groups) {
  std::uint16_t mask = 07, other = 0, fromGroups = 0;
  bool inAGroup = false;
  for (const AccessEntry& e : entries)
    if (e.tag == kMaskEntry) mask = e.permissions;
  const auto isMember = [&](gid_t g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); };
  for (const AccessEntry& e : entries) {
    if (e.tag == kOwnerEntry && uid == owner) return e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
  }
  for (const AccessEntry& e : entries) {
    if (e.tag == kUserEntry && e.id == uid && uid != owner) return e.permissions & mask;
    if ((e.tag == kGroupOwnerEntry && isMember(group)) || (e.tag == kGroupEntry && isMember(e.id))) {
      fromGroups |= e.permissions & mask;
      inAGroup = true;
    }
  }
  return inAGroup ? fromGroups : other;
}

/// The access of a file, as its owner, group and entries.
struct AccessOfAFile {
  uid_t owner;
  gid_t group;
  std::vector<AccessEntry> entries;
  std::uint16_t mask = 07;
  bool Names(uid_t uid) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const AccessEntry& e) { return e.tag == kUserEntry && e.id == uid; });
  }
  std::uint16_t Of(uid_t uid) const { return PermissionsOf(entries, owner, group, uid, GroupsOf(uid)); }
};

AccessOfAFile AccessOfFile(int fd, const std::string& path, const struct stat& st) {
  AccessOfAFile access{st.st_uid, st.st_gid, AccessOf(fd, path, st), 07};
  for (const AccessEntry& e : access.entries)
    if (e.tag == kMaskEntry) access.mask = e.permissions;
  return access;
}

/// Whether the file at the copy's name (open as fd, else looked at by its
/// name; described by st), another user's, can be known as a copy that a
/// save of the file (open in file) made, and so be written with the file's
/// content: a file of one name, whose owner may read the file, and which
/// gives nobody more than the file gives them. Anything else (a file that
/// somebody who may not read the file planted there, to read what a save
/// writes into it) is not.
bool KnownAsCopy(const std::string& copy, int fd, const struct stat& st, const Target& file) {
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  const AccessOfAFile theCopy = AccessOfFile(fd, copy, st), theFile = AccessOfFile(file.fd, {}, file.st);
  // Its owner may change its access at will: they must be one who may
  // read the file.
  if (st.st_uid != 0 && (theFile.Of(st.st_uid) & 04) == 0) return false;
  // What the file gives at the least to those whom the copy does not name:
  // anybody (people), and anybody its entries of groups and everyone else
  // may stand for (all).
  std::uint16_t leastOfThePeople = 07, leastOfAll = 07;
  for (const AccessEntry& e : theFile.entries) {
    const bool named = e.tag == kOwnerEntry ? file.st.st_uid == st.st_uid || theCopy.Names(file.st.st_uid)
                                            : e.tag == kUserEntry && theCopy.Names(e.id);
    if (named || e.tag == kMaskEntry) continue;
    const std::uint16_t gives = e.tag == kOwnerEntry || e.tag == kOtherEntry ? e.permissions : e.permissions & theFile.mask;
    if (e.tag == kOwnerEntry || e.tag == kUserEntry) leastOfThePeople &= gives;
    leastOfAll &= gives;
  }
  // Everyone the copy gives anything, by what the file gives them.
  for (const AccessEntry& e : theCopy.entries) {
    const std::uint16_t gives = e.tag == kOwnerEntry || e.tag == kOtherEntry ? e.permissions : e.permissions & theCopy.mask;
    if (e.tag == kOwnerEntry || e.tag == kMaskEntry || gives == 0) continue;
    std::uint16_t allowed = leastOfAll;
    if (e.tag == kUserEntry) {
      allowed = theFile.Of(e.id);
    } else if (e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) {
      // The members of a group that the file names get at least what it
      // gives the group, unless the file names them.
      const gid_t g = e.tag == kGroupOwnerEntry ? st.st_gid : static_cast<gid_t>(e.id);
      for (const AccessEntry& f : theFile.entries)
        if ((f.tag == kGroupOwnerEntry && file.st.st_gid == g) || (f.tag == kGroupEntry && f.id == g))
          allowed = (f.permissions & theFile.mask) & leastOfThePeople;
    }
    if ((gives & ~allowed) != 0) return false;
  }
  return true;
}

/// The error number, saying that what stands at the copy's name (copy, of
/// the file at path) was put there by who, and is no safety copy of the
/// file that a save made: a link (link), or a file. Where the folder lets
/// this user remove it, it is removed instead; this is for where it does
/// not. The error names the copy.
FileError PlantedThere(int number, const std::string& path, const std::string& copy, uid_t uid, bool link) {
  const std::string who = UserName(uid), name = BaseName(copy);
  return CopyInTheWay(number, path, copy,
                      std::string(link ? "a link" : "a file that is no safety copy of " + BaseName(path) +
                                                        " that a save made") +
                          " has that name, put there by " + who + ", which this folder lets only " + who +
                          " or an administrator remove",
                      "Please ask " + who + " or an administrator to remove " + name + ", then save again.");
}

/// The error e of the safety copy at copy, which stays beside the file at
/// path although the file was saved: the file saved, the copy named.
std::optional<FileError> LeftBeside(std::optional<FileError> e, const std::string& path, const std::string& copy) {
  if (!e) return e;
  e->saved = true;
  if (e->path.empty()) e->path = copy;
  e->description += ". " + BaseName(path) + " itself is saved; " + BaseName(copy) +
                    ", its safety copy, could not be removed after it";
  return e;
}

/// Writes bytes as the safety copy at copy of the file open in file (named
/// path), by renaming a new file over it: one that may be read and written
/// by whom the file may, as far as this user may give it that, and by its
/// owner (so that the next save, by whoever, can replace or clear it), and
/// by nobody else, private from its making until then. What stands at the
/// copy's name is never followed: a link there is refused. A copy that
/// another user left there is replaced, or written into where the folder
/// lets only its owner replace it, only where it can be known as a copy of
/// the file that a save made (KnownAsCopy); one that nobody may write is
/// not. (No name of the file itself stands there any more: ClearCopysName
/// has seen to that.) A failure names the copy.
std::optional<FileError> WriteCopy(const Target& file, const std::string& path, const std::string& copy,
                                   std::string_view bytes) {
  Target target(copy);
  if (auto e = LookAt(target, copy, true, false)) return WhyNotTheCopy(e, path, copy);
  std::string temp;
  std::optional<FileError> refused;
  const int made = NewFileFor(target.path, copy, temp, refused);
  if (made < 0) return OfTheCopy(refused, copy);
  Descriptor fd(made);
  (void)GiveAccess(file.fd, file.st, fd.get(), copy);
  LetTheOwnerWrite(fd.get(), file.st);
  auto e = FinishReplacement(fd, temp, target.path, copy, bytes);
  // In a folder where only a file's owner may replace it (a team's folder
  // with the sticky bit), a copy that another's save left there, which it
  // gave the file's group and access, is written into instead; one of our
  // own is never written so, nor a file that may not be such a copy.
  if (e && e->number == EPERM && target.st.st_uid != ::geteuid() && S_ISREG(target.st.st_mode)) {
    if (!KnownAsCopy(copy, target.fd, target.st, file)) return PlantedThere(EPERM, path, copy, target.st.st_uid, false);
    if (target.fd >= 0) e = RewriteOpenFile(target.fd, copy, bytes);
  }
  return WhyNotTheCopy(e, path, copy);
}

/// Removes the safety copy at copy of the file open in file, once a save
/// is done or where its file has gone (none open then). A name there is
/// never followed. One that another's save left in a folder where only its
/// owner may remove it (a team's folder with the sticky bit) is emptied
/// instead, where it can be known as a copy of the file that a save made:
/// it keeps nothing of the file, and its owner's next save removes it. A
/// failure names the copy.
std::optional<FileError> RemoveCopy(const std::string& copy, const Target& file) {
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return std::nullopt;
  auto e = RemoveFile(copy);
  if (e && e->number == EPERM) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool opened = fd >= 0 && ::fstat(fd, &st) == 0;
    if (opened && S_ISREG(st.st_mode) && st.st_uid != ::geteuid() && file.fd >= 0 &&
        KnownAsCopy(copy, fd, st, file)) {
      if (Truncate(fd, copy, 0) == 0) e.reset();
    } else if (st.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(copy))) {
      e = PlantedThere(EPERM, file.path, copy, st.st_uid, S_ISLNK(st.st_mode));
    }
    if (fd >= 0) ::close(fd);
  }
  return OfTheCopy(e, copy);
}

/// Writes bytes at the offset at of the file open as fd (named path), the
/// test seam asked first, as the step "write" (a failure there writes half
/// of them). An error number, or 0.
int WriteAt(int fd, const std::string& path, std::string_view bytes, off_t at) {
  const int injected = Fault("write", path);
  const std::size_t limit = injected != 0 ? bytes.size() / 2 : bytes.size();
  for (std::size_t done = 0; done < limit;) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, limit - done, at + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return injected;
}

/// Makes the file open as fd (named path) hold bytes and nothing else,
/// where it stands, flushed to disk, as RewriteOpenFile does, but so that
/// it reads as no bill (nor as any XML) until it holds them whole: its
/// first byte is made a NUL, flushed to disk before anything else is
/// written over it, and is given its own last, once the rest is written,
/// cut to length and flushed. A save cut short part way, even by a power
/// cut, leaves no mix of two contents that could be opened as either.
std::optional<FileError> RewriteFirstByteLast(int fd, const std::string& path, std::string_view bytes) {
  if (bytes.empty()) return RewriteOpenFile(fd, path, bytes);
  int e = WriteAt(fd, path, std::string_view("\0", 1), 0);
  if (e == 0) e = Flush(fd, path);
  if (e == 0) e = WriteAt(fd, path, bytes.substr(1), 1);
  if (e == 0) e = CutOffBeyond(fd, path, static_cast<off_t>(bytes.size()));
  if (e == 0) e = Flush(fd, path);
  if (e == 0) e = WriteAt(fd, path, bytes.substr(0, 1), 0);
  if (e == 0) e = Flush(fd, path);
  if (e != 0) return MakeFileError(e);
  return std::nullopt;
}

/// Makes the file open in target (named path) hold bytes, where it stands,
/// with its earlier content copied into copy first: a file of its own,
/// written whole and flushed to disk before the file is touched. Where a
/// step fails, the earlier content is written back and flushed, and the
/// safety copy cleared once it is; where even that fails, the error says
/// where the earlier content is.
std::optional<FileError> SaveInPlace(Target& target, const std::string& path, std::string_view bytes,
                                     const std::string& copy) {
  if (!target.readable) return MakeFileError(EACCES);
  if (const int e = Fault("copy", copy)) return OfTheCopy(MakeFileError(e), copy);
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  // The copy may be read by nobody the file may not be read by.
  if (auto e = WriteCopy(target, path, copy, old)) return e;
  const int fd = target.fd;
  auto restore = [&](int number) {
    FileError error = MakeFileError(number);
    bool written = Fault("restore", path) == 0;
    for (std::size_t done = 0; written && done < old.size();) {
      const ssize_t n = ::pwrite(fd, old.data() + done, old.size() - done, static_cast<off_t>(done));
      if (n > 0) done += static_cast<std::size_t>(n);
      else written = n < 0 && errno == EINTR;
    }
    // Cut as the new content was written: only where it is longer.
    if (written && CutOffBeyond(fd, path, static_cast<off_t>(old.size())) == 0 && Flush(fd, path) == 0)
      (void)RemoveCopy(copy, target);
    else
      error.description += ": the file may be damaged; its earlier content is kept in " + copy;
    return std::optional<FileError>(error);
  };
  // The room first, beyond what the file has: a disk too full for the
  // new content refuses it before a byte of the file is changed.
  if (bytes.size() > old.size() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    const int e = errno;
    (void)RemoveCopy(copy, target);
    return MakeFileError(e);
  }
  if (auto e = RewriteFirstByteLast(fd, path, bytes)) return restore(e->number);
  return std::nullopt;
}

/// Makes the safety copy at copy for a save that replaces the file open in
/// target (named path), where none stands: a second name of the file where
/// the file system allows it, else a copy, read through the descriptor
/// that holds the lock. made says whether this save made it. A copy that a
/// save cut short left is kept as it is: the file is not written where it
/// stands by this save, and the copy may hold the only whole content the
/// file had (where that save was writing it where it stands). Anything but
/// a file at the copy's name, or a file nobody may write, stops the save.
std::optional<FileError> KeepOrMakeCopy(Target& target, const std::string& path, const std::string& copy,
                                        bool& made) {
  made = false;
  if (const int e = Fault("copy", copy)) return OfTheCopy(MakeFileError(e), copy);
  struct stat st {};
  if (::lstat(copy.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)
      return WhyNotTheCopy(MakeFileError(S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? EACCES : EINVAL),
                           path, copy);
    // Cleared once the file is replaced: one that this user may neither
    // remove nor empty then stops the save first.
    if (st.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(copy)) &&
        ::faccessat(AT_FDCWD, copy.c_str(), W_OK, AT_EACCESS) != 0)
      return WhyNotTheCopy(MakeFileError(EPERM), path, copy);
    return std::nullopt;
  }
  made = true;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && Fault("link", copy) == 0 &&
      ::link(path.c_str(), copy.c_str()) == 0)
    return std::nullopt;
  if (!target.readable) return MakeFileError(EACCES);
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  return WriteCopy(target, path, copy, old);
}

/// Clears the copy's name of what a save of the file open in target may
/// not keep there, before anything else: a link (put there by anyone, to
/// have a save write the file's content where it leads), and a second name
/// of the file itself (left by a save cut short before its rename), so that
/// the copy is never the file itself. Where the folder lets only the owner
/// of what stands there remove it (the sticky bit), and that is another,
/// the save is refused, saying who may remove it; and so it is where a file
/// there that this user may not remove cannot be known as a copy of the
/// file that a save made.
std::optional<FileError> ClearCopysName(Target& target, const std::string& path, const std::string& copy) {
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return std::nullopt;
  const bool link = S_ISLNK(st.st_mode);
  const bool secondName = S_ISREG(st.st_mode) && target.st.st_nlink > 1 && Names(copy, target.st);
  if (!link && !secondName) {
    if (!S_ISREG(st.st_mode) || st.st_uid == ::geteuid() || !OnlyOwnersRemove(ParentFolder(copy))) return std::nullopt;
    const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    const bool known = fd >= 0 ? ::fstat(fd, &opened) == 0 && KnownAsCopy(copy, fd, opened, target)
                               : KnownAsCopy(copy, -1, st, target);
    if (fd >= 0) ::close(fd);
    if (known) return std::nullopt;
    return PlantedThere(EPERM, path, copy, st.st_uid, false);
  }
  if (auto e = RemoveFile(copy)) {
    if (e->number == EACCES) return FolderRefused(*e, copy);
    if (e->number != EPERM) return OfTheCopy(e, copy);
    if (link) return PlantedThere(EPERM, path, copy, st.st_uid, true);
    const std::string who = UserName(target.st.st_uid), name = BaseName(copy), file = BaseName(path);
    FileError refused = MakeFileError(EPERM);
    refused.description += ": " + name + " is the safety copy of " + file + ", and a save of " + file +
                           " that was cut short left it as a second name of " + file +
                           ", which this folder lets only its owner, " + who + ", or an administrator remove. " +
                           file + " itself is whole and untouched. Please ask " + who +
                           " or an administrator to save " + file + " or to remove " + name + ", then save again.";
    refused.path = copy;
    return refused;
  }
  if (::fstat(target.fd, &target.st) != 0) return MakeFileError(errno);
  return std::nullopt;
}

/// Saves over the file open in target, locked: by a new file renamed over
/// it where the new one can be given everything that says who may read
/// and write it and the file has no other name, else in place; and then
/// removes the safety copy, while the file at the name is still locked,
/// so that the copy is never one that the next save has made meanwhile.
/// Where only that removal fails, the error says the file is saved.
std::optional<FileError> SaveOver(Target& target, const std::string& path, std::string_view bytes,
                                  const std::string& copy) {
  if (auto e = ClearCopysName(target, path, copy)) return e;
  if (target.st.st_nlink <= 1) {
    std::string temp;
    std::optional<FileError> refused;
    const int made = NewFileFor(target.path, path, temp, refused);
    if (made < 0) return refused;
    Descriptor fd(made);
    if (GiveAccess(target.fd, target.st, fd.get(), path)) {
      bool madeCopy = false;
      if (auto e = KeepOrMakeCopy(target, path, copy, madeCopy)) {
        ::unlink(temp.c_str());
        return e;
      }
      auto e = FinishReplacement(fd, temp, target.path, path, bytes, true);
      if (e) {
        // Refused, the file is as it was: a copy this save made goes.
        if (madeCopy) ::unlink(copy.c_str());
        return e;
      }
      // The new file, the file at the name now, stays locked as it was
      // made (which a save that opens it meanwhile waits for) until its
      // copy is gone. It has all the access the file had, by which the
      // copy is judged.
      e = LeftBeside(RemoveCopy(copy, target), path, copy);
      if (const int closed = fd.Close(); closed != 0 && !e) e = MakeFileError(closed);
      return e;
    }
    ::unlink(temp.c_str());
  }
  if (auto e = SaveInPlace(target, path, bytes, copy)) return e;
  return LeftBeside(RemoveCopy(copy, target), path, copy);
}

/// The error number, saying that the backup at path cannot be written:
/// what stands at its name (what), put there by uid, which the folder lets
/// only them remove. The error names the backup.
FileError BackupInTheWay(int number, const std::string& path, const std::string& what, uid_t uid) {
  FileError e = MakeFileError(number);
  const std::string who = UserName(uid), name = BaseName(path);
  e.description += ": a backup is written under the name " + name + ", and " + what + " has that name, put there by " +
                   who + ", which this folder lets only " + who + " or an administrator remove. Please ask " + who +
                   " or an administrator to remove " + name + ", or choose another backup folder.";
  e.path = path;
  return e;
}

}  // namespace

std::optional<FileError> SaveBackup(const std::string& path, std::string_view bytes, const std::string& of) {
  // What stands at the name is never followed nor written into: a link
  // goes, and anything else is replaced by the rename.
  struct stat there {};
  if (::lstat(path.c_str(), &there) == 0) {
    if (S_ISDIR(there.st_mode)) return MakeFileError(EISDIR);
    if (S_ISLNK(there.st_mode) || (there.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(path)))) {
      if (!S_ISLNK(there.st_mode)) return BackupInTheWay(EPERM, path, "a file of theirs", there.st_uid);
      if (auto e = RemoveFile(path)) {
        if (e->number == EPERM) return BackupInTheWay(EPERM, path, "a link", there.st_uid);
        e->path = path;
        return e;
      }
    }
  }
  std::string temp;
  const int made = CreateReplacement(path, path, temp);
  if (made < 0) return FolderRefused(MakeFileError(-made), path);
  Descriptor fd(made);
  // The bill's access, as far as this user may give it; a bill never
  // saved has none to give, and its backup stays private.
  if (!of.empty()) {
    Descriptor bill(::open(of.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (bill.get() >= 0 && ::fstat(bill.get(), &st) == 0 && S_ISREG(st.st_mode))
      (void)GiveAccess(bill.get(), st, fd.get(), path);
  }
  auto e = FinishReplacement(fd, temp, path, path, bytes);
  if (e && e->number == EPERM && ::lstat(path.c_str(), &there) == 0)
    return BackupInTheWay(EPERM, path, S_ISLNK(there.st_mode) ? "a link" : "a file of theirs", there.st_uid);
  return e;
}

std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy) {
  const std::string followed = FollowedLink(path);
  // Another save that took the name while this one waited for the lock
  // sends it to look again: a few times at most, each for a save that ended.
  for (int looks = 0;; ++looks) {
    Target target(followed);
    if (auto e = LookAt(target, path)) return e;
    if (target.fd < 0) {
      if (auto e = Replace(target, path, bytes)) return FolderRefused(*e, followed);
      // A copy left beside a file of this name that has gone since is
      // nobody's earlier content; it is judged by the new file.
      Target saved(followed);
      (void)LookAt(saved, path);
      return LeftBeside(RemoveCopy(safetyCopy, saved), path, safetyCopy);
    }
    if (const int e = LockForSave(target.fd, F_WRLCK)) return BusyError(e);
    if (!Names(target.path, target.st)) {
      if (looks < 100) continue;
      return BusyError(EWOULDBLOCK);
    }
    // As it stands now that no other save may change it.
    if (::fstat(target.fd, &target.st) != 0) return MakeFileError(errno);
    return SaveOver(target, path, bytes, safetyCopy);
  }
}

FoundSafetyCopy FindSafetyCopy(const std::string& path, const std::string& safetyCopy) {
  FoundSafetyCopy found;
  // Looked at first, and opened only where it is a file of one name (a
  // device is never opened), and then known by what was opened.
  struct stat st {}, opened {};
  if (::lstat(safetyCopy.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return found;
  Descriptor fd(::open(safetyCopy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() >= 0 && (::fstat(fd.get(), &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino))
    return found;
  Target file(path);
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.fd < 0 || ::fstat(file.fd, &file.st) != 0 || !S_ISREG(file.st.st_mode) ||
      (file.st.st_dev == st.st_dev && file.st.st_ino == st.st_ino))
    return found;
  if (st.st_uid != ::geteuid() && !KnownAsCopy(safetyCopy, fd.get(), st, file)) return found;
  found.known = true;
  found.read = st.st_size == 0;
  if (found.read || fd.get() < 0) return found;
  (void)::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  found.read = !ReadWholeOpenFile(fd.get(), safetyCopy, found.bytes);
  return found;
}

}  // namespace qv
