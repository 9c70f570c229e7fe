/*
 * Shows the services' long-valued progress on a QProgressBar, which holds int. Values pass through
 * Clamp on the way in; the text is also kept in text_.
 */
#include "app/QtProgressDisplay.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <limits>

namespace qv {

namespace {
// Where long has 64 bits, 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int Clamp(long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
}  // namespace

QtProgressDisplay::QtProgressDisplay(QProgressBar* bar) : bar_(bar) { bar_->setTextVisible(true); }

long QtProgressDisplay::Max() const { return bar_->maximum(); }
long QtProgressDisplay::Value() const { return bar_->value(); }
void QtProgressDisplay::SetMax(long value) { bar_->setMaximum(Clamp(value)); }
void QtProgressDisplay::SetValue(long value) { bar_->setValue(Clamp(value)); }

void QtProgressDisplay::SetText(const std::string& text) {
  text_ = text;
  bar_->setFormat(QString::fromStdString(text));
}

// Repaints and timers still run here; clicks and keys wait.
void QtProgressDisplay::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace qv
