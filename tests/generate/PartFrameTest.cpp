/*
 * Checks the rows that frame a part: its header, the heading over its main items, and the start
 * and end markers of group sections and schedules. Each test goes through a table of bill settings
 * and compares a text dump of the rows with the expected lines, so a wrong order, field or extra
 * row shows as a difference. Some functions append to the engine's own list and others to a list
 * passed in, and each case therefore begins with an empty one.
 */
#include "generate/mdExportGeneratePartFrame.h"

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class PartFrame : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    LayingOut(part);
  }
  std::string Rows() const { return Dump(engine.BillDocument.Items); }
  std::shared_ptr<clsPROPart> part;
};

// The jump link and the heading are there in both cases; the extended description and the rates
// row follow only when they are set, in that order.
TEST_F(PartFrame, PartHeaderHasItsOptionalRows) {
  struct Case {
    const char* extended;
    bool ratesApplied;
    const char* expected;
  } cases[] = {
      {"", false,
       "50 itJumpLink text=\"Costs - Part Header\"\n"
       "4 itHeading B U text=\"Costs\"\n"},
      {"Under the heading", true,
       "50 itJumpLink text=\"Costs - Part Header\"\n"
       "4 itHeading B U text=\"Costs\"\n"
       "3 itText text=\"Under the heading\"\n"
       "2 itRatesApplied\n"},
  };
  for (const auto& c : cases) {
    part->ExtendedDescription(c.extended);
    builder.Bill().RatesAppliedInPartHeader(c.ratesApplied);
    // PartHeaderBill appends, so the rows of the case before would otherwise stand in front.
    engine.BillDocument.Items = clsPROExportItemHolder();
    PartHeaderBill(engine);
    EXPECT_EQ(Rows(), c.expected) << c.extended;
  }
}

// Care and conduct alone gives no heading: there must be a party or a documents item. In the last
// case, where it is set as well, "Part A: " is put before the bill's own header text.
TEST_F(PartFrame, MainItemHeadingOnlyOverPartiesOrDocuments) {
  builder.Bill().MainItemHeader("Attendances:");
  struct Case {
    bool party, documents, careAndConduct;
    const char* expected;
  } cases[] = {
      {false, false, true, ""},
      {true, false, false, "4 itHeading B U text=\"Attendances:\"\n"},
      {false, true, true, "4 itHeading B U text=\"Part A: Attendances:\"\n"},
  };
  for (const auto& c : cases) {
    // Parties and documents added to a part would stay for the next case, so each case has its own
    // bill and engine.
    testing::BillBuilder fresh;
    fresh.Bill().MainItemHeader("Attendances:");
    auto p = fresh.Part("P");
    if (c.party) fresh.Party(p, "Claimant");
    if (c.documents) p->AddDocumentsItem();
    p->CareAndConduct(c.careAndConduct);
    GenerationEngine g;
    g.BeginBill(fresh.Shared());
    g.BeginPart(p);
    MainItemHeaderBill(g);
    EXPECT_EQ(Dump(g.BillDocument.Items), c.expected);
    // The count is tested first so that the first row is not asked of an empty list.
    EXPECT_TRUE(g.BillDocument.Items.ItemCount() == 0 || g.BillDocument.Items.Item(1)->Part == p);
  }
}

