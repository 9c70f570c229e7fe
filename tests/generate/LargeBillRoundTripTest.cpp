// The large bill opened, generated, saved and opened again: the same text,
// the same rows and the same totals; and the generation's cache on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

// What a generated bill shows: every row's kind, texts and amounts.
std::vector<std::string> Rows(const GenerationEngine& g) {
  std::vector<std::string> rows;
  for (const auto* list : {&g.BillDocument.Items, &g.BillDocument.Schedules})
    for (const auto& row : *list)
      rows.push_back(std::to_string(row->ItemType) + "|" + row->ItemNumber + "|" + row->Text + "|" +
                     row->TTime + "|" + row->ProfitCosts.ToText(2) + "|" + row->Dibs.ToText(2) + "|" +
                     row->VAT.ToText(2) + "|" + (row->Visible() ? "v" : "h"));
  return rows;
}

// A bill's text without its activity log (opening and saving add entries).
std::string TextWithoutLog(const clsPROBill& bill) {
  std::string text = bill.XMLOutput();
  const std::size_t start = text.find("<activitylogitems>");
  const std::string end = "</activitylogitems>";
  const std::size_t stop = text.find(end);
  if (start != std::string::npos && stop != std::string::npos) text.erase(start, stop + end.size() - start);
  return text;
}

std::shared_ptr<clsPROBill> Open(const std::string& path) {
  auto bill = std::make_shared<clsPROBill>();
  EXPECT_TRUE(bill->LoadXML(path));
  return bill;
}

TEST(LargeBillRoundTrip, OpenedGeneratedSavedAndReopenedKeepsTextRowsAndTotals) {
  testing::FakeContext fx;
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/Large.re1";
  {
    testing::BillBuilder builder;
    testing::FillLargeBill(builder, 400);
    ASSERT_TRUE(builder.Bill().SaveXML(path));
  }

  const auto opened = Open(path);
  const std::string text = TextWithoutLog(*opened);
  GenerationEngine g;
  ASSERT_TRUE(GenerateBill(g, opened));
  const std::vector<std::string> rows = Rows(g);
  const TotalHolder totals = g.BillDocument.Totals;
  ASSERT_GT(rows.size(), 1600u);
  EXPECT_FALSE(totals.Total.IsZero());

  // Generating and saving leave the bill's text as it was opened.
  EXPECT_EQ(TextWithoutLog(*opened), text);
  ASSERT_TRUE(opened->SaveXML(path));
  const auto reopened = Open(path);
  EXPECT_EQ(TextWithoutLog(*reopened), text);

  GenerationEngine again;
  ASSERT_TRUE(GenerateBill(again, reopened));
  EXPECT_EQ(Rows(again), rows);
  EXPECT_EQ(again.BillDocument.Totals.Total, totals.Total);
  EXPECT_EQ(again.BillDocument.Totals.ProfitCosts, totals.ProfitCosts);
  EXPECT_EQ(again.BillDocument.Totals.Disbursements, totals.Disbursements);
  EXPECT_EQ(again.BillDocument.Totals.CounselsFees, totals.CounselsFees);
}

// The cache serves the rows while nothing is written; after a write the
// rows are made anew only when the bill's text differs (a value changed and
// changed back is no change).
TEST(LargeBillRoundTrip, CacheFollowsWritesToTheBill) {
  testing::FakeContext fx;
  testing::BillBuilder builder;
  testing::FillLargeBill(builder, 40);
  GenerationEngine g;
  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  const unsigned long first = g.BillDocument.BillGeneration;
  const std::vector<std::string> rows = Rows(g);

  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  EXPECT_EQ(g.BillDocument.BillGeneration, first) << "nothing written";

  const auto attendance = builder.Bill().PartsCollection().front()->ChronologyStepsCollection().front()
                              ->AttendancesCollection().front();
  const std::string time = attendance->TTime();
  attendance->TTime("10:00");
  attendance->TTime(time);
  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  EXPECT_EQ(g.BillDocument.BillGeneration, first) << "changed and changed back";

  attendance->TTime("10:00");
  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  EXPECT_GT(g.BillDocument.BillGeneration, first) << "changed";
  EXPECT_NE(Rows(g), rows);
}

// A run writes to no document (the objects it makes for itself are kept
// for the next run), so that what every object of the bill remembers of its
// values still holds for the next run.
TEST(LargeBillRoundTrip, AGenerationWritesToNoDocument) {
  testing::FakeContext fx;
  testing::BillBuilder builder;
  testing::FillLargeBill(builder, 40);
  builder.Bill().EnhancementsByParty(true);
  GenerationEngine g;
  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  const unsigned long first = g.BillDocument.BillGeneration;
  const std::vector<std::string> rows = Rows(g);

  // Made again from the bill as it stands (as after a change and back).
  g.BillDocument.BillDigest.reset();
  const std::uint64_t writes = XmlWriteCount();
  ASSERT_TRUE(GenerateBill(g, builder.Shared()));
  EXPECT_GT(g.BillDocument.BillGeneration, first);
  EXPECT_EQ(XmlWriteCount(), writes);
  EXPECT_EQ(Rows(g), rows);
}

}  // namespace
}  // namespace qv
