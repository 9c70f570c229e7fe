/*
 * Keeps one slot per case-work dialog, holding its factory and the window built from it.
 * Registering sets the factory; the window is built at the first request and kept until
 * ReleaseCaseWorkDialogs. CaseWorkJumpTargets turns a fixed table into jump entries whose
 * callbacks look the window up only when called, so listing the targets builds no window.
 */
#include "dialogs/mdCaseWorkDialogs.h"

#include <array>

#include "services/ServiceInterfaces.h"

namespace qv {
namespace {

// Must cover every CaseWorkDialog enumerator, since their values index the array and at() throws
// std::out_of_range beyond it.
constexpr std::size_t kDialogCount = 6;

struct Registration {
  std::function<std::unique_ptr<IModalDialog>()> make;
  std::unique_ptr<IModalDialog> window;
};

std::array<Registration, kDialogCount>& Registry() {
  static std::array<Registration, kDialogCount> registry;
  return registry;
}

Registration& Entry(CaseWorkDialog which) { return Registry().at(static_cast<std::size_t>(which)); }

struct JumpRow {
  CaseWorkDialog which;
  const char* caption;
  Qt::Key key;
};

constexpr JumpRow kJumpRows[] = {{CaseWorkDialog::Chronology, "Chronology", Qt::Key_C},
                                 {CaseWorkDialog::Parties, "Parties", Qt::Key_P},
                                 {CaseWorkDialog::Documents, "Documents", Qt::Key_D},
                                 {CaseWorkDialog::Narrative, "Narrative", Qt::Key_N}};

}  // namespace

void RegisterCaseWorkDialog(CaseWorkDialog which, std::function<std::unique_ptr<IModalDialog>()> make) {
  // Replaces the factory only; a window already built stays in use until it is released.
  Entry(which).make = std::move(make);
}

bool CaseWorkDialogRegistered(CaseWorkDialog which) { return static_cast<bool>(Entry(which).make); }

IModalDialog* CaseWorkDialogWindow(CaseWorkDialog which) {
  Registration& entry = Entry(which);
  if (!entry.make) return nullptr;
  if (!entry.window) entry.window = entry.make();
  return entry.window.get();
}

void ReleaseCaseWorkDialogs() {
  // The factories stay, so the next request builds a new window. Pointers handed out earlier are
  // no longer valid.
  for (Registration& entry : Registry()) entry.window.reset();
}

std::string CaseWorkDialogSection(CaseWorkDialog which) {
  switch (which) {
    case CaseWorkDialog::Chronology:
      return "Chronology";
    case CaseWorkDialog::Parties:
      return "Parties";
    case CaseWorkDialog::Documents:
      return "Documents";
    case CaseWorkDialog::OtherWork:
      return "Other Work";
    case CaseWorkDialog::Narrative:
    case CaseWorkDialog::OtherDisbursements:
      break;
  }
  return {};
}

std::vector<frmCaseWorkForm::JumpTarget> CaseWorkJumpTargets(
    CaseWorkDialog self, const std::function<bool(const std::string&)>& buttonCheck) {
  std::vector<frmCaseWorkForm::JumpTarget> targets;
  for (const JumpRow& row : kJumpRows) {
    if (row.which == self) continue;
    frmCaseWorkForm::JumpTarget target;
    target.caption = QString::fromLatin1(row.caption);
    target.shortcut = QKeySequence(Qt::CTRL | row.key);
    // Tested once, here: a dialog registered later gets no callback in targets already built.
    if (CaseWorkDialogRegistered(row.which)) {
      const CaseWorkDialog which = row.which;
      target.dialog = [which] { return CaseWorkDialogWindow(which); };
    }
    if (buttonCheck) {
      // Captured by value together with the check, because the callback outlives this loop.
      const std::string section = CaseWorkDialogSection(row.which);
      target.buttonCheck = [buttonCheck, section] { return buttonCheck(section); };
    }
    targets.push_back(std::move(target));
  }
  return targets;
}

}  // namespace qv
