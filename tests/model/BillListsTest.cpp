/*
 * Checks the lists of a bill and the links between them: a fee earner group keeps one rate set per
 * part, and a party keeps one comms counter per fee earner. The links are held as unique ids, so
 * adding or deleting on one side has to update the lists on the other, and the tests do this in
 * differing orders, once in a long pseudo-random run. Other tests cover lookups that find nothing,
 * the difference between position and order number, and the texts and totals derived from linked
 * items. Positions passed to the accessors and delete methods count from 1.
 */
#include <gtest/gtest.h>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdGetPartDescription.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// The keys keep the stored order of the sets, so comparing them checks order and duplicates as
// well as presence.
std::vector<std::string> SetKeys(const clsPROFeeEarnerGroup& group) {
  std::vector<std::string> keys;
  for (const auto& set : group.RateSetsCollection()) keys.push_back(set->PartUniqueID());
  return keys;
}

std::vector<std::string> CounterKeys(const clsPROParty& party) {
  std::vector<std::string> keys;
  for (const auto& counter : party.CommsCountersCollection()) keys.push_back(counter->FeeEarnerUniqueID());
  return keys;
}

// Every group holds one rate set per part, whatever the order of adding.
TEST(BillLists, RateSetsFollowPartsAndGroups) {
  FakeContext ctx;
  BillBuilder b;
  auto p1 = b.Part("One");
  auto p2 = b.Part("Two");
  auto p3 = b.Part("Three");
  auto g = b.Group("A");
  // The parts were there first, so the new group has to make a set for each of them in the order
  // of the parts.
  EXPECT_EQ(SetKeys(*g), (std::vector<std::string>{p1->UniqueID(), p2->UniqueID(), p3->UniqueID()}));
  for (const auto& set : g->RateSetsCollection()) {
    EXPECT_EQ(set->HourlyRate(), "0.00");
    EXPECT_EQ(set->TravelAndWaitingRate(), "0.00");
  }
  auto g2 = b.Group("B");
  // This is the opposite order: both groups already exist, and the new part has to append a set to
  // each.
  auto p4 = b.Part("Four");
  EXPECT_EQ(SetKeys(*g).back(), p4->UniqueID());
  EXPECT_EQ(SetKeys(*g2).size(), 4u);

  // Deleting a part removes exactly its set from each group; the rest keep
  // their order.
  b.Bill().DeletePart(p2->Index());
  EXPECT_EQ(SetKeys(*g), (std::vector<std::string>{p1->UniqueID(), p3->UniqueID(), p4->UniqueID()}));
  EXPECT_EQ(SetKeys(*g2), (std::vector<std::string>{p1->UniqueID(), p3->UniqueID(), p4->UniqueID()}));

  // Deleting a group takes its sets with it.
  b.Bill().DeleteFeeEarnerGroup(g->Index());
  EXPECT_EQ(b.Bill().FeeEarnerGroupsCollection().size(), 1u);
  // The first and last match being the same place means a single set for this part is left, the
  // one in the second group. The search text has no closing tag, so ID1 would also match ID10; the
  // ids in this test stop at ID6.
  EXPECT_EQ(b.Bill().XMLOutput().find("<partuniqueid>" + p1->UniqueID()),
            b.Bill().XMLOutput().rfind("<partuniqueid>" + p1->UniqueID()));
}

TEST(BillLists, NewPartTakesTheRatesOfThePartBeforeIt) {
  FakeContext ctx;
  BillBuilder b;
  auto p1 = b.Part();
  auto g1 = b.Group("A", "Partner", "250.00");
  auto g2 = b.Group("B", "Trainee", "90.00");
  g1->RateSet(1)->CallsRate("25.00");
  // The name is set to show that it stays behind: rates are copied to the new part's set, the name
  // is not.
  g1->RateSet(1)->Name("not copied");
  auto p2 = b.Part();
  const auto s1 = g1->RateSetByPartUniqueID(p2->UniqueID());
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->HourlyRate(), "250.00");
  EXPECT_EQ(s1->CallsRate(), "25.00");
  EXPECT_EQ(s1->Name(), "");
  // The copying is done group by group, so the second group's new set takes 90.00 from its own
  // earlier set and not 250.00 from the first group.
  EXPECT_EQ(g2->RateSetByPartUniqueID(p2->UniqueID())->HourlyRate(), "90.00");
}

