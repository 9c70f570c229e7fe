#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The program's settings file, standing in for the registry: a text file of
/// "[section]" lines and "name=value" lines. A key such as
/// "HKEY_LOCAL_MACHINE\SOFTWARE\Quorvel\Pro\Database Path" is kept as the
/// value "Database Path" of the section "SOFTWARE\Quorvel\Pro" (the root
/// key's name is dropped). Values are kept in UTF-8; "\", CR and LF are
/// written as "\\", "\r" and "\n"; spaces around a value are not kept.
/// Every call reads the file afresh, and a change rewrites it whole and
/// atomically.
class IniSettingsStore : public ISettingsStore {
 public:
  explicit IniSettingsStore(std::string path);

  /// The settings file in the user's configuration folder.
  static std::string DefaultPath();

  std::optional<std::string> Read(const std::string& key) override;
  bool Write(const std::string& key, const std::string& value) override;
  /// Deleting a value that is not there succeeds.
  bool Delete(const std::string& key) override;
  ServiceError LastError() const override { return lastError_; }

  const std::string& Path() const { return path_; }

 private:
  bool Change(const std::string& key, const std::string* value);
  bool Fail(int number, const std::string& description);

  std::string path_;
  ServiceError lastError_;
};

}  // namespace qv
