#pragma once

class QWidget;

namespace qv {

/// Makes a control draw the program's focus frame (an outline in the accent
/// colour) while it has the focus, however the focus came to it: by a key,
/// a click or the window opening. The platform's style marks a drop-down
/// list or a list box as focused only once a key has moved the focus, so
/// that a window opening on one shows nowhere where typing goes.
void ShowFocusFrame(QWidget* control);

/// The same for every drop-down list and list box of a window.
void ShowFocusFrames(QWidget* window);

}  // namespace qv
