/*
 * Drives the bar with long values, clamped to int, and keeps value and maximum consistent
 * whichever of them is set first.
 */
#include "controls/oProgressBar.h"

#include <QCoreApplication>
#include <limits>

namespace qv {

namespace {

int ToInt(long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

oProgressBar::oProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(true);
  setAlignment(Qt::AlignCenter);
}

void oProgressBar::SetMax(long value) {
  // The value stays inside the bar's range, as the bar requires.
  const int max = std::max(0, ToInt(value));
  // Lowered first, because QProgressBar resets itself when a new range leaves its value outside.
  if (this->value() > max) setValue(max);
  setMaximum(max);
}

void oProgressBar::SetValue(long value) {
  const int v = ToInt(value);
  // QProgressBar ignores values outside its range, so 120 on a maximum of 100 first raises the
  // maximum to 120.
  if (v > maximum()) setMaximum(v);
  setValue(std::max(minimum(), v));
}

void oProgressBar::SetText(const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (t == text_) return;
  text_ = t;
  update();
}

// Other event handlers can run inside this call, before it returns.
void oProgressBar::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace qv
