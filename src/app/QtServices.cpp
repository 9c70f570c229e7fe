/*
 * Creates the services and points a context at them; the progress display follows once there is a
 * bar.
 */
#include "app/QtServices.h"

#include "app/QtProgressDisplay.h"
#include "services/ProgramContext.h"

namespace qv {

QtServices::QtServices() : settings_(IniSettingsStore::DefaultPath()) {}

// Defined here, where QtProgressDisplay is a complete type that the unique_ptr can delete.
QtServices::~QtServices() = default;

void QtServices::Install(ProgramContext& context) {
  context.Messages = &messages_;
  context.Platform = &platform_;
  context.Settings = &settings_;
  context.Fonts = &fonts_;
  if (progress_) context.Progress = progress_.get();
}

void QtServices::UseProgressBar(ProgramContext& context, QProgressBar* bar) {
  progress_ = std::make_unique<QtProgressDisplay>(bar);
  context.Progress = progress_.get();
}

}  // namespace qv
