#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace qv::testing {

/// A made-up home folder that lies deep, in a fresh temporary folder, in
/// force while the object lives: HOME and the XDG folders (settings, data,
/// cache, the desktop) name it or folders in it, as they do for a user
/// with a long name a few folders down a server's share. Its path is never
/// shorter than kLength characters, so that a window showing a folder in
/// it shows a path as long as a person's may be, whatever the home of the
/// machine that runs the test. The folders named below are made.
class DeepHome {
 public:
  static constexpr std::size_t kLength = 120;

  DeepHome() : path_(root_.Path() + std::string(kBelowRoot)) {
    for (const std::string& folder : {Desktop(), ExportFolder(), BackupFolder()})
      std::filesystem::create_directories(folder);
    Set("HOME", path_);
    Set("XDG_CONFIG_HOME", path_ + "/.config");
    Set("XDG_DATA_HOME", path_ + "/.local/share");
    Set("XDG_CACHE_HOME", path_ + "/.cache");
    Set("XDG_DESKTOP_DIR", Desktop());
  }
  ~DeepHome() {
    for (auto at = saved_.rbegin(); at != saved_.rend(); ++at) {
      if (at->second)
        qputenv(at->first, *at->second);
      else
        qunsetenv(at->first);
    }
  }
  DeepHome(const DeepHome&) = delete;
  DeepHome& operator=(const DeepHome&) = delete;

  const std::string& Path() const { return path_; }
  std::string Desktop() const { return path_ + "/Desktop"; }
  /// A case's folder, where its documents are exported to.
  std::string ExportFolder() const { return path_ + "/Documents/Costs/2026/Smith v Jones"; }
  /// Where bills are backed up.
  std::string BackupFolder() const { return path_ + "/Documents/Costs/Backups of Bills"; }

 private:
  /// Long enough alone, so that the path is whatever the temporary folder.
  static constexpr std::string_view kBelowRoot =
      "/mnt/chambers-fileserver/staff-home-folders/costs-drafting-and-assessment-department/london-office/"
      "alexandra.montgomery-fitzwilliam";
  static_assert(kBelowRoot.size() >= kLength);

  void Set(const char* name, const std::string& value) {
    std::optional<QByteArray> old;
    if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
    saved_.emplace_back(name, std::move(old));
    qputenv(name, QByteArray::fromStdString(value));
  }

  TempFolder root_;
  std::string path_;
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

}  // namespace qv::testing
