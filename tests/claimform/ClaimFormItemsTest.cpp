/*
 * Checks how the items of a claim form are linked, priced, converted and written out. Items refer
 * to one another by unique ID and are looked up through the form that made them at each read, so a
 * test changes a link or a rate and reads the new result at once, with no recalculating call
 * between. PricedItem sets up the shortest full chain, from time item through fee earner to the
 * group that holds the rates, with an enhancement beside it. Other tests use items without a form,
 * or load a form from text to see how stored text is read.
 */
#include <gtest/gtest.h>

#include "claimform/ClaimFormSupport.h"
#include "claimform/ConversionError.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1DateSerial.h"
#include "model/document/mdXMLControl.h"

namespace qv {
namespace {

using testing::ChildNames;
using testing::FakeContext;
using testing::FormText;
using testing::LoadedForm;

// The parse result is dereferenced directly, so text must be a well-formed amount, as the literals
// and case tables here are.
Money M(const char* text) { return *Money::Parse(text); }

// A form with one group of distinct rates, one fee earner in it, one
// enhancement and one time item of that fee earner.
struct PricedItem {
  // Members are initialised in the order written, so the form has to stay above the items it
  // makes. The fakes come first and, since destruction runs in reverse, are still in force while
  // the form is destroyed.
  FakeContext fakes;
  clsCL1Form form;
  std::shared_ptr<clsCL1FeeEarnerGroup> group = form.AddFeeEarnerGroup();
  std::shared_ptr<clsCL1FeeEarner> feeEarner = form.AddFeeEarner();
  std::shared_ptr<clsCL1Enhancement> enhancement = form.AddEnhancement();
  std::shared_ptr<clsCL1ScheduleOfTimeItem> item = form.AddScheduleOfTimeItem();

