#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/mdFileIO.h"

namespace qv {

/// What stood where a save at a name the user chose would write, as they
/// were asked whether to overwrite it (WhatASaveWouldDoAt): the folder
/// (held) and the name that path led to, through any link there, and the
/// file that stood there (held: nothing else can pass for it meanwhile),
/// or none. A save given it (SaveFile) replaces that and nothing else.
struct WhatWasAgreed {
  std::string path;       // the path chosen
  HeldDescriptor folder;  // the folder the save would write in; none where it could not be found
  std::string name;       // the name it would write there
  std::string at;         // where that is, as the user is told it
  bool something = false; // a file stood there
  dev_t device = 0;       // which, and whose
  ino_t inode = 0;
  uid_t owner = 0;
  HeldDescriptor file;
};

/// Whether bytes read from a file are a whole content of its kind, as the
/// caller that writes it knows its kind (a document that parses, say).
using ReadsWhole = std::function<bool(std::string_view)>;

/// Saves bytes as the whole file at path, keeping the promise stated at the
/// top of mdSaveFile.cpp: the file is whole at every moment, or its safety
/// copy (a file of its own) holds its latest whole content,
/// however many saves in a row are cut short; a save reported as made is
/// what the file holds; whoever's save was cut short, the file's owner and
/// the administrator can save it after; and nobody reads or changes the
/// file through what the save makes or a name another put at any name it
/// writes or any folder on the way.
///
/// The folder of path is found once, every link on the way judged (one of
/// another's, but the folder owner's and the administrator's, refuses the
/// save), and held: every step acts in it. file, where given and read from
/// or last saved to this very path, is the file known (held open since,
/// so that nothing else passes for it): the save goes only into the folder
/// it stood in, under the name it stood under (another folder now at its
/// path refuses the save, and so does a link now at its name leading
/// elsewhere, or a link at its name or on the way turned to another name,
/// unless the very file stands there, renamed in its folder; a link there
/// that names nothing now is judged by where it led, the file made anew
/// there where that is still its folder and its name, and the link kept),
/// and writes only into
/// that very file, and only where it could be opened for writing (one whose
/// owner has since taken that from the user refuses the save, saying so).
/// Anything else at the name, the user's own included, is replaced by a new
/// file of the user's own with the access the file known gives as it
/// stands now (its group, bits and access list, and its owner able to read
/// and write it), and no more than the file it replaces gave, or, where the
/// folder lets only its owner replace it, the save is refused, naming it
/// and its owner; and so is the file made anew where nothing stands at its
/// name. Without a file known (a new name), a file there is replaced by a
/// new file that gives nobody more than it gave nor more than what the
/// folder gives a new file, or refused where only its owner may replace
/// it; where nothing is there, the new file has what the folder gives. A
/// link of the user's own at a new name that names nothing is followed to
/// where it leads, the file made there (refused where the folder it leads
/// into is not there).
///
/// The file known is looked at once, open, and locked against other saves
/// of it (waiting for one under way, kBusyFileWait at most); where its name
/// leads to another file once the lock is had, it is looked at again.
/// Where the new file has everything that says who may read and write the
/// file and the file has no other name, the file is replaced: a new file is
/// written, flushed and renamed over it, and whatever stands at the copy's
/// name is left for this save (a copy a save cut short left kept as it
/// is, but for who may open it: never more than the file gives as it
/// stands; anything else named once the file is saved). Else (another user's
/// file, one that keeps a group or an access list this user may not give,
/// one with another name) it is written where it stands, under the lock:
/// its earlier content is first written whole into the safety copy (unless
/// the file is torn, when the copy a save cut short left, holding the
/// latest whole content, is kept as it is: torn, its first byte a NUL, or,
/// where such a whole copy stands, not reading as a whole content, a NUL
/// anywhere in it or readsWhole, where given, saying it is not one), and
/// the file is written over
/// with its first byte a NUL until it is whole; and so is its earlier
/// content written back where a step fails. A file written where it
/// stands that was moved away from its name meanwhile is made anew at its
/// name. After a save the safety copy is removed (or, another's that only
/// they may remove, emptied) while the file is still locked; what cannot
/// be cleared is named, the file saved all the same. Once saved, file is
/// told which file now holds the save, by what was written, never by its
/// name. The save ends by looking at path again: where its folder is no
/// longer there, what it says is saved, and says where the file is now
/// (savedAt) and what stands at the path.
///
/// agreed, where given, is what the user agreed to replace at path as they
/// were asked before a save of a file new to its name (a Save As, a CL1
/// file; see WhatASaveWouldDoAt): the save then writes only into that very
/// file, or makes the file where nothing stands at that very name in that
/// very folder, and writes nothing anywhere else: where path leads now to
/// another folder or name, or another file stands there, the save is
/// refused, saying what it leads to now and what the user agreed to.
///
/// A file whose safety copy's name (beside the file itself, as below) is
/// longer than its folder takes is refused (ENAMETOOLONG, saying why)
/// before anything is written.
///
/// The safety copy is safetyCopy, where that names a file in another
/// folder than path's. Named beside path (path with "a" added), it stands
/// beside the file itself, under the file's own name with that added, in
/// the file's own folder, wherever a link at path (the user's, a chain of
/// links) leads: where an open of the file by its own path, or through any
/// link, finds it (FindSafetyCopy). copyAt, where given, is told the path
/// of the copy as the save found it, by which a failure of the copy is
/// named (FileError::path).
std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy,
                                  std::optional<FileIdentity>* file = nullptr, const WhatWasAgreed* agreed = nullptr,
                                  std::string* copyAt = nullptr, const ReadsWhole& readsWhole = {});

