/*
 * Sends mouse and key events to two custom buttons beside a text box and counts their Click
 * signals. The window must be active first, since presses, the look and the Enter key all depend
 * on where the focus is. The signal spies keep counting through a test, so a later expectation
 * includes the earlier presses.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/oCustomButton.h"

namespace qv {
namespace {

// A window with a text box and two buttons, shown and active.
struct ButtonWindow {
  // The widgets are created by the member initialisers before this body runs, and the layout hands
  // them to the window, which deletes them. An ASSERT cannot be used in a constructor, so a window
  // that fails to activate is recorded and the test carries on.
  ButtonWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QWidget window;
  QLineEdit* edit = new QLineEdit;
  oCustomButton* first = new oCustomButton(QStringLiteral("Save"));
  oCustomButton* second = new oCustomButton(QStringLiteral("Fee Earners & Rates"));
};

TEST(CustomButton, Presses) {
  struct Case {
    const char* name;
    bool focused;
    bool enabled;
    Qt::MouseButton button;
    int clicks;
  };
  const Case cases[] = {
      {"release over the focused button", true, true, Qt::LeftButton, 1},
      {"right button over the focused button", true, true, Qt::RightButton, 1},
      {"middle button over the focused button", true, true, Qt::MiddleButton, 1},
      {"release while unfocused", false, true, Qt::LeftButton, 0},
      {"disabled button", true, false, Qt::LeftButton, 0},
  };
  for (const auto& c : cases) {
    ButtonWindow w;
    QSignalSpy clicks(w.first, &oCustomButton::Click);
    // The focus is set before Enabled, because a disabled widget cannot take it.
    if (c.focused) w.first->setFocus();
    else w.edit->setFocus();
    w.first->Enabled(c.enabled);
    // A release with no press before it shows what the release alone does: it counts on a focused,
    // enabled button, whichever mouse button it was.
    QTest::mouseRelease(w.first, c.button, {}, w.first->rect().center());
    EXPECT_EQ(clicks.count(), c.clicks) << c.name;
  }
}

TEST(CustomButton, ClickOnUnfocusedButtonTakesFocusThenPresses) {
  ButtonWindow w;
  w.edit->setFocus();
  QSignalSpy clicks(w.first, &oCustomButton::Click);
  QTest::mouseClick(w.first, Qt::LeftButton);
  // A bare release on an unfocused button gives no Click, but here the press comes first and
  // brings the focus, so the release that follows counts once.
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(w.first->FocusFrameShown());
  EXPECT_FALSE(w.first->PointerOver());
}

TEST(CustomButton, EnterPressesOnlyTheDefaultButton) {
  ButtonWindow w;
  QSignalSpy first(w.first, &oCustomButton::Click);
  QSignalSpy second(w.second, &oCustomButton::Click);
  w.edit->setFocus();
  QTest::keyClick(w.edit, Qt::Key_Return);
  EXPECT_EQ(first.count() + second.count(), 0);

  // Made default at run time: Enter from the text box presses it.
  w.second->Default(true);
  QTest::keyClick(w.edit, Qt::Key_Return);
  EXPECT_EQ(second.count(), 1);
  // Another button made default takes the part over.
  w.first->Default(true);
  EXPECT_FALSE(w.second->Default());
  // Key_Enter is the keypad key and Key_Return the main one; both reach the default button. The
  // second button's count stays at 1 from before, which shows it lost the part.
  QTest::keyClick(w.edit, Qt::Key_Enter);
  EXPECT_EQ(first.count(), 1);
  EXPECT_EQ(second.count(), 1);
  // Escape presses nothing; a disabled default button is not pressed.
  QTest::keyClick(w.edit, Qt::Key_Escape);
  w.first->Enabled(false);
  QTest::keyClick(w.edit, Qt::Key_Return);
  EXPECT_EQ(first.count(), 1);
}

TEST(CustomButton, LookFollowsState) {
  ButtonWindow w;
  w.edit->setFocus();
  // The strip goes from 0 without focus to 1 with it and 2 when disabled.
  EXPECT_EQ(w.first->StripShown(), 0);
  w.first->setFocus();
  EXPECT_EQ(w.first->StripShown(), 1);
  EXPECT_TRUE(w.first->FocusFrameShown());
  w.first->Enabled(false);
  EXPECT_EQ(w.first->StripShown(), 2);
  // The ampersand is part of the caption, not an access key.
  EXPECT_EQ(w.second->Caption(), QStringLiteral("Fee Earners & Rates"));
  QSignalSpy clicks(w.second, &oCustomButton::Click);
  QTest::keyClick(&w.window, Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(clicks.count(), 0);
}

}  // namespace
}  // namespace qv
