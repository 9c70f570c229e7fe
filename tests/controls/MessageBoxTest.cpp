#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "app/PlatformErrorBox.h"
#include "app/QtMessageService.h"
#include "controls/MessageText.h"
#include "controls/frmMessageBox.h"
#include "controls/oCustomButton.h"
#include "controls/oHeaderBar.h"

namespace qv {
namespace {

// Runs `act` on the box once it is open, then shows it through the service.
MessageResult ShowAndAct(MessageButtons buttons, const std::function<void(frmMessageBox*)>& act,
                         const std::string& text = "Save changes to this bill before closing?") {
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<frmMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    act(box);
    // Whatever the step did, the box must end.
    if (box->isVisible()) QTimer::singleShot(0, box->OKButton(), [box] { box->done(0); });
  });
  QtMessageService service;
  return service.ShowCustomMessage(text, "Question", buttons, MessageCategory::Question);
}

void Press(oCustomButton* button) {
  button->setFocus();
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(MessageBox, ButtonSetsAndAnswers) {
  struct Case {
    MessageButtons buttons;
    std::function<oCustomButton*(frmMessageBox*)> button;
    MessageResult answer;
  };
  const Case cases[] = {
      {MessageButtons::OK, &frmMessageBox::OKButton, MessageResult::OK},
      {MessageButtons::OKCancel, &frmMessageBox::OKButton, MessageResult::OK},
      {MessageButtons::OKCancel, &frmMessageBox::CancelButton, MessageResult::Cancel},
      {MessageButtons::YesNo, &frmMessageBox::YesButton, MessageResult::Yes},
      {MessageButtons::YesNo, &frmMessageBox::NoButton, MessageResult::No},
      {MessageButtons::YesNoCancel, &frmMessageBox::YesButton, MessageResult::Yes},
      {MessageButtons::YesNoCancel, &frmMessageBox::NoButton, MessageResult::No},
      {MessageButtons::YesNoCancel, &frmMessageBox::CancelButton, MessageResult::Cancel},
  };
  for (const auto& c : cases) {
    const auto got = ShowAndAct(c.buttons, [&](frmMessageBox* box) { Press(c.button(box)); });
    EXPECT_EQ(got, c.answer) << static_cast<int>(c.buttons);
  }
}

TEST(MessageBox, ButtonsShownBySet) {
  struct Case {
    MessageButtons buttons;
    bool ok, cancel, yes, no;
  };
  const Case cases[] = {{MessageButtons::OK, true, false, false, false},
                        {MessageButtons::OKCancel, true, true, false, false},
                        {MessageButtons::YesNo, false, false, true, true},
                        {MessageButtons::YesNoCancel, false, true, true, true}};
  for (const auto& c : cases) {
    frmMessageBox box;
    box.Initialise("Text", "Title", c.buttons, MessageCategory::Notice);
    EXPECT_EQ(box.OKButton()->isVisibleTo(&box), c.ok);
    EXPECT_EQ(box.CancelButton()->isVisibleTo(&box), c.cancel);
    EXPECT_EQ(box.YesButton()->isVisibleTo(&box), c.yes);
    EXPECT_EQ(box.NoButton()->isVisibleTo(&box), c.no);
  }
}

TEST(MessageBox, EnterPressesYesOrOKAndEscapeNothing) {
  struct Case {
    MessageButtons buttons;
    MessageResult answer;
  };
  const Case cases[] = {{MessageButtons::OK, MessageResult::OK},
                        {MessageButtons::OKCancel, MessageResult::OK},
                        {MessageButtons::YesNo, MessageResult::Yes},
                        {MessageButtons::YesNoCancel, MessageResult::Yes}};
  for (const auto& c : cases) {
    bool stillOpenAfterEscape = false;
    const auto got = ShowAndAct(c.buttons, [&](frmMessageBox* box) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      stillOpenAfterEscape = box->isVisible();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(got, c.answer) << static_cast<int>(c.buttons);
  }
}

TEST(MessageBox, TextIsPlainAndTheBoxGrowsWithIt) {
  frmMessageBox shortBox;
  shortBox.Initialise("Smith & Jones <b>Ltd</b>", "Error", MessageButtons::OK, MessageCategory::Error);
  EXPECT_EQ(shortBox.Text()->toPlainText(), QStringLiteral("Smith & Jones <b>Ltd</b>"));
  EXPECT_EQ(shortBox.Header()->Caption(), QStringLiteral("Error"));
  EXPECT_EQ(shortBox.windowTitle(), QStringLiteral("Error"));

  frmMessageBox longBox;
  longBox.Initialise(QString("A long line of text that wraps. ").repeated(12) + "\n\nAnd more.", "Error",
                     MessageButtons::OK, MessageCategory::Error);
  EXPECT_GT(longBox.height(), shortBox.height());
  EXPECT_EQ(longBox.height() - shortBox.height(), longBox.Text()->height() - shortBox.Text()->height());
  // The buttons stand 240 twips (16 pixels) below the text.
  EXPECT_EQ(longBox.ButtonStrip()->y(), longBox.Text()->geometry().bottom() + 1 + 16);
}

TEST(MessageBox, IconByCategory) {
  struct Case {
    MessageCategory category;
    int icon;
  };
  for (const auto& c : {Case{MessageCategory::Error, 6}, Case{MessageCategory::Question, 16},
                        Case{MessageCategory::Notice, 12}}) {
    frmMessageBox box;
    box.Initialise("Text", "Title", MessageButtons::OK, c.category);
    EXPECT_EQ(box.Header()->IconGroup(), c.icon);
  }
}

// The platform's box, as the message service shows it, has the error icon
// for an error and the information icon for a notice (a save made that has
// something to say).
TEST(MessageBox, ThePlatformsBoxShowsTheIconOfItsKind) {
  struct Case {
    const char* kind;
    bool notice;
    QStyle::StandardPixmap icon, notIcon;
  };
  for (const Case& c : {Case{"an error", false, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation},
                        Case{"a notice", true, QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical}}) {
    SCOPED_TRACE(c.kind);
    QImage shown, expected, other;
    QTimer::singleShot(0, [&] {
      QWidget* open = QApplication::activeModalWidget();
      auto* box = qobject_cast<PlatformErrorBox*>(open);
      EXPECT_NE(box, nullptr);
      if (box) {
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        shown = box->IconPicture()->pixmap().toImage();
        expected = box->style()->standardIcon(c.icon, nullptr, box).pixmap(size, size).toImage();
        other = box->style()->standardIcon(c.notIcon, nullptr, box).pixmap(size, size).toImage();
      }
      if (!open) return;
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : open, Qt::Key_Return);
      // Whatever the key did, the box must end.
      if (open->isVisible()) QTimer::singleShot(0, open, [open] { qobject_cast<QDialog*>(open)->done(0); });
    });
    QtMessageService service;
    if (c.notice) service.ShowPlatformNotice("File Saved", "The file was saved.");
    else service.ShowPlatformError("File Not Saved", "The file was not saved.");
    ASSERT_FALSE(expected.isNull());
    ASSERT_NE(expected, other) << "the style draws both icons alike";
    EXPECT_EQ(shown, expected);
  }
}

/// What has the keyboard's focus in a message box, as a person tells it:
/// "text", or the caption of the button.
QString FocusIn(const QWidget* box) {
  const QWidget* focused = QApplication::focusWidget();
  if (!focused || focused->window() != box) return QStringLiteral("(outside the box)");
  if (qobject_cast<const MessageText*>(focused)) return QStringLiteral("text");
  if (const auto* button = qobject_cast<const oCustomButton*>(focused)) return button->Caption();
  if (const auto* button = qobject_cast<const QPushButton*>(focused)) return button->text().remove(QLatin1Char('&'));
  return QString::fromLatin1(focused->metaObject()->className());
}

// A box opens with the caret in its text: Ctrl+A then Ctrl+C copy the
// whole text as written with no click first. Tab goes on to each button
// shown and round to the text again, and Enter then presses the default
// button. The program's box and the platform's, each as the message
// service shows it.
TEST(MessageBox, ABoxOpensWithItsTextReadyToCopy) {
  const QString text = QStringLiteral(
      "The file was saved, but the folder it was saved in is no longer at the following path:\r\n\r\n"
      "/tmp/qv team/My Cases/case\r\n\r\nWhat was written is now at /tmp/qv team/My Cases/case-away-0/Smith.re1.");
  QString written = text;
  written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  struct Case {
    const char* box;
    bool platform;
    QStringList tabs;  // where the focus goes, Tab after Tab from the text
  };
  const Case cases[] = {
      {"the program's box", false, {"Cancel", "Yes", "No", "text"}},
      {"the platform's box", true, {"OK", "text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    QApplication::clipboard()->clear();
    QString opened, copied;
    QStringList tabbed;
    bool closed = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) {
        ADD_FAILURE() << "no box open";
        return;
      }
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      opened = FocusIn(box);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
      copied = QApplication::clipboard()->text();
      for (qsizetype i = 0; i < c.tabs.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed << FocusIn(box);
      }
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      closed = !box->isVisible();
      if (box->isVisible()) QTimer::singleShot(0, box, [box] { qobject_cast<QDialog*>(box)->done(0); });
    });
    QtMessageService service;
    if (c.platform) {
      service.ShowPlatformError("File Not Saved", text.toStdString());
    } else {
      EXPECT_EQ(service.ShowCustomMessage(text.toStdString(), "File Saved", MessageButtons::YesNoCancel,
                                          MessageCategory::Question),
                MessageResult::Yes);
    }
    EXPECT_EQ(opened.toStdString(), "text");
    EXPECT_EQ(copied.toStdString(), written.toStdString());
    EXPECT_EQ(tabbed.join(QStringLiteral(", ")).toStdString(), c.tabs.join(QStringLiteral(", ")).toStdString());
    EXPECT_TRUE(closed) << "Enter did not close the box";
  }
}

