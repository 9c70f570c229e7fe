#pragma once

#include <string>

namespace qv {

/// Shows progress on the footer's bar. A new phase text lets the window
/// handle its waiting events once. With countDown the caller's counter runs
/// down and the bar shows max - value. In phases of more than 600 steps only
/// the values 0, 1 and every 600th are shown; each property of the bar is
/// written only when it changes.
void SetProgress(long value, long max, const std::string& text, bool countDown);
/// The bar's current value.
long GetProgress();
/// Empties the bar's text and sets its value to 0 (its maximum stays).
void ResetProgress();

}  // namespace qv
