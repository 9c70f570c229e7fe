/*
 * Drives the combined time input through typed keys, mouse clicks and direct calls, and checks its
 * list, its comma-separated times and its total label against each other. Tests that need keyboard
 * focus or clicks put the control in a shown, active window with fake services; the others use it
 * bare.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/mdControlLook.h"
#include "controls/oCustomButton.h"
#include "controls/oTimeBox.h"
#include "controls/oTimeMultiInput.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// The window must be active before keys are sent, or focus would not reach the time box. Adding
// the input to the layout makes the window its owner, and the context, declared first, outlives
// both.
struct MultiWindow {
  MultiWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(input);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Types a time and presses Enter, which adds it.
  void TypeAndEnter(const QString& text) {
    QLineEdit* box = input->TimeBox()->TextBox();
    box->setFocus();
    QApplication::processEvents();
    // The box shows 00:00 after an add, so the old text is cleared or the new keys would mix with
    // it.
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
  }
  QString Total() const { return input->TotalLabel()->text(); }
  testing::FakeContext context;
  QWidget window;
  oTimeMultiInput* input = new oTimeMultiInput;
};

TEST(TimeMultiInput, AddingWithEnterKeepsATotal) {
  MultiWindow w;
  EXPECT_EQ(w.Total(), QStringLiteral("Total : 00:00"));
  w.TypeAndEnter("1:30");
  // A decimal counts as hours: 0.75 is 45 minutes, and with 1:30 that makes 135 minutes, or 02:15.
  w.TypeAndEnter("0.75");
  EXPECT_EQ(w.input->Times(), QStringLiteral("01:30,00:45"));
  EXPECT_EQ(w.Total(), QStringLiteral("Total : 02:15"));
  EXPECT_EQ(w.input->TimeBox()->Text(), QStringLiteral("00:00"));
  EXPECT_TRUE(w.input->TimeBox()->TextBox()->hasFocus());
}

TEST(TimeMultiInput, ARefusedTimeIsNotAdded) {
  MultiWindow w;
  w.TypeAndEnter("abc");
  EXPECT_EQ(w.input->List()->count(), 0);
  EXPECT_TRUE(w.input->TimeBox()->Refused());
  EXPECT_EQ(BoxBackColour(w.input->TimeBox()->TextBox()), colours::kRefused);
}

TEST(TimeMultiInput, TimesSetAndRead) {
  oTimeMultiInput input;
  input.Times(QStringLiteral("01:00,00:30"));
  EXPECT_EQ(input.List()->count(), 2);
  EXPECT_EQ(input.TotalLabel()->text(), QStringLiteral("Total : 01:30"));
  // Setting a null string empties the list and puts the total back to zero.
  input.Times(QString());
  EXPECT_EQ(input.List()->count(), 0);
  EXPECT_EQ(input.Times(), QString());
  EXPECT_EQ(input.TotalLabel()->text(), QStringLiteral("Total : 00:00"));
}

TEST(TimeMultiInput, DeleteAllAsksFirst) {
  MultiWindow w;
  w.input->Times(QStringLiteral("01:00,00:30"));
  // The answer must be in place before the click, which asks the question. No keeps both entries.
  w.context.messages.answers = {MessageResult::No};
  w.input->DeleteAllButton()->setFocus();
  QTest::mouseClick(w.input->DeleteAllButton(), Qt::LeftButton);
  ASSERT_EQ(w.context.messages.shown.size(), 1u);
  EXPECT_EQ(w.context.messages.shown[0].text, "Are you sure you wish to delete the selected Combined Time Items?");
  EXPECT_EQ(w.input->List()->count(), 2);
  w.context.messages.answers = {MessageResult::Yes};
  QTest::mouseClick(w.input->DeleteAllButton(), Qt::LeftButton);
  EXPECT_EQ(w.input->List()->count(), 0);
  EXPECT_EQ(w.Total(), QStringLiteral("Total : 00:00"));
}

TEST(TimeMultiInput, DeleteRemovesTheCurrentEntry) {
  oTimeMultiInput input;
  input.Times(QStringLiteral("01:00,00:30,00:15"));
  // Row 1 is 00:30, so 60 and 15 minutes remain, giving 01:15.
  input.List()->setCurrentRow(1);
  input.DeleteCurrent();
  EXPECT_EQ(input.Times(), QStringLiteral("01:00,00:15"));
  EXPECT_EQ(input.TotalLabel()->text(), QStringLiteral("Total : 01:15"));
}

}  // namespace
}  // namespace qv
