/*
 * Checks that bill objects find related data through the bill they belong to: fee earners and
 * groups by unique ID, counter sums by group, and sheet texts from case parties and parts. An
 * object reaches its bill through the document it was made in, so the tests build objects in a
 * bill's document, in two bills at once, or in none. A link that finds nothing reads as absent,
 * with a null object and an empty reference. Sums and texts are worked out at the time of the call
 * and follow later changes to the bill.
 */
#include <string>

#include <gtest/gtest.h>

#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancementCounter.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/billtools/mdGetPartDescription.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
Money M(const char* text) { return *Money::Parse(text); }

TEST(EntryLookups, FeeEarnerByLinkAndDanglingLinksReadAsAbsent) {
  testing::FakeContext ctx;
  testing::BillBuilder b;
  auto grade = b.Group("A");
  auto js = b.FeeEarner("JS", grade);
  const struct {
    std::string link;
    const char* reference;
  } cases[] = {{js->UniqueID(), "JS"}, {"ID999", ""}, {"", ""}, {"id" + js->UniqueID().substr(2), ""}};
  // Made in the bill's document, as an editor makes a new entry.
  clsPROAttendance a(b.Bill().Document());
  clsPRODocumentsItem d(b.Bill().Document());
  // The four links are a real ID, an unknown one, an empty one, and the real ID with its prefix in
  // lower case. The last finds nothing because IDs are compared exactly.
  for (const auto& c : cases) {
    a.FeeEarnerUniqueID(c.link);
    d.FeeEarnerUniqueID(c.link);
    EXPECT_EQ(a.FeeEarnerReference(), c.reference) << c.link;
    EXPECT_EQ(d.ReadProperty("FeeEarnerReference")->text, c.reference) << c.link;
    EXPECT_EQ(a.FeeEarner() != nullptr, *c.reference != '\0') << c.link;
    EXPECT_EQ(d.FeeEarner() != nullptr, *c.reference != '\0') << c.link;
  }
  // A fee earner without an ID (a damaged file) is not named by an empty link.
  b.FeeEarner("X", grade)->UniqueID("");
  // Here the empty link equals the empty ID of fee earner X, so a plain comparison would match; an
  // empty link has to be ruled out first.
  a.FeeEarnerUniqueID("");
  EXPECT_EQ(a.FeeEarner(), nullptr);
}

