#pragma once

#include <memory>

namespace qv {

class clsPROPreferencesDatabase;
class clsPROSolcitiorsDatabase;

/// The two databases of the run: the solicitors' database and the
/// preferences database, created once when the main window loads and kept
/// until the program ends. Neither exists before then. Tests put their own
/// in force with ScopedProgramDatabases.
class ProgramDatabases {
 public:
  /// The databases in force.
  static ProgramDatabases& Current();

  std::shared_ptr<clsPROPreferencesDatabase> PreferencesDatabase;
  std::shared_ptr<clsPROSolcitiorsDatabase> SolicitorsDatabase;

 private:
  friend class ScopedProgramDatabases;
  static ProgramDatabases*& Slot();
};

/// Puts databases in force for its lifetime and restores the previous ones.
class ScopedProgramDatabases {
 public:
  explicit ScopedProgramDatabases(ProgramDatabases& databases);
  ~ScopedProgramDatabases();
  ScopedProgramDatabases(const ScopedProgramDatabases&) = delete;
  ScopedProgramDatabases& operator=(const ScopedProgramDatabases&) = delete;

 private:
  ProgramDatabases* previous_;
};

/// Shorthands of the databases in force.
inline std::shared_ptr<clsPROPreferencesDatabase>& PreferencesDatabase() {
  return ProgramDatabases::Current().PreferencesDatabase;
}
inline std::shared_ptr<clsPROSolcitiorsDatabase>& SolicitorsDatabase() {
  return ProgramDatabases::Current().SolicitorsDatabase;
}

}  // namespace qv