/// The buttons a person sees in the program's box, left to right.
std::vector<oCustomButton*> ButtonsShown(const frmMessageBox* box) {
  std::vector<oCustomButton*> shown;
  for (oCustomButton* button : {box->CancelButton(), box->YesButton(), box->NoButton(), box->OKButton()})
    if (button->isVisible()) shown.push_back(button);
  std::sort(shown.begin(), shown.end(),
            [](const oCustomButton* a, const oCustomButton* b) { return a->x() < b->x(); });
  return shown;
}

/// The buttons of the program's box shown highlighted (the look of the
/// button Enter presses), by caption. A button the pointer happens to be
/// over is read by what it shows besides its hover.
QString Highlighted(const frmMessageBox* box) {
  QStringList lit;
  for (const oCustomButton* button : ButtonsShown(box))
    if (button->PointerOver() ? button->Highlighted() || button->FocusFrameShown() : button->StripShown() == 1)
      lit << button->Caption();
  return lit.join(QStringLiteral(", "));
}

/// The default button of the program's box, the one Enter presses, by
/// caption: each shown that says it is.
QString DefaultButton(const frmMessageBox* box) {
  QStringList defaults;
  for (const oCustomButton* button : ButtonsShown(box))
    if (button->Default()) defaults << button->Caption();
  return defaults.join(QStringLiteral(", "));
}

