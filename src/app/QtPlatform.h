#pragma once

#include <QUrl>
#include <optional>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The platform of the running program: the clock, the user's name, the
/// folder picker, opening things with their programs, sounds.
class QtPlatform : public IPlatform {
 public:
  LocalDateTime Now() override;
  std::string UserName() override;
  std::optional<std::string> PickFolder(const std::string& prompt, const std::string& start) override;
  /// Opens only a folder that exists, a document of the program's own kinds
  /// (or any file it ships in its folder), or an http, https or mailto
  /// address; anything else is refused with a message, which says so when
  /// the file or folder is not there. Nothing runs through a shell.
  bool OpenWithProgram(const std::string& target) override;
  void PlaySoundFile(const std::string& path) override;

  /// What OpenWithProgram would open for a target, or nothing when it is
  /// refused. `programFolder` holds the files the program ships.
  static std::optional<QUrl> OpenableTarget(const QString& target, const QString& programFolder);
  /// True for a full path to a file or folder that does not exist.
  static bool IsMissingPath(const QString& target);
};

}  // namespace qv
