#include "services/mdNamesWritten.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <string>

namespace qv::fileio {

std::string UserName(uid_t uid) {
  if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "user " + std::to_string(uid);
}

bool OnlyOwnersRemove(const std::string& folder) {
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && (st.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() &&
         ::geteuid() != 0;
}

namespace {

bool Mine(const struct stat& st) { return st.st_uid == ::geteuid(); }

/// The owner of the folder, where it can be looked at.
std::optional<uid_t> FolderOwner(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return st.st_uid;
}

/// Whether this user may remove what stands in folder (described by st):
/// the administrator may; anyone else where they may change the folder's
/// names, and it is theirs or the folder lets anyone remove it.
bool MayRemove(const struct stat& st, const std::string& folder) {
  if (::geteuid() == 0) return true;
  if (!Mine(st) && OnlyOwnersRemove(folder)) return false;
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

/// Whether a link (described by st) in folder may be followed by a save:
/// the user's own, the folder owner's or the administrator's. Anyone else
/// who may make names in the folder may put a link there, to have what the
/// save writes go where they say.
bool MayBeFollowed(const struct stat& st, const std::string& folder) {
  return Mine(st) || st.st_uid == 0 || FolderOwner(folder) == st.st_uid;
}

/// What stands at a name, said as the boxes say it.
std::string WhatItIs(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return "a link";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  return "a file";
}

/// Who put what stands in folder (described by st) there, and who alone
/// may remove it where the folder lets only its owner: nothing where it is
/// the user's own.
std::string PutThereBy(const struct stat& st, const std::string& folder) {
  if (Mine(st)) return {};
  const std::string who = UserName(st.st_uid);
  std::string said = ", put there by " + who;
  if (OnlyOwnersRemove(folder)) said += ", which this folder lets only " + who + " or an administrator remove";
  return said;
}

/// What the user is to do about what stands at path (described by st) to
/// have it gone: remove it, where they may; else ask who may.
std::string RemoveIt(const struct stat& st, const std::string& path) {
  const std::string folder = ParentFolder(path), name = BaseName(path);
  if (MayRemove(st, folder)) return "remove " + name;
  if (!Mine(st) && OnlyOwnersRemove(folder))
    return "ask " + UserName(st.st_uid) + " or an administrator to remove " + name;
  const auto owner = FolderOwner(folder);
  return "ask " + (owner ? "the folder's owner, " + UserName(*owner) + "," : std::string("the folder's owner")) +
         " or an administrator to remove " + name;
}

/// What a file's save says of what stands at its name that is no file
/// (described by st), as a read of it says, and who put it there.
FileError NoFileThere(const struct stat& st) {
  FileError e = MakeFileError(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  const std::string by = Mine(st) ? std::string() : ", put there by " + UserName(st.st_uid);
  if (S_ISDIR(st.st_mode)) {
    if (!by.empty()) e.description += ": this is a folder" + by + ". Please choose another name.";
    return e;
  }
  e.description += ": this is " + WhatItIs(st) + ", not a file" + by + ". Please choose another name.";
  return e;
}

}  // namespace

FileError InTheWay(int number, const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(number);
  e.path = use.path;
  const std::string name = BaseName(use.path), file = BaseName(use.of), folder = ParentFolder(use.path);
  const std::string by = PutThereBy(st, folder), remove = RemoveIt(st, use.path);
  const bool link = S_ISLNK(st.st_mode), aFile = S_ISREG(st.st_mode);
  switch (use.what) {
    case NameFor::kFile:
      if (!link && !aFile) return NoFileThere(st);
      e.description += ": " + name;
      if (link) {
        e.description += " is a link" + by +
                         ", and a save follows a link only where it is your own, the folder owner's or an "
                         "administrator's.";
      } else if ((st.st_mode & 0222) == 0) {
        e.description += " is a file of " + UserName(st.st_uid) + "'s that nobody may write. Nothing was written.";
        e.description += " Please choose another name.";
        return e;
      } else {
        e.description += " is a file of " + UserName(st.st_uid) + "'s" +
                         (OnlyOwnersRemove(folder) ? ", which this folder lets only " + UserName(st.st_uid) +
                                                         " or an administrator remove or replace"
                                                   : std::string()) +
                         ", and a save writes into another's file only where it is the very file that was opened "
                         "or last saved there.";
      }
      e.description += " Nothing was written. Please " + remove + ", or save under another name.";
      return e;
    case NameFor::kSafetyCopy: {
      std::string what;
      if (aFile && (st.st_mode & 0222) == 0) what = "the file that has that name may be written by nobody";
      else if (aFile && !Mine(st))
        what = "a file that is no safety copy of " + file + " that a save made has that name";
      else what = WhatItIs(st) + " has that name";
      // A link, or a file that was put there, is only ever to be removed;
      // anything else may be renamed.
      const bool onlyRemove = link || (aFile && !Mine(st) && (st.st_mode & 0222) != 0);
      if (saved) {
        e.description += ": " + file + " is saved; " + name +
                         ", its safety copy's name, could not be cleared after it: " + what + by + ". Please " +
                         remove + ".";
      } else {
        e.description += ": " + name + " is the safety copy of " + file +
                         ", which holds its earlier content while it is saved, and " + what + by + ". " + file +
                         " itself is untouched. Please " + remove + (onlyRemove ? "" : " or give it another name") +
                         ", then save again.";
      }
      return e;
    }
    case NameFor::kBackup:
      e.description += ": a backup is written under the name " + name + ", and " + WhatItIs(st) + " has that name" +
                       by + ". Please " + remove + ", or choose another backup folder.";
      return e;
    case NameFor::kDocument:
      e.description += ": " + WhatItIs(st) + " has that name" + by + ". Please " + remove +
                       ", or export to another folder.";
      return e;
  }
  return e;
}

FileError SecondNameInTheWay(int number, const NameUse& use, const struct stat& st) {
  FileError e = MakeFileError(number);
  const std::string who = UserName(st.st_uid), name = BaseName(use.path), file = BaseName(use.of);
  e.description += ": " + name + " is the safety copy of " + file + ", and a second name of " + file +
                   " itself has that name (as a save of " + file +
                   " that was cut short leaves, or anyone who may write it may make), which this folder lets only "
                   "its owner, " +
                   who + ", or an administrator remove. " + file + " itself is whole and untouched. Please ask " +
                   who + " or an administrator to save " + file + " or to remove " + name + ", then save again.";
  e.path = use.path;
  return e;
}

FileError LeftCopyInTheWay(int number, const NameUse& use, const struct stat& st) {
  FileError e = MakeFileError(number);
  const std::string who = UserName(st.st_uid), name = BaseName(use.path), file = BaseName(use.of);
  e.description += ": " + name + " is the safety copy of " + file +
                   ", which holds its earlier content while it is saved, and a save by " + who +
                   " that was cut short left it, which this folder lets only " + who +
                   " or an administrator remove. " + file + " itself is untouched. Please ask " + who +
                   " or an administrator to remove " + name + ", or " + who + " to save " + file +
                   ", then save again.";
  e.path = use.path;
  return e;
}

bool KnownAsCopy(const std::string& copy, int fd, const struct stat& st, const Target& file) {
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  const AccessOfAFile theCopy = AccessOfFile(fd, copy, st), theFile = AccessOfFile(file.fd, {}, file.st);
  // Its owner may change its access at will, and fill it: they must be one
  // who may read and write the file, as a save of theirs does.
  if (st.st_uid != 0 && (theFile.Of(st.st_uid) & 06) != 06) return false;
  return GivesNobodyMore(theCopy, theFile);
}

bool IsTheFileKnown(const std::string& path, int fd, const struct stat& st, const FileIdentity& known,
                    const std::string& name) {
  if (!S_ISREG(st.st_mode)) return false;
  if (st.st_dev == known.device && st.st_ino == known.inode) return true;
  // A save by its owner (or by the administrator, as its owner) replaces
  // the file by a new one of the same owner and access at its name.
  return name == known.path && st.st_dev == known.device && st.st_uid == known.owner &&
         GivesNobodyMore(AccessOfFile(fd, path, st), AccessOfIdentity(known));
}

namespace {

/// Whether the file at path (described by st, looked at by its name) is
/// what known says (fits), as told through what was opened there where it
/// can be opened, and by its name where not. Where the name leads to
/// another file once opened (another save replaced it meanwhile), none is
/// told, and it is to be looked at again.
std::optional<bool> AsOpened(const std::string& path, const struct stat& st,
                             const std::function<bool(int fd, const struct stat& st)>& fits) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fits(-1, st);
  struct stat opened {};
  const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
  const bool known = same && fits(fd, opened);
  ::close(fd);
  if (!same) return std::nullopt;
  return known;
}

AtTheName LookOnce(const NameUse& use, bool& again);

}  // namespace

AtTheName LookAtTheName(const NameUse& use) {
  // What another save replaces while it is looked at is looked at again:
  // a few times at most, each for a save that ended.
  for (int looks = 0;; ++looks) {
    bool again = false;
    AtTheName at = LookOnce(use, again);
    if (!again || looks >= 100) return at;
  }
}

namespace {

AtTheName LookOnce(const NameUse& use, bool& again) {
  AtTheName at;
  if (::lstat(use.path.c_str(), &at.st) != 0) return at;  // (a failure to look is the write's to say)
  const std::string folder = ParentFolder(use.path);
  const auto refuse = [&](int number) {
    at.may = MayDo::kRefuse;
    at.refusal = InTheWay(number, use, at.st);
    return at;
  };
  const auto replaceOrRefuse = [&] {
    if (!MayRemove(at.st, folder)) return refuse(EPERM);
    at.may = MayDo::kReplace;
    return at;
  };
  if (S_ISLNK(at.st.st_mode)) {
    if (use.what != NameFor::kFile) return replaceOrRefuse();
    if (!MayBeFollowed(at.st, folder)) return refuse(EPERM);
    at.may = MayDo::kFollow;
    return at;
  }
  if (S_ISDIR(at.st.st_mode)) return refuse(EISDIR);
  if (!S_ISREG(at.st.st_mode)) {
    if (use.what == NameFor::kFile || use.what == NameFor::kSafetyCopy) return refuse(EINVAL);
    return replaceOrRefuse();
  }
  const bool writable = (at.st.st_mode & 0222) != 0;
  switch (use.what) {
    case NameFor::kFile:
      // The user's own, read-only or not, is written as its save says.
      if (Mine(at.st)) break;
      if (!writable) return refuse(EACCES);
      if (use.known) {
        const auto known = AsOpened(use.path, at.st, [&](int fd, const struct stat& st) {
          return IsTheFileKnown(use.path, fd, st, *use.known, use.of);
        });
        if (!known) again = true;
        if (!known || *known) break;
      }
      return replaceOrRefuse();
    case NameFor::kSafetyCopy:
      if (!writable) return refuse(EACCES);
      if (Mine(at.st) || MayRemove(at.st, folder)) {
        at.may = MayDo::kReplace;
        return at;
      }
      // Where only its owner may remove it, a copy that their save left is
      // written into, and nothing else.
      if (use.file) {
        const auto known = AsOpened(use.path, at.st, [&](int fd, const struct stat& st) {
          return KnownAsCopy(use.path, fd, st, *use.file);
        });
        if (!known) again = true;
        if (!known || *known) break;
      }
      return refuse(EPERM);
    case NameFor::kBackup:
    case NameFor::kDocument:
      if (Mine(at.st)) {
        at.may = MayDo::kReplace;
        return at;
      }
      return replaceOrRefuse();
  }
  at.may = MayDo::kWrite;
  return at;
}

}  // namespace

std::optional<FileError> FollowedName(const std::string& path, std::string& followed, bool& namesNothing) {
  namesNothing = false;
  std::string at = path;
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    const bool there = ::lstat(at.c_str(), &st) == 0;
    if (!there || !S_ISLNK(st.st_mode)) {
      // A link that names nothing is replaced by the file written.
      namesNothing = !there && at != path;
      followed = namesNothing ? path : at;
      return std::nullopt;
    }
    if (!MayBeFollowed(st, ParentFolder(at))) return InTheWay(EPERM, {at, NameFor::kFile, path}, st);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
      followed = path;
      namesNothing = true;
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    at = target.starts_with('/') ? target : ParentFolder(at) + "/" + target;
  }
  return MakeFileError(ELOOP);
}

}  // namespace qv::fileio
