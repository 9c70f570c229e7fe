#include "services/mdSetProgress.h"

#include "services/ProgramContext.h"

namespace qv {

// A first, plain implementation; the throttle comes with the progress service.
void SetProgress(long value, long max, const std::string& text, bool countDown) {
  auto* p = ProgramContext::Current().Progress;
  if (!p) return;
  p->SetMax(max);
  p->SetValue(countDown ? max - value : value);
  p->SetText(text);
}

long GetProgress() {
  auto* p = ProgramContext::Current().Progress;
  return p ? p->Value() : 0;
}

void ResetProgress() {
  auto* p = ProgramContext::Current().Progress;
  if (!p) return;
  p->SetText("");
  p->SetValue(0);
}

}  // namespace qv