/// The program's box for each of its button sets: the buttons as they
/// stand left to right, and the one Enter presses with the caret in the
/// text.
struct ButtonSet {
  const char* name;
  MessageButtons buttons;
  QStringList leftToRight;
  const char* enter;
  MessageResult enterAnswer;
};
const ButtonSet kButtonSets[] = {
    {"OK", MessageButtons::OK, {"OK"}, "OK", MessageResult::OK},
    {"OKCancel", MessageButtons::OKCancel, {"Cancel", "OK"}, "OK", MessageResult::OK},
    {"YesNo", MessageButtons::YesNo, {"Yes", "No"}, "Yes", MessageResult::Yes},
    {"YesNoCancel", MessageButtons::YesNoCancel, {"Cancel", "Yes", "No"}, "Yes", MessageResult::Yes},
};

/// The answer a button of the program's box gives, by its caption.
MessageResult AnswerOf(const QString& caption) {
  if (caption == QStringLiteral("Yes")) return MessageResult::Yes;
  if (caption == QStringLiteral("No")) return MessageResult::No;
  if (caption == QStringLiteral("Cancel")) return MessageResult::Cancel;
  return MessageResult::OK;
}

// The program's box, for every button set, as the message service shows
// it: it opens with the caret in the text and its default button (Yes or
// OK) highlighted, the only one that says it is the default. Tab goes
// from the text through the buttons in the order they stand, left to
// right, and back to the text; Shift+Tab goes the other way. Wherever the
// focus is, the one button highlighted is the one Enter presses: the
// button with the focus, or the default with the caret in the text.
TEST(MessageBox, TabGoesThroughTheButtonsLeftToRightAndTheDefaultShowsWhileTheCaretIsInTheText) {
  for (const ButtonSet& set : kButtonSets) {
    SCOPED_TRACE(set.name);
    QStringList expectedTabs = set.leftToRight, expectedBack;
    expectedTabs << QStringLiteral("text");
    for (auto it = set.leftToRight.crbegin(); it != set.leftToRight.crend(); ++it) expectedBack << *it;
    expectedBack << QStringLiteral("text");
    QStringList shown, tabs, lit, defaults, back, litBack;
    QString opened, litOpened, defaultOpened;
    ShowAndAct(set.buttons, [&](frmMessageBox* box) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(box));
      for (const oCustomButton* button : ButtonsShown(box)) shown << button->Caption();
      opened = FocusIn(box);
      litOpened = Highlighted(box);
      defaultOpened = DefaultButton(box);
      for (qsizetype i = 0; i < expectedTabs.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabs << FocusIn(box);
        lit << Highlighted(box);
        defaults << DefaultButton(box);
      }
      for (qsizetype i = 0; i < expectedBack.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << FocusIn(box);
        litBack << Highlighted(box);
      }
    });
    const auto joined = [](const QStringList& list) { return list.join(QStringLiteral(" | ")).toStdString(); };
    EXPECT_EQ(joined(shown), joined(set.leftToRight)) << "the buttons do not stand as the set has them";
    EXPECT_EQ(opened.toStdString(), "text");
    EXPECT_EQ(litOpened.toStdString(), set.enter);
    EXPECT_EQ(defaultOpened.toStdString(), set.enter);
    EXPECT_EQ(joined(tabs), joined(expectedTabs));
    // The button with the focus is highlighted, and Enter's; back in the
    // text, the default again.
    QStringList expectedLit = set.leftToRight, expectedLitBack;
    expectedLit << QString::fromLatin1(set.enter);
    for (auto it = set.leftToRight.crbegin(); it != set.leftToRight.crend(); ++it) expectedLitBack << *it;
    expectedLitBack << QString::fromLatin1(set.enter);
    EXPECT_EQ(joined(lit), joined(expectedLit));
    EXPECT_EQ(joined(defaults), joined(expectedLit));
    EXPECT_EQ(joined(back), joined(expectedBack));
    EXPECT_EQ(joined(litBack), joined(expectedLitBack));
  }
}

