/*
 * Fills claim forms, imports them into a new bill and checks what the bill then holds, which
 * values the import reports, and how the bill is priced or written back. Most tests use the Import
 * fixture: the form is filled first, Run imports it into the fixture's part and returns the values
 * to check, and ValuesToCheckMessage turns those into the text of a message box. Identifiers in
 * the form mean nothing in the bill, so references between entries pass through the import's map.
 * Later tests go through files, the generation of the bill and the export, to show that the
 * message, the prices and the written form agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "claimform/ClaimFormSupport.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Dates.h"
#include "claimform/mdCL1Export.h"
#include "claimform/mdCL1Import.h"
#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"
#include "support/BillBuilder.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;
using testing::SaveAsWrittenByHand;
using testing::TempFolder;

// The two conversions do not mirror each other exactly: several claim form texts become the
// undated 01/01/1700, and that goes back as 31/12/29 alone.
TEST(CL1Dates, ClaimFormDatesBecomeBillDatesAndBack) {
  struct Case {
    const char* cl1;
    const char* bill;
  };
  // Two-digit years 00 and 09 fall in this century, 30 and 99 in the last. 31/12/29 is the mark
  // for undated work and not a date. A day that does not exist, such as 32/01/09, gives undated
  // too, and single digits are padded.
  for (const Case& c : std::vector<Case>{{"31/12/29", "01/01/1700"},
                                         {"", "01/01/1700"},
                                         {"15/03/09", "15/03/2009"},
                                         {"1/2/00", "01/02/2000"},
                                         {"31/12/30", "31/12/1930"},
                                         {"28/02/99", "28/02/1999"},
                                         {"32/01/09", "01/01/1700"},
                                         {"not a date", "01/01/1700"}})
    EXPECT_EQ(BillDateFromCL1(c.cl1), c.bill) << c.cl1;
  // An empty date and 01/01/1700 both mean undated in the bill, so both give the same mark.
  for (const Case& c : std::vector<Case>{{"31/12/29", "01/01/1700"},
                                         {"31/12/29", ""},
                                         {"15/03/09", "15/03/2009"},
                                         {"01/02/00", "01/02/2000"},
                                         {"31/12/30", "31/12/1930"}})
    EXPECT_EQ(CL1DateFromBill(c.bill), c.cl1) << c.bill;
}

// A new bill of one part and a claim form to import into it.
struct Import {
  // The order of the members matters: the part is made by the builder, which must come before it,
  // and the fakes are in place before the form and the bill.
  FakeContext fakes;
  clsCL1Form form;
  BillBuilder b;
  std::shared_ptr<clsPROPart> part = b.Part("Part 1");
  CL1ImportIdMap map;

  // Adds an item of half an hour and returns it, so a test can change it before Run. It has no fee
  // earner unless the test gives it one.
  std::shared_ptr<clsCL1ScheduleOfTimeItem> Item(const std::string& code, const std::string& date,
                                                 const std::string& description = "") {
    auto item = form.AddScheduleOfTimeItem();
    item->Code(code);
    item->dDate(date);
    item->Description(description);
    item->TTime("00:30");
    return item;
  }
  // Imports into the part that already exists and does not make one. The returned list names
  // values that need checking; tests that are not about them ignore it.
  std::vector<CL1ValueToCheck> Run() { return ImportCL1(form, b.Bill(), *part, map); }
  // Keeps the order of the part's collection, which the tests on first use depend on.
  std::vector<std::string> PartyNames() const {
    std::vector<std::string> names;
    for (const auto& p : part->PartiesCollection()) names.push_back(p->Name());
    return names;
  }
};

TEST(CL1Import, CourtNotesAndNarrative) {
  struct Case {
    const char* court;
    const char* details;
    const char* enhancement;
    const char* billCourt;
    const char* narrative;
  };
  // The court is put in capitals after "IN THE ", even when it is empty. Each text of the
  // narrative is followed by a blank line. With details but no enhancement text both blank lines
  // stay, giving four line ends in a row; with enhancement text alone the details leave nothing,
  // and with neither the narrative is empty.
  for (const Case& c : std::vector<Case>{
           {"Leeds County Court", "Case", "Enh", "IN THE LEEDS COUNTY COURT", "Case\r\n\r\nEnh\r\n\r\n"},
           {"", "Case", "", "IN THE ", "Case\r\n\r\n\r\n\r\n"},
           {"x", "", "Enh", "IN THE X", "Enh\r\n\r\n"},
           {"x", "", "", "IN THE X", ""}}) {
    Import t;
    t.form.CaseInformation->NameOfCourt(c.court);
    t.form.DetailsOfWork->DetailsOfCase(c.details);
    t.form.DetailsOfWork->DetailsOfEnhancement(c.enhancement);
    t.form.Notes("Some notes");
    t.Run();
    EXPECT_EQ(t.b.Bill().Court(), c.billCourt);
    EXPECT_EQ(t.b.Bill().Narrative(), c.narrative);
    EXPECT_EQ(t.b.Bill().Notes(), "Some notes");
  }
}

// Both the type and the exceptional mark are needed, and the type is matched with its capitals:
// "claim1a" brings in no fee.
TEST(CL1Import, FixedFeeOnlyForAnExceptionalClaim1A) {
  struct Case {
    const char* formType;
    bool exceptional;
    bool fixedFee;
  };
  for (const Case& c : std::vector<Case>{
           {"Claim1A", true, true}, {"Claim1A", false, false}, {"Claim1", true, false}, {"claim1a", true, false}}) {
    Import t;
    t.form.FormType(c.formType);
    t.form.ActualCostsIncurred->ExceptionalCaseYes(c.exceptional);
    t.form.ActualCostsIncurred->FixedFee("632.00");
    t.Run();
    ASSERT_EQ(t.part->ChronologyStepsCollection().size(), c.fixedFee ? 1u : 0u) << c.formType;
    // The fee sits on a step without a date, and the markers for unknown dates are switched off
    // when it is imported. In the other cases they are on.
    EXPECT_EQ(t.part->ShowUnknownDateMarkersOnChronology(), !c.fixedFee);
    // Without a fee there is no step, and the lines below would index an empty list.
    if (!c.fixedFee) continue;
    const auto& step = t.part->ChronologyStep(1);
    EXPECT_EQ(step->dDate(), "01/01/1700");
    ASSERT_EQ(step->BulkProfitCostsItemsCollection().size(), 1u);
    const auto& fee = step->BulkProfitCostsItem(1);
    EXPECT_EQ(fee->Description(), "Fixed Fee");
    EXPECT_EQ(fee->Amount(), "632.00");
    EXPECT_TRUE(fee->CLS());
  }
}

TEST(CL1Import, GroupsRatesFeeEarnersCounselAndEnhancements) {
  Import t;
  t.b.Part("Part 2");  // rates of another part stay as they were
  auto group = t.form.AddFeeEarnerGroup();
  group->Reference("A");
  group->Name("Partner");
  group->Enhance(true);
  group->EnhancementRate("15");
  // Seven different values, so two rates stored in each other's place cannot go unnoticed.
  const std::vector<std::string> rates{"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00"};
  group->HourlyRate(rates[0]);
  group->CallsRate(rates[1]);
  group->LettersInRate(rates[2]);
  group->LettersOutRate(rates[3]);
  group->AdvocacyRate(rates[4]);
  group->CounselRate(rates[5]);
  group->TravelAndWaitingRate(rates[6]);
  for (const char* ref : {"JS", "AB"}) {
    auto fe = t.form.AddFeeEarner();
    fe->Reference(ref);
    // The form's identifier of the group. The bill's fee earner must end up with the identifier of
    // the bill's own group.
    fe->GroupUniqueID(group->UniqueID());
  }
  auto counsel = t.form.AddCounsel();
  counsel->Name("Miss X");
  counsel->VAT(true);
  auto enhancement = t.form.AddEnhancement();
  enhancement->Name("Complexity");
  enhancement->Rate("50");
  t.Run();

  const clsPROBill& bill = t.b.Bill();
  ASSERT_EQ(bill.FeeEarnerGroupsCollection().size(), 1u);
  const auto& g = bill.FeeEarnerGroup(1);
  EXPECT_EQ(g->Reference(), "A");
  EXPECT_EQ(g->Name(), "Partner");
  EXPECT_TRUE(g->CLS());
  EXPECT_TRUE(g->Enhance());
  EXPECT_EQ(g->EnhancementRate(), "15.00");  // as the percentage box stores it
  // The rates go to the rate set of the part imported into, so they are looked up by that part.
  // The check that it exists comes before it is read.
  const auto set = g->RateSetByPartUniqueID(t.part->UniqueID());
  ASSERT_TRUE(set);
  EXPECT_EQ((std::vector<std::string>{set->HourlyRate(), set->CallsRate(), set->LettersInRate(),
                                      set->LettersOutRate(), set->AdvocacyRate(), set->CounselRate(),
                                      set->TravelAndWaitingRate()}),
            rates);
  ASSERT_EQ(bill.FeeEarnersCollection().size(), 2u);
  EXPECT_EQ(bill.FeeEarner(1)->Reference(), "JS");
  EXPECT_EQ(bill.FeeEarner(2)->GroupUniqueID(), g->UniqueID());
  ASSERT_EQ(bill.CounselCollection().size(), 1u);
  EXPECT_EQ(bill.Counsel(1)->Name(), "Miss X");
  EXPECT_TRUE(bill.Counsel(1)->VAT());
  EXPECT_TRUE(t.part->Enhance());
  ASSERT_EQ(t.part->EnhancementsCollection().size(), 1u);
  EXPECT_EQ(t.part->Enhancement(1)->Name(), "Complexity");
  // The "50" of the form gains its decimals here, as the group's enhancement rate does.
  EXPECT_EQ(t.part->Enhancement(1)->Rate(), "50.00");
  // The map leads from the form's identifier to the bill's, which is how time items later find
  // their enhancement.
  EXPECT_EQ(t.map.Lookup(enhancement->UniqueID()), t.part->Enhancement(1)->UniqueID());
}

// The part is set to enhance and the Communications party is made whether or not the form has any
// enhancement, fee earner or count.
TEST(CL1Import, EmptyFormStillEnhancesAndCountsCommunications) {
  Import t;
  t.Run();
  EXPECT_TRUE(t.part->Enhance());
  EXPECT_EQ(t.PartyNames(), std::vector<std::string>{"Communications"});
}

// Codes starting with A become attendances of a party chosen by the rest of the code. A party is
// made when its first item comes up, so the order of the items sets the order of the parties.
TEST(CL1Import, AttendancePartiesByFirstUseWithUnknownCodesOnOther) {
  struct Case {
    std::vector<std::string> codes;
    std::vector<std::string> parties;
    std::vector<std::size_t> attendances;
  };
  // In the second case AXX is unknown and makes Other, ACL makes Client, and AZZ joins Other,
  // which gives 2 and 1. In the last case "acl", the empty code and XYZ produce no party, so
  // Client has the one attendance from ACL: codes are matched with their capitals.
  for (const Case& c : std::vector<Case>{
           {{"AOS", "ACL", "AOS"}, {"Other Side", "Client"}, {2, 1}},
           {{"AXX", "ACL", "AZZ"}, {"Other", "Client"}, {2, 1}},
           {{"ACL", "AXX", "AOT"}, {"Client", "Other"}, {1, 2}},
           {{"acl", "", "XYZ", "ACL"}, {"Client"}, {1}}}) {
    Import t;
    for (const auto& code : c.codes) t.Item(code, "15/03/09");
    t.Run();
    auto names = t.PartyNames();
    // Communications is made after the parties of the time items, so it is checked and taken off
    // before the rest is compared.
    ASSERT_EQ(names.back(), "Communications");
    names.pop_back();
    EXPECT_EQ(names, c.parties);
    for (std::size_t i = 0; i < c.attendances.size(); ++i)
      EXPECT_EQ(t.part->Party(static_cast<long>(i + 1))->AttendancesCollection().size(), c.attendances[i]);
  }
}

// Codes starting with H go to the chronology, with one step for each date. Steps stand in the
// order their dates first come up, not in date order, so the 15th precedes the 14th here.
TEST(CL1Import, ChronologyStepsByDateInOrderOfFirstUse) {
  Import t;
  t.Item("HOT", "15/03/09", "Hearing");
  t.Item("HOT", "15/03/09");
  t.Item("Hxx", "14/03/09");
  t.Item("HOT", "31/12/29");
  // An empty date and the mark 31/12/29 mean the same, so both items share the third step.
  t.Item("HOT", "");
  t.Run();
  const auto& steps = t.part->ChronologyStepsCollection();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0]->dDate(), "15/03/2009");
  EXPECT_EQ(steps[1]->dDate(), "14/03/2009");
  EXPECT_EQ(steps[2]->dDate(), "01/01/1700");
  ASSERT_EQ(steps[0]->AttendancesCollection().size(), 2u);
  EXPECT_EQ(steps[0]->Attendance(1)->Description(), "Hearing");
  // An item with no description of its own is given "Engaged".
  EXPECT_EQ(steps[0]->Attendance(2)->Description(), "Engaged");
  EXPECT_EQ(steps[0]->Attendance(2)->dDate(), "15/03/2009");
  EXPECT_EQ(steps[2]->AttendancesCollection().size(), 2u);
  // Undated work alone leaves the markers on; they are switched off only with the fixed fee.
  EXPECT_TRUE(t.part->ShowUnknownDateMarkersOnChronology());
  // A date that is present returns the very step that exists, compared as a pointer, and the count
  // that follows shows none was added.
  EXPECT_EQ(ChronologyStepByDate(*t.part, "14/03/2009"), steps[1]);
  EXPECT_EQ(t.part->ChronologyStepsCollection().size(), 3u);
  // A date that is not present makes a new step, added at the end with the next number, 4 after
  // the three imported ones.
  const auto made = ChronologyStepByDate(*t.part, "16/03/2009");
  EXPECT_EQ(t.part->ChronologyStepsCollection().size(), 4u);
  EXPECT_EQ(made->OrderID(), 4);
}

// Codes starting with D, R or O become documents items. The item's own description is kept; only
// when it is empty is the text for the code used, and an unknown code such as DXX then leaves it
// empty.
TEST(CL1Import, DocumentsItemDescriptions) {
  struct Case {
    const char* code;
    const char* description;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"RES", "", "Reserach"},
                                         {"DAN", "", "Attendance note / note"},
                                         {"ROP", "", "Counsel's report"},
                                         {"DXX", "", ""},
                                         {"OXX", "Own words", "Own words"},
                                         {"DST", "Own words", "Own words"}}) {
    Import t;
    t.Item(c.code, "15/03/09", c.description);
    t.Run();
    ASSERT_EQ(t.part->DocumentsItemsCollection().size(), 1u) << c.code;
    EXPECT_EQ(t.part->DocumentsItem(1)->Description(), c.expected) << c.code;
    EXPECT_EQ(t.part->DocumentsItem(1)->dDate(), "15/03/2009");
  }
}

// The form has separate marks for travel and waiting, while the bill has one for both. That one
// wins over advocacy, and so does counsel.
TEST(CL1Import, AttendanceFlags) {
  struct Case {
    bool travel, waiting, advocacy, counsel;
    bool travelAndWaiting, billAdvocacy;
  };
  // Waiting with advocacy gives travel and waiting only, and advocacy with counsel gives counsel
  // only. Advocacy survives just in the last row, where it stands alone.
  for (const Case& c : std::vector<Case>{{false, true, true, false, true, false},
                                         {true, false, false, false, true, false},
                                         {false, false, true, true, false, false},
                                         {false, false, true, false, false, true}}) {
    Import t;
    auto item = t.Item("ACL", "15/03/09");
    item->Travel(c.travel);
    item->Waiting(c.waiting);
    item->Advocacy(c.advocacy);
    item->Counsel(c.counsel);
    t.Run();
    const auto& a = t.part->Party(1)->Attendance(1);
    EXPECT_EQ(a->TravelAndWaiting(), c.travelAndWaiting);
    EXPECT_EQ(a->Advocacy(), c.billAdvocacy);
    EXPECT_EQ(a->Counsel(), c.counsel);
    // The import does not set this mark for any of these combinations.
    EXPECT_FALSE(a->TimedTelephoneAttendance());
  }
}

TEST(CL1Import, IdentifiersGoThroughTheMap) {
  Import t;
  auto group = t.form.AddFeeEarnerGroup();
  auto fe = t.form.AddFeeEarner();
  fe->GroupUniqueID(group->UniqueID());
  auto enhancement = t.form.AddEnhancement();
  auto counsel = t.form.AddCounsel();
  auto included = t.Item("ACL", "15/03/09");
  included->FeeEarnerUniqueID(fe->UniqueID());
  included->IncludeInEnhancements(true);
  included->EnhancementUniqueID(enhancement->UniqueID());
  auto notIncluded = t.Item("DAN", "15/03/09");
  // No fee earner of the form has this identifier, so the map finds nothing and the bill's field
  // is left empty instead of keeping an identifier that leads nowhere.
  notIncluded->FeeEarnerUniqueID("ID999");
  // The enhancement exists, but the item is not marked as included, so its identifier is dropped.
  notIncluded->EnhancementUniqueID(enhancement->UniqueID());
  auto d = t.form.AddDisbursement();
  d->Description("Counsel's fee");
  d->Amount("100.00");
  d->VAT("20.00");
  d->Counsel(true);
  d->CounselUniqueID(counsel->UniqueID());
  t.Run();

  // ACL makes Client the first party, so the included item is found there, while the DAN item goes
  // to the documents.
  const auto& a = t.part->Party(1)->Attendance(1);
  EXPECT_EQ(a->FeeEarnerUniqueID(), t.b.Bill().FeeEarner(1)->UniqueID());
  EXPECT_TRUE(a->IncludeInEnhancements());
  EXPECT_EQ(a->EnhancementUniqueID(), t.part->Enhancement(1)->UniqueID());
  const auto& doc = t.part->DocumentsItem(1);
  EXPECT_EQ(doc->FeeEarnerUniqueID(), "");
  EXPECT_EQ(doc->EnhancementUniqueID(), "");
  // The form's disbursements have no party or step, so they become other disbursements of the part
  // itself.
  ASSERT_EQ(t.part->OtherDisbursementsCollection().size(), 1u);
  const auto& od = t.part->OtherDisbursement(1);
  EXPECT_EQ(od->Description(), "Counsel's fee");
  EXPECT_EQ(od->Amount(), "100.00");
  EXPECT_EQ(od->VAT(), "20.00");
  EXPECT_TRUE(od->CLS());
  EXPECT_TRUE(od->Counsel());
  EXPECT_EQ(od->CounselUniqueID(), t.b.Bill().Counsel(1)->UniqueID());
}

TEST(CL1Import, CommunicationsCountsAndSwitches) {
  Import t;
  auto group = t.form.AddFeeEarnerGroup();
  auto grouped = t.form.AddFeeEarner();
  grouped->Reference("JS");
  grouped->GroupUniqueID(group->UniqueID());
  grouped->Calls(3);
  grouped->LettersIn(4);
  grouped->LettersOut(5);
  auto stray = t.form.AddFeeEarner();  // in no group: its counts are passed over
  stray->Reference("ZZ");
  stray->Calls(9);
  auto enhancement = t.form.AddEnhancement();
  // The three kinds cover the three outcomes: switched on with a known enhancement, switched off
  // with one given, and switched on with an unknown identifier.
  t.form.Communications->EnhanceCalls(true);
  t.form.Communications->CallsEnhancementUniqueID(enhancement->UniqueID());
  t.form.Communications->EnhanceLettersIn(false);
  t.form.Communications->LettersInEnhancementUniqueID(enhancement->UniqueID());
  t.form.Communications->EnhanceLettersOut(true);
  t.form.Communications->LettersOutEnhancementUniqueID("ID404");
  t.Run();

  // The fee earner without a group is not brought into the bill at all, so the first one in the
  // bill is the grouped one.
  ASSERT_EQ(t.b.Bill().FeeEarnersCollection().size(), 1u);
  // The form has no time items, so no other party comes before Communications.
  const auto& party = t.part->Party(1);
  EXPECT_EQ(party->Name(), "Communications");
  const auto counter = party->CommsCounterByFeeEarnerUniqueID(t.b.Bill().FeeEarner(1)->UniqueID());
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->Calls(), 3);
  EXPECT_EQ(counter->LettersIn(), 4);
  EXPECT_EQ(counter->LettersOut(), 5);
  EXPECT_TRUE(party->EnhanceCLSCalls());
  EXPECT_EQ(party->CLSCallsEnhancementUniqueID(), t.part->Enhancement(1)->UniqueID());
  EXPECT_FALSE(party->EnhanceCLSLettersIn());
  // The identifier of an existing enhancement is dropped because the switch is off.
  EXPECT_EQ(party->CLSLettersInEnhancementUniqueID(), "");
  EXPECT_TRUE(party->EnhanceCLSLettersOut());
  // The switch stays on though its identifier could not be translated; only the identifier is
  // emptied.
  EXPECT_EQ(party->CLSLettersOutEnhancementUniqueID(), "");
}

TEST(CL1Import, ListsAreReadInOrderIdOrderWhateverTheGaps) {
  Import t;
  auto late = t.Item("ACL", "15/03/09", "third");
  auto first = t.Item("ACL", "15/03/09", "first");
  auto second = t.Item("ACL", "15/03/09", "second");
  // The numbers 7, 2 and 2 have a gap, do not start at 1 and repeat. Items are read by number, and
  // the two with the same number keep the order they were added in, so the item added first comes
  // out third.
  late->OrderID(7);
  first->OrderID(2);
  second->OrderID(2);
  t.Run();
  std::vector<std::string> order;
  for (const auto& a : t.part->Party(1)->AttendancesCollection()) order.push_back(a->Description());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

// A number that the field's box in the dialogs takes is stored as the box
// stores it, whatever the bill would make of the text ("1,234.50" and "£95"
// as "1234.50" and "95.00"), and is not named. A value that the box refuses,
// or a date that does not read as one, is named with its item, its field and
// its text as written (and then what the field takes), and the bill keeps
// that text where its field can hold it (a count and a date are read as the
// claim form reads them). Empty fields are noughts to the boxes, and the
// undated marks are not named.
TEST(CL1Import, NamesValuesThatDoNotReadAsTheirFieldOrThatItsBoxRefuses) {
  // One of each item, every value readable.
  struct Form : Import {
    // These run after the members of Import have been built, so the form and its helper can be
    // used here.
    std::shared_ptr<clsCL1FeeEarnerGroup> group = form.AddFeeEarnerGroup();
    std::shared_ptr<clsCL1FeeEarner> feeEarner = form.AddFeeEarner();
    std::shared_ptr<clsCL1Enhancement> enhancement = form.AddEnhancement();
    std::shared_ptr<clsCL1ScheduleOfTimeItem> time = Item("HCS", "15/03/09", "Attending client");
    std::shared_ptr<clsCL1Disbursement> disbursement = form.AddDisbursement();
    Form() {
      // The type and the exceptional mark are both needed for the fixed fee to be imported at all,
      // and without it the fee cases would have nothing to read.
      form.FormType("Claim1A");
      form.ActualCostsIncurred->ExceptionalCaseYes(true);
      form.ActualCostsIncurred->FixedFee("632.00");
      group->Name("Partner");
      group->HourlyRate("95.50");
      feeEarner->Reference("JS");
      feeEarner->GroupUniqueID(group->UniqueID());
      feeEarner->Calls(3);
      enhancement->Name("Urgency");
      enhancement->Rate("25");
      disbursement->Description("Court fee");
      disbursement->Amount("50.00");
    }
    // The bill's attendance made from the time item.
    std::shared_ptr<clsPROAttendance> Attendance() const {
      // The fixed fee makes a step without attendances, so the first step is not the time item's.
      // The search skips steps that have none.
      for (const auto& step : part->ChronologyStepsCollection())
        if (!step->AttendancesCollection().empty()) return step->Attendance(1);
      return nullptr;
    }
  };
  // Ties a field's name in the message to the way a text is put into the form before the import
  // and read from the bill after it.
  struct Field {
    std::string item, name;
    std::function<void(Form&, const std::string&)> write;
    // What the bill holds of it.
    std::function<std::string(Form&)> imported;
  };
  const Field fixedFee{"Actual costs incurred", "fixed fee",
                       [](Form& f, const std::string& v) { f.form.ActualCostsIncurred->FixedFee(v); },
                       [](Form& f) { return f.part->ChronologyStep(1)->BulkProfitCostsItem(1)->Amount(); }};
  const Field hourlyRate{"Fee earner group 1 (Partner)", "hourly rate",
                         [](Form& f, const std::string& v) { f.group->HourlyRate(v); },
                         [](Form& f) {
                           return f.b.Bill().FeeEarnerGroup(1)->RateSetByPartUniqueID(f.part->UniqueID())->HourlyRate();
                         }};
  const Field groupUplift{"Fee earner group 1 (Partner)", "enhancement rate",
                          [](Form& f, const std::string& v) { f.group->EnhancementRate(v); },
                          [](Form& f) { return f.b.Bill().FeeEarnerGroup(1)->EnhancementRate(); }};
  const Field enhancementRate{"Enhancement 1 (Urgency)", "rate",
                              [](Form& f, const std::string& v) { f.enhancement->Rate(v); },
                              [](Form& f) { return f.part->Enhancement(1)->Rate(); }};
  const Field time{"Schedule of time item 1 (Attending client)", "time",
                   [](Form& f, const std::string& v) { f.time->TTime(v); },
                   [](Form& f) { return f.Attendance()->TTime(); }};
  const Field date{"Schedule of time item 1 (Attending client)", "date",
                   [](Form& f, const std::string& v) { f.time->dDate(v); },
                   [](Form& f) { return f.Attendance()->dDate(); }};
  const Field amount{"Disbursement 1 (Court fee)", "amount",
                     [](Form& f, const std::string& v) { f.disbursement->Amount(v); },
                     [](Form& f) { return f.part->OtherDisbursement(1)->Amount(); }};
  const Field vat{"Disbursement 1 (Court fee)", "VAT",
                  [](Form& f, const std::string& v) { f.disbursement->VAT(v); },
                  [](Form& f) { return f.part->OtherDisbursement(1)->VAT(); }};
  // Whole numbers are written as plain text, so the text is put in as such.
  const Field calls{"Fee earner 1 (JS)", "calls",
                    [](Form& f, const std::string& v) { f.feeEarner->XMLNode().SelectChild("calls").SetText(v); },
                    [](Form& f) {
                      return std::to_string(
                          f.part->Party(1)->CommsCounterByFeeEarnerUniqueID(f.b.Bill().FeeEarner(1)->UniqueID())->Calls());
                    }};

  // What the boxes of the fields take, where they refuse the value.
  const std::string anyAmount = "a number from -999,999,999.99 to 999,999,999.99";
  // Three money rules come into play: fees, amounts and VAT may be below 0, rates may not, and
  // both stop at the same top value.
  const std::string notNegative = "a number from 0.00 to 999,999,999.99";
  const std::string count = "a whole number from 0 to 2,147,483,647";
  const std::string aTime = "a time in hours and minutes, such as 1:30";
  using enum CL1ValueReading;
  // Holds a reference to one of the fields above, which must outlive the list of cases. An empty
  // inBill stands for the text itself, so a row like the empty time expects an empty field.
  struct Case {
    const Field& field;
    std::string text;
    bool named;
    std::string inBill;  // what the bill holds; the text itself when empty
    CL1ValueReading reading = AsWritten;
    std::string takenAs = {};  // how the bill takes it, where not as written
    std::string takes = {};    // what the field takes, where its box refuses the text
  };
  // A refused text is kept while the reading stops at the first character that does not fit:
  // "12,34x" counts as 12.00 and "1:3o" as 01:03. Accepted texts are converted: "1.5" is a
  // fraction of an hour, 01:30; "90" is whole minutes, also 01:30; "1:75" is an hour and 75
  // minutes, 02:15. Rows marked AsWritten are readable numbers outside the range of the box.
  for (const Case& c : std::vector<Case>{
           {fixedFee, "6x2", true, "", Otherwise, "6.00", anyAmount},
           {fixedFee, "-632.00", false, ""},
           {hourlyRate, "12x", true, "", Otherwise, "12.00", notNegative},
           {hourlyRate, "abc", true, "", Otherwise, "0.00", notNegative},
           {hourlyRate, "12,34x", true, "", Otherwise, "12.00", notNegative},
           // Written as a person types it: stored as the rate box stores it.
           {hourlyRate, "1,234.50", false, "1234.50"},
           {hourlyRate, "\xC2\xA3" "95", false, "95.00"},
           {hourlyRate, " 95.5 ", false, "95.50"},
           {hourlyRate, "", false, "0.00"},
           {hourlyRate, "95.50", false, ""},
           // Read as written, but refused by the rate boxes.
           {hourlyRate, "-95", true, "", AsWritten, "", notNegative},
           {hourlyRate, "1000000000", true, "", AsWritten, "", notNegative},
           // Read as written, and too large for the bill to work with.
           {hourlyRate, "9999999999999999", true, "", TooLargeForTheBill, "", notNegative},
           {groupUplift, "15%", false, "15.00"},
           {groupUplift, "-10", true, "", AsWritten, "", notNegative},
           {enhancementRate, "x", true, "", Otherwise, "0.00", notNegative},
           {enhancementRate, "-2.5", true, "", AsWritten, "", notNegative},
           {enhancementRate, "99999999999999999999999", true, "", TooLargeForTheBill, "", notNegative},
           {enhancementRate, "2.5", false, "2.50"},
           {time, "1:3o", true, "", Otherwise, "01:03", aTime},
           {time, "01:30:00", true, "", Otherwise, "01:30", aTime},
           {time, "one hour", true, "", Otherwise, "00:00", aTime},
           {time, "-0:30", true, "", AsWritten, "", aTime},
           {time, "99999999999", true, "", TooLargeForTheBill, "", aTime},
           // A fraction of an hour and whole minutes, as the time box reads them.
           {time, "1.5", false, "01:30"},
           {time, "90", false, "01:30"},
           {time, "1:75", false, "02:15"},
           {time, "", false, ""},
           {date, "31/02/09", true, "01/01/1700", Otherwise, "undated"},
           {date, "yesterday", true, "01/01/1700", Otherwise, "undated"},
           {date, "31/12/29", false, "01/01/1700"},
           {date, "", false, "01/01/1700"},
           {date, "1/2/2009", false, "01/02/2009"},
           {amount, "12,34x", true, "", Otherwise, "12.00", anyAmount},
           {amount, "99999999999999999999999", true, "", TooLargeForTheBill, "", anyAmount},
           {amount, "-50.00", false, ""},
           {amount, "1,234.50", false, "1234.50"},
           {amount, "\xC2\xA3" "95", false, "95.00"},
           {amount, "-\xC2\xA3" "1,000", false, "-1000.00"},
           {vat, "VAT", true, "", Otherwise, "0.00", anyAmount},
           {vat, "0", false, "0.00"},
           {calls, "3x", true, "3", Otherwise, "3", count},
           {calls, "2.5", true, "2", Otherwise, "2", count},
           {calls, "many", true, "0", Otherwise, "0", count},
           {calls, "-3", true, "-3", Otherwise, "0", count},
           {calls, "7", false, "7"},
           {calls, "4.0", false, "4"},
           {calls, "1,000", false, "1000"},
           {calls, " 12 ", false, "12"},
       }) {
    SCOPED_TRACE(c.field.name + " \"" + c.text + "\"");
    // Every case starts from a form whose values all read, so the one text written next is the
    // only thing that can be reported.
    Form f;
    c.field.write(f, c.text);
    const std::vector<CL1ValueToCheck> toCheck = f.Run();
    // The whole list is compared, so the changed field must be named exactly once and no other
    // field may be named with it.
    if (c.named)
      EXPECT_EQ(toCheck, (std::vector<CL1ValueToCheck>{
                             {c.field.item, c.field.name, c.text, c.reading, c.takenAs, c.takes}}));
    else
      EXPECT_TRUE(toCheck.empty());
    // Checked for named and unnamed values alike: being named does not mean the text is lost.
    EXPECT_EQ(c.field.imported(f), c.inBill.empty() ? c.text : c.inBill);
  }
}

// A trainee's hourly rate of "12x" and calls of "-3": the message says how
// the bill takes each, and the bill's preview prices them so (no calls).
TEST(CL1Import, TheBillPricesValuesToCheckAsTheMessageSays) {
  Import t;
  auto group = t.form.AddFeeEarnerGroup();
  group->Reference("TR");
  group->Name("Trainee");
  group->HourlyRate("12x");
  // Gives calls a price, so a count of -3 taken as it stands would reach the bill as a row of its
  // own.
  group->CallsRate("18.00");
  auto trainee = t.form.AddFeeEarner();
  trainee->Reference("TJ");
  trainee->GroupUniqueID(group->UniqueID());
  // Put in as text because the setter takes a number, and the wording of the message depends on
  // the text in the element.
  trainee->XMLNode().SelectChild("calls").SetText("-3");
  auto time = t.Item("HCS", "15/03/09");
  time->FeeEarnerUniqueID(trainee->UniqueID());
  time->TTime("00:06");

  const std::string message = ValuesToCheckMessage(t.Run());
  // The line break at the start ties the match to the beginning of a line in the list.
  EXPECT_NE(message.find("\r\nFee earner group 1 (Trainee), hourly rate: \"12x\" (the field takes a number from 0.00 "
                         "to 999,999,999.99; the bill takes it as 12.00)"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("\r\nFee earner 1 (TJ), calls: \"-3\" (the field takes a whole number from 0 to "
                         "2,147,483,647; the bill takes it as 0)"),
            std::string::npos)
      << message;

  GenerationEngine engine;
  ASSERT_TRUE(GenerateBill(engine, t.b.Shared()));
  std::string engaged, calls;
  // The time item has no description, so its row begins with "Engaged". Rows that are not visible
  // are not part of what the user sees and are passed over.
  for (const auto& row : engine.BillDocument.Items) {
    if (!row->Visible()) continue;
    if (row->Text.starts_with("Engaged")) engaged = row->ProfitCosts.ToText(2);
    if (row->Text.find("Telephone Call") != std::string::npos) calls = row->Text;
  }
  // 6 minutes at 12.00 an hour; no calls.
  EXPECT_EQ(engaged, "1.20");
  // Still empty, so no visible row for telephone calls was found.
  EXPECT_EQ(calls, "");

}

// A claim form whose counts are below nothing: the message says how the
// bill takes each, and the claim form the bill then writes says just that,
// with no count below nothing.
TEST(CL1Import, ACountBelowNothingIsWrittenBackAsTheMessageSaysTheBillTakesIt) {
  const struct {
    const char* calls;
    const char* lettersIn;
    const char* lettersOut;
  } cases[] = {{"-1", "-4", "2"}, {"-3", "0", "-0"}, {"-2147483648", "5", "-7"}};
  // The texts are chosen so that each kind of count is below 0 in at least one case, next to
  // counts that are not. "-0" has a minus sign but is nought.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.calls) + " " + c.lettersIn + " " + c.lettersOut);
    TempFolder folder;
    Import t;
    auto group = t.form.AddFeeEarnerGroup();
    group->Reference("TR");
    group->Name("Trainee");
    auto trainee = t.form.AddFeeEarner();
    trainee->Reference("TJ");
    trainee->GroupUniqueID(group->UniqueID());
    trainee->XMLNode().SelectChild("calls").SetText(c.calls);
    trainee->XMLNode().SelectChild("lettersin").SetText(c.lettersIn);
    trainee->XMLNode().SelectChild("lettersout").SetText(c.lettersOut);
    // The message is made from the import's own result, before the bill is written back, and is
    // compared with the file further down.
    const std::string message = ValuesToCheckMessage(t.Run());

    const std::string written = folder / "written.cl1";
    t.fakes.messages.answers = {MessageResult::No};
    clsCL1Form exported;
    CL1ExportIdMap exportMap;
    ASSERT_TRUE(ExportCL1File(t.b.Bill(), written, exported, exportMap));
    // No element's text in the whole file may start with a minus sign, not just the three counts.
    EXPECT_EQ(TempFolder::Get(written).find(">-"), std::string::npos);
    clsCL1Form reread;
    ASSERT_TRUE(reread.LoadXML(written));
    ASSERT_EQ(reread.FeeEarnersCollection().size(), 1u);
    const auto& fe = *reread.FeeEarner(1);
    // Pairs the name used in the message with the element name in the file, which differ for
    // letters: "letters in" is stored as lettersin.
    for (const auto& [field, element, text] : {std::tuple("calls", "calls", c.calls),
                                                std::tuple("letters in", "lettersin", c.lettersIn),
                                                std::tuple("letters out", "lettersout", c.lettersOut)}) {
      SCOPED_TRACE(field);
      // The count read from the written file is placed into the expected message, so the test
      // fails if the two disagree, whatever each says alone.
      const std::string now = fe.GetRaw(element);
      // "-0" is left out here, since it is not a count below 0 and this test expects no line for
      // it.
      if (std::string(text).starts_with('-') && std::string(text) != "-0") {
        EXPECT_NE(message.find(std::string("\r\nFee earner 1 (TJ), ") + field + ": \"" + text +
                               "\" (the field takes a whole number from 0 to 2,147,483,647; the bill takes it as " +
                               now + ")"),
                  std::string::npos)
            << message;
      }
      // Any text with a minus sign must be written as "0", while the others must come back
      // unchanged.
      EXPECT_EQ(now, std::string(text).starts_with('-') ? "0" : text);
    }
  }
}

// A claim form whose rates and amounts are written as a person types them,
// "1,234.50" and "£95" with the pound sign in the file's own coding (escaped,
// as the program writes it, or the bare Windows-1252 byte of a form written
// by hand): the bill holds and prices each as the rate and amount boxes read
// it, the message names only the trainee's "12x", and the claim form
// written back holds the values as the bill stores them.
TEST(CL1Import, RatesAndAmountsTypedAsAPersonTypesThemArePricedAsTheBoxesReadThem) {
  FakeContext fakes;
  TempFolder folder;
  clsCL1Form source;
  // Makes a group with one fee earner and one hearing of six minutes, a tenth of an hour, so each
  // price is the hourly rate divided by ten. The hearing is named after the group so its row can
  // be found later.
  const auto group = [&source](const char* reference, const char* hourly) {
    auto made = source.AddFeeEarnerGroup();
    made->Reference(reference);
    made->Name(reference);
    made->HourlyRate(hourly);
    auto feeEarner = source.AddFeeEarner();
    feeEarner->Reference(std::string(reference) + "1");
    feeEarner->GroupUniqueID(made->UniqueID());
    auto time = source.AddScheduleOfTimeItem();
    time->Code("HCS");
    time->dDate("15/03/09");
    time->Description(std::string("Hearing ") + reference);
    time->FeeEarnerUniqueID(feeEarner->UniqueID());
    time->TTime("00:06");
  };
  group("A", "1,234.50");
  // The pound sign is given as its two UTF-8 bytes. The literal is split because a hex escape
  // takes in every hex digit after it, and the 9 and 5 would become part of the second byte's
  // escape.
  group("B", "\xC2\xA3" "95");
  group("T", "12x");
  for (const auto& [description, amount] :
       {std::pair{"Court fee", "1,234.50"}, std::pair{"Copying", "\xC2\xA3" "95"}}) {
    auto d = source.AddDisbursement();
    d->Description(description);
    d->Amount(amount);
    d->VAT("0.00");
  }
  const std::string escaped = folder / "escaped.cl1";
  // Saved by the program itself, which gives the form with the pound sign escaped.
  ASSERT_TRUE(source.SaveXML(escaped));
  const std::string bare = folder / "bare.cl1";
  SaveAsWrittenByHand(source, bare);
  // Confirms that the second file really holds the single byte A3, for otherwise both rounds of
  // the loop would test the same coding.
  ASSERT_NE(TempFolder::Get(bare).find(">\xA3" "95<"), std::string::npos);

  for (const std::string& file : {escaped, bare}) {
    SCOPED_TRACE(file);
    // The fakes are shared by both rounds, so the boxes of the previous one must go before they
    // are counted again.
    fakes.messages.shown.clear();
    BillBuilder b;
    b.Part("Part 1");
    clsCL1Form form;
    CL1ImportIdMap map;
    // The import asks this function for the bill to fill. Handing out the builder's own bill lets
    // the test look into it afterwards.
    ASSERT_TRUE(ImportCL1File(file, [&b] { return b.Shared(); }, form, map));
    const clsPROBill& bill = b.Bill();
    const auto hourly = [&bill](long group) {
      return bill.FeeEarnerGroup(group)->RateSetByPartUniqueID(bill.Part(1)->UniqueID())->HourlyRate();
    };
    EXPECT_EQ(hourly(1), "1234.50");
    EXPECT_EQ(hourly(2), "95.00");
    // The box refuses this text, so it stays as written and is priced from its leading 12.
    EXPECT_EQ(hourly(3), "12x");
    EXPECT_EQ(bill.Part(1)->OtherDisbursement(1)->Amount(), "1234.50");
    EXPECT_EQ(bill.Part(1)->OtherDisbursement(2)->Amount(), "95.00");

    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    const std::string& message = fakes.messages.shown[0].text;
    EXPECT_EQ(fakes.messages.shown[0].title, "Values to Check");
    EXPECT_NE(message.find("Fee earner group 3 (T), hourly rate: \"12x\""), std::string::npos) << message;
    // The values that were converted must not be mentioned. The search for "95" covers the pound
    // amount however its sign might be shown.
    EXPECT_EQ(message.find("1,234.50"), std::string::npos) << message;
    EXPECT_EQ(message.find("95"), std::string::npos) << message;

    GenerationEngine engine;
    ASSERT_TRUE(GenerateBill(engine, b.Shared()));
    // Collects the price of each expected row by the start of its text: work from the profit
    // costs, disbursements from their own column. A row that is absent leaves its entry out and
    // fails the comparison.
    std::map<std::string, std::string> priced;
    for (const auto& row : engine.BillDocument.Items) {
      if (!row->Visible()) continue;
      for (const char* start : {"Hearing A", "Hearing B", "Hearing T"})
        if (row->Text.starts_with(start)) priced[start] = row->ProfitCosts.ToText(2);
      for (const char* start : {"Court fee", "Copying"})
        if (row->Text.starts_with(start)) priced[start] = row->Dibs.ToText(2);
    }
    // Six minutes at 1,234.50, 95.00 and 12.00 an hour.
    EXPECT_EQ(priced, (std::map<std::string, std::string>{{"Hearing A", "123.45"},
                                                          {"Hearing B", "9.50"},
                                                          {"Hearing T", "1.20"},
                                                          {"Court fee", "1234.50"},
                                                          {"Copying", "95.00"}}));

    // Written back, the claim form holds what the bill stores.
    const std::string written = folder / "written.cl1";
    // Declines the offer to open the file, as only its content matters here.
    fakes.messages.answers = {MessageResult::No};
    clsCL1Form exported;
    CL1ExportIdMap exportMap;
    ASSERT_TRUE(ExportCL1File(bill, written, exported, exportMap));
    clsCL1Form reread;
    ASSERT_TRUE(reread.LoadXML(written));
    std::vector<std::string> rates, amounts;
    // Read in the order of their numbers, so the expected lists follow the order in which the
    // source was filled.
    for (const auto& g : reread.FeeEarnerGroupsInUserOrder()) rates.push_back(g->HourlyRate());
    for (const auto& d : reread.DisbursementsInUserOrder()) amounts.push_back(d->Amount());
    // "12x" makes the whole trip unchanged, so exporting the bill does not quietly replace a text
    // the user was asked to correct.
    EXPECT_EQ(rates, (std::vector<std::string>{"1234.50", "95.00", "12x"}));
    EXPECT_EQ(amounts, (std::vector<std::string>{"1234.50", "95.00"}));
  }
}

// An amount too large to work with: the message says the bill cannot be
// generated, and it is not.
TEST(CL1Import, AValueTooLargeToWorkWithStopsTheBill) {
  Import t;
  // The disbursement has no description and no other content, so this amount is the one thing that
  // can stop the generation.
  t.form.AddDisbursement()->Amount("9999999999999999");
  const std::string message = ValuesToCheckMessage(t.Run());
  EXPECT_NE(message.find("amount: \"9999999999999999\" (the field takes a number from -999,999,999.99 to "
                         "999,999,999.99; the bill cannot be generated until it is corrected)"),
            std::string::npos)
      << message;
  GenerationEngine engine;
  // The box named in the message is matched by what happens: generation returns false and the last
  // box shown is its error.
  EXPECT_FALSE(GenerateBill(engine, t.b.Shared()));
  ASSERT_FALSE(t.fakes.messages.shown.empty());
  EXPECT_EQ(t.fakes.messages.shown.back().title, "Generation Error");
}

TEST(CL1Import, ValuesToCheckMessageGroupsThemByHowTheBillReadsThem) {
  using enum CL1ValueReading;
  // Made by hand, so the wording is tested apart from the import. With nothing given for what the
  // field takes, that half of the brackets is left out.
  const CL1ValueToCheck notRead{"Disbursement 2 (Court fee)", "amount", "12,34x", Otherwise, "12.00", ""};
  const CL1ValueToCheck tooLarge{"Disbursement 3", "amount", "1e99", TooLargeForTheBill, "", "a number from 1 to 2"};
  const CL1ValueToCheck refused{"Enhancement 1 (Urgency)", "rate", "-2.5", AsWritten, "", "a number from 0.00 to 5.00"};
  // A number too large for the bill is listed under this heading together with texts that could
  // not be read, with its own wording about the generation.
  const std::string notReadLines =
      "\r\n\r\nNot read as written (until corrected, the bill takes each as said):"
      "\r\nDisbursement 2 (Court fee), amount: \"12,34x\" (the bill takes it as 12.00)"
      "\r\nDisbursement 3, amount: \"1e99\" (the field takes a number from 1 to 2; the bill cannot be generated until "
      "it is corrected)";
  const std::string refusedLines =
      "\r\n\r\nRead as written, but the program's boxes would refuse them:"
      "\r\nEnhancement 1 (Urgency), rate: \"-2.5\" (the field takes a number from 0.00 to 5.00)";
  // Nothing to check gives an empty text, not an introduction with no list.
  EXPECT_EQ(ValuesToCheckMessage({}), "");
  // Each kind under its heading, whatever the order of the import.
  EXPECT_EQ(ValuesToCheckMessage({refused, notRead, tooLarge}),
            "Some values of the claim form could not be read as written, and some were read as written but are "
            "values the program's boxes would refuse. Please correct them in the bill." +
                notReadLines + refusedLines);
  EXPECT_EQ(ValuesToCheckMessage({notRead, tooLarge}),
            "Some values of the claim form could not be read as written. Please correct them in the bill." +
                notReadLines);
  EXPECT_EQ(ValuesToCheckMessage({refused}),
            "Some values of the claim form were read as written but are values the program's boxes would refuse. "
            "Please correct them in the bill." +
                refusedLines);
}

TEST(CL1Import, ValuesToCheckMessageListsAtMostTwentyAndCountsTheRest) {
  // The two kinds have different items, so their lines can be counted separately in one message.
  const CL1ValueToCheck notRead{"Enhancement 1", "rate", "x", CL1ValueReading::Otherwise, "0.00", ""};
  const CL1ValueToCheck refused{"Enhancement 2", "rate", "-1", CL1ValueReading::AsWritten, "", "a number"};
  // Counts how often a text occurs by searching again from one place after each find, until
  // nothing more is found.
  const auto count = [](const std::string& message, const std::string& item) {
    std::size_t lines = 0;
    for (std::size_t at = message.find(item); at != std::string::npos; at = message.find(item, at + 1)) ++lines;
    return lines;
  };
  {
    // 23 values of one kind: 20 are listed and 23 - 20 = 3 are only counted.
    const std::string message = ValuesToCheckMessage(std::vector<CL1ValueToCheck>(23, notRead));
    EXPECT_EQ(count(message, "Enhancement 1"), 20u);
    EXPECT_TRUE(message.ends_with("\r\n... and 3 more.")) << message;
  }
  {
    // The twenty are shared; each kind counts those it leaves out.
    std::vector<CL1ValueToCheck> values(18, notRead);
    // 18 unread values and 4 refused ones. The first heading uses 18 of the twenty lines, which
    // leaves 2 for the second, so 2 of its 4 values are only counted.
    values.insert(values.end(), 4, refused);
    const std::string message = ValuesToCheckMessage(values);
    EXPECT_EQ(count(message, "Enhancement 1"), 18u);
    EXPECT_EQ(count(message, "Enhancement 2"), 2u);
    EXPECT_TRUE(message.ends_with("refuse them:"
                                  "\r\nEnhancement 2, rate: \"-1\" (the field takes a number)"
                                  "\r\nEnhancement 2, rate: \"-1\" (the field takes a number)"
                                  "\r\n... and 2 more."))
        << message;
  }
}

TEST(CL1Import, FileIntoNewBill) {
  FakeContext fakes;
  TempFolder folder;
  std::vector<std::shared_ptr<clsPROBill>> made;
  // Stands in for the program's way of making a bill and keeps each one it hands out. The builder
  // is gone when the function returns, but the shared pointer keeps the bill alive.
  auto newBill = [&made] {
    BillBuilder b;
    b.Part("Part 1");
    made.push_back(b.Shared());
    return b.Shared();
  };
  {
    clsCL1Form source;
    source.CaseInformation->NameOfCourt("Bristol");
    const std::string file = folder / "claim.cl1";
    ASSERT_TRUE(source.SaveXML(file));
    clsCL1Form form;
    CL1ImportIdMap map;
    ASSERT_TRUE(ImportCL1File(file, newBill, form, map));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->Court(), "IN THE BRISTOL");
    const auto& log = made[0]->ActivityLogItemsCollection();
    // Confirmed before the last entry is read, which an empty log would not have. The import's
    // entry is the most recent one.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()->Text(), "Imported from Quorvel CL1");
    EXPECT_TRUE(fakes.messages.shown.empty());  // every value read
  }
  {
    clsCL1Form source;
    source.AddDisbursement()->Amount("12,34x");
    const std::string file = folder / "odd.cl1";
    ASSERT_TRUE(source.SaveXML(file));
    clsCL1Form form;
    CL1ImportIdMap map;
    // A value to check does not make the import fail: it returns true, the bill is filled, and the
    // box is shown as well.
    ASSERT_TRUE(ImportCL1File(file, newBill, form, map));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Values to Check");
    EXPECT_TRUE(fakes.messages.shown[0].text.starts_with("Some values of the claim form could not be read"));
    EXPECT_NE(fakes.messages.shown[0].text.find("Disbursement 1, amount: \"12,34x\""), std::string::npos);
    EXPECT_EQ(made.back()->Part(1)->OtherDisbursement(1)->Amount(), "12,34x");
    // Emptied so that the next block counts only the boxes of its own import.
    fakes.messages.shown.clear();
  }
  // The list starts again from nothing, so the number checked below counts only the bills made for
  // the file that fails.
  made.clear();
  {
    const std::string file = folder / "bill.re1";
    // A file with the root element of a bill, not of a claim form. It holds a court, which must
    // not find its way into the new bill.
    TempFolder::Put(file, "<qmrbill><court>IN THE X</court></qmrbill>");
    clsCL1Form form;
    CL1ImportIdMap map;
    EXPECT_FALSE(ImportCL1File(file, newBill, form, map));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Error");
    // The failed import asks for a bill twice. The second one has the court and the absence of fee
    // earners that a new bill starts with, so nothing of the file is in it.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->Court(), BillBuilder().Bill().Court());  // as the template has it
    EXPECT_TRUE(made[1]->FeeEarnersCollection().empty());
  }
}

}  // namespace
}  // namespace qv
