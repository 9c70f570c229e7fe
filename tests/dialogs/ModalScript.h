#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {

/// Runs `act` on the window of type W once it is shown modally (the next
/// ShowModal of the test); a window still open afterwards is unloaded, so
/// that a failed step never hangs the test.
template <class W>
void WhenShown(std::function<void(W&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!window) {
      ADD_FAILURE() << "the expected window was not shown";
      if (auto* other = QApplication::activeModalWidget()) other->hide();
      return;
    }
    act(*window);
    if (window->isVisible()) window->Unload();
  });
}

}  // namespace qv::testing
