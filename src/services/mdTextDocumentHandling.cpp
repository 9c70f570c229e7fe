#include "services/mdTextDocumentHandling.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "services/ProgramContext.h"
#include "services/Windows1252.h"
#include "files/mdSaveFile.h"
#include "services/mdLog.h"
#include "files/mdTemporaryFiles.h"

namespace qv {
namespace {

constexpr const char* kBreak = "\r\n\r\n";

/// The words of description said after the platform's own for number
/// (its text for the error), as a sentence; empty where it says nothing
/// more.
std::string PlainWords(int number, const std::string& description) {
  const std::string platform = std::generic_category().message(number) + ": ";
  if (!description.starts_with(platform)) return {};
  return AsASentence(description.substr(platform.size()));
}

/// A failure's box: what failed (lead) and where, then what the program has
/// to say of it in plain words, and last the error reported, its number
/// and the platform's text for it.
std::string FailureText(const char* lead, const std::string& path, int number, const std::string& description) {
  const std::string words = PlainWords(number, description);
  const std::string reported = words.empty() ? description : std::generic_category().message(number);
  return std::string(lead) + kBreak + path + kBreak + (words.empty() ? std::string() : words + kBreak) +
         "The error reported is:" + kBreak + std::to_string(number) + " - " + reported;
}

void ReportPlatformError(const std::string& title, const std::string& text) {
  if (auto* m = ProgramContext::Current().Messages) m->ShowPlatformError(title, text);
}

/// A save made as asked that has something to say all the same: a notice,
/// with the information icon.
void ReportSaved(const std::string& text) {
  if (auto* m = ProgramContext::Current().Messages) m->ShowPlatformNotice("File Saved", text);
}

/// What a save that was made says of what it left (lead) and where: the
/// words of what happened, without the error reported and its number,
/// since what the user asked for was done. The words are description's,
/// the platform's text for number before them left out (with or without a
/// ":" after it).
std::string SavedText(const char* lead, const std::string& path, int number, const std::string& description) {
  const std::string platform = std::generic_category().message(number);
  std::string words = description;
  if (description.starts_with(platform)) {
    const std::size_t from = description.find_first_not_of(" .:", platform.size());
    words = from == std::string::npos ? std::string() : PlainWords(number, platform + ": " + description.substr(from));
  }
  return std::string(lead) + kBreak + path + (words.empty() ? std::string() : kBreak + words);
}

/// The last name of a path.
std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

/// The folder of a path, "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::filesystem::path file(path);
  return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

/// Whether left, a name that a temporary file was made for, is one of a
/// file of the kind of the file named name (its extension, as ".re1" for
/// "Smith.re1", or its safety copy's); a file without an extension owns
/// only its own and its copy's.
bool OfItsKind(std::string_view left, const std::string& name) {
  const std::string extension = std::filesystem::path(name).extension().string();
  if (extension.empty()) return left == name || left == name + "a";
  for (const std::string& end : {extension, extension + "a"})
    if (left.size() > end.size() && left.ends_with(end)) return true;
  return false;
}

/// Clears from the file's folder what writes of files of its kind (see
/// OfItsKind) left there when their processes were ended before the
/// rename; and so from the folder of the file itself, where a link at
/// path leads into another folder, as a save through it makes its new file
/// and the safety copy there.
void RemoveLeftWritesBeside(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = BaseName(path);
  // In the folder as a save finds it (a link of another's on the way, which
  // the save then refuses, is not followed here either).
  HeldDescriptor held;
  if (HoldFolderToWrite(folder, held)) return;
  RemoveLeftTemporaryFilesIn(*held, folder, [&](std::string_view left) { return OfItsKind(left, name); });
  RemoveLeftTemporaryFilesBesideItself(
      path, *held, [](std::string_view left, const std::string& itsName) { return OfItsKind(left, itsName); });
}

/// Whether bytes, read from the file that text is saved over, are a whole
/// document of text's kind: where text is an XML document (as the bill,
/// the databases and the CL1 form are), one that parses whole, its
/// elements closed. A save never copies a file that does not read so over
/// the whole copy that a save cut short left beside it.
bool WholeDocumentOfItsKind(std::string_view text, std::string_view bytes) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || text[first] != '<') return true;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal, pugi::encoding_latin1);
  return parsed.status == pugi::status_ok && document.document_element();
}

