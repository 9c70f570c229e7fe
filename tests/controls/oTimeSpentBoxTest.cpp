/*
 * Checks the clock that counts the time spent on a bill. A tick writes the new time both to the
 * box and to the current bill, and a time typed by hand reaches the bill when the box loses the
 * focus. Tests call Tick themselves, so none waits for the one-minute timer. The second fixture
 * adds a window with another field, since typing and leaving need real focus.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "controls/oCustomButton.h"
#include "controls/oTimeBox.h"
#include "controls/oTimeSpentBox.h"
#include "model/entities/clsPROBill.h"
#include "app/ProgramBill.h"
#include "app/mdFileHandling.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  ClockTest() {
    NewBill(true);
    // Storing the digest of the bill as it now stands makes it count as saved, so IsBillModified
    // starts out false and a later true comes from the test's own steps.
    ProgramBill::Current().SavedBillDigest = TextDigest::Of(CurrentBill()->XMLOutput());
  }
  std::string BillTime() const { return CurrentBill()->TimeSpent(); }

  testing::FakeContext context;
};

TEST_F(ClockTest, EachTickAddsOneMinuteToTheBoxAndTheBill) {
  struct Case {
    const char* start;
    int ticks;
    const char* shown;
  } cases[] = {
      {"00:58", 2, "01:00"}, {"99:59", 1, "100:00"}, {"00:00", 1, "00:01"},
      {"abc", 1, "00:00"},   {"", 2, "00:01"},       {"5", 1, "00:00"},
  };
  // Hours run on past 99. A start text that is not hh:mm, such as "abc", "5" or an empty one,
  // becomes 00:00 at the first tick with no minute added; the second tick then gives 00:01.
  for (const Case& c : cases) {
    oTimeSpentBox clock;
    clock.TimeSpent(c.start);
    clock.StartTimer();
    for (int i = 0; i < c.ticks; ++i) clock.Tick();
    EXPECT_EQ(clock.TimeSpent(), c.shown) << c.start;
    EXPECT_EQ(BillTime(), c.shown) << c.start;
  }
}

TEST_F(ClockTest, ATickMarksTheBillModified) {
  oTimeSpentBox clock;
  clock.TimeSpent(QString::fromStdString(BillTime()));
  ASSERT_FALSE(IsBillModified());
  clock.StartTimer();
  clock.Tick();
  EXPECT_TRUE(IsBillModified());
}

TEST_F(ClockTest, StartAndStop) {
  oTimeSpentBox clock;
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.StartStopButton()->Caption(), "Start");
  EXPECT_TRUE(clock.TimeBox()->Enabled());

  emit clock.StartStopButton()->Click();
  EXPECT_TRUE(clock.Running());
  EXPECT_EQ(clock.Timer().interval(), 60000);
  EXPECT_EQ(clock.StartStopButton()->Caption(), "Stop");
  EXPECT_FALSE(clock.TimeBox()->Enabled());
  EXPECT_FALSE(IsBillModified()) << "starting changes nothing yet";

  emit clock.StartStopButton()->Click();
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.StartStopButton()->Caption(), "Start");
  EXPECT_TRUE(clock.TimeBox()->Enabled());
}

class ClockTypingTest : public ClockTest {
 protected:
  ClockTypingTest() : clock(new oTimeSpentBox(&window)), other(new QLineEdit(&window)) {
    other->move(0, 60);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void Type(const QString& text) {
    clock->TimeBox()->TextBox()->setFocus();
    clock->TimeBox()->TextBox()->setText(text);
  }
  void Leave() { other->setFocus(); }

  QWidget window;
  oTimeSpentBox* clock;
  QLineEdit* other;
};

TEST_F(ClockTypingTest, TypedTimeIsStoredOnlyWhenTheBoxAcceptsIt) {
  struct Case {
    const char* typed;
    const char* bill;
  } cases[] = {{"1.5", "01:30"}, {"abc", "01:30"}, {"45", "00:45"}, {"1:2:3", "00:45"}};
  // The cases share one clock, so a refused text leaves the time of the case before: 1.5 is an
  // hour and a half, 45 is minutes, and "1:2:3" keeps that 00:45.
  for (const Case& c : cases) {
    Type(c.typed);
    Leave();
    EXPECT_EQ(BillTime(), c.bill) << c.typed;
  }
}

TEST_F(ClockTypingTest, WriteFromTheWindowIsIgnoredWhileTheUserTypes) {
  Type("2");
  clock->TimeSpent("07:00");
  EXPECT_EQ(clock->TimeSpent(), "2");
  Leave();
  clock->TimeSpent("07:00");
  EXPECT_EQ(clock->TimeSpent(), "07:00");
}

}  // namespace
}  // namespace qv
