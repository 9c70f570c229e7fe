/*
 * Merges one part of a bill into another and checks what the destination then holds. The tests
 * build both parts with BillBuilder, run either the whole merge or one of the Generate functions,
 * and read the destination back through its lists. Enhancements and parties are matched or made
 * there, so links on copies must name IDs of the destination; chronology steps are copied one for
 * one. The last test stands apart and checks the status number of a single step.
 */
#include <gtest/gtest.h>

#include "model/entities/clsPROBill.h"
#include "model/entities/mdChronologyStepStatus.h"
#include "model/billtools/mdGenerateChronologyStepByDate.h"
#include "model/billtools/mdGenerateEnhancementByNameAndRate.h"
#include "model/billtools/mdGeneratePartyByName.h"
#include "model/billtools/mdMergeParts.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

std::shared_ptr<clsPROEnhancement> Enhancement(clsPROPart& part, const std::string& name, const std::string& rate) {
  auto e = part.AddEnhancement();
  e->Name(name);
  e->Rate(rate);
  return e;
}

// The descriptions of a list in the user's order, joined by ",".
template <class T>
std::string UserOrder(const StoredList<T>& list) {
  std::string out;
  for (const auto& item : list.InUserOrder()) out += (out.empty() ? "" : ",") + item->Description();
  return out;
}

// gtest builds a new fixture for each test, so no bill carries over. Members are initialised in
// the order they stand: b must come before fe, source and destination, whose initialisers call it.
class MergeParts : public ::testing::Test {
 protected:
  FakeContext fake;
  BillBuilder b;
  std::shared_ptr<clsPROFeeEarner> fe = b.FeeEarner("JS", b.Group("A"));
  std::shared_ptr<clsPROPart> source = b.Part("Source");
  std::shared_ptr<clsPROPart> destination = b.Part("Destination");
};

TEST_F(MergeParts, EnhancementsAreMatchedByNameAndRateOrMade) {
  // The name is the same in the first two rows, so only the rate decides: 50.00 reuses the
  // destination's enhancement, 25.00 leaves it alone and gets a second one beside it.
  const struct {
    const char* destinationRate;  // of the destination's Complexity; null: none
    std::size_t enhancementsAfter;
    bool linkedToExisting;
  } cases[] = {{"50.00", 1, true}, {"25.00", 2, false}, {nullptr, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destinationRate ? c.destinationRate : "none");
    // New parts for each row, because the enhancement counts below assume a destination with
    // nothing from the row before.
    auto from = b.Part();
    auto into = b.Part();
    auto complexity = Enhancement(*from, "Complexity", "50.00");
    std::string existing;
    if (c.destinationRate) existing = Enhancement(*into, "Complexity", c.destinationRate)->UniqueID();
    auto step = b.Step(from, "01/02/2020");
    auto attendance = b.Attendance(step, fe, "01:00");
    attendance->EnhancementUniqueID(complexity->UniqueID());
    attendance->CLSScheduleEnhancementUniqueID(complexity->UniqueID());

    // Qualified because inside a TEST_F body plain MergeParts names the fixture class the test
    // derives from, not the function.
    qv::MergeParts(*from, *into);
    ASSERT_EQ(into->EnhancementsCollection().size(), c.enhancementsAfter);
    const auto copy = into->ChronologyStep(1)->Attendance(1);
    // The ID is looked up in the destination; one carried over unchanged from the source would
    // name an enhancement of the other part.
    const auto linked = into->EnhancementByUniqueID(copy->EnhancementUniqueID());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->Name(), "Complexity");
    EXPECT_EQ(linked->Rate(), "50.00");
    // Both links named one source enhancement, so they must end on one destination enhancement; a
    // second one made for the schedule link would also break the count above.
    EXPECT_EQ(copy->CLSScheduleEnhancementUniqueID(), copy->EnhancementUniqueID());
    EXPECT_EQ(copy->EnhancementUniqueID() == existing, c.linkedToExisting);
    // An enhancement that is made goes last: beside the 25.00 one it gets number 2, in an empty
    // list 1.
    EXPECT_EQ(linked->OrderID(), static_cast<long>(c.enhancementsAfter));
  }
}

