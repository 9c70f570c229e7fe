/*
 * Filters the events of watched timers: while closed_ is above 0 a tick is marked as held, and the
 * last Open runs the marked actions.
 */
#include "app/TimerGate.h"

#include <QEvent>
#include <QTimer>

namespace qv {

TimerGate::TimerGate(QObject* parent) : QObject(parent) {}

void TimerGate::Watch(QTimer* timer, std::function<void()> action) {
  if (!timer) return;
  watched_.push_back({timer, std::move(action), false});
  timer->installEventFilter(this);
}

void TimerGate::Close() { ++closed_; }

void TimerGate::Open() {
  // After two Close calls the first Open stops here with closed_ at 1; an unmatched Open does
  // nothing.
  if (closed_ == 0 || --closed_ > 0) return;
  for (auto& w : watched_) {
    if (!w.held) continue;
    w.held = false;
    // A timer stopped meanwhile has nothing left to do.
    if (w.timer->isActive() && w.action) w.action();
  }
}

bool TimerGate::eventFilter(QObject* watched, QEvent* event) {
  if (closed_ > 0 && event->type() == QEvent::Timer) {
    for (auto& w : watched_) {
      if (w.timer == watched) {
        w.held = true;
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qv
