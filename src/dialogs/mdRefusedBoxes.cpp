#include "dialogs/mdRefusedBoxes.h"

#include <QApplication>
#include <QLineEdit>

#include "controls/oTextInputBox.h"
#include "services/mdCustomMessages.h"

namespace qv {

std::vector<oTextInputBox*> InputBoxesOf(QWidget* window) {
  std::vector<oTextInputBox*> boxes;
  if (!window) return boxes;
  for (oTextInputBox* box : window->findChildren<oTextInputBox*>()) boxes.push_back(box);
  return boxes;
}

bool BoxesAccepted(const std::vector<oTextInputBox*>& boxes, const std::function<void(oTextInputBox*)>& reveal) {
  // A box still holding the focus (a command reached by a key) has not been
  // left yet, and one left by the click on this command was left unchecked:
  // each is checked as leaving it would check it, which also writes its
  // text in the box's own form.
  for (oTextInputBox* box : boxes)
    if (box && (box->TextBox()->hasFocus() || box->CheckPending()) && box->TextAccepted()) box->CheckText();

  for (oTextInputBox* box : boxes) {
    if (!box || !box->TextBox()->isEnabled() || box->TextAccepted()) continue;
    box->CheckText();
    if (reveal) reveal(box);
    box->TextBox()->setFocus(Qt::OtherFocusReason);
    ShowCustomMessage("The value entered for " + box->FieldName().toStdString() +
                          " cannot be used.\r\n\r\nPlease enter " + box->Expected().toStdString() + ".",
                      "Invalid Entry", MessageButtons::OK, MessageCategory::Notice);
    return false;
  }
  return true;
}

}  // namespace qv