// Two bills open side by side, their items numbered alike: every lookup of
// an object answers from the object's own bill, whichever bill was made or
// touched last.
TEST(EntryLookups, EachObjectAnswersFromItsOwnBill) {
  testing::FakeContext ctx;
  struct Side {
    testing::BillBuilder b;
    std::shared_ptr<clsPROPart> part;
    std::shared_ptr<clsPROFeeEarnerGroup> group;
    std::shared_ptr<clsPROFeeEarner> fe;
    std::shared_ptr<clsPROAttendance> attendance;
    std::shared_ptr<clsPRODocumentsItem> item;
    std::shared_ptr<clsPROFrontBackSheetItem> sheet;
  };
  // Both sides are filled by the same steps in the same order, which is what makes their ID
  // counters hand out equal IDs. Only the names and the part numbering setting differ.
  auto make = [](Side& s, const std::string& name, bool numbered) {
    s.part = s.b.Part("Costs");
    s.group = s.b.Group("G" + name);
    s.fe = s.b.FeeEarner("FE" + name, s.group);
    s.attendance = s.b.Attendance(s.b.Step(s.part, "01/02/2010"), s.fe, "00:06");
    s.item = s.b.DocumentsItem(s.part, s.fe, "00:06");
    s.b.Bill().AutoNumberParts(numbered);
    s.b.Bill().AddCaseParty()->Name("Party " + name);
    s.b.Bill().CaseParty(1)->Category("Claimant");
    s.sheet = s.b.Bill().AddFrontSheetItem();
    s.sheet->ItemType("Parties");
  };
  Side a, b;
  make(a, "A", false);
  make(b, "B", true);
  // The same identities in both bills, so that a lookup in the wrong bill
  // would find something.
  ASSERT_EQ(a.fe->UniqueID(), b.fe->UniqueID());
  ASSERT_EQ(a.group->UniqueID(), b.group->UniqueID());

  // Returns to A after B, so that an answer taken from the bill used last would be caught.
  for (const Side* s : {&a, &b, &a}) {
    const std::string name = s == &a ? "A" : "B";
    EXPECT_EQ(s->attendance->FeeEarner(), s->fe) << name;
    EXPECT_EQ(s->attendance->FeeEarnerReference(), "FE" + name);
    EXPECT_EQ(s->item->FeeEarner(), s->fe) << name;
    EXPECT_EQ(s->fe->Group(), s->group) << name;
    EXPECT_EQ(s->fe->GroupReference(), "G" + name);
    EXPECT_EQ(s->group->FeeEarnersCollection(), std::vector{s->fe}) << name;
    EXPECT_EQ(s->group->RateSet(1)->PartNumber(), 1) << name;
    EXPECT_EQ(GetPartDescription(*s->part, false), s == &a ? "Costs" : "Part 1 : Costs");
    EXPECT_EQ(s->sheet->Text(), "Party " + name + " - Claimant");
  }

  // What a part adds draws on its own bill: B's counter and fee earners.
  const std::string counterA = a.b.Bill().GetRaw("idcounter");
  // Gives B two fee earners against one in A, so the number of comms counters on a new party tells
  // which bill was asked.
  b.b.FeeEarner("Second", b.group);
  auto party = b.part->AddParty();
  EXPECT_EQ(party->CommsCountersCollection().size(), 2u);
  // Read after the party was added, since adding may use up IDs too. The counter holds the last
  // number given, so the enhancement gets the next one.
  const long counterB = std::stol(b.b.Bill().GetRaw("idcounter"));
  EXPECT_EQ(b.part->AddEnhancement()->UniqueID(), "ID" + std::to_string(counterB + 1));
  EXPECT_EQ(a.b.Bill().GetRaw("idcounter"), counterA);
  EXPECT_EQ(a.part->AddParty()->CommsCountersCollection().size(), 1u);
}

TEST(EntryLookups, ObjectsOutsideAnyBillReadAsAbsent) {
  testing::FakeContext ctx;
  clsPROAttendance a;
  a.FeeEarnerUniqueID("ID3");
  EXPECT_EQ(a.FeeEarner(), nullptr);
  EXPECT_EQ(a.FeeEarnerReference(), "");
  clsPROFrontBackSheetItem parties;
  parties.ItemType("Parties");
  EXPECT_EQ(parties.Text(), "");
  // A bill without groups: the sum over nothing is zero.
  const clsPROBill empty;
  clsPROEnhancementCounter counter(empty);
  EXPECT_EQ(counter.GetCLSValue(), Money());
  // Has no result to compare; the call only has to return without throwing.
  counter.ResetIPValues();
}

TEST(EnhancementCounter, SumsPerGroupAndBySide) {
  testing::FakeContext ctx;
  testing::BillBuilder b;
  // The last argument decides the side: true counts in the CLS sum, false in the IP sum.
  auto cls = b.Group("A", "", "0.00", true);
  auto ip = b.Group("B", "", "0.00", false);
  clsPROEnhancementCounter counter(b.Bill());
  EXPECT_EQ(counter.GetValue(*cls), Money());
  EXPECT_EQ(counter.GetValue(*ip), Money());

  counter.AddValue(M("10.50"), *cls);
  counter.AddValue(M("10.50"), *cls);
  EXPECT_EQ(counter.GetValue(*cls), M("21.00"));
  EXPECT_EQ(counter.GetValue(*ip), Money());

  // 10.50 + 10.50 + 79.00 makes 100.00. The 40.0001 on the other side shows that four decimals are
  // kept.
  counter.AddValue(M("79.00"), *cls);
  counter.AddValue(M("40.0001"), *ip);
  EXPECT_EQ(counter.GetCLSValue(), M("100.00"));
  EXPECT_EQ(counter.GetIPValue(), M("40.0001"));
  // Clears one side only, so the IP sum must stay as it was.
  counter.ResetCLSValues();
  EXPECT_EQ(counter.GetCLSValue(), Money());
  EXPECT_EQ(counter.GetIPValue(), M("40.0001"));
  counter.ResetValue(*ip);
  EXPECT_EQ(counter.GetIPValue(), Money());
}