TEST(BillLists, NewPartAfterAGapCopiesNothing) {
  FakeContext ctx;
  BillBuilder b;
  auto p1 = b.Part();
  auto g = b.Group("A", "", "250.00");
  // Deleting the part also drops the group's set holding 250.00, so no rate is left to copy from.
  b.Bill().DeletePart(1);
  auto p2 = b.Part();  // OrderID 1 again: no part before it
  EXPECT_EQ(p2->OrderID(), 1);
  EXPECT_EQ(g->RateSetByPartUniqueID(p2->UniqueID())->HourlyRate(), "0.00");
  EXPECT_EQ(g->RateSetsCollection().size(), 1u);
}

TEST(BillLists, CountersFollowFeeEarnersAndParties) {
  FakeContext ctx;
  BillBuilder b;
  auto g = b.Group("A");
  auto p1 = b.Part();
  auto p2 = b.Part();
  // These parties are made before any fee earner exists and so start without counters. Adding a
  // fee earner has to reach the parties of both parts.
  std::vector<std::shared_ptr<clsPROParty>> parties;
  for (const auto& part : {p1, p2})
    for (const char* name : {"X", "Y", "Z"}) parties.push_back(b.Party(part, name));
  auto f1 = b.FeeEarner("F1", g);
  for (const auto& party : parties) EXPECT_EQ(CounterKeys(*party), (std::vector<std::string>{f1->UniqueID()}));
  auto f2 = b.FeeEarner("F2", g);
  auto f3 = b.FeeEarner("F3", g);
  // A party added later gets its counters from the fee earners present at that moment, in their
  // order.
  auto late = b.Party(p1, "Late");
  EXPECT_EQ(CounterKeys(*late), (std::vector<std::string>{f1->UniqueID(), f2->UniqueID(), f3->UniqueID()}));
  const auto& counter = late->CommsCounter(2);
  EXPECT_EQ(counter->Calls(), 0);
  EXPECT_EQ(counter->CombinedTime(), "");

  b.Bill().DeleteFeeEarner(f2->Index());
  for (const auto& party : parties)
    EXPECT_EQ(CounterKeys(*party), (std::vector<std::string>{f1->UniqueID(), f3->UniqueID()}));
  EXPECT_EQ(CounterKeys(*late), (std::vector<std::string>{f1->UniqueID(), f3->UniqueID()}));
}

// Both invariants after a long mixed run of adds and deletes.
TEST(BillLists, InvariantsHoldAcrossAddsAndDeletes) {
  FakeContext ctx;
  BillBuilder b;
  clsPROBill& bill = b.Bill();
  // The fixed seed makes the run the same each time, so a failing step number can be reproduced.
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat in short cycles. n
    // must not be 0, which is why the callers below test their counts first.
    return (seed >> 16) % n;
  };
  auto check = [&bill](int step) {
    for (const auto& group : bill.FeeEarnerGroupsCollection()) {
      // The size and the lookups work together: with distinct part ids, an equal count and a hit
      // for each part leave no room for a missing, doubled or left-over set. The counters are
      // checked in the same way below.
      ASSERT_EQ(group->RateSetsCollection().size(), bill.PartsCollection().size()) << "step " << step;
      for (const auto& part : bill.PartsCollection())
        ASSERT_TRUE(group->RateSetByPartUniqueID(part->UniqueID())) << "step " << step;
    }
    for (const auto& part : bill.PartsCollection())
      for (const auto& party : part->PartiesCollection()) {
        ASSERT_EQ(party->CommsCountersCollection().size(), bill.FeeEarnersCollection().size()) << "step " << step;
        for (const auto& fe : bill.FeeEarnersCollection())
          ASSERT_TRUE(party->CommsCounterByFeeEarnerUniqueID(fe->UniqueID())) << "step " << step;
      }
  };
  for (int step = 0; step < 400; ++step) {
    const long parts = static_cast<long>(bill.PartsCollection().size());
    const long groups = static_cast<long>(bill.FeeEarnerGroupsCollection().size());
    const long feeEarners = static_cast<long>(bill.FeeEarnersCollection().size());
    switch (next(8)) {
      case 0: b.Part(); break;
      // next(parts) gives 0 to parts - 1, and adding 1 turns that into a valid position from 1 to
      // parts.
      case 1: if (parts > 0) bill.DeletePart(1 + static_cast<long>(next(static_cast<unsigned>(parts)))); break;
      case 2: b.Group("G"); break;
      case 3: if (groups > 0) bill.DeleteFeeEarnerGroup(1 + static_cast<long>(next(static_cast<unsigned>(groups)))); break;
      // A fee earner without a group still has to get a counter in each party.
      case 4: b.FeeEarner("F", nullptr); break;
      case 5: if (feeEarners > 0) bill.DeleteFeeEarner(1 + static_cast<long>(next(static_cast<unsigned>(feeEarners)))); break;
      // Two of the eight values lead here, so changes to parties come up twice as often as any
      // other change.
      case 6:
      case 7:
        if (parts > 0) {
          auto part = bill.Part(1 + static_cast<long>(next(static_cast<unsigned>(parts))));
          const long count = static_cast<long>(part->PartiesCollection().size());
          // With parties present, about one time in three one is deleted; otherwise one is added.
          // The count is tested first, so an empty list draws no number here.
          if (count > 0 && next(3) == 0) part->DeleteParty(1 + static_cast<long>(next(static_cast<unsigned>(count))));
          else b.Party(part, "P");
        }
        break;
    }
    check(step);
    // A failed ASSERT inside the lambda leaves the lambda alone, not the test. Without this line
    // the loop would go on and report the same break at later steps.
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(bill.PartsCollection().size() + bill.FeeEarnersCollection().size(), 0u);
}

