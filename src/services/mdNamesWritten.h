#pragma once

// The names the file routines write, and what they may do with what stands
// at each: one place decides, for the name a file is saved to, its safety
// copy's, a backup's and an exported document's, and for every folder on
// the way to each, whether what stands there may be followed, written
// into or replaced, and what a new file there is given, and says, where
// it may not, what stands there, who put it there and who may remove it.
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

#include "services/mdFileIOInternals.h"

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

/// What a write may do with what stands at its name.
enum class MayDo {
  kMake,     // nothing stands there: a new file takes the name
  kFollow,   // a link that may be followed: what it leads to is looked at instead
  kWrite,    // the very file the write is for (the file known; a copy a save made): written as its save writes it
  kReplace,  // replaced by a new file of the user's own (at the copy's name: removed), never followed nor written into
  kRefuse    // refused (why said)
};

/// What a new file that takes a name (kMake, kReplace) is given to say who
/// may read and write it.
enum class NewAccess {
  kOfANewFile,     // what any new file there has: the umask's bits, or the folder's default access list
  kOfTheFileThere, // all that the file it replaces has (one that only the user could have put there)
  kOfTheFileKnown, // what the file known had as it was read or saved (the file moved away, or another in its place)
};

/// What stands at a name, and what a write may do with it: as it was
/// looked at (st, never a link followed) and, where it is a file, open
/// (file: for reading and writing where it may be read, else for writing;
/// readable says which), so that what is written or given access from is
/// what was judged.
struct AtTheName {
  MayDo may = MayDo::kMake;
  NewAccess access = NewAccess::kOfANewFile;
  struct stat st {};
  HeldDescriptor file;
  bool readable = false;
  std::optional<FileError> refusal;
};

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
///   anew with the access it had, any other with a new file's;
/// - a link: a file's save follows one only where it is the user's own,
///   the folder owner's or the administrator's, and refuses any other; a
///   safety copy, a backup and a document replace a link, never following
///   it, or are refused where the folder lets only its owner remove it;
/// - a folder, a named pipe, a socket or a device: refused (a backup or a
///   document replaces any but a folder, where it may);
/// - a file that nobody may write: refused, whoever's;
/// - for a file's save: the file known, and only it, is written into (the
///   very file, told by what is held of it); anything else at the name,
///   the user's own included, is replaced by a new file of the user's own,
///   given the access of the file known, where the write has one, else of
///   the file there where only the user could have put it there (a folder
///   where nobody else changes names, or one with the sticky bit and the
///   file the user's), else of any new file; or, where the folder lets
///   only its owner replace it, refused, naming it and its owner;
/// - for a safety copy: a second name of the file itself, the user's own
///   file, or anything the folder lets the user remove, is removed (kReplace);
///   another's file that only they may remove is written into only where
///   it is known as a copy that a save made (KnownAsCopy), and anything
///   else refused;
/// - for a backup and a document: anything the folder lets the user
///   replace is replaced (given the access of the file there only where
///   only the user could have put it there), anything else refused.
/// A name whose file changes at every look cannot be judged, and is
/// refused (EAGAIN).
AtTheName LookAtTheName(const NameUse& use);

/// Finds the folder that path names and holds it, and the last name of
/// path in it (place): every folder on the way is judged as a name written
/// is (a link among them is followed only where it is the user's own, the
/// owner's of the folder it stands in, or the administrator's; any other
/// is refused, naming it and who put it there, what telling the refusal's
/// words), or, where anyLink (a read, where opening is the job), followed
/// whoever's.
std::optional<FileError> FindPlace(const std::string& path, Place& place, NameFor what = NameFor::kFile,
                                   bool anyLink = false);

/// As FollowedPlace, from the place named (path's own, as FindPlace found
/// it).
std::optional<FileError> FollowFrom(const Place& named, const std::string& path, Place& place, bool& namesNothing,
                                    bool anyLink = false);

/// Finds the folder at path and holds it, every folder on the way judged
/// as FindPlace judges them (what telling a refusal's words).
std::optional<FileError> FindFolder(const std::string& path, Folder& folder, NameFor what = NameFor::kFile);