  PricedItem() {
    group->Reference("P");
    group->HourlyRate("100.00");
    group->AdvocacyRate("200.00");
    group->CounselRate("300.00");
    group->TravelAndWaitingRate("40.00");
    feeEarner->Reference("JS");
    // A link is the other object's unique ID. The time item is never given the group's ID: it
    // reaches the rates only by way of its fee earner.
    feeEarner->GroupUniqueID(group->UniqueID());
    item->FeeEarnerUniqueID(feeEarner->UniqueID());
    item->EnhancementUniqueID(enhancement->UniqueID());
  }
};

// Travel wins over waiting, and both win over the code: AOT with both flags gives column 3, HOT
// with waiting gives 4. Without flags the code decides and its case matters, so DAN gives 1 but
// dan gives 0, as an empty or unlisted code does.
TEST(ClaimFormItems, TimeColumnFromFlagsAndCode) {
  struct Case {
    const char* code;
    bool travel, waiting;
    long column;
  };
  const Case cases[] = {
      {"DAN", false, false, 1}, {"ROT", false, false, 1}, {"O", false, false, 1},  {"HOT", false, false, 2},
      {"AOT", false, false, 0}, {"dan", false, false, 0}, {"", false, false, 0},   {"DAN", true, false, 3},
      {"AOT", true, true, 3},   {"HOT", false, true, 4},  {"X", false, false, 0},
  };
  FakeContext fakes;
  clsCL1ScheduleOfTimeItem item;
  for (const Case& c : cases) {
    // One item serves all the cases, so each pass sets all three inputs; a flag left out would
    // carry over from the case before.
    item.Code(c.code);
    item.Travel(c.travel);
    item.Waiting(c.waiting);
    EXPECT_EQ(item.TimeColumn(), c.column) << c.code << c.travel << c.waiting;
  }
}

// UseHourlyRate overrides the other flags, then travel or waiting, then counsel, then advocacy;
// with no flag set the hourly rate applies. So advocacy with counsel gives 300.00, counsel with
// travel gives 40.00, and all five flags together give 100.00.
TEST(ClaimFormItems, RateByThePrecedenceOfTheFlags) {
  struct Case {
    bool advocacy, counsel, travel, waiting, hourly;
    const char* rate;
  };
  const Case cases[] = {
      {false, false, false, false, false, "100.00"}, {true, false, false, false, false, "200.00"},
      {true, true, false, false, false, "300.00"},   {false, true, true, false, false, "40.00"},
      {false, false, false, true, false, "40.00"},   {false, false, true, false, true, "100.00"},
      {true, true, true, true, true, "100.00"},
  };
  PricedItem p;
  for (const Case& c : cases) {
    p.item->Advocacy(c.advocacy);
    p.item->Counsel(c.counsel);
    p.item->Travel(c.travel);
    p.item->Waiting(c.waiting);
    p.item->UseHourlyRate(c.hourly);
    EXPECT_EQ(p.item->Rate(), M(c.rate)) << c.advocacy << c.counsel << c.travel << c.waiting << c.hourly;
  }
}

// The basic claim is time multiplied by rate, and the two enhancement percentages are added before
// they are applied, not compounded. 01:30 at 100.00 is 150.00; 10 and 15 make 25 per cent, so the
// claim is 187.50. The result is rounded to pence: 27.50 with 12.5 per cent is 30.9375, claimed as
// 30.94, and 15.00 with 33.33 per cent is 19.9995, claimed as 20.00.
TEST(ClaimFormItems, ClaimIsTheBasicClaimWithItsUplift) {
  struct Case {
    const char* time;
    const char* rate;
    bool groupEnhances;
    const char* groupRate;
    bool included;
    const char* enhancementRate;
    const char* basic;
    const char* percentage;
    const char* claim;
  };
  // The last two cases keep rates in place while their switches are off: a stored rate of 10.00 or
  // 15.00 adds nothing until Enhance or IncludeInEnhancements turns it on.
  const Case cases[] = {
      {"01:30", "100.00", true, "10.00", true, "15.00", "150.00", "25", "187.50"},
      {"00:30", "55.00", true, "12.5", false, "0", "27.50", "12.5", "30.94"},
      {"00:20", "45.00", false, "0", true, "33.33", "15.00", "33.33", "20.00"},
      {"00:20", "45.00", false, "10.00", false, "15.00", "15.00", "0", "15.00"},
      {"00:20", "45.00", false, "10.00", true, "15.00", "15.00", "15", "17.25"},
  };
  for (const Case& c : cases) {
    // A fresh chain for each case leaves the item's rate flags as its template has them, so the
    // group's hourly rate is the one that prices it.
    PricedItem p;
    p.item->TTime(c.time);
    p.group->HourlyRate(c.rate);
    p.group->Enhance(c.groupEnhances);
    p.group->EnhancementRate(c.groupRate);
    p.item->IncludeInEnhancements(c.included);
    p.enhancement->Rate(c.enhancementRate);
    EXPECT_EQ(p.item->BasicClaim(), M(c.basic)) << c.time;
    EXPECT_EQ(p.item->TotalEnhancementPercentage(), M(c.percentage)) << c.time;
    EXPECT_EQ(p.item->Claim(), M(c.claim)) << c.time;
  }
}

TEST(ClaimFormItems, MissingFeeEarnerGroupOrEnhancementReadsEmptyAndZero) {
  PricedItem p;
  p.item->TTime("01:00");
  p.item->IncludeInEnhancements(true);
  // No enhancement has this ID, so the item gets 0 per cent even though it asks to be included.
  p.item->EnhancementUniqueID("ID99");
  EXPECT_EQ(p.item->TotalEnhancementPercentage(), Money());
  // This breaks only the second link of the chain. The item still finds its fee earner, hence JS
  // below, but without a group there is no rate, and one hour is claimed at 0.
  p.feeEarner->GroupUniqueID("nothing");
  EXPECT_EQ(p.feeEarner->Group(), nullptr);
  EXPECT_EQ(p.feeEarner->GroupReference(), "");
  EXPECT_EQ(p.item->FeeEarnerReference(), "JS");
  EXPECT_EQ(p.item->Rate(), Money());
  EXPECT_EQ(p.item->Claim(), Money());
  // Now the first link breaks too, because IDs must match in case. The initials and the group,
  // both reached through the fee earner, go with it.
  p.item->FeeEarnerUniqueID("id2");
  EXPECT_EQ(p.item->FeeEarner(), nullptr);
  EXPECT_EQ(p.item->FeeEarnerInitials(), "");
  EXPECT_EQ(p.item->FeeEarnerGroup(), nullptr);
  // An item on its own belongs to no form.
  clsCL1ScheduleOfTimeItem alone;
  // The ID alone is not enough: with no form to search, the lookup gives null, the claim 0 and the
  // item number 0, which no listed item has since lists count from 1.
  alone.FeeEarnerUniqueID("ID2");
  EXPECT_EQ(alone.FeeEarner(), nullptr);
  EXPECT_EQ(alone.Claim(), Money());
  EXPECT_EQ(alone.SOTItemNumber(), 0);
  // A rate that is no number prices at 0.
  p.feeEarner->GroupUniqueID(p.group->UniqueID());
  // Both links are mended first, so that the zero rate below can come only from the text of the
  // rate; the group itself is found again.
  p.item->FeeEarnerUniqueID(p.feeEarner->UniqueID());
  p.group->HourlyRate("n/a");
  EXPECT_EQ(p.item->Rate(), Money());
  EXPECT_EQ(p.item->FeeEarnerGroup(), p.group);
  // An item kept after its form has gone finds nothing.
  std::shared_ptr<clsCL1ScheduleOfTimeItem> kept;
  {
    clsCL1Form form;
    const auto fe = form.AddFeeEarner();
    kept = form.AddScheduleOfTimeItem();
    kept->FeeEarnerUniqueID(fe->UniqueID());
    // Shows that the link worked while the form lived, so the null after the block is due to the
    // form's end and not to a bad ID.
    EXPECT_EQ(kept->FeeEarner(), fe);
  }
  // The shared pointer keeps the item alive but not its form. The item must notice that the form
  // is gone instead of reaching into destroyed memory.
  EXPECT_EQ(kept->FeeEarner(), nullptr);
}

// Keys are year, month and day in eight digits, so comparing them as text puts dates in order.
// Two-digit years up to 29 belong to 2000 and from 30 to 1900: 31/12/29 gives 20291231, 01/01/30
// gives 19300101. Short parts are padded, so 5/3/8 equals 05/03/08. A three-digit year or a day
// the month lacks gives an empty key; 29/02 passes for 00 but not for 01.
TEST(ClaimFormItems, DateKeysReadTwoDigitYearsInTheirWindow) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"31/12/29", "20291231"}, {"01/01/30", "19300101"}, {"05/03/08", "20080305"}, {"14/07/2009", "20090714"},
      {"25/12/2008", "20081225"}, {"5/3/8", "20080305"}, {"29/02/00", "20000229"}, {"29/02/01", ""},
      {"", ""}, {"31/04/08", ""}, {"01/13/08", ""}, {"01/01/200", ""}, {"not a date", ""}};
  for (const auto& [date, key] : cases) EXPECT_EQ(CL1DateSerial(date), key) << date;
  FakeContext fakes;
  clsCL1ScheduleOfTimeItem item;
  item.dDate("31/12/29");
  EXPECT_EQ(item.DDateSerial(), "20291231");
}

