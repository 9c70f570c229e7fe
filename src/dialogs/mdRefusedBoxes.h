#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace qv {

class oTextInputBox;

/// Every input box (decimal, integer, time, date) of a window, in the order
/// they were made.
std::vector<oTextInputBox*> InputBoxesOf(QWidget* window);

/// For a command that stores what a dialog holds (Save, Apply, Close) or
/// works with a box's value (Calculate): true when each enabled box among
/// `boxes` holds a text it takes. Otherwise the first that does not is
/// refused as on leaving it (pale pink), brought into view by `reveal` and
/// given the focus, and the message "Invalid Entry" names its field and
/// says what it takes; the command must then store nothing. Boxes in sight
/// are looked at first. A box holding
/// the focus, or left unchecked by the click on the command, is checked
/// first, as leaving it would.
bool BoxesAccepted(const std::vector<oTextInputBox*>& boxes,
                   const std::function<void(oTextInputBox*)>& reveal = {});

}  // namespace qv
