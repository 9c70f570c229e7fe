#include "word/mdExportCopyTemplate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <vector>

#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdDesktopFolder.h"
#include "services/mdFileIO.h"
#include "services/mdLog.h"
#include "services/mdTemporaryFiles.h"
#include "word/mdDocumentExportNames.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

/// How many names a document on the desktop tries, its own first.
constexpr int kNamesOfItsOwn = 1000;

/// Makes a new file in folder, named after the document's file name in the
/// pattern of a copy, holding bytes; its path in path. An error number, or 0.
int WriteNewCopy(const fs::path& folder, const std::string& fileName, const std::string& bytes, std::string& path) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    path = TemporaryPathFor(folder.string(), fileName);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      ::unlink(path.c_str());
      return e;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(path.c_str());
    return e;
  }
  return 0;
}

void ReportCopyFailure(const std::string& what, const std::string& description) {
  ShowCustomMessage(what + "\r\n\r\n" + description, "Word Export", MessageButtons::OK, MessageCategory::Error);
}

/// Tells that the document could not be written (error e) where it was to
/// go; on the desktop instead, noted for the run's closing message while
/// that is wanted.
void ReportNotWritten(const fs::path& document, bool onDesktopInstead, int e) {
  if (onDesktopInstead && DesktopFailuresNoted::Note({document.string(), MakeFileError(e).description})) return;
  ReportCopyFailure("The document \"" + document.filename().string() + "\" could not be written to " +
                        document.parent_path().string() + ".",
                    MakeFileError(e).description);
}

DesktopFailuresNoted*& Latest() {
  static DesktopFailuresNoted* latest = nullptr;
  return latest;
}

/// The folder held open, to reach what was made in it whatever becomes of
/// its path; none when it cannot be opened.
std::shared_ptr<const int> HoldFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::shared_ptr<const int>(new int(fd), [](const int* held) {
    ::close(*held);
    delete held;
  });
}

/// True when the copy was made in the export folder and that folder is no
/// longer where it was: moved away, removed, or another in its place.
bool ExportFolderGone(const DocumentCopy& copy) {
  if (copy.onDesktopInstead) return false;
  const fs::path folder = fs::path(copy.documentPath).parent_path();
  struct stat held {}, now {};
  if (!copy.folder || ::fstat(*copy.folder, &held) != 0) return !FolderExists(folder.string());
  return ::stat(folder.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino;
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
  if (std::find(templates.begin(), templates.end(), sTemplate) == templates.end() || !IsExportDocumentName(sName)) {
    // Only the fixed names of the export ever reach a path.
    ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be copied to the document \"" + sName +
                          "\".",
                      "No such template or document name.");
  } else {
    const std::string templatePath = TemplatePath(sTemplate);
    const bool onDesktopInstead = sExportPath.empty() || !FolderExists(sExportPath);
    const fs::path folder = onDesktopInstead ? fs::path(DesktopFolder()) : fs::path(sExportPath);
    const std::string fileName = sName + kWordExtension;
    const fs::path document = folder / fileName;
    std::error_code ignored;
    std::string bytes, copyPath;
    if (auto e = ReadWholeFile(templatePath, bytes)) {
      ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be read from " + templatePath + ".",
                        e->description);
    } else if (!onDesktopInstead && fs::is_directory(fs::symlink_status(document, ignored))) {
      // (On the desktop the document passes over whatever has its name.)
      ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + folder.string() + ".",
                        MakeFileError(EISDIR).description);
    } else if (const int e = WriteNewCopy(folder, fileName, bytes, copyPath)) {
      ReportNotWritten(document, onDesktopInstead, e);
    } else {
      result = DocumentCopy{copyPath, document.string(), onDesktopInstead, HoldFolder(folder)};
    }
  }
  WriteLog("End Export Copy Template");
  return result;
}

WordExportResult PutDocumentInPlace(const DocumentCopy& made) {
  DocumentCopy copy = made;
  int e = 0;
  if (!copy.onDesktopInstead) {
    if (::rename(copy.copyPath.c_str(), copy.documentPath.c_str()) == 0) {
      // The rename lasts once the folder is on disk; the document is in
      // place either way, so a failure here is not reported.
      if (const int fd = ::open(fs::path(copy.documentPath).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
      }
      return PlacedDocument{.path = copy.documentPath, .onDesktopInstead = false, .alreadyThereLeftAlone = {}};
    }
    e = errno;
    // The folder went after the copy was made in it: the document goes to
    // the desktop, like those copied after it.
    if (ExportFolderGone(copy) && !FollowTheExportFolder(copy)) return std::nullopt;
  }
  const fs::path document(copy.documentPath);
  if (copy.onDesktopInstead) {
    // Nobody was asked about what is on the desktop: the document takes a
    // name that nothing has, in the one step that would refuse it if
    // something took it meanwhile.
    for (int number = 1; number <= kNamesOfItsOwn; ++number) {
      const std::string path =
          number == 1 ? copy.documentPath
                      : (document.parent_path() / (document.stem().string() + " (" + std::to_string(number) + ")" +
                                                   document.extension().string()))
                            .string();
      const auto failure = RenameWithoutReplacing(copy.copyPath, path);
      if (!failure)
        return PlacedDocument{.path = path,
                              .onDesktopInstead = true,
                              .alreadyThereLeftAlone = number == 1 ? std::string() : copy.documentPath};
      e = failure->number;
      if (e != EEXIST) break;
    }
  }
  DiscardDocumentCopy(copy);
  ReportNotWritten(document, copy.onDesktopInstead, e);
  return std::nullopt;
}

bool FollowTheExportFolder(DocumentCopy& copy, bool keepContent) {
  if (!ExportFolderGone(copy)) return true;
  const fs::path desktop(DesktopFolder());
  const std::string fileName = fs::path(copy.documentPath).filename().string();
  std::string bytes, copyPath;
  int e = 0;
  if (keepContent) {
    const std::string name = fs::path(copy.copyPath).filename().string();
    const auto failure = copy.folder ? ReadWholeFileIn(*copy.folder, name, bytes) : ReadWholeFile(copy.copyPath, bytes);
    if (failure) e = failure->number;
  }
  if (e == 0) e = WriteNewCopy(desktop, fileName, bytes, copyPath);
  // Nothing stays in the folder that went.
  DiscardDocumentCopy(copy);
  if (e != 0) {
    ReportNotWritten(desktop / fileName, true, e);
    return false;
  }
  copy = DocumentCopy{copyPath, (desktop / fileName).string(), true, HoldFolder(desktop)};
  return true;
}

void DiscardDocumentCopy(const DocumentCopy& copy) {
  if (copy.folder)
    ::unlinkat(*copy.folder, fs::path(copy.copyPath).filename().c_str(), 0);
  else
    ::unlink(copy.copyPath.c_str());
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
  RemoveLeftTemporaryFiles(sFolder, [&documents](std::string_view name) {
    return std::find(documents.begin(), documents.end(), name) != documents.end();
  });
}

}  // namespace qv