// Whole numbers take the leading digits, so 12abc is 12, round halves to the even neighbour, so
// 2.5 is 2 and 3.5 is 4, and stop at 2147483647. Flags follow other rules: the word true in any
// case, or text that is a non-zero number throughout, which is why 12abc is false while -1 is
// true.
TEST(ClaimFormItems, StoredValuesFollowTheFormsConventions) {
  struct Case {
    const char* text;
    long whole;
    bool flag;
  };
  const Case cases[] = {
      {"12abc", 12, false}, {"", 0, false},       {"2.5", 2, true},      {"3.5", 4, true},
      {"-1", -1, true},    {"0", 0, false},      {"True", 0, true},     {"tRuE", 0, true},
      {"FALSE", 0, false}, {"maybe", 0, false},  {"99999999999", 2147483647, true},
  };
  for (const Case& c : cases) {
    LoadedForm loaded;
    // The same text goes into two whole-number fields and one flag, so the types can be compared
    // on one input. The counsel list and its entries share one element name, hence the nested
    // pair.
    ASSERT_TRUE(loaded.Load(FormText(std::string("<feeearners><feeearner><calls>") + c.text +
                                     "</calls></feeearner></feeearners><fasitems><fasitem><hearingunits>" + c.text +
                                     "</hearingunits></fasitem></fasitems><counsel><counsel><vat>" + c.text +
                                     "</vat></counsel></counsel>")));
    EXPECT_EQ(loaded.form.FeeEarner(1)->Calls(), c.whole) << c.text;
    EXPECT_EQ(loaded.form.FASItem(1)->HearingUnits(), c.whole) << c.text;
    EXPECT_EQ(loaded.form.Counsel(1)->VAT(), c.flag) << c.text;
    // Read, the texts are kept as they were.
    EXPECT_EQ(loaded.form.Counsel(1)->GetRaw("vat"), c.text);
  }
}

