/*
 * Drives the progress display of the current ProgramContext. Without a display, reading gives 0
 * and nothing is drawn, though SetProgress still remembers the phase text.
 */
#include "services/mdSetProgress.h"

#include "services/ProgramContext.h"

namespace qv {

void SetProgress(long value, long max, const std::string& text, bool countDown) {
  ProgramContext& context = ProgramContext::Current();
  IProgressDisplay* bar = context.Progress;
  // Compared before the step filter below, so a new phase lets events through even when its step
  // is not drawn.
  if (text != context.Services.ProgressText) {
    context.Services.ProgressText = text;
    if (bar) bar->ProcessEvents();
  }
  const long shown = countDown ? max - value : value;
  // With max 1500 the bar is written at 0, 1, 600 and 1200; a skipped step leaves text and maximum
  // alone too.
  if (shown > 1 && max > 600 && shown % 600 != 0) return;
  if (!bar) return;
  if (bar->Max() != max) bar->SetMax(max);
  if (bar->Value() != shown) bar->SetValue(shown);
  if (bar->Text() != text) bar->SetText(text);
}

long GetProgress() {
  auto* bar = ProgramContext::Current().Progress;
  return bar ? bar->Value() : 0;
}

void ResetProgress() {
  auto* bar = ProgramContext::Current().Progress;
  if (!bar) return;
  bar->SetText("");
  bar->SetValue(0);
}

}  // namespace qv
