#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// Shows the program's message box and returns the answer. Logs the box's
/// opening ("frmMessageBox Opened") and plays the alert sound (when the
/// preference is on) before the context's message service shows it; the
/// answer is OK when no service is set up.
MessageResult ShowCustomMessage(const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageCategory category);

}  // namespace qv