TEST(ClaimFormItems, AGroupsFeeEarnersAndCountsAreFoundAtEachRead) {
  FakeContext fakes;
  clsCL1Form form;
  const auto group = form.AddFeeEarnerGroup();
  const auto other = form.AddFeeEarnerGroup();
  EXPECT_TRUE(group->FeeEarnersCollection().empty());
  EXPECT_EQ(group->Calls(), 0);
  for (long calls : {3L, 4L}) {
    const auto fe = form.AddFeeEarner();
    fe->GroupUniqueID(group->UniqueID());
    fe->Calls(calls);
    fe->LettersIn(1);
  }
  const auto elsewhere = form.AddFeeEarner();
  elsewhere->GroupUniqueID(other->UniqueID());
  // A large count in the other group, so that a sum over all fee earners of the form would stand
  // out.
  elsewhere->Calls(100);
  const auto lower = form.AddFeeEarner();
  // Differs from the group's ID only in case and must not match. This fee earner has no calls, so
  // the size check below, not the sums, would show a wrong match.
  lower->GroupUniqueID("id1");
  EXPECT_EQ(group->Calls(), 7);
  EXPECT_EQ(group->LettersIn(), 2);
  EXPECT_EQ(group->LettersOut(), 0);
  const auto added = form.AddFeeEarner();
  added->GroupUniqueID(group->UniqueID());
  added->Calls(5);
  EXPECT_EQ(group->Calls(), 12);
  EXPECT_EQ(group->FeeEarnersCollection().size(), 3u);
  // A group numbers its own fee earners from 1, apart from the form's list: this one is third in
  // the group but fifth in the form. Past the end the result is null.
  EXPECT_EQ(group->FeeEarner(3), added);
  EXPECT_EQ(group->FeeEarner(4), nullptr);
  EXPECT_EQ(added->GroupReference(), group->Reference());
  // Removes the form's first fee earner, the one with 3 calls, leaving 4 and 5.
  form.DeleteFeeEarner(1);
  EXPECT_EQ(group->Calls(), 9);

  // Two groups of one ID: both list its fee earners; they belong to the first.
  LoadedForm loaded;
  ASSERT_TRUE(loaded.Load(FormText(
      "<feeearnergroups><feeearnergroup><uniqueid>ID1</uniqueid><reference>A</reference></feeearnergroup>"
      "<feeearnergroup><uniqueid>ID1</uniqueid><reference>B</reference></feeearnergroup></feeearnergroups>"
      "<feeearners><feeearner><groupuniqueid>ID1</groupuniqueid><calls>2</calls></feeearner></feeearners>")));
  EXPECT_EQ(loaded.form.FeeEarnerGroup(2)->Calls(), 2);
  EXPECT_EQ(loaded.form.FeeEarner(1)->GroupReference(), "A");
}

