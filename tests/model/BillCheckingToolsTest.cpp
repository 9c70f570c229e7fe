/*
 * Checks two tools that run over a whole bill: AutoSetSchedules, which switches schedules on or
 * off by how many items they would hold, and CheckForBlankItems, which reports items without a
 * value. Tests build a small bill, run a tool and read the messages that the fake context
 * collects; for schedules they also read the flags written to parties and parts. Messages pile up
 * within a test, so a test that runs a tool repeatedly clears them first.
 */
#include <gtest/gtest.h>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdAutoSetSchedules.h"
#include "model/billtools/mdCheckForBlankItems.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

struct Kinds {
  int timed = 0, personal = 0, letterOut = 0, telephone = 0, other = 0;
};

class BillChecking : public ::testing::Test {
 protected:
  // Party attendances of each kind's flags (timed and personal alike carry
  // no flag; the bill's separation decides).
  void AddAttendances(const std::shared_ptr<clsPROParty>& party, const Kinds& k) { AddAttendances(b, fe, party, k); }
  // Takes the builder and fee earner as arguments so that a test can fill a bill other than the
  // fixture's.
  static void AddAttendances(const BillBuilder& b, const std::shared_ptr<clsPROFeeEarner>& fe,
                             const std::shared_ptr<clsPROParty>& party, const Kinds& k) {
    for (int i = 0; i < k.timed + k.personal; ++i) b.Attendance(party, fe, "00:06");
    for (int i = 0; i < k.letterOut; ++i) b.Attendance(party, fe, "00:06")->TimedLetterOut(true);
    for (int i = 0; i < k.telephone; ++i) b.Attendance(party, fe, "00:06")->TimedTelephoneAttendance(true);
    for (int i = 0; i < k.other; ++i) {
      auto a = b.Attendance(party, fe, "00:06");
      a->Other(true);
      a->TimedLetterOut(true);  // Other wins over every other flag
    }
  }
  std::string Flags(const clsPROParty& p) {
    std::string out;
    for (bool on : {p.ScheduleOfTimedAttendances(), p.ScheduleOfPersonalAttendances(), p.ScheduleOfTimedLettersOut(),
                    p.ScheduleOfTimedTelephoneAttendances(), p.ScheduleOfOtherAttendances()})
      out += on ? '1' : '0';
    return out;
  }
  // Gives the fee earner's group its hourly rate in every part made so far.
  void Priced() {
    // A group without an hourly rate is reported as blank, so tests call this after adding their
    // parts to keep that line out of the message.
    for (const auto& set : fe->Group()->RateSetsCollection()) set->HourlyRate("200.00");
  }
  std::string Completed(long count) {
    return "Auto-set complete. Your bill now contains " + std::to_string(count) + " schedule(s)";
  }

  FakeContext fake;
  BillBuilder b;
  // Declared after b because its initializer uses b, and members are initialized in order of
  // declaration.
  std::shared_ptr<clsPROFeeEarner> fe = b.FeeEarner("JS", b.Group("A", "Partner", "200.00"));
};

// A schedule goes on when its count reaches the threshold: at 20, 20 timed attendances do and 19
// others do not. Without separation, a letter out and a telephone call both count as timed, so 1 +
// 1 reaches a threshold of 2. With it, each kind is counted by itself: at 2, two personal, two
// letters and two others go on and one telephone call does not, giving 01101.
TEST_F(BillChecking, AutoSetSchedulesSwitchesEachScheduleByItsCount) {
  const struct {
    const char* name;
    bool separate;
    long threshold;
    Kinds kinds;
    const char* flags;  // timed, personal, letters out, telephone, other
  } cases[] = {
      {"not separated", false, 20, {.timed = 20, .other = 19}, "10000"},
      {"not separated, flags ignored", false, 2, {.letterOut = 1, .telephone = 1}, "10000"},
      {"separated", true, 2, {.personal = 2, .letterOut = 2, .telephone = 1, .other = 2}, "01101"},
      {"threshold 1", true, 1, {.personal = 1, .letterOut = 1, .telephone = 1, .other = 1}, "01111"},
      {"nothing reaches", true, 5, {.personal = 4}, "00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BillBuilder bill;
    auto someone = bill.FeeEarner("JS", bill.Group("A"));
    bill.Bill().SeparatePartyAttendanceTypes(c.separate);
    auto part = bill.Part();
    auto party = bill.Party(part, "Claimant");
    // Every flag is written: one already on is switched off when under.
    party->ScheduleOfOtherAttendances(true);
    AddAttendances(bill, someone, party, c.kinds);
    // The bill is new for each case but the fake is not, so earlier messages would break the check
    // for exactly one below.
    fake.messages.shown.clear();
    AutoSetSchedules(bill.Bill(), c.threshold);
    EXPECT_EQ(Flags(*party), c.flags);
    // The message must agree with the flags: 01101 is three schedules.
    const long on = std::count(c.flags, c.flags + 5, '1');
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, Completed(on));
    EXPECT_EQ(fake.messages.shown[0].title, "Complete");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::OK);
  }
}

TEST_F(BillChecking, AutoSetSchedulesCountsDocumentsPerPartAndEverySchedule) {
  auto withDocuments = b.Part("One");
  auto without = b.Part("Two");
  without->ScheduleOfDocuments(true);
  b.DocumentsItem(withDocuments, fe, "00:06");
  b.Party(without, "Claimant");
  AddAttendances(b.Party(withDocuments, "Defendant"), {.timed = 1});
  AutoSetSchedules(b.Bill(), 1);
  EXPECT_TRUE(withDocuments->ScheduleOfDocuments());
  EXPECT_FALSE(without->ScheduleOfDocuments());
  // The two are the documents of part One and the Defendant's timed attendances. The flag set
  // beforehand on part Two goes off because that part has no documents, so it is not counted.
  EXPECT_EQ(fake.messages.shown.back().text, Completed(2));
}

