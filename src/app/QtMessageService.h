#pragma once

#include "services/ServiceInterfaces.h"

namespace qv {

/// The message service of the running program: the program's own message
/// box for questions and notices, the platform's box for the few plain
/// errors and notices. Texts are always shown as plain text.
class QtMessageService : public IMessageService {
 public:
  MessageResult ShowCustomMessage(const std::string& text, const std::string& title, MessageButtons buttons,
                                  MessageCategory category) override;
  void ShowPlatformError(const std::string& title, const std::string& text) override;
  void ShowPlatformNotice(const std::string& title, const std::string& text) override;
};

}  // namespace qv
