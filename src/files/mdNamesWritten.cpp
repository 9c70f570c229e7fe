#include "files/mdNamesWritten.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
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

/// Who may remove what stands in folder (described by st) where the folder
/// lets only a file's owner remove it (the sticky bit): the file's owner,
/// the folder's owner where that is another (not the administrator), and
/// an administrator.
std::string WhoMayRemove(const struct stat& st, const Folder& folder) {
  const auto owner = FolderOwner(folder);
  if (!owner || *owner == st.st_uid || *owner == 0) return UserName(st.st_uid) + " or an administrator";
  return UserName(st.st_uid) + ", the folder's owner " + UserName(*owner) + ", or an administrator";
}

/// Who may remove what stands in folder (described by st), where the
/// folder lets only its owner: them, the folder's owner, or an
/// administrator; the administrator, who may, is not told of others.
std::string OnlyTheyRemove(const struct stat& st, const Folder& folder, const char* verb = "remove") {
  if (Mine(st) || !OnlyOwnersRemove(folder)) return {};
  return ", which this folder lets only " + WhoMayRemove(st, folder) + " " + verb;
}

/// Whose what stands at a name (described by st) is, as the boxes say it
/// after what it is (" of qvmember's"); nothing where it is the user's own.
/// Whose it is, never who put it there, which the program cannot know: in
/// a folder without the sticky bit, anyone who may change its names may
/// move another's file, link or folder to a name.
std::string Whose(const struct stat& st) { return Mine(st) ? std::string() : " of " + UserName(st.st_uid) + "'s"; }

/// What the user is to do about what stands at place (described by st) to
/// have it gone from its name: remove it (or, as verb says, rename it),
/// where they may; else ask who may.
std::string RemoveIt(const struct stat& st, const Place& place, const std::string& verb = "remove") {
  if (MayRemove(st, place.folder)) return verb + " " + place.name;
  if (!Mine(st) && OnlyOwnersRemove(place.folder))
    return "ask " + WhoMayRemove(st, place.folder) + " to " + verb + " " + place.name;
  const auto owner = FolderOwner(place.folder);
  return "ask " + (owner ? "the folder's owner, " + UserName(*owner) + "," : std::string("the folder's owner")) +
         " or an administrator to " + verb + " " + place.name;
}

/// What a file's save says of what stands at its name that is no file
/// (described by st), as a read of it says, and whose it is.
FileError NoFileThere(const struct stat& st) {
  FileError e = MakeFileError(NumberFor(st));
  if (S_ISDIR(st.st_mode)) {
    if (!Mine(st)) e.description += ": this is a folder" + Whose(st) + ". Please choose another name.";
    return e;
  }
  e.description += ": this is " + WhatItIs(st) + Whose(st) + ", not a file. Please choose another name.";
  return e;
}

/// As InTheWay, for what stands at the safety copy's name of the file at
/// use.of: a second name of the file itself, which only its owner may
/// remove.
FileError SecondNameInTheWay(const NameUse& use, const struct stat& st) {
  FileError e = MakeFileError(EPERM);
  const std::string who = UserName(st.st_uid), name = use.place.name, file = BaseName(use.of);
  const auto owner = FolderOwner(use.place.folder);
  const std::string folders =
      owner && *owner != st.st_uid && *owner != 0 ? " the folder's owner " + UserName(*owner) + "," : std::string();
  e.description += ": " + name + " is the safety copy of " + file + ", and a second name of " + file +
                   " itself has that name (as a save of " + file +
                   " that was cut short leaves, or anyone who may write it may make), which this folder lets only "
                   "its owner, " +
                   who + "," + folders + " or an administrator remove. " + file +
                   " itself is whole and untouched. Please ask " + who + " or an administrator to save " + file +
                   " or to remove " + name + (folders.empty() ? "" : ", or" + folders.substr(0, folders.size() - 1) +
                                                                       " to remove " + name) +
                   ", then save again.";
  e.path = use.place.Path();
  return e;
}

}  // namespace

FileError InTheWay(const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(NumberFor(st));
  e.path = use.place.Path();
  const std::string name = use.place.name, file = BaseName(use.of);
  const Folder& folder = use.place.folder;
  const std::string whose = Whose(st), onlyThey = OnlyTheyRemove(st, folder), remove = RemoveIt(st, use.place);
  const bool link = S_ISLNK(st.st_mode), aFile = S_ISREG(st.st_mode);
  switch (use.what) {
    case NameFor::kFile:
      if (!link && !aFile) {
        // Named by the path where it stands (a link on the way followed).
        FileError there = NoFileThere(st);
        if (e.path != use.of) there.path = e.path;
        return there;
      }
      e.description += ": " + name;
      if (link) {
        e.description += " is a link" + whose + onlyThey + ".";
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
      if (aFile && (st.st_mode & 0222) == 0) what = "the file" + whose + " that has that name may be written by nobody";
      else if (aFile && !Mine(st))
        what = "a file" + whose + " that is no safety copy of " + file + " that a save made has that name";
      else what = WhatItIs(st) + whose + " has that name";
      // A link, or a file that was put there, is only ever to be removed;
      // anything else may be renamed.
      const bool onlyRemove = link || (aFile && !Mine(st) && (st.st_mode & 0222) != 0);
      if (saved) {
        e.description += ": " + file + " is saved; " + name +
                         ", its safety copy's name, could not be cleared after it: " + what + onlyThey + ". Please " +
                         remove + ".";
        e.saved = true;
      } else {
        e.description += ": " + name + " is the safety copy of " + file +
                         ", which holds its earlier content while it is saved, and " + what + onlyThey + ". " + file +
                         " itself is untouched. Please " + remove + (onlyRemove ? "" : " or give it another name") +
                         ", then save again.";
      }
      return e;
    }
    case NameFor::kBackup:
      if (link) {
        // Whoever's it is and wherever it leads: a backup is a file of its
        // own, which never writes through a link nor takes its place.
        e.description += ": a backup is written under the name " + name + ", and a link" + whose +
                         " has that name" + OnlyTheyRemove(st, folder, "rename or remove") +
                         ". A backup is never written through a link, nor in its place, so none was made. Please " +
                         RemoveIt(st, use.place, "rename") + ", or choose another backup folder.";
        return e;
      }
      e.description += ": a backup is written under the name " + name + ", and " + WhatItIs(st) + whose +
                       " has that name" + onlyThey + ". Please " + remove + ", or choose another backup folder.";
      return e;
    case NameFor::kDocument:
      e.description += ": " + WhatItIs(st) + whose + " has that name" + onlyThey + ". Please " + remove +
                       ", or export to another folder.";
      return e;
  }
  return e;
}