// The total is rate times units, a bolt-on percentage of that, then the fixed amounts: 52.50 times
// 3 is 157.50, 25 per cent adds 39.375, the bundle 10.00, which makes 206.875. Unlike a time
// item's claim, it is not rounded to pence.
TEST(ClaimFormItems, FASTotalKeepsFourPlacesAndFailsOnAnAmountThatIsNoNumber) {
  FakeContext fakes;
  clsCL1FASItem item;
  EXPECT_THROW(item.Total(), ConversionError);
  item.RateForUnits("52.50");
  item.HearingUnits(3);
  item.BoltOnClaimed("25");
  item.CourtBundlePayment("10.00");
  item.SettlementFee("0");
  item.ExceptionalTravel("0");
  EXPECT_EQ(item.Total(), M("206.875"));
  // VAT and the time spent are recorded on the item but do not enter its total.
  item.VATForFAS("41.38");
  item.ActualTimeSpent(90);
  EXPECT_EQ(item.Total(), M("206.875"));
  // An empty bolt-on counts as 0, leaving 157.50 plus 10.00, whereas an empty settlement fee below
  // throws.
  item.BoltOnClaimed("");
  EXPECT_EQ(item.Total(), M("167.50"));
  for (const char* bad : {"", "ten", "1O.00"}) {
    item.SettlementFee(bad);
    EXPECT_THROW(item.Total(), ConversionError) << bad;
  }
  // A valid fee again, so that the overflow is reached and not the conversion error. The product,
  // 9 followed by 17 zeros, is more than Money holds and must throw instead of wrapping.
  item.SettlementFee("0");
  item.RateForUnits("900000000000000");
  item.HearingUnits(1000);
  EXPECT_THROW(item.Total(), MoneyOverflow);
  item.dDate("");
  EXPECT_EQ(item.DDateSerial(), "");
}

TEST(ClaimFormItems, NewItemsCarryTheirTemplates) {
  FakeContext fakes;
  const clsCL1ScheduleOfTimeItem time;
  // The order of the names is compared as well as their presence, so moving an element in the
  // template fails here.
  EXPECT_EQ(ChildNames(time.XMLNode().Raw()),
            (std::vector<std::string>{"orderid", "feeearneruniqueid", "ddate", "code", "description", "ttime",
                                      "advocacy", "counsel", "travel", "waiting", "usehourlyrate",
                                      "includeinenhancements", "enhancementuniqueid"}));
  const clsCL1Disbursement disbursement;
  EXPECT_EQ(disbursement.XMLOutput(),
            "<disbursement><orderid/><counsel>False</counsel><counseluniqueid/><dateofwork/><description/>"
            "<amount>0.00</amount><vat>0.00</vat></disbursement>");
  const clsCL1FeeEarner feeEarner;
  EXPECT_EQ(feeEarner.XMLOutput(),
            "<feeearner><orderid/><uniqueid/><reference/><groupuniqueid/><calls>0</calls><lettersin>0</lettersin>"
            "<lettersout>0</lettersout></feeearner>");
  const clsCL1ExpertInvoice invoice;
  for (const auto& amount : {invoice.PreparationHourlyRate(), invoice.TotalPrepCost(),
                             invoice.CourtAttendanceHourlyRate(), invoice.TotalCourtCost(), invoice.TravelTimeCosts(),
                             invoice.OtherCosts(), invoice.NetAmount(), invoice.VATAmount()})
    EXPECT_EQ(amount, "0.00");
  EXPECT_FALSE(invoice.PriorAuthorityObtained());
  // A percentage starts as 0, without the two decimals that amounts start with.
  EXPECT_EQ(clsCL1JointInstruction().PercentApportioned(), "0");
  EXPECT_EQ(clsCL1FASItem().OrderID(), 0);
  EXPECT_EQ(ChildNames(clsCL1FeeEarnerGroup().XMLNode().Raw()).size(), 14u);
  EXPECT_EQ(clsCL1Counsel().XMLOutput(),
            "<counsel><orderid/><uniqueid/><name/><accountnumber/><vat>False</vat></counsel>");
  EXPECT_EQ(clsCL1Enhancement().Rate(), "0.00");
}

