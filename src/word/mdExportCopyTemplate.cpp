#include "word/mdExportCopyTemplate.h"

#include <fcntl.h>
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
      ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + folder.string() + ".",
                        MakeFileError(e).description);
    } else {
      result = DocumentCopy{copyPath, document.string(), onDesktopInstead};
    }
  }
  WriteLog("End Export Copy Template");
  return result;
}

WordExportResult PutDocumentInPlace(const DocumentCopy& copy) {
  const fs::path document(copy.documentPath);
  int e = 0;
  if (!copy.onDesktopInstead) {
    if (::rename(copy.copyPath.c_str(), copy.documentPath.c_str()) == 0) {
      // The rename lasts once the folder is on disk; the document is in
      // place either way, so a failure here is not reported.
      if (const int fd = ::open(document.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
      }
      return PlacedDocument{.path = copy.documentPath, .onDesktopInstead = false, .alreadyThereLeftAlone = {}};
    }
    e = errno;
  } else {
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
  ReportCopyFailure("The document \"" + document.filename().string() + "\" could not be written to " +
                        document.parent_path().string() + ".",
                    MakeFileError(e).description);
  return std::nullopt;
}

void DiscardDocumentCopy(const DocumentCopy& copy) { ::unlink(copy.copyPath.c_str()); }

void RemoveLeftDocumentCopies(const std::string& sFolder) {
  std::vector<std::string> documents;
  for (const std::string& name : ExportDocumentNames()) documents.push_back(name + kWordExtension);
  RemoveLeftTemporaryFiles(sFolder, [&documents](std::string_view name) {
    return std::find(documents.begin(), documents.end(), name) != documents.end();
  });
}

}  // namespace qv
