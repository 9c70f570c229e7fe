#include "word/mdExportCopyTemplate.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "services/ProgramContext.h"
#include "services/mdCustomMessages.h"
#include "services/mdDesktopFolder.h"
#include "services/mdFileIO.h"
#include "services/mdLog.h"
#include "word/mdDocumentExportNames.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

/// Writes bytes as a new file in folder and renames it to name there. An
/// error number, or 0.
int WriteNewAndRename(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path target = folder / name;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = (folder / ("." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp")).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return errno;
  }
  if (fd < 0) return EEXIST;
  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return e;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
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

std::string ExportFolder(const std::string& sExportPath) {
  if (!sExportPath.empty() && FolderExists(sExportPath)) return sExportPath;
  return DesktopFolder();
}

std::string CopyTemplate(const std::string& sTemplate, const std::string& sName, const std::string& sExportPath) {
  WriteLog("Begin Export Copy Template");
  std::string result;
  const auto& templates = WordTemplateNames();
  if (std::find(templates.begin(), templates.end(), sTemplate) == templates.end() || !IsExportDocumentName(sName)) {
    // Only the fixed names of the export ever reach a path.
    ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be copied to the document \"" + sName +
                          "\".",
                      "No such template or document name.");
  } else {
    const std::string templatePath = TemplatePath(sTemplate);
    const fs::path folder = ExportFolder(sExportPath);
    const std::string fileName = sName + kWordExtension;
    std::string bytes;
    if (auto e = ReadWholeFile(templatePath, bytes)) {
      ReportCopyFailure("The Word template \"" + sTemplate + "\" could not be read from " + templatePath + ".",
                        e->description);
    } else if (const int e = WriteNewAndRename(folder, fileName, bytes)) {
      ReportCopyFailure("The document \"" + fileName + "\" could not be written to " + folder.string() + ".",
                        MakeFileError(e).description);
    } else {
      result = (folder / fileName).string();
    }
  }
  WriteLog("End Export Copy Template");
  return result;
}

}  // namespace qv
