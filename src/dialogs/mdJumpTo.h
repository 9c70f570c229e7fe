#pragma once

#include "services/ServiceInterfaces.h"

namespace qv {

/// Shows a list dialog modally, then each dialog that it (or the one after
/// it) jumped to, one after another; returns when the last of the chain
/// closes. The main window opens the dialogs that offer Jump To through it,
/// and refreshes itself once it returns.
void ShowModalChain(IModalDialog& first);

/// Jump To: closes `from` and shows `to` in its place. Inside a chain the
/// next dialog is shown once `from` has closed, so that a chain of any
/// length (back to a dialog shown before, too) holds one dialog at a time;
/// outside one, `to` is shown modally at once (UnloadAndShowModal).
void JumpTo(IModalDialog& from, IModalDialog& to);

}  // namespace qv
