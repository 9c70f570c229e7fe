/*
 * Checks how the money on split party rows is worked out from a part's inter partes total. The
 * fixture builds a part with its parties and lays out two "Total:" lines followed by the party
 * rows, all in the engine's bill document. CompleteSplitPartyTotals then runs over the whole
 * document, so it has to come after the last SplitPart, and the tests read back the texts and
 * amounts it filled in.
 */
#include "generate/mdExportGenerateSplitPartyTotals.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROSplitParty.h"

namespace qv {
namespace {

class SplitPartyTotals : public testing::GenerationTest {
 protected:
  std::shared_ptr<clsPROPart> SplitPart(const std::string& interPartesTotal, bool split,
                                        std::initializer_list<std::pair<const char*, const char*>> parties) {
    auto part = builder.Part("Costs");
    part->Split(split);
    for (const auto& [name, percent] : parties) {
      auto party = part->AddSplitParty();
      party->Name(name);
      party->Percent(percent);
    }
    LayingOut(part);
    // The part's "Total:" lines, then its split party rows, as laid out.
    auto total = [&](bool cls, const std::string& amount) {
      auto row = NewItemPartSummaryLine(engine, 20, "Total:", cls, true, false, nullptr);
      row->GeneralValue = *Money::Parse(amount);
      engine.BillDocument.Items.AddItem(row);
    };
    // The CLS total comes first with an amount of its own, so picking the wrong line shows: 60% of
    // 99.00 would give 59.40 where a test expects 600.00.
    total(true, "99.00");
    total(false, interPartesTotal);
    SplitPartyTotalsBill(engine);
    return part;
  }

  std::string SplitRows() const {
    clsPROExportItemHolder rows;
    for (const auto& row : engine.BillDocument.Items)
      if (row->ItemType == itSplitPartyTotal) rows.AddItem(row);
    return Dump(rows);
  }
};

TEST_F(SplitPartyTotals, EachPartyTakesItsShareOfTheInterPartesTotal) {
  SplitPart("1,000.00", true, {{"First Defendant", "60.00"}, {"Second Defendant", "40.00"}});
  CompleteSplitPartyTotals(engine, engine.BillDocument.Items);
  EXPECT_EQ(SplitRows(),
            "38 itSplitPartyTotal B split=\"First Defendant\" text=\"60% payable by First Defendant\" GV=600.0000\n"
            "38 itSplitPartyTotal B split=\"Second Defendant\" text=\"40% payable by Second Defendant\" "
            "GV=400.0000\n");
}

TEST_F(SplitPartyTotals, SharesKeepFourPlaces) {
  SplitPart("1,234.56", true, {{"First Defendant", "33.33"}});
  CompleteSplitPartyTotals(engine, engine.BillDocument.Items);
  // Items count from 1 and the two Total lines come first, so the first party row is the third.
  // 33.33% of 1,234.56 is 411.478848, which must come out as 411.4788 and not be rounded to pence.
  const auto& row = engine.BillDocument.Items.Item(3);
  EXPECT_EQ(row->Text, "33.33% payable by First Defendant");
  EXPECT_EQ(row->GeneralValue.ToText(4), "411.4788");
}

TEST_F(SplitPartyTotals, APartNotSplitKeepsItsRowsEmpty) {
  SplitPart("1,000.00", false, {{"First Defendant", "60.00"}});
  CompleteSplitPartyTotals(engine, engine.BillDocument.Items);
  EXPECT_EQ(SplitRows(), "38 itSplitPartyTotal B split=\"First Defendant\"\n");
}

// The three parts share one document, so a row must use the total laid out with its own part: 50%
// of 1,000.00, of 300.00 and of 0.00.
TEST_F(SplitPartyTotals, EachPartTakesItsOwnTotal) {
  SplitPart("1,000.00", true, {{"First Defendant", "50"}});
  SplitPart("300.00", true, {{"Second Defendant", "50"}});
  SplitPart("0.00", true, {{"Third Defendant", "50"}});
  CompleteSplitPartyTotals(engine, engine.BillDocument.Items);
  std::vector<std::string> values;
  for (const auto& row : engine.BillDocument.Items)
    if (row->ItemType == itSplitPartyTotal) values.push_back(row->GeneralValue.ToText(4));
  EXPECT_EQ(values, (std::vector<std::string>{"500.0000", "150.0000", "0.0000"}));
}

}  // namespace
}  // namespace qv
