/*
 * One static pointer holds the context in force, and Current falls back to an empty static context
 * while it is null. Scopes must end in reverse order.
 */
#include "services/ProgramContext.h"

namespace qv {

ProgramContext*& ProgramContext::Slot() {
  static ProgramContext* current = nullptr;
  return current;
}

ProgramContext& ProgramContext::Current() {
  static ProgramContext fallback;
  ProgramContext* c = Slot();
  return c ? *c : fallback;
}

ScopedProgramContext::ScopedProgramContext(ProgramContext& context) : previous_(ProgramContext::Slot()) {
  ProgramContext::Slot() = &context;
}

ScopedProgramContext::~ScopedProgramContext() { ProgramContext::Slot() = previous_; }

}  // namespace qv
