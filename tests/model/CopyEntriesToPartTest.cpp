/*
 * Checks copying and moving entries between parts of a bill, for steps, documents items and
 * parties alike. A table of kinds supplies functions that make an entry, find its container and
 * read back labels and links, so that most tests run one scenario over every row. Entries are
 * handed over as pointers in a chosen order; the tests then compare the XML, the user order and
 * the enhancement links in both parts. New entries are appended in the order given, after which
 * dated kinds are sorted by date and parties keep that order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

#include "model/billtools/mdCopyEntriesToPart.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;
using Entries = std::vector<std::shared_ptr<StoredObject>>;

// How the tests make and read one kind of entry.
struct Kind {
  PartEntryKind kind;
  const char* name;
  // A new entry of the part: dated (where the kind has dates) and labelled,
  // with timed work linked to the enhancement id and a disbursement where
  // the kind holds them.
  std::function<std::shared_ptr<StoredObject>(BillBuilder&, const std::shared_ptr<clsPROPart>&,
                                              const std::string& date, const std::string& label,
                                              const std::string& enhancementID)>
      make;
  // Gives the element that holds the entries, so that tests can compare the stored XML and not
  // just the objects.
  std::function<const XmlNode&(const clsPROPart&)> container;
  // The labels of the part's entries in their OrderID order, joined by ",".
  std::function<std::string(const clsPROPart&)> labels;
  // Every enhancement link of the entry at a position.
  std::function<std::vector<std::string>(const clsPROPart&, long)> links;
  // Selects the expected order after a copy: by date when true, otherwise the existing entries
  // followed by the new ones as handed over.
  bool dated;
};

// The nine links of a party to enhancements of its part.
const char* const kPartyLinks[] = {
    "ipcallsenhancementuniqueid",          "clscallsenhancementuniqueid",
    "clsschedulecallsenhancementuniqueid", "iplettersinenhancementuniqueid",
    "clslettersinenhancementuniqueid",     "clsschedulelettersinenhancementuniqueid",
    "iplettersoutenhancementuniqueid",     "clslettersoutenhancementuniqueid",
    "clsschedulelettersoutenhancementuniqueid"};

// A kind added here is picked up by every test that loops over the table. Its make function must
// put the id into each link that its links function reads, or the link tests would meet empty
// values.
std::vector<Kind> Kinds() {
  return {
      {PartEntryKind::ChronologyStep, "steps",
       [](BillBuilder& b, const std::shared_ptr<clsPROPart>& part, const std::string& date,
          const std::string& label, const std::string& id) -> std::shared_ptr<StoredObject> {
         auto step = b.Step(part, date, label);
         auto attendance = b.Attendance(step, nullptr, "01:30", label + " attendance");
         attendance->EnhancementUniqueID(id);
         attendance->CLSScheduleEnhancementUniqueID(id);
         // The disbursement, success fee and bulk item give the step nested content of several
         // sorts, so a copy that drops one of them differs in the text comparison.
         b.Disbursement(step, "10.00", "2.00", "Fee");
         step->AddSuccessFee()->Description("SF");
         step->AddBulkProfitCostsItem()->Description("Bulk");
         return step;
       },
       [](const clsPROPart& p) -> const XmlNode& { return p.XMLChronologyStepsNode(); },
       [](const clsPROPart& p) {
         std::string out;
         for (const auto& s : p.ChronologyStepsList().InUserOrder()) out += (out.empty() ? "" : ",") + s->Description();
         return out;
       },
       [](const clsPROPart& p, long i) {
         // Each step made above has exactly one attendance, which carries both links. The argument
         // i is a position in the list, not an OrderID.
         const auto& a = p.ChronologyStep(i)->Attendance(1);
         return std::vector<std::string>{a->EnhancementUniqueID(), a->CLSScheduleEnhancementUniqueID()};
       },
       true},
      {PartEntryKind::DocumentsItem, "documents items",
       [](BillBuilder& b, const std::shared_ptr<clsPROPart>& part, const std::string& date,
          const std::string& label, const std::string& id) -> std::shared_ptr<StoredObject> {
         auto item = b.DocumentsItem(part, nullptr, "00:45", label, date);
         item->EnhancementUniqueID(id);
         item->CLSScheduleEnhancementUniqueID(id);
         return item;
       },
       [](const clsPROPart& p) -> const XmlNode& { return p.XMLDocumentsItemsNode(); },
       [](const clsPROPart& p) {
         std::string out;
         for (const auto& s : p.DocumentsItemsList().InUserOrder()) out += (out.empty() ? "" : ",") + s->Description();
         return out;
       },
       [](const clsPROPart& p, long i) {
         const auto& d = p.DocumentsItem(i);
         return std::vector<std::string>{d->EnhancementUniqueID(), d->CLSScheduleEnhancementUniqueID()};
       },
       true},
      {PartEntryKind::Party, "parties",
       [](BillBuilder& b, const std::shared_ptr<clsPROPart>& part, const std::string&, const std::string& label,
          const std::string& id) -> std::shared_ptr<StoredObject> {
         auto party = b.Party(part, label);
         // The links are set by element name from the shared list, and the links function below
         // reads the same list. A party therefore answers with eleven links: these nine and the
         // two of its attendance.
         for (const char* link : kPartyLinks) party->LetText(link, id);
         auto attendance = b.Attendance(party, nullptr, "00:30", label + " attendance");
         attendance->EnhancementUniqueID(id);
         attendance->CLSScheduleEnhancementUniqueID(id);
         b.Disbursement(party, "5.00", "1.00", "Copies");
         return party;
       },
       [](const clsPROPart& p) -> const XmlNode& { return p.XMLPartiesNode(); },
       [](const clsPROPart& p) {
         std::string out;
         for (const auto& s : p.PartiesList().InUserOrder()) out += (out.empty() ? "" : ",") + s->Name();
         return out;
       },
       [](const clsPROPart& p, long i) {
         const auto& party = p.Party(i);
         const auto& a = party->Attendance(1);
         std::vector<std::string> links;
         for (const char* link : kPartyLinks) links.push_back(party->GetText(link));
         links.push_back(a->EnhancementUniqueID());
         links.push_back(a->CLSScheduleEnhancementUniqueID());
         return links;
       },
       false},
  };
}

// Name and rate together are what a copy matches on. The unique ID comes from AddEnhancement, so
// two enhancements alike in both can still be told apart.
std::shared_ptr<clsPROEnhancement> Enhancement(clsPROPart& part, const std::string& name, const std::string& rate) {
  auto e = part.AddEnhancement();
  e->Name(name);
  e->Rate(rate);
  return e;
}

// An entry's element as text without its own identity (OrderID, UniqueID),
// so that a faithful copy reads the same as its source.
std::string Content(const XmlNode& entry) {
  // Works on a scratch document, so that removing the identity leaves the entry itself untouched.
  pugi::xml_document copy;
  auto root = copy.append_copy(entry.Raw());
  // Only direct children are removed. Anything nested, such as the fields of an attendance, stays
  // in the text and must match as well.
  for (const char* own : {"orderid", "uniqueid"}) root.remove_child(own);
  // Raw format adds no indentation, so the text does not depend on how deep the entry sits in its
  // document.
  std::ostringstream out;
  copy.save(out, "", pugi::format_raw);
  return out.str();
}

std::vector<std::string> Contents(const XmlNode& container) {
  std::vector<std::string> out;
  // Walks in document order, which is the order of creation and may differ from OrderID order.
  // Nodes that are not elements are left out.
  for (auto c = container.Raw().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(Content(XmlNode(container.Document(), c)));
  return out;
}

class CopyEntriesToPartTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the fake services are there
  // before the builder and the parts, and outlive them.
  FakeContext fake;
  BillBuilder b;
  std::shared_ptr<clsPROPart> source = b.Part("Source");
  std::shared_ptr<clsPROPart> target = b.Part("Target");
};

TEST_F(CopyEntriesToPartTest, ACopyIsWholeKeepsTheSourceAndIsNumberedInTheTarget) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto from = b.Part();
    auto into = b.Part();
    auto late = k.make(b, from, "03/03/2021", "Late", "");
    k.make(b, from, "02/02/2021", "Unselected", "");
    auto early = k.make(b, from, "01/01/2021", "Early", "");
    // Fields this version does not know travel with the entry.
    late->XMLNode().Raw().append_child("laterfield").text().set("kept");
    k.make(b, into, "02/02/2021", "Resident", "");
    // Taken after the last entry is made and before the copy, so that any change the copy makes to
    // the source beyond its numbering shows up.
    const auto sourceBefore = Contents(k.container(*from));

    // Late is handed over before Early, against their dates, to tell the order of appending from
    // the order of sorting.
    CopyEntriesToPart(k.kind, *from, Entries{late, early}, *into, CopyOrMove::Copy);

    EXPECT_EQ(Contents(k.container(*from)), sourceBefore);  // renumbered only
    const auto copies = Contents(k.container(*into));
    // In document order the resident entry comes first and the copies follow as handed over, hence
    // Late at index 1 and Early at index 2. Sorting changes the OrderIDs and not the place of the
    // elements.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1], Content(late->XMLNode()));
    EXPECT_EQ(copies[2], Content(early->XMLNode()));
    EXPECT_NE(copies[1].find("laterfield"), std::string::npos);
    // By date the three fall on 01/01, 02/02 and 03/03. Parties have no date, so the resident
    // stays first and the copies follow as given.
    EXPECT_EQ(k.labels(*into), k.dated ? "Early,Resident,Late" : "Resident,Late,Early");
  }
}

TEST_F(CopyEntriesToPartTest, LinksFindTheTargetsEnhancementOfTheSameNameAndRate) {
  const struct {
    const char* targetRate;  // of the target's own Urgency; null: none
    std::size_t enhancementsAfter;
    bool linkedToTargetsOwn;
  } cases[] = {{"50.00", 1, true}, {"25.00", 2, false}, {nullptr, 1, false}};
  // With a target rate of 50.00 the existing Urgency is reused and the count stays 1. With 25.00
  // the name matches but the rate does not, so one is added and the count is 2. With none, the
  // added one is the only one.
  for (const Kind& k : Kinds()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + " " + (c.targetRate ? c.targetRate : "none"));
      auto from = b.Part();
      auto into = b.Part();
      // A decoy with the same rate. Matching on rate alone would confuse it with Urgency, and
      // copying unlinked enhancements along would raise the count in the target.
      Enhancement(*from, "Complexity", "50.00");
      const auto urgency = Enhancement(*from, "Urgency", "50.00")->UniqueID();
      // Stays empty when the target has no Urgency. Every link is first checked to name an
      // enhancement, so the comparison with it is then false.
      std::string own;
      if (c.targetRate) own = Enhancement(*into, "Urgency", c.targetRate)->UniqueID();
      auto first = k.make(b, from, "01/01/2021", "A", urgency);
      auto second = k.make(b, from, "02/01/2021", "B", urgency);

      // Two copies one after the other: the second reuses what the first made.
      CopyEntriesToPart(k.kind, *from, Entries{first}, *into, CopyOrMove::Copy);
      CopyEntriesToPart(k.kind, *from, Entries{second}, *into, CopyOrMove::Copy);

      // Checked after both copies: adding an enhancement for each copy would give one more than
      // expected in the cases without a match.
      ASSERT_EQ(into->EnhancementsCollection().size(), c.enhancementsAfter);
      for (long i = 1; i <= 2; ++i) {
        for (const auto& id : k.links(*into, i)) {
          const auto linked = into->EnhancementByUniqueID(id);
          ASSERT_NE(linked, nullptr) << id;
          EXPECT_EQ(linked->Name(), "Urgency");
          EXPECT_EQ(linked->Rate(), "50.00");
          EXPECT_EQ(id == own, c.linkedToTargetsOwn);
        }
      }
      // The source keeps its own links.
      for (const auto& id : k.links(*from, 1)) EXPECT_EQ(id, urgency);
    }
  }
}

TEST_F(CopyEntriesToPartTest, ALinkToNothingBecomesEmptyAndTheCopyGoesOn) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto from = b.Part();
    auto into = b.Part();
    auto dangling = k.make(b, from, "01/01/2021", "Dangling", "NOSUCHID");
    auto plain = k.make(b, from, "02/01/2021", "Plain", "");
    // The dangling entry goes first, so that a copy which stopped at it would leave Plain behind.
    CopyEntriesToPart(k.kind, *from, Entries{dangling, plain}, *into, CopyOrMove::Move);
    EXPECT_EQ(k.labels(*into), "Dangling,Plain");
    EXPECT_EQ(k.labels(*from), "");
    for (long i = 1; i <= 2; ++i)
      for (const auto& id : k.links(*into, i)) EXPECT_EQ(id, "");
    // A link that names nothing in the source must not lead to a new enhancement in the target
    // either.
    EXPECT_TRUE(into->EnhancementsCollection().empty());
  }
}

TEST_F(CopyEntriesToPartTest, AMoveDeletesExactlyTheGivenEntries) {
  const struct {
    const char* name;
    bool samePart;
    std::vector<int> moved;  // positions among A..E, in the order handed over
    const char* sourceAfter;
    const char* targetAfter;  // dated kinds: by date; parties: in the order handed over
    const char* partiesTargetAfter;
  } cases[] = {
      {"scattered, to another part", false, {5, 1, 3}, "B,D", "A,C,E", "E,A,C"},
      {"last first, to another part", false, {2, 1}, "C,D,E", "A,B", "B,A"},
      {"to the part itself", true, {4, 2}, "A,B,C,D,E", "A,B,C,D,E", "A,C,E,D,B"},
  };
  // In the first case E, A and C are handed over, so B and D stay behind. The target reads A,C,E
  // by date, or E,A,C for parties. Moving D and B within one part deletes the old ones and appends
  // the new, which gives A,C,E,D,B for parties, while the dates bring steps and documents items
  // back to A..E.
  for (const Kind& k : Kinds()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ": " + c.name);
      auto from = b.Part();
      auto into = c.samePart ? from : b.Part();
      Entries all;
      // Made in reverse date order, so that only a re-sort puts them A..E.
      const char* labels[] = {"A", "B", "C", "D", "E"};
      const char* dates[] = {"01/01/2021", "02/01/2021", "03/01/2021", "04/01/2021", "05/01/2021"};
      // Each new entry is inserted at the front of the vector, so all[0] is A although E was made
      // first and leads in the document.
      for (int i = 4; i >= 0; --i) all.insert(all.begin(), k.make(b, from, dates[i], labels[i], ""));
      if (!k.dated) {
        // Parties follow the user's order: give them A..E.
        for (std::size_t i = 0; i < all.size(); ++i) all[i]->LetWhole("orderid", static_cast<long>(i + 1));
      }
      Entries moved;
      // Positions in the table count from 1, vector indexes from 0.
      for (int position : c.moved) moved.push_back(all[static_cast<std::size_t>(position - 1)]);

      CopyEntriesToPart(k.kind, *from, moved, *into, CopyOrMove::Move);

      const char* targetAfter = k.dated ? c.targetAfter : c.partiesTargetAfter;
      // When both names stand for one part there is no separate remainder, so the source must read
      // like the target.
      EXPECT_EQ(k.labels(*from), c.samePart ? targetAfter : c.sourceAfter);
      EXPECT_EQ(k.labels(*into), targetAfter);
      // Counts the stored elements: five less those moved away, or still five within one part. An
      // object dropped from the list with its element left behind would be noticed here.
      EXPECT_EQ(Contents(k.container(*from)).size(), 5u - (c.samePart ? 0u : moved.size()));
    }
  }
}

TEST_F(CopyEntriesToPartTest, MovingToThePartItselfKeepsTheUsersOrderAmongEqualDates) {
  // Two steps of one date in the user's order Second, First; a third later.
  auto first = b.Step(source, "05/03/2009", "First");
  auto second = b.Step(source, "05/03/2009", "Second");
  auto later = b.Step(source, "06/03/2009", "Later");
  // Swaps the user's order against the order of creation, so that a sort by date which fell back
  // on list position would give First before Second.
  first->OrderID(2);
  second->OrderID(1);
  // Dated before Later, so it keeps number 1 when the copy arrives and the target is sorted.
  auto unmoved = b.Step(target, "01/01/2009", "Elsewhere");

  // Only Later is copied, yet the source is sorted too. The two steps of equal date must come out
  // in the user's order.
  CopyEntriesToPart(PartEntryKind::ChronologyStep, *source, Entries{later}, *target, CopyOrMove::Copy);
  std::string order;
  for (const auto& s : source->ChronologyStepsList().InUserOrder()) order += s->Description() + ",";
  EXPECT_EQ(order, "Second,First,Later,");

  // Source and target are the same part here, so the old steps are deleted from the very list that
  // receives the new ones.
  CopyEntriesToPart(PartEntryKind::ChronologyStep, *source, Entries{first, second}, *source, CopyOrMove::Move);
  order.clear();
  for (const auto& s : source->ChronologyStepsList().InUserOrder()) order += s->Description() + ",";
  // Re-created at the end in the order handed over: First, then Second.
  EXPECT_EQ(order, "First,Second,Later,");
  EXPECT_EQ(unmoved->OrderID(), 1);
}

TEST_F(CopyEntriesToPartTest, EntriesNotInTheSourcePartAreSkipped) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto from = b.Part();
    auto into = b.Part();
    auto elsewhere = k.make(b, into, "01/01/2021", "Elsewhere", "");
    auto mine = k.make(b, from, "02/01/2021", "Mine", "");
    // Not in the source, a null entry, and one already moved away.
    CopyEntriesToPart(k.kind, *from, Entries{elsewhere, nullptr, mine}, *into, CopyOrMove::Move);
    // The first move took this entry out of the source. The pointer still holds the object, but it
    // is no longer found there, so nothing is copied twice.
    CopyEntriesToPart(k.kind, *from, Entries{mine}, *into, CopyOrMove::Move);
    EXPECT_EQ(k.labels(*into), "Elsewhere,Mine");
    EXPECT_EQ(k.labels(*from), "");
  }
}

TEST_F(CopyEntriesToPartTest, NothingHandedOverOnlyRenumbersBothParts) {
  auto late = b.Step(source, "02/02/2020", "Late");
  auto early = b.Step(source, "01/01/2020", "Early");
  // Late was made first and so starts ahead of Early; the sort by date has to swap them even
  // though the list of entries is empty.
  CopyEntriesToPart(PartEntryKind::ChronologyStep, *source, {}, *target, CopyOrMove::Copy);
  EXPECT_EQ(early->OrderID(), 1);
  EXPECT_EQ(late->OrderID(), 2);
  EXPECT_TRUE(target->ChronologyStepsCollection().empty());
}

}  // namespace
}  // namespace qv
