#include "app/QtMessageService.h"

#include <QMessageBox>

#include "controls/frmMessageBox.h"

namespace qv {

MessageResult QtMessageService::ShowCustomMessage(const std::string& text, const std::string& title,
                                                  MessageButtons buttons, MessageCategory category) {
  // Each call its own box, with no owner window.
  frmMessageBox box;
  box.Initialise(QString::fromStdString(text), QString::fromStdString(title), buttons, category);
  box.exec();
  return box.oResponse;
}

void QtMessageService::ShowPlatformError(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace qv
