/*
 * Passes the target to the current context's platform; having no platform counts as failure.
 */
#include "services/mdShellExecute.h"

#include "services/ProgramContext.h"

namespace qv {

bool ShellExecuteOpen(const std::string& target) {
  auto* p = ProgramContext::Current().Platform;
  return p && p->OpenWithProgram(target);
}

}  // namespace qv