TEST_F(MergeParts, GenerateEnhancementWithoutALinkMakesNothing) {
  Enhancement(*source, "Complexity", "50.00");
  // An empty link and an ID the source does not hold both give an empty string back, and the
  // source's own enhancement is not copied instead.
  for (const char* id : {"", "ID999"}) {
    EXPECT_EQ(GenerateEnhancementByNameAndRate(id, *source, *destination), "") << id;
    EXPECT_TRUE(destination->EnhancementsCollection().empty());
  }
}

TEST_F(MergeParts, PartiesOfTheSameNameAreJoinedAndTheirCountsAdded) {
  // The two sides get different numbers, so a sum can be told from one side overwriting the other:
  // calls are 1 + 3 = 4, letters in 2 + 5 = 7, letters out 4 + 7 = 11.
  for (const auto& part : {source, destination}) {
    auto claimant = b.Party(part, "Claimant");
    auto counter = claimant->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
    counter->Calls(part == source ? 3L : 1L);
    counter->LettersIn(part == source ? 5L : 2L);
    counter->LettersOut(part == source ? 7L : 4L);
    counter->CombinedTime(part == source ? "00:10,00:20" : "01:00");
  }
  qv::MergeParts(*source, *destination);
  ASSERT_EQ(destination->PartiesCollection().size(), 1u);
  const auto counter = destination->Party(1)->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
  EXPECT_EQ(counter->Calls(), 4);
  EXPECT_EQ(counter->LettersIn(), 7);
  EXPECT_EQ(counter->LettersOut(), 11);
  // Times are joined as text, the destination's first, not added up to 01:30.
  EXPECT_EQ(counter->CombinedTime(), "01:00,00:10,00:20");
}

TEST_F(MergeParts, ANewPartyTakesNameLinksAndSwitchesButNotScheduleSettings) {
  auto party = b.Party(source, "Defendant");
  auto uplift = Enhancement(*source, "Urgency", "20.00");
  party->CLSLettersOutEnhancementUniqueID(uplift->UniqueID());
  party->EnhanceCLSLettersOut(true);
  party->ScheduleOfOtherAttendances(true);
  party->OtherAttendancesHeader("Travel");
  b.Party(destination, "Claimant");

  auto made = GeneratePartyByName(*party, *source, *destination);
  EXPECT_EQ(made->Name(), "Defendant");
  EXPECT_EQ(made->OrderID(), 2);
  EXPECT_TRUE(made->EnhanceCLSLettersOut());
  EXPECT_FALSE(made->EnhanceIPCalls());
  EXPECT_EQ(destination->EnhancementByUniqueID(made->CLSLettersOutEnhancementUniqueID())->Name(), "Urgency");
  EXPECT_EQ(made->IPCallsEnhancementUniqueID(), "");
  EXPECT_FALSE(made->ScheduleOfOtherAttendances());
  // Compared with a newly made party, so the check holds whatever the default header is.
  EXPECT_EQ(made->OtherAttendancesHeader(), clsPROParty().OtherAttendancesHeader());
  ASSERT_NE(made->CommsCounterByFeeEarnerUniqueID(fe->UniqueID()), nullptr);
  // Found again, unchanged, by its exact name only.
  EXPECT_EQ(GeneratePartyByName(*party, *source, *destination), made);
  party->Name("defendant");
  EXPECT_NE(GeneratePartyByName(*party, *source, *destination), made);
}

