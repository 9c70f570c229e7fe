#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/mdFileIO.h"

namespace qv {

struct WhatWasAgreed;

/// Reads the whole file as Windows-1252 text (converted to the program's
/// UTF-8). The file is never created. On failure shows "File Not Read" (the
/// path, the error number and its text) and returns the empty text.
/// With logging, "Begin/End Read Text Document - " and the path go to the log.
/// Where read is given, it is told which file was read (none on failure),
/// for a save of it to know it again (see WriteTextDocument).
std::string ReadTextDocument(const std::string& path, bool logging, std::optional<FileIdentity>* read = nullptr);

/// Writes text (UTF-8) as the whole file, in Windows-1252 ("?" for what the
/// code page lacks), through SaveFile: while it is rewritten, an existing
/// file's content is kept beside it in the safety copy (its own name with
/// "a" added, beside the file itself wherever a link at path leads); the
/// file keeps its owner, group, permissions, access list and other names,
/// and holds the old content or the new one whole, or the safety copy the
/// old content. A whole safety copy that a save cut short left is never
/// written over with what the file holds unless that reads as a whole
/// document (for XML text, one that parses whole), whichever program tore
/// it. After a successful write no safety copy remains, nor after
/// a refused one that made it (unless the file could not be given its old
/// content back, which the message then says). A name that is no plain file
/// is refused at once; a file held by another for a moment is waited for
/// (kBusyFileWait at most). On failure shows
/// "File Not Saved" (the path, the error number and its text) and returns
/// false; a failure is never reported as success. First it clears from the
/// folder the temporary files that writes of files of the same kind
/// (extension) left there when their processes were ended before they
/// finished. A file whose own name leaves its own folder no room for its
/// safety copy's (judged where a link at path leads, by the name and the
/// folder of the file itself, never the link's) is refused (ENAMETOOLONG,
/// saying why) before anything is written, at its first save as at any
/// other. A save refused for what stands at
/// the safety copy's name names the file saved first and the copy in the
/// error's words; any refusal ends with meanwhile where given (what keeps
/// the changes until what stands in the way is cleared). A save made where
/// only its safety copy could not be cleared after it, or its folder was
/// moved as it ended, shows "File Saved" as a notice (the information
/// icon), naming the copy or where the file is now in words without an
/// error number, and returns true. file, where given, is the file the
/// text was read from or last saved to, which the save may write into
/// where it is another user's (see SaveFile); it is told which file holds
/// the save once it is made. agreed, where given, is what the user agreed
/// to replace at path as they were asked (WhatASaveWouldDoAt): nothing
/// else is replaced, and where path leads now to anything else, nothing is
/// written, and the box says what it leads to now.
///
/// keepMeanwhile, where given, is said after meanwhile: what the user may do
/// to keep the changes until what stands in the way is cleared; never
/// after a refusal that lasts as long as the name (one too long for its
/// safety copy), which says already under what name to save.
bool WriteTextDocument(const std::string& text, const std::string& path, bool logging,
                       const std::string& meanwhile = {}, std::optional<FileIdentity>* file = nullptr,
                       const WhatWasAgreed* agreed = nullptr, const std::string& keepMeanwhile = {});

/// Writes text (UTF-8) as a backup at path of the file of (the one read or
/// last saved, as held; none for one never saved), in Windows-1252, through
/// SaveBackup: a new file given the access of that very file, renamed over
/// the file that stands at path (a link there is neither followed nor
/// replaced: the backup is refused, as SaveBackup says, and so it is where
/// its name is the bill's own). On failure shows "File Not Saved": that the
/// automatic backup was not made and the bill itself is as it was, then the
/// path, the error number and its text, which names what stands in the way
/// (BackupNotMadeText); and returns false. With "Begin/End Write Backup Document - " and
/// the path in the log.
bool WriteBackupDocument(const std::string& text, const std::string& path, const std::optional<FileIdentity>& of);

/// The safety copy that a save cut short left beside a file.
struct LeftCopy {
  std::string path;  // empty where none is spoken of
  bool read = false; // its content read (else this user may not read it)
  std::string text;  // its content, in the program's UTF-8, where read
  /// Who left it, where it is a file that a user the machine does not know
  /// left, which may or may not be the copy ("user 42007"); else empty.
  std::string leftBy;
  /// Whether it stands in another folder than the one the path names: the
  /// path is a link, and the copy is beside the file it leads to.
  bool elsewhere = false;
};

/// The safety copy that a save cut short left beside the file at path (its
/// own name with "a" added, beside the file itself wherever a link at path
/// leads, as a save puts it; path is where it stands), where one stands
/// there that differs from text
/// (the file's content as it was read, in the program's UTF-8); else none
/// (an empty path). A save that writes a file where it stands keeps its
/// earlier content whole there first, so that a file torn by a save cut
/// short has it there. Only a copy that a save of the file made, as a save
/// knows one (FindSafetyCopy), is spoken of; one emptied, or holding
/// exactly the file's content, is not, and one that this user may not read
/// is. So is a file there that a user the machine does not know left
/// (leftBy), which may be the copy, where it could be read.
LeftCopy LeftSafetyCopy(const std::string& path, std::string_view text);

/// The words of a write refused where the drive took none of the bytes
/// written to it (DriveTookNothing), as a box says them: description, its
/// sentence ended with a full stop, and, where untouched names a file that
/// stands (the file the write was to make, which it left as it was; empty
/// for none), that the file is untouched: by its name ("Smith.re1 itself
/// is untouched."), or as saidOfIt says it, where given.
std::string NothingTakenText(std::string description, const std::string& untouched,
                             const std::string& saidOfIt = {});

/// words as a sentence of its own: begun with a capital where its first
/// word is a plain one ("this", "the", …), never where it is a name (of a
/// file or folder, as the user wrote it), and ended with a full stop.
std::string AsASentence(std::string words);

/// The texts of the failure messages: a file not read, not saved, and an
/// automatic backup not made (said first, with the bill itself as it was,
/// then why, as a file not saved says it).
std::string FileNotReadText(const std::string& path, int number, const std::string& description);
std::string FileNotSavedText(const std::string& path, int number, const std::string& description);
std::string BackupNotMadeText(const std::string& path, int number, const std::string& description);

}  // namespace qv
