/*
 * Checks the closing sections of a part: that flagged rows move into them, and which rows each
 * section is made of. The section builders write a marker row into the bill's items, and the two
 * Complete functions move flagged rows from above a marker to below it. The moving is tested on
 * hand-made lists whose rows are told apart by text, the building by a dump of the document.
 */
#include "generate/mdExportGenerateClosingSections.h"

#include <string>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class ClosingSectionsTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    LayingOut(part);
  }

  // A row of a kind with a text to tell it by.
  ExportItemPtr Row(std::int32_t type, const std::string& text, bool travel = false, bool liability = false) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = type;
    row->Text = text;
    row->TravelAndWaiting = travel;
    row->AdditionalLiability = liability;
    return row;
  }

  // Two parts' worth of rows, each with its two markers after its work.
  clsPROExportItemHolder TwoParts() {
    clsPROExportItemHolder list;
    list.AddItem(Row(itAttendance, "1a", true));
    list.AddItem(Row(itDisbursement, "1b"));
    // This row carries both flags, so it could go to either section; the settings decide, as the
    // cases of the first test show.
    list.AddItem(Row(itCounselsSuccessFee, "1c", true, true));
    list.AddItem(Row(itPartyAttendance, "1d", true));
    list.AddItem(Row(itTravelAndWaitingMarker, "TW1"));
    list.AddItem(Row(itSolicitorsSuccessFee, "1e", false, true));
    list.AddItem(Row(itAdditionalLiabilitiesMarker, "AL1"));
    list.AddItem(Row(itAttendance, "2a", true));
    list.AddItem(Row(itTravelAndWaitingMarker, "TW2"));
    list.AddItem(Row(itAdditionalLiabilitiesMarker, "AL2"));
    return list;
  }

  // A space follows every text, the last included, so the expected orders end in one too.
  static std::string Texts(const clsPROExportItemHolder& list) {
    std::string out;
    for (const auto& row : list) out += row->Text + " ";
    return out;
  }

  std::shared_ptr<clsPROPart> part;
};

TEST_F(ClosingSectionsTest, RowsMoveBehindTheirOwnPartsMarkers) {
  struct Case {
    bool travel, liabilities, exceptCounsel;
    const char* order;
  } cases[] = {
      {false, false, false, "1a 1b 1c 1d TW1 1e AL1 2a TW2 AL2 "},
      {true, false, false, "1b TW1 1a 1c 1d 1e AL1 TW2 2a AL2 "},
      {false, true, false, "1a 1b 1d TW1 AL1 1c 1e 2a TW2 AL2 "},
      {true, true, false, "1b TW1 1a 1d AL1 1c 1e TW2 2a AL2 "},
      {true, true, true, "1b TW1 1a 1c 1d AL1 1e TW2 2a AL2 "},
  };
  // Rows arrive behind their marker in the order they had. The counsel's success fee 1c shows the
  // choice: with travel alone it goes behind TW1, with both settings behind AL1, and with
  // exceptCounsel added behind TW1 again, while the solicitor's 1e still goes behind AL1.
  for (const auto& c : cases) {
    builder.Bill().SeparateTravelAndWaiting(c.travel);
    builder.Bill().SeparateAdditionalLiabilities(c.liabilities);
    builder.Bill().ExceptCounselsSuccessFee(c.exceptCounsel);
    auto list = TwoParts();
    const long count = list.ItemCount();
    CompleteTravelAndWaiting(engine, list);
    CompleteAdditionalLiabilities(engine, list);
    EXPECT_EQ(Texts(list), c.order);
    EXPECT_EQ(list.ItemCount(), count);
  }
}

TEST_F(ClosingSectionsTest, ARowWithNoMarkerAfterItStaysInPlace) {
  builder.Bill().SeparateTravelAndWaiting(true);
  clsPROExportItemHolder list;
  list.AddItem(Row(itAttendance, "a", true));
  list.AddItem(Row(itTravelAndWaitingMarker, "TW"));
  list.AddItem(Row(itAttendance, "b", true));
  list.AddItem(Row(itAttendance, "c"));
  // A marker is looked for below a row, not above it: a moves behind TW, but b, though flagged,
  // has no marker left after it and keeps its place.
  CompleteTravelAndWaiting(engine, list);
  EXPECT_EQ(Texts(list), "TW a b c ");
}

TEST_F(ClosingSectionsTest, SectionsOfAPart) {
  for (const char* name : {"One", "Two"}) builder.Bill().AddCounsel()->Name(name);
  // SetUp laid the part out before the counsel were added, so it is done again. The items are then
  // emptied, so that the dump starts with the travel section.
  LayingOut(part);
  engine.BillDocument.Items = clsPROExportItemHolder();
  TravelAndWaitingBill(engine);
  AdditionalLiabilitiesBill(engine);
  VATBill(engine);
  // Each section stands between its own start and end rows and lists its CLS total or VAT before
  // the inter partes one. In the liabilities section the counsel's totals follow the subtotals,
  // one row for each counsel.
  EXPECT_EQ(Dump(engine.BillDocument.Items),
            "55 itSectionStart\n"
            "50 itJumpLink text=\"Costs - Travel and Waiting\"\n"
            "4 itHeading B U text=\"Travel and Waiting\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "46 itTravelAndWaitingMarker\n"
            "12 itSolicitorsSuccessFee AL\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n"
            "55 itSectionStart\n"
            "50 itJumpLink text=\"Costs - Additional Liabilities\"\n"
            "4 itHeading B U text=\"Additional Liabilities\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "47 itAdditionalLiabilitiesMarker\n"
            "13 itSolicitorsSuccessFeeTotal\n"
            "16 itCareAndConduct\n"
            "16 itCareAndConduct CLS\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "15 itCounselsSuccessFeeTotal counsel=\"One\"\n"
            "15 itCounselsSuccessFeeTotal counsel=\"Two\"\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n"
            "55 itSectionStart\n"
            "50 itJumpLink text=\"Costs - VAT\"\n"
            "4 itHeading B U text=\"VAT\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "36 itVAT CLS\n"
            "36 itVAT\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n");
}

}  // namespace
}  // namespace qv
