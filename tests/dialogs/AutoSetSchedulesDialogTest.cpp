#include <gtest/gtest.h>

#include "CaseWorkFixture.h"
#include "controls/oIntegerBox.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

TEST(AutoSetSchedulesDialog, ApplyNeedsAThresholdOfAtLeastOneAndSaturatesLargeOnes) {
  const struct {
    const char* threshold;
    const char* message;  // "title: text"; the dialog closes unless an error
    bool timedOn;
  } cases[] = {
      {"20", "Complete: Auto-set complete. Your bill now contains 1 schedule(s)", true},
      {"21", "Complete: Auto-set complete. Your bill now contains 0 schedule(s)", false},
      {"19.4", "Complete: Auto-set complete. Your bill now contains 2 schedule(s)", true},
      {"19.5", "Complete: Auto-set complete. Your bill now contains 1 schedule(s)", true},  // half to even
      {"99999999999", "Complete: Auto-set complete. Your bill now contains 0 schedule(s)", false},
      {"1e12", "Complete: Auto-set complete. Your bill now contains 0 schedule(s)", false},
      {"0", "Error: Items Before Schedule Required must be greater than zero", false},
      // A text the box refuses is named as such.
      {"abc",
       "Invalid Entry: The value entered for Items Before Schedule Required cannot be used.\r\n\r\n"
       "Please enter a number.",
       false},
      {"", "Error: Items Before Schedule Required must be greater than zero", false},
      {"-5", "Error: Items Before Schedule Required must be greater than zero", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    CaseWorkBill b;
    b.builder.Bill().SeparatePartyAttendanceTypes(false);
    b.party->ScheduleOfOtherAttendances(true);
    for (int i = 0; i < 20; ++i) b.builder.Attendance(b.party, b.fe1, "00:06");
    for (int i = 0; i < 19; ++i) b.builder.Attendance(b.party, b.fe1, "00:06")->Other(true);
    frmAutoSetSchedules dialog;
    dialog.show();
    EXPECT_EQ(dialog.ThresholdBox()->Text(), QStringLiteral("20"));
    dialog.ThresholdBox()->Text(QString::fromLatin1(c.threshold));
    dialog.Apply();
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    const auto& shown = b.context.messages.shown[0];
    EXPECT_EQ(shown.title + ": " + shown.text, c.message);
    const bool refused = shown.title == "Error" || shown.title == "Invalid Entry";
    EXPECT_EQ(dialog.isVisible(), refused);
    EXPECT_EQ(b.party->ScheduleOfTimedAttendances(), c.timedOn);
    // A refused threshold leaves the bill as it was.
    EXPECT_EQ(b.party->ScheduleOfOtherAttendances(), refused || std::string(c.threshold) == "19.4");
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
