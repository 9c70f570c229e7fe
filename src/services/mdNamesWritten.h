#pragma once

// The names the file routines write, and what they may do with what stands
// at each: one place decides, for the name a file is saved to, its safety
// copy's, a backup's and an exported document's, whether what stands there
// may be followed, written into or replaced, and says, where it may not,
// what stands there, who put it there and who may remove it. Not for use
// outside the file routines.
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
bool OnlyOwnersRemove(const std::string& folder);

/// What a name is written for.
enum class NameFor {
  kFile,        // a file saved (a bill, a CL1 file, a database), its name chosen by the user
  kSafetyCopy,  // the safety copy of a file saved where it stands
  kBackup,      // a backup of a bill, in the backup folder
  kDocument     // an exported document, which a rename puts in place
};

/// What a write may do with what stands at its name.
enum class MayDo {
  kMake,     // nothing stands there: a new file takes the name
  kFollow,   // a link that may be followed: what it leads to is looked at instead
  kWrite,    // the user's own file, or the very file the write is for: written as its save writes it
  kReplace,  // replaced by a new file of the user's own, never followed nor written into
  kRefuse    // refused (why said)
};

/// What stands at a name, and what a write may do with it.
struct AtTheName {
  MayDo may = MayDo::kMake;
  struct stat st {};  // what stands there, never a link followed
  std::optional<FileError> refusal;
};

/// What a write at a name is for: the name (path), what it is written for
/// (what), the file it is written for (of: the file a copy or a backup is
/// of, or the file's own name), the file that a save may write into where
/// it is another's (known: the one the bill was read from or last saved
/// to), and the file a safety copy is for, open (file).
struct NameUse {
  std::string path;
  NameFor what = NameFor::kFile;
  std::string of;
  const FileIdentity* known = nullptr;
  const Target* file = nullptr;
};

/// Looks at what stands at use.path, never following it, and says what the
/// write may do with it:
/// - nothing there: make it;
/// - a link: a file's save follows one only where it is the user's own,
///   the folder owner's or the administrator's, and refuses any other; a
///   safety copy, a backup and a document replace a link, never following
///   it, or are refused where the folder lets only its owner remove it;
/// - a folder, a named pipe, a socket or a device: refused;
/// - a file of the user's own: a file's save writes it as its save does; a
///   copy, a backup or a document replace it;
/// - a file of another's: a file's save writes into it only where it is
///   the file known (the very file, or where a save by its owner replaced
///   it, a file of the same owner, at the same name, that gives nobody
///   more); a safety copy writes into one only where it is known as a copy
///   that a save made (KnownAsCopy) and it cannot be replaced. Anything
///   else is replaced by a new file of the user's own where the folder lets
///   (one without the sticky bit, or the user is its owner or the
///   administrator), else refused, naming it and its owner. A file that
///   nobody may write is refused, whoever's.
AtTheName LookAtTheName(const NameUse& use);

/// The name a save of the file at path writes: path itself, or where a link
/// stands there that may be followed (LookAtTheName), what it leads to, and
/// on through every such link; a link that names nothing is itself the name
/// written (which the file then replaces), and so names is set. A link
/// that may not be followed refuses the save, naming it and who put it
/// there.
std::optional<FileError> FollowedName(const std::string& path, std::string& followed, bool& namesNothing);

/// The refusal of the write use.what at use.path, where what stands there
/// (described by st, never a link followed) keeps it from the name: what
/// it is, who put it there and who may remove it, and what else the user
/// may do. Where saved, the file (use.of) was saved all the same, and this
/// is what its safety copy's name keeps after it.
FileError InTheWay(int number, const NameUse& use, const struct stat& st, bool saved = false);

/// As InTheWay, for what stands at the safety copy's name of the file at
/// use.of: a second name of the file itself.
FileError SecondNameInTheWay(int number, const NameUse& use, const struct stat& st);

/// As InTheWay, for a safety copy that another user's save of the file
/// left, which this user may neither replace nor empty.
FileError LeftCopyInTheWay(int number, const NameUse& use, const struct stat& st);

/// Whether the file at the copy's name (open as fd, else looked at by its
/// name; described by st), another user's, can be known as a copy that a
/// save of the file (open in file) made, and so be written with the file's
/// content: a file of one name, whose owner may read and write the file,
/// and which gives nobody more than the file gives them. Anything else (a
/// file that somebody who may not write the file planted there, to read
/// what a save writes into it) is not.
bool KnownAsCopy(const std::string& copy, int fd, const struct stat& st, const Target& file);

/// Whether the file at a name (open as fd, else looked at by its name;
/// described by st), another user's, is the file known as the one a save
/// is for (see LookAtTheName).
bool IsTheFileKnown(const std::string& path, int fd, const struct stat& st, const FileIdentity& known,
                    const std::string& name);

}  // namespace qv::fileio
