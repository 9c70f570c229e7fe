/*
 * Checks the functions that turn attendances, documents items, communications, disbursements and
 * success fees into the wording and the amounts of the bill. SetUp builds one part with a partner
 * group A, a CLS group C, a fee earner in A, a step, an enhancement and a party, and the tests
 * then alter these in place. Begin lays out the part before functions that take the engine are
 * called. Much of what is checked turns on whether a row is meant for the CLS schedule, where
 * group A counts only through the CLS schedule group linked to it. Amounts are compared as text
 * with four decimals, so rounding to the penny shows.
 */
#include "generate/mdExportGenerateReadoutFunctions.h"

#include <string>

#include "GenerationFixture.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROSuccessFee.h"

namespace qv {
namespace {

class ReadoutFunctionsTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    // Both groups are made after the part so that they have a rate set for it, which the value
    // tests look up by the part's ID.
    group = builder.Group("A", "Partner", "200.00");
    clsGroup = builder.Group("C", "CLS rates", "60.00", true);
    feeEarner = builder.FeeEarner("JS", group);
    step = builder.Step(part, "01/02/2010");
    urgency = part->AddEnhancement();
    urgency->Name("Urgency");
    party = builder.Party(part, "Claimant");
  }

  // Kept out of SetUp so that a test can finish its model first and lay the part out again after a
  // change.
  void Begin() { LayingOut(part); }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> group, clsGroup;
  std::shared_ptr<clsPROFeeEarner> feeEarner;
  std::shared_ptr<clsPROChronologyStep> step;
  std::shared_ptr<clsPROEnhancement> urgency;
  std::shared_ptr<clsPROParty> party;
};

TEST_F(ReadoutFunctionsTest, AttendanceTextInEachForm) {
  auto a = builder.Attendance(step, feeEarner, "01:30", "Advice");
  a->Estimated(true);
  // The attendance is linked to the enhancement in all cases. Whether "Urgency" is named depends
  // on the part's Enhance flag alone.
  a->EnhancementUniqueID(urgency->UniqueID());
  // Format 0 gives description, time, group reference, enhancement and then (E) for estimated.
  // Format 1 leads with time and (E) and puts the description on a second line, with no line break
  // when it is empty. Format 2 gives no text. With force set, formats 1 and 2 both give the format
  // 0 wording. An empty description leaves no leading blank, and OmitReferenceFromBill drops the
  // (A).
  struct Case {
    long format;
    bool force, enhance, omitReference;
    const char* description;
    const char* text;
  } cases[] = {
      {0, false, false, false, "Advice", "Advice 1 hr 30 mins (A) (E)"},
      {0, false, true, false, "Advice", "Advice 1 hr 30 mins (A) Urgency (E)"},
      {0, false, false, true, "", "1 hr 30 mins (E)"},
      {1, false, true, false, "Advice", "1 hr 30 mins (E) (A) Urgency\r\nAdvice"},
      {1, false, false, false, "", "1 hr 30 mins (E) (A)"},
      {1, true, false, false, "Advice", "Advice 1 hr 30 mins (A) (E)"},
      {2, false, false, false, "Advice", ""},
      {2, true, false, false, "Advice", "Advice 1 hr 30 mins (A) (E)"},
  };
  // Each round sets every option again, because the model is shared and would otherwise keep the
  // values of the case before.
  for (const auto& c : cases) {
    builder.Bill().DocumentItemFormat(c.format);
    part->Enhance(c.enhance);
    group->OmitReferenceFromBill(c.omitReference);
    a->Description(c.description);
    Begin();
    EXPECT_EQ(AttendanceText(engine, *a, *part, false, c.force), c.text) << c.text;
  }
}