TEST_F(MergeParts, StepsKeepTheirItemsAreNeverJoinedAndAreSortedByDate) {
  // Late carries an attendance, a disbursement, a success fee and a bulk item, so the checks at
  // the end show whether one of these was dropped. It shares its date with Same day in the
  // destination, where matching by date would leave three steps instead of four.
  auto late = b.Step(source, "03/03/2021", "Late");
  b.Attendance(late, fe, "00:30", "Call");
  b.Disbursement(late, "10.00", "2.00", "Fee");
  late->AddSuccessFee()->Description("SF");
  late->AddBulkProfitCostsItem()->Description("Bulk");
  b.Step(source, "01/01/2021", "Early");
  b.Step(destination, "03/03/2021", "Same day");
  b.Step(destination, "02/02/2021", "Middle");

  qv::MergeParts(*source, *destination);
  const auto& steps = destination->ChronologyStepsList();
  ASSERT_EQ(steps.Count(), 4);
  std::string order;
  for (const auto& s : steps.InUserOrder()) order += s->Description() + ",";
  // The two steps of one date stay two; which comes first is the sort's.
  EXPECT_TRUE(order == "Early,Middle,Same day,Late," || order == "Early,Middle,Late,Same day,") << order;
  std::shared_ptr<clsPROChronologyStep> copy;
  for (const auto& s : steps.Collection())
    if (s->Description() == "Late") copy = s;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Attendance(1)->Description(), "Call");
  EXPECT_EQ(copy->Disbursement(1)->VAT(), "2.00");
  EXPECT_EQ(copy->SuccessFee(1)->Description(), "SF");
  EXPECT_EQ(copy->BulkProfitCostsItem(1)->Description(), "Bulk");
}

TEST_F(MergeParts, CopiesFollowTheDestinationsOwnItemsLastFirst) {
  auto sourceParty = b.Party(source, "Claimant");
  auto destinationParty = b.Party(destination, "Claimant");
  for (const char* d : {"E1", "E2"}) {
    destination->AddOtherDisbursement()->Description(d);
    destination->AddOtherWorkAttendance()->Description(d);
    destination->AddOtherWorkDisbursement()->Description(d);
    destination->AddOtherWorkBulkProfitCostsItem()->Description(d);
    destinationParty->AddDisbursement()->Description(d);
  }
  for (const char* d : {"D1", "D2", "D3"}) {
    source->AddOtherDisbursement()->Description(d);
    source->AddOtherWorkAttendance()->Description(d);
    source->AddOtherWorkDisbursement()->Description(d);
    source->AddOtherWorkBulkProfitCostsItem()->Description(d);
    sourceParty->AddDisbursement()->Description(d);
  }
  // Taken before the merge so that the comparison at the end covers the source's whole XML, not
  // just its lists.
  const std::string before = source->XMLOutput();
  qv::MergeParts(*source, *destination);

  // The destination's items keep their places and the copies follow in reverse: D1, D2, D3 arrive
  // as D3, D2, D1.
  const std::string expected = "E1,E2,D3,D2,D1";
  EXPECT_EQ(UserOrder(destination->OtherDisbursementsList()), expected);
  EXPECT_EQ(UserOrder(destination->OtherWorkAttendancesList()), expected);
  EXPECT_EQ(UserOrder(destination->OtherWorkDisbursementsList()), expected);
  // Other-work bulk items are carried too: the source part goes after a merge.
  EXPECT_EQ(UserOrder(destination->OtherWorkBulkProfitCostsItemsList()), expected);
  EXPECT_EQ(UserOrder(destination->Party(1)->DisbursementsList()), expected);
  EXPECT_EQ(source->XMLOutput(), before);  // the source is not changed
}

TEST_F(MergeParts, CopiesFollowTheDestinationsItemsEvenWhereTheirNumbersHaveGaps) {
  destination->AddOtherDisbursement()->Description("E1");
  destination->AddOtherDisbursement()->Description("E2");
  // The numbers are now 1 and 5. A copy numbered by count alone would get 3 and land in front of
  // E2.
  destination->OtherDisbursement(2)->OrderID(5L);
  for (const char* d : {"D1", "D2"}) source->AddOtherDisbursement()->Description(d);
  qv::MergeParts(*source, *destination);
  EXPECT_EQ(UserOrder(destination->OtherDisbursementsList()), "E1,E2,D2,D1");
  std::string numbers;
  for (const auto& d : destination->OtherDisbursementsList().InUserOrder()) numbers += std::to_string(d->OrderID());
  // Four items have single-digit numbers, so the joined text is unambiguous; 1234 also shows that
  // the gap is closed, E2 going from 5 back to 2.
  EXPECT_EQ(numbers, "1234");
}

