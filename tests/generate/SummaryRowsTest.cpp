/*
 * Checks which summary rows are laid out for a part, in what order and with which group, party,
 * enhancement and CLS mark. A test adds groups, enhancements or parties, calls LayingOut so that
 * the engine works on the part, and passes a list to the row functions. Those append to the list,
 * so a test that needs a separate result starts a new one. Rows are then compared by dump, by
 * count or by field.
 */
#include "generate/mdExportGenerateSummaryRows.h"

#include <map>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class SummaryRows : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  std::shared_ptr<clsPROEnhancement> Enhancement(const std::string& name) {
    auto e = part->AddEnhancement();
    e->Name(name);
    return e;
  }

  /// Rows per group (none counted as ""), by the group's reference.
  static std::map<std::string, int> RowsPerGroup(const clsPROExportItemHolder& list) {
    std::map<std::string, int> out;
    for (const auto& row : list) ++out[row->FeeEarnerGroup ? row->FeeEarnerGroup->Reference() : ""];
    return out;
  }

  std::shared_ptr<clsPROPart> part;
  clsPROExportItemHolder list;
};

// The three group functions add nothing when there is no group, while the enhancement, subtotal
// and care and conduct functions still add a CLS and an inter partes row. The CLS row comes first
// except for care and conduct.
TEST_F(SummaryRows, ABillWithoutGroups) {
  Enhancement("Urgency");
  LayingOut(part);
  FeeEarnerGroupSummaries(engine, list);
  FeeEarnerGroupSubTotals(engine, list);
  FeeEarnerGroupCombinedTimeSummaries(engine, list);
  EXPECT_EQ(list.ItemCount(), 0);
  EnhancementSummaries(engine, list);
  SubTotals(engine, list);
  CareAndConductBill(engine, list);
  EXPECT_EQ(Dump(list),
            "27 itGeneralEnhancementSummary CLS enh=\"Urgency\"\n"
            "27 itGeneralEnhancementSummary enh=\"Urgency\"\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n");
}

TEST_F(SummaryRows, GroupSummariesWithAndWithoutInlineEnhancements) {
  auto a = builder.Group("A", "A", "1", false);
  auto b = builder.Group("B", "B", "1", true);
  // With this link each of A's inline blocks gains a row that belongs to B. B has no such link, so
  // its own blocks lack that row.
  a->CLSScheduleGroupUniqueID(b->UniqueID());
  Enhancement("Urgency");
  struct Case {
    bool inlineEnhancements, byParty;
    int rowsOfA, rowsOfB, withoutGroup;
  } cases[] = {
      {false, false, 5, 5, 0},
      // A: 5 summaries, then 5 blocks of its own row, its CLS schedule
      // group's row (which belongs to B) and two general rows.
      {true, false, 5 + 5 * 3, 5 + 5 * 1 + 5 * 3, 0},
      {true, true, 5 + 5 * 1, 5 + 5 * 1 + 5 * 1, 0},
  };
  // In the second case A has 5 + 15 = 20 rows and B has 5 + 5 + 15 = 25, where the middle 5 come
  // out of A's blocks. Laying out by party drops the two general rows of each block, leaving 10
  // and 15.
  for (const auto& c : cases) {
    builder.Bill().InlineEnhancements(c.inlineEnhancements);
    builder.Bill().EnhancementsByParty(c.byParty);
    LayingOut(part);
    list = clsPROExportItemHolder();
    FeeEarnerGroupSummaries(engine, list);
    auto perGroup = RowsPerGroup(list);
    EXPECT_EQ(perGroup["A"], c.rowsOfA) << c.inlineEnhancements << c.byParty;
    EXPECT_EQ(perGroup["B"], c.rowsOfB) << c.inlineEnhancements << c.byParty;
    EXPECT_EQ(perGroup[""], c.withoutGroup);
    // The sums over both groups: 20 + 25 = 45, by party 10 + 15 = 25, and 5 + 5 = 10 without
    // inline rows.
    EXPECT_EQ(list.ItemCount(), c.inlineEnhancements ? (c.byParty ? 25 : 45) : 10);
  }

  // The first rows of a group: the five blocks in order, then (inline) the
  // first block's enhancement rows.
  builder.Bill().InlineEnhancements(true);
  builder.Bill().EnhancementsByParty(false);
  LayingOut(part);
  list = clsPROExportItemHolder();
  FeeEarnerGroupSummaries(engine, list);
  std::string firstNine;
  for (long i = 1; i <= 9; ++i) firstNine += testing::DumpExportItem(*list.Item(i)) + "\n";
  EXPECT_EQ(firstNine,
            "11 itFeeEarnerGroupSummary pat=5 grp=\"A\"\n"
            "11 itFeeEarnerGroupSummary pat=2 grp=\"A\"\n"
            "11 itFeeEarnerGroupSummary pat=4 grp=\"A\"\n"
            "11 itFeeEarnerGroupSummary pat=3 grp=\"A\"\n"
            "11 itFeeEarnerGroupSummary pat=6 grp=\"A\"\n"
            "26 itFeeEarnerGroupEnhancementSummary pat=5 Comb grp=\"A\"\n"
            // the CLS schedule group's row; the general rows keep the group itself
            "26 itFeeEarnerGroupEnhancementSummary pat=5 CLS Comb grp=\"B\"\n"
            "27 itGeneralEnhancementSummary pat=5 CLS grp=\"A\" enh=\"Urgency\"\n"
            "27 itGeneralEnhancementSummary pat=5 grp=\"A\" enh=\"Urgency\"\n");
}