TEST_F(BillChecking, AutoSetSchedulesOnABillWithNothingReportsNone) {
  b.Part();
  AutoSetSchedules(b.Bill(), 20);
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, "Auto-set complete. Your bill now contains 0 schedule(s)");
}

TEST_F(BillChecking, BlankItemsAreReportedPartByPart) {
  auto first = b.Part("First");
  auto second = b.Part("Second");
  b.Step(first, "01/01/2020");
  auto step = b.Step(first, "02/01/2020");
  b.Disbursement(step, "0.00", "0.00");
  b.Disbursement(step, "0", "2.00");  // VAT alone is not blank
  b.Attendance(step, fe, "01:00");
  step->AddSuccessFee()->BaseCosts("100.00");

  auto party = b.Party(second, "Claimant");
  // Both ways of writing zero time are blank, and so is a disbursement whose amount is not a
  // number. The items added bare further down count as blank too, without any value being set.
  b.Attendance(party, fe, "0:00");
  b.Attendance(party, fe, "00:00");
  b.Disbursement(party, "abc", "");
  b.DocumentsItem(second, fe, "");
  second->AddOtherDisbursement();
  second->AddOtherWorkAttendance();
  second->AddOtherWorkDisbursement();
  b.Step(second, "01/01/2020")->AddSuccessFee();
  second->AddOtherWorkBulkProfitCostsItem();  // not checked
  Priced();

  CheckForBlankItems(b.Bill());
  ASSERT_EQ(fake.messages.shown.size(), 2u);
  EXPECT_EQ(fake.messages.shown[0].text, "Blank items in Part 1\r\n\r\nChronology Disbursements: 1\r\n");
  EXPECT_EQ(fake.messages.shown[0].title, "Blank Items");
  EXPECT_EQ(fake.messages.shown[1].text,
            "Blank items in Part 2\r\n\r\n"
            "Chronology Success Fees: 1\r\n"
            "Party Attendances: 2\r\n"
            "Party Disbursements: 1\r\n"
            "Document Items: 1\r\n"
            "Other Disbursements: 1\r\n"
            "Other Work Attendances: 1\r\n"
            "Other Work Disbursements: 1\r\n");
}

// A value too large to hold (a file edited by hand) is something, not a
// blank, and the check goes on past it.
TEST_F(BillChecking, ValuesTooLargeToHoldAreNotBlank) {
  const std::string huge = "99999999999999999999999";
  auto part = b.Part();
  auto step = b.Step(part, "01/01/2020");
  b.Disbursement(step, huge, "0.00");
  b.Attendance(step, fe, huge + ":00");
  step->AddSuccessFee()->BaseCosts(huge);
  b.Disbursement(step, "0.00", "0.00");  // the one blank
  // Stands in for Priced, so that the hourly rate is also tried with a value too large to hold.
  for (const auto& set : fe->Group()->RateSetsCollection()) set->HourlyRate(huge);
  CheckForBlankItems(b.Bill());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, "Blank items in Part 1\r\n\r\nChronology Disbursements: 1\r\n");
}

// Counts are kept per step and per party: two steps with one blank each give two lines of 1,
// whereas two blank attendances under one party give a single line of 2.
TEST_F(BillChecking, LinesComePerStepAndPartyAndGroupsWithoutAnHourlyRate) {
  auto part = b.Part();
  b.Group("B");  // hourly rate "0.00"
  b.Attendance(b.Step(part, "01/01/2020"), fe, "0:00");
  b.Attendance(b.Step(part, "02/01/2020"), fe, "0:00");
  b.Attendance(b.Party(part, "One"), fe, "0:00");
  b.Attendance(b.Party(part, "Two"), fe, "0:00");
  // Prices the group of fe alone, leaving B as the one group without a rate.
  Priced();
  CheckForBlankItems(b.Bill());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text,
            "Blank items in Part 1\r\n\r\n"
            "Fee Earner Group Hourly Rates: 1\r\n"
            "Chronology Attendances: 1\r\nChronology Attendances: 1\r\n"
            "Party Attendances: 1\r\nParty Attendances: 1\r\n");
}

TEST_F(BillChecking, ABillWithoutBlanksGivesOneMessage) {
  auto part = b.Part();
  b.Attendance(b.Step(part, "01/01/2020"), fe, "00:06");
  Priced();
  CheckForBlankItems(b.Bill());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text, "No blank items found");
  EXPECT_EQ(fake.messages.shown[0].title, "Blank Items");
}

TEST_F(BillChecking, BrokenBillsAreCheckedWithoutStopping) {
  auto first = b.Part();
  auto second = b.Part();
  // The report still says Part 2, so parts are numbered there by position and not by order ID.
  second->OrderID(5L);  // a gap in the order numbers
  Priced();
  // A group without a rate set for the second part counts as without a rate.
  auto group = b.Bill().FeeEarnerGroup(1);
  // Rate sets run in step with the parts, so the second one belongs to the second part.
  group->DeleteRateSet(2);
  // A time that cannot be read counts as a blank attendance. The first part has nothing blank and
  // so gives no message.
  b.Attendance(b.Step(second, "01/01/2020"), fe, "no colon");
  CheckForBlankItems(b.Bill());
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_EQ(fake.messages.shown[0].text,
            "Blank items in Part 2\r\n\r\nFee Earner Group Hourly Rates: 1\r\nChronology Attendances: 1\r\n");
}

}  // namespace
}  // namespace qv
