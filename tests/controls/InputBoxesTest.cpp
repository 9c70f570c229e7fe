/*
 * Drives the decimal, integer, time and date boxes much as a user would, by typing, moving the
 * focus and clicking. Leaving a box checks its text: an accepted text may be rewritten in the
 * box's format, while a refused one stays as typed, turns the box pink and brings the focus back.
 * Most tests use BoxWindow, which supplies the active window this needs and a second box to leave
 * to. The others cover text set by code, field ranges, field names and buttons that are exempt
 * from the check.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/mdControlLook.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oIntegerBox.h"
#include "controls/oTimeBox.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"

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
    // EXPECT, because gtest's ASSERT macros return from the function and can't be used in a
    // constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Types the text into the box and leaves it for the other box.
  void TypeAndLeave(const QString& text) {
    box->setFocus();
    box->TextBox()->selectAll();
    box->TextBox()->del();
    QTest::keyClicks(box->TextBox(), text);
    // Moving the focus is what sets off the check. Events are then run so that a refused box has
    // its focus back before the caller looks.
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  bool Pink() const { return BoxBackColour(box->TextBox()) == colours::kRefused; }
  bool HasFocus() const { return box->TextBox()->hasFocus(); }
  QWidget window;
  // Created before the constructor's body runs. Adding it to the layout makes the window its
  // parent, which deletes it.
  Box* box = new Box;
  QLineEdit* other = new QLineEdit;
};

// One case: the keys typed, the text after leaving the box, and whether it is refused. A refused
// box must be both pink and focused.
struct Typed {
  const char* typed;
  const char* shown;
  bool refused;
};

template <class Box>
void ExpectTyping(const std::vector<Typed>& cases) {
  for (const auto& c : cases) {
    // A new window for each case, so no colour or text is left over from the one before.
    BoxWindow<Box> w;
    w.TypeAndLeave(QString::fromUtf8(c.typed));
    EXPECT_EQ(w.box->Text().toStdString(), c.shown) << c.typed;
    EXPECT_EQ(w.Pink(), c.refused) << c.typed;
    EXPECT_EQ(w.HasFocus(), c.refused) << c.typed;
  }
}

// An empty box counts as zero, and thousands commas are dropped. The signs % and £ never get into
// the box, whereas letters do and are refused on leaving: "a%b£" leaves "ab".
TEST(InputBoxes, DecimalBoxTyping) {
  ExpectTyping<oDecimalBox>({{"", "0.00", false},
                             {"1,234.5", "1234.50", false},
                             {"-5", "-5.00", false},
                             {"£3", "3.00", false},
                             {"abc", "abc", true},
                             {"a%b£", "ab", true}});
}

// Spaces round the number are removed. A fraction is accepted as it stands when no range is set,
// neither rounded nor refused.
TEST(InputBoxes, IntegerBoxTyping) {
  ExpectTyping<oIntegerBox>({{"", "0", false}, {" 12 ", "12", false}, {"2.5", "2.5", false}, {"x1", "x1", true}});
}

// A whole number is minutes, a number with a point is hours, and a colon separates hours from
// minutes. So 1.30 is 1.3 * 60 = 78 minutes, 01:18, and 1:75 is 60 + 75 = 135 minutes, 02:15.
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
  // The time box waits in the same way: 90 isn't turned into hours and minutes yet.
  time.Text(QStringLiteral("90"));
  EXPECT_EQ(time.Text(), QStringLiteral("90"));
}

// Runs the check without any change of focus. An untouched box gives 00:00; three parts are
// refused, and the text is left for the user to correct.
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
  // The handler gets the key by reference: another value replaces the character and 0 drops it. So
  // "1x;3x0" arrives as "1:30".
  QObject::connect(w.box, &oTimeBox::KeyPress, [](int& key) {
    if (key == ';') key = ':';
    if (key == 'x') key = 0;
  });
  w.box->setFocus();
  w.box->TextBox()->clear();
  QTest::keyClicks(w.box->TextBox(), "1x;3x0");
  // Read before the box is left, so the hour has not been padded to two digits.
  EXPECT_EQ(w.box->Text(), QStringLiteral("1:30"));
}

TEST(InputBoxes, FocusPassesToTheInnerBoxWhichSelectsAll) {
  BoxWindow<oDecimalBox> w;
  w.other->setFocus();
  w.box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(w.box->TextBox()->hasFocus());
  // A new decimal box already holds 0.00, and selecting it all lets the first key typed replace
  // it.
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
  // Set on the inner boxes, past the check, so both hold a bad text that has not been refused yet.
  a->TextBox()->setText("x");
  b->TextBox()->setText("y");
  a->setFocus();
  b->setFocus();
  // Leaving a refuses it and takes the focus back from b. That in turn leaves b, whose bad text
  // must not claim the focus again. Several rounds of events give such a tug of war time to show.
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  EXPECT_TRUE(a->TextBox()->hasFocus());
  EXPECT_TRUE(a->Refused());
}

// A field's range is the box's to refuse, as it refuses a text that is no
// number: pale pink and the focus kept, when the user leaves it.
TEST(InputBoxes, AFieldsRangeIsRefusedAtTheBox) {
  const FieldRange* share = &kPercentage;
  const FieldRange* atLeastNothing = &kNotNegative;
  // Without a range of its own a box still has limits: nine digits before the point, either side
  // of zero.
  const FieldRange* none = nullptr;
  const struct {
    const FieldRange* range;
    const char* typed;
    const char* shown;
    bool refused;
  } decimals[] = {
      // Every box: what money can work with.
      {none, "999999999.99", "999999999.99", false},
      {none, "-999999999.99", "-999999999.99", false},
      {none, "1000000000", "1000000000", true},
      {none, "999999999999999", "999999999999999", true},
      {share, "100", "100.00", false},
      {share, "100.01", "100.01", true},
      {share, "0", "0.00", false},
      {share, "-0.01", "-0.01", true},
      {atLeastNothing, "-50", "-50", true},
      {atLeastNothing, "5000", "5000.00", false},
  };
  for (const auto& c : decimals) {
    SCOPED_TRACE(c.typed);
    BoxWindow<oDecimalBox> w;
    // The limits themselves are allowed: 100 passes for a percentage and 100.01 doesn't.
    if (c.range) w.box->Range(*c.range);
    w.TypeAndLeave(QString::fromLatin1(c.typed));
    EXPECT_EQ(w.box->Text().toStdString(), c.shown);
    EXPECT_EQ(w.Pink(), c.refused);
    EXPECT_EQ(w.HasFocus(), c.refused);
    EXPECT_EQ(w.box->TextAccepted(), !c.refused);
  }

  const FieldRange* count = &kCount;
  // The table keeps the address, so the range looked up must outlive the loop below.
  const FieldRange* fontSize = &FieldRangeOf("clsPROPreferencesDatabase", "BillFontSize");
  const struct {
    const FieldRange* rule;
    const char* typed;
    bool refused;
  } wholes[] = {
      {nullptr, "2.5", false},  {nullptr, "-3", false},   {count, "2.5", true},     {count, "-3", true},
      {count, "999999999999999", true}, {count, "1,234", false}, {fontSize, "0", true}, {fontSize, "-5", true},
      {fontSize, "1638", false}, {fontSize, "1639", true}, {fontSize, "10.5", false},
  };
  // The range also decides about fractions: 2.5 is refused as a count, but 10.5 passes as a font
  // size. For the font size 1638 is the highest value taken.
  for (const auto& c : wholes) {
    SCOPED_TRACE(c.typed);
    BoxWindow<oIntegerBox> w;
    if (c.rule) w.box->Range(*c.rule);
    // The box opens on a value its field takes, as a dialog fills it.
    w.box->Text(QStringLiteral("1"));
    w.TypeAndLeave(QString::fromLatin1(c.typed));
    EXPECT_EQ(w.Pink(), c.refused);
    EXPECT_EQ(w.HasFocus(), c.refused);
  }
}

// What a message says of a box: its field's name and what it takes.
TEST(InputBoxes, ABoxIsNamedByTheLabelOnItsRow) {
  QWidget window;
  window.resize(600, 200);
  // Places a label by its right edge, since it is the gap between label and box that matters here.
  auto label = [&](const char* text, int right, int top) {
    auto* l = new QLabel(QString::fromUtf8(text), &window);
    l->setGeometry(right - 150, top, 150, 20);
  };
  label("Limit Inter Partes by Amount:", 190, 10);
  // This label ends at 215, nearer to the box at 220 than the one ending at 190. It must be
  // skipped in favour of the one with words.
  label("\u00A3", 215, 10);  // a sign between the label and the box
  label("Other Row:*", 190, 60);
  auto* limit = new oDecimalBox(&window);
  limit->setGeometry(220, 10, 100, 20);
  auto* hourly = new oDecimalBox(&window);
  hourly->setGeometry(220, 60, 100, 20);
  // A name set outright wins over the label on the same row.
  hourly->FieldName(QStringLiteral("Hourly"));
  auto* unlabelled = new oTimeBox(&window);
  // With no label on its row the box falls back on its object name, without the prefix and split
  // at the capitals.
  unlabelled->setObjectName(QStringLiteral("txtCourtTime"));
  unlabelled->setGeometry(220, 120, 100, 20);
  // The label's closing colon is not part of the name.
  EXPECT_EQ(limit->FieldName(), QStringLiteral("Limit Inter Partes by Amount"));
  EXPECT_EQ(hourly->FieldName(), QStringLiteral("Hourly"));
  EXPECT_EQ(unlabelled->FieldName(), QStringLiteral("Court Time"));

  limit->Range(kPercentage);
  EXPECT_EQ(limit->Expected(), QStringLiteral("a number from 0.00 to 100.00"));
  EXPECT_EQ(hourly->Expected(), QStringLiteral("a number from -999,999,999.99 to 999,999,999.99"));
}

// Leaving a box by a click on Cancel or Save does not check it: Cancel
// abandons whatever it holds, Save checks every box itself. A click on any
// other button, or Tab, checks it as ever.
TEST(InputBoxes, ACancelOrSaveClickLeavesTheBoxUnchecked) {
  using namespace testing::input;
  // The button reads "Cancel" in both runs, so it is the marking that counts and not the caption.
  for (const bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new oDateBox;
    auto* button = new oCustomButton(QStringLiteral("Cancel"));
    layout->addWidget(box);
    layout->addWidget(button);
    if (marked) oTextInputBox::LeftUncheckedFor(button);
    int clicks = 0;
    QObject::connect(button, &oCustomButton::Click, [&] { ++clicks; });
    window.show();
    Activate(&window);
    // February has no 31st, so a check is bound to refuse this text.
    ClickAndType(box->TextBox(), QStringLiteral("31/02/2023"));
    Click(button);
    QApplication::processEvents();
    // Unmarked, the click makes the box refuse its text and keep the focus, and the button raises
    // no Click. Marked, the click goes through and the box stays unchecked.
    EXPECT_EQ(clicks, marked ? 1 : 0);
    EXPECT_EQ(box->Refused(), !marked);

    // Tab to it checks the box.
    ClickAndType(box->TextBox(), QStringLiteral("abc"));
    // The exemption is for clicks only: reaching a marked button by Tab still checks the box and
    // brings the focus back.
    Tab();
    QApplication::processEvents();
    EXPECT_TRUE(box->Refused());
    EXPECT_TRUE(box->TextBox()->hasFocus());
  }
}

}  // namespace
}  // namespace qv