/// What a save says where the folder it wrote in was moved from its path
/// as it ended (e, saved, says where the file is now).
std::string SavedElsewhereText(const FileError& e) {
  return std::string("The file was saved, but the folder it was saved in is no longer at the following path:") +
         kBreak + e.path + kBreak + e.description;
}

/// description as a sentence, where it has plain words to say (see
/// PlainWords): ended with a full stop, so that what a box says after it
/// begins a sentence of its own.
std::string EndedSentence(int number, std::string description) {
  if (!PlainWords(number, description).empty() && !description.ends_with('.')) description += '.';
  return description;
}

bool WriteFailed(const std::string& path, const FileError& e) {
  ReportPlatformError("File Not Saved", FileNotSavedText(path, e.number, e.description));
  return false;
}

}  // namespace

std::string AsASentence(std::string words) {
  // A sentence begins with a capital, unless it begins with a name (of a
  // file or folder, as the user wrote it).
  const std::string first = words.substr(0, words.find(' '));
  for (const char* word : {"a", "an", "another", "each", "it", "its", "nothing", "the", "there", "this", "what",
                           "while", "you", "your"})
    if (first == word) words[0] = static_cast<char>(words[0] - 'a' + 'A');
  if (!words.empty() && words.back() != '.') words += '.';
  return words;
}

std::string NothingTakenText(std::string description, const std::string& untouched, const std::string& saidOfIt) {
  if (!description.ends_with('.')) description += '.';
  if (!untouched.empty() && FileExists(untouched))
    description += " " + (saidOfIt.empty() ? BaseName(untouched) + " itself is untouched." : saidOfIt);
  return description;
}

LeftCopy LeftSafetyCopy(const std::string& path, std::string_view text) {
  const FoundSafetyCopy found = FindSafetyCopy(path, path + "a");
  if (!found.known && !(found.unsure && found.read)) return {};
  std::string content = found.read ? Windows1252::ToUtf8(std::string_view(found.bytes)) : std::string();
  // Emptied (where a save could not remove it), or holding what the file
  // holds, it keeps nothing that the file does not.
  if (found.read && (found.bytes.empty() || content == text)) return {};
  return {found.path, found.read, std::move(content), found.unsure ? found.leftBy : std::string(), found.elsewhere};
}

std::string FileNotReadText(const std::string& path, int number, const std::string& description) {
  return FailureText("There was a problem reading the following path:", path, number, description);
}

std::string FileNotSavedText(const std::string& path, int number, const std::string& description) {
  return FailureText("There was a problem writing to the following path:", path, number, description);
}

std::string BackupNotMadeText(const std::string& path, int number, const std::string& description) {
  return FailureText("The automatic backup was not made; the bill itself is as it was.\r\n\r\nThere was a problem "
                     "writing to the following path:",
                     path, number, description);
}

std::string ReadTextDocument(const std::string& path, bool logging, std::optional<FileIdentity>* read) {
  if (logging) WriteLog("Begin Read Text Document - " + path);
  std::string bytes;
  FileIdentity identity;
  if (read) read->reset();
  if (auto e = ReadWholeFile(path, bytes, &identity)) {
    ReportPlatformError("File Not Read", FileNotReadText(path, e->number, e->description));
    return {};
  }
  if (read) *read = identity;
  if (logging) WriteLog("End Read Text Document - " + path);
  return Windows1252::ToUtf8(std::move(bytes));
}

