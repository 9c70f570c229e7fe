/*
 * Runs the passes that finish a laid-out list of bill rows: schedule and group markers, spacing,
 * side headers, page breaks and item numbers. Each test fills a short list by hand, sets the bill
 * options the pass depends on, runs it with the fixture's engine and reads the same rows back. The
 * passes change rows in place, so where a test runs one again on the same list, the second run
 * meets what the first one left.
 */
#include "generate/mdExportGenerateMarkersAndNumbering.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Every test starts with one part and an empty list, so a pass sees just the rows the test wrote
// down.
class Markers : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    LayingOut(part);
  }

  /// Appends a row of a kind to the list, of the part unless told.
  clsPROExportItem& Row(std::int32_t kind, const std::string& text = "") {
    // The list shares ownership of the row, so fields set through the returned reference after
    // this call are seen by the passes. The reference holds only while the list keeps the row.
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = kind;
    row->Text = text;
    row->Part = part;
    list.AddItem(row);
    return *row;
  }
  clsPROExportItem& Marker(std::int32_t kind, const std::string& id) {
    auto& row = Row(kind);
    row.ScheduleID = id;
    return row;
  }

  // One letter a row, in list order: v for visible, i for ignored, h for a row that is not visible
  // though not ignored.
  std::string Visible() const {
    std::string out;
    for (const auto& row : list) out += row->Visible() ? "v" : (row->Ignore ? "i" : "h");
    return out;
  }

  std::shared_ptr<clsPROPart> part;
  clsPROExportItemHolder list;
};

// Three identities over four schedules: S1 is empty, S2 comes twice, and s1 counts as a new one.
// The numbers are therefore 1, 2, 2 and 3.
TEST_F(Markers, SchedulesAreNumberedInOrderAndEmptyOnesDropped) {
  Marker(itScheduleStart, "S1");
  Marker(itScheduleEnd, "S1");
  auto& second = Marker(itScheduleStart, "S2");
  Row(itPartyAttendance).Hide = true;
  Marker(itScheduleEnd, "S2");
  auto& again = Marker(itScheduleStart, "S2");
  Row(itPartyAttendance).Ignore = true;
  Marker(itScheduleEnd, "S2");
  auto& third = Marker(itScheduleStart, "s1");  // identities differ by case
  Row(itFeeEarnerGroupSummary);
  Marker(itScheduleEnd, "s1");

  // Numbering comes before the empty schedules are dropped, so S1 uses up number 1 although its
  // markers go, and the others keep 2 and 3.
  CompleteBillScheduleMarkers(engine, list);
  RemoveUnneededScheduleHeaders(engine, list);
  RemoveSchedulisedItems(engine, list);
  EXPECT_EQ(list.Item(1)->Text, "See attached Schedule 1");
  EXPECT_EQ(second.Text, "See attached Schedule 2");
  EXPECT_EQ(again.ScheduleNumber, 2);
  EXPECT_EQ(third.Text, "See attached Schedule 3");
  // The first schedule's markers go; hidden rows are content, ignored rows
  // are not; scheduled rows are hidden, markers stay.
  EXPECT_EQ(Visible(), "ii" "vhv" "iii" "vhv");
}

