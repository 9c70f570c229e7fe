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
#include <functional>
#include <gtest/gtest.h>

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
      {"the program's box", false, {"Yes", "No", "Cancel", "text"}},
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
