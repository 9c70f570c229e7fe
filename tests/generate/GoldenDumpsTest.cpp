// Sample bills read from their files and generated end to end: the export
// lists of the bill, its schedules, its CLS schedule and its estimate, each
// compared with its golden dump (see support/GoldenFiles.h to regenerate).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "support/ExportListDump.h"
#include "support/FakeServices.h"
#include "support/GoldenFiles.h"

namespace qv {
namespace {

TEST(GoldenDumps, SampleBillsGiveTheirExportLists) {
  struct Sample {
    const char* name;
    bool everyDocument;  // the schedules, CLS schedule and estimate too
  } samples[] = {
      {"no-parts", false},
      {"empty-part", false},
      {"usual", true},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    const std::string name = sample.name;
    testing::FakeContext fakes;
    auto bill = std::make_shared<clsPROBill>();
    ASSERT_TRUE(bill->LoadXML(testing::GoldenPath(name + ".re1").string()));

    GenerationEngine engine;
    ASSERT_TRUE(GenerateBill(engine, bill));
    EXPECT_TRUE(testing::MatchesGolden(testing::DumpExportList(engine.BillDocument.Items), name + ".bill.txt"));
    if (!sample.everyDocument) continue;
    EXPECT_TRUE(
        testing::MatchesGolden(testing::DumpExportList(engine.BillDocument.Schedules), name + ".schedules.txt"));
    ASSERT_TRUE(GenerateCLSSchedule(engine, bill));
    EXPECT_TRUE(
        testing::MatchesGolden(testing::DumpExportList(engine.CLSScheduleDocument.Items), name + ".cls.txt"));
    ASSERT_TRUE(GenerateEstimate(engine, bill));
    EXPECT_TRUE(
        testing::MatchesGolden(testing::DumpExportList(engine.EstimateDocument.Items), name + ".estimate.txt"));
  }
}

}  // namespace
}  // namespace qv