// A party's counter by fee earner, asked again and again (as the generation
// does) between changes to the counters: each answer is the first counter of
// that fee earner in the list as it stands.
TEST(BillLists, CounterByFeeEarnerFollowsChangesToTheCounters) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto group = b.Group("A");
  auto f1 = b.FeeEarner("F1", group);
  auto f2 = b.FeeEarner("F2", group);
  auto x = b.Party(part, "X");
  auto y = b.Party(part, "Y");
  const auto x1 = x->CommsCounterByFeeEarnerUniqueID(f1->UniqueID());
  ASSERT_TRUE(x1);
  // Both parties have a counter for F1, and a lookup must answer from the party it is asked on,
  // even straight after the other party was asked for the same id.
  EXPECT_NE(y->CommsCounterByFeeEarnerUniqueID(f1->UniqueID()), x1);
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID(f1->UniqueID()), x1);

  // A counter moved to another fee earner, and a second counter of F1 added
  // after it: F1's first counter is the new one.
  x1->FeeEarnerUniqueID("ID999");
  // The id was changed on the counter itself, not through the party, and the party's next lookup
  // must still see it. An answer remembered from the calls above would be wrong here.
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID("ID999"), x1);
  const auto added = x->AddCommsCounter();
  added->FeeEarnerUniqueID(f1->UniqueID());
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID(f1->UniqueID()), added);
  // x1 stands before the added counter in the list, so once it has F1's id again it is the first
  // match and the added one is passed over.
  x1->FeeEarnerUniqueID(f1->UniqueID());
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID(f1->UniqueID()), x1);
  // No counter bears this id any more, so the lookup gives null.
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID("ID999"), nullptr);
  EXPECT_EQ(x->CommsCounterByFeeEarnerUniqueID(f2->UniqueID())->FeeEarnerUniqueID(), f2->UniqueID());
}

// A file from elsewhere may lack sets and counters; loading repairs nothing
// and reading them gives empty values.
TEST(BillLists, MissingCounterReadsAsEmpty) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto party = b.Party(part, "X");
  EXPECT_EQ(party->CallsCount("ID99"), 0);
  EXPECT_EQ(party->LettersInCount("ID99"), 0);
  EXPECT_EQ(party->LettersOutCount("ID99"), 0);
  EXPECT_EQ(party->CombinedTimeReadout("ID99"), "00:00");
  // This lookup gives a usable counter with zero values when none matches, unlike
  // CommsCounterByFeeEarnerUniqueID, which gives null.
  EXPECT_EQ(party->CommsCounterForFeeEarner("ID99")->Calls(), 0);

  auto group = b.Group("A");
  const auto set = group->RateSetByPartUniqueID(part->UniqueID());
  group->DeleteRateSet(set->Index());  // as a file from elsewhere may hold it
  // With its set deleted, the group still answers with an object whose rates read 0.00, so callers
  // need no null check here.
  const auto rates = group->RatesForPart(part->UniqueID());
  for (const char* name : {"HourlyRate", "CallsRate", "LettersInRate", "LettersOutRate", "AdvocacyRate",
                           "CounselRate", "TravelAndWaitingRate"})
    EXPECT_EQ(rates->ReadProperty(name)->text, "0.00") << name;
}

