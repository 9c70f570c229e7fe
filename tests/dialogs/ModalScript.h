#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {

namespace detail {

// Looks for the window on each turn of the event loop until it shows: a
// click's press and release lie apart, and the loop turns between them,
// before the release opens the window. A window that does not show within
// `turnsLeft` turns fails the test.
template <class W>
void WhenShownAfter(QPointer<QWidget> before, int turnsLeft, std::function<void(W&)> act) {
  QTimer::singleShot(0, [before, turnsLeft, act = std::move(act)]() mutable {
    QWidget* active = QApplication::activeModalWidget();
    if ((!active || active == before) && turnsLeft > 0) {
      WhenShownAfter<W>(before, turnsLeft - 1, std::move(act));
      return;
    }
    auto* window = active == before ? nullptr : qobject_cast<W*>(active);
    if (!window) {
      ADD_FAILURE() << "the expected window was not shown";
      if (active && active != before) active->hide();
      return;
    }
    act(*window);
    if (window->isVisible()) window->Unload();
  });
}

}  // namespace detail

/// Runs `act` on the window of type W once it is shown modally (the next
/// ShowModal of the test, over the window active now); a window still open
/// afterwards is unloaded, so that a failed step never hangs the test.
template <class W>
void WhenShown(std::function<void(W&)> act) {
  detail::WhenShownAfter<W>(QApplication::activeModalWidget(), 20, std::move(act));
}

}  // namespace qv::testing