TEST_F(ReadoutFunctionsTest, AttendanceValueByRateAndGroup) {
  auto a = builder.Attendance(step, feeEarner, "01:30", "Advice");
  auto rates = group->RateSetByPartUniqueID(part->UniqueID());
  rates->AdvocacyRate("300.00");
  rates->TravelAndWaitingRate("100.00");
  Begin();
  // One and a half hours at the group's ordinary rate of 200.00 make 300.
  EXPECT_EQ(AttendanceValue(engine, *a, *part, false).ToText(4), "300.0000");
  a->TravelAndWaiting(true);
  // The travel rate now applies: 1.5 x 100.00 = 150.
  EXPECT_EQ(AttendanceValue(engine, *a, *part, false).ToText(4), "150.0000");
  a->Advocacy(true);
  // With both flags set the advocacy rate wins over the travel rate: 1.5 x 300.00 = 450.
  EXPECT_EQ(AttendanceValue(engine, *a, *part, false).ToText(4), "450.0000");
  // On the CLS schedule: the CLS schedule group's rates, or nothing.
  a->Advocacy(false);
  a->TravelAndWaiting(false);
  // Group A is not a CLS group and has no CLS schedule group yet, so the amount is zero and the
  // text below loses its group reference instead of showing (A).
  EXPECT_EQ(AttendanceValue(engine, *a, *part, true).ToText(4), "0.0000");
  EXPECT_EQ(AttendanceText(engine, *a, *part, true, false), "Advice 1 hr 30 mins");
  // Once linked, group C supplies both the rate, 1.5 x 60.00 = 90, and the reference (C).
  group->CLSScheduleGroupUniqueID(clsGroup->UniqueID());
  Begin();
  EXPECT_EQ(AttendanceValue(engine, *a, *part, true).ToText(4), "90.0000");
  EXPECT_EQ(AttendanceText(engine, *a, *part, true, false), "Advice 1 hr 30 mins (C)");
  // A fee earner without a group.
  a->FeeEarnerUniqueID("nobody");
  // An ID that matches no fee earner gives an amount of zero rather than a failure.
  EXPECT_EQ(AttendanceValue(engine, *a, *part, false).ToText(4), "0.0000");
}

TEST_F(ReadoutFunctionsTest, PartyAttendanceTextDateAndTypeMarker) {
  auto a = builder.Attendance(party, feeEarner, "00:06", "Call", "03/04/2011");
  builder.Bill().PartyAttendanceTypeIndicators(true);
  Begin();
  EXPECT_EQ(PartyAttendanceText(engine, *a, *part, false), "03/04/2011 - Call 6 mins (A) (PA)");
  // The flags are added one after another and not cleared, so the steps show which one wins:
  // telephone over the plain (PA), letter out over telephone, and Other over all of them, with no
  // marker.
  a->TimedTelephoneAttendance(true);
  EXPECT_EQ(PartyAttendanceText(engine, *a, *part, false), "03/04/2011 - Call 6 mins (A) (TTA)");
  a->TimedLetterOut(true);
  EXPECT_EQ(PartyAttendanceText(engine, *a, *part, false), "03/04/2011 - Call 6 mins (A) (TLO)");
  a->Other(true);
  // This date stands for no date, so the date and the dash after it both disappear from the text.
  a->dDate("01/01/1700");
  EXPECT_EQ(PartyAttendanceText(engine, *a, *part, false), "Call 6 mins (A)");
  builder.Bill().DocumentItemFormat(3);
  // With Other off again the letter flag, still set, brings back (TLO). Format 3 leaves out
  // description, time and group reference, so only the date, its dash and the marker remain, with
  // two blanks between dash and marker.
  a->Other(false);
  a->dDate("03/04/2011");
  EXPECT_EQ(PartyAttendanceText(engine, *a, *part, false), "03/04/2011 -  (TLO)");
}

TEST_F(ReadoutFunctionsTest, DocumentsItemTextInEachForm) {
  auto item = builder.DocumentsItem(part, feeEarner, "00:06", "Drafting file note", "01/02/2000");
  item->NotOtherwiseClaimed(true);
  builder.Bill().NotOtherwiseClaimedMarker("(N)");
  // Organising by group drops the (A), and the date 01/01/1700 drops the date with its dash.
  // Format 1 puts the time on the first line and the description with its markers on the second,
  // while format 2 gives no text. The (N) is the bill's own marker text, added because the item is
  // flagged.
  struct Case {
    long format;
    bool organised;
    const char* date;
    const char* text;
  } cases[] = {
      {0, false, "01/02/2000", "01/02/2000 - Drafting file note 6 mins (A) (N)"},
      {0, true, "01/01/1700", "Drafting file note 6 mins (N)"},
      {1, false, "01/02/2000", "01/02/2000 - 6 mins\r\nDrafting file note (A) (N)"},
      {1, false, "01/01/1700", "6 mins\r\nDrafting file note (A) (N)"},
      {2, false, "01/02/2000", ""},
  };
  for (const auto& c : cases) {
    builder.Bill().DocumentItemFormat(c.format);
    builder.Bill().OrganiseByFeeEarnerGroup(c.organised);
    item->dDate(c.date);
    Begin();
    EXPECT_EQ(DocumentsItemText(engine, *item, *part, false), c.text) << c.text;
  }
  // The last case left format 2 in force, which empties the text but not the value: six minutes,
  // 0.1 of an hour, at 200.00 make 20.
  EXPECT_EQ(DocumentsItemValue(engine, *item, *part, false).ToText(4), "20.0000");
  // The schedule wording ignores format 2 as well, and leaves out the date and the time.
  EXPECT_EQ(ScheduleDocumentsItemText(engine, *item, *part), "Drafting file note (A) (N)");
}