// There is one start for each group, carrying that group's CLS flag, but the ends do not follow
// the groups. Three starts are closed by a single end in a three column bill, and by one end for
// each side in a six column bill.
TEST_F(PartFrame, GroupSectionMarkersOnlyWhenOrganisedByGroup) {
  builder.Group("A", "A", "1", true);
  builder.Group("B", "B", "1", false);
  builder.Group("C", "C", "1", true);
  struct Case {
    bool organise;
    const char* billType;
    const char* expected;
  } cases[] = {
      {false, "6 Column", ""},
      {true, "3 Column",
       "31 itFeeEarnerGroupSectionStart CLS grp=\"A\"\n"
       "31 itFeeEarnerGroupSectionStart grp=\"B\"\n"
       "31 itFeeEarnerGroupSectionStart CLS grp=\"C\"\n"
       "32 itFeeEarnerGroupSectionEnd\n"},
      {true, "6 Column",
       "31 itFeeEarnerGroupSectionStart CLS grp=\"A\"\n"
       "31 itFeeEarnerGroupSectionStart grp=\"B\"\n"
       "31 itFeeEarnerGroupSectionStart CLS grp=\"C\"\n"
       "32 itFeeEarnerGroupSectionEnd\n"
       "32 itFeeEarnerGroupSectionEnd CLS\n"},
  };
  for (const auto& c : cases) {
    builder.Bill().OrganiseByFeeEarnerGroup(c.organise);
    builder.Bill().BillType(c.billType);
    LayingOut(part);
    clsPROExportItemHolder list;
    FeeEarnerGroupSectionStartMarkers(engine, list);
    FeeEarnerGroupSectionEndMarkers(engine, list);
    EXPECT_EQ(Dump(list), c.expected) << c.organise << c.billType;
  }
}

// A schedule gets one pair of markers, or one pair for each side in a six column bill, the side
// without CLS first. Organised by group, type 5 gets a pair for each group instead, with the
// group's CLS flag, while type 1 keeps to the sides.
TEST_F(PartFrame, ScheduleMarkersPerGroupOrPerSide) {
  builder.Group("A", "A", "1", true);
  builder.Group("B", "B", "1", false);
  struct Case {
    bool organise;
    const char* billType;
    std::int32_t type;
    const char* expected;
  } cases[] = {
      {false, "3 Column", 2,
       "51 itScheduleStart pat=2 U sched=\"Name\" schedID=\"S\"\n"
       "52 itScheduleEnd pat=2 schedID=\"S\"\n"},
      {false, "6 Column", 2,
       "51 itScheduleStart pat=2 U sched=\"Name\" schedID=\"S\"\n"
       "51 itScheduleStart pat=2 U CLS sched=\"Name\" schedID=\"S\"\n"
       "52 itScheduleEnd pat=2 schedID=\"S\"\n"
       "52 itScheduleEnd pat=2 CLS schedID=\"S\"\n"},
      {true, "3 Column", 5,
       "51 itScheduleStart pat=5 U CLS grp=\"A\" sched=\"Name\" schedID=\"S\"\n"
       "51 itScheduleStart pat=5 U grp=\"B\" sched=\"Name\" schedID=\"S\"\n"
       "52 itScheduleEnd pat=5 CLS grp=\"A\" schedID=\"S\"\n"
       "52 itScheduleEnd pat=5 grp=\"B\" schedID=\"S\"\n"},
      {true, "6 Column", 1,  // the documents schedule is never divided by group
       "51 itScheduleStart pat=1 U sched=\"Name\" schedID=\"S\"\n"
       "51 itScheduleStart pat=1 U CLS sched=\"Name\" schedID=\"S\"\n"
       "52 itScheduleEnd pat=1 schedID=\"S\"\n"
       "52 itScheduleEnd pat=1 CLS schedID=\"S\"\n"},
  };
  for (const auto& c : cases) {
    builder.Bill().OrganiseByFeeEarnerGroup(c.organise);
    builder.Bill().BillType(c.billType);
    LayingOut(part);
    engine.BillDocument.Items = clsPROExportItemHolder();
    // All starts are written before any end, so the pairs do not nest. Only the starts carry the
    // name and the underline; the ends are matched by the identity "S", the side and the group.
    ScheduleStartMarkers(engine, "S", "Name", c.type);
    ScheduleEndMarkers(engine, "S", c.type);
    EXPECT_EQ(Rows(), c.expected) << c.organise << c.billType << c.type;
  }
}

}  // namespace
}  // namespace qv
