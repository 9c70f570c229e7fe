#pragma once

#include <functional>
#include <memory>

#include "services/ServiceInterfaces.h"

namespace qv {

class clsPROBill;
class clsPROCounsel;

/// Makes the preferences dialog, its content switcher already on the given
/// page (3: the replacements), ready to be shown modally.
using PreferencesDialogFactory = std::function<std::unique_ptr<IModalDialog>(int page)>;

/// Makes the counsel editor for a counsel of a bill (none: a new counsel),
/// initialised and ready to be shown modally.
using CounselEditorFactory = std::function<std::unique_ptr<IModalDialog>(
    const std::shared_ptr<clsPROBill>& bill, const std::shared_ptr<clsPROCounsel>& counsel)>;

/// The dialogs that controls open themselves are registered by the program
/// as they come; until one is, the control's command for it is disabled.
/// Registering an empty function withdraws it.
void RegisterPreferencesDialog(PreferencesDialogFactory factory);
const PreferencesDialogFactory& RegisteredPreferencesDialog();
void RegisterCounselEditor(CounselEditorFactory factory);
const CounselEditorFactory& RegisteredCounselEditor();

}  // namespace qv