// Outside a group area a mark becomes a space and the group's reference in brackets; between a
// section start and the section end it is removed, even when the row belongs to another group than
// the area.
TEST_F(Markers, GroupReferencesInsideAndOutsideGroupAreas) {
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  LayingOut(part);
  const std::string markA = "###" + a->UniqueID() + "###";
  const std::string markB = "###" + b->UniqueID() + "###";
  // The explicit auto& return type matters: plain auto would return a copy, and the checks would
  // then read a row that the pass never touched.
  auto readout = [&](const std::shared_ptr<clsPROFeeEarnerGroup>& group, const std::string& mark) -> auto& {
    auto& row = Row(itCommsReadout, "Letters" + mark + " and" + mark);
    row.FeeEarnerGroup = group;
    return row;
  };
  auto& before = readout(a, markA);
  Row(itFeeEarnerGroupSectionStart).FeeEarnerGroup = a;
  auto& insideA = readout(a, markA);
  auto& insideOther = readout(b, markB);
  Row(itFeeEarnerGroupSectionEnd);
  auto& after = readout(b, markB);

  CompleteFeeEarnerGroupReferenceMarkers(engine, list);
  EXPECT_EQ(before.Text, "Letters (A) and (A)");
  EXPECT_EQ(insideA.Text, "Letters and");
  EXPECT_EQ(insideOther.Text, "Letters and");
  EXPECT_EQ(after.Text, "Letters (B) and (B)");

  // With the option off the pass leaves marks as they are. The rows finished above hold no marks
  // any more, so a fresh row is needed to show it.
  builder.Bill().OrganiseByFeeEarnerGroup(false);
  auto& untouched = readout(a, markA);
  CompleteFeeEarnerGroupReferenceMarkers(engine, list);
  EXPECT_EQ(untouched.Text, "Letters" + markA + " and" + markA);
}