TEST_F(ReadoutFunctionsTest, SuccessFeesOfStepsAndCounsel) {
  part->SuccessFeeRate("17.50");
  part->VATRate("20.00");
  auto fee = step->AddSuccessFee();
  fee->Description("Success Fee");
  fee->BaseCosts("1234.56");
  EXPECT_EQ(SuccessFeeText(*fee, *part), "Success Fee @ 17.5% of £1,234.56");
  // 17.5% of 1234.56 is 216.048, and this amount is not rounded to the penny. The text above drops
  // the trailing zero of the rate 17.50.
  EXPECT_EQ(SuccessFeeAmount(*fee, *part).ToText(4), "216.0480");

  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Ms Smith");
  counsel->SuccessFeeRate("33.333");
  auto brief = builder.Disbursement(step, "100.01");
  EXPECT_EQ(CounselsSuccessFeeText(*counsel, *brief), "Counsel's Success Fee (Ms Smith) @ 33.333%");
  // 33.333% of 100.01 is about 33.3363, which is rounded to the penny, unlike the step's success
  // fee.
  EXPECT_EQ(CounselsSuccessFeeAmount(*counsel, *brief).ToText(4), "33.3400");
  EXPECT_EQ(CounselsSuccessFeeVAT(*counsel, *brief, *part).ToText(4), "0.0000");
  counsel->VAT(true);
  // VAT is zero until the counsel is marked as charging it. Then the part's rate applies: 20% of
  // 33.34 is 6.668, rounded to 6.67.
  EXPECT_EQ(CounselsSuccessFeeVAT(*counsel, *brief, *part).ToText(4), "6.6700");
  brief->OverrideSuccessFeeVAT(true);
  brief->SuccessFeeVATRate("17.5");
  // The disbursement's own rate now takes the place of the part's: 17.5% of 33.34 is 5.8345,
  // rounded to 5.83.
  EXPECT_EQ(CounselsSuccessFeeVAT(*counsel, *brief, *part).ToText(4), "5.8300");
}

TEST_F(ReadoutFunctionsTest, DisbursementTextAndBold) {
  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Ms Smith");
  auto brief = builder.Disbursement(step, "100.00", "0.00", "Brief fee");
  Begin();
  EXPECT_EQ(DisbursementText(engine, *brief), "Brief fee");
  brief->Counsel(true);
  brief->CounselUniqueID(counsel->UniqueID());
  EXPECT_EQ(DisbursementText(engine, *brief), "Brief fee (Ms Smith)");
  // An ID that matches no counsel leaves the plain description, without empty brackets.
  brief->CounselUniqueID("nobody");
  EXPECT_EQ(DisbursementText(engine, *brief), "Brief fee");
  EXPECT_FALSE(ShowDisbursementsInBold(builder.Bill()));
  builder.Bill().BillType("4 Column");
  EXPECT_TRUE(ShowDisbursementsInBold(builder.Bill()));
}

