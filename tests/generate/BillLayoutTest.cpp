/*
 * Generates complete bills and compares the rows that remain visible with an expected text dump.
 * Each test fills a bill through the builder, then names the row kinds it cares about; the other
 * kinds are dropped from the dump, so unrelated layout changes leave it alone. Because generation
 * runs in full, the dumps also show item numbers and hidden rows having gone.
 */
#include <initializer_list>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Whole bills laid out and passed through every step: what a reader sees of
// the rows of some kinds.
class BillLayout : public testing::GenerationTest {
 protected:
  // Regenerates on each call, so a test can change a setting and call again. Rows stay in document
  // order whatever the order of the kinds; a kind given twice would list its rows twice. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  std::string Visible(std::initializer_list<std::int32_t> kinds) {
    EXPECT_TRUE(GenerateBill(engine, builder.Shared()));
    clsPROExportItemHolder shown;
    for (const auto& row : engine.BillDocument.Items)
      for (auto kind : kinds)
        if (row->ItemType == kind && row->Visible()) shown.AddItem(row);
    return Dump(shown);
  }

  void Lump(const std::shared_ptr<clsPROChronologyStep>& step, const char* text, const char* amount, bool cls) {
    auto item = step->AddBulkProfitCostsItem();
    item->Description(text);
    item->Amount(amount);
    item->CLS(cls);
  }
};

// Numbers follow the printed order, not the order of entry: c moves ahead of b and becomes 2,
// while b becomes 3. The second step has CLS work alone, so it keeps its closing row but gets no
// headers.
TEST_F(BillLayout, SixColumnBlocksPutInterPartesWorkFirstAndKeepHeadersOnlyForBothSides) {
  auto part = builder.Part("Costs");
  auto mixed = builder.Step(part, "01/02/2020");
  Lump(mixed, "a", "10", false);
  Lump(mixed, "b", "20", true);
  Lump(mixed, "c", "30", false);
  auto clsOnly = builder.Step(part, "02/02/2020");
  Lump(clsOnly, "d", "40", true);

  builder.Bill().BillType("6 Column");
  EXPECT_EQ(Visible({itBulkProfitCosts, itSixColumnInterPartesHeader, itSixColumnCLSHeader, itSixColumnBookEnd}),
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "33 itBulkProfitCosts text=\"a\" no=\"1\" PC=10.0000\n"
            "33 itBulkProfitCosts text=\"c\" no=\"2\" PC=30.0000\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "33 itBulkProfitCosts CLS text=\"b\" no=\"3\" PC=20.0000\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "33 itBulkProfitCosts CLS text=\"d\" no=\"4\" PC=40.0000\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "44 itSixColumnBookEnd CLS 6C\n");  // a closing block without work on both sides

  // The same bill under the other types keeps the order of entry, a to d, with no header or
  // closing rows.
  for (const char* type : {"3 Column", "4 Column"}) {
    builder.Bill().BillType(type);
    EXPECT_EQ(Visible({itBulkProfitCosts, itSixColumnInterPartesHeader, itSixColumnCLSHeader, itSixColumnBookEnd}),
              "33 itBulkProfitCosts text=\"a\" no=\"1\" PC=10.0000\n"
              "33 itBulkProfitCosts CLS text=\"b\" no=\"2\" PC=20.0000\n"
              "33 itBulkProfitCosts text=\"c\" no=\"3\" PC=30.0000\n"
              "33 itBulkProfitCosts CLS text=\"d\" no=\"4\" PC=40.0000\n")
        << type;
  }
}

// The first step has no entry at all yet keeps its date and description. The party has no
// attendances, so no itPartyAttendanceHeader row shows although that kind is asked for.
TEST_F(BillLayout, StepsWithoutMoneyKeepTheirDatesAndEmptySectionsGo) {
  auto part = builder.Part("Costs");
  builder.Step(part, "01/02/2020", "Letter before action");
  auto paid = builder.Step(part, "03/02/2020");
  Lump(paid, "a", "10", false);
  builder.Party(part, "Claimant");
  EXPECT_EQ(Visible({itDate, itStepDescription, itBulkProfitCosts, itHeading, itPartyAttendanceHeader}),
            "4 itHeading B U text=\"Costs\"\n"
            "5 itDate B U text=\"01/02/2020\"\n"
            "6 itStepDescription text=\"Letter before action\"\n"
            "5 itDate B U text=\"03/02/2020\"\n"
            "33 itBulkProfitCosts text=\"a\" no=\"1\" PC=10.0000\n"
            "4 itHeading B U text=\"Attendances upon and correspondences with parties:\"\n"
            "4 itHeading B U text=\"Bill Summary:\"\n");
}

}  // namespace
}  // namespace qv