TEST(BillLists, IDsAndOrderOfAddedItems) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto group = b.Group("A");
  auto fe = b.FeeEarner("JS", group);
  auto section = b.Bill().AddPrecedentHBSection();
  auto caseParty = b.Bill().AddCaseParty();
  // The ids run on without gaps although the group also gained a rate set for the part: rate sets
  // take no number from the counter.
  EXPECT_EQ(part->UniqueID(), "ID1");
  EXPECT_EQ(group->UniqueID(), "ID2");
  EXPECT_EQ(fe->UniqueID(), "ID3");
  EXPECT_EQ(section->UniqueID(), "ID4");
  EXPECT_EQ(caseParty->OrderID(), 1);
  // The comparison is between pointers: the group reached through the fee earner is the same
  // object the bill handed out, not a second wrapper.
  EXPECT_EQ(fe->Group(), group);
  EXPECT_EQ(fe->GroupReference(), "A");
  EXPECT_EQ(group->FeeEarnersCollection(), (std::vector<std::shared_ptr<clsPROFeeEarner>>{fe}));
}

TEST(BillLists, PartiesKeepTheirOrderIDsOnDelete) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  for (const char* name : {"A", "B", "C"}) b.Party(part, name);
  part->DeleteParty(2);
  ASSERT_EQ(part->PartiesCollection().size(), 2u);
  EXPECT_EQ(part->Party(1)->OrderID(), 1);
  // The order number 3 stays while the position closes up to 2, so the two must not be used for
  // one another after a delete. Looking up order number 2 now finds nothing.
  EXPECT_EQ(part->Party(2)->OrderID(), 3);
  EXPECT_EQ(part->Party(2)->Index(), 2);
  EXPECT_FALSE(part->PartyByOrderID(2));
}

TEST(BillLists, AddPartAdoptsAnElementAndRenumbersIt) {
  FakeContext ctx;
  BillBuilder b;
  b.Part("First");
  clsPROPart detached(b.Bill().Document());
  detached.Description("Second");
  // The 7 is there to be replaced: the bill already holds one part, so the adopted one becomes
  // number 2.
  detached.OrderID(7L);
  auto added = b.Bill().AddPart(&detached.XMLNode());
  EXPECT_EQ(added->OrderID(), 2);
  EXPECT_EQ(added->Description(), "Second");
  EXPECT_EQ(detached.XMLNode(), added->XMLNode());  // moved, not copied
  EXPECT_EQ(b.Bill().PartsCollection().size(), 2u);
}

TEST(BillLists, GroupReadouts) {
  FakeContext ctx;
  BillBuilder b;
  auto a = b.Group("A");
  auto c = b.Group("C");
  // Three cases are told apart: no link reads "None", a link to an existing group reads its
  // reference, and a link to an id that no group has reads as empty text.
  EXPECT_EQ(a->CLSScheduleGroupReference(), "None");
  a->CLSScheduleGroupUniqueID(c->UniqueID());
  EXPECT_EQ(a->CLSScheduleGroupReference(), "C");
  EXPECT_EQ(a->CLSScheduleGroup(), c);
  a->CLSScheduleGroupUniqueID("ID999");
  EXPECT_EQ(a->CLSScheduleGroupReference(), "");
  EXPECT_FALSE(a->CLSScheduleGroup());
  EXPECT_EQ(a->ReadProperty("CLSScheduleGroupReference")->text, "");
}