/// Replaces what stands at place, as judged in at (nothing, or what may be
/// replaced), with bytes: a new file, private from its making and then
/// given the access at.access says (of the file there, as opened by the
/// judge; of the file known, known; else of any new file there), written,
/// flushed and renamed over the name. Where keep is given, the new file
/// stays open (and locked) in it for the caller, once it has the name.
/// path names the write for the test seam.
std::optional<FileError> ReplaceAt(const Place& place, const AtTheName& at, const FileIdentity* known,
                                   const std::string& path, std::string_view bytes, Descriptor* keep = nullptr);

/// The place a save of the file at path writes: path's own (FindPlace), or
/// where a link stands there that may be followed (LookAtTheName), where
/// it leads, and on through every such link, their folders judged as
/// FindPlace judges them; a link that names nothing is itself the name
/// written (which the file then replaces), and so namesNothing is set. A
/// link that may not be followed refuses the save, naming it and who put
/// it there. Where anyLink, every link is followed (a read).
std::optional<FileError> FollowedPlace(const std::string& path, Place& place, bool& namesNothing,
                                       bool anyLink = false);

/// The refusal of a save of the file known, which is to be written only in
/// the folder it was read from or last saved to (known.folder), where the
/// folder found at its path (place.folder) is another: that folder is no
/// longer there. None where it is the same.
std::optional<FileError> FolderNoLongerThere(const FileIdentity& known, const Place& place);

/// The refusal of a save of the file known where a link stands at its own
/// name (named, found as FindPlace finds it, in the very folder it was
/// read from or last saved to), leading into another folder: none where
/// no link stands there.
std::optional<FileError> LinkLeadsElsewhere(const FileIdentity& known, const Place& named);

/// The refusal of the write use.what at use.place, where what stands there
/// (described by st, never a link followed) keeps it from the name: what
/// it is, who put it there and who may remove it, and what else the user
/// may do; its error number is told by what stands there, the same
/// wherever it is met (a folder EISDIR, what is no file EINVAL, a file
/// nobody may write EACCES, anything else EPERM). Where saved, the file
/// (use.of) was saved all the same, and this is what its safety copy's
/// name keeps after it (the error says so: saved is set).
FileError InTheWay(const NameUse& use, const struct stat& st, bool saved = false);

/// The refusal of a write whose path leads through a folder's name where
/// a link stands (use.place, described by st) that may not be followed:
/// what it is, who put it there, and what to do.
FileError LinkOnTheWay(const NameUse& use, const struct stat& st);

/// What a write says where the file it wrote lost the name each time it
/// was made, to what another put there as it came to it: what stands at
/// use.place now and who put it there, as InTheWay says; where it is the
/// user's own, that the name would not keep still.
FileError TakenEachTime(const NameUse& use);

/// As InTheWay, for a safety copy that another user's save of the file
/// left, which this user may neither replace nor empty; where saved, the
/// file was saved all the same, and this is what its copy's name keeps.
FileError LeftCopyInTheWay(const NameUse& use, const struct stat& st, bool saved = false);

/// Whether the file at the copy's name (open as fd; described by st),
/// another user's, can be known as a copy that a save of the file (open in
/// file) made, and so be written with the file's content or read as its
/// earlier one: a file of one name, whose owner may read and write the
/// file, and which gives nobody more than the file gives them. Anything
/// else (a file that somebody who may not write the file planted there, to
/// read what a save writes into it) is not. The groups of a user that the
/// system's user database does not know are taken to be none.
bool KnownAsCopy(int fd, const struct stat& st, const Target& file);

/// Whether what stands at the safety copy's name of the file open in file,
/// as judged in at, is a copy that a save of the file made: a plain file of
/// one name, not the file itself, this user's own, or another's known as
/// such a copy (KnownAsCopy).
bool IsACopyASaveMade(const AtTheName& at, const Target& file);

/// Whether the file described by st is the file known: the very file held
/// (its disk, number and owner), which nothing else can pass for while it
/// is held.
bool IsTheFileKnown(const struct stat& st, const FileIdentity& known);

}  // namespace qv::fileio
