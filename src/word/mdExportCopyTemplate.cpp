#include "word/mdExportCopyTemplate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string_view>
#include <vector>

#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdDesktopFolder.h"
#include "files/mdFileIO.h"
#include "services/mdLog.h"
#include "files/mdTemporaryFiles.h"
#include "services/mdTextDocumentHandling.h"
#include "word/mdDocumentExportNames.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

/// How many names a document on the desktop tries, its own first.
constexpr int kNamesOfItsOwn = 1000;

/// The name a document on the desktop takes when its own is had already:
/// number 2 on ("04 - Bill (2).docx").
std::string NameOfItsOwn(const fs::path& document, int number) {
  return document.stem().string() + " (" + std::to_string(number) + ")" + document.extension().string();
}

/// Whether name is the document's own name or one that it takes on the
/// desktop instead.
bool IsNameOfTheDocument(std::string_view name, std::string_view document) {
  if (name == document) return true;
  const fs::path path{std::string(document)};
  const std::string stem = path.stem().string() + " (", end = ")" + path.extension().string();
  if (name.size() <= stem.size() + end.size() || !name.starts_with(stem) || !name.ends_with(end)) return false;
  const std::string_view number = name.substr(stem.size(), name.size() - stem.size() - end.size());
  if (number.size() > 4 || number.front() == '0' || !std::all_of(number.begin(), number.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return false;
  const int n = std::stoi(std::string(number));
  return n >= 2 && n <= kNamesOfItsOwn;
}

/// The folder held open, to reach what is made in it whatever becomes of
/// its path, every folder on the way judged as a save's are; none, with
/// the error in e, when it cannot be found so.
std::shared_ptr<const int> HoldFolder(const fs::path& folder, std::optional<FileError>& e) {
  HeldDescriptor held;
  e = HoldFolderToWrite(folder.string(), held);
  return e ? nullptr : held;
}

/// True where the error of a folder that could not be held says only that
/// it cannot be reached (none at its path, none on the way, one the user
/// may not pass through), not that a link of another's stands on the way
/// (a refusal, which names what stands there).
bool NotThere(const std::optional<FileError>& e) { return e && e->path.empty(); }

std::string NameOf(const DocumentCopy& copy) { return fs::path(copy.copyPath).filename().string(); }

/// Reads the whole of what the copy holds: through a new opening of it, by
/// its name in its folder held open, where that name still leads to it;
/// else (a copy removed meanwhile) through the copy held open. Some file
/// systems in user space (FAT through fusefat) give wrong bytes for the end
/// of a file read through the opening it was written through, and write
/// them back wrong.
std::optional<FileError> ReadCopy(const DocumentCopy& copy, std::string& bytes) {
  int fd = copy.folder ? ::openat(*copy.folder, NameOf(copy).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                       : -1;
  struct stat opened {}, held {};
  if (fd >= 0 && (::fstat(fd, &opened) != 0 || ::fstat(*copy.file, &held) != 0 || opened.st_dev != held.st_dev ||
                  opened.st_ino != held.st_ino)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) return ReadWholeOpenFile(*copy.file, copy.copyPath, bytes);
  // Another opening of the copy: closing it leaves the copy's lock, which
  // is its opening's own.
  auto failure = ReadWholeOpenFile(fd, copy.copyPath, bytes);
  ::close(fd);
  return failure;
}

/// Makes a new copy for the document fileName in the folder held open as
/// held (at the path folder), holding bytes, into made; none where it
/// could not be made. The copy is read back as the export reads it: a
/// drive that did not keep what was written (FAT through fusefat, now and
/// then) is said to, rather than the document found no Word document.
std::optional<FileError> MakeCopy(const fs::path& folder, const std::shared_ptr<const int>& held,
                                  const std::string& fileName, const std::string& bytes, bool onDesktopInstead,
                                  DocumentCopy& made) {
  const std::string document = (folder / fileName).string();
  if (const int e = FileFault("copy", document)) return MakeFileError(e);
  std::string name;
  const int fd = CreateTemporaryFileIn(*held, folder.string(), fileName, name);
  if (fd < 0) return MakeFileError(-fd);
  DocumentCopy copy{(folder / name).string(), document, onDesktopInstead, held, Hold(fd)};
  std::string readBack;
  if (const int e = WriteEveryByte(fd, bytes)) {
    DiscardDocumentCopy(copy);
    return MakeFileError(e);
  }
  if (const int e = FileFault("check copy", copy.copyPath)) {
    DiscardDocumentCopy(copy);
    return MakeFileError(e);
  }
  if (auto failure = ReadCopy(copy, readBack)) {
    DiscardDocumentCopy(copy);
    return failure;
  }
  if (readBack != bytes) {
    DiscardDocumentCopy(copy);
    FileError e = MakeFileError(EIO);
    e.description += ": the drive did not keep what was written (the copy of the template reads back otherwise). "
                     "Please try again, or export to another drive.";
    return e;
  }
  made = std::move(copy);
  return std::nullopt;
}

/// Makes the copy anew, from what the one held holds, in the folder it was
/// made in, when another removed it from there meanwhile (a folder emptied
/// while the export fills it). False when that cannot be done.
bool MakeAgain(DocumentCopy& copy) {
  std::string bytes;
  if (ReadCopy(copy, bytes)) return false;
  const fs::path document(copy.documentPath);
  DocumentCopy again;
  if (MakeCopy(document.parent_path(), copy.folder, document.filename().string(), bytes, copy.onDesktopInstead,
               again))
    return false;
  copy = std::move(again);
  return true;
}

void ReportCopyFailure(const std::string& what, const std::string& description) {
  ShowCustomMessage(what + "\r\n\r\n" + description, "Word Export", MessageButtons::OK, MessageCategory::Error);
}

/// Tells that the document could not be written (error e) where it was to
/// go; on the desktop instead, noted for the run's closing message while
/// that is wanted.
void ReportNotWritten(const fs::path& document, bool onDesktopInstead, const FileError& error) {
  std::string reason = error.description;
  // Where the drive took none of the bytes of the copy, the copy is gone
  // and an earlier document in the export folder as it was. (On the
  // desktop nothing is replaced.)
  if (DriveTookNothing(error)) reason = NothingTakenText(reason, onDesktopInstead ? std::string() : document.string());
  if (onDesktopInstead && DesktopFailuresNoted::Note({document.string(), reason})) return;
  ReportCopyFailure("The document \"" + document.filename().string() + "\" could not be written to " +
                        document.parent_path().string() + ".",
                    reason);
}

void ReportNotWritten(const fs::path& document, bool onDesktopInstead, int e) {
  ReportNotWritten(document, onDesktopInstead, MakeFileError(e));
}

/// Makes the copy for the document fileName on the desktop instead of the
/// export folder; reported when it cannot be made.
std::optional<DocumentCopy> CopyToTheDesktop(const std::string& fileName, const std::string& bytes) {
  const fs::path desktop(DesktopFolder());
  std::optional<FileError> refused;
  std::optional<FileError> failed;
  DocumentCopy copy;
  if (const auto held = HoldFolder(desktop, refused)) failed = MakeCopy(desktop, held, fileName, bytes, true, copy);
  else failed = MakeFileError(refused->number);
  if (refused && !NotThere(refused)) {
    ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + desktop.string() + ".",
                      refused->description);
    return std::nullopt;
  }
  if (failed) {
    ReportNotWritten(desktop / fileName, true, *failed);
    return std::nullopt;
  }
  return copy;
}

DesktopFailuresNoted*& Latest() {
  static DesktopFailuresNoted* latest = nullptr;
  return latest;
}

/// True when the folder held open as held is no longer at its path:
/// moved away, removed, or another in its place.
bool FolderGone(const fs::path& folder, const std::shared_ptr<const int>& held) {
  struct stat opened {}, now {};
  if (!held || ::fstat(*held, &opened) != 0) return !FolderExists(folder.string());
  return ::stat(folder.c_str(), &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino;
}

/// True when the copy was made in the export folder and that folder is no
/// longer where it was.
bool ExportFolderGone(const DocumentCopy& copy) {
  return !copy.onDesktopInstead && FolderGone(fs::path(copy.documentPath).parent_path(), copy.folder);
}

/// The path that the folder held open as held has now: the one the
/// platform names it by (its descriptor's entry in /proc), where that path
/// leads to this very folder; else empty (one removed, or out of reach).
std::string PathNow(const std::shared_ptr<const int>& held) {
  std::string path(PATH_MAX, '\0');
  const std::string self = "/proc/self/fd/" + std::to_string(*held);
  const ssize_t n = ::readlink(self.c_str(), path.data(), path.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(n));
  struct stat opened {}, there {};
  if (path.front() != '/' || ::fstat(*held, &opened) != 0 || ::lstat(path.c_str(), &there) != 0 ||
      !S_ISDIR(there.st_mode) || there.st_dev != opened.st_dev || there.st_ino != opened.st_ino)
    return {};
  return path;
}

/// What stands at path, in words ("nothing", "another folder", "a file",
/// "a symbolic link", "something else"); empty where it cannot be told.
std::string WhatStandsAt(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? "nothing" : "";
  if (S_ISDIR(st.st_mode)) return "another folder";
  if (S_ISLNK(st.st_mode)) return "a symbolic link";
  if (S_ISREG(st.st_mode)) return "a file";
  return "something else";
}

/// The copy just put in place in the export folder, which is no longer at
/// its path: it went with the folder, to the path the folder has now,
/// where that can be told.
PlacedDocument WentWithTheFolder(const DocumentCopy& copy) {
  const fs::path document(copy.documentPath);
  PlacedDocument::FolderMovedAway went{PathNow(copy.folder), WhatStandsAt(document.parent_path())};
  const std::string path =
      went.folderNow.empty() ? copy.documentPath : (fs::path(went.folderNow) / document.filename()).string();
  return PlacedDocument{
      .path = path, .onDesktopInstead = false, .alreadyThereLeftAlone = {}, .wentWithTheFolder = std::move(went)};
}

}  // namespace

std::string TemplatesFolder() { return (fs::path(ProgramContext::Current().ProgramFolder) / "Templates").string(); }

std::string TemplatePath(const std::string& sTemplate) {
  return (fs::path(TemplatesFolder()) / (sTemplate + kWordExtension)).string();
}

std::optional<DocumentCopy> CopyTemplate(const std::string& sTemplate, const std::string& sName,
                                         const std::string& sExportPath) {
  WriteLog("Begin Export Copy Template");
  std::optional<DocumentCopy> result;
  const auto& templates = WordTemplateNames();
  const std::string fileName = sName + kWordExtension;
  std::string bytes;
  if (std::find(templates.begin(), templates.end(), sTemplate) == templates.end() || !IsExportDocumentName(sName)) {
    // Only the fixed names of the export ever reach a path.
    ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be copied to the document \"" + sName +
                          "\".",
                      "No such template or document name.");
  } else if (const std::string templatePath = TemplatePath(sTemplate); auto e = ReadWholeFile(templatePath, bytes)) {
    ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be read from " + templatePath + ".",
                      e->description);
  } else {
    const fs::path folder(sExportPath);
    std::optional<FileError> refused;
    const auto exportFolder = sExportPath.empty() ? nullptr : HoldFolder(folder, refused);
    // A folder the program holds (the bill's own) is exported into or
    // nothing is: never into a folder another put at its path.
    if (!refused) refused = HeldFolderNoLongerThere(sExportPath);
    if (refused && !NotThere(refused)) {
      // A link of another's on the way: said, and nothing written.
      ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + folder.string() + ".",
                        refused->description);
    } else if (!exportFolder) {
      result = CopyToTheDesktop(fileName, bytes);
    } else if ((refused = DocumentNameRefused(exportFolder, (folder / fileName).string()))) {
      // A folder there, or what only another may remove: said before
      // anything is made. (On the desktop the document passes over
      // whatever has its name.)
      ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + folder.string() + ".",
                        refused->description);
    } else if (DocumentCopy copy; const auto e = MakeCopy(folder, exportFolder, fileName, bytes, false, copy)) {
      // A folder removed since it was found: the desktop instead.
      if (e->number == ENOENT && FolderGone(folder, exportFolder)) result = CopyToTheDesktop(fileName, bytes);
      else ReportNotWritten(folder / fileName, false, *e);
    } else {
      result = std::move(copy);
    }
  }
  WriteLog("End Export Copy Template");
  return result;
}

