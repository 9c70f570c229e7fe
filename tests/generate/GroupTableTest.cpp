#include "generate/GroupTable.h"

#include <memory>

#include "GenerationFixture.h"
#include "model/entities/clsPROFeeEarnerGroup.h"

namespace qv {
namespace {

class GroupTableTest : public testing::GenerationTest {
 protected:
  static ModelLink<clsPROFeeEarnerGroup> Link(const std::shared_ptr<clsPROFeeEarnerGroup>& group) { return group; }
};

// Values are kept by unique ID, as the passes' sums always were: groups of
// one ID (a hand-edited file repeats one) share a value, each other ID has
// its own, and so has a group of no bill.
TEST_F(GroupTableTest, GroupsOfOneUniqueIDShareAValue) {
  auto a = builder.Group("A", "Partner", "200.00");
  auto b = builder.Group("B", "Solicitor", "150.00");
  auto again = builder.Group("A2", "Partner again", "200.00");
  again->UniqueID(a->UniqueID());
  auto outside = std::make_shared<clsPROFeeEarnerGroup>();
  outside->UniqueID("outside");
  auto outsideLikeB = std::make_shared<clsPROFeeEarnerGroup>();
  outsideLikeB->UniqueID(b->UniqueID());
  engine.BeginBill(builder.Shared());

  GroupTable<int> table(engine);
  table[Link(a)] += 1;
  table[Link(b)] += 10;
  table[Link(again)] += 100;
  table[Link(outside)] += 1000;
  table[Link(outsideLikeB)] += 10000;
  EXPECT_EQ(table[Link(a)], 101);
  EXPECT_EQ(table[Link(again)], 101);
  EXPECT_EQ(table[Link(b)], 10010);
  EXPECT_EQ(table[Link(outsideLikeB)], 10010);
  EXPECT_EQ(table[Link(outside)], 1000);

  EXPECT_EQ(engine.GroupKey(Link(a)), engine.GroupKey(Link(again)));
  EXPECT_NE(engine.GroupKey(Link(a)), engine.GroupKey(Link(b)));
  EXPECT_NE(engine.GroupKey(Link(outside)), engine.GroupKey(Link(b)));
  EXPECT_NE(engine.GroupKey(Link(outside)), engine.GroupKey(Link(a)));

  // A table made later finds nothing set by another, and true values stand
  // (a table of flags hands out references too).
  GroupTable<bool> flags(engine);
  EXPECT_FALSE(flags[Link(a)]);
  flags[Link(outside)] = true;
  EXPECT_TRUE(flags[Link(outside)]);
  EXPECT_FALSE(flags[Link(b)]);
}

}  // namespace
}  // namespace qv
