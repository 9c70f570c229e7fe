/*
 * Drives a footer bar against a fake platform whose clock is set by hand, and reads back its
 * labels, progress bar and layout. The fixture fixes the time and opens a new bill before a test
 * builds its footer, because a new footer already fills its date and part labels. Later changes to
 * the clock or the current part are followed by a call to UpdateInfo, so no test waits for the
 * one-second timer.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/oFooterBar.h"
#include "controls/oProgressBar.h"
#include "controls/oTimeSpentBox.h"
#include "model/entities/clsPROBill.h"
#include "app/ProgramBill.h"
#include "app/mdFileHandling.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdSetProgress.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

class FooterTest : public ::testing::Test {
 protected:
  FooterTest() {
    context.platform.now = LocalDateTime{2026, 12, 12, 14, 5, 30};
    NewBill(true);
  }
  testing::FakeContext context;
};

TEST_F(FooterTest, ProgressBarIsTheProgressDisplay) {
  oFooterBar footer;
  oProgressBar* bar = footer.ProgressBar();
  // SetProgress takes no bar as an argument; it reaches the footer's bar through the context's
  // Progress pointer set here.
  context.context.Progress = bar;

  SetProgress(5, 10, "Drawing", false);
  EXPECT_EQ(bar->maximum(), 10);
  EXPECT_EQ(bar->value(), 5);
  EXPECT_EQ(bar->text(), "Drawing");
  EXPECT_EQ(GetProgress(), 5);

  // With the last argument true the bar counts down: 10 - 1 = 9.
  SetProgress(1, 10, "Merging Chronology", true);
  EXPECT_EQ(bar->value(), 9);

  ResetProgress();
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(GetProgress(), 0);
  // A reset clears the value and the text but leaves the maximum standing.
  EXPECT_EQ(bar->maximum(), 10);

  // A text is drawn as given, percent signs and all.
  bar->SetText("Applying 17.5% VAT %p");
  EXPECT_EQ(bar->text(), "Applying 17.5% VAT %p");
}

TEST_F(FooterTest, DateTimeAndProgramInfo) {
  oFooterBar footer;
  EXPECT_EQ(footer.DateTimeLabel()->text(), "Saturday, 12 December 2026 | 14:05");
  EXPECT_EQ(footer.ProgramInfoLabel()->text(), QString::fromStdString("Quorvel Pro v" + GetVersionInfo()));
  context.platform.now.minute = 6;
  footer.UpdateInfo();
  EXPECT_TRUE(footer.DateTimeLabel()->text().endsWith("14:06"));
  EXPECT_EQ(footer.UpdateTimer().interval(), 1000);
  EXPECT_TRUE(footer.UpdateTimer().isActive());
}

TEST_F(FooterTest, CurrentPartCaption) {
  auto part = CurrentBill()->Part(1);
  CurrentPart() = nullptr;
  oFooterBar footer;
  EXPECT_EQ(footer.PartInfoLabel()->text(), "") << "no part chosen yet";
  struct Case {
    const char* description;
    long orderID;
    const char* shown;
  } cases[] = {{"Costs", 1, "Current Part: Costs"}, {"", 4, "Current Part: Part 4"}};
  CurrentPart() = part;
  // An empty description falls back on the order number, so OrderID 4 gives "Part 4".
  for (const Case& c : cases) {
    part->Description(c.description);
    part->OrderID(c.orderID);
    footer.UpdateInfo();
    EXPECT_EQ(footer.PartInfoLabel()->text(), c.shown);
  }
  CurrentPart() = nullptr;
  footer.UpdateInfo();
  EXPECT_EQ(footer.PartInfoLabel()->text(), "Current Part: Part 4") << "kept without a part";
}

TEST_F(FooterTest, LayoutKeepsTheClockAtTheRightEdge) {
  oFooterBar footer;
  for (int width : {900, 500}) {
    footer.resize(width, 200);
    footer.show();
    EXPECT_EQ(footer.height(), oFooterBar::kHeight);
    oTimeSpentBox* clock = footer.TimeSpentTimer();
    // The clock ends 8 pixels short of the footer's right edge, at 892 for a width of 900, and the
    // part label fills the room up to 8 pixels before the clock.
    EXPECT_EQ(clock->x() + clock->width() + 8, width);
    EXPECT_EQ(footer.PartInfoLabel()->width(), clock->x() - footer.PartInfoLabel()->x() - 8);
    EXPECT_EQ(footer.AdditionalInfoLabel()->width(), footer.PartInfoLabel()->width());
    EXPECT_EQ(footer.ProgressBar()->width(), width);
  }
  footer.SetAdditionalInfo("Bill - PC: £1.00");
  EXPECT_EQ(footer.AdditionalInfoLabel()->text(), "Bill - PC: £1.00");
}

}  // namespace
}  // namespace qv
