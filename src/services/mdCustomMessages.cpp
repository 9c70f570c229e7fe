/*
 * Log entry and sound come before the box, because the modal call returns only once the user has
 * answered; both are also requested when no message service is set up.
 */
#include "services/mdCustomMessages.h"

#include "services/ProgramContext.h"
#include "services/mdLog.h"
#include "services/mdPlayWav.h"

namespace qv {

MessageResult ShowCustomMessage(const std::string& text, const std::string& title,
                                MessageButtons buttons, MessageCategory category) {
  ProgramContext& context = ProgramContext::Current();
  WriteLog("frmMessageBox Opened");
  PlayWav(context.ProgramFolder + "/Sounds/Alert.wav");
  if (auto* m = context.Messages) return m->ShowCustomMessage(text, title, buttons, category);
  return MessageResult::OK;
}

}  // namespace qv
