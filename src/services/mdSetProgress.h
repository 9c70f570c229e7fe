#pragma once

#include <string>

namespace qv {

/// Shows progress on the footer's bar (see the throttle in the .cpp).
void SetProgress(long value, long max, const std::string& text, bool countDown);
/// The bar's current value.
long GetProgress();
/// Empties the bar's text and sets its value to 0.
void ResetProgress();

}  // namespace qv