FileError BackupIsTheBill(const NameUse& use, bool inItsFolder) {
  FileError e = MakeFileError(EEXIST);
  e.path = use.place.Path();
  const std::string name = use.place.name, bill = BaseName(use.of);
  e.description += ": a backup is written under the name " + name + " in the backup folder, and " +
                   (inItsFolder ? "that folder is the one " + bill + " itself is in, so the backup would be " + bill +
                                      " itself"
                                : name + " there is " + bill + " itself, by another name") +
                   ". A backup is a copy kept apart from the bill and never takes its place, so none was made. "
                   "Please choose another backup folder in Preferences.";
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
  e.description += ": " + use.place.name + " is a link" + Whose(st) + OnlyTheyRemove(st, use.place.folder) +
                   (to == use.place.name ? std::string() : ", on the way to " + to) +
                   ". Nothing was written. Please " + RemoveIt(st, use.place) + ", or choose another folder.";
  return e;
}

FileError LeftCopyInTheWay(const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(EPERM);
  const std::string who = UserName(st.st_uid), may = WhoMayRemove(st, use.place.folder), name = use.place.name,
                    file = BaseName(use.of);
  if (saved) {
    e.description += ": " + file + " is saved; " + name +
                     ", its safety copy's name, could not be cleared after it: a copy that a save by " + who +
                     " that was cut short left has that name, which this folder lets only " + may +
                     " remove. Please ask " + may + " to remove " + name + ", or " + who + " to save " + file + ".";
    e.saved = true;
  } else {
    e.description += ": " + name + " is the safety copy of " + file +
                     ", which holds its earlier content while it is saved, and a save by " + who +
                     " that was cut short left it, which this folder lets only " + may + " remove. " + file +
                     " itself is untouched. Please ask " + may + " to remove " + name + ", or " + who + " to save " +
                     file + ", then save again.";
  }
  e.path = use.place.Path();
  return e;
}

FileError UnknownsCopyInTheWay(const NameUse& use, const struct stat& st, bool saved) {
  FileError e = MakeFileError(EPERM);
  const std::string who = UserName(st.st_uid), may = WhoMayRemove(st, use.place.folder), name = use.place.name,
                    file = BaseName(use.of);
  const std::string left = name + ", beside " + file + ", was left by a save of " + who +
                           ", whom this machine does not know, so it cannot tell whether it is the safety copy of " +
                           file + " that a save of theirs left, holding its earlier content; it is left as it is";
  if (saved) {
    e.description += ": " + file + " is saved; " + left + ", which this folder lets only " + may +
                     " remove. Please ask " + may + " to remove " + name + ", or " + who + " to save " + file + ".";
    e.saved = true;
  } else {
    e.description += ": " + left + ", and this folder lets only " + may + " remove it. " + file +
                     " itself is untouched. Please ask " + may + " to remove " + name + ", or " + who + " to save " +
                     file + ", then save again.";
  }
  e.path = use.place.Path();
  return e;
}

FileError SaidOnceSaved(const NameUse& use, const verdict::Refuse& refused) {
  switch (refused.because) {
    case verdict::Refuse::Because::kInTheWay:
      return InTheWay(use, refused.st, true);
    case verdict::Refuse::Because::kLeftCopy:
      return LeftCopyInTheWay(use, refused.st, true);
    case verdict::Refuse::Because::kUnknownsCopy:
      return UnknownsCopyInTheWay(use, refused.st, true);
    case verdict::Refuse::Because::kOther:
      break;
  }
  FileError e = refused.why;
  e.saved = true;
  if (e.path.empty()) e.path = use.place.Path();
  e.description += " " + BaseName(use.of) + " itself is saved; " + use.place.name +
                   ", its safety copy's name, could not be cleared after it.";
  return e;
}

FileError NoLongerMayWrite(const NameUse& use, const struct stat& st, bool atItsName) {
  FileError e = MakeFileError(EACCES);
  const std::string name = use.place.name;
  if (Mine(st)) {
    e.description += ": " + name + " could not be opened for writing, though it is your own. " + name +
                     " itself is untouched.";
  } else if (use.known && !use.known->mayWrite) {
    const std::string owner = UserName(st.st_uid);
    e.description += ": you may not write " + name + ": its owner, " + owner + ", lets you read it only. " + name +
                     " itself is untouched. Please ask " + owner + " to let you write it.";
  } else {
    const std::string owner = UserName(st.st_uid);
    e.description += ": you may no longer write " + name + ": its owner, " + owner +
                     ", has changed who may since you opened it" +
                     (atItsName ? ". " + name + " itself is untouched. Please ask " + owner +
                                      " to let you write it again."
                                : ", and it no longer stands at its name (it was moved away or removed). Nothing "
                                  "was written.");
  }
  e.path = use.place.Path();
  return e;
}

AsCopy KnownAsCopy(int fd, const struct stat& st, const Target& file) {
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return AsCopy::kNot;
  const AccessOfAFile theCopy = AccessOfFile(fd, {}, st), theFile = AccessOfFile(file.fd, {}, file.st);
  if (!GivesNobodyMore(theCopy, theFile)) return AsCopy::kNot;
  // Its owner may change its access at will, and fill it: they must be one
  // who may read and write the file, as a save of theirs does. What a user
  // the machine does not know may do through their groups cannot be told,
  // unless the file names them.
  if (st.st_uid == 0 || (theFile.Of(st.st_uid) & 06) == 06) return AsCopy::kKnown;
  if (st.st_uid != theFile.owner && !theFile.Names(st.st_uid) && !UserKnown(st.st_uid)) return AsCopy::kCannotTell;
  return AsCopy::kNot;
}

bool IsACopyASaveMade(const AtTheName& at, const Target& file) {
  const auto ofItsOwn = [&](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && !(file.fd >= 0 && SameFile(st, file.st));
  };
  return std::visit(ForEach{[&](const verdict::Write& w) { return ofItsOwn(w.st); },
                            [&](const verdict::Replace& r) {
                              return ofItsOwn(r.st) &&
                                     (Mine(r.st) || (r.file && file.fd >= 0 &&
                                                     KnownAsCopy(*r.file, r.st, file) == AsCopy::kKnown));
                            },
                            [](const verdict::Make&) { return false; }, [](const verdict::Follow&) { return false; },
                            [](const verdict::Refuse&) { return false; }},
                    at);
}