TEST(EnhancementCounter, GroupsAddedOrRemovedAfterItWasMade) {
  testing::FakeContext ctx;
  testing::BillBuilder b;
  b.Group("A");
  // Made while the bill has only group A, so the counter has to accept a group it did not know at
  // the start.
  clsPROEnhancementCounter counter(b.Bill());
  auto late = b.Group("B", "", "0.00", true);
  counter.AddValue(M("5.00"), *late);
  EXPECT_EQ(counter.GetValue(*late), M("5.00"));
  EXPECT_EQ(counter.GetCLSValue(), M("5.00"));  // the sums walk the groups as they are now
  // A group outside the bill keeps its entry but counts in no sum.
  clsPROFeeEarnerGroup stray;
  stray.UniqueID("ID900");
  counter.AddValue(M("7.00"), stray);
  EXPECT_EQ(counter.GetValue(stray), M("7.00"));
  EXPECT_EQ(counter.GetIPValue(), Money());
  b.Bill().DeleteFeeEarnerGroup(late->Index());
  // The 5.00 was never reset; it drops out because its group is no longer in the bill.
  EXPECT_EQ(counter.GetCLSValue(), Money());
}

TEST(FrontBackSheetItem, PartiesTextJoinsTheCasePartiesInOrder) {
  testing::FakeContext ctx;
  testing::BillBuilder b;
  clsPROFrontBackSheetItem item(b.Bill().Document());  // as the sheet editor makes it
  item.ItemType("Parties");
  item.Text("stored text is not shown");
  // The stored text is passed over even when there is no party to show.
  EXPECT_EQ(item.Text(), "");  // no case party
  auto add = [&](const char* name, const char* category) {
    auto p = b.Bill().AddCaseParty();
    p->Name(name);
    p->Category(category);
    return p;
  };
  add("Smith", "Claimant");
  EXPECT_EQ(item.Text(), "Smith - Claimant");
  auto jones = add("Jones", "Defendant");
  EXPECT_EQ(item.Text(), "Smith - Claimant\r\nand\r\nJones - Defendant");
  add("Brown\r\nLtd", "Third Party");
  // Jones and Brown now both have 3, and the tie goes to the earlier list position, so Jones stays
  // ahead.
  jones->OrderID(3);  // the user moved Jones last; Brown holds 3 as well until renumbered
  EXPECT_EQ(item.Text(),
            "Smith - Claimant\r\nand\r\nJones - Defendant\r\nand\r\nBrown\r\nLtd - Third Party");
  // The numbers are now 1, 3 and 5. Looking up 1 to 3 in turn would miss Jones, so the text has to
  // follow sorted order.
  jones->OrderID(5);  // a gap: every party still shows once
  EXPECT_EQ(item.Text(),
            "Smith - Claimant\r\nand\r\nBrown\r\nLtd - Third Party\r\nand\r\nJones - Defendant");
}

TEST(FrontBackSheetItem, VATAndSolicitorDetailsComeFromTheParts) {
  testing::FakeContext ctx;
  testing::BillBuilder b;
  clsPROFrontBackSheetItem vat(b.Bill().Document()), solicitor(b.Bill().Document());
  vat.ItemType("VAT Details");
  solicitor.ItemType("Solicitor Details");
  EXPECT_EQ(vat.Text(), "");
  EXPECT_EQ(solicitor.Text(), "");
  auto first = b.Part("One");
  first->SolicitorName("A");
  first->SolicitorVATNumber("1");
  auto last = b.Part("Two");
  last->SolicitorName("B");
  last->SolicitorVATNumber("2");
  last->SolicitorDX("DX 100");
  vat.Text("ignored");
  // Each part gives one line in part order, and the last line ends with a break as well.
  EXPECT_EQ(vat.Text(), "VAT Registration Nos: \r\nA - 1\r\nB - 2\r\n");
  // The details come from the last part, not the first, and here hold only the name and the DX
  // that were set.
  EXPECT_EQ(solicitor.ReadProperty("Text")->text, "B\r\nDX: DX 100");
}

}  // namespace
}  // namespace qv