TEST(BillLists, RateSetPartReadouts) {
  FakeContext ctx;
  BillBuilder b;
  auto p1 = b.Part("Costs");
  auto p2 = b.Part();
  auto g = b.Group("A");
  const auto s1 = g->RateSetByPartUniqueID(p1->UniqueID());
  const auto s2 = g->RateSetByPartUniqueID(p2->UniqueID());
  EXPECT_EQ(s1->PartDescription(), "Costs");
  // The second part has no description, so the readout falls back to its number.
  EXPECT_EQ(s2->PartDescription(), "Part 2");
  EXPECT_EQ(s2->PartNumber(), 2);
  // Numbers are padded to four digits so that they sort as text in number order up to 9999. A
  // longer one such as 12345 is kept whole, not cut.
  const std::pair<long, const char*> numbers[] = {{7, "0007"}, {123, "0123"}, {12345, "12345"}};
  for (const auto& [n, text] : numbers) {
    // The set was fetched before this change, so the readout has to look up the part's present
    // order number instead of keeping an earlier one.
    p2->OrderID(n);
    EXPECT_EQ(s2->PartNumberForOrdering(), text);
  }
  // The part's id is ID1, so the lookup is made with "id1" and must fail, since case counts.
  EXPECT_FALSE(g->RateSetByPartUniqueID(p1->UniqueID() == "ID1" ? "id1" : "x"));
  EXPECT_EQ(s1->ReadProperty("PartNumberForOrdering")->text, "0001");
}

TEST(BillLists, CommsCounterTimes) {
  FakeContext ctx;
  clsPROCommsCounter counter;
  struct Case {
    const char* list;
    const char* total;
  };
  // The total carries minutes into hours, 45 + 45 = 90 giving 01:30, and does not wrap at a day:
  // 10 and 95 hours give 105:00, with three digits.
  for (const Case& c : {Case{"", "00:00"}, Case{"00:30,01:15", "01:45"}, Case{"00:45,00:45", "01:30"},
                        Case{"10:00,95:00", "105:00"}}) {
    counter.CombinedTime(c.list);
    EXPECT_EQ(counter.CombinedTimeTotal(), c.total) << c.list;
  }
  counter.CombinedTime("");
  // Adding empty text must leave the list empty, without a stray comma. Later additions are joined
  // with one comma, even when the added text is itself a list.
  counter.AddBulkCombinedTime("");
  EXPECT_EQ(counter.CombinedTime(), "");
  counter.AddBulkCombinedTime("00:30");
  counter.AddBulkCombinedTime("00:15,00:45");
  EXPECT_EQ(counter.CombinedTime(), "00:30,00:15,00:45");
  counter.Calls(5L);
  counter.ResetToZero();
  EXPECT_EQ(counter.Calls(), 0);
  EXPECT_EQ(counter.CombinedTime(), "");
}

TEST(BillLists, PartDescription) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto section = b.Bill().AddPrecedentHBSection();
  section->Name("Disclosure");
  struct Case {
    bool numbered;
    const char* description;
    bool withSection;
    const char* sectionID;
    const char* expected;
  };
  // The id is kept in a variable that outlives the table, because the cases hold a bare pointer
  // into it.
  const std::string id = section->UniqueID();
  const Case cases[] = {
      {true, "Costs", false, "", "Part 3 : Costs"},
      {false, "Costs", false, "", "Costs"},
      {true, "", false, "", "Part 3"},
      {false, "", false, "", ""},
      {true, "Costs", true, "", "Part 3 : Costs"},
      {true, "Costs", true, id.c_str(), "Part 3 : Costs (Disclosure - Estimated)"},
      {false, "Costs", true, "ID999", "Costs ( - Estimated)"},
  };
  // The number in the text comes from the order number, not from the position: this is the bill's
  // sole part, yet it reads "Part 3". "Estimated" in the expected texts is the part's default work
  // type.
  part->OrderID(3L);
  for (const auto& c : cases) {
    b.Bill().AutoNumberParts(c.numbered);
    part->Description(c.description);
    part->PrecedentHBSectionUniqueID(c.sectionID);
    // The bracket depends on the part having a section id, not on the section being found: an
    // empty id drops it, while ID999 gives a bracket with an empty name.
    EXPECT_EQ(GetPartDescription(*part, c.withSection), c.expected) << c.expected;
  }
}

}  // namespace
}  // namespace qv