bool SavedSince(int fd, const struct stat& st, const FileIdentity& known) {
  // Its content written since, or as the window read the file known: a save
  // that wrote its new file then and renamed it after (a slow drive takes
  // a while between the two).
  constexpr time_t kWhileASaveRuns = 600;
  const timespec& since = known.knownSince;
  if (!S_ISREG(st.st_mode) || st.st_mtim.tv_sec < since.tv_sec - kWhileASaveRuns) return false;
  // The owner's own, or, as every save of it gives them, one that gives
  // the owner what the file known gives them.
  struct stat file {};
  if (st.st_uid == known.owner || fd < 0 || !known.file || ::fstat(*known.file, &file) != 0)
    return st.st_uid == known.owner;
  const auto owners = static_cast<std::uint16_t>((file.st_mode >> 6) & 06);
  return (AccessOfFile(fd, {}, st).Of(file.st_uid) & owners) == owners;
}

bool NoLongerTold(const FileIdentity& known, int fd, const struct stat* there) {
  struct stat file {};
  if (!known.file || ::fstat(*known.file, &file) != 0) return true;
  return file.st_nlink == 0 && !(there && SavedSince(fd, *there, known));
}

std::optional<Gone> HowItIsGone(const FileIdentity& known, const verdict::Replace* there) {
  struct stat file {};
  if (!known.file || ::fstat(*known.file, &file) != 0) return std::nullopt;
  const bool aFileThere = there && S_ISREG(there->st.st_mode);
  if (aFileThere && SavedSince(there->file ? *there->file : -1, there->st, known)) return std::nullopt;
  Gone gone;
  if (there) gone.there = there->st;
  gone.nobodyElse = NoLongerTold(known, there && there->file ? *there->file : -1, there ? &there->st : nullptr);
  if (file.st_nlink == 0) {
    gone.how = aFileThere ? Gone::How::kReplaced : Gone::How::kRemoved;
    return gone;
  }
  gone.how = Gone::How::kMoved;
  std::string where(PATH_MAX, '\0');
  const std::string self = "/proc/self/fd/" + std::to_string(*known.file);
  const ssize_t n = ::readlink(self.c_str(), where.data(), where.size());
  if (n > 0 && static_cast<std::size_t>(n) < where.size() && where.starts_with('/')) {
    where.resize(static_cast<std::size_t>(n));
    if (!where.ends_with(" (deleted)")) gone.movedTo = where;
  }
  // A folder this user may not open is not named to them.
  gone.outOfReach = !gone.movedTo.empty() &&
                    ::faccessat(AT_FDCWD, ParentFolder(gone.movedTo).c_str(), X_OK, AT_EACCESS) != 0;
  // By its own times as it was known, not by the clock: a file the system
  // gives finer times than the clock's would else seem written to by the
  // very save that made it known.
  gone.changedSince = file.st_mtim.tv_sec != known.writtenAt.tv_sec ||
                      file.st_mtim.tv_nsec != known.writtenAt.tv_nsec || file.st_size != known.length;
  // A drive that keeps file times in whole steps (FAT and exFAT: two
  // seconds) gives a write made in the step of the file's time the very
  // time it had: where the file was known that close to its time, that it
  // keeps what it held cannot be told from its time and length.
  constexpr time_t kCoarsestTimeStep = 2;
  const timespec& at = known.writtenAt;
  gone.cannotTell = !gone.changedSince && at.tv_nsec == 0 && known.knownSince.tv_sec > at.tv_sec - kCoarsestTimeStep &&
                    known.knownSince.tv_sec < at.tv_sec + kCoarsestTimeStep;
  return gone;
}

namespace {

/// The name of the group gid, as the system knows it, else "group" and the
/// number.
std::string GroupName(gid_t gid) {
  std::vector<char> buffer(16384);
  group entry {}, *found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name &&
      *found->gr_name)
    return found->gr_name;
  return "group " + std::to_string(gid);
}

/// What rights say, as "may read and write it" says them.
std::string MayDo(std::uint16_t rights) {
  if ((rights & 06) == 06) return "may read and write it";
  return (rights & 04) != 0 ? "may read it" : "may write it";
}

/// Who may read and write the file of access (open as fd), as the
/// platform answers it: "you and qvowner may read and write it, and members
/// of qvteam may read it"; nobodyElse is set where only the user and those
/// the file names as users are given anything. Where a group or everyone
/// else is given anything, those the file keeps out by name are said too
/// ("…, but qvclerk and members of qvreviewers may not open it"), which
/// would else seem to be given it.
std::string WhoMayNow(const AccessOfAFile& access, bool& nobodyElse) {
  const uid_t me = ::geteuid();
  // Those given anything, in the order said: people first, those of the
  // same rights together ("you and qvowner"); then each group, and
  // everyone else.
  struct Given {
    std::vector<std::string> who;
    std::uint16_t rights;
  };
  std::vector<Given> given;
  const auto give = [&](std::string who, std::uint16_t rights, bool together) {
    rights &= 06;
    if (rights == 0) return;
    for (Given& g : given)
      if (together && g.rights == rights && !g.who.front().starts_with("members of ")) {
        g.who.push_back(std::move(who));
        return;
      }
    given.push_back({{std::move(who)}, rights});
  };
  std::vector<std::string> keptOut;
  give("you", access.Of(me), true);
  if (access.owner != me) give(UserName(access.owner), access.Of(access.owner), true);
  for (const AccessEntry& e : access.entries)
    if (e.tag == kUserEntry && e.id != me && e.id != access.owner) {
      if ((access.Gives(e) & 06) == 0) keptOut.push_back(UserName(static_cast<uid_t>(e.id)));
      give(UserName(static_cast<uid_t>(e.id)), access.Gives(e), true);
    }
  nobodyElse = true;
  for (const AccessEntry& e : access.entries) {
    const bool aGroup = e.tag == kGroupOwnerEntry || e.tag == kGroupEntry;
    if ((aGroup || e.tag == kOtherEntry) && (access.Gives(e) & 06) != 0) nobodyElse = false;
    if (aGroup) {
      std::string members =
          "members of " + GroupName(e.tag == kGroupOwnerEntry ? access.group : static_cast<gid_t>(e.id));
      if ((access.Gives(e) & 06) == 0) keptOut.push_back(members);
      give(std::move(members), access.Gives(e), false);
    }
    if (e.tag == kOtherEntry) give("everyone else", access.Gives(e), false);
  }
  const auto joined = [](const std::vector<std::string>& parts, const char* last) {
    std::string said;
    for (std::size_t i = 0; i < parts.size(); ++i)
      said += (i == 0 ? "" : i + 1 == parts.size() ? last : ", ") + parts[i];
    return said;
  };
  std::vector<std::string> each;
  for (const Given& g : given) each.push_back(joined(g.who, " and ") + " " + MayDo(g.rights));
  if (each.empty()) return "nobody may open it";
  std::string said = joined(each, ", and ");
  if (!nobodyElse && !keptOut.empty()) said += ", but " + joined(keptOut, " and ") + " may not open it";
  return said;
}

}  // namespace

