#pragma once

// The names the file routines write, and what they may do with what stands
// at each: one place decides, for the name a file is saved to, its safety
// copy's, a backup's and an exported document's, and for every folder on
// the way to each, whether what stands there may be followed, written
// into or replaced, and what a new file there is given, and says, where
// it may not, what stands there, whose it is and who may remove it.
// It hands back what it judged, open: the folder, held, and the file, so
// that what the write acts on is what was judged, whatever comes to the
// names meanwhile. Not for use outside the file routines.
//
// The platform's own rules for folders that others may write (protected
// links and files, which it keeps for folders with the sticky bit that
// everyone may write) are the model, kept in every folder: a team's folder
// that its group may write is as open to its members.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "files/mdFileAccess.h"
#include "files/mdFileIOInternals.h"

namespace qv::fileio {

/// The name of the user uid, as the system knows it, else "user" and the
/// number.
std::string UserName(uid_t uid);

/// True when this user may remove or replace only their own files in the
/// folder: one with the sticky bit, not theirs, and they are not the
/// administrator.
bool OnlyOwnersRemove(const Folder& folder);

/// What a name is written for.
enum class NameFor {
  kFile,        // a file saved (a bill, a CL1 file, a database), its name chosen by the user
  kSafetyCopy,  // the safety copy of a file saved
  kBackup,      // a backup of a bill, in the backup folder
  kDocument     // an exported document, which a rename puts in place
};

/// A file the judge opened to be written into: there is none without a
/// descriptor of it open for writing.
class FileToWrite {
 public:
  /// The file held as file, where it is open for writing; none else.
  static std::optional<FileToWrite> From(HeldDescriptor file);
  int fd() const { return *file_; }
  const HeldDescriptor& Held() const { return file_; }