TEST(ClaimFormItems, YesAndNoBoxesAndOtherFieldsAreIndependent) {
  FakeContext fakes;
  clsCL1Form form;
  // A Yes and a No box are two stored flags; setting one neither clears nor sets the other, so
  // both can be true at once. The form leaves it to its user to keep them consistent.
  form.PreviousAdvice->LegalHelpYes(true);
  form.PreviousAdvice->LegalHelpNo(true);
  form.DetailsOfCostsAwarded->LeaveYes(true);
  form.ActualCostsIncurred->PrivateLawPreviousClaimYes(true);
  form.NatureOfProceedings->OtherProvidersNo(true);
  form.DebtorsDetails->SelfEmployed(true);
  form.CounselOutstandingClaims->OutstandingClaimsYes(true);
  // The next two fields have namesakes in other sections, OutcomeOfCase and ClientDetails, which
  // must stay empty.
  form.CaseInformation->IssueOfProceedingsDate("01/02/2010");
  form.DebtorsDetails->Title("Mr");
  EXPECT_TRUE(form.PreviousAdvice->LegalHelpYes());
  EXPECT_TRUE(form.PreviousAdvice->LegalHelpNo());
  EXPECT_FALSE(form.DetailsOfCostsAwarded->LeaveNo());
  EXPECT_FALSE(form.ActualCostsIncurred->PrivateLawPreviousClaimNo());
  EXPECT_FALSE(form.NatureOfProceedings->OtherProvidersYes());
  EXPECT_FALSE(form.DebtorsDetails->Employed());
  EXPECT_FALSE(form.DebtorsDetails->UnEmployed());
  EXPECT_EQ(form.OutcomeOfCase->IssueOfProceedingsDate(), "");
  EXPECT_EQ(form.ClientDetails->Title(), "");
  const XmlNode root = LoadXMLRoot(form.XMLOutput(), "qmkform");
  // This section has an element of the same name as the one set through CounselOutstandingClaims.
  // Since pugixml gives an empty string for an absent element, False also proves that the element
  // was written.
  EXPECT_STREQ(root.Raw().child("counselunderfgf").child("outstandingclaimsyes").text().get(), "False");

  form.OutcomeOfCase->StageOfCaseEnd(-1);
  EXPECT_EQ(form.OutcomeOfCase->GetRaw("stageofcaseend"), "-1");
  EXPECT_EQ(form.OutcomeOfCase->StageOfCaseEnd(), -1);
  form.ActualCostsIncurred->FixedFee("750.00");
  EXPECT_EQ(form.ActualCostsIncurred->GetRaw("fixedfee"), "750%2E00");
  form.ActualCostsIncurred->PrivateLawcourtFamilyProceeding(true);
  EXPECT_EQ(form.ActualCostsIncurred->GetRaw("privatelawcourtfamilyproceeding"), "True");
  form.NatureOfProceedings->OtherPubicLawChildren(true);
  // The lookup uses the element name exactly as spelt here, so the spelling is part of the stored
  // form and has to match the template.
  EXPECT_EQ(form.NatureOfProceedings->GetRaw("otherpubiclawchildren"), "True");
  form.DetailsOfWork->DetailsOfCase("a\tb\r\nc");
  // A tab is stored as a plus sign, just like a space, and therefore comes back as a space; the
  // line break is escaped byte by byte and survives.
  EXPECT_EQ(form.DetailsOfWork->GetRaw("detailsofcase"), "a+b%0D%0Ac");
  EXPECT_EQ(form.DetailsOfWork->DetailsOfCase(), "a b\r\nc");
}

}  // namespace
}  // namespace qv
