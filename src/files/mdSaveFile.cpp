#include "files/mdSaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/mdFileAccess.h"
#include "files/mdFileIOInternals.h"
#include "files/mdNamesWritten.h"
#include "files/mdTemporaryFiles.h"

// What a save promises, whoever saves and whatever stops it part way (a
// crash, a kill, a power cut, a refusal):
//
// 1. At every moment the file holds a whole content: its earlier one or
//    the new one. Where it is written where it stands, its safety copy (its
//    name with "a" added) holds the earlier one whole first, and the copy
//    is then a file of its own, never a second name of the file: the file
//    is never written, emptied or cut while a name of it stands at the
//    copy's. Whatever is written where the file stands (the new content,
//    or the earlier one written back where a step failed) has a NUL for
//    its first byte until it is whole, so that a file torn so never reads
//    as a file of its kind; and so has a safety copy that another's save
//    left, where a save writes the file's content into it where it stands.
//    A copy whose first byte is a NUL is never taken for a whole content.
// 2. A save reported as made leaves the file holding exactly that save's
//    content, at its name; one refused leaves it as it was, and names the
//    file at fault (the file, its safety copy or its folder) and what the
//    user can do. A save ends by looking at its path again: where a folder
//    of it was moved as the save ran, the save says where the file it wrote
//    is now and what stands at the path, never a bare "saved".
// 3. After a save cut short, by anyone, the file's owner and the
//    administrator can save it, whatever stands at the copy's name and
//    whoever put it there: a save that renames a new file over the file
//    needs nothing from the copy's name. So can anyone else who may write
//    the file and its folder, unless the folder keeps them from clearing
//    what the cut-short save left (a second name of the file at the
//    copy's, in a folder where only a file's owner may remove it): that
//    save is refused, the file whole, saying what stands in the way and
//    who may clear it. What a save cut short left is cleared by the next
//    save that may clear it.
// 4. Nobody reads or changes the file through what a save makes, nor
//    through a name another put at any name the save writes or any folder
//    on the way to it: the file's own, its safety copy's (and a backup's
//    and a document's, which the same rules keep). Every file that a save
//    (or a backup, or an export) makes is private (0600) from its making,
//    whatever the umask or the folder's default access list, and as it
//    takes its name gives each person and each group a right only where
//    every guard that applies gives it to them at that moment, as the
//    platform itself answers it: (a) what any new file of the user's made
//    there gets, (b) the file it replaces at the name, whoever's (which
//    only narrows, never lends), (c) the file it stands for, as it stands,
//    and (d), for a backup, the file at the file's name where another's
//    save put it there. The one rule, and which guards apply to what, is
//    stated, and kept, at the top of mdFileAccess.cpp: a file new to its
//    name takes (a), and (b) where a file stands there; a file made anew
//    at the file's own name where another's file replaced it, and the
//    safety copy, take (b) and (c), so that access given to the file by
//    hand survives a save, and where nothing stands at the name (a) as
//    well; the file replaced by a save that gives it all it had is
//    narrowed by (b), the file itself; a backup takes all four. Where the
//    file was replaced or removed since it was read and no save of it
//    stands at its name, nobody but the user and its owner is given
//    anything; and a save that made the file anew at its name, where it
//    no longer stood there (removed, replaced by what is no save of it, or
//    moved away), says so once made, and who may read and write it now.
//    The new file takes its name only where nothing stands there, or where
//    the very file judged still does; once it has it, the guards are read
//    again and it is narrowed where any narrowed meanwhile. A save of a file that was
//    read or saved writes only into that very file, held from then on so
//    that nothing else passes for it, and only in the folder it stood in,
//    under the name it stood under (never into another file, nor under
//    another name, where a link on its path was turned since, but for the
//    very file renamed in its folder, a link turned to it), and only
//    where its owner still lets the user write it (else the save
//    is refused, saying so): anything else at its name, the user's own
//    included, is replaced by a new file of the user's own, or the save
//    refused where the folder lets only its owner replace it (saying that
//    the file was saved since by another, or that it no longer stands at
//    its name, never that anybody remove it). A folder the program holds
//    (that of a file read or saved, known by where it is, not by the path
//    of a link that led to it) is written into or nothing is: where
//    another folder stands at its path, every write there is refused. A
//    link at the file's name, or among its folders, is followed only where
//    it is the user's own, the folder owner's or the administrator's. At
//    the copy's name nothing is followed: a link is removed, or the save
//    refused where the folder lets only its owner remove it; a file there
//    of another's is written with the file's content only where it can be
//    known as a copy that a save of the file made, else the save is
//    refused, the file untouched, naming it and who may remove it. A save
//    that made the file and then could not clear what stands at the copy's
//    name says the file is saved, names what is left, and leaves it giving
//    nobody more than the file does. A change of who may read the file
//    that its owner makes while a save writes it where it stands never
//    undoes a whole save. Which of these a name is given is decided in one
//    place (mdNamesWritten), which says too what a refusal says.
// 5. After any number of saves cut short in a row, the file or its copy
//    holds, at every moment, a whole content that a save wrote: the latest
//    whole one that the file had. A copy that a save left is replaced only
//    by a whole content: a file torn by a save cut short (its first byte a
//    NUL) is never copied over it, nor one that does not read as a whole
//    content of its kind (a drive that did not keep what was written may
//    tear it otherwise), judged by what the file holds, whichever save,
//    window or program tore it; and the copy is kept as it is until a
//    whole content takes the file's name or place, its content as it is
//    and its access never more than the file gives as it stands: each save
//    that keeps it narrows it first (see 4.).
//
// The routines below keep it as follows. The folder of the file's name is
// found once, every link on the way judged, and held: every later step
// acts in it. What stands at the name is looked at and opened once by the
// judge, never followed but for a link that may be, and what was opened is
// what is written. A save takes the file's lock for the whole of its work,
// so that under the lock whatever stands at the copy's name was left by a
// save that did not end. A second name of the file there goes before
// anything else. The owner's save (or the administrator's, or anyone's
// where the new file can be given all the access the file has) writes a
// new file and renames it over the file, so that the file is whole at
// every moment; a copy left at the copy's name is kept as it is until the
// file is replaced, as it may hold the only whole content the file had
// (narrowed first to what the file gives now: NarrowWhatIsLeft), and what
// may not be kept there is left, and named once the file is saved. Any
// other save writes the file where it stands, once its earlier content is
// whole in a copy of its own that the file's owner may write (and so
// clear), or, the file torn, once the copy a save left is known to be
// there; until it holds the new content whole, its first byte is a
// NUL. What stands at the copy's name is looked at, never followed, before
// anything else (ClearCopysName), and judged again wherever a save writes
// into it or clears it; each write is flushed to disk before the file is
// renamed or its copy cleared, and the folder after each rename. A file
// written where it stands is read back before its copy is cleared, through
// a new opening of it where one can be had; what the opening that wrote it
// reads shows what it holds only on a drive that keeps what one opening
// writes, and never once that opening has read otherwise: else the copy
// stays, named, and a save that could not be checked so is not said made.