 private:
  explicit FileToWrite(HeldDescriptor file) : file_(std::move(file)) {}
  HeldDescriptor file_;
};

/// What a write may do with what stands at its name: one verdict each,
/// holding what was judged.
namespace verdict {

/// Nothing stands there: a new file takes the name.
struct Make {
  NewAccess access = NewAccess::kOfANewFile;
};

/// A link that may be followed (described by st): what it leads to is
/// looked at instead.
struct Follow {
  struct stat st {};
};

/// The very file the write is for (the file known; a copy that a save
/// made): written as its save writes it, through file.
struct Write {
  FileToWrite file;
  struct stat st {};
  bool readable = false;  // file may be read through too
};

/// What stands there (described by st) is replaced by a new file of the
/// user's own (at the copy's name: removed), never followed nor written
/// into. file holds it where it is a plain file (open for reading and
/// writing where it may be, else for writing, else for reading, else only
/// reached), for its access and, where it may be written, its emptying.
struct Replace {
  NewAccess access = NewAccess::kOfANewFile;
  struct stat st {};
  HeldDescriptor file;
};

/// Refused: why, and what stands there (st; zero where nothing was
/// looked at), by which the refusal can be said again after a save.
struct Refuse {
  /// Why, as the refusal is to be said again once a save is made.
  enum class Because {
    kInTheWay,     // what stands there keeps the write from the name (InTheWay)
    kLeftCopy,     // another's copy that this user may neither replace nor write (LeftCopyInTheWay)
    kUnknownsCopy, // a file of a user the machine does not know, who may have left it as a copy
    kOther,        // anything else (busy, changing, not to be looked at)
  };
  FileError why;
  struct stat st {};
  Because because = Because::kOther;
};

}  // namespace verdict

using AtTheName =
    std::variant<verdict::Make, verdict::Follow, verdict::Write, verdict::Replace, verdict::Refuse>;

/// The visitor of a verdict made of one callable for each (std::visit
/// with it refuses to compile where one is missing).
template <class... Callables>
struct ForEach : Callables... {
  using Callables::operator()...;
};
template <class... Callables>
ForEach(Callables...) -> ForEach<Callables...>;

/// The refusal in at, where it is one; else none.
std::optional<FileError> RefusalIn(const AtTheName& at);

/// What a write at a name is for: where (place: the folder held, and the
/// name), what it is written for (what), the file it is written for (of:
/// the path of the file a copy or a backup is of, or the file's own), the
/// file that a save may write into (known: the one the bill was read from
/// or last saved to, where the write is its save), and the file a safety
/// copy is for, open (file).
struct NameUse {
  Place place;
  NameFor what = NameFor::kFile;
  std::string of;
  const FileIdentity* known = nullptr;
  const Target* file = nullptr;
};

/// Looks at what stands at use.place, never following it, and says what
/// the write may do with it:
/// - nothing there: make it; a file known (moved away or removed) is made
///   anew with the access it gives as it stands, any other with what the
///   folder gives a new file; a look that fails for any other reason
///   refuses, saying it;
/// - a link: a file's save follows one only where it is the user's own,
///   the folder owner's or the administrator's, and refuses any other; a
///   safety copy and a document replace a link, never following it, or are
///   refused where the folder lets only its owner remove it; a backup is
///   refused at any link, which it neither follows nor replaces;
/// - a folder, a named pipe, a socket or a device: refused (a backup or a
///   document replaces any but a folder, where it may);
/// - a file that nobody may write: refused, whoever's;
/// - for a file's save: the file known, and only it, is written into (the
///   very file, told by what is held of it), and only where it could be
///   opened for writing: where its owner has since taken that from the
///   user, the save is refused, saying so. Anything else at the name, the
///   user's own included, is replaced by a new file of the user's own,
///   given the access of the file known as it stands now (where the write
///   has one; else what the folder gives a new file), and no more than the
///   file it replaces gave; or, where the folder lets only its owner
///   replace it, refused, naming it and its owner. At a name that is no
///   file known, a file of the user's own that nobody but the user could
///   have put there (a folder where nobody else changes names, or one with
///   the sticky bit and the file of one name) is written as its save writes
///   it; anything else is replaced;
/// - for a safety copy: a second name of the file itself, the user's own
///   file, or anything the folder lets the user remove, is removed
///   (Replace); another's file that only they may remove is written into
///   only where it is known as a copy that a save made (KnownAsCopy) and
///   could be opened for writing, and anything else refused, saying where
///   its owner is one the machine does not know, so that it cannot tell;
/// - for a backup and a document: anything the folder lets the user
///   replace is replaced (given what the folder gives a new file, and no
///   more than the file there gave), anything else refused.
/// A name whose file changes at every look cannot be judged, and is
/// refused (EAGAIN).
AtTheName LookAtTheName(const NameUse& use);

/// The verdict where nothing stands at use.place, as LookAtTheName gives it:
/// made; the file known made anew only where it still lets this user write
/// it as it stands now (else refused, saying its owner changed who may).
AtTheName NothingAtTheName(const NameUse& use);

/// The verdict where a link that names nothing stands at use.place (found
/// by following the name: FollowedPlace's namesNothing): as where nothing
/// stands there (NothingAtTheName), but that the link is replaced by the
/// file, only while it stands there, lending and limiting nothing.
AtTheName ALinkThatNamesNothing(const NameUse& use);

/// Why the file known (use.known) may not be made anew at its name now, as
/// the judge would say it (where nothing stands there, or what does, there,
/// is looked at as it stands now through what the judge held of it): so
/// that a change of who may that its owner made after the judge looked
/// keeps the save from the name. None where it may, or the write is no
/// save of a file known.
std::optional<FileError> WhyNotMadeAnewNow(const NameUse& use, const verdict::Replace* there);

/// Finds the folder that path names and holds it, and the last name of
/// path in it (place): every folder on the way is judged as a name written
/// is (a link among them is followed only where it is the user's own, the
/// owner's of the folder it stands in, or the administrator's; any other
/// is refused, naming it and whose it is, what telling the refusal's
/// words), or, where anyLink (a read, where opening is the job), followed
/// whoever's.
std::optional<FileError> FindPlace(const std::string& path, Place& place, NameFor what = NameFor::kFile,
                                   bool anyLink = false);

/// As FollowedPlace, from the place named (path's own, as FindPlace found
/// it). Where a link there names nothing, as nothing has the name it leads
/// to in a folder that was found, that place is ledTo, where given; and
/// the path it leads to (that folder's or not) is ledToPath, where given
/// (empty where it cannot be told). A folder a link led to is said by
/// where it is, as the system gives its path.
std::optional<FileError> FollowFrom(const Place& named, const std::string& path, Place& place, bool& namesNothing,
                                    bool anyLink = false, Place* ledTo = nullptr, std::string* ledToPath = nullptr);

/// Finds the folder at path and holds it, every folder on the way judged
/// as FindPlace judges them (what telling a refusal's words).
std::optional<FileError> FindFolder(const std::string& path, Folder& folder, NameFor what = NameFor::kFile);

/// How a new file under guards takes the name place, where the judge found
/// there (none: nothing): only while that very file, or nothing, stands
/// there, given its access as it takes the name and looked at again after.
TakingTheName TakingUnder(const Guards& guards, const Place& place, const verdict::Replace* there);

/// Replaces what stands at place (there, as the judge held it; none where
/// nothing stands there) with bytes: a new file, private from its making,
/// written, flushed, given the access its guards allow (GuardsOf) and
/// renamed over the name, as the judge found it (TakingUnder). Where keep is given, the new file stays open
/// (and locked) in it for the caller, once it has the name. made, where
/// given, is told whether the new file could be made at all (a failure
/// before it is the folder's). path names the write for the test seam.
std::optional<FileError> ReplaceAt(const Place& place, NewAccess access, const verdict::Replace* there,
                                   const FileIdentity* known, const std::string& path, std::string_view bytes,
                                   Descriptor* keep = nullptr, bool* made = nullptr);

/// The place a save of the file at path writes: path's own (FindPlace), or
/// where a link stands there that may be followed (LookAtTheName), where
/// it leads, and on through every such link, their folders judged as
/// FindPlace judges them; a link that names nothing is itself the name
/// written (which the file then replaces), and so namesNothing is set. A
/// link that may not be followed refuses the save, naming it and whose it
/// is. Where anyLink, every link is followed (a read).
std::optional<FileError> FollowedPlace(const std::string& path, Place& place, bool& namesNothing,
                                       bool anyLink = false);

/// The refusal of a save of the file known, which is to be written only in
/// the folder it was read from or last saved to (known.folder), where the
/// folder found at its path (place.folder) is another: that folder is no
/// longer there, where it is now (as far as the program can tell) and what
/// stands at its path. None where it is the same.
std::optional<FileError> FolderNoLongerThere(const FileIdentity& known, const Place& place);

/// Notes the folder of the file known (identity), held, by the path it was
/// found at, for as long as it is held: see HeldFolderNoLongerThere.
void NoteTheFolderHeld(const FileIdentity& identity);

/// HeldFolderNoLongerThere, where foundThere (where given) is the folder a
/// write found at folderPath itself just now, which is then not found again.
std::optional<FileError> HeldFolderNoLongerThere(const std::string& folderPath, const Folder* foundThere);

/// Where the folder held as folder stands now, by the path the system
/// gives it; empty where it cannot tell (removed, or out of this
/// process's reach).
std::string WhereTheFolderIsNow(const Folder& folder);

/// Where a write into the folder held (place.folder, found at its path)
/// ended, the name place holding the file written: none where the path
/// still leads to that folder; else what is to be said instead of a bare
/// "saved", saved set: that the file was written in its folder, which is
/// no longer at its path, where it is now, and what stands at the path now
/// and whose it is. use names the write.
std::optional<FileError> LookAgainAtThePath(const NameUse& use);

/// What a save says where the file known could not be opened for writing
/// (nor for what the save needs): its owner has changed who may write it;
/// the file untouched, or, where it stands at its name no longer and
/// nothing else does (atItsName false: moved away or removed), that, and
/// that nothing was written. st describes it.
FileError NoLongerMayWrite(const NameUse& use, const struct stat& st, bool atItsName = true);

/// The refusal of a save of the file known where a link stands at its own
/// name (named, found as FindPlace finds it, in the very folder it was
/// read from or last saved to), leading into another folder (to place,
/// said as what stands there: a file, what else, or nothing): none where
/// no link stands there. What keeps the changes meanwhile is the save's
/// caller's to say.
std::optional<FileError> LinkLeadsElsewhere(const FileIdentity& known, const Place& named, const Place& place);

/// The refusal of a save of the file known where the place its path leads
/// to now (place; in the very folder it stood in) is another name than the
/// one it stood under: a link at the path (named), or one on the way, was
/// turned to another file, or to a name where nothing stands. It says
/// which link, where it leads now and that nothing was written. None where
/// place has the file's own name, or the file known itself stands there
/// (renamed by its user, the link turned to it).
std::optional<FileError> LeadsToAnotherName(const FileIdentity& known, const Place& named, const Place& place);

/// The refusal of a write at named, where a link stands that names nothing
/// and leads (to ledTo, where that can be told) into a folder that is not
/// there; known, where the write is a save of a file known.
FileError LinkIntoNothing(const Place& named, const std::string& ledTo, const FileIdentity* known);

/// The refusal of a backup (use) whose name is the bill's own place: the
/// name the bill stands under in its own folder (inItsFolder: the backup
/// folder is the bill's folder, however it was reached), or another name
/// of the bill's very file. A backup is a copy kept apart from the bill,
/// and never takes its place: it says so, and that another backup folder
/// is to be chosen in Preferences.
FileError BackupIsTheBill(const NameUse& use, bool inItsFolder);

/// The refusal of the write use.what at use.place, where what stands there
/// (described by st, never a link followed) keeps it from the name: what
/// it is, whose it is and who may remove it, and what else the user
/// may do; its error number is told by what stands there, the same
/// wherever it is met (a folder EISDIR, what is no file EINVAL, a file
/// nobody may write EACCES, anything else EPERM). Where saved, the file
/// (use.of) was saved all the same, and this is what its safety copy's
/// name keeps after it (the error says so: saved is set).
FileError InTheWay(const NameUse& use, const struct stat& st, bool saved = false);

/// The refusal of a write whose path leads through a folder's name where
/// a link stands (use.place, described by st) that may not be followed:
/// what it is, whose it is, and what to do.
FileError LinkOnTheWay(const NameUse& use, const struct stat& st);

/// What a write says where the file it wrote lost the name each time it
/// was made, to what another put there as it came to it: what stands at
/// use.place now and whose it is, as InTheWay says; where it is the
/// user's own, that the name would not keep still.
FileError TakenEachTime(const NameUse& use);

/// As InTheWay, for a safety copy that another user's save of the file
/// left, which this user may neither replace nor empty; where saved, the
/// file was saved all the same, and this is what its copy's name keeps.
FileError LeftCopyInTheWay(const NameUse& use, const struct stat& st, bool saved = false);


/// What a file at the copy's name, another user's, is to a save of the
/// file.
enum class AsCopy {
  kKnown,      // a copy that a save of the file made
  kNot,        // anything else
  kCannotTell, // its owner is a user the machine does not know, whose groups it cannot tell
};

/// Whether the file at the copy's name (open as fd; described by st),
/// another user's, can be known as a copy that a save of the file (open in
/// file) made, and so be written with the file's content or read as its
/// earlier one: a file of one name, whose owner may read and write the
/// file, and which gives nobody more than the file gives them. Anything
/// else (a file that somebody who may not write the file planted there, to
/// read what a save writes into it) is not. Where whether its owner may
/// read and write the file hangs on groups that the user database does not
/// know (the owner is not known to this machine, and the file does not
/// name them), it cannot be told: never written into nor emptied, and said
/// so.
AsCopy KnownAsCopy(int fd, const struct stat& st, const Target& file);

/// Whether what stands at the safety copy's name of the file open in file,
/// as judged in at, is a copy that a save of the file made: a plain file of
/// one name, not the file itself, this user's own, or another's known as
/// such a copy (KnownAsCopy).
bool IsACopyASaveMade(const AtTheName& at, const Target& file);

/// As InTheWay, for a file at the safety copy's name left by a user the
/// machine does not know, so that it cannot tell whether it is the file's
/// copy; where saved, the file was saved all the same.
FileError UnknownsCopyInTheWay(const NameUse& use, const struct stat& st, bool saved = false);

/// What a refusal at the copy's name (use) says once the file is saved,
/// and what stands at the copy's name is left: the file saved, what stands
/// there named.
FileError SaidOnceSaved(const NameUse& use, const verdict::Refuse& refused);

/// Whether the file open as fd (none: -1; described by st), at the name of
/// the file known, is a save of it made since the window read the file
/// known or last saved it: a plain file written since (or while a save ran
/// as the window read it, ten minutes before at most), its owner's, or one
/// that gives its owner what the file known gives them, as every save of it
/// does (a file someone put there that does not is no save of it; an old
/// file moved there is none either).
bool SavedSince(int fd, const struct stat& st, const FileIdentity& known);

/// Whether who may read the file known now can no longer be told: it has
/// no name any more (replaced or removed since it was read), and no save
/// of it made since stands at its name (there: what does, open as fd,
/// described; none where nothing does). A file made anew for it then gives
/// nobody but the user and its owner anything.
bool NoLongerTold(const FileIdentity& known, int fd, const struct stat* there);

/// How the file known no longer stood at its name as a save of it began,
/// which then made it anew there.
struct Gone {
  enum class How {
    kRemoved,   // it has no name any more, and nothing stood at its name
    kReplaced,  // it has no name any more, and a file that is no save of it stood at its name
    kMoved,     // it stands elsewhere (movedTo, where that can be told)
  };
  How how = How::kRemoved;
  std::string movedTo;
  bool outOfReach = false;    // moved into a folder this user may not open
  bool changedSince = false;  // written to since it was read or last saved
  bool cannotTell = false;    // not changedSince, but its drive's file times are too coarse to tell
  struct stat there {};     // what stood at its name, where anything did
  bool nobodyElse = false;  // who may read it now cannot be told (NoLongerTold)
};

/// How the file known (known) no longer stands at its name, where a save
/// of it is to make it anew there (there: what stands there, as the judge
/// held it; none where nothing does): none where a save of it made since
/// stands there, or it cannot be told.
std::optional<Gone> HowItIsGone(const FileIdentity& known, const verdict::Replace* there);

/// What a save says once it has made the file known (use.known) anew at
/// its name (use.place; the file made open as fd), where it was gone as
/// gone says: the file saved (saved and madeAnew set), what became of the
/// file known, who may read and write the file made now, as the platform
/// answers it, and, where nobody else was given anything of it, why, and
/// what the user may do to share it again.
FileError MadeAnew(const NameUse& use, const Gone& gone, int fd);

/// Whether the file described by st is the file known: the very file held
/// (its disk, number and owner), which nothing else can pass for while it
/// is held.
bool IsTheFileKnown(const struct stat& st, const FileIdentity& known);

}  // namespace qv::fileio
