#include "generate/AttendanceReading.h"

#include <string>

#include "GenerationFixture.h"
#include "generate/mdExportGenerateReadoutFunctions.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/values/ValueOutOfRange.h"

namespace qv {
namespace {

class AttendanceReadingTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    group = builder.Group("A", "Partner", "200.00");
    feeEarner = builder.FeeEarner("JS", group);
    step = builder.Step(part, "01/02/2010");
    LayingOut(part);
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> group;
  std::shared_ptr<clsPROFeeEarner> feeEarner;
  std::shared_ptr<clsPROChronologyStep> step;
};

// The minutes are worked out from the time's text once it is read: they are
// the attendance's own, for times as the program writes them and as a
// hand-edited file may hold them.
TEST_F(AttendanceReadingTest, MinutesAreTheAttendancesOwnForEveryTimeWritten) {
  auto a = builder.Attendance(step, feeEarner, "01:30", "Advice");
  for (const char* time : {"01:30", "00:06", "1:3o", " 2:05", "-0:30", "90", "", "x", "100:00", "1:", ":45"}) {
    a->TTime(std::string_view(time));
    AttendanceReading reading(*a);
    EXPECT_EQ(reading.TTime(), a->TTime()) << time;
    EXPECT_EQ(reading.TTimeValue(), a->TTimeValue()) << time;
  }
}

// A time beyond what the program works with throws as the attendance's own
// read does, naming the entry, from the reading and from the value.
TEST_F(AttendanceReadingTest, ATimeBeyondTheRangeThrowsAsTheAttendanceDoes) {
  auto a = builder.Attendance(step, feeEarner, "99999999999:00", "Advice");
  EXPECT_THROW(a->TTimeValue(), ValueOutOfRange);
  AttendanceReading reading(*a);
  EXPECT_EQ(reading.TTime(), "99999999999:00");
  EXPECT_THROW(reading.TTimeValue(), ValueOutOfRange);
  EXPECT_THROW(AttendanceValue(engine, *a, *part, false), ValueOutOfRange);
}

// A row's text and value read through one reading are those read from the
// attendance alone, whichever is asked for first.
TEST_F(AttendanceReadingTest, TextAndValueAreTheSameWhicheverIsAskedFirst) {
  auto a = builder.Attendance(step, feeEarner, "01:30", "Advice on the claim");
  a->Estimated(true);
  a->TravelAndWaiting(true);
  const std::string text = AttendanceText(engine, *a, *part, false, false);
  const std::string partyText = PartyAttendanceText(engine, *a, *part, false);
  const Money value = AttendanceValue(engine, *a, *part, false);
  {
    AttendanceReading reading(*a);
    EXPECT_EQ(AttendanceValue(engine, reading, *part, false), value);
    EXPECT_EQ(AttendanceText(engine, reading, *part, false, false), text);
    EXPECT_EQ(PartyAttendanceText(engine, reading, *part, false), partyText);
  }
  {
    AttendanceReading reading(*a);
    EXPECT_EQ(PartyAttendanceText(engine, reading, *part, false), partyText);
    EXPECT_EQ(AttendanceText(engine, reading, *part, false, false), text);
    EXPECT_EQ(AttendanceValue(engine, reading, *part, false), value);
  }
}

}  // namespace
}  // namespace qv