WordExportResult PutDocumentInPlace(const DocumentCopy& made) {
  DocumentCopy copy = made;
  int e = 0;
  // What keeps the document from its name, said, where that is why.
  std::optional<FileError> refused;
  if (!copy.onDesktopInstead) {
    // Into the folder the export path names now: where that is the held
    // folder no longer, the rename is refused and the copy follows it.
    const auto rename = [&copy, &refused] {
      const int fault = FileFault("rename", copy.documentPath);
      if (fault != 0) return fault;
      // Private until now, and until it takes the name: it then gives
      // nobody more than the document it replaces, nor more than a new file
      // of this user's there. What the folder keeps from being replaced is
      // refused, saying whose it is.
      const auto failed = PutDocumentAtItsName(*copy.file, copy.folder, NameOf(copy), copy.documentPath);
      if (!failed) return 0;
      if (failed->description != MakeFileError(failed->number).description) refused = failed;
      return failed->number;
    };
    if (!ExportFolderGone(copy)) {
      e = rename();
      // Its copy taken from the folder that stands: made again, once.
      if (e == ENOENT && !ExportFolderGone(copy) && MakeAgain(copy)) e = rename();
      if (e == 0) {
        // The rename lasts once the folder is on disk; the document is in
        // place either way, so a failure here is not reported.
        (void)::fsync(*copy.folder);
        // The folder's path looked at again: a folder moved away the very
        // moment the document was renamed into it took the document along.
        if (ExportFolderGone(copy)) return WentWithTheFolder(copy);
        return PlacedDocument{.path = copy.documentPath,
                              .onDesktopInstead = false,
                              .alreadyThereLeftAlone = {},
                              .wentWithTheFolder = std::nullopt};
      }
    }
    // The folder went after the copy was made in it: the document goes to
    // the desktop, like those copied after it.
    if (ExportFolderGone(copy) && !FollowTheExportFolder(copy)) return std::nullopt;
  }
  const fs::path document(copy.documentPath);
  if (copy.onDesktopInstead) {
    // Nobody was asked about what is on the desktop: the document takes a
    // name that nothing has, in the one step that would refuse it if
    // something took it meanwhile.
    bool madeAgain = false;
    // A name that nothing has: the access of any new file there.
    GiveAccessOfANewFile(*copy.file, copy.folder, document.parent_path().string());
    for (int number = 1; number <= kNamesOfItsOwn; ++number) {
      const std::string path = number == 1 ? copy.documentPath
                                           : (document.parent_path() / NameOfItsOwn(document, number)).string();
      auto failure = RenameWithoutReplacing(*copy.folder, NameOf(copy), path);
      if (failure && failure->number == ENOENT && !madeAgain && (madeAgain = MakeAgain(copy))) {
        GiveAccessOfANewFile(*copy.file, copy.folder, document.parent_path().string());
        failure = RenameWithoutReplacing(*copy.folder, NameOf(copy), path);
      }
      if (!failure)
        return PlacedDocument{.path = path,
                              .onDesktopInstead = true,
                              .alreadyThereLeftAlone = number == 1 ? std::string() : copy.documentPath,
                              .wentWithTheFolder = std::nullopt};
      e = failure->number;
      if (e != EEXIST) break;
    }
  }
  DiscardDocumentCopy(copy);
  if (refused && !copy.onDesktopInstead) {
    ReportCopyFailure("The document \"" + document.filename().string() + "\" could not be written to " +
                          document.parent_path().string() + ".",
                      refused->description);
    return std::nullopt;
  }
  ReportNotWritten(document, copy.onDesktopInstead, e);
  return std::nullopt;
}

