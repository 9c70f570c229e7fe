#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/mdControlLook.h"
#include "controls/oDecimalBox.h"
#include "controls/oIntegerBox.h"
#include "controls/oTimeBox.h"

namespace qv {
namespace {

// A shown window holding the box under test and a plain box to leave to.
template <class Box>
struct BoxWindow {
  BoxWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Types the text into the box and leaves it for the other box.
  void TypeAndLeave(const QString& text) {
    box->setFocus();
    box->TextBox()->selectAll();
    box->TextBox()->del();
    QTest::keyClicks(box->TextBox(), text);
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  bool Pink() const { return BoxBackColour(box->TextBox()) == colours::kRefused; }
  bool HasFocus() const { return box->TextBox()->hasFocus(); }
  QWidget window;
  Box* box = new Box;
  QLineEdit* other = new QLineEdit;
};

struct Typed {
  const char* typed;
  const char* shown;
  bool refused;
};

template <class Box>
void ExpectTyping(const std::vector<Typed>& cases) {
  for (const auto& c : cases) {
    BoxWindow<Box> w;
    w.TypeAndLeave(QString::fromUtf8(c.typed));
    EXPECT_EQ(w.box->Text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(w.Pink(), c.refused) << c.typed;
    EXPECT_EQ(w.HasFocus(), c.refused) << c.typed;
  }
}

TEST(InputBoxes, DecimalBoxTyping) {
  ExpectTyping<oDecimalBox>({{"", "0.00", false},
                             {"1,234.5", "1234.50", false},
                             {"-5", "-5.00", false},
                             {"£3", "3.00", false},
                             {"abc", "abc", true},
                             {"a%b£", "ab", true}});
}

TEST(InputBoxes, IntegerBoxTyping) {
  ExpectTyping<oIntegerBox>({{"", "0", false}, {" 12 ", "12", false}, {"2.5", "2.5", false}, {"x1", "x1", true}});
}

TEST(InputBoxes, TimeBoxTyping) {
  ExpectTyping<oTimeBox>({{"45", "00:45", false},
                          {"0.75", "00:45", false},
                          {"1.30", "01:18", false},
                          {"1:75", "02:15", false},
                          {"abc", "abc", true}});
}

TEST(InputBoxes, RefusedBoxTurnsWhiteAtItsNextGoodCheck) {
  BoxWindow<oDecimalBox> w;
  w.TypeAndLeave("abc");
  ASSERT_TRUE(w.Pink());
  w.TypeAndLeave("4");
  EXPECT_FALSE(w.Pink());
  EXPECT_EQ(w.box->Text(), QStringLiteral("4.00"));
}

TEST(InputBoxes, DecimalTextSetByTheDialogIsCheckedAtOnce) {
  oDecimalBox decimal;
  decimal.Text(QStringLiteral("5"));
  EXPECT_EQ(decimal.Text(), QStringLiteral("5.00"));
  // An integer box keeps what the dialog puts in until the user leaves it.
  oIntegerBox integer;
  integer.Text(QStringLiteral(" 7 "));
  EXPECT_EQ(integer.Text(), QStringLiteral(" 7 "));
  oTimeBox time;
  time.Text(QStringLiteral("90"));
  EXPECT_EQ(time.Text(), QStringLiteral("90"));
}

TEST(InputBoxes, TimeBoxForceFormat) {
  oTimeBox box;
  EXPECT_TRUE(box.ForceFormat());
  EXPECT_EQ(box.Text(), QStringLiteral("00:00"));
  box.Text(QStringLiteral("1:2:3"));
  EXPECT_FALSE(box.ForceFormat());
  EXPECT_EQ(box.Text(), QStringLiteral("1:2:3"));
  EXPECT_TRUE(box.Refused());
}

TEST(InputBoxes, TimeBoxKeyPressCanChangeOrDropKeys) {
  BoxWindow<oTimeBox> w;
  QObject::connect(w.box, &oTimeBox::KeyPress, [](int& key) {
    if (key == ';') key = ':';
    if (key == 'x') key = 0;
  });
  w.box->setFocus();
  w.box->TextBox()->clear();
  QTest::keyClicks(w.box->TextBox(), "1x;3x0");
  EXPECT_EQ(w.box->Text(), QStringLiteral("1:30"));
}

TEST(InputBoxes, FocusPassesToTheInnerBoxWhichSelectsAll) {
  BoxWindow<oDecimalBox> w;
  w.other->setFocus();
  w.box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(w.box->TextBox()->hasFocus());
  EXPECT_EQ(w.box->TextBox()->selectedText(), QStringLiteral("0.00"));
  // A disabled box does not take the focus.
  w.other->setFocus();
  w.box->Enabled(false);
  w.box->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(w.box->TextBox()->hasFocus());
}

TEST(InputBoxes, TwoRefusedBoxesDoNotFightForTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* a = new oDecimalBox;
  auto* b = new oDecimalBox;
  layout->addWidget(a);
  layout->addWidget(b);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  a->TextBox()->setText("x");
  b->TextBox()->setText("y");
  a->setFocus();
  b->setFocus();
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_TRUE(a->TextBox()->hasFocus());
  EXPECT_TRUE(a->Refused());
}

}  // namespace
}  // namespace qv
