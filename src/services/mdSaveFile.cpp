#include "services/mdSaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "services/mdFileIOInternals.h"
#include "services/mdNamesWritten.h"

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
// 4. Nobody reads or changes the file through what a save makes, nor
//    through a name another put at any name the save writes: the file's
//    own, its safety copy's (and a backup's and a document's, which the
//    same rules keep). No file that a save (or a backup, or an export)
//    makes gives anyone, at any moment, more than the file it stands for
//    gives them: it is private (0600) from its making, whatever the umask
//    or the folder's default access list, and then given the file's
//    access, never wider; where it cannot take the file's group, its own
//    group is given nothing. A link at the file's name is followed only
//    where it is the user's own, the folder owner's or the administrator's;
//    any other is refused, naming it and who put it there. A file of
//    another's at the file's name is written into only where it is the very
//    file the bill was read from or last saved to (or, a save by its owner
//    having replaced that, a file of the same owner at the same name giving
//    nobody more); anything else there is replaced by a new file of the
//    user's own, or the save refused where the folder lets only its owner
//    replace it. At the copy's name nothing is followed: a link is removed,
//    or the save refused where the folder lets only its owner remove it; a
//    file there of another's is written with the file's content only where
//    it can be known as a copy that a save of the file made (its owner may
//    read and write the file, it has one name, and it gives nobody more
//    than the file), else the save is refused, the file untouched, naming
//    it and who may remove it. A save that made the file and then could
//    not clear what stands at the copy's name says the file is saved, and
//    names what is left. Which of these a name is given is decided in one
//    place (mdNamesWritten), which says too what a refusal says.
//
// The routines below keep it as follows. What stands at the file's name is
// looked at first, never followed but for a link that may be (FollowedName,
// LookAtTheName). A save takes the file's lock for the whole of its work,
// so that under the lock whatever stands at the copy's name was left by a
// save that did not end. A second name of the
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

/// The name of the safety copy at copy of the file at path (open in file,
/// where it is), as the names the file routines write are looked at.
NameUse CopysName(const std::string& path, const std::string& copy, const Target* file) {
  return {copy, NameFor::kSafetyCopy, path, nullptr, file};
}