TEST_F(MergeParts, DatedListsAreSortedAndProgressIsShownPhaseByPhase) {
  auto party = b.Party(source, "Claimant");
  b.Attendance(party, fe, "00:06", "Late", "05/05/2021");
  b.Attendance(party, fe, "00:06", "Early", "01/01/2021");
  // 03/03 lies between the source's two dates, so neither putting the copies last nor putting them
  // first would give the order expected below.
  b.Attendance(b.Party(destination, "Claimant"), fe, "00:06", "Middle", "03/03/2021");
  b.DocumentsItem(source, fe, "00:12", "Doc late", "09/09/2021");
  b.DocumentsItem(destination, fe, "00:12", "Doc early", "02/02/2021");
  fake.progress.text.clear();

  qv::MergeParts(*source, *destination);
  EXPECT_EQ(UserOrder(destination->Party(1)->AttendancesList()), "Early,Middle,Late");
  EXPECT_EQ(UserOrder(destination->DocumentsItemsList()), "Doc early,Doc late");
  EXPECT_EQ(fake.progress.text, "Merging Documents");  // the last phase with items
}

TEST_F(MergeParts, GenerateStepByDateFindsTheSameTextOrAddsAnEmptyStepLast) {
  auto step = b.Step(source, "01/02/2020", "Issue");
  step->CLSScheduleDescription("Issue (CLS)");
  b.Attendance(step, fe, "01:00");
  auto existing = b.Step(destination, "01/02/2020", "Other");
  b.Step(destination, "01/01/2020", "Earlier");
  // The descriptions differ, Issue and Other, so the date alone makes the match.
  EXPECT_EQ(GenerateChronologyStepByDate(*step, *destination), existing);

  step->dDate("1/2/2020");  // the same day written another way is another date
  auto made = GenerateChronologyStepByDate(*step, *destination);
  EXPECT_NE(made, existing);
  EXPECT_EQ(made->Description(), "Issue");
  EXPECT_EQ(made->CLSScheduleDescription(), "Issue (CLS)");
  // A made step takes the descriptions but not the items, though the source step has an
  // attendance.
  EXPECT_TRUE(made->AttendancesCollection().empty());
  // Third and last: it is added after the two existing steps.
  EXPECT_EQ(made->OrderID(), 3);
}

TEST_F(MergeParts, ChronologyStepStatusCountsByKind) {
  auto cls = b.FeeEarner("CL", b.Group("C", "CLS", "0.00", true));
  auto nobody = std::shared_ptr<clsPROFeeEarner>();
  // The status is 1 for something non-CLS, 2 for something CLS, and 1 + 2 = 3 for a mix. An
  // attendance with no fee earner and a success fee count as non-CLS; bulk items count as neither.
  const struct {
    const char* name;
    std::vector<std::shared_ptr<clsPROFeeEarner>> attendances;
    std::vector<bool> disbursementsCLS;
    int successFees, bulkItems;
    long status;
  } cases[] = {
      {"empty", {}, {}, 0, 0, 0},
      {"only bulk items", {}, {}, 0, 2, 0},
      {"non-CLS attendance", {fe}, {}, 0, 0, 1},
      {"attendance of no fee earner", {nobody}, {}, 0, 0, 1},
      {"success fee", {}, {}, 1, 0, 1},
      {"CLS attendance", {cls}, {}, 0, 0, 2},
      {"CLS disbursement", {}, {true}, 0, 0, 2},
      {"non-CLS disbursement with CLS attendance", {cls}, {false}, 0, 0, 3},
      {"CLS attendance and success fee", {cls}, {}, 1, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto step = b.Step(source, "01/01/2020");
    for (const auto& who : c.attendances) b.Attendance(step, who, "00:06");
    for (bool isCLS : c.disbursementsCLS) b.Disbursement(step, "1.00")->CLS(isCLS);
    for (int i = 0; i < c.successFees; ++i) step->AddSuccessFee();
    for (int i = 0; i < c.bulkItems; ++i) step->AddBulkProfitCostsItem();
    EXPECT_EQ(ChronologyStepStatus(*step), c.status);
  }
}

}  // namespace
}  // namespace qv
