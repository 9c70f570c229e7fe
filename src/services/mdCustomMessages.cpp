#include "services/mdCustomMessages.h"

#include "services/ProgramContext.h"

namespace qv {

MessageResult ShowCustomMessage(const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageCategory category) {
  if (auto* m = ProgramContext::Current().Messages) return m->ShowCustomMessage(text, title, buttons, category);
  return MessageResult::OK;
}

}  // namespace qv
