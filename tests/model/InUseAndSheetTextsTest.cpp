/*
 * Checks when an ID counts as used in a bill or in one part, and the solicitor and VAT texts made
 * from a bill's parts. The ID tests build a small bill, change one value at a time and ask again,
 * because an ID's own definition and the zero counters made for a fee earner must not count as
 * use. The text tests fill in solicitor fields on the parts and compare the whole result, line
 * breaks included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "model/document/mdXMLControl.h"
#include "model/billtools/mdGetSolicitorDetails.h"
#include "model/billtools/mdGetVATDetails.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "model/billtools/mdUniqueIDInUseInPart.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

TEST(UniqueIDInUse, GroupIsInUseOnceAFeeEarnerBelongsToIt) {
  FakeContext ctx;
  BillBuilder b;
  b.Part();
  auto group = b.Group("A");
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), group->UniqueID()));  // only its own definition
  b.FeeEarner("JS", group);
  EXPECT_TRUE(UniqueIDInUseInBill(b.Bill(), group->UniqueID()));
}

// Each of the three parties has a counter that names the fee earner, so a plain search for the ID
// would always find it. A counter counts as use once its calls, letters in or letters out are
// above zero.
TEST(UniqueIDInUse, CountersOfAFeeEarnerCountOnlyWithCallsOrLetters) {
  FakeContext ctx;
  BillBuilder b;
  auto part1 = b.Part("One");
  auto part2 = b.Part("Two");
  auto party1 = b.Party(part1, "Claimant");
  auto party2 = b.Party(part1, "Defendant");
  b.Party(part2, "Court");
  auto fe = b.FeeEarner("JS", b.Group("A"));
  const std::string id = fe->UniqueID();
  auto counter = party2->CommsCounterByFeeEarnerUniqueID(id);
  ASSERT_TRUE(counter);

  // Three counters, all zero: the fee earner is not used anywhere.
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), id));
  EXPECT_FALSE(UniqueIDInUseInPart(b.Bill(), id, *part1));

  counter->AddBulkCombinedTime("0:30");  // combined times alone are no use
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), id));
  EXPECT_FALSE(UniqueIDInUseInPart(b.Bill(), id, *part1));

  const struct {
    const char* count;
  } counts[] = {{"calls"}, {"lettersin"}, {"lettersout"}};
  for (const auto& c : counts) {
    // Clears the count set in the row before, so each of the three is shown to be enough by
    // itself.
    counter->ResetToZero();
    counter->LetWhole(c.count, 1);
    EXPECT_TRUE(UniqueIDInUseInBill(b.Bill(), id)) << c.count;
    EXPECT_TRUE(UniqueIDInUseInPart(b.Bill(), id, *part1)) << c.count;
    EXPECT_FALSE(UniqueIDInUseInPart(b.Bill(), id, *part2)) << c.count;
  }

  // A party that has lost its counter lowers nothing: the other zero
  // counters still do not count.
  counter->ResetToZero();
  party1->XMLNode().Raw().child("commscounters").remove_children();
  // Reads the party again after its counters were removed from the XML underneath it.
  party1->LoadElements();
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), id));
}

// The value must equal the ID from end to end, so a longer ID, a prefix or even a leading space
// prevents a match. Which field holds it makes no difference: a description will do.
TEST(UniqueIDInUse, AnyValueThatIsTheWholeIDCounts) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto group = b.Group("A");
  const std::string id = group->UniqueID();

  const struct {
    std::string text;
    bool inUse;
  } cases[] = {
      {id, true},            // a description that reads the ID
      {id + "5", false},     // ID7 never matches ID75
      {"x" + id, false},
      {" " + id, false},
      {"", false},
  };
  for (const auto& c : cases) {
    part->ExtendedDescription(c.text);
    EXPECT_EQ(UniqueIDInUseInBill(b.Bill(), id), c.inUse) << c.text;
    EXPECT_EQ(UniqueIDInUseInPart(b.Bill(), id, *part), c.inUse) << c.text;
  }
}

// The second part's default fee earner makes the ID used in that part and in the bill, but not in
// the first part.
TEST(UniqueIDInUse, PartTestCountsOnlyThePart) {
  FakeContext ctx;
  BillBuilder b;
  auto part1 = b.Part();
  auto part2 = b.Part();
  auto fe = b.FeeEarner("JS", b.Group("A"));
  part2->DefaultFeeEarnerUniqueID(fe->UniqueID());
  EXPECT_FALSE(UniqueIDInUseInPart(b.Bill(), fe->UniqueID(), *part1));
  EXPECT_TRUE(UniqueIDInUseInPart(b.Bill(), fe->UniqueID(), *part2));
  EXPECT_TRUE(UniqueIDInUseInBill(b.Bill(), fe->UniqueID()));
}

TEST(UniqueIDInUse, EmptyBillOrNoID) {
  FakeContext ctx;
  BillBuilder b;
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), "ID1"));
  b.Part();
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), ""));
  EXPECT_FALSE(UniqueIDInUseInBill(b.Bill(), "ID999"));
}

// Three elements hold exactly ID7: b, d and f, whose CDATA counts like plain text. The loose ID7
// directly under a, beside its child elements, is not counted. An empty ID finds nothing.
TEST(UniqueIDInUse, CountIsOneWalkOverTheElement) {
  XmlNode root = LoadXMLRoot("<a><b>ID7</b><c><d>ID7</d><e>ID75</e></c><f><![CDATA[ID7]]></f>ID7</a>", "a");
  ASSERT_TRUE(root);
  EXPECT_EQ(CountUniqueIDReferences(root.Raw(), "ID7"), 3);
  EXPECT_EQ(CountUniqueIDReferences(root.Raw(), "ID75"), 1);
  EXPECT_EQ(CountUniqueIDReferences(root.Raw().child("c"), "ID7"), 1);
  EXPECT_EQ(CountUniqueIDReferences(root.Raw(), ""), 0);
}

// ------------------------------------------------------------- sheet texts

struct PartSolicitor {
  const char* name;
  const char* vatNumber;
};

// Parts without a solicitor name are skipped, and the first part with a given name supplies its
// number, so A with 1 and then 3 gives 1. One distinct name prints just the number; two or more
// switch to the plural heading with a line for each name.
TEST(SheetTexts, VATDetails) {
  const struct {
    std::vector<PartSolicitor> parts;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{{"", "9"}}, ""},
      {{{"A", ""}}, "VAT Registration No: \r\n"},
      {{{"A", "1"}, {"", "7"}, {"A", "3"}}, "VAT Registration No: 1\r\n"},
      {{{"A", "1"}, {"B", "2"}, {"A", "3"}}, "VAT Registration Nos: \r\nA - 1\r\nB - 2\r\n"},
      {{{"A", "1"}, {"a", "2"}}, "VAT Registration Nos: \r\nA - 1\r\na - 2\r\n"},  // letter case counts
  };
  for (const auto& c : cases) {
    // Each row gets a new context and bill, so parts from earlier rows cannot add names.
    FakeContext ctx;
    BillBuilder b;
    for (const auto& p : c.parts) {
      auto part = b.Part();
      part->SolicitorName(p.name);
      part->SolicitorVATNumber(p.vatNumber);
    }
    EXPECT_EQ(GetVATDetails(b.Bill()), c.expected);
  }
}

// Empty fields leave no blank line, so the first text goes straight from the name to the DX line.
TEST(SheetTexts, SolicitorDetailsOfTheLastPart) {
  FakeContext ctx;
  BillBuilder b;
  auto first = b.Part();
  first->SolicitorName("First & Co");
  auto last = b.Part();
  last->SolicitorName("Smith & Co");
  last->SolicitorDX("DX 123 Leeds");
  EXPECT_EQ(GetSolicitorDetails(b.Bill()), "Smith & Co\r\nDX: DX 123 Leeds");

  last->SolicitorAddress1("1 High Street");
  last->SolicitorAddress3("Leeds");
  last->SolicitorPostcode("LS1 1AA");
  last->SolicitorTelephone("0113 000");
  last->SolicitorFax("0113 001");
  last->SolicitorReference("AB/1");
  EXPECT_EQ(GetSolicitorDetails(b.Bill()),
            "Smith & Co\r\n1 High Street\r\nLeeds\r\nLS1 1AA\r\nTel: 0113 000\r\nFax: 0113 001\r\n"
            "DX: DX 123 Leeds\r\nRef: AB/1");

  // The user's order decides which part is last.
  first->OrderID(2);
  last->OrderID(1);
  EXPECT_EQ(GetSolicitorDetails(b.Bill()), "First & Co");

  // An empty name still opens the text.
  first->SolicitorName("");
  first->SolicitorFax("1");
  // The name line is the exception: it is kept when empty, hence the leading line break.
  EXPECT_EQ(GetSolicitorDetails(b.Bill()), "\r\nFax: 1");
}

// The last part is the one with the highest OrderID, not the one whose OrderID equals the number
// of parts. With 5 and 3 the first part is read, although it was added earlier.
TEST(SheetTexts, SolicitorDetailsWhenOrderIDsHaveGaps) {
  FakeContext ctx;
  BillBuilder b;
  EXPECT_EQ(GetSolicitorDetails(b.Bill()), "");  // no part
  auto first = b.Part();
  first->SolicitorName("First");
  auto second = b.Part();
  second->SolicitorName("Second");
  first->OrderID(5);  // no part bears OrderID 2: the last in the user's order is read
  second->OrderID(3);
  EXPECT_EQ(GetSolicitorDetails(b.Bill()), "First");
}

}  // namespace
}  // namespace qv
