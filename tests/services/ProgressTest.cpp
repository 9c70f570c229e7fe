/*
 * Drives SetProgress against a fake progress bar and reads back what reached it. The tests cover
 * three savings: long phases are throttled, unchanged properties are not written again, and events
 * are handled once for each new text.
 */
#include <gtest/gtest.h>

#include "services/mdSetProgress.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::FakeContext;

TEST(Progress, ShowsThrottlesAndCountsDown) {
  // The throttle looks at the count shown, which is max - value when counting down. With a max of
  // 1000, 400 down shows 600 and 1 down would be 999, so nothing is written.
  const struct {
    long value, max;
    bool countDown;
    bool shows;
    long shown;
  } cases[] = {
      {5, 10, false, true, 5},      {600, 600, false, true, 600}, {599, 600, false, true, 599},
      {601, 1000, false, false, 0}, {600, 1000, false, true, 600}, {1, 1000, false, true, 1},
      {0, 1000, false, true, 0},    {1200, 5000, false, true, 1200}, {1000, 1000, false, false, 0},
      {1, 10, true, true, 9},       {400, 1000, true, true, 600},  {999, 1000, true, true, 1},
      {1, 1000, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << "/" << c.max << (c.countDown ? " down" : ""));
    FakeContext fake;
    // No row has 7 as its max or 3 as its shown count, so values left over from here cannot pass
    // for a write.
    fake.progress.max = 7;
    fake.progress.value = 3;
    fake.progress.text = "before";
    SetProgress(c.value, c.max, "Drawing", c.countDown);
    if (c.shows) {
      EXPECT_EQ(fake.progress.max, c.max);
      EXPECT_EQ(fake.progress.value, c.shown);
      EXPECT_EQ(fake.progress.text, "Drawing");
    } else {
      EXPECT_EQ(fake.progress.writes, 0);
      EXPECT_EQ(fake.progress.text, "before");
    }
  }
}

TEST(Progress, PhaseOfThousandStepsShowsOneThenSixHundred) {
  FakeContext fake;
  std::vector<long> seen;
  for (long i = 1; i <= 1000; ++i) {
    SetProgress(i, 1000, "Drawing", false);
    // Repeated readings are folded into one. Step 1000 is throttled too, so the bar ends at 600.
    if (seen.empty() || seen.back() != fake.progress.value) seen.push_back(fake.progress.value);
  }
  EXPECT_EQ(seen, (std::vector<long>{1, 600}));
  EXPECT_EQ(GetProgress(), 600);
}

TEST(Progress, WritesOnlyWhatChanges) {
  FakeContext fake;
  SetProgress(5, 10, "Drawing", false);
  const int writes = fake.progress.writes;
  SetProgress(5, 10, "Drawing", false);
  EXPECT_EQ(fake.progress.writes, writes);
  SetProgress(6, 10, "Drawing", false);
  // Only the value differs between 5 and 6 of 10, hence a single write.
  EXPECT_EQ(fake.progress.writes, writes + 1);
}

TEST(Progress, EventsHandledOncePerNewText) {
  FakeContext fake;
  SetProgress(1, 10, "Merging Chronology", false);
  SetProgress(2, 10, "Merging Chronology", false);
  EXPECT_EQ(fake.progress.events, 1);
  ResetProgress();
  EXPECT_EQ(GetProgress(), 0);
  EXPECT_EQ(fake.progress.text, "");
  // A reset clears the value and the text but leaves the maximum.
  EXPECT_EQ(fake.progress.max, 10);
  SetProgress(1, 10, "Merging Chronology", false);  // the remembered text outlives a reset
  EXPECT_EQ(fake.progress.events, 1);
  SetProgress(601, 1000, "merging chronology", false);  // case counts; handled even when throttled
  EXPECT_EQ(fake.progress.events, 2);
}

}  // namespace
}  // namespace qv