// By party, the inline layout loses its general rows, but EnhancementSummaries keeps them: one row
// for the group, then a CLS and an inter partes row for each of the two enhancements.
TEST_F(SummaryRows, EnhancementSummariesKeepGeneralRowsWhateverTheSetting) {
  builder.Group("A", "A", "1", true);
  Enhancement("Urgency");
  Enhancement("Complexity");
  builder.Bill().EnhancementsByParty(true);
  LayingOut(part);
  EnhancementSummaries(engine, list);
  EXPECT_EQ(Dump(list),
            "26 itFeeEarnerGroupEnhancementSummary CLS Comb grp=\"A\"\n"
            "27 itGeneralEnhancementSummary CLS enh=\"Urgency\"\n"
            "27 itGeneralEnhancementSummary enh=\"Urgency\"\n"
            "27 itGeneralEnhancementSummary CLS enh=\"Complexity\"\n"
            "27 itGeneralEnhancementSummary enh=\"Complexity\"\n");
}

TEST_F(SummaryRows, ReadoutsForEveryPartyAndTheDocuments) {
  Enhancement("Urgency");
  Enhancement("Complexity");
  for (const char* name : {"Claimant", "Defendant", "Expert"}) builder.Party(part, name);
  LayingOut(part);
  PartySpecificGeneralEnhancementReadouts(engine, list);
  // Three parties and the documents, each with two enhancements in a CLS and an inter partes row:
  // 4 x 2 x 2 = 16. A party's four rows stand together, so the documents start at row 13.
  ASSERT_EQ(list.ItemCount(), 16);
  for (const auto& row : list) {
    EXPECT_EQ(row->ItemType, itPartyEnhancementReadout);
    EXPECT_FALSE(row->RowBefore);
  }
  EXPECT_EQ(list.Item(1)->Party->Name(), "Claimant");
  EXPECT_TRUE(list.Item(1)->CLS);
  EXPECT_FALSE(list.Item(2)->CLS);
  EXPECT_EQ(list.Item(13)->Party->Name(), "Documents");
  EXPECT_EQ(list.Item(13)->Party->OrderID(), 4);
  // Rows from one call share a single dummy, compared here as a pointer.
  EXPECT_EQ(list.Item(16)->Party, list.Item(13)->Party);
  EXPECT_EQ(part->PartiesCollection().size(), 3u);  // the dummy is in no part

  list = clsPROExportItemHolder();
  PartySpecificGeneralEnhancements(engine, list, part->Party(2));
  EXPECT_EQ(Dump(list),
            "30 itPartyEnhancementCarrier CLS party=\"Defendant\" enh=\"Urgency\"\n"
            "30 itPartyEnhancementCarrier party=\"Defendant\" enh=\"Urgency\"\n"
            "30 itPartyEnhancementCarrier CLS party=\"Defendant\" enh=\"Complexity\"\n"
            "30 itPartyEnhancementCarrier party=\"Defendant\" enh=\"Complexity\"\n");
  EXPECT_EQ(list.Item(1)->Party, part->Party(2));
}

// The dummy's order ID is one above the highest in the part, not one above the number of parties:
// 1 and 5 give 6, and a duplicated 2 gives 3. A part without parties gives 1.
TEST_F(SummaryRows, DocumentsDummyPartyNamesNoRealParty) {
  struct Case {
    std::vector<long> orderIDs;
    long expected;
  } cases[] = {{{}, 1}, {{1, 2}, 3}, {{1, 5}, 6}, {{2, 2}, 3}};
  for (const auto& c : cases) {
    testing::BillBuilder fresh;
    auto p = fresh.Part("P");
    for (long id : c.orderIDs) fresh.Party(p, "x")->OrderID(id);
    GenerationEngine g;
    g.BeginBill(fresh.Shared());
    g.BeginPart(p);
    auto first = DocumentsDummyParty(g);
    EXPECT_EQ(first->Name(), "Documents");
    EXPECT_EQ(first->OrderID(), c.expected);
    // Each call makes a new party, so code that needs the same one on several rows must call once
    // and keep the result.
    EXPECT_NE(DocumentsDummyParty(g), first);
  }
}

// Unlike the general enhancement rows, these come once per group, and the CLS mark follows the
// group: A is CLS, B is not.
TEST_F(SummaryRows, GroupSubtotalsAndCombinedTimeOnePerGroup) {
  builder.Group("A", "A", "1", true);
  builder.Group("B", "B", "1", false);
  LayingOut(part);
  FeeEarnerGroupSubTotals(engine, list);
  FeeEarnerGroupCombinedTimeSummaries(engine, list);
  EXPECT_EQ(Dump(list),
            "17 itSubTotal CLS grp=\"A\" text=\"Total\"\n"
            "17 itSubTotal grp=\"B\" text=\"Total\"\n"
            "24 itFeeEarnerGroupCombinedTime CLS grp=\"A\"\n"
            "24 itFeeEarnerGroupCombinedTime grp=\"B\"\n");
}

}  // namespace
}  // namespace qv