/// Writes bytes as a backup at path of the file of (the one the bill was
/// read from or last saved to, as held; none for one never saved): a new
/// file, private from its making, given the access of that very file as it
/// stands now (all of it where it is this user's own; else no more than a
/// new file of theirs has in the backup's folder, nor than the file gives
/// anyone), and no more than the file at of's name gives where another's
/// save replaced it, nor than a file it replaces at path gave (a backup of
/// a file never saved has what the folder gives a new file), flushed and
/// renamed over path. What stands at path is never followed nor written
/// into, as the backup's folder may be shared: a file there is replaced by
/// the rename; where the folder lets only its owner remove it (the sticky
/// bit) and that is another, the backup is refused, the error naming it
/// and who may remove it. A link there, anybody's, wherever it leads or
/// where it names nothing, is neither followed nor replaced: the backup is
/// refused, naming the link and what the user may do (rename it, or choose
/// another backup folder). A folder there is refused (EISDIR), saying whose
/// it is. The folders on the way to path are judged as a save's are. A
/// backup never takes the bill's place: where path is the name the bill
/// stands under in its own folder (however that folder was reached), or
/// another name of its very file, the backup is refused (EEXIST), the bill
/// untouched, saying so and that another backup folder is to be chosen.
std::optional<FileError> SaveBackup(const std::string& path, std::string_view bytes, const FileIdentity* of);

/// What a save of a file new to its name (Save As, a first save, a CL1
/// file) would do with what stands at path, as the save itself decides it:
/// told to the user before they choose to overwrite it.
struct AtANewName {
  enum class What {
    kNothing,          // nothing there: made
    kTheUsersOwn,      // a file of the user's own: overwritten
    kAnothersReplaced, // another user's file: replaced by one of the user's own
    kRefused           // the save would be refused
  };
  What what = What::kNothing;
  std::string owner;    // who the file there is, where it is another's
  std::string refusal;  // why, where the save would be refused
  /// Where a link stands at path: whose it is (empty: the user's own), and
  /// the path of what the save would write, where it leads.
  bool link = false;
  std::string linkOwner;
  std::string leadsTo;
  /// What the user agrees to replace by answering Yes, for the save.
  WhatWasAgreed agreed;
};
AtANewName WhatASaveWouldDoAt(const std::string& path);

/// What stands at the name of a file's safety copy, as an open of the file
/// finds it (FindSafetyCopy).
struct FoundSafetyCopy {
  /// A copy that a save of the file made, as a save knows one.
  bool known = false;
  /// A file that a user the machine does not know left there (leftBy, as
  /// the user is named: "user 42007"), which may be such a copy: whether it
  /// is cannot be told.
  bool unsure = false;
  std::string leftBy;
  /// Its content read (an empty one whoever may read it), else this user
  /// may not read it.
  bool read = false;
  std::string bytes;
  /// Where it stands (beside the file itself, wherever a link at the path
  /// leads), where the file was found; else empty.
  std::string path;
  /// Whether that is in another folder than the one the path names (the
  /// path is a link to a file in another folder).
  bool elsewhere = false;
};

/// Looks at what stands at the name of the safety copy of the file at path
/// (safetyCopy, placed beside the file itself as SaveFile places it),
/// never following it: known where it can be known as a copy
/// that a save of the file made, by the rule a save knows one by before it
/// writes into it: a file of its own (one name, never a link nor the file
/// itself), this user's, or another's that a save of the file would know
/// as its copy (see the promise at the top of mdSaveFile.cpp, 4.). Anything
/// else (a file planted there by one who may not read the file) is not. A
/// copy known is read where this user may read it; so is a file that a user
/// the machine does not know left there (unsure), which may be the copy.
FoundSafetyCopy FindSafetyCopy(const std::string& path, const std::string& safetyCopy);

}  // namespace qv
