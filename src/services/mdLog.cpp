#include "services/mdLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "services/ProgramContext.h"
#include "services/Windows1252.h"
#include "services/mdDateTime.h"
#include "files/mdFileIO.h"
#include "services/mdProgramFolders.h"
#include "services/mdTextDocumentHandling.h"

namespace qv {
namespace {

/// Appends bytes to the log at path, in the program's own folder of the
/// user's data, which it makes private; a link at the log's name (nobody
/// else may put one there) is never followed all the same. Where it fails,
/// untouched tells whether the log is as it was: it held lines before, and
/// no more once the write failed (a drive may take part of them and then
/// none).
std::optional<FileError> AppendBytes(const std::string& path, const std::string& bytes, bool& untouched) {
  untouched = false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return MakeFileError(errno);
  struct stat before {};
  const bool held = ::fstat(fd, &before) == 0 && before.st_size > 0;
  int error = WriteEveryByte(fd, bytes);
  struct stat after {};
  untouched = error != 0 && held && ::fstat(fd, &after) == 0 && after.st_size == before.st_size;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error) return MakeFileError(error);
  return std::nullopt;
}

}  // namespace

std::string LogFilePath(int year, int month, int day) {
  LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  std::string name = FormatDate(t);
  for (char& c : name)
    if (c == '/') c = '-';
  return LogsFolder() + "/" + name + ".txt";
}

void WriteLog(const std::string& text) {
  ProgramContext& context = ProgramContext::Current();
  if (!context.LogPreference || !context.LogPreference()) return;
  const LocalDateTime now = LocalNow();
  const std::string path = LogFilePath(now.year, now.month, now.day);
  const std::string line = FormatDate(now) + " " + FormatTime(now) + " : " + text + "\r\n";
  std::optional<FileError> error = CreateFolders(LogsFolder());
  bool untouched = false;
  if (!error) error = AppendBytes(path, Windows1252::FromUtf8(line), untouched);
  if (error && !context.Services.LogFailureReported) {
    context.Services.LogFailureReported = true;
    if (DriveTookNothing(*error)) error->description = NothingTakenText(error->description, untouched ? path : "");
    if (auto* m = context.Messages)
      m->ShowPlatformError("File Not Saved", FileNotSavedText(path, error->number, error->description));
  }
}

}  // namespace qv
