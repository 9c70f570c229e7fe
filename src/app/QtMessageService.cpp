/*
 * Shows each message in a box of its own on the stack, where exec() holds the caller in a nested
 * event loop until the box is closed.
 */
#include "app/QtMessageService.h"

#include "app/PlatformErrorBox.h"
#include "controls/frmMessageBox.h"

namespace qv {

MessageResult QtMessageService::ShowCustomMessage(const std::string& text, const std::string& title,
                                                  MessageButtons buttons, MessageCategory category) {
  // Each call its own box, with no owner window.
  frmMessageBox box;
  box.Initialise(QString::fromStdString(text), QString::fromStdString(title), buttons, category);
  box.exec();
  // The answer is read while the box still exists, after exec() has returned.
  return box.oResponse;
}

void QtMessageService::ShowPlatformError(const std::string& title, const std::string& text) {
  PlatformErrorBox box(QString::fromStdString(title), QString::fromStdString(text));
  box.exec();
}

void QtMessageService::ShowPlatformNotice(const std::string& title, const std::string& text) {
  PlatformErrorBox box(QString::fromStdString(title), QString::fromStdString(text), PlatformErrorBox::Icon::kNotice);
  box.exec();
}

}  // namespace qv
