#include "services/mdNamesWritten.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string>
#include <vector>

namespace qv::fileio {

std::string UserName(uid_t uid) {
  if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  return "user " + std::to_string(uid);
}

bool OnlyOwnersRemove(const Folder& folder) {
  struct stat st {};
  return ::fstat(folder.get(), &st) == 0 && (st.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() &&
         ::geteuid() != 0;
}

namespace {

/// The administrator, who is never asked to ask anybody.
bool Administrator() { return ::geteuid() == 0; }

/// The owner of the folder, where it can be looked at.
std::optional<uid_t> FolderOwner(const Folder& folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0) return std::nullopt;
  return st.st_uid;
}

/// Whether this user may change the folder's names: write it and pass
/// through it.
bool MayChangeNames(const Folder& folder) {
  return ::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
}

/// Whether this user may remove what stands in folder (described by st):
/// the administrator may; anyone else where they may change the folder's
/// names, and it is theirs or the folder lets anyone remove it.
bool MayRemove(const struct stat& st, const Folder& folder) {
  if (Administrator()) return true;
  if (!Mine(st) && OnlyOwnersRemove(folder)) return false;
  return MayChangeNames(folder);
}

/// Whether a link (described by st) in folder may be followed by a save:
/// the user's own, the folder owner's or the administrator's. Anyone else
/// who may make names in the folder may put a link there, to have what the
/// save writes go where they say.
bool MayBeFollowed(const struct stat& st, const Folder& folder) {
  return Mine(st) || st.st_uid == 0 || FolderOwner(folder) == st.st_uid;
}

/// Whether a file of the user's own (described by st) at a name in folder
/// can only have been put there by the user: nobody else may change the
/// folder's names; or only a file's owner may move or remove it there, and
/// it has no other name (which another who may write it could have made
/// there, of a file of the user's elsewhere).
bool OnlyTheUserPutItThere(const struct stat& st, const Folder& folder) {
  if (!Mine(st)) return false;
  struct stat f {};
  const bool sticky = ::fstat(folder.get(), &f) == 0 && (f.st_mode & S_ISVTX) != 0;
  return (sticky && st.st_nlink == 1) || OnlyTheUserChangesNames(folder);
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

/// The error number of what stands at a name (described by st) that keeps
/// a write from it, the same wherever it is met: a folder, EISDIR; what is
/// no file, EINVAL; a file nobody may write, EACCES; anything else,
/// EPERM.
int NumberFor(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return EINVAL;
  if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return EACCES;
  return EPERM;
}

/// Who may remove what stands in folder (described by st), where the
/// folder lets only its owner: them, or an administrator; the
/// administrator, who may, is not told of others.
std::string OnlyTheyRemove(const struct stat& st, const Folder& folder, const char* verb = "remove") {
  if (Mine(st) || !OnlyOwnersRemove(folder)) return {};
  return ", which this folder lets only " + UserName(st.st_uid) + " or an administrator " + verb;
}

/// Who put what stands in folder (described by st) there, and who alone
/// may remove it where the folder lets only its owner: nothing where it is
/// the user's own.
std::string PutThereBy(const struct stat& st, const Folder& folder) {
  if (Mine(st)) return {};
  return ", put there by " + UserName(st.st_uid) + OnlyTheyRemove(st, folder);
}

/// What the user is to do about what stands at place (described by st) to
/// have it gone: remove it, where they may; else ask who may.
std::string RemoveIt(const struct stat& st, const Place& place) {
  if (MayRemove(st, place.folder)) return "remove " + place.name;
  if (!Mine(st) && OnlyOwnersRemove(place.folder))
    return "ask " + UserName(st.st_uid) + " or an administrator to remove " + place.name;
  const auto owner = FolderOwner(place.folder);
  return "ask " + (owner ? "the folder's owner, " + UserName(*owner) + "," : std::string("the folder's owner")) +
         " or an administrator to remove " + place.name;
}

/// What a file's save says of what stands at its name that is no file
/// (described by st), as a read of it says, and who put it there.
FileError NoFileThere(const struct stat& st) {
  FileError e = MakeFileError(NumberFor(st));
  const std::string by = Mine(st) ? std::string() : ", put there by " + UserName(st.st_uid);
  if (S_ISDIR(st.st_mode)) {
    if (!by.empty()) e.description += ": this is a folder" + by + ". Please choose another name.";
    return e;
  }
  e.description += ": this is " + WhatItIs(st) + ", not a file" + by + ". Please choose another name.";
  return e;
}

/// As InTheWay, for what stands at the safety copy's name of the file at
/// use.of: a second name of the file itself, which only its owner may
/// remove.
FileError SecondNameInTheWay(const NameUse& use, const struct stat& st) {
  FileError e = MakeFileError(EPERM);
  const std::string who = UserName(st.st_uid), name = use.place.name, file = BaseName(use.of);
  e.description += ": " + name + " is the safety copy of " + file + ", and a second name of " + file +
                   " itself has that name (as a save of " + file +
                   " that was cut short leaves, or anyone who may write it may make), which this folder lets only "
                   "its owner, " +
                   who + ", or an administrator remove. " + file + " itself is whole and untouched. Please ask " +
                   who + " or an administrator to save " + file + " or to remove " + name + ", then save again.";
  e.path = use.place.Path();
  return e;
}

}  // namespace

FileError InTheWay(const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(NumberFor(st));
  e.path = use.place.Path();
  const std::string name = use.place.name, file = BaseName(use.of);
  const Folder& folder = use.place.folder;
  const std::string by = PutThereBy(st, folder), remove = RemoveIt(st, use.place);
  const bool link = S_ISLNK(st.st_mode), aFile = S_ISREG(st.st_mode);
  switch (use.what) {
    case NameFor::kFile:
      if (!link && !aFile) return NoFileThere(st);
      e.description += ": " + name;
      if (link) {
        e.description += " is a link" + by + ".";
      } else if ((st.st_mode & 0222) == 0) {
        e.description += " is a file of " + UserName(st.st_uid) + "'s that nobody may write. Nothing was written.";
        e.description += " Please choose another name.";
        return e;
      } else {
        e.description += " is a file of " + UserName(st.st_uid) + "'s" + OnlyTheyRemove(st, folder, "remove or replace") +
                         ".";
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
        e.saved = true;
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

FileError TakenEachTime(const NameUse& use) {
  struct stat st {};
  if (::fstatat(use.place.folder.get(), use.place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !Mine(st))
    return InTheWay(use, st);
  FileError e = BusyError(EWOULDBLOCK);
  e.path = use.place.Path();
  return e;
}

FileError LinkOnTheWay(const NameUse& use, const struct stat& st) {
  FileError e = MakeFileError(EPERM);
  e.path = use.place.Path();
  const std::string to = BaseName(use.of);
  e.description += ": " + use.place.name + " is a link" + PutThereBy(st, use.place.folder) +
                   (to == use.place.name ? std::string() : ", on the way to " + to) +
                   ". Nothing was written. Please " + RemoveIt(st, use.place) + ", or choose another folder.";
  return e;
}

FileError LeftCopyInTheWay(const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(EPERM);
  const std::string who = UserName(st.st_uid), name = use.place.name, file = BaseName(use.of);
  if (saved) {
    e.description += ": " + file + " is saved; " + name +
                     ", its safety copy's name, could not be cleared after it: a copy that a save by " + who +
                     " that was cut short left has that name, which this folder lets only " + who +
                     " or an administrator remove. Please ask " + who + " or an administrator to remove " + name +
                     ", or " + who + " to save " + file + ".";
    e.saved = true;
  } else {
    e.description += ": " + name + " is the safety copy of " + file +
                     ", which holds its earlier content while it is saved, and a save by " + who +
                     " that was cut short left it, which this folder lets only " + who +
                     " or an administrator remove. " + file + " itself is untouched. Please ask " + who +
                     " or an administrator to remove " + name + ", or " + who + " to save " + file +
                     ", then save again.";
  }
  e.path = use.place.Path();
  return e;
}

bool KnownAsCopy(int fd, const struct stat& st, const Target& file) {
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  const AccessOfAFile theCopy = AccessOfFile(fd, {}, st), theFile = AccessOfFile(file.fd, {}, file.st);
  // Its owner may change its access at will, and fill it: they must be one
  // who may read and write the file, as a save of theirs does.
  if (st.st_uid != 0 && (theFile.Of(st.st_uid) & 06) != 06) return false;
  return GivesNobodyMore(theCopy, theFile);
}

bool IsACopyASaveMade(const AtTheName& at, const Target& file) {
  if (!S_ISREG(at.st.st_mode) || at.st.st_nlink != 1 || (file.fd >= 0 && SameFile(at.st, file.st))) return false;
  switch (at.may) {
    case MayDo::kWrite:
      return true;
    case MayDo::kReplace:
      return Mine(at.st) || (at.file && file.fd >= 0 && KnownAsCopy(*at.file, at.st, file));
    case MayDo::kMake:
    case MayDo::kFollow:
    case MayDo::kRefuse:
      return false;
  }
  return false;
}

bool IsTheFileKnown(const struct stat& st, const FileIdentity& known) {
  struct stat held {};
  return S_ISREG(st.st_mode) && known.file && ::fstat(*known.file, &held) == 0 && SameFile(held, st) &&
         st.st_uid == known.owner;
}

namespace {

/// Opens the file at place that was looked at as st, never following a
/// link, for reading and writing where it may be read, else for writing,
/// else (for a file that is only to be judged) for reading: into at, where
/// it is the very file looked at. False where another stands there once it
/// is open (to be looked at again).
bool OpenWhatWasLookedAt(const NameUse& use, AtTheName& at, int& failed) {
  failed = 0;
  mode_t notPlain = 0;
  const std::string path = use.place.Path();
  at.readable = true;
  int fd = OpenPlainFileAt(use.place, path, O_RDWR, notPlain);
  if (fd == -EACCES || fd == -EPERM || fd == -EROFS) {
    at.readable = false;
    fd = OpenPlainFileAt(use.place, path, O_WRONLY, notPlain);
  }
  if (fd == -EACCES || fd == -EPERM || fd == -EROFS) {
    at.readable = true;
    fd = OpenPlainFileAt(use.place, path, O_RDONLY, notPlain);
  }
  if (notPlain != 0) return false;
  if (fd < 0) {
    // What came to the name since it was looked at is looked at again; one
    // that cannot be opened is judged as it was looked at.
    failed = -fd;
    return failed != ENOENT && failed != ELOOP && failed != EISDIR && failed != ENOTDIR && failed != ENXIO;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !SameFile(opened, at.st)) {
    ::close(fd);
    return false;
  }
  at.st = opened;
  at.file = Hold(fd);
  return true;
}

/// Looks once at what stands at use.place (see LookAtTheName); again is
/// set where it changed while it was looked at.
AtTheName LookOnce(const NameUse& use, bool& again) {
  AtTheName at;
  const Folder& folder = use.place.folder;
  const bool known = use.what == NameFor::kFile && use.known;
  at.access = known ? NewAccess::kOfTheFileKnown : NewAccess::kOfANewFile;
  if (::fstatat(folder.get(), use.place.name.c_str(), &at.st, AT_SYMLINK_NOFOLLOW) != 0)
    return at;  // (a failure to look is the write's to say)
  const auto refuseWith = [&](FileError why) {
    at.may = MayDo::kRefuse;
    at.file.reset();
    at.refusal = std::move(why);
    return at;
  };
  const auto refuse = [&] { return refuseWith(InTheWay(use, at.st)); };
  const auto replaceOrRefuse = [&] {
    if (!MayRemove(at.st, folder)) return refuse();
    at.may = MayDo::kReplace;
    return at;
  };
  if (S_ISLNK(at.st.st_mode)) {
    if (use.what != NameFor::kFile) return replaceOrRefuse();
    if (!MayBeFollowed(at.st, folder)) return refuse();
    at.may = MayDo::kFollow;
    return at;
  }
  if (S_ISDIR(at.st.st_mode)) return refuse();
  if (!S_ISREG(at.st.st_mode)) {
    if (use.what == NameFor::kFile || use.what == NameFor::kSafetyCopy) return refuse();
    return replaceOrRefuse();
  }
  // A plain file: judged as it is open, and handed back so.
  int failed = 0;
  if (!OpenWhatWasLookedAt(use, at, failed)) {
    again = true;
    return at;
  }
  // A file's save writes what it opened: one that could not be opened for
  // any reason but its access (held by another) refuses it, saying why.
  if (use.what == NameFor::kFile && !at.file && failed != EACCES && failed != EPERM && failed != EROFS)
    return refuseWith(BusyError(failed));
  if (const int e = Fault("look", use.place.Path())) return refuseWith(MakeFileError(e));
  const bool writable = (at.st.st_mode & 0222) != 0;
  switch (use.what) {
    case NameFor::kFile:
      if (!writable) {
        // The user's own, which they may not write: as writing it says.
        if (!Mine(at.st)) return refuse();
        return refuseWith(MakeFileError(EACCES));
      }
      if (known && IsTheFileKnown(at.st, *use.known)) {
        at.may = MayDo::kWrite;
        return at;
      }
      // Anything else at the name of a file known, the user's own included,
      // is never written into. At another name, only a file that nobody
      // but the user could have put there is theirs to have written as its
      // save writes it; anything else is replaced, lending nothing.
      if (!known && OnlyTheUserPutItThere(at.st, folder)) {
        at.may = MayDo::kWrite;
        at.access = NewAccess::kOfTheFileThere;
        return at;
      }
      return replaceOrRefuse();
    case NameFor::kSafetyCopy:
      // A second name of the file itself goes first, so that the copy is
      // never the file.
      if (use.file && use.file->fd >= 0 && SameFile(at.st, use.file->st)) {
        // (Where the folder refuses the user any name, its removal says so.)
        if (MayRemove(at.st, folder) || !OnlyOwnersRemove(folder)) {
          at.may = MayDo::kReplace;
          return at;
        }
        return refuseWith(SecondNameInTheWay(use, at.st));
      }
      if (!writable) return refuse();
      if (Mine(at.st) || MayRemove(at.st, folder)) {
        at.may = MayDo::kReplace;
        return at;
      }
      // Where only its owner may remove it, a copy that their save left is
      // written into, and nothing else.
      if (use.file && use.file->fd >= 0 && at.file && KnownAsCopy(*at.file, at.st, *use.file)) {
        at.may = MayDo::kWrite;
        return at;
      }
      return refuse();
    case NameFor::kBackup:
    case NameFor::kDocument:
      if (OnlyTheUserPutItThere(at.st, folder)) at.access = NewAccess::kOfTheFileThere;
      return replaceOrRefuse();
  }
  return refuse();
}

}  // namespace

AtTheName LookAtTheName(const NameUse& use) {
  // What another save replaces while it is looked at is looked at again:
  // a few times at most, each for a save that ended. A name that changes
  // at every look is not judged, and nothing is written there.
  for (int looks = 0; looks < 100; ++looks) {
    bool again = false;
    AtTheName at = LookOnce(use, again);
    if (!again) return at;
  }
  AtTheName at;
  at.may = MayDo::kRefuse;
  at.refusal = MakeFileError(EAGAIN);
  at.refusal->description += ": what stands at " + use.place.name +
                             " changed each time it was looked at, so nothing was written. Please try again in a "
                             "moment.";
  at.refusal->path = use.place.Path();
  return at;
}

namespace {

/// The parts of a path, but for empty ones and ".".
std::deque<std::string> PartsOf(const std::string& path) {
  std::deque<std::string> parts;
  for (std::size_t at = 0; at <= path.size();) {
    const auto slash = path.find('/', at);
    const auto end = slash == std::string::npos ? path.size() : slash;
    if (end > at && path.compare(at, end - at, ".") != 0) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

/// Opens the root folder, or the working one, only reached.
int Start(bool root) { return ::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

/// Walks from the folder open as from (a descriptor this takes, only
/// reached) along the folders of path (relative to it, else from the root
/// where it starts with "/"), judging each link met as FindPlace says, and
/// holds the folder it ends in as folder (named said: the path the user
/// knows it by). use names what the walk is for, for a refusal's words.
std::optional<FileError> WalkFrom(int from, const std::string& base, const std::string& path, const std::string& said,
                                  NameFor what, const std::string& of, bool anyLink, Folder& folder) {
  Descriptor at(path.starts_with('/') ? (::close(from), Start(true)) : from);
  if (at.get() < 0) return MakeFileError(errno);
  // The path walked so far, as it is said (a link met is named by it).
  std::string walked = path.starts_with('/') ? std::string() : base;
  std::deque<std::string> parts = PartsOf(path);
  for (int links = 0; !parts.empty();) {
    const std::string part = parts.front();
    parts.pop_front();
    const int next = ::openat(at.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next >= 0) {
      at = Descriptor(next);
      walked = part == ".." ? ParentFolder(walked.empty() ? "/" : walked) : walked + "/" + part;
      continue;
    }
    const int failed = errno;
    struct stat st {};
    if (::fstatat(at.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return MakeFileError(failed);
    if (++links > 40) return MakeFileError(ELOOP);
    Folder here{Hold(::dup(at.get())), walked.empty() ? std::string("/") : walked};
    if (!anyLink && !MayBeFollowed(st, here)) return LinkOnTheWay({{here, part}, what, of}, st);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(at.get(), part.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return MakeFileError(n < 0 ? errno : ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    if (target.starts_with('/')) {
      at = Descriptor(Start(true));
      walked.clear();
    }
    if (at.get() < 0) return MakeFileError(errno);
    std::deque<std::string> led = PartsOf(target);
    parts.insert(parts.begin(), led.begin(), led.end());
  }
  // Readable where it may be, so that it can be flushed and its access
  // read; else only reached.
  const int readable = ::openat(at.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  folder = {Hold(readable >= 0 ? readable : at.Release()), said};
  return std::nullopt;
}

}  // namespace

std::optional<FileError> FindPlace(const std::string& path, Place& place, NameFor what, bool anyLink) {
  const std::string name = BaseName(path);
  if (name.empty() || name == "." || name == "..") return MakeFileError(EISDIR);
  const std::string folderPath = ParentFolder(path);
  place.name = name;
  return WalkFrom(Start(folderPath.starts_with('/')), ".", folderPath, folderPath, what, path, anyLink, place.folder);
}

std::optional<FileError> FindFolder(const std::string& path, Folder& folder, NameFor what) {
  return WalkFrom(Start(path.starts_with('/')), ".", path, path, what, path, false, folder);
}

std::optional<FileError> FollowedPlace(const std::string& path, Place& place, bool& namesNothing, bool anyLink) {
  Place named;
  if (auto e = FindPlace(path, named, NameFor::kFile, anyLink)) return e;
  return FollowFrom(named, path, place, namesNothing, anyLink);
}

std::optional<FileError> FollowFrom(const Place& named, const std::string& path, Place& place, bool& namesNothing,
                                    bool anyLink) {
  namesNothing = false;
  place = named;
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    const bool there = ::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there || !S_ISLNK(st.st_mode)) {
      // A link that names nothing is replaced by the file written.
      namesNothing = !there && links > 0;
      if (namesNothing) place = named;
      return std::nullopt;
    }
    if (!anyLink && !MayBeFollowed(st, place.folder)) return InTheWay({place, NameFor::kFile, path}, st);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(place.folder.get(), place.name.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
      place = named;
      namesNothing = true;
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    const std::string name = BaseName(target), folderPath = ParentFolder(target);
    if (name.empty() || name == "." || name == "..") return MakeFileError(EISDIR);
    // The folder the link leads to, from the link's own folder where it
    // leads there by a relative path.
    const std::string said = target.starts_with('/') ? folderPath
                             : folderPath == "."     ? place.folder.path
                                                     : place.folder.path + "/" + folderPath;
    Place next;
    next.name = name;
    const int from = target.starts_with('/') ? Start(true) : ::dup(place.folder.get());
    if (auto e = WalkFrom(from, place.folder.path, folderPath, said, NameFor::kFile, path, anyLink, next.folder)) {
      // A link into a folder that is not there names nothing.
      if (e->number != ENOENT && e->number != ENOTDIR) return e;
      place = named;
      namesNothing = true;
      return std::nullopt;
    }
    place = std::move(next);
  }
  return MakeFileError(ELOOP);
}

std::optional<FileError> LinkLeadsElsewhere(const FileIdentity& known, const Place& named) {
  struct stat st {};
  if (::fstatat(named.folder.get(), named.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
    return std::nullopt;
  FileError e = MakeFileError(EPERM);
  e.description += ": " + named.name + " is a link now" + (Mine(st) ? std::string() : ", put there by " + UserName(st.st_uid)) +
                   ", to a file in another folder than the one " + BaseName(known.path) +
                   " was opened from or last saved to. Nothing was written. Please remove " + named.name +
                   ", or save the bill under another name with File > Save As.";
  e.path = named.Path();
  return e;
}

std::optional<FileError> FolderNoLongerThere(const FileIdentity& known, const Place& place) {
  struct stat held {}, found {};
  if (!known.folder || ::fstat(*known.folder, &held) != 0) return std::nullopt;
  if (::fstat(place.folder.get(), &found) == 0 && SameFile(held, found)) return std::nullopt;
  FileError e = MakeFileError(EPERM);
  const std::string name = BaseName(known.path);
  e.description += ": the folder that " + name + " was opened from or last saved to is no longer at " +
                   place.folder.path + ": another folder stands at that path now" +
                   (Mine(found) ? std::string() : ", put there by " + UserName(found.st_uid)) +
                   ". Nothing was written there. Please save the bill under another name, in a folder of your "
                   "choosing, with File > Save As.";
  e.path = place.folder.path;
  return e;
}

}  // namespace qv::fileio