TEST_F(ReadoutFunctionsTest, CommunicationsCountsTextsAndValues) {
  auto rates = group->RateSetByPartUniqueID(part->UniqueID());
  rates->CallsRate("12.00");
  rates->LettersInRate("6.00");
  rates->LettersOutRate("12.00");
  // A second fee earner in the same group, so that the count has to be added up over the group and
  // not read from one counter.
  auto second = builder.FeeEarner("KL", group);
  auto counter = party->CommsCounterByFeeEarnerUniqueID(feeEarner->UniqueID());
  counter->Calls(3);
  counter->LettersIn(1);
  party->CommsCounterByFeeEarnerUniqueID(second->UniqueID())->Calls(2);
  Begin();

  std::int64_t count = 0;
  Money total;
  // Count and total are handed back through the reference arguments: 3 + 2 = 5 calls at 12.00 make
  // 60.
  CallsValue(engine, *party, *group, count, total, *part, false);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(total.ToText(4), "60.0000");
  // The text functions print the count passed to them and do not read the counters, which is why
  // three letters out can be worded below although no counter has any. Only 1 takes the singular;
  // 0 takes the plural.
  EXPECT_EQ(CallsText(engine, count, *party, *group, *part, false), "5 Telephone Calls (A)");
  EXPECT_EQ(CallsText(engine, 1, *party, *group, *part, false), "1 Telephone Call (A)");
  EXPECT_EQ(CallsText(engine, 0, *party, *group, *part, false), "0 Telephone Calls (A)");
  EXPECT_EQ(LettersInText(engine, 1, *party, *group, *part, false), "1 Letter In (A)");
  builder.Bill().LettersAndEmails(true);
  EXPECT_EQ(LettersOutText(engine, 3, *party, *group, *part, false), "3 Letters / Emails Out (A)");
  EXPECT_EQ(LettersInText(engine, 1, *party, *group, *part, false), "1 Letter / Email In (A)");

  // The party's enhancement of the side, only when its flag is on.
  part->Enhance(true);
  party->IPCallsEnhancementUniqueID(urgency->UniqueID());
  EXPECT_EQ(CallsText(engine, 2, *party, *group, *part, false), "2 Telephone Calls (A)");
  // The enhancement ID alone changes nothing. The flag has to be on as well before the name is
  // added.
  party->EnhanceIPCalls(true);
  EXPECT_EQ(CallsText(engine, 2, *party, *group, *part, false), "2 Telephone Calls (A) Urgency");

  // On the CLS schedule without a CLS schedule group: counted, priced at 0.
  count = 0;
  total = Money();
  // Both results are reset first so that nothing of the earlier call can pass for a result of this
  // one.
  CallsValue(engine, *party, *group, count, total, *part, true);
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(total.IsZero());
}

TEST_F(ReadoutFunctionsTest, CombinedCommunicationsText) {
  Begin();
  // The arguments run calls, in, out, but the text runs out, in, calls, so 5, 4, 3 reads as 12 (3
  // + 4 + 5). Kinds with a count of zero are left out, a single kind needs no breakdown in
  // brackets, and no communications at all give an empty text.
  struct Case {
    std::int64_t calls, in, out;
    const char* text;
  } cases[] = {
      {5, 4, 3, "Routine Letters Out, Letters In and Telephone Calls - 12 (3 + 4 + 5) (A)"},
      {0, 4, 0, "Routine Letters In - 4 (A)"},
      {2, 0, 1, "Routine Letters Out and Telephone Calls - 3 (1 + 2) (A)"},
      {0, 0, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CombinedCommsText(engine, c.calls, c.in, c.out, *party, *part, *group, false), c.text) << c.text;
  // Enhancements are named without the party's flags.
  part->Enhance(true);
  party->IPLettersInEnhancementUniqueID(urgency->UniqueID());
  EXPECT_EQ(CombinedCommsText(engine, 0, 4, 0, *party, *part, *group, false), "Routine Letters In - 4 Urgency (A)");
  // With several kinds the enhancement stands beside the count it applies to, inside the brackets;
  // with a single kind it follows the total.
  EXPECT_EQ(CombinedCommsText(engine, 1, 4, 0, *party, *part, *group, false),
            "Routine Letters In and Telephone Calls - 5 (4 Urgency + 1) (A)");
}

TEST_F(ReadoutFunctionsTest, FeeEarnerGroupSummaryText) {
  Begin();
  // The time is passed in minutes, so 90 reads as 1 hr 30 mins. For the CLS schedule the (A) goes,
  // as group A has no CLS schedule group here.
  EXPECT_EQ(FeeEarnerGroupSummaryText(engine, *group, 90, false), "Engaged 1 hr 30 mins (A)");
  EXPECT_EQ(FeeEarnerGroupSummaryText(engine, *group, 90, true), "Engaged 1 hr 30 mins");
}

}  // namespace
}  // namespace qv
