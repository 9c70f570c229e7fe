#pragma once

#include <memory>

#include "app/QtMessageService.h"
#include "app/QtPlatform.h"
#include "services/FontconfigFaces.h"
#include "services/IniSettingsStore.h"

class QProgressBar;

namespace qv {

class ProgramContext;
class QtProgressDisplay;

/// The services of the running program in one place: the message boxes,
/// the platform, the settings file, the installed fonts and, once the
/// footer exists, its progress bar. Install puts them into a context; they
/// must outlive it.
class QtServices {
 public:
  QtServices();
  ~QtServices();

  void Install(ProgramContext& context);
  /// Shows the services' progress on the footer's bar.
  void UseProgressBar(ProgramContext& context, QProgressBar* bar);

  QtMessageService& Messages() { return messages_; }
  QtPlatform& Platform() { return platform_; }
  IniSettingsStore& Settings() { return settings_; }

 private:
  QtMessageService messages_;
  QtPlatform platform_;
  IniSettingsStore settings_;
  FontconfigFaces fonts_;
  std::unique_ptr<QtProgressDisplay> progress_;
};

}  // namespace qv