// Enter presses the button highlighted: with the caret in the text as the
// box opens, or brought back to it by Tab, the default (Yes or OK); with
// the focus on a button Tab brought it to, that button. So "No", tabbed
// to, is never taken for "Yes".
TEST(MessageBox, EnterPressesTheHighlightedButton) {
  for (const ButtonSet& set : kButtonSets) {
    // Tab after Tab from the text: each button in turn, then the text again.
    for (qsizetype tabs = 0; tabs <= set.leftToRight.size() + 1; ++tabs) {
      const bool inText = tabs == 0 || tabs == set.leftToRight.size() + 1;
      const MessageResult expected = inText ? set.enterAnswer : AnswerOf(set.leftToRight[tabs - 1]);
      SCOPED_TRACE(std::string(set.name) + ", Enter after " + std::to_string(tabs) + " Tab");
      QString pressedOn, litThen, defaultThen;
      bool closed = false;
      const MessageResult got = ShowAndAct(set.buttons, [&](frmMessageBox* box) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        for (qsizetype i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pressedOn = FocusIn(box);
        litThen = Highlighted(box);
        defaultThen = DefaultButton(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        closed = !box->isVisible();
      });
      EXPECT_EQ(pressedOn.toStdString(), inText ? std::string("text") : set.leftToRight[tabs - 1].toStdString());
      EXPECT_EQ(litThen.toStdString(), inText ? std::string(set.enter) : pressedOn.toStdString());
      EXPECT_EQ(defaultThen.toStdString(), litThen.toStdString());
      EXPECT_TRUE(closed) << "Enter did not close the box";
      EXPECT_EQ(got, expected);
    }
  }
}

// The platform's box opens with OK as its default: Enter as it opens
// presses OK, and Escape closes it without.
TEST(MessageBox, ThePlatformsBoxAnswersEnterAndEscapeAsItOpens) {
  struct Case {
    const char* name;
    Qt::Key key;
    int result;
  };
  for (const Case& c : {Case{"Return", Qt::Key_Return, QDialog::Accepted},
                        Case{"Enter", Qt::Key_Enter, QDialog::Accepted},
                        Case{"Escape", Qt::Key_Escape, QDialog::Rejected}}) {
    SCOPED_TRACE(c.name);
    PlatformErrorBox box(QStringLiteral("File Saved"), QStringLiteral("The file was saved."),
                         PlatformErrorBox::Icon::kNotice);
    bool closed = false;
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, c.key);
      closed = !box.isVisible();
      if (box.isVisible()) QTimer::singleShot(0, &box, [&box] { box.done(-1); });
    });
    EXPECT_EQ(box.exec(), c.result);
    EXPECT_TRUE(closed);
  }
}

