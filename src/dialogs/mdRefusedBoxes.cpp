#include "dialogs/mdRefusedBoxes.h"

#include <QApplication>
#include <QLineEdit>

#include "controls/oTextInputBox.h"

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

  // A refused box in sight is named before one that must be brought into
  // view, so that nothing is opened while a box in sight is wrong.
  std::vector<oTextInputBox*> ordered;
  for (const bool inSight : {true, false})
    for (oTextInputBox* box : boxes)
      if (box && box->TextBox()->isVisible() == inSight) ordered.push_back(box);
  for (oTextInputBox* box : ordered) {
    if (!box->TextBox()->isEnabled() || box->TextAccepted()) continue;
    box->CheckText();
    if (reveal) reveal(box);
    // A box that could not be brought into view takes no keys.
    if (box->TextBox()->isVisible()) box->TextBox()->setFocus(Qt::OtherFocusReason);
    box->SayRefused();
    return false;
  }
  return true;
}

}  // namespace qv
