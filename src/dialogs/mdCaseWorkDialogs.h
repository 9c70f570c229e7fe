#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class IModalDialog;

/// The list dialogs of a part's case work that the main window opens and
/// that lead to one another through Jump To.
enum class CaseWorkDialog { Chronology, Parties, Documents, Narrative, OtherWork, OtherDisbursements };

/// Makes a dialog reachable: `make` builds its window. The program
/// registers each built dialog once at start; a dialog never registered
/// stays unreachable (its menu entries and buttons disabled).
void RegisterCaseWorkDialog(CaseWorkDialog which, std::function<std::unique_ptr<IModalDialog>()> make);

bool CaseWorkDialogRegistered(CaseWorkDialog which);

/// The dialog's one window, made at the first call since the last
/// ReleaseCaseWorkDialogs, or nullptr when the dialog is not registered.
/// Each dialog loads its content afresh at every showing.
IModalDialog* CaseWorkDialogWindow(CaseWorkDialog which);

/// Destroys the windows made by CaseWorkDialogWindow; none may be showing.
/// The main window calls it when a chain of dialogs has closed.
void ReleaseCaseWorkDialogs();

/// The section name of the fee-earner check ("Chronology", "Parties",
/// "Documents", "Other Work"; the others are opened without the check and
/// answer "").
std::string CaseWorkDialogSection(CaseWorkDialog which);

/// The Jump To targets of `self`: of Chronology, Parties, Documents and
/// Narrative in that order, the three others, with the shortcuts Ctrl+C,
/// Ctrl+P, Ctrl+D and Ctrl+N. A target not registered has no dialog, so
/// its entry and button are shown disabled. `buttonCheck`, when given, is
/// asked with the target's section name before a button (not a menu
/// entry) jumps.
std::vector<frmCaseWorkForm::JumpTarget> CaseWorkJumpTargets(
    CaseWorkDialog self, const std::function<bool(const std::string&)>& buttonCheck = {});

}  // namespace qv