// A box's text is selected and copied as a person does it: a drag over the
// path on a line of its own, then Ctrl+C, copies the path whole, whatever
// lines the box shows it on; Ctrl+A then Ctrl+C copy the whole text as
// written. Enter then still closes the box with its default button. The
// program's box and the platform's, each as the message service shows it.
TEST(MessageBox, ATextIsSelectedAndCopiedAsWritten) {
  const QString path = QStringLiteral(
      "/mnt/chambers-fileserver/staff-home-folders/costs-drafting-and-assessment-department/london-office/"
      "Smith v Jones - Detailed Assessment/Smith v Jones - Bill of Costs (served).re1a");
  const QString text = QStringLiteral("A save of this bill was cut short. Its earlier content is kept in:\r\n\r\n") +
                       path + QStringLiteral("\r\n\r\nTo open it, copy that file & open the copy.");
  QString written = text;
  written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  struct Case {
    const char* box;
    bool platform;
  };
  for (const Case& c : {Case{"the program's box", false}, Case{"the platform's box", true}}) {
    SCOPED_TRACE(c.box);
    QApplication::clipboard()->clear();
    QString dragged, all;
    bool closed = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
      auto* shown = box->findChild<MessageText*>();
      ASSERT_NE(shown, nullptr);
      // The path's paragraph, from its first letter to its last.
      QTextBlock block = shown->document()->begin();
      while (block.isValid() && !block.text().startsWith(QLatin1Char('/'))) block = block.next();
      ASSERT_TRUE(block.isValid());
      ASSERT_GT(block.layout()->lineCount(), 1) << "the path is shown on one line";
      QTextCursor at(block);
      const QPoint from = shown->cursorRect(at).center();
      at.movePosition(QTextCursor::EndOfBlock);
      const QPoint to = shown->cursorRect(at).center();
      QWidget* surface = shown->viewport();
      QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, from);
      QTest::mouseMove(surface, (from + to) / 2);
      QTest::mouseMove(surface, to);
      QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, to);
      EXPECT_EQ(QApplication::focusWidget(), shown);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
      dragged = QApplication::clipboard()->text();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
      all = QApplication::clipboard()->text();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      closed = !box->isVisible();
      if (box->isVisible()) QTimer::singleShot(0, box, [box] { qobject_cast<QDialog*>(box)->done(0); });
    });
    QtMessageService service;
    if (c.platform) {
      service.ShowPlatformError("File Not Read", text.toStdString());
    } else {
      EXPECT_EQ(service.ShowCustomMessage(text.toStdString(), "Save Cut Short", MessageButtons::YesNo,
                                          MessageCategory::Question),
                MessageResult::Yes);
    }
    EXPECT_EQ(dragged, path);
    EXPECT_EQ(all, written);
    EXPECT_TRUE(closed) << "Enter did not close the box";
  }
}

}  // namespace
}  // namespace qv