bool FollowTheExportFolder(DocumentCopy& copy, bool keepContent) {
  if (!ExportFolderGone(copy)) return true;
  std::string bytes;
  if (keepContent) {
    if (const auto failure = ReadCopy(copy, bytes)) {
      DiscardDocumentCopy(copy);
      ReportNotWritten(fs::path(DesktopFolder()) / fs::path(copy.documentPath).filename(), true, failure->number);
      return false;
    }
  }
  auto moved = CopyToTheDesktop(fs::path(copy.documentPath).filename().string(), bytes);
  // Nothing stays in the folder that went.
  DiscardDocumentCopy(copy);
  if (!moved) return false;
  copy = std::move(*moved);
  return true;
}

void DiscardDocumentCopy(const DocumentCopy& copy) {
  if (copy.folder) ::unlinkat(*copy.folder, NameOf(copy).c_str(), 0);
}

DocxFile DocumentCopyFile(const DocumentCopy& copy) {
  return DocxFile{copy.copyPath,
                  [&copy](std::string& bytes) { return ReadCopy(copy, bytes); },
                  [&copy](std::string_view bytes) {
                    return RewriteOpenFile(*copy.file, copy.copyPath, bytes, copy.folder, NameOf(copy));
                  }};
}

DesktopFailuresNoted::DesktopFailuresNoted() : outer_(Latest()) { Latest() = this; }

DesktopFailuresNoted::~DesktopFailuresNoted() { Latest() = outer_; }

bool DesktopFailuresNoted::Note(DocumentNotOnDesktop document) {
  if (!Latest()) return false;
  Latest()->documents_.push_back(std::move(document));
  return true;
}

void RemoveLeftDocumentCopies(const std::string& sFolder) {
  std::vector<std::string> documents;
  for (const std::string& name : ExportDocumentNames()) documents.push_back(name + kWordExtension);
  // The marks of placeholders are temporary files for the names of a
  // document's own too. The folder is found as the export finds it.
  HeldDescriptor held;
  if (HoldFolderToWrite(sFolder, held)) return;
  RemoveLeftTemporaryFilesAndPlaceholdersIn(
      *held, sFolder,
      [&documents](std::string_view name) {
        return std::any_of(documents.begin(), documents.end(),
                           [name](const std::string& document) { return IsNameOfTheDocument(name, document); });
      },
      IsNameOfTheDocument);
}

}  // namespace qv
