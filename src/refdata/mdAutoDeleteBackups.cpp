#include "refdata/mdAutoDeleteBackups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/ProgramContext.h"
#include "files/mdFileIO.h"
#include "services/mdLog.h"
#include "services/mdTextCase.h"

namespace qv {
namespace {

constexpr long kDaysKept = 60;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
long DayNumber(long year, long month, long day) {
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsBackupName(const std::string& name) {
  return name.size() > 4 && LowerCaseText(name.substr(name.size() - 4)) == ".re1";
}

}  // namespace

long DeleteOldBackupsIn(const std::string& folder, const LocalDateTime& today) {
  const long todayNumber = DayNumber(today.year, today.month, today.day);
  long deleted = 0;
  // The folder is found once, every link on the way judged as a save's are,
  // and each backup looked at and removed in it, whatever comes to its path
  // meanwhile. (A backup folder may be a team's.)
  HeldDescriptor held;
  if (HoldFolderToWrite(folder, held)) return 0;
  for (const std::string& name : NamesIn(*held)) {
    if (!IsBackupName(name)) continue;
    struct stat info {};
    // A link is judged as the link, and never counts as a backup; only the
    // user's own backups are theirs to delete.
    if (::fstatat(*held, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    std::tm changed{};
    const std::time_t when = info.st_mtime;
    if (!::localtime_r(&when, &changed)) continue;
    const long age = todayNumber - DayNumber(changed.tm_year + 1900L, changed.tm_mon + 1L, changed.tm_mday);
    if (age <= kDaysKept) continue;
    if (::unlinkat(*held, name.c_str(), 0) == 0) {
      ++deleted;
    } else {
      WriteLog("Backup not deleted - " + folder + "/" + name);
    }
  }
  return deleted;
}

void DeleteOldBackups() {
  ProgramContext& context = ProgramContext::Current();
  const auto& preferences = PreferencesDatabase();
  if (!preferences || !preferences->AutoDeleteBackups()) return;
  const std::string folder = preferences->AutoBackupPath();
  if (folder.empty() || !FolderExists(folder) || !context.Platform) return;
  DeleteOldBackupsIn(folder, context.Platform->Now());
}

}  // namespace qv