FileError MadeAnew(const NameUse& use, const Gone& gone, int fd) {
  FileError e;
  e.saved = true;
  e.madeAnew = true;
  // Where the bill is made, not the way a folder link on its path took.
  const std::string folderNow = WhereTheFolderIsNow(use.place.folder);
  e.path = folderNow.empty() ? use.place.Path() : folderNow + "/" + use.place.name;
  const std::string name = use.place.name;
  const uid_t me = ::geteuid();
  const uid_t itsOwner = use.known ? use.known->owner : me;
  std::string what;
  switch (gone.how) {
    case Gone::How::kRemoved:
      what = "the file you opened had been removed (or replaced by another, which was then removed or moved away)";
      break;
    case Gone::How::kReplaced:
      what = "a file of " + UserName(gone.there.st_uid) + "'s that is no save of it stood there instead";
      break;
    case Gone::How::kMoved:
      if (gone.movedTo.empty()) what = "it had been moved away, and where to cannot be told";
      else if (gone.outOfReach) what = "it had been moved to a folder you may not open";
      else
        what = "it had been moved to " + gone.movedTo +
               (gone.changedSince ? ", which has been written to since you opened it"
                : gone.cannotTell ? ", which may have been written to since you last opened or saved it (its "
                                    "drive keeps file times too coarsely to tell)"
                                  : ", which keeps what it held before");
      break;
  }
  e.description = name + " was no longer at its name when you saved it: " + what + ". Your save made it anew there" +
                  (gone.how == Gone::How::kReplaced ? ", in place of that file" : "") + ".";
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return e;
  const AccessOfAFile access = AccessOfFile(fd, {}, st);
  bool nobodyElse = false;
  const std::string who = WhoMayNow(access, nobodyElse);
  e.description += " Now " + who;
  if (nobodyElse) {
    e.description += ", and nobody else may open it: members of " + GroupName(st.st_gid) +
                     " and everyone else were given nothing of it";
    if (gone.nobodyElse)
      e.description += itsOwner != me ? ", since who " + UserName(itsOwner) + " lets read it now cannot be told"
                                      : ", since who may read it now cannot be told";
  }
  e.description += ".";
  // Made the saver's, whoever else it gives something: its owner before
  // can no longer change that.
  if (st.st_uid == me && itsOwner != me)
    e.description += " It is your file now, and " + UserName(itsOwner) + " can no longer change who may read it" +
                     (nobodyElse ? ": to share it again, give those who should have it access to it." : ".");
  else if (nobodyElse)
    e.description += " To share it again, give those who should have it access to it.";
  return e;
}

bool IsTheFileKnown(const struct stat& st, const FileIdentity& known) {
  struct stat held {};
  return S_ISREG(st.st_mode) && known.file && ::fstat(*known.file, &held) == 0 && SameFile(held, st) &&
         st.st_uid == known.owner;
}

