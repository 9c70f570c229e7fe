/*
 * Runs the dialog that switches a party's schedules on or off by comparing its number of
 * attendances with a typed threshold. Each threshold case builds a fresh bill, types into the box,
 * applies, and then checks the message, whether the dialog closed and both schedule settings. A
 * refused entry keeps the dialog open and the bill unchanged; an accepted one closes it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "CaseWorkFixture.h"
#include "controls/oIntegerBox.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "model/entities/clsPROBill.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

TEST(AutoSetSchedulesDialog, ApplyNeedsAWholeThresholdOfAtLeastOne) {
  // What the box refuses is named with the range it takes, and nothing is
  // switched.
  const std::string refused =
      "Invalid Entry: The value entered for Items Before Schedule Required cannot be used.\r\n\r\n"
      "Please enter a whole number from 1 to 2,147,483,647.";
  const struct {
    const char* threshold;
    std::string message;  // "title: text"; the dialog closes unless refused
    bool timedOn;
  } cases[] = {
      {"20", "Complete: Auto-set complete. Your bill now contains 1 schedule(s)", true},
      {"21", "Complete: Auto-set complete. Your bill now contains 0 schedule(s)", false},
      {"1", "Complete: Auto-set complete. Your bill now contains 2 schedule(s)", true},
      {" 20.0 ", "Complete: Auto-set complete. Your bill now contains 1 schedule(s)", true},
      {"2147483647", "Complete: Auto-set complete. Your bill now contains 0 schedule(s)", false},
      {"0", refused, false},
      {"", refused, false},
      {"-5", refused, false},
      {"2.5", refused, false},
      {"19.5", refused, false},
      {"abc", refused, false},
      {"12abc", refused, false},
      {"99999999999", refused, false},
      {"1e12", refused, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    CaseWorkBill b;
    b.builder.Bill().SeparatePartyAttendanceTypes(false);
    // This schedule starts on although its 19 attendances fall short of 20, so a successful run at
    // 20 must switch it off, and a refused one shows by leaving it on.
    b.party->ScheduleOfOtherAttendances(true);
    // The party gets 20 timed and 19 other attendances, and a schedule is set when its count
    // reaches the threshold. So 20 gives one schedule, 21 none and 1 both. An entry of 19.5 is
    // refused rather than rounded, while " 20.0 " counts as 20.
    for (int i = 0; i < 20; ++i) b.builder.Attendance(b.party, b.fe1, "00:06");
    for (int i = 0; i < 19; ++i) b.builder.Attendance(b.party, b.fe1, "00:06")->Other(true);
    frmAutoSetSchedules dialog;
    dialog.show();
    testing::input::Activate(&dialog);
    EXPECT_EQ(dialog.ThresholdBox()->Text(), QStringLiteral("20"));
    // Typing replaces the preset 20: the empty case is refused, which it would not be if the 20
    // were still there.
    testing::input::ClickAndType(dialog.ThresholdBox()->TextBox(), QString::fromLatin1(c.threshold));
    dialog.Apply();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    const auto& shown = b.context.messages.shown[0];
    EXPECT_EQ(shown.title + ": " + shown.text, c.message);
    const bool wasRefused = shown.title == "Invalid Entry";
    EXPECT_EQ(dialog.isVisible(), wasRefused);
    EXPECT_EQ(b.party->ScheduleOfTimedAttendances(), c.timedOn);
    // A refused threshold leaves the bill as it was.
    EXPECT_EQ(b.party->ScheduleOfOtherAttendances(), wasRefused || std::string(c.threshold) == "1");
  }
}

TEST(AutoSetSchedulesDialog, CancelChangesNothing) {
  CaseWorkBill b;
  b.party->ScheduleOfOtherAttendances(true);
  frmAutoSetSchedules dialog;
  dialog.show();
  dialog.Cancel();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(b.party->ScheduleOfOtherAttendances());
  EXPECT_TRUE(b.context.messages.shown.empty());
  EXPECT_EQ(b.LogLines("frmAutoSetSchedules Opened"), 1);
}

}  // namespace
}  // namespace qv
