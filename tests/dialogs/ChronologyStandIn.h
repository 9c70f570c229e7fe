#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "dialogs/frmCaseWorkForm.h"
#include "dialogs/mdCaseWorkDialogs.h"

namespace qv::testing {

/// While no chronology dialog is registered, a small one stands in for it:
/// the Jump To chains of the other dialogs can then be followed to it. The
/// stand-in is unregistered again when the scope ends.
class ChronologyStandIn {
 public:
  class Window : public frmCaseWorkForm {
   public:
    Window() : frmCaseWorkForm(QStringLiteral("frmChronology"), QStringLiteral("Chronology"), 6000, 3000) {
      LoadAtEveryShowing();
    }
  };

  ChronologyStandIn() {
    if (CaseWorkDialogRegistered(CaseWorkDialog::Chronology)) return;
    RegisterCaseWorkDialog(CaseWorkDialog::Chronology, [] { return std::make_unique<Window>(); });
    registered_ = true;
  }
  ~ChronologyStandIn() {
    if (registered_) RegisterCaseWorkDialog(CaseWorkDialog::Chronology, {});
  }
  ChronologyStandIn(const ChronologyStandIn&) = delete;
  ChronologyStandIn& operator=(const ChronologyStandIn&) = delete;

 private:
  bool registered_ = false;
};

/// Runs `act` on the next case-work window shown modally, whichever it is,
/// then unloads it if it is still open. A window that is closing (one that
/// jumped) is waited out. Nothing runs once `guard` is gone.
inline void WhenCaseWorkWindowShown(QObject* guard, std::function<void(frmCaseWorkForm&)> act,
                                    int triesLeft = 200) {
  QTimer::singleShot(0, guard, [guard, act = std::move(act), triesLeft]() mutable {
    auto* window = qobject_cast<frmCaseWorkForm*>(QApplication::activeModalWidget());
    if (!window || !window->isVisible()) {
      if (triesLeft > 0) return WhenCaseWorkWindowShown(guard, std::move(act), triesLeft - 1);
      ADD_FAILURE() << "no case-work window was shown";
      return;
    }
    act(*window);
    if (window->isVisible()) window->Unload();
  });
}

}  // namespace qv::testing
