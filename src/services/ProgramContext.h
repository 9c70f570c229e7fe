#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The services through which the core reaches the user and the platform,
/// the preferences they consult and the program's folders. The program sets
/// one up at start; tests set up their own (see ScopedProgramContext).
class ProgramContext {
 public:
  /// The context in force.
  static ProgramContext& Current();

  IMessageService* Messages = nullptr;
  IProgressDisplay* Progress = nullptr;
  ISettingsStore* Settings = nullptr;
  IPlatform* Platform = nullptr;
  /// The installed fonts, whose widths the Word documents are measured in
  /// when the bill font is not one whose widths the program knows. Unset,
  /// no font counts as installed.
  IFontFaces* Fonts = nullptr;

  /// The preferences that the services consult, Log and PlaySound, answered
  /// by the preferences database; the program sets them when it creates the
  /// database. Unset (as before the database exists) they count as off.
  std::function<bool()> LogPreference;
  std::function<bool()> PlaySoundPreference;

  /// The read-only folder of the program (templates, sounds, documentation).
  std::string ProgramFolder;
  /// The user's writable data folder (logs, the default database folder).
  std::string DataFolder;

  /// What the services keep for the length of the run.
  struct ServiceState {
    /// The last text given to SetProgress.
    std::string ProgressText;
    /// A failure to write the log has been reported.
    bool LogFailureReported = false;
  } Services;

 private:
  friend class ScopedProgramContext;
  static ProgramContext*& Slot();
};

/// Puts a context in force for its lifetime and restores the previous one.
class ScopedProgramContext {
 public:
  explicit ScopedProgramContext(ProgramContext& context);
  ~ScopedProgramContext();
  ScopedProgramContext(const ScopedProgramContext&) = delete;
  ScopedProgramContext& operator=(const ScopedProgramContext&) = delete;

 private:
  ProgramContext* previous_;
};

}  // namespace qv
