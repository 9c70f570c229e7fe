/*
 * Checks the small pure calculations behind a generated bill: charging time at a rate, writing
 * percentages, picking a money column's number and marking a fee earner group. The first three run
 * tables of literal inputs against literal results, so a new edge case is one more row. The last
 * two tests need a bill, so they build one and change its settings between calls.
 */
#include <gtest/gtest.h>

#include "generate/mdColumnOrdering.h"
#include "generate/mdExportGenerateFeeEarnerGroupReferenceMarker.h"
#include "generate/mdPercentageFormatting.h"
#include "generate/mdTimeToMoney.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// Dereferences the parse result directly, so the text must be a valid amount; the callers here
// pass literals.
Money M(const char* text) { return *Money::Parse(text); }

// The product is rounded once, at the end. 00:06 at 175.25 is 0.1 × 175.25 = 17.525, which must
// give 17.53, where rounding halves to even would give 17.52.
TEST(TimeToMoney, ExactToThePennyHalvesAwayFromZero) {
  struct Case {
    const char* time;
    const char* rate;
    const char* expected;
  } cases[] = {
      {"00:06", "175.25", "17.53"},   {"00:20", "100.00", "33.33"}, {"00:18", "100.05", "30.02"},
      {"01:30", "100.35", "150.53"},  {"01:30", "200.00", "300.00"}, {"00:00", "175.25", "0.00"},
      {"125:05", "100.00", "12508.33"}, {"00:06", "0.00", "0.00"},  
      {"00:06", "175.2549", "17.53"}, {"00:40", "100.00", "66.67"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeToMoney(c.time, M(c.rate)).ToText(4), M(c.expected).ToText(4)) << c.time << " at " << c.rate;
  }
}

// About a hundred million hours at a tenth of the 64-bit maximum is far outside the range, so it
// must throw rather than wrap.
TEST(TimeToMoney, TooLargeAResultThrows) {
  EXPECT_THROW(TimeToMoney("99999999:00", Money::FromRaw(INT64_MAX / 10)), MoneyOverflow);
}

// Numbers keep 15 significant digits, so 99.9999999999999999 becomes 100. Text is read by its
// leading number: "12.5%" gains no second sign, and empty or wordy text counts as 0.
TEST(FormatPercentage, GeneralFormFollowedByPercent) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"17.50", "17.5%"},  {"100.00", "100%"}, {"12.345", "12.345%"}, {"0.00", "0%"},
      {"20", "20%"},       {"", "0%"},         {"abc", "0%"},         {"12.5%", "12.5%"},
      {" 0.050", "0.05%"}, {"-2.50", "-2.5%"}, {"1234567.5", "1234567.5%"},
      {"1.23456789012345678", "1.23456789012346%"}, {"99.9999999999999999", "100%"},
      {"1000000000000000000", "1E+18%"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPercentage(c.text), c.expected) << c.text;
}

// The order text gives places 4, 5 and 6. Inter partes rows of a 6 Column bill move three further,
// so VAT listed first goes from 4 to 7. An unknown order or column falls to 3, or to 6 with that
// shift.
TEST(ColumnIndex, PlacesEachMoneyColumn) {
  constexpr auto kPdv = "Profit Costs - Disbursements - VAT";
  constexpr auto kVdp = "VAT - Disbursements - Profit Costs";
  using C = MoneyColumn;
  using D = ExportDocument;
  struct Case {
    C column;
    D document;
    bool cls;
    const char* order;
    const char* type;
    int expected;
  } cases[] = {
      {C::ProfitCosts, D::Bill, false, kPdv, "3 Column", 4},
      {C::Disbursements, D::Bill, false, kPdv, "4 Column", 5},
      {C::VAT, D::Bill, false, kPdv, "3 Column", 6},
      {C::ProfitCosts, D::Bill, false, kVdp, "3 Column", 6},
      {C::VAT, D::Bill, false, kVdp, "3 Column", 4},
      {C::VAT, D::Bill, false, kVdp, "6 Column", 7},       // inter partes row of a 6 Column bill
      {C::ProfitCosts, D::Bill, true, kVdp, "6 Column", 6}, // CLS row of a 6 Column bill
      {C::ProfitCosts, D::CLSSchedule, false, kVdp, "6 Column", 6},
      {C::ProfitCosts, D::Estimate, false, kPdv, "6 Column", 4},
      {C::Disbursements, D::Bill, false, "other", "3 Column", 3},
      {C::Disbursements, D::Bill, false, "other", "6 Column", 6},
      {static_cast<C>(5), D::Bill, true, kPdv, "3 Column", 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColumnIndex(c.column, c.document, c.cls, c.order, c.type), c.expected)
        << static_cast<int>(c.column) << " " << static_cast<int>(c.document) << " " << c.cls << " " << c.order
        << " " << c.type;
}

// The overload taking a bill must agree with the matching table rows above, 7 and 6.
TEST(ColumnIndex, ReadsTheBillsSettings) {
  testing::FakeContext fakes;
  testing::BillBuilder builder;
  builder.Bill().ColumnOrder("VAT - Disbursements - Profit Costs");
  builder.Bill().BillType("6 Column");
  EXPECT_EQ(ColumnIndex(MoneyColumn::VAT, ExportDocument::Bill, false, builder.Bill()), 7);
  EXPECT_EQ(ColumnIndex(MoneyColumn::ProfitCosts, ExportDocument::Bill, true, builder.Bill()), 6);
}

TEST(FeeEarnerGroupReferenceMarker, PlaceholderWhenOrganisedByGroupElseTheReference) {
  testing::FakeContext fakes;
  testing::BillBuilder builder;
  auto group = builder.Group("A");
  EXPECT_EQ(FeeEarnerGroupReferenceMarker(builder.Bill(), *group), " (A)");
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  EXPECT_EQ(FeeEarnerGroupReferenceMarker(builder.Bill(), *group), "###" + group->UniqueID() + "###");
}

}  // namespace
}  // namespace qv