bool WriteTextDocument(const std::string& text, const std::string& path, bool logging, const std::string& meanwhile,
                       std::optional<FileIdentity>* file, const WhatWasAgreed* agreed,
                       const std::string& keepMeanwhile) {
  if (logging) WriteLog("Begin Write Text Document - " + path);
  // Named by path, it stands beside the file itself, wherever a link at
  // path leads (copyAt, as the save found it).
  const std::string safetyCopy = path + "a";
  std::string copyAt = safetyCopy;
  // Whatever refuses the save, what keeps the changes meanwhile is said,
  // after the error's words as a sentence of their own.
  const auto refused = [&](const std::string& at, FileError e) {
    // A name too long for the file's safety copy refuses every save under
    // it: its own words say to save under a shorter one, and there is no
    // meanwhile to keep the changes for.
    const bool saysAnotherName =
        e.number == ENAMETOOLONG && e.description != MakeFileError(ENAMETOOLONG).description;
    std::string after = meanwhile;
    if (!keepMeanwhile.empty() && !saysAnotherName) after += (after.empty() ? "" : " ") + keepMeanwhile;
    if (!after.empty()) e.description = EndedSentence(e.number, e.description) + kBreak + after;
    return WriteFailed(at, e);
  };
  RemoveLeftWritesBeside(path);
  // A safety copy that cannot be removed once the new content is in place
  // is still reported, in a notice that the file was saved, so that nothing
  // is left unnoticed; the caller is told the save was made, as it was.
  // A failure of the safety copy names the copy, which the user may have
  // to remove.
  const auto readsWhole = [&text](std::string_view bytes) { return WholeDocumentOfItsKind(text, bytes); };
  if (auto e = SaveFile(path, Windows1252::FromUtf8(text), safetyCopy, file, agreed, &copyAt, readsWhole)) {
    if (!e->saved) {
      // Where the drive took none of the bytes, the file is as it was: a
      // new file was to take its place, or its earlier content was written
      // back where it stands (where that failed too, the error says that
      // the file may be damaged instead, and is not this).
      const bool untouched = DriveTookNothing(*e);
      if (e->path != copyAt || copyAt == path) {
        if (untouched) e->description = NothingTakenText(e->description, path);
        return refused(e->path.empty() ? path : e->path, *e);
      }
      // Refused for its safety copy: the file the user saved is named
      // first, the copy in the error's words, and what keeps the changes
      // meanwhile.
      if (e->description.find(BaseName(copyAt)) == std::string::npos)
        e->description += " (its safety copy, " + BaseName(copyAt) + ")";
      if (untouched) e->description = NothingTakenText(e->description, path);
      return refused(path, *e);
    }
    // Saved: what could not be cleared beside it is named, or where the
    // folder it was saved in went, and the save stands.
    if (!e->savedAt.empty()) ReportSaved(SavedElsewhereText(*e));
    else if (e->madeAnew)
      ReportSaved(SavedText("The file was saved anew at the following path:", e->path, e->number, e->description));
    else if (e->path == path)
      ReportSaved(SavedText("The file was saved, but it could not be read back afterwards at the following path:",
                            e->path, e->number, e->description));
    else
      ReportSaved(SavedText("The file was saved, but what stands beside it at the following path could not be "
                            "removed:",
                            e->path, e->number, e->description));
  }
  if (logging) WriteLog("End Write Text Document - " + path);
  return true;
}

bool WriteBackupDocument(const std::string& text, const std::string& path, const std::optional<FileIdentity>& of) {
  WriteLog("Begin Write Backup Document - " + path);
  RemoveLeftWritesBeside(path);
  if (auto e = SaveBackup(path, Windows1252::FromUtf8(text), of ? &*of : nullptr)) {
    if (!e->saved) {
      // Where the drive took none of the bytes, the new file that was to
      // replace an earlier backup is gone, and the earlier backup as it was.
      if (DriveTookNothing(*e))
        e->description = NothingTakenText(e->description, path, "The earlier backup there is untouched.");
      ReportPlatformError("File Not Saved", BackupNotMadeText(e->path.empty() ? path : e->path, e->number,
                                                              e->description));
      return false;
    }
    ReportSaved(SavedElsewhereText(*e));
  }
  WriteLog("End Write Backup Document - " + path);
  return true;
}

}  // namespace qv
