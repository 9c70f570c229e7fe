#pragma once

#include "services/ServiceInterfaces.h"

namespace qv {

/// Closes one dialog, then shows another modally (the "Jump To" menus).
void UnloadAndShowModal(IModalDialog& close, IModalDialog& open);

}  // namespace qv