/// Says, where a step of the safety copy at copy (of the file at path, open
/// in file) failed with e, what stood in the way: anything at the name
/// that the copy may not take, a file there of another's that is no copy a
/// save made, or one that another's save left where only they may remove
/// it. Any other failure is the copy's, as it stands.
std::optional<FileError> WhyNotTheCopy(std::optional<FileError> e, const std::string& path, const std::string& copy,
                                       const Target& file) {
  if (!e || (e->number != EISDIR && e->number != EINVAL && e->number != EACCES && e->number != EPERM &&
             e->number != ELOOP))
    return OfTheCopy(e, copy);
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return OfTheCopy(e, copy);
  const NameUse use = CopysName(path, copy, &file);
  if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return InTheWay(e->number, use, st);
  if (st.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(copy))) {
    if (!KnownAsCopy(copy, -1, st, file)) return InTheWay(e->number, use, st);
    return LeftCopyInTheWay(e->number, use, st);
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

/// The error e of the safety copy at copy, which stays beside the file at
/// path although the file was saved: the file saved, the copy named. One
/// that says what stands there says so already.
std::optional<FileError> LeftBeside(std::optional<FileError> e, const std::string& path, const std::string& copy) {
  if (!e || e->saved) return e;
  e->saved = true;
  if (e->path.empty()) e->path = copy;
  e->description += ". " + BaseName(path) + " itself is saved; " + BaseName(copy) +
                    ", its safety copy, could not be removed after it";
  return e;
}

/// Writes bytes as the safety copy at copy of the file open in file (named
/// path): as LookAtTheName says of what stands at the copy's name. Where
/// nothing or what may be replaced stands there, a new file is renamed over
/// it: one that may be read and written by whom the file may, as far as
/// this user may give it that, and by its owner (so that the next save, by
/// whoever, can replace or clear it), and by nobody else, private from its
/// making until then. Where a copy that another's save left stands where
/// only they may remove it, it is written into, once it is known again as
/// such a copy through what was opened, never following a link. Anything
/// else refuses the copy, the file untouched. (No name of the file itself
/// stands there any more: ClearCopysName has seen to that.) A failure
/// names the copy.
std::optional<FileError> WriteCopy(const Target& file, const std::string& path, const std::string& copy,
                                   std::string_view bytes) {
  const NameUse use = CopysName(path, copy, &file);
  const AtTheName at = LookAtTheName(use);
  if (at.may == MayDo::kRefuse) return at.refusal;
  if (at.may == MayDo::kWrite) {
    Target target(copy);
    if (auto e = LookAt(target, copy, false, false)) return WhyNotTheCopy(e, path, copy, file);
    if (target.fd < 0 || !KnownAsCopy(copy, target.fd, target.st, file))
      return WhyNotTheCopy(MakeFileError(EPERM), path, copy, file);
    return WhyNotTheCopy(RewriteOpenFile(target.fd, copy, bytes), path, copy, file);
  }
  std::string temp;
  std::optional<FileError> refused;
  const int made = NewFileFor(copy, copy, temp, refused);
  if (made < 0) return OfTheCopy(refused, copy);
  Descriptor fd(made);
  (void)GiveAccess(file.fd, file.st, fd.get(), copy);
  LetTheOwnerWrite(fd.get(), file.st);
  // What came to the name meanwhile (where the folder lets only its owner
  // replace it) refuses the rename, and is said.
  return WhyNotTheCopy(FinishReplacement(fd, temp, copy, copy, bytes), path, copy, file);
}

/// Removes the safety copy at copy of the file open in file, once a save
/// is done or where its file has gone (none open then). A name there is
/// never followed. One that another's save left in a folder where only its
/// owner may remove it (a team's folder with the sticky bit) is emptied
/// instead, where it can be known as a copy of the file that a save made:
/// it keeps nothing of the file, and its owner's next save removes it.
/// Anything else there that cannot be removed is said, as what stands
/// beside the file saved. A failure names the copy.
std::optional<FileError> RemoveCopy(const std::string& copy, const Target& file) {
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return std::nullopt;
  auto e = RemoveFile(copy);
  if (e && (e->number == EPERM || e->number == EISDIR)) {
    const int fd = ::open(copy.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    const bool isOpen = fd >= 0 && ::fstat(fd, &opened) == 0;
    if (isOpen && S_ISREG(opened.st_mode) && opened.st_uid != ::geteuid() && file.fd >= 0 &&
        KnownAsCopy(copy, fd, opened, file)) {
      if (Truncate(fd, copy, 0) == 0) e.reset();
    } else if (::lstat(copy.c_str(), &st) == 0 &&
               (!S_ISREG(st.st_mode) || (st.st_uid != ::geteuid() && OnlyOwnersRemove(ParentFolder(copy))))) {
      e = InTheWay(e->number, CopysName(file.path, copy, &file), st, true);
      e->saved = true;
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
/// file had (where that save was writing it where it stands). What may not
/// stand at the copy's name (LookAtTheName) stops the save, and so does a
/// copy that another's save left which this user may neither remove nor
/// empty once the file is replaced.
std::optional<FileError> KeepOrMakeCopy(Target& target, const std::string& path, const std::string& copy,
                                        bool& made) {
  made = false;
  if (const int e = Fault("copy", copy)) return OfTheCopy(MakeFileError(e), copy);
  struct stat st {};
  if (::lstat(copy.c_str(), &st) == 0) {
    const NameUse use = CopysName(path, copy, &target);
    const AtTheName at = LookAtTheName(use);
    if (at.may == MayDo::kRefuse) return at.refusal;
    if (at.may == MayDo::kWrite && ::faccessat(AT_FDCWD, copy.c_str(), W_OK, AT_EACCESS) != 0)
      return LeftCopyInTheWay(EPERM, use, at.st);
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
/// the save is refused, saying who may remove it; and so it is for
/// anything else that may not stand at the copy's name (LookAtTheName).
std::optional<FileError> ClearCopysName(Target& target, const std::string& path, const std::string& copy) {
  struct stat st {};
  if (::lstat(copy.c_str(), &st) != 0) return std::nullopt;
  const NameUse use = CopysName(path, copy, &target);
  const bool link = S_ISLNK(st.st_mode);
  const bool secondName = S_ISREG(st.st_mode) && target.st.st_nlink > 1 && Names(copy, target.st);
  if (!link && !secondName) {
    const AtTheName at = LookAtTheName(use);
    if (at.may == MayDo::kRefuse) return at.refusal;
    return std::nullopt;
  }
  if (auto e = RemoveFile(copy)) {
    if (e->number == EACCES) return FolderRefused(*e, copy);
    if (e->number != EPERM) return OfTheCopy(e, copy);
    if (link) return InTheWay(EPERM, use, st);
    return SecondNameInTheWay(EPERM, use, st);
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

/// What a write of the file at path, cut short by error e as a new file was
/// to take the name followed, says: what came to the name meanwhile, where
/// that may not be replaced; else the folder, where it refused the new
/// file.
FileError WhyNotTheName(FileError e, const NameUse& use) {
  if (e.number == EPERM || e.number == EACCES || e.number == EISDIR || e.number == ENOTDIR) {
    const AtTheName now = LookAtTheName(use);
    if (now.may == MayDo::kRefuse && now.refusal) return *now.refusal;
  }
  return use.what == NameFor::kFile ? FolderRefused(e, use.path) : e;
}

}  // namespace

std::optional<FileError> SaveBackup(const std::string& path, std::string_view bytes, const std::string& of) {
  // What stands at the name is never followed nor written into: anything
  // the folder lets this user replace is replaced by the rename.
  const NameUse use{path, NameFor::kBackup, of};
  if (const AtTheName at = LookAtTheName(use); at.may == MayDo::kRefuse) return at.refusal;
  std::string temp;
  const int made = CreateReplacement(path, path, temp);
  if (made < 0) return FolderRefused(MakeFileError(-made), path);
  Descriptor fd(made);
  // The bill's access, as far as this user may give it, and no more than a
  // new file of theirs would have where the bill is another's; a bill never
  // saved has none to give, and its backup stays private. The bill is
  // reached as its save reaches it.
  std::string bill;
  bool namesNothing = false;
  if (!of.empty() && !FollowedName(of, bill, namesNothing) && !namesNothing) {
    Descriptor opened(::open(bill.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (opened.get() >= 0 && ::fstat(opened.get(), &st) == 0 && S_ISREG(st.st_mode))
      (void)GiveAccessOrLess(opened.get(), st, fd.get(), path);
  }
  auto e = FinishReplacement(fd, temp, path, path, bytes);
  if (e) return WhyNotTheName(*e, use);
  return e;
}

std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy,
                                  std::optional<FileIdentity>* file) {
  const FileIdentity* known = file && *file ? &**file : nullptr;
  // Another save that took the name while this one waited for the lock
  // sends it to look again, and so does anything else that came to the
  // name meanwhile: a few times at most, each for a save that ended.
  for (int looks = 0;; ++looks) {
    if (looks > 100) return BusyError(EWOULDBLOCK);
    std::string followed;
    bool namesNothing = false;
    if (auto e = FollowedName(path, followed, namesNothing)) return e;
    const NameUse use{followed, NameFor::kFile, path, known};
    const AtTheName at = namesNothing ? AtTheName{} : LookAtTheName(use);
    if (at.may == MayDo::kRefuse) return at.refusal;
    if (at.may == MayDo::kFollow) continue;
    const auto saved = [&](std::optional<FileError> e) {
      if (file && (!e || e->saved)) *file = IdentityAt(followed, path);
      return e;
    };
    if (at.may != MayDo::kWrite) {
      // Nothing there, or another's that is never written into: a new file
      // of this user's own takes the name.
      Target target(followed);
      if (auto e = Replace(target, path, bytes)) return WhyNotTheName(*e, use);
      // A copy left beside a file of this name that has gone since is
      // nobody's earlier content; it is judged by the new file.
      Target now(followed);
      (void)LookAt(now, path, false, false);
      return saved(LeftBeside(RemoveCopy(safetyCopy, now), path, safetyCopy));
    }
    Target target(followed);
    if (auto e = LookAt(target, path, false, false)) {
      // What is no file came meanwhile: looked at again, and said.
      if (e->number == EINVAL || e->number == EISDIR) continue;
      return e;
    }
    if (target.fd < 0 || target.st.st_dev != at.st.st_dev || target.st.st_ino != at.st.st_ino) continue;
    if (const int e = LockForSave(target.fd, F_WRLCK)) return BusyError(e);
    if (!Names(target.path, target.st)) continue;
    // As it stands now that no other save may change it.
    if (::fstat(target.fd, &target.st) != 0) return MakeFileError(errno);
    return saved(SaveOver(target, path, bytes, safetyCopy));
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