namespace {

/// Whether this user may write a file of the access given, as the platform
/// decides it for them (their own groups, as this process has them).
bool ThisUserMayWrite(const AccessOfAFile& access) { return ::geteuid() == 0 || (access.Of(::geteuid()) & 02) != 0; }

/// The refusal of a save of the file known (use.known) where another file
/// stands at its name (described by st) that the save may not replace: a
/// save of it made since the window read it, by whom, and how to see it;
/// else that the file no longer stands at its name, and what does, moved
/// there since. Never that anybody remove or replace what stands there:
/// it may be the file itself, saved anew.
FileError NotTheFileRead(const NameUse& use, int fd, const struct stat& st) {
  FileError e = MakeFileError(EPERM);
  const std::string name = use.place.name, who = UserName(st.st_uid);
  const Folder& folder = use.place.folder;
  if (SavedSince(fd, st, *use.known)) {
    e.description += ": " + who + " saved " + name + " since you opened it";
    if (!Mine(st) && OnlyOwnersRemove(folder))
      e.description += ", and this folder lets only " + WhoMayRemove(st, folder) + " replace that save";
    else if (!Mine(st))
      e.description += ", and that save does not let you write it";
    e.description += ". Nothing was written. To see " + who + "'s save, open " + name + " again.";
  } else {
    e.description += ": " + name + " no longer stands at its name: " + WhatItIs(st) + " of " + who +
                     "'s that is no save of " + name + " since you opened it stands there now. Nothing was written.";
  }
  e.path = use.place.Path();
  return e;
}

/// Why the file known (use.known) may not be made anew at its name, where
/// it no longer stands there: its owner no longer lets this user write it,
/// as it stands now; or the file at its name (described by st; writable
/// where the judge could open it for writing) is its owner's and does not
/// let them either: a save of theirs since (which changed who may), or
/// another file of theirs moved there. None where it may.
std::optional<FileError> WhyNotMadeAnew(const NameUse& use, int fd, const struct stat& there, bool writable) {
  struct stat file {};
  if (!use.known || !use.known->file || ::fstat(*use.known->file, &file) != 0) return std::nullopt;
  if (!ThisUserMayWrite(AccessOfFile(*use.known->file, {}, file)))
    return NoLongerMayWrite(use, file, there.st_mode != 0);
  if (S_ISREG(there.st_mode) && there.st_uid == file.st_uid && !writable) {
    if (SavedSince(fd, there, *use.known)) return NoLongerMayWrite(use, there);
    return NotTheFileRead(use, fd, there);
  }
  return std::nullopt;
}

/// What the judge opened of a plain file it looked at.
struct Opened {
  HeldDescriptor file;    // none where it could not be reached at all
  bool readable = false;  // open for reading
  bool writable = false;  // open for writing
  int failed = 0;         // why it could not be opened for reading or writing
};

/// True where an opening failed for the file's access (or its file
/// system's), which the judge judges as it was looked at.
bool ForItsAccess(int e) { return e == EACCES || e == EPERM || e == EROFS; }

/// Opens the file at place that was looked at as st, never following a
/// link, for reading and writing where it may be read, else for writing,
/// else for reading, else (for a file that is only to be judged) only
/// reached: into opened, and st as it is open, where it is the very file
/// looked at. False where another stands there once it is open (to be
/// looked at again).
bool OpenWhatWasLookedAt(const NameUse& use, struct stat& st, Opened& opened) {
  mode_t notPlain = 0;
  const std::string path = use.place.Path();
  int fd = OpenPlainFileAt(use.place, path, O_RDWR, notPlain);
  int how = O_RDWR;
  for (const int flags : {O_WRONLY, O_RDONLY}) {
    if (notPlain != 0 || fd >= 0 || !ForItsAccess(-fd)) break;
    fd = OpenPlainFileAt(use.place, path, flags, notPlain);
    how = flags;
  }
  if (notPlain != 0) return false;
  if (fd < 0) {
    opened.failed = -fd;
    // What came to the name since it was looked at is looked at again.
    if (opened.failed == ENOENT || opened.failed == ELOOP || opened.failed == EISDIR ||
        opened.failed == ENOTDIR || opened.failed == ENXIO)
      return false;
    // One that this user may neither read nor write is only reached, so
    // that its access is read from the very file judged.
    fd = ::openat(use.place.folder.get(), use.place.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return true;  // judged as it was looked at
    how = O_PATH;
  }
  struct stat now {};
  if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || !SameFile(now, st)) {
    ::close(fd);
    return false;
  }
  st = now;
  opened.file = Hold(fd);
  opened.readable = how == O_RDWR || how == O_RDONLY;
  opened.writable = how == O_RDWR || how == O_WRONLY;
  return true;
}

/// The refusal of a write whose look at what stands at its name failed
/// with e, for another reason than that nothing stands there.
FileError CannotLook(const NameUse& use, int e) {
  FileError error = MakeFileError(e);
  error.description += ": what stands at " + use.place.name + " could not be looked at, so nothing was written.";
  error.path = use.place.Path();
  return error;
}

/// Looks once at what stands at use.place (see LookAtTheName); again is
/// set where it changed while it was looked at.
AtTheName LookOnce(const NameUse& use, bool& again) {
  using verdict::Refuse;
  const Folder& folder = use.place.folder;
  const bool known = use.what == NameFor::kFile && use.known;
  struct stat st {};
  if (::fstatat(folder.get(), use.place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return NothingAtTheName(use);
    return Refuse{CannotLook(use, errno), {}, Refuse::Because::kOther};
  }
  const auto refuseWith = [&](FileError why, Refuse::Because because = Refuse::Because::kOther) {
    return AtTheName(Refuse{std::move(why), st, because});
  };
  const auto refuse = [&] { return refuseWith(InTheWay(use, st), Refuse::Because::kInTheWay); };
  const auto replaceOrRefuse = [&](NewAccess access, HeldDescriptor file) {
    if (!MayRemove(st, folder)) return refuse();
    return AtTheName(verdict::Replace{access, st, std::move(file)});
  };
  if (S_ISLNK(st.st_mode)) {
    // A backup never takes the place of a link, nor goes where it leads:
    // it may be the user's own link to the bill, or to a colleague's.
    if (use.what == NameFor::kBackup) return refuse();
    // A link lends nothing to what replaces it.
    if (use.what != NameFor::kFile) return replaceOrRefuse(NewAccess::kOfANewFile, nullptr);
    if (!MayBeFollowed(st, folder)) return refuse();
    return verdict::Follow{st};
  }
  if (S_ISDIR(st.st_mode)) return refuse();
  if (!S_ISREG(st.st_mode)) {
    if (use.what == NameFor::kFile || use.what == NameFor::kSafetyCopy) return refuse();
    return replaceOrRefuse(NewAccess::kOfANewFile, nullptr);
  }
  // A plain file: judged as it is open, and handed back so.
  Opened opened;
  if (!OpenWhatWasLookedAt(use, st, opened)) {
    again = true;
    return verdict::Make{};
  }
  // A file's save writes what it opened: one that could not be opened for
  // any reason but its access (held by another) refuses it, saying why.
  if (use.what == NameFor::kFile && opened.failed != 0 && !ForItsAccess(opened.failed))
    return refuseWith(BusyError(opened.failed));
  if (const int e = Fault("look", use.place.Path())) return refuseWith(MakeFileError(e));
  const bool writable = (st.st_mode & 0222) != 0;
  switch (use.what) {
    case NameFor::kFile:
      if (!writable) {
        // The user's own, which they may not write: as writing it says.
        if (!Mine(st)) return refuse();
        return refuseWith(MakeFileError(EACCES));
      }
      if (known && IsTheFileKnown(st, *use.known)) {
        // The very file known, written only through what was opened for
        // writing: one its owner no longer lets this user write is left
        // as it is.
        if (auto file = FileToWrite::From(opened.writable ? opened.file : nullptr))
          return verdict::Write{std::move(*file), st, opened.readable};
        return refuseWith(NoLongerMayWrite(use, st));
      }
      // Anything else at the name of a file known, the user's own
      // included, is never written into; nor at any other name, where
      // what replaces it gives nobody more than it gave.
      // The file known made anew in place of another of its owner's (their
      // save replaced it) only where both still let this user write.
      if (known) {
        const int fd = opened.file ? *opened.file : -1;
        if (auto refused = WhyNotMadeAnew(use, fd, st, opened.writable)) return refuseWith(std::move(*refused));
        // Where the folder lets only its owner replace it: a save made since,
        // or a file moved there, said as such.
        if (!MayRemove(st, folder)) return refuseWith(NotTheFileRead(use, fd, st));
        return AtTheName(verdict::Replace{NewAccess::kOfTheFileKnown, st, opened.file});
      }
      // At another name, a file of the user's own that nobody but the user
      // could have put there is written as its save writes it (the file
      // that replaces it given no more than it gave, nor than a new file
      // there).
      if (OnlyTheUserPutItThere(st, folder))
        if (auto file = FileToWrite::From(opened.writable ? opened.file : nullptr))
          return verdict::Write{std::move(*file), st, opened.readable};
      return replaceOrRefuse(NewAccess::kNoMoreThanThere, opened.file);
    case NameFor::kSafetyCopy:
      // A second name of the file itself goes first, so that the copy is
      // never the file.
      if (use.file && use.file->fd >= 0 && SameFile(st, use.file->st)) {
        // (Where the folder refuses the user any name, its removal says so.)
        if (MayRemove(st, folder) || !OnlyOwnersRemove(folder))
          return AtTheName(verdict::Replace{NewAccess::kOfANewFile, st, opened.file});
        return refuseWith(SecondNameInTheWay(use, st));
      }
      if (!writable) return refuse();
      if (Mine(st) || MayRemove(st, folder))
        return AtTheName(verdict::Replace{NewAccess::kOfANewFile, st, opened.file});
      // Where only its owner may remove it, a copy that their save left is
      // written into, and nothing else; one of a user the machine does not
      // know cannot be told, and is said so.
      if (use.file && use.file->fd >= 0 && opened.file) {
        switch (KnownAsCopy(*opened.file, st, *use.file)) {
          case AsCopy::kKnown:
            if (auto file = FileToWrite::From(opened.writable ? opened.file : nullptr))
              return verdict::Write{std::move(*file), st, opened.readable};
            return refuseWith(LeftCopyInTheWay(use, st), Refuse::Because::kLeftCopy);
          case AsCopy::kCannotTell:
            return refuseWith(UnknownsCopyInTheWay(use, st), Refuse::Because::kUnknownsCopy);
          case AsCopy::kNot:
            break;
        }
      }
      return refuse();
    case NameFor::kBackup:
    case NameFor::kDocument:
      return replaceOrRefuse(NewAccess::kNoMoreThanThere, opened.file);
  }
  return refuse();
}

}  // namespace

AtTheName ALinkThatNamesNothing(const NameUse& use) {
  AtTheName at = NothingAtTheName(use);
  struct stat st {};
  if (const auto* made = std::get_if<verdict::Make>(&at);
      made && ::fstatat(use.place.folder.get(), use.place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(st.st_mode))
    return verdict::Replace{made->access, st, nullptr};
  return at;
}

AtTheName NothingAtTheName(const NameUse& use) {
  if (use.what != NameFor::kFile || !use.known) return verdict::Make{NewAccess::kOfANewFile};
  if (auto refused = WhyNotMadeAnew(use, -1, {}, false))
    return verdict::Refuse{std::move(*refused), {}, verdict::Refuse::Because::kOther};
  return verdict::Make{NewAccess::kOfTheFileKnown};
}

std::optional<FileError> WhyNotMadeAnewNow(const NameUse& use, const verdict::Replace* there) {
  if (use.what != NameFor::kFile || !use.known) return std::nullopt;
  struct stat st {};
  if (!there || !S_ISREG(there->st.st_mode)) return WhyNotMadeAnew(use, -1, st, false);
  if (!there->file || ::fstat(*there->file, &st) != 0) return std::nullopt;
  return WhyNotMadeAnew(use, *there->file, st, ThisUserMayWrite(AccessOfFile(*there->file, {}, st)));
}

std::optional<FileToWrite> FileToWrite::From(HeldDescriptor file) {
  if (!file || *file < 0) return std::nullopt;
  const int flags = ::fcntl(*file, F_GETFL);
  if (flags < 0 || (flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY) return std::nullopt;
  return FileToWrite(std::move(file));
}

std::optional<FileError> RefusalIn(const AtTheName& at) {
  if (const auto* refused = std::get_if<verdict::Refuse>(&at)) return refused->why;
  return std::nullopt;
}

AtTheName LookAtTheName(const NameUse& use) {
  // What another save replaces while it is looked at is looked at again:
  // a few times at most, each for a save that ended. A name that changes
  // at every look is not judged, and nothing is written there.
  for (int looks = 0; looks < 100; ++looks) {
    bool again = false;
    AtTheName at = LookOnce(use, again);
    if (!again) return at;
  }
  FileError why = MakeFileError(EAGAIN);
  why.description += ": what stands at " + use.place.name +
                     " changed each time it was looked at, so nothing was written. Please try again in a moment.";
  why.path = use.place.Path();
  return verdict::Refuse{std::move(why), {}, verdict::Refuse::Because::kOther};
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

/// path with its "." and ".." parts taken away as they read, where a path
/// is to be said and where the folder is cannot be told.
std::string Lexically(const std::string& path) {
  std::string plain = std::filesystem::path(path).lexically_normal().string();
  while (plain.size() > 1 && plain.ends_with('/')) plain.pop_back();
  return plain.empty() ? std::string(".") : plain;
}

/// Opens the root folder, or the working one, only reached.
int Start(bool root) { return ::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

/// Walks from the folder open as from (a descriptor this takes, only
/// reached) along the folders of path (relative to it, else from the root
/// where it starts with "/"), judging each link met as FindPlace says, and
/// holds the folder it ends in as folder (named said: the path the user
/// knows it by). use names what the walk is for, for a refusal's words.
/// Where no folder stands on the way, ledInto (where given) is the path
/// the walk was on, from where it got to as the system gives that
/// folder's path.
std::optional<FileError> WalkFrom(int from, const std::string& base, const std::string& path, const std::string& said,
                                  NameFor what, const std::string& of, bool anyLink, Folder& folder,
                                  std::string* ledInto = nullptr) {
  Descriptor at(path.starts_with('/') ? (::close(from), Start(true)) : from);
  if (at.get() < 0) return MakeFileError(errno);
  // The path walked so far, as it is said (a link met is named by it).
  std::string walked = path.starts_with('/') ? std::string() : base;
  std::deque<std::string> parts = PartsOf(path);
  // The last link met on the way, by its name, as it was looked at.
  std::string lastLink;
  struct stat lastLinkSt {};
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
    if (::fstatat(at.get(), part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) {
      FileError e = MakeFileError(failed);
      if (failed != ENOENT && failed != ENOTDIR) return e;
      // No folder at part: named by where the folder the walk got to is,
      // not by the way the links took to it.
      std::string here = WhereTheFolderIsNow(Folder{Hold(::dup(at.get())), {}});
      if (here.empty()) here = walked.empty() ? std::string("/") : walked;
      const std::string noFolder = (here == "/" ? std::string() : here) + "/" + part;
      if (ledInto) {
        *ledInto = noFolder;
        for (const std::string& rest : parts) *ledInto += "/" + rest;
      }
      // Met after a link, which the user may not know leads nowhere: said.
      if (!lastLink.empty())
        e.description += ": " + lastLink + " is a link" + Whose(lastLinkSt) + " on the way to " + BaseName(of) +
                         ", and no folder stands at " + noFolder + "." + (anyLink ? "" : " Nothing was written.");
      return e;
    }
    if (++links > 40) return MakeFileError(ELOOP);
    lastLink = part;
    lastLinkSt = st;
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
                                    bool anyLink, Place* ledTo, std::string* ledToPath) {
  namesNothing = false;
  place = named;
  if (ledToPath) ledToPath->clear();
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    const bool there = ::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there || !S_ISLNK(st.st_mode)) {
      // A link that names nothing: where it leads, for the caller to judge.
      namesNothing = !there && links > 0;
      if (namesNothing) {
        if (ledTo) *ledTo = place;
        if (ledToPath) *ledToPath = place.Path();
        place = named;
      }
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
    std::string ledInto;
    if (auto e = WalkFrom(from, place.folder.path, folderPath, said, NameFor::kFile, path, anyLink, next.folder,
                          &ledInto)) {
      // A link into a folder that is not there names nothing.
      if (e->number != ENOENT && e->number != ENOTDIR) return e;
      if (ledToPath) *ledToPath = (ledInto.empty() ? Lexically(said) : ledInto) + "/" + name;
      place = named;
      namesNothing = true;
      return std::nullopt;
    }
    // Said by where the folder is, not by the way the link took to it
    // ("Desktop/../cases").
    if (std::string where = WhereTheFolderIsNow(next.folder); !where.empty()) next.folder.path = std::move(where);
    else next.folder.path = Lexically(said);
    place = std::move(next);
  }
  return MakeFileError(ELOOP);
}

std::optional<FileError> LinkLeadsElsewhere(const FileIdentity& known, const Place& named, const Place& place) {
  struct stat st {};
  if (::fstatat(named.folder.get(), named.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
    return std::nullopt;
  // A link that stood there as the file was known (the user opened it
  // through it) leads elsewhere now; any other came since.
  const timespec& since = known.knownSince;
  const bool stoodThere = st.st_ctim.tv_sec < since.tv_sec ||
                          (st.st_ctim.tv_sec == since.tv_sec && st.st_ctim.tv_nsec < since.tv_nsec);
  // What stands where it leads: a file, or else what it is, or nothing,
  // named by where it stands.
  struct stat there {};
  const bool something =
      place.folder.fd && ::fstatat(place.folder.get(), place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  const std::string folderNow = WhereTheFolderIsNow(place.folder);
  const std::string at = (folderNow.empty() ? place.folder.path : folderNow) + "/" + place.name;
  const std::string bill = BaseName(known.path);
  std::string to;
  if (something && S_ISREG(there.st_mode)) to = "a file in another folder than the one " + bill;
  else if (something) to = WhatItIs(there) + ", " + at + ", not to a file in the folder that " + bill;
  else to = at + ", where nothing stands, not to a file in the folder that " + bill;
  FileError e = MakeFileError(EPERM);
  // (What keeps the changes meanwhile, a Save As, the save's caller says.)
  e.description += ": " + named.name + (stoodThere ? " is a link" + Whose(st) + " that leads now to "
                                                   : " is now a link" + Whose(st) + " that leads to ") +
                   to + " was opened from or last saved to. Nothing was written.";
  e.path = named.Path();
  return e;
}

std::optional<FileError> LeadsToAnotherName(const FileIdentity& known, const Place& named, const Place& place) {
  if (known.name.empty() || place.name == known.name) return std::nullopt;
  struct stat at {}, there {};
  const bool something = ::fstatat(place.folder.get(), place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
  // The file known itself under another name (its user renamed it, and
  // turned the link to it): a way to it, as good as its own name.
  if (something && IsTheFileKnown(there, known)) return std::nullopt;
  const bool aLink = ::fstatat(named.folder.get(), named.name.c_str(), &at, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISLNK(at.st_mode);
  FileError e = MakeFileError(EPERM);
  const std::string bill = known.name;
  if (aLink) {
    const std::string what = !something              ? std::string(", where nothing has that name")
                             : S_ISREG(there.st_mode) ? ", another file"
                                                      : ", " + WhatItIs(there);
    e.description += ": " + named.name + " is a link" + Whose(at) + " that leads now to " + place.name + what +
                     " in the folder that " + bill + " was opened from or last saved to (" + place.folder.path +
                     "), not to " + bill + " itself.";
  } else {
    e.description += ": " + named.name + " no longer leads to " + bill + ": " +
                     (something ? WhatItIs(there) + Whose(there) : std::string("nothing")) + " stands at its name now.";
  }
  e.description += " Nothing was written.";
  e.path = named.Path();
  return e;
}

namespace {

/// The first folder on path that does not stand: path itself where each
/// does.
std::string FirstFolderNotThere(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || slash == std::string::npos) return folder;
  }
}

}  // namespace

FileError LinkIntoNothing(const Place& named, const std::string& ledTo, const FileIdentity* known) {
  struct stat st {};
  const bool aLink = ::fstatat(named.folder.get(), named.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISLNK(st.st_mode);
  FileError e = MakeFileError(ENOENT);
  // Where it leads, as the system finds the way, and the first folder on
  // it that is not there.
  const std::string to = ledTo.empty() ? std::string(" that leads nowhere that can be told")
                                       : " to " + ledTo + ", and no folder stands at " +
                                             FirstFolderNotThere(ParentFolder(ledTo));
  e.description += ": " + named.name + " is a link" + (aLink ? Whose(st) : std::string()) + to +
                   ". Nothing was written.";
  if (known) {
    const std::string now = WhereTheFolderIsNow(Folder{known->folder, {}});
    if (!now.empty() && now != known->folderWasAt)
      e.description += " The folder that " + known->name + " was opened from or last saved to is at " + now +
                       " now: to go on with " + known->name + " there, open it from there.";
  } else {
    e.description += " Please choose another name.";
  }
  e.path = named.Path();
  return e;
}

std::string WhereTheFolderIsNow(const Folder& folder) {
  if (!folder.fd) return {};
  std::string where(PATH_MAX, '\0');
  const std::string link = "/proc/self/fd/" + std::to_string(*folder.fd);
  const ssize_t n = ::readlink(link.c_str(), where.data(), where.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= where.size()) return {};
  where.resize(static_cast<std::size_t>(n));
  // A folder removed, or one outside what this process sees, has no path.
  if (!where.starts_with('/') || where.ends_with(" (deleted)")) return {};
  return where;
}

namespace {

/// What stands at the path of the folder that was held (found at path, and
/// then at wasAt, as the system gave its path; empty where it could not
/// tell) now that it is no longer there, as a box says it: nothing, a link
/// (and whose), another folder at that very place (and whose), or, where
/// the path leads elsewhere now (a link on the way leads to another
/// folder), that folder.
std::string WhatStandsThereNow(const std::string& path, const Folder& found, const std::optional<FileError>& refused,
                               const std::string& wasAt = {}) {
  struct stat st {};
  if (refused && !refused->path.empty() && ::lstat(refused->path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return "a link" + Whose(st) + " stands at " + refused->path + " now";
  if (refused && refused->number == ENOENT) {
    // The nearest folder above that stands, and whose it is.
    std::string above = ParentFolder(path);
    while (above != "/" && above != "." && ::lstat(above.c_str(), &st) != 0) above = ParentFolder(above);
    if (above == "/" || above == "." || ::lstat(above.c_str(), &st) != 0 || Mine(st))
      return "nothing stands at that path now";
    return "nothing stands at that path now, and " + above + " is " + WhatItIs(st) + Whose(st);
  }
  if (refused) return "it cannot be reached now (" + refused->description + ")";
  if (::fstat(found.get(), &st) != 0) return "what stands at " + path + " now cannot be told";
  if (const std::string now = WhereTheFolderIsNow(found); !wasAt.empty() && !now.empty() && now != wasAt)
    return "that path leads to another folder now, at " + now;
  return "another folder" + Whose(st) + " stands at that path now";
}

}  // namespace

std::optional<FileError> FolderNoLongerThere(const FileIdentity& known, const Place& place) {
  struct stat held {}, found {};
  if (!known.folder || ::fstat(*known.folder, &held) != 0) return std::nullopt;
  if (::fstat(place.folder.get(), &found) == 0 && SameFile(held, found)) return std::nullopt;
  FileError e = MakeFileError(EPERM);
  const std::string name = BaseName(known.path);
  const std::string now = WhereTheFolderIsNow(Folder{known.folder, {}});
  e.description += ": the folder that " + name + " was opened from or last saved to is no longer at " +
                   place.folder.path +
                   (now.empty() ? std::string(" (where it is now cannot be told)") : " but at " + now) + ", and " +
                   WhatStandsThereNow(place.folder.path, place.folder, std::nullopt, known.folderWasAt) +
                   ". Nothing was written." +
                   (now.empty() ? std::string()
                                : " To go on with " + name + " where its folder is now, open it from there.");
  e.path = place.folder.path;
  return e;
}

std::optional<FileError> LookAgainAtThePath(const NameUse& use) {
  struct stat held {}, now {};
  if (::fstat(use.place.folder.get(), &held) != 0) return std::nullopt;
  const std::string& path = use.place.folder.path;
  Folder found;
  const auto refused = FindFolder(path, found, use.what);
  if (!refused && ::fstat(found.get(), &now) == 0 && SameFile(now, held)) return std::nullopt;
  const std::string where = WhereTheFolderIsNow(use.place.folder);
  FileError e;
  e.saved = true;
  e.path = path;
  e.savedAt = where.empty() ? std::string() : where + "/" + use.place.name;
  e.description = use.place.name + " was written in its folder, but that folder is no longer at " + path + ": " +
                  WhatStandsThereNow(path, found, refused) + ". " +
                  (where.empty() ? "Where the folder is now cannot be told."
                                 : "What was written is now at " + e.savedAt + ".");
  if (e.savedAt.empty()) e.savedAt = use.place.Path();
  return e;
}

namespace {

/// A folder of a file known, held, by a path that led to it.
struct HeldFolder {
  std::string path;   // a path that led to it as it was known
  std::string wasAt;  // where it was then, as the system gave its path
  std::string name;   // the file's
  std::weak_ptr<const int> folder;
};

std::mutex& HeldFoldersMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<HeldFolder>& HeldFolders() {
  static std::vector<HeldFolder> held;
  return held;
}

/// A path written plainly: no empty or "." parts, no "/" at its end.
std::string Plainly(const std::string& path) {
  std::string plain = path.starts_with('/') ? "/" : "";
  for (const std::string& part : PartsOf(path)) plain += (plain.empty() || plain == "/" ? "" : "/") + part;
  return plain.empty() ? std::string(".") : plain;
}

}  // namespace

void NoteTheFolderHeld(const FileIdentity& identity) {
  if (!identity.folder) return;
  // Known by where it is; and by the folder of the path the file was read
  // or saved by, where that leads to it (a link of the user's own among
  // the folders on the way): a link at the file's own name, which leads
  // from its folder into another, tells nothing of the folder it stands in.
  std::vector<std::string> paths;
  if (!identity.folderWasAt.empty()) paths.push_back(identity.folderWasAt);
  if (const std::string named = Plainly(ParentFolder(identity.path)); named != identity.folderWasAt) {
    Folder found;
    struct stat there {}, held {};
    if (!FindFolder(named, found) && ::fstat(found.get(), &there) == 0 && ::fstat(*identity.folder, &held) == 0 &&
        SameFile(there, held))
      paths.push_back(named);
  }
  const std::lock_guard lock(HeldFoldersMutex());
  auto& held = HeldFolders();
  std::erase_if(held, [](const HeldFolder& h) { return h.folder.expired(); });
  for (const std::string& path : paths)
    held.push_back({path, identity.folderWasAt, BaseName(identity.path), identity.folder});
}

}  // namespace qv::fileio

namespace qv {

namespace fileio {

std::optional<FileError> HeldFolderNoLongerThere(const std::string& folderPath, const Folder* foundThere) {
  const std::string path = Plainly(folderPath);
  std::vector<std::pair<HeldFolder, HeldDescriptor>> known;
  {
    const std::lock_guard lock(HeldFoldersMutex());
    for (const HeldFolder& h : HeldFolders())
      if (auto folder = h.folder.lock();
          folder && h.path != "/" && (path == h.path || path.starts_with(h.path + "/")))
        known.emplace_back(h, std::move(folder));
  }
  for (const auto& [h, folder] : known) {
    // The folder at its path now, found as a write finds it: where that is
    // the very folder held, or none (nothing stands there, or what does is
    // refused on the way as any write refuses it), this is not the refusal.
    // The folder the write found at that very path just now is not found
    // again.
    Folder found;
    if (foundThere && h.path == path) found = *foundThere;
    else if (FindFolder(h.path, found)) continue;
    FileIdentity held;
    held.path = h.path + "/" + h.name;
    held.folder = folder;
    held.folderWasAt = h.wasAt;
    if (auto refused = FolderNoLongerThere(held, Place{found, h.name})) return refused;
  }
  return std::nullopt;
}

}  // namespace fileio

std::optional<FileError> HeldFolderNoLongerThere(const std::string& folderPath) {
  return fileio::HeldFolderNoLongerThere(folderPath, nullptr);
}


}  // namespace qv
