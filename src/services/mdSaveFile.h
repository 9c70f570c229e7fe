#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/mdFileIO.h"

namespace qv {

/// Saves bytes as the whole file at path, keeping the promise stated at the
/// top of mdSaveFile.cpp: the file is whole at every moment, or its safety
/// copy (safetyCopy, a file of its own) holds its earlier content whole; a
/// save reported as made is what the file holds; whoever's save was cut
/// short, the file's owner and the administrator can save it after; and
/// nobody reads or changes the file through what the save makes or a name
/// another put at the copy's.
///
/// Everyone who could read and write the file before can after; a missing
/// file, links and names that are no plain file are as WriteFileAtomically
/// says. The file is looked at once, open, and locked against other saves
/// of it (waiting for one under way, kBusyFileWait at most); where its name
/// leads to another file once the lock is had (another save replaced it
/// meanwhile), it is looked at again. A second name of the file at the
/// copy's name (left by a save cut short) is removed first; where the
/// folder lets only the file's owner remove it (the sticky bit), the save
/// is refused, saying who may.
///
/// Where the new file has everything that says who may read and write the
/// file (on FAT, exFAT and NTFS the mount gives every file the same) and
/// the file has no other name, the file is replaced: a new file is written,
/// flushed and renamed over it. Its safety copy is made first (a second
/// name of it where the file system allows), unless a save cut short left
/// one, which is kept as it is until the file is replaced. Else (another
/// user's file, one that keeps a group or an access list this user may not
/// give, one with another name) it is written where it stands, under the
/// lock: its earlier content is first written whole into the safety copy,
/// flushed to disk, and room for the new content taken. It is written over
/// and cut only where it was longer, its first byte a NUL (flushed to disk
/// first) until the rest is written, cut and flushed, so that it never
/// reads as a bill while it holds parts of two contents; and so is its
/// earlier content written back (from its start) where a step fails, since
/// FAT through fusefat refuses any other cut; where even that fails, the
/// copy stays and the error says where it is (the test seam's step
/// "restore" comes before the earlier content is written back).
///
/// After a save the safety copy is removed while the file at the name is
/// still locked (the new file, where it was replaced, as it was made), so
/// that it is never a copy that the next save has made (a failure to
/// remove it is returned, the file saved all the same), as is one left
/// beside a file that is no longer there. The copy may be read and written
/// by those who may read and write the file, as far as this user may give
/// it that, and written by the file's owner besides (an entry of its access
/// list, where the file system keeps them). One that another user left is
/// replaced; one that nobody may write, or anything but a file, stops the
/// save before the file is touched, the error saying what it is and what
/// lets the save through. Where only its owner may replace or remove it (a
/// team's folder with the sticky bit), one that a colleague left is written
/// into, and emptied where it would be removed; one that could then be
/// neither stops the save first; and so does any file there of another's
/// that cannot be known as a copy of the file that a save made, where only
/// its owner may remove it, and a link there that this user may not remove
/// (a link this user may remove goes first). A failure of the safety copy
/// names it in the error's path; a folder that refuses the save's new file
/// is named there instead. Where the file was saved and only the copy
/// could not be cleared after it, the error says so (saved).
///
/// What stands at path is looked at as the save's promise says: a link is
/// followed only where it is this user's own, the folder owner's or the
/// administrator's; a file of another user's is written as above only
/// where it is the file known (file, where given: the one the bill was
/// read from or last saved to, or one that a save by its owner put in its
/// place), and is otherwise replaced by a new file of this user's, with
/// the access any new file has there, or, where the folder lets only its
/// owner replace it, the save is refused, naming it and its owner. Once
/// saved, file is told which file now holds the save.
std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy,
                                  std::optional<FileIdentity>* file = nullptr);

/// Writes bytes as a backup at path of the file at of (empty for one never
/// saved): a new file, private from its making, given the access of the
/// file at of (all of it where it is this user's own; else no more than a
/// new file of theirs has in the backup's folder, nor than the file gives
/// anyone; a file never saved gives none, and its backup stays private),
/// flushed and renamed over path. What stands at path is never followed
/// nor written into, as the backup's folder may be shared: a link or a file
/// there is replaced by the rename; where the folder lets only its owner
/// remove it (the sticky bit) and that is another, the backup is refused,
/// the error naming it and who may remove it. A folder there is refused
/// (EISDIR), saying whose it is.
std::optional<FileError> SaveBackup(const std::string& path, std::string_view bytes, const std::string& of);

/// What stands at the name of a file's safety copy, as an open of the file
/// finds it (FindSafetyCopy).
struct FoundSafetyCopy {
  /// A copy that a save of the file made, as a save knows one.
  bool known = false;
  /// Its content read (an empty one whoever may read it), else this user
  /// may not read it.
  bool read = false;
  std::string bytes;
};

/// Looks at what stands at safetyCopy, the name of the safety copy of the
/// file at path, never following it: known where it can be known as a copy
/// that a save of the file made, by the rule a save knows one by before it
/// writes into it: a file of its own (one name, never a link nor the file
/// itself), this user's, or another's that a save of the file would know
/// as its copy (see the promise at the top of mdSaveFile.cpp, 4.). Anything
/// else (a file planted there by one who may not read the file) is not. A
/// copy known is read where this user may read it.
FoundSafetyCopy FindSafetyCopy(const std::string& path, const std::string& safetyCopy);

}  // namespace qv
