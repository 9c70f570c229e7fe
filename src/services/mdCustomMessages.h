#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// Shows the program's message box through the context's message service
/// and returns the answer (OK when no service is set up).
MessageResult ShowCustomMessage(const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageCategory category);

}  // namespace qv
