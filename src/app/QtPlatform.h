#pragma once

#include <QUrl>
#include <optional>
#include <utility>

#include "app/DesktopOpener.h"
#include "services/ServiceInterfaces.h"

namespace qv {

/// The platform of the running program: the clock, the user's name, the
/// folder picker, opening things with their programs, sounds.
class QtPlatform : public IPlatform {
 public:
  /// Files and folders open through the opener given.
  explicit QtPlatform(DesktopOpener::Opener opener = DesktopOpener::Desktop()) : opener_(std::move(opener)) {}

  LocalDateTime Now() override;
  std::string UserName() override;
  std::optional<std::string> PickFolder(const std::string& prompt, const std::string& start) override;
  /// Opens only a folder that exists, a document of the program's own kinds
  /// (or any file it ships in its folder), or an http, https or mailto
  /// address; anything else is refused with a message, which says so when
  /// the file or folder is not there. Nothing runs through a shell. A file
  /// or folder that no program opens (none installed for its kind) is told
  /// when the opener gives up, with the folder where it lies.
  bool OpenWithProgram(const std::string& target) override;
  void PlaySoundFile(const std::string& path) override;

  /// What OpenWithProgram would open for a target, or nothing when it is
  /// refused. `programFolder` holds the files the program ships.
  static std::optional<QUrl> OpenableTarget(const QString& target, const QString& programFolder);
  /// True for a full path to a file or folder that does not exist.
  static bool IsMissingPath(const QString& target);
  /// What the user is told when no program opened a file or folder: its
  /// name and where it lies (for a file the program ships, by the name of
  /// its folder in the program's folder).
  static std::string NotOpenedText(const QString& path, const QString& programFolder);

 private:
  DesktopOpener::Opener opener_;
};

}  // namespace qv
