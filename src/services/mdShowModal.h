#pragma once

#include "services/ServiceInterfaces.h"

namespace qv {

/// Shows a dialog modally with no owner window; returns when it is hidden or
/// closed. Every dialog of the program is opened through it.
void ShowModal(IModalDialog& dialog);

}  // namespace qv
