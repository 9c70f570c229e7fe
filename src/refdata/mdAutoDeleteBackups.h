#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// At start-up, when the preference AutoDeleteBackups is on and the backup
/// folder AutoBackupPath exists, deletes the old backups in it (see
/// DeleteOldBackupsIn), taking today from the platform's clock.
void DeleteOldBackups();

/// Deletes every backup of the user's own directly in the folder that was
/// last changed more than 60 days (day boundaries) before today. A backup
/// is a regular file whose name ends in ".re1" in any letter case; links
/// (whatever they name), folders, other files and other users' backups (in
/// a backup folder the team shares) are left alone. The folder is found as
/// a save finds one, a link of another's on the way refusing it (nothing
/// is deleted). Returns how many were deleted.
long DeleteOldBackupsIn(const std::string& folder, const LocalDateTime& today);

}  // namespace qv
