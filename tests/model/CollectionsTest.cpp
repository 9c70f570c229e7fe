/*
 * Exercises a StoredList through a small container: a root element is loaded, the list is rendered
 * from its children, and the forwarding methods then add, delete, look up and sort. Each item has
 * two numbers that must not be confused. Index is its position and closes up after a delete, while
 * OrderID is stored with the item and may keep gaps or repeats until the collection is renumbered.
 */
#include <gtest/gtest.h>

#include "model/document/StoredList.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/document/mdCollectionOrder.h"
#include "model/document/mdXMLControl.h"

namespace qv {
namespace {

// A small container over a list of case parties.
class Holder {
 public:
  // The root has to be loaded before rendering, because the items are built from the elements
  // already in it.
  explicit Holder(const std::string& xml = "<h><caseparties/></h>") {
    node_ = LoadXMLRoot(xml, "h");
    RenderCaseParties();
  }
  QV_LIST_MEMBERS(CaseParty, CaseParties, clsPROCaseParty, parties_)
  std::shared_ptr<clsPROCaseParty> AddCaseParty(const XmlNode* t = nullptr) { return parties_.Add(t); }
  void DeleteCaseParty(long index) { parties_.Delete(index); }

  std::vector<long> OrderIDs() const {
    std::vector<long> out;
    for (const auto& p : CasePartiesCollection()) out.push_back(p->OrderID());
    return out;
  }
  std::vector<long> Indexes() const {
    std::vector<long> out;
    for (const auto& p : CasePartiesCollection()) out.push_back(p->Index());
    return out;
  }
  XmlNode node_;

 private:
  StoredList<clsPROCaseParty> parties_{"caseparties"};
};

using Ids = std::vector<long>;

TEST(Collections, AddDeleteAndRenumber) {
  Holder h;
  for (const char* n : {"a", "b", "c"}) h.AddCaseParty()->Name(n);
  EXPECT_EQ(h.OrderIDs(), (Ids{1, 2, 3}));
  EXPECT_EQ(h.Indexes(), (Ids{1, 2, 3}));
  h.DeleteCaseParty(2);
  EXPECT_EQ(h.OrderIDs(), (Ids{1, 3}));
  EXPECT_EQ(h.Indexes(), (Ids{1, 2}));
  EXPECT_EQ(h.CasePartyByOrderID(2), nullptr);

  // Before renumbering, an add repeats the number 3; the earlier item wins.
  auto d = h.AddCaseParty();
  // Two items remain, so the new number is 2 + 1 = 3, one more than the count and not one more
  // than the highest number.
  d->Name("d");
  EXPECT_EQ(d->OrderID(), 3);
  EXPECT_EQ(h.CasePartyByOrderID(3)->Name(), "c");

  // Renumbering sorts 1, 3, 3 into 1, 2, 3; on the tie the earlier list position goes first, so c
  // gets 2 and d gets 3.
  ReOrderCustomOrderedCollection(h.CasePartiesCollection());
  EXPECT_EQ(h.OrderIDs(), (Ids{1, 2, 3}));
  EXPECT_EQ(h.CasePartyByOrderID(2)->Name(), "c");
  EXPECT_EQ(h.CasePartyByOrderID(3)->Name(), "d");
}

TEST(Collections, DeletingSelectedItemsByTheirIndex) {
  Holder h;
  for (const char* n : {"1", "2", "3", "4", "5"}) h.AddCaseParty()->Name(n);
  auto second = h.CaseParty(2);
  auto fourth = h.CaseParty(4);
  // The index is read at the moment of each delete. The fourth item has moved to position 3 by
  // then, and a remembered 4 would remove "5" instead.
  h.DeleteCaseParty(second->Index());
  EXPECT_EQ(fourth->Index(), 3);
  h.DeleteCaseParty(fourth->Index());
  std::string left;
  for (const auto& p : h.CasePartiesCollection()) left += p->Name();
  EXPECT_EQ(left, "135");
  EXPECT_EQ(h.node_.SelectChild("caseparties").Xml().find("<name>2</name>"), std::string::npos);
}

TEST(Collections, ItemAccessorOutOfRangeThrows) {
  Holder h;
  EXPECT_THROW(h.CaseParty(1), std::out_of_range);
  // Positions count from 1, so 0 is out of range whatever the list holds.
  EXPECT_THROW(h.DeleteCaseParty(0), std::out_of_range);
}

TEST(Collections, AddAdoptsATemplateNodeAndRenumbersIt) {
  Holder h;
  h.AddCaseParty();
  XmlNode given = LoadXMLRoot("<caseparty><orderid>7</orderid><name>T</name></caseparty>", "caseparty");
  auto p = h.AddCaseParty(&given);
  EXPECT_EQ(p->OrderID(), 2);
  EXPECT_EQ(p->Name(), "T");
  EXPECT_EQ(p->Category(), "");
}

TEST(Collections, RenderTakesEveryChildElementAsAnItem) {
  Holder h("<h><caseparties><odd><name>x</name></odd><!-- note --><caseparty/></caseparties></h>");
  ASSERT_EQ(h.CasePartiesCollection().size(), 2u);
  // The comment node is passed over, the odd element name is kept, and the missing fields are
  // added empty behind the existing one.
  EXPECT_EQ(h.CaseParty(1)->XMLOutput(), "<odd><name>x</name><orderid/><category/></odd>");
}

TEST(Collections, RenderWithoutContainerGivesAnEmptyList) {
  Holder h("<h/>");
  EXPECT_TRUE(h.CasePartiesCollection().empty());
}

TEST(Collections, ByUniqueIDIsExact) {
  // Case parties carry no unique ID; write one by element for the lookup.
  Holder h;
  auto p = h.AddCaseParty();
  p->XMLNode().Raw().append_child("uniqueid").text().set("ID5");
  EXPECT_EQ(h.CasePartyByUniqueID("ID5"), p);
  EXPECT_EQ(h.CasePartyByUniqueID("id5"), nullptr);
}

TEST(Collections, InUserOrderKeepsRepeatsAndGaps) {
  Holder h("<h><caseparties>"
           "<caseparty><orderid>5</orderid><name>e</name></caseparty>"
           "<caseparty><orderid>2</orderid><name>b1</name></caseparty>"
           "<caseparty><orderid>2</orderid><name>b2</name></caseparty>"
           "<caseparty><orderid>1</orderid><name>a</name></caseparty>"
           "</caseparties></h>");
  std::string names;
  // Looking up the numbers 1 to 4 one by one would lose b2 and e; a stable sort keeps both.
  for (const auto& p : h.CasePartiesList().InUserOrder()) names += p->Name() + ",";
  EXPECT_EQ(names, "a,b1,b2,e,");
}

}  // namespace
}  // namespace qv
