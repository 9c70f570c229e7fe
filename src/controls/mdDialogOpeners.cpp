/*
 * Keeps one factory for each of two dialogs in a function-local static, made at first use, so that
 * a registration during another source file's static initialisation finds its slot ready. A later
 * registration replaces the earlier one.
 */
#include "controls/mdDialogOpeners.h"

namespace qv {

namespace {
PreferencesDialogFactory& PreferencesSlot() {
  static PreferencesDialogFactory factory;
  return factory;
}
CounselEditorFactory& CounselSlot() {
  static CounselEditorFactory factory;
  return factory;
}
}  // namespace

void RegisterPreferencesDialog(PreferencesDialogFactory factory) { PreferencesSlot() = std::move(factory); }
const PreferencesDialogFactory& RegisteredPreferencesDialog() { return PreferencesSlot(); }
void RegisterCounselEditor(CounselEditorFactory factory) { CounselSlot() = std::move(factory); }
const CounselEditorFactory& RegisteredCounselEditor() { return CounselSlot(); }

}  // namespace qv