// A placeholder is a known group's identity between two runs of ###; anything else stays as text.
TEST_F(Markers, GroupReferencesReplaceEachPlaceholderAsGroupByGroupWould) {
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  a->UniqueID("ida");
  b->UniqueID("idb");
  LayingOut(part);
  struct Case {
    const char* name;
    std::string referenceOfA;
    bool inside;
    std::string text;
    std::string expected;
  };
  // In "###ida###idb###" the first match uses up the middle ###, so "idb###" has no opening left
  // and stays. In the last case A is replaced first, giving "Work (###idb###)", and B's turn then
  // makes it "Work ( (B))".
  const Case cases[] = {
      {"one placeholder", "A", false, "Work###ida###", "Work (A)"},
      {"inside a group area", "A", true, "Work###idb### more", "Work more"},
      {"a placeholder of no group", "A", false, "Work###idz###", "Work###idz###"},
      {"an empty placeholder", "A", false, "Work######", "Work######"},
      {"a '#' besides the placeholder", "A", false, "No. #5###idb###", "No. #5 (B)"},
      {"two placeholders", "A", false, "###ida######idb###", " (A) (B)"},
      {"text between two placeholders", "A", false, "###ida###idb###", " (A)idb###"},
      // A reference holding a later group's placeholder is replaced in turn.
      {"a reference holding a placeholder", "###idb###", false, "Work###ida###", "Work ( (B))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->Reference(c.referenceOfA);
    // The inside case adds a section start and no end. Without a new list every later case would
    // also count as inside a group area.
    list = {};
    if (c.inside) Row(itFeeEarnerGroupSectionStart).FeeEarnerGroup = a;
    auto& row = Row(itAttendance, c.text);
    row.FeeEarnerGroup = b;
    CompleteFeeEarnerGroupReferenceMarkers(engine, list);
    EXPECT_EQ(row.Text, c.expected);
  }
}

// The second schedule holds a plain attendance and an ignored row with an enhanced one; ignored
// rows do not count, so it gets no addition.
TEST_F(Markers, SchedulesOfAnEnhancedPartTellWhetherTheyHoldEnhancedWork) {
  part->Enhance(true);
  auto plain = builder.Party(part, "Claimant")->AddAttendance();
  auto enhanced = builder.Party(part, "Claimant")->AddAttendance();
  enhanced->EnhancementUniqueID("E1");
  auto& first = Marker(itScheduleStart, "S1");
  Row(itPartyAttendance).Attendance = enhanced;
  Marker(itScheduleEnd, "S1");
  auto& second = Marker(itScheduleStart, "S2");
  Row(itPartyAttendance).Attendance = plain;
  auto& ignored = Row(itPartyAttendance);
  ignored.Attendance = enhanced;
  ignored.Ignore = true;
  Marker(itScheduleEnd, "S2");
  CompleteBillScheduleMarkersEnhancementsWithin(engine, list);
  EXPECT_EQ(first.AdditionalText, " (Enhancements Within)");
  EXPECT_EQ(second.AdditionalText, "");

  // For a part without enhancement the pass does not even clear the field, which the "x" shows.
  part->Enhance(false);
  first.AdditionalText = "x";
  CompleteBillScheduleMarkersEnhancementsWithin(engine, list);
  EXPECT_EQ(first.AdditionalText, "x");
}

// Only the first readout of a run gets a row before it. The group enhancement summary in third
// place does not end the communications run, so rows 4 and 6 get none; row 7 starts the run of
// party readouts.
TEST_F(Markers, SpacersBeforeTheFirstReadoutOfARun) {
  // Spacing is switched off on every row first, so a 1 in the result can only come from the two
  // passes.
  for (std::int32_t kind : {itCommsReadout, itCommsReadout, itFeeEarnerGroupEnhancementSummary, itCommsReadout,
                            itText, itCommsReadout, itPartyEnhancementReadout, itPartyEnhancementReadout})
    Row(kind).RowBefore = false;
  list.Item(5)->Hide = true;  // the text row does not break the run
  AddCommsSpacers(engine, list);
  AddPartySpecificGeneralEnhancementSpacers(engine, list);
  std::string spacers;
  for (const auto& row : list) spacers += row->RowBefore ? "1" : "0";
  EXPECT_EQ(spacers, "10000010");
}

// When organised by group, schedule starts lose underline and spacing, attendances lose spacing,
// and a group summary loses it only when it follows an attendance. The summary after the text row
// keeps its own.
TEST_F(Markers, GroupFormattingOnlyWhenOrganisedByGroup) {
  auto& start = Row(itScheduleStart);
  start.Underline = true;
  Row(itPartyAttendance);
  auto& afterAttendances = Row(itFeeEarnerGroupSummary);
  Row(itText);
  auto& afterText = Row(itFeeEarnerGroupSummary);
  SeparateFeeEarnerGroupFormatting(engine, list);
  EXPECT_TRUE(start.Underline);
  EXPECT_TRUE(afterAttendances.RowBefore);

  builder.Bill().OrganiseByFeeEarnerGroup(true);
  SeparateFeeEarnerGroupFormatting(engine, list);
  EXPECT_FALSE(start.Underline);
  EXPECT_FALSE(start.RowBefore);
  EXPECT_FALSE(list.Item(2)->RowBefore);
  EXPECT_FALSE(afterAttendances.RowBefore);
  EXPECT_TRUE(afterText.RowBefore);
}

// A part counts as having both sides when its total lines show an amount on each. Here "Costs" has
// 10.00 and 5.00, while "Other" has 10.00 and 0.00 and so gets no headers.
TEST_F(Markers, SideHeadersOnlyForPartsWithWorkOnBothSides) {
  builder.Bill().CLSHeader("Payable by CLS Only");
  builder.Bill().InterPartesHeader("Payable Inter Partes");
  auto other = builder.Part("Other");
  auto total = [&](const std::shared_ptr<clsPROPart>& p, bool cls, const char* amount) -> auto& {
    auto& row = Row(itPartSummaryLine, "Total:");
    row.SummaryItemType = 20;
    row.CLS = cls;
    row.Part = p;
    row.GeneralValue = *Money::Parse(amount);
    return row;
  };
  auto& subTotal = Row(itSubTotal, "Total");
  auto& clsVAT = Row(itVAT, "VAT");
  clsVAT.CLS = true;
  auto& text = Row(itText, "Total");
  auto& ipTotal = total(part, false, "10.00");
  auto& clsTotal = total(part, true, "5.00");
  auto& otherSubTotal = Row(itSubTotal, "Total");
  otherSubTotal.Part = other;
  total(other, false, "10.00");
  total(other, true, "0.00");

  // The six column run has to come first: the pass appends to the texts, so after the three column
  // run they could no longer be compared with the plain ones.
  builder.Bill().BillType("6 Column");
  AppendCLSandInterPartesHeaders(engine, list);
  EXPECT_EQ(subTotal.Text, "Total");

  builder.Bill().BillType("3 Column");
  AppendCLSandInterPartesHeaders(engine, list);
  EXPECT_EQ(subTotal.Text, "Total - Payable Inter Partes");
  EXPECT_EQ(clsVAT.Text, "VAT - Payable by CLS Only");
  EXPECT_EQ(text.Text, "Total");
  EXPECT_EQ(ipTotal.Text, "Total: - Payable Inter Partes");
  EXPECT_EQ(clsTotal.Text, "Total: - Payable by CLS Only");
  EXPECT_EQ(otherSubTotal.Text, "Total");
  EXPECT_TRUE(PartContainsCLSandInterPartesWork(list, part));
  EXPECT_FALSE(PartContainsCLSandInterPartesWork(list, other));
  EXPECT_FALSE(PartContainsCLSandInterPartesWork(list, builder.Part("None")));
}

// A break (48) goes before each visible section start (31) except the first of its area. With the
// second of four groups hidden, that is before the third and the fourth, and the count starts anew
// after the section end (32).
TEST_F(Markers, PageBreaksBetweenTheVisibleGroupSectionsOfSchedules) {
  auto a = builder.Group("A");
  for (int area = 0; area < 2; ++area) {
    for (int group = 0; group < 4; ++group) {
      auto& start = Row(itFeeEarnerGroupSectionStart);
      start.FeeEarnerGroup = a;
      start.Hide = group == 1;
      Row(itPartyAttendance);
    }
    Row(itFeeEarnerGroupSectionEnd);
  }
  // A copy of the row pointers: the comparison shows that no row was added, removed or moved, not
  // that the fields are unchanged.
  const auto unchanged = list.Items();
  AddScheduleFeeEarnerGroupPageBreaks(engine, list);
  EXPECT_EQ(list.Items(), unchanged);

  builder.Bill().PagePerFeeEarnerGroupOnSchedules(true);
  AddScheduleFeeEarnerGroupPageBreaks(engine, list);
  std::string kinds;
  for (const auto& row : list) kinds += std::to_string(row->ItemType) + " ";
  const std::string area = "31 21 31 21 48 31 21 48 31 21 32 ";
  EXPECT_EQ(kinds, area + area);
}

// With subtotals on, only the subtotal and VAT rows are numbered here. With them off, the single
// items are numbered instead, and the hidden disbursement takes no number in either run.
TEST_F(Markers, ItemNumbersFollowTheSubtotalSetting) {
  for (std::int32_t kind : {itAttendance, itPartyAttendance, itFeeEarnerGroupSummary, itDisbursement, itSubTotal,
                            itFixedRecoverableCostsProfitCosts, itVAT, itText, itCombinedTime})
    Row(kind);
  list.Item(4)->Hide = true;
  auto numbers = [&] {
    std::string out;
    for (const auto& row : list) out += (row->ItemNumber.empty() ? "-" : row->ItemNumber) + " ";
    return out;
  };
  builder.Bill().SubTotals(true);
  CompleteItemNumbersBill(engine, list);
  EXPECT_EQ(numbers(), "- - - - 1 - 2 - - ");
  builder.Bill().SubTotals(false);
  CompleteItemNumbersBill(engine, list);
  // The pass does not clear old numbers: the 1 on the subtotal row is left from the first run,
  // while the second run counts 1, 2, 3, 4 around it and overwrites the VAT row's 2.
  EXPECT_EQ(numbers(), "1 - 2 - 1 3 4 - - ");
}

}  // namespace
}  // namespace qv