namespace qv {

using namespace fileio;

namespace {

/// True when the name place (never a link followed) is the file saved.
bool StillAt(const Place& place, const FileIdentity& saved) {
  struct stat now {};
  return ::fstatat(place.folder.get(), place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         now.st_dev == saved.device && now.st_ino == saved.inode;
}

/// True where bytes are those of a file torn by a save cut short as it
/// wrote the file where it stands: its first byte a NUL.
bool Torn(std::string_view bytes) { return !bytes.empty() && bytes.front() == '\0'; }

std::optional<FileError> RewriteFirstByteLast(int fd, const std::string& path, std::string_view bytes,
                                              const Place* where = nullptr, ReadBack* how = nullptr);

/// The error e, as one of the safety copy at copy: the file at fault,
/// which the user is to be shown.
std::optional<FileError> OfTheCopy(std::optional<FileError> e, const Place& copy) {
  if (e && e->path.empty()) e->path = copy.Path();
  return e;
}

/// The name of the safety copy at copy of the file at path (open in file),
/// as the names the file routines write are looked at.
NameUse CopysName(const Place& copy, const std::string& path, const Target* file) {
  return {copy, NameFor::kSafetyCopy, path, nullptr, file};
}

/// Says, where a step of the safety copy at copy (of the file at path,
/// open in file) failed with e, what stood in the way, as the judge sees
/// it now: anything at the name that the copy may not take, a file there
/// of another's that is no copy a save made, or a copy that another's save
/// left which this user could not write. Any other failure is the copy's,
/// as it stands.
std::optional<FileError> WhyNotTheCopy(std::optional<FileError> e, const Place& copy, const std::string& path,
                                       const Target& file) {
  if (!e || (e->number != EISDIR && e->number != EINVAL && e->number != EACCES && e->number != EPERM &&
             e->number != ELOOP))
    return OfTheCopy(e, copy);
  const NameUse use = CopysName(copy, path, &file);
  return std::visit(ForEach{[](const verdict::Refuse& refused) { return std::optional<FileError>(refused.why); },
                            [&](const verdict::Write& into) {
                              return std::optional<FileError>(LeftCopyInTheWay(use, into.st));
                            },
                            [&](const verdict::Make&) { return OfTheCopy(e, copy); },
                            [&](const verdict::Follow&) { return OfTheCopy(e, copy); },
                            [&](const verdict::Replace&) { return OfTheCopy(e, copy); }},
                    LookAtTheName(use));
}

/// The error e of a new file at place, as one of its folder where the
/// folder refused it (the folder named, and what to do said); else as it
/// is.
FileError FolderRefused(FileError e, const Place& place) {
  if (e.number == EACCES || e.number == EPERM) {
    e.description += ": a save makes its new file and the safety copy beside the file, in its folder, and this "
                     "folder does not let you make files there. Please ask the folder's owner to let you, or "
                     "save the file in another folder.";
    e.path = place.folder.path;
  }
  return e;
}

/// The error e of the safety copy at copy, which stays beside the file at
/// path although the file was saved: the file saved, the copy named. One
/// that says what stands there says so already.
std::optional<FileError> LeftBeside(std::optional<FileError> e, const std::string& path, const Place& copy) {
  if (!e || e->saved) return e;
  e->saved = true;
  if (e->path.empty()) e->path = copy.Path();
  const bool bare = e->description == MakeFileError(e->number).description;
  e->description += (bare ? ": " : ". ") + BaseName(path) + " itself is saved; " + copy.name +
                    ", its safety copy, could not be removed after it";
  return e;
}

/// Writes bytes as the safety copy at copy of the file open in file (named
/// path): as the judge says of what stands at the copy's name. Where
/// nothing or what may be replaced stands there, a new file is renamed over
/// it: one that may be read and written by whom the file may, as far as
/// this user may give it that, and by its owner (so that the next save, by
/// whoever, can replace or clear it), and by nobody else, private from its
/// making until then. Where a copy that another's save left stands where
/// only they may remove it, it is written into, as the judge opened it.
/// Anything else refuses the copy, the file untouched. (No name of the file
/// itself stands there any more: ClearCopysName has seen to that.) A
/// failure names the copy.
std::optional<FileError> WriteCopyOnce(const Target& file, const Place& copy, const std::string& path,
                                       std::string_view bytes) {
  const NameUse use = CopysName(copy, path, &file);
  const AtTheName at = LookAtTheName(use);
  const auto replace = [&](const verdict::Replace* there) -> std::optional<FileError> {
    std::string temp;
    const int made = CreateReplacement(copy, copy.Path(), temp);
    if (made < 0) return OfTheCopy(FolderRefused(MakeFileError(-made), copy), copy);
    Descriptor fd(made);
    // Private while it is written; then no more than the file gives anybody
    // as it stands, nor than what it replaces there, its owner able to read
    // and write it (so that the next save, by whoever, can replace or clear
    // it). What came to the name meanwhile is looked at again; what refuses
    // the rename (where the folder lets only its owner replace it) is said.
    const Guards guards = GuardsOf({Making::kSafetyCopy, NewAccess::kNoMoreThanThere, there, nullptr, file.fd});
    auto e = FinishReplacement(fd, temp, copy, copy.Path(), bytes, false, TakingUnder(guards, copy, there));
    if (e && e->number == kNotTheFileWritten) return e;
    return WhyNotTheCopy(e, copy, path, file);
  };
  return std::visit(
      ForEach{[](const verdict::Refuse& refused) { return std::optional<FileError>(refused.why); },
              [&](const verdict::Follow& link) { return std::optional<FileError>(InTheWay(use, link.st)); },
              // Another's copy, written where it stands as the file itself
              // is: its first byte a NUL until it holds the content whole,
              // so that one cut short never reads as a whole copy.
              [&](const verdict::Write& into) {
                return WhyNotTheCopy(RewriteFirstByteLast(into.file.fd(), copy.Path(), bytes, &copy), copy, path, file);
              },
              [&](const verdict::Make&) { return replace(nullptr); },
              [&](const verdict::Replace& there) { return replace(&there); }},
      at);
}

/// WriteCopyOnce, made again where what took the copy's name was not the
/// copy written (another put a file of theirs at its new file's name): a
/// few times at most.
std::optional<FileError> WriteCopy(const Target& file, const Place& copy, const std::string& path,
                                   std::string_view bytes) {
  for (int tries = 0;; ++tries) {
    auto e = WriteCopyOnce(file, copy, path, bytes);
    if (!e || e->number != kNotTheFileWritten) return e;
    if (tries >= 10) return TakenEachTime({copy, NameFor::kSafetyCopy, path});
  }
}

/// Removes the safety copy at copy of the file open in file (named path),
/// once a save is done, or where a save put the file in place of what was
/// there (judged by the new file, which has all the access the file had).
/// A name there is never followed. One that another's save left in a
/// folder where only its owner may remove it (a team's folder with the
/// sticky bit) is emptied instead, where the judge knows it as a copy of
/// the file that a save made: it keeps nothing of the file, and its
/// owner's next save removes it. Anything else there that cannot be
/// removed is said, as what stands beside the file saved. A failure names
/// the copy.
std::optional<FileError> RemoveCopy(const Place& copy, const Target& file, const std::string& path) {
  const NameUse use = CopysName(copy, path, &file);
  const auto removeOrEmpty = [&](const verdict::Replace& there) -> std::optional<FileError> {
    auto e = RemoveAt(copy);
    if (!e) return std::nullopt;
    // Where the folder would not let it go (the sticky bit): another's copy
    // that the judge knows as one is emptied instead, keeping nothing of
    // the file; what may not stand there is said as it stands now;
    // anything else is the copy's failure.
    if ((e->number == EPERM || e->number == EISDIR) && !Mine(there.st)) {
      if (auto into = FileToWrite::From(there.file);
          into && KnownAsCopy(into->fd(), there.st, file) == AsCopy::kKnown &&
          Truncate(into->fd(), copy.Path(), 0) == 0)
        return std::nullopt;
    }
    struct stat st {};
    if ((e->number == EPERM || e->number == EISDIR) &&
        ::fstatat(copy.folder.get(), copy.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!S_ISREG(st.st_mode) || (!Mine(st) && OnlyOwnersRemove(copy.folder))))
      return InTheWay(use, st, true);
    return OfTheCopy(e, copy);
  };
  return std::visit(
      ForEach{[](const verdict::Make&) { return std::optional<FileError>(); },
              [&](const verdict::Replace& there) { return removeOrEmpty(there); },
              // Another's copy that only they may remove: emptied.
              [&](const verdict::Write& into) {
                if (Truncate(into.file.fd(), copy.Path(), 0) == 0) return std::optional<FileError>();
                return std::optional<FileError>(LeftCopyInTheWay(use, into.st, true));
              },
              [&](const verdict::Follow& link) { return std::optional<FileError>(InTheWay(use, link.st, true)); },
              [&](const verdict::Refuse& refused) { return std::optional<FileError>(SaidOnceSaved(use, refused)); }},
      LookAtTheName(use));
}

/// Makes the file open as fd (named path; at where, where given) hold bytes
/// and nothing else, where it stands, flushed to disk, as RewriteOpenFile
/// does, but so that it reads as no bill (nor as any XML) until it holds
/// them whole: its first byte is made a NUL, flushed to disk before
/// anything else is written over it, and is given its own last, once the
/// rest is written, cut to length and flushed. A write cut short part way,
/// even by a power cut, leaves no mix of two contents that could be opened
/// as either. Each write from the file's start goes through a new opening
/// of it, where one can be had (a drive may misplace a write made again
/// from a file's start through the opening that wrote it, FAT through
/// fusefat for a file of 4 KB or less, answering that it went well): through
/// /proc, else by its name in the folder held; and the file is then read
/// back as the drive gives it (ReadsBack), where this user may read it: one
/// that holds anything else is not written, and fails so; and so does one
/// read back as written only through the opening that wrote it, on a drive
/// not known to keep what one opening writes, which could not be checked.
/// how, where given, is told how it was read back (ReadBack): refused for
/// the file's access (its owner took reading away as it was written), or
/// through the opening that wrote it.
std::optional<FileError> RewriteFirstByteLast(int fd, const std::string& path, std::string_view bytes,
                                              const Place* where, ReadBack* how) {
  if (how) *how = {};
  if (bytes.empty()) return RewriteOpenFileAt(fd, path, bytes, where, how);
  Descriptor rest(OpenAgain(fd, O_WRONLY, where));
  const int writer = rest.get() >= 0 ? rest.get() : fd;
  int e = WriteWhole(writer, path, std::string_view("\0", 1), 0);
  if (e == 0) e = Flush(writer, path);
  if (e == 0) e = WriteWhole(writer, path, bytes.substr(1), 1);
  if (e == 0) e = CutOffBeyond(writer, path, static_cast<off_t>(bytes.size()));
  if (e == 0) e = Flush(writer, path);
  if (e == 0) e = rest.Close();
  Descriptor first(e == 0 ? OpenAgain(fd, O_WRONLY, where) : -1);
  const int last = first.get() >= 0 ? first.get() : fd;
  if (e == 0) e = WriteWhole(last, path, bytes.substr(0, 1), 0);
  if (e == 0) e = Flush(last, path);
  if (e == 0) e = first.Close();
  if (e != 0) return MakeFileError(e);
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY) return std::nullopt;
  return ReadsBack(fd, bytes, where, how);
}

/// Narrows what stands at the copy's name (of the file open in file, named
/// path) to what the file gives as it stands now: a copy that stays beside
/// the file (a save that failed, or whose copy could not be removed), and
/// one that a save cut short left, which a save keeps as it is while it
/// may hold the only whole content the file had; so that it never gives
/// anybody more than the file, however long it is kept, whatever the
/// file's owner took from whom since it was made. A copy of this user's own
/// is narrowed where it stands. Another's that gives somebody more than the
/// file, where its owner may read and write the file (as a save of theirs
/// that made it did: see KnownAsCopy), this user may read it and the
/// folder lets them replace it, is made anew as a copy of their own, its
/// bytes as they were, given no more than the file gives nor than it gave.
/// Anything else is left as it is: one whose owner may no longer write the
/// file, or that only its owner may replace (the sticky bit), which no save
/// knows as a copy, nor writes into, while it gives more than the file.
/// Where ownOnly (a save that holds no lock of the file: one refused), only
/// a copy of the user's own is narrowed.
void NarrowWhatIsLeft(const Place& copy, const Target& file, const std::string& path, bool ownOnly = false) {
  const AtTheName at = LookAtTheName(CopysName(copy, path, &file));
  const auto* there = std::get_if<verdict::Replace>(&at);
  if (!there || !there->file || !S_ISREG(there->st.st_mode) || there->st.st_nlink != 1 ||
      SameFile(there->st, file.st))
    return;
  if (Mine(there->st)) {
    LookAgainAtTheGuards(GuardsOf({Making::kLeftBeside, NewAccess::kOfANewFile, nullptr, nullptr, file.fd}),
                         *there->file, copy);
    return;
  }
  if (ownOnly) return;
  const AccessOfAFile theFile = AccessOfFile(file.fd, {}, file.st);
  if (there->st.st_uid != 0 && (theFile.Of(there->st.st_uid) & 06) != 06) return;
  if (GivesNobodyMore(AccessOfFile(*there->file, {}, there->st), theFile)) return;
  std::string bytes;
  if (ReadWholeOpenFile(*there->file, copy.Path(), bytes)) return;
  (void)WriteCopy(file, copy, path, bytes);
}

/// Whether the copy judged in at is torn (its first byte a NUL, as a write
/// of it where it stands that was cut short leaves it); one that cannot be
/// read is taken as a save wrote it.
bool TornCopy(const AtTheName& at) {
  const auto torn = [](int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    char first = 1;
    return flags >= 0 && (flags & O_PATH) == 0 && (flags & O_ACCMODE) != O_WRONLY && ::pread(fd, &first, 1, 0) == 1 &&
           first == '\0';
  };
  return std::visit(ForEach{[&](const verdict::Write& into) { return torn(into.file.fd()); },
                            [&](const verdict::Replace& there) { return there.file && torn(*there.file); },
                            [](const verdict::Make&) { return false; }, [](const verdict::Follow&) { return false; },
                            [](const verdict::Refuse&) { return false; }},
                    at);
}

/// What a save written where the file stands (target, named path) says
/// where this user may write the file but not read it, as keeping its
/// earlier content first needs.
FileError NotReadable(const Target& target, const std::string& path) {
  FileError e = MakeFileError(EACCES);
  const std::string name = BaseName(path);
  e.description += ": " + name + " is saved where it stands, its earlier content kept in its safety copy first, " +
                   "which needs it read, and " +
                   (Mine(target.st) ? std::string("you may not read it") : UserName(target.st.st_uid) + ", its owner, does not let you read it") +
                   ". " + name + " itself is untouched.";
  return e;
}

/// What a save written where the file stands (target, named path) says
/// where, once written whole and flushed, the file could not be read back
/// to be checked, because its owner took reading it away from this user as
/// it was saved: the save stands.
FileError ReadingTakenAway(const Target& target, const std::string& path) {
  FileError e = MakeFileError(EACCES);
  struct stat now {};
  const uid_t owner = ::fstat(target.fd, &now) == 0 ? now.st_uid : target.st.st_uid;
  const std::string name = BaseName(path);
  e.description += ": " + UserName(owner) + " changed who may read " + name +
                   " while you saved it, so it could not be read back to be checked. " + name +
                   " holds your save, written whole and flushed to disk.";
  e.saved = true;
  e.path = path;
  return e;
}

/// Whether bytes, read from a file, read as a whole content of its kind:
/// no NUL anywhere in them (a file torn by a save cut short has one first;
/// one that a drive tore as fusefat tears it, one further on), and what
/// readsWhole, where given, says of them.
bool ReadsAsWhole(std::string_view bytes, const ReadsWhole& readsWhole) {
  return bytes.find('\0') == std::string_view::npos && (!readsWhole || readsWhole(bytes));
}

/// Makes the file open in target (named path) hold bytes, where it stands,
/// with its earlier content copied into copy first: a file of its own,
/// written whole and flushed to disk before the file is touched. A file
/// torn by a save cut short (its first byte a NUL) is not copied: the copy
/// that save left, where the judge knows it as one, is kept as it is,
/// holding the latest whole content; nor is any file copied over a whole
/// copy that a save left unless it reads as a whole content of its kind
/// (ReadsAsWhole: a drive that did not keep what was written may have torn
/// it otherwise), judged by what it holds, whichever save or program tore
/// it. Where a step fails, the earlier content is written back, its
/// first byte last as the new one was written, and flushed, and a copy
/// this save wrote is cleared once it reads back so; where even that fails,
/// or the file that read back otherwise through the opening that wrote it
/// reads back right through that opening alone (which shows nothing), the
/// copy stays and the error says where the earlier content is. Where the
/// file could be read back only through the opening that wrote it, on a
/// drive not known to keep what one opening writes, the save could not be
/// checked: it is not said made, the file is left as it is (a write back
/// could not be checked either), and the copy stays, named.
std::optional<FileError> SaveInPlace(Target& target, const Place& copy, const std::string& path,
                                     std::string_view bytes, const ReadsWhole& readsWhole) {
  if (!target.readable) return NotReadable(target, path);
  if (const int e = Fault("copy", copy.Path())) return OfTheCopy(MakeFileError(e), copy);
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  // A whole copy that a save left may hold the only whole content the file
  // had: kept, never written over with what the file holds now, unless
  // that reads as whole.
  const AtTheName copysName = LookAtTheName(CopysName(copy, path, &target));
  const bool copyWhole = IsACopyASaveMade(copysName, target) && !TornCopy(copysName);
  const bool torn = Torn(old) || (copyWhole && !ReadsAsWhole(old, readsWhole));
  bool wholeCopy = false;
  if (torn) {
    wholeCopy = copyWhole;
  } else {
    // The copy may be read by nobody the file may not be read by.
    if (auto e = WriteCopy(target, copy, path, old)) return e;
    wholeCopy = true;
  }
  const int fd = target.fd;
  // how: how the new content was read back, where it failed so.
  auto restore = [&](FileError error, const ReadBack& how) {
    // What failed is said as it was (the drive that did not keep what was
    // written, say), and then what became of the file. One that could not
    // be checked is left as it is: a write back could not be checked
    // either.
    const bool bare = error.description == MakeFileError(error.number).description;
    ReadBack again;
    const bool written = !how.unchecked && Fault("restore", path) == 0 &&
                         !RewriteFirstByteLast(fd, path, old, &target.place, &again);
    // Where the opening that wrote it read otherwise already, what it reads
    // now shows nothing: the copy stays.
    const bool shown = written && !(how.byTheWriter && again.byTheWriter);
    // A file torn before the save holds its torn content again: its whole
    // one is in the copy, as the error says.
    if (shown && !torn) (void)RemoveCopy(copy, target, path);
    else if (written && wholeCopy)
      error.description += std::string(bare ? ":" : ";") + " its earlier content is kept in " + copy.Path();
    else if (!written && wholeCopy)
      error.description += std::string(bare ? ":" : ";") + " the file may be damaged; its earlier content is kept in " +
                           copy.Path();
    else if (!written)
      error.description += std::string(bare ? ":" : ";") + " the file may be damaged";
    // What stays beside the file gives nobody more than the file now does.
    if (!shown || torn) NarrowWhatIsLeft(copy, target, path);
    return std::optional<FileError>(error);
  };
  // The room first, beyond what the file has: a disk too full for the
  // new content refuses it before a byte of the file is changed.
  if (bytes.size() > old.size() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    const int e = errno;
    if (!torn) (void)RemoveCopy(copy, target, path);
    return MakeFileError(e);
  }
  ReadBack how;
  if (auto e = RewriteFirstByteLast(fd, path, bytes, &target.place, &how)) {
    // Written whole and flushed, but not to be read back: its owner took
    // reading away as it was written. The save stands, and is said so.
    if (how.refused) return ReadingTakenAway(target, path);
    return restore(std::move(*e), how);
  }
  return std::nullopt;
}

/// Makes a second name of the file open in target at copy: through what is
/// open, where the platform lets this user; else by the file's name, which
/// must then have led to the very file (else the name made goes again).
/// True where it was made.
bool SecondName(const Target& target, const Place& copy) {
  if (::linkat(target.fd, "", copy.folder.get(), copy.name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno != ENOENT && errno != EPERM) return false;
  if (::linkat(target.place.folder.get(), target.place.name.c_str(), copy.folder.get(), copy.name.c_str(), 0) != 0)
    return false;
  if (StillAt(copy, target.st)) return true;
  ::unlinkat(copy.folder.get(), copy.name.c_str(), 0);
  return false;
}

/// Keeps, for a save that replaces the file open in target (named path),
/// what a save cut short left at the copy's name, as it is: it may hold the
/// only whole content the file had; else, where nothing stands there, makes
/// the safety copy: a second name of the file where the file system allows
/// it, else a copy, read through the descriptor that holds the lock. True
/// where this save made it. The save needs nothing else from the copy's
/// name: what may not stand there (planted by another, or another's that
/// this user may not clear) is left as it is, and named once the file is
/// saved.
std::optional<FileError> KeepOrMakeCopy(Target& target, const Place& copy, const std::string& path, bool& made) {
  made = false;
  if (const int e = Fault("copy", copy.Path())) return OfTheCopy(MakeFileError(e), copy);
  const bool nothingThere =
      std::visit(ForEach{[](const verdict::Make&) { return true; }, [](const verdict::Follow&) { return false; },
                         [](const verdict::Write&) { return false; }, [](const verdict::Replace&) { return false; },
                         [](const verdict::Refuse&) { return false; }},
                 LookAtTheName(CopysName(copy, path, &target)));
  if (!nothingThere) return std::nullopt;
  made = true;
  if (Fault("link", copy.Path()) == 0 && SecondName(target, copy)) return std::nullopt;
  if (!target.readable) {
    made = false;
    return std::nullopt;
  }
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  if (auto e = WriteCopy(target, copy, path, old)) {
    // What came to the copy's name meanwhile is left, and named after.
    made = false;
    if (e->number == EPERM || e->number == EISDIR || e->number == EINVAL) return std::nullopt;
    return e;
  }
  return std::nullopt;
}

/// Clears the copy's name of what a save of the file open in target may
/// not keep there, before anything else: a link (put there by anyone, to
/// have a save write the file's content where it leads), and a second name
/// of the file itself (left by a save cut short before its rename), so that
/// the copy is never the file itself. Where the folder lets only the owner
/// of what stands there remove it (the sticky bit), and that is another,
/// the save is refused, saying who may remove it; and so it is for
/// anything else the judge refuses at the copy's name.
std::optional<FileError> ClearCopysName(Target& target, const Place& copy, const std::string& path) {
  const auto clear = [&](const verdict::Replace& there) -> std::optional<FileError> {
    if (!S_ISLNK(there.st.st_mode) && !SameFile(there.st, target.st)) return std::nullopt;
    if (auto e = RemoveAt(copy)) {
      if (e->number == EACCES) return FolderRefused(*e, copy);
      return OfTheCopy(e, copy);
    }
    if (::fstat(target.fd, &target.st) != 0) return MakeFileError(errno);
    return std::nullopt;
  };
  return std::visit(ForEach{[](const verdict::Refuse& refused) { return std::optional<FileError>(refused.why); },
                            [&](const verdict::Replace& there) { return clear(there); },
                            [](const verdict::Make&) { return std::optional<FileError>(); },
                            [](const verdict::Follow&) { return std::optional<FileError>(); },
                            [](const verdict::Write&) { return std::optional<FileError>(); }},
                    LookAtTheName(CopysName(copy, path, &target)));
}

/// Saves over the file open in target (named path), locked: by a new file
/// renamed over it where the new one can be given everything that says
/// who may read and write it and the file has no other name, else in
/// place; and then removes the safety copy, while the file at the name is
/// still locked, so that the copy is never one that the next save has made
/// meanwhile. Where only that removal fails, the error says the file is
/// saved. saved is told which file holds the save, as it was made. A file
/// that is not the one known (known false: the user's own at a new name)
/// is replaced by one that gives nobody more than a new file there would.
std::optional<FileError> SaveOver(Target& target, const Place& copy, const std::string& path, std::string_view bytes,
                                  bool known, const ReadsWhole& readsWhole, FileIdentity& saved) {
  // What may not stay at the copy's name goes first; a save that replaces
  // the file needs nothing else from that name, and what stays there is
  // named once the file is saved.
  const auto cleared = ClearCopysName(target, copy, path);
  // What stays there gives nobody more than the file does now, from before
  // anything is written: a save cut short keeps it so.
  NarrowWhatIsLeft(copy, target, path);
  if (target.st.st_nlink <= 1) {
    std::string temp;
    const int made = CreateReplacement(target.place, path, temp);
    if (made < 0) return FolderRefused(MakeFileError(-made), target.place);
    Descriptor fd(made);
    // Whether the new file can have everything that says who may read and
    // write the file is asked without giving it anything: it stays private
    // until it is to take the name, and is given it all then, once; where
    // it could not be after all, it does not take the name, and the file is
    // written where it stands instead. One that is no file known (the
    // user's own at a new name) gives no more than a new file of theirs
    // made there either. Once it has the name, the file it replaced is
    // looked at again: a change its owner made to it meanwhile narrows the
    // new one too.
    const Guards guards =
        GuardsOf({Making::kTheFileReplaced, NewAccess::kOfANewFile, nullptr, nullptr, target.fd, !known});
    if (MayGiveAll(target.fd, target.st, fd.get(), path)) {
      bool madeCopy = false;
      if (auto e = KeepOrMakeCopy(target, copy, path, madeCopy)) {
        ::unlinkat(target.place.folder.get(), temp.c_str(), 0);
        return e;
      }
      TakingTheName taking;
      taking.over = TakingTheName::Over::kTheFileJudged;
      taking.judged = target.st;
      bool givenAll = false;
      taking.giveAccess = [&](int to) {
        // As the file stands now: a change its owner made to it since it
        // was locked is in the new file as it takes the name.
        struct stat now = target.st;
        (void)::fstat(target.fd, &now);
        givenAll = GiveAccess(target.fd, now, to, path);
        if (givenAll && !known) LookAgainAtTheGuards(guards, to, target.place);
      };
      taking.lastLook = [&]() -> std::optional<FileError> {
        if (!givenAll) return MakeFileError(kNotAllGiven);
        return std::nullopt;
      };
      taking.lookAgain = [&](int to, const std::function<bool()>& stillAsGiven) {
        LookAgainAtTheGuards(guards, to, target.place, stillAsGiven);
      };
      auto e = FinishReplacement(fd, temp, target.place, path, bytes, true, taking);
      if (!e) {
        // The new file, the file at the name now, stays locked as it was
        // made (which a save that opens it meanwhile waits for) until its
        // copy is gone. It has all the access the file had, by which the
        // copy is judged.
        e = LeftBeside(RemoveCopy(copy, target, path), path, copy);
        saved = IdentityOf(fd.get(), target.place.folder.get(), path, nullptr, target.place.name);
        if (const int closed = fd.Close(); closed != 0 && !e) e = MakeFileError(closed);
        return e;
      }
      // Refused, the file is as it was: a copy this save made goes. A new
      // file that could not be given all the file has is gone too, and the
      // file is written where it stands.
      if (madeCopy) ::unlinkat(copy.folder.get(), copy.name.c_str(), 0);
      if (e->number != kNotAllGiven) return e;
    } else {
      ::unlinkat(target.place.folder.get(), temp.c_str(), 0);
    }
  }
  if (cleared) return cleared;
  auto inPlace = SaveInPlace(target, copy, path, bytes, readsWhole);
  if (inPlace && !inPlace->saved) return inPlace;
  auto e = LeftBeside(RemoveCopy(copy, target, path), path, copy);
  // What stays beside the file gives nobody more than the file now does.
  if (e) NarrowWhatIsLeft(copy, target, path);
  saved = IdentityOf(target.fd, target.place.folder.get(), path, nullptr, target.place.name);
  if (inPlace) {
    if (e) inPlace->description += " " + e->description;
    return inPlace;
  }
  return e;
}

/// What a write of the file at path, cut short by error e as a new file was
/// to take the name, says: what came to the name meanwhile, where that may
/// not be replaced; where what refused it has gone again, and the folder
/// still lets this user make names, that the write is to be made again
/// (kNotTheFileWritten); else the folder, where it refused the new file.
FileError WhyNotTheName(FileError e, const NameUse& use) {
  if (e.number == EPERM || e.number == EACCES || e.number == EISDIR || e.number == ENOTDIR) {
    if (auto refused = RefusalIn(LookAtTheName(use))) return *refused;
    if (::faccessat(use.place.folder.get(), ".", W_OK | X_OK, AT_EACCESS) == 0) return MakeFileError(kNotTheFileWritten);
  }
  return use.what == NameFor::kFile ? FolderRefused(e, use.place) : e;
}

/// The place of the safety copy at safetyCopy of the file at path, which
/// stands at file (its own name in its own folder, held: where a link at
/// path leads, through any chain of links): beside the file itself, under
/// its own name with what safetyCopy adds to path's ("a"), where safetyCopy
/// is named so beside path; so a copy is where an open of the file by its
/// own path looks for it, whichever link the save went through. Else
/// found as any name is.
std::optional<FileError> CopysPlace(const std::string& path, const std::string& safetyCopy, const Place& file,
                                    Place& copy) {
  if (ParentFolder(safetyCopy) == ParentFolder(path)) {
    const std::string name = BaseName(path), copysName = BaseName(safetyCopy);
    const bool added = copysName.size() > name.size() && copysName.starts_with(name);
    copy = file.Beside(added ? file.name + copysName.substr(name.size()) : copysName);
    return std::nullopt;
  }
  return FindPlace(safetyCopy, copy, NameFor::kSafetyCopy);
}

/// The refusal of a backup at use.place where that is the bill's own place
/// (of: the bill as read or last saved): the name it stood under in its
/// own folder, whatever stands there now (the folder known by what is held
/// of it, however the backup's path reached it), or a name of its very
/// file. None elsewhere.
std::optional<FileError> TheBillsOwnPlace(const NameUse& use, const FileIdentity& of) {
  struct stat folder {}, billsFolder {}, there {};
  const bool itsFolder = of.folder && ::fstat(*of.folder, &billsFolder) == 0 &&
                         ::fstat(use.place.folder.get(), &folder) == 0 && SameFile(folder, billsFolder);
  const std::string billsName = of.name.empty() ? BaseName(of.path) : of.name;
  if (itsFolder && use.place.name == billsName) return BackupIsTheBill(use, true);
  if (::fstatat(use.place.folder.get(), use.place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(there.st_mode) && there.st_dev == of.device && there.st_ino == of.inode)
    return BackupIsTheBill(use, itsFolder);
  return std::nullopt;
}

/// One attempt at SaveBackup.
std::optional<FileError> SaveBackupOnce(const std::string& path, std::string_view bytes, const FileIdentity* of) {
  // What stands at the name is never followed nor written into: a file
  // the folder lets this user replace is replaced by the rename; a link
  // there, anybody's, refuses the backup (the judge says so). The bill's
  // own place is never a backup's.
  Place place;
  if (auto e = FindPlace(path, place, NameFor::kBackup)) return e;
  if (auto e = HeldFolderNoLongerThere(ParentFolder(path), &place.folder)) return e;
  const NameUse use{place, NameFor::kBackup, of ? of->path : std::string()};
  if (of)
    if (auto e = TheBillsOwnPlace(use, *of)) return e;
  const AtTheName at = LookAtTheName(use);
  if (auto refused = RefusalIn(at)) return refused;
  const auto* there = std::get_if<verdict::Replace>(&at);
  std::string temp;
  const int made = CreateReplacement(place, path, temp);
  if (made < 0) return FolderRefused(MakeFileError(-made), place);
  Descriptor fd(made);
  // A file new to its name, in the backup's folder: what a new file of this
  // user's there gets, no more than the file it replaces gave, and no more
  // than the bill gives as it stands now (the very file read or last saved,
  // as held, and the one at its name where another's save replaced it); in
  // the bill's group where the folder gives none of its own. Where who may
  // read the bill now cannot be told (replaced or removed, and no save of
  // it at its name), nobody else anything. A bill never saved has none to
  // give.
  const Guards guards = GuardsOf({Making::kBackup, NewAccess::kNoMoreThanThere, there, of});
  if (auto e = FinishReplacement(fd, temp, place, path, bytes, false, TakingUnder(guards, place, there)))
    return WhyNotTheName(*e, use);
  return LookAgainAtThePath(use);
}

/// What one attempt at a save came to: done, saying what it says (a
/// refusal; what is left beside the file saved), the file that holds the
/// save where it was made; or to be made again after a fresh look, the
/// file known from then on being the one given (the file written, which
/// lost its name meanwhile), where one is.
struct Attempt {
  bool again = false;
  std::optional<FileError> said;
  std::optional<FileIdentity> saved;

  static Attempt Done(std::optional<FileError> said, std::optional<FileIdentity> saved = std::nullopt) {
    return {false, std::move(said), std::move(saved)};
  }
  static Attempt Again(std::optional<FileIdentity> saved = std::nullopt) { return {true, {}, std::move(saved)}; }
};

/// Where a save of the file at path writes, as found for one attempt: its
/// own name's place (named), the place it leads to (place: a link there
/// that may be followed, followed), and its safety copy's (copy: beside
/// the file itself, at place).
struct SavePlaces {
  Place named, place, copy;
};

/// Finds where a save of the file at path writes (where): refused, where
/// the file known (known) was read from or last saved to another folder
/// than the one at its path now, a link now at its name leads elsewhere,
/// or its path leads now to another name in its folder than the one it
/// stood under. A link at the name that names nothing, where it may be
/// followed (the user's own, the folder owner's or the administrator's), is
/// followed to where it leads, for the file to be made there (refused where
/// the folder it leads into is not there).
std::optional<FileError> FindWhereTheSaveWrites(const std::string& path, const std::string& safetyCopy,
                                                const FileIdentity* known, SavePlaces& where) {
  if (auto e = FindPlace(path, where.named)) return e;
  Place ledTo;
  std::string ledToPath;
  bool namesNothing = false;
  if (auto e = FollowFrom(where.named, path, where.place, namesNothing, false, &ledTo, &ledToPath)) return e;
  // A link at the name that names nothing now (the file known removed or
  // moved away from where it led, another folder put where that was, or a
  // new file's name that a link that may be followed leads to) is judged by
  // where it led: the file is made there, where that folder stands; and
  // else the save is refused, saying so. The link stays.
  if (namesNothing) {
    if (!ledTo.folder.fd) return LinkIntoNothing(where.named, ledToPath, known);
    where.place = std::move(ledTo);
  }
  if (known) {
    if (auto e = FolderNoLongerThere(*known, where.place)) {
      // Where the folder known still stands where it stood, a link at the
      // name (the user's own, which the file was opened through, or one put
      // there since) leads elsewhere now; else the folder is no longer at
      // its path.
      const bool stillWhereItWas =
          !known->folderWasAt.empty() && WhereTheFolderIsNow(Folder{known->folder, {}}) == known->folderWasAt;
      if (!stillWhereItWas && FolderNoLongerThere(*known, where.named)) return e;
      if (auto elsewhere = LinkLeadsElsewhere(*known, where.named, where.place)) return elsewhere;
      return e;
    }
    // In its very folder, the file known is written under the name it
    // stood under, or made anew at that very name, never under another: a
    // link turned to another file, or to a name where nothing stands,
    // refuses the save.
    if (auto e = LeadsToAnotherName(*known, where.named, where.place)) return e;
  }
  return CopysPlace(path, safetyCopy, where.place, where.copy);
}

/// The refusal of a save whose safety copy (where.copy, beside the file
/// itself) would have a longer name than its folder takes: a file whose
/// own name takes all the room would be saved once and then never again.
/// Judged by the file's own name in its own folder, wherever a link at
/// path leads; none where the copy's name fits.
std::optional<FileError> CopysNameTooLong(const std::string& path, const SavePlaces& where) {
  if (where.copy.name.size() <= LongestFileNameIn(where.copy.folder.get(), where.copy.folder.path)) return std::nullopt;
  FileError e = MakeFileError(ENAMETOOLONG);
  const bool throughALink =
      where.place.name != where.named.name || where.place.folder.path != where.named.folder.path;
  struct stat there {};
  const bool nothingThere = ::fstatat(where.place.folder.get(), where.place.name.c_str(), &there,
                                      AT_SYMLINK_NOFOLLOW) != 0 &&
                            errno == ENOENT;
  // A file new to its name has no earlier content yet: each later save of
  // it would keep it so.
  const std::string file = throughALink ? "that file" : "the file";
  const std::string kept = nothingThere
                               ? "each later save of " + file + " keeps its earlier content, while it is saved, "
                               : "while " + file + " is saved its earlier content is kept ";
  e.description += ": " + (throughALink ? where.named.name + " leads to " + where.place.Path() + ", and " : "") + kept +
                   (throughALink ? "beside it, under its own name" : "under its name") +
                   " with \"a\" added, and " + (throughALink ? "its" : "the") +
                   " folder takes no name that long. Please save it under a shorter name.";
  e.path = path;
  return e;
}

/// A file of owner's, said so: "a file of yours", "a file of user 40004's".
std::string AFileOf(uid_t owner) {
  return owner == ::geteuid() ? std::string("a file of yours") : "a file of " + UserName(owner) + "'s";
}

/// The refusal of a save at a name the user chose, where what it would
/// write now (at, as the judge found it at where.place, path's own name
/// where.named followed) is not what they agreed to replace (agreed): path
/// leads now to another folder or name, or another file stands there (one
/// where nothing stood included). None where it is what they agreed to: the
/// very file that stood there, or nothing at that very name where nothing
/// or that file stood (it replaces nothing). A refusal of the judge's, or
/// a link come to the name, is the save's to say, and looked at again.
std::optional<FileError> NotWhatWasAgreed(const WhatWasAgreed& agreed, const SavePlaces& where, const AtTheName& at) {
  struct stat now {};
  bool looked = true;
  std::visit(ForEach{[&](const verdict::Make&) {}, [&](const verdict::Follow&) { looked = false; },
                     [&](const verdict::Refuse&) { looked = false; },
                     [&](const verdict::Write& into) { now = into.st; },
                     [&](const verdict::Replace& there) { now = there.st; }},
             at);
  if (!looked) return std::nullopt;
  const bool something = now.st_mode != 0;
  struct stat then {}, folder {};
  const bool sameName = agreed.folder && ::fstat(*agreed.folder, &then) == 0 &&
                        ::fstat(where.place.folder.get(), &folder) == 0 && SameFile(then, folder) &&
                        agreed.name == where.place.name;
  const bool sameFile = something && agreed.something && now.st_dev == agreed.device && now.st_ino == agreed.inode;
  if (sameName && (sameFile || !something)) return std::nullopt;
  // Where the folder could not be found as the user was asked, nothing
  // was there to agree to: anything at the name now was not agreed to.
  if (!agreed.folder && !something) return std::nullopt;
  struct stat link {};
  const bool aLink = ::fstatat(where.named.folder.get(), where.named.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                     S_ISLNK(link.st_mode);
  const std::string name = where.named.name;
  const std::string nowThere = something ? AFileOf(now.st_uid) : std::string();
  const std::string thenThere = agreed.something ? AFileOf(agreed.owner) : std::string();
  FileError e = MakeFileError(EPERM);
  if (!sameName && agreed.folder) {
    // Turned (the link at the name, or one on the way) to another name.
    e.description += ": " + name +
                     (aLink ? " is a link" + (Mine(link) ? std::string() : " of " + UserName(link.st_uid) + "'s") +
                                  " that leads now to "
                            : " leads now to ") +
                     where.place.Path() + (something ? ", " + nowThere : std::string(", where nothing stands")) +
                     ", not to " + agreed.at +
                     (agreed.something ? ", " + thenThere + ", which you agreed to overwrite"
                                       : ", where nothing stood when you chose it") +
                     ".";
  } else {
    const std::string at = aLink ? "what " + name + " leads to (" + where.place.Path() + ")" : name;
    if (agreed.something)
      e.description += ": " + at + " is no longer the file you agreed to overwrite (" + thenThere + "): " + nowThere +
                       " stands there now.";
    else
      e.description += ": nothing stood at " + (aLink ? where.place.Path() : name) + " when you chose it, and " +
                       nowThere + " stands there now.";
  }
  e.description += " Nothing was written. Please choose the name again, to be asked about what " +
                   std::string(aLink ? "it leads to" : "stands there") + " now.";
  // Named by the path the user chose, whatever else stands beside it.
  e.path = agreed.path.empty() ? where.named.Path() : agreed.path;
  return e;
}

/// A save where nothing stands at the name (there none), or what is never
/// written into (there): a new file of this user's own takes the name,
/// given the access access says. A file replaced is locked first, as any
/// save of it locks it, so that a save of it under way ends first.
Attempt MakeTheFile(const SavePlaces& where, const NameUse& use, NewAccess access, const verdict::Replace* there,
                    std::string_view bytes) {
  // Whatever the user may do with it: locked for writing where they may
  // write it, for reading where they may only read it; the rename then
  // replaces it only while it still stands there.
  Descriptor locked(-1);
  short how = F_WRLCK;
  if (there && there->file)
    if (const int flags = ::fcntl(*there->file, F_GETFL); flags >= 0 && (flags & O_PATH) == 0) {
      how = (flags & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
      locked = Descriptor(::fcntl(*there->file, F_DUPFD_CLOEXEC, 0));
    }
  if (locked.get() >= 0) {
    if (const int e = LockForSave(locked.get(), how)) return Attempt::Done(BusyError(e));
    if (!StillAt(where.place, there->st)) return Attempt::Again();
  }
  // Where the file known no longer stands at its name (removed, replaced
  // by what is no save of it, or moved away), the save says so once made.
  const std::optional<Gone> gone =
      access == NewAccess::kOfTheFileKnown && use.known ? HowItIsGone(*use.known, there) : std::nullopt;
  Descriptor kept(-1);
  bool made = false;
  if (auto e = ReplaceAt(where.place, access, there, use.known, use.of, bytes, &kept, &made)) {
    if (e->number == kNotTheFileWritten) return Attempt::Again();
    // A new file the folder would not let this user make is the folder's
    // refusal; one made that could not take the name is judged by what
    // stands there.
    if (!made) return Attempt::Done(use.what == NameFor::kFile ? FolderRefused(*e, use.place) : *e);
    return Attempt::Done(WhyNotTheName(*e, use));
  }
  // A copy left beside a file of this name that has gone since is
  // nobody's earlier content; it is judged by the new file.
  Target now(where.place);
  now.fd = kept.Release();
  now.readable = true;
  if (::fstat(now.fd, &now.st) != 0) return Attempt::Done(MakeFileError(errno));
  auto said = LeftBeside(RemoveCopy(where.copy, now, use.of), use.of, where.copy);
  FileIdentity saved = IdentityOf(now.fd, where.place.folder.get(), use.of, nullptr, where.place.name);
  // What another put at the name as the save ended is replaced in its
  // turn, as a file that is not the one the save wrote.
  if (!Holds(where.place, now.fd)) return Attempt::Again(std::move(saved));
  if (gone) {
    FileError anew = MadeAnew(use, *gone, now.fd);
    if (said) anew.description += " " + said->description;
    said = std::move(anew);
  }
  return Attempt::Done(std::move(said), std::move(saved));
}

/// A save into the very file known (into), as the judge opened it: under
/// its lock, where it still has the name, by SaveOver. One moved away from
/// its name meanwhile is made anew at its name.
Attempt SaveIntoTheFile(const SavePlaces& where, const verdict::Write& into, const std::string& path,
                        std::string_view bytes, bool known, const ReadsWhole& readsWhole) {
  Target target(where.place);
  target.fd = ::fcntl(into.file.fd(), F_DUPFD_CLOEXEC, 0);
  target.readable = into.readable;
  if (target.fd < 0) return Attempt::Done(MakeFileError(errno));
  if (const int e = LockForSave(target.fd, F_WRLCK)) return Attempt::Done(BusyError(e));
  // Another save that replaced it while this one waited: looked at again.
  if (!StillAt(where.place, into.st)) return Attempt::Again();
  // As it stands now that no other save may change it.
  if (::fstat(target.fd, &target.st) != 0) return Attempt::Done(MakeFileError(errno));
  FileIdentity saved;
  auto said = SaveOver(target, where.copy, path, bytes, known, readsWhole, saved);
  if (said && said->number == kNotTheFileWritten) return Attempt::Again();
  if (said && !said->saved) return Attempt::Done(std::move(said));
  if (!StillAt(where.place, saved)) return Attempt::Again(std::move(saved));
  return Attempt::Done(std::move(said), std::move(saved));
}

/// What a save that was made says once its path is looked at again (use):
/// said, where its folder is still at its path; else where the file saved
/// is now, and what stands at the path, besides.
std::optional<FileError> AsThePathStandsNow(const NameUse& use, std::optional<FileError> said) {
  auto moved = LookAgainAtThePath(use);
  if (!moved) return said;
  if (said) moved->description += " " + said->description;
  return moved;
}

}  // namespace

std::optional<FileError> SaveBackup(const std::string& path, std::string_view bytes, const FileIdentity* of) {
  const OneLookupEach lookups;
  // Made again where what took the backup's name was not the backup written.
  for (int tries = 0;; ++tries) {
    auto e = SaveBackupOnce(path, bytes, of);
    if (!e || e->number != kNotTheFileWritten) return e;
    if (tries >= 10) {
      Place place;
      if (auto found = FindPlace(path, place, NameFor::kBackup)) return found;
      return TakenEachTime({place, NameFor::kBackup, of ? of->path : std::string()});
    }
  }
}

std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy,
                                  std::optional<FileIdentity>* file, const WhatWasAgreed* agreed, std::string* copyAt,
                                  const ReadsWhole& readsWhole) {
  const OneLookupEach lookups;
  // The file known, where this is a save of the file read from or last
  // saved to this very name.
  std::optional<FileIdentity> knownFile;
  if (file && *file && (*file)->path == path) knownFile = **file;
  // Look, act, and look again where what came to the name meanwhile asks
  // it (another save that took the name while this one waited for the
  // lock, a link that came to it): a few times at most, each for a save
  // that ended.
  for (int looks = 0; looks <= 100; ++looks) {
    const FileIdentity* known = knownFile ? &*knownFile : nullptr;
    SavePlaces where;
    if (auto e = FindWhereTheSaveWrites(path, safetyCopy, known, where)) return e;
    if (auto e = CopysNameTooLong(path, where)) return e;
    if (copyAt) *copyAt = where.copy.Path();
    // A folder the program holds (the bill's own, read or saved) is written
    // into or nothing is: never the folder another put at its path; nor
    // where a link at the name leads into one.
    if (auto e = HeldFolderNoLongerThere(ParentFolder(path), &where.named.folder)) return e;
    if (where.place.folder.path != where.named.folder.path)
      if (auto e = HeldFolderNoLongerThere(where.place.folder.path, &where.place.folder)) return e;
    const NameUse use{where.place, NameFor::kFile, path, known};
    const AtTheName at = LookAtTheName(use);
    // At a name the user chose, only what they agreed to replace is
    // replaced, until this save has written.
    if (agreed)
      if (auto e = NotWhatWasAgreed(*agreed, where, at)) return e;
    Attempt attempt = std::visit(
        ForEach{[&](const verdict::Refuse& refused) {
                  // A copy of the user's own that a save of theirs left
                  // beside the file gives nobody more than the file as it
                  // stands, whatever refused this save.
                  if (known && known->file) {
                    Target file(where.place);
                    file.fd = ::fcntl(*known->file, F_DUPFD_CLOEXEC, 0);
                    if (file.fd >= 0 && ::fstat(file.fd, &file.st) == 0) NarrowWhatIsLeft(where.copy, file, path, true);
                  }
                  return Attempt::Done(refused.why);
                },
                [](const verdict::Follow&) { return Attempt::Again(); },
                [&](const verdict::Make& nothing) { return MakeTheFile(where, use, nothing.access, nullptr, bytes); },
                [&](const verdict::Replace& there) { return MakeTheFile(where, use, there.access, &there, bytes); },
                [&](const verdict::Write& into) {
                  return SaveIntoTheFile(where, into, path, bytes, known != nullptr, readsWhole);
                }},
        at);
    if (attempt.again) {
      if (attempt.saved) {
        knownFile = std::move(attempt.saved);
        agreed = nullptr;
      }
      continue;
    }
    if (!attempt.saved) return attempt.said;
    if (file) *file = std::move(attempt.saved);
    return AsThePathStandsNow(use, std::move(attempt.said));
  }
  Place place;
  if (auto e = FindPlace(path, place)) return e;
  return TakenEachTime({place, NameFor::kFile, path, knownFile ? &*knownFile : nullptr});
}

namespace {

/// What a refusal of a save (its description) says of what stands in the
/// way, as the question asked before the save says it: what stands there
/// and what to do, without the platform's words before it, nor that
/// nothing was written.
std::string AsBeforeTheSave(std::string description) {
  if (const auto colon = description.find(": "); colon != std::string::npos) description.erase(0, colon + 2);
  for (const std::string_view said : {" Nothing was written.", "Nothing was written. "})
    if (const auto at = description.find(said); at != std::string::npos) description.erase(at, said.size());
  const std::string save = "save under another name", choose = "choose another name";
  if (const auto at = description.find(save); at != std::string::npos) description.replace(at, save.size(), choose);
  return description;
}

}  // namespace

AtANewName WhatASaveWouldDoAt(const std::string& path) {
  const OneLookupEach lookups;
  AtANewName said;
  said.agreed.path = path;
  if (auto e = HeldFolderNoLongerThere(ParentFolder(path))) {
    said.what = AtANewName::What::kRefused;
    said.refusal = AsBeforeTheSave(e->description);
    return said;
  }
  // Where the save would write, found as it finds it: a link at the name
  // that may be followed, followed; one of the user's own that names
  // nothing, where it leads.
  Place named, place, ledTo;
  std::string ledToPath;
  bool namesNothing = false;
  std::optional<FileError> notFound = FindPlace(path, named);
  if (!notFound) notFound = FollowFrom(named, path, place, namesNothing, false, &ledTo, &ledToPath);
  if (notFound) {
    // A link of another's on the way is refused; a folder that cannot be
    // reached is the save's to say.
    if (!notFound->path.empty()) {
      said.what = AtANewName::What::kRefused;
      said.refusal = AsBeforeTheSave(notFound->description);
    }
    return said;
  }
  struct stat link {};
  said.link =
      ::fstatat(named.folder.get(), named.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode);
  if (said.link && !Mine(link)) said.linkOwner = UserName(link.st_uid);
  if (namesNothing) {
    // Refused by the save where the folder it leads into is not there.
    if (!ledTo.folder.fd) return said;
    place = std::move(ledTo);
  }
  said.leadsTo = place.Path();
  said.agreed.folder = place.folder.fd;
  said.agreed.name = place.name;
  said.agreed.at = place.Path();
  if (namesNothing) return said;
  // What stands there, held as agreed to.
  const auto agreedTo = [&](const struct stat& st, HeldDescriptor file) {
    said.agreed.something = true;
    said.agreed.device = st.st_dev;
    said.agreed.inode = st.st_ino;
    said.agreed.owner = st.st_uid;
    said.agreed.file = std::move(file);
  };
  const AtTheName at = LookAtTheName({place, NameFor::kFile, path});
  std::visit(ForEach{[&](const verdict::Make&) {}, [&](const verdict::Follow&) {},
                     [&](const verdict::Refuse& refused) {
                       said.what = AtANewName::What::kRefused;
                       said.refusal = AsBeforeTheSave(refused.why.description);
                     },
                     [&](const verdict::Write& into) {
                       said.what = AtANewName::What::kTheUsersOwn;
                       agreedTo(into.st, into.file.Held());
                     },
                     [&](const verdict::Replace& there) {
                       said.what =
                           Mine(there.st) ? AtANewName::What::kTheUsersOwn : AtANewName::What::kAnothersReplaced;
                       if (!Mine(there.st)) said.owner = UserName(there.st.st_uid);
                       agreedTo(there.st, there.file);
                     }},
             at);
  return said;
}

namespace {

/// What stands at the copy's name (as the judge saw it, at) where it is a
/// file of a user the machine does not know that may be the copy of the
/// file open in file: refused as such, or one the folder lets this user
/// replace, which is no more known for that.
std::optional<struct stat> UnknownsCopyAt(const AtTheName& at, const Target& file) {
  if (const auto* refused = std::get_if<verdict::Refuse>(&at))
    if (refused->because == verdict::Refuse::Because::kUnknownsCopy) return refused->st;
  if (const auto* there = std::get_if<verdict::Replace>(&at))
    if (there->file && file.fd >= 0 && S_ISREG(there->st.st_mode) && !SameFile(there->st, file.st) &&
        KnownAsCopy(*there->file, there->st, file) == AsCopy::kCannotTell)
      return there->st;
  return std::nullopt;
}

}  // namespace

FoundSafetyCopy FindSafetyCopy(const std::string& path, const std::string& safetyCopy) {
  const OneLookupEach lookups;
  FoundSafetyCopy found;
  // The file as a read reaches it, and the copy beside its name, looked at
  // as a save would, never followed: known only where it is a copy that a
  // save of the file made, and then read through what the judge opened.
  // Beside the file itself, wherever a link at path leads, as a save puts
  // it.
  Place named, place, copy;
  bool namesNothing = false;
  if (FindPlace(path, named, NameFor::kFile, true) || FollowFrom(named, path, place, namesNothing, true) ||
      namesNothing || CopysPlace(path, safetyCopy, place, copy))
    return found;
  found.path = copy.Path();
  struct stat namedFolder {}, copysFolder {};
  found.elsewhere = ::fstat(named.folder.get(), &namedFolder) != 0 || ::fstat(copy.folder.get(), &copysFolder) != 0 ||
                    !SameFile(namedFolder, copysFolder);
  Target file(place);
  mode_t notPlain = 0;
  file.fd = OpenPlainFileAt(place, path, O_RDONLY, notPlain);
  if (file.fd < 0 || ::fstat(file.fd, &file.st) != 0) return found;
  const AtTheName at = LookAtTheName(CopysName(copy, path, &file));
  HeldDescriptor held;
  struct stat st {};
  if (IsACopyASaveMade(at, file)) {
    found.known = true;
    std::visit(ForEach{[&](const verdict::Write& into) {
                         held = Hold(::fcntl(into.file.fd(), F_DUPFD_CLOEXEC, 0));
                         st = into.st;
                       },
                       [&](const verdict::Replace& there) {
                         held = there.file;
                         st = there.st;
                       },
                       [](const verdict::Make&) {}, [](const verdict::Follow&) {}, [](const verdict::Refuse&) {}},
               at);
  } else if (const auto unknowns = UnknownsCopyAt(at, file)) {
    // A file of a user the machine does not know, which may be the copy,
    // whether or not the folder lets this user remove it: read, so that
    // the open may say where the earlier content may be.
    found.unsure = true;
    found.leftBy = UserName(unknowns->st_uid);
    st = *unknowns;
    held = Hold(::openat(copy.folder.get(), copy.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (held && (::fstat(*held, &opened) != 0 || !SameFile(opened, st))) held.reset();
  } else {
    return found;
  }
  found.read = st.st_size == 0;
  const int flags = held ? ::fcntl(*held, F_GETFL) : -1;
  const bool readable = flags >= 0 && (flags & O_PATH) == 0 && (flags & O_ACCMODE) != O_WRONLY;
  if (found.read || !readable) return found;
  found.read = !ReadWholeOpenFile(*held, safetyCopy, found.bytes);
  return found;
}

}  // namespace qv
