#pragma once

// What the case-work dialogs reach of the running program: the open bill and
// part (CurrentBill, CurrentPart) and the preferences database. The dialogs
// reach them through these shorthands only, never through the context
// itself, so that they follow wherever the program keeps them.

#include <memory>

#include "refdata/clsPROPreferencesDatabase.h"
#include "services/ProgramContext.h"

namespace qv {

/// The program's preferences database; null before it exists (and in tests
/// that set none up).
inline std::shared_ptr<clsPROPreferencesDatabase>& PreferencesDatabase() {
  return ProgramContext::Current().PreferencesDatabase;
}

}  // namespace qv
