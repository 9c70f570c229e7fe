/*
 * Checks the rows that PartiesBill lays into the bill's list for the parties of one part: a fixed
 * frame of section, header, footer and total rows, and the rows for attendances, disbursements,
 * schedules and enhancements. Each test builds a model through the inherited builder and sets bill
 * options. It then calls Generate, which lays out the part afresh and hands back the engine's own
 * list. Tests compare either a dump of chosen kinds or a count per kind, so each one depends only
 * on the rows it is about.
 */
#include "generate/mdExportGeneratePartiesBill.h"

#include <map>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

class PartiesBillTest : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  // Returns a reference to the engine's list, so a later call changes what an earlier result
  // refers to. The list is emptied first so that rows of an earlier call cannot be counted again
  // when a test generates several times.
  const clsPROExportItemHolder& Generate() {
    LayingOut(part);
    engine.BillDocument.Items = clsPROExportItemHolder();
    PartiesBill(engine);
    return engine.BillDocument.Items;
  }

  // The number of rows of each kind.
  static std::map<std::int32_t, int> Kinds(const clsPROExportItemHolder& list) {
    // The map is handed back by value and not const, so a caller can index it with a kind that has
    // no row and read 0. Counting relies on the same rule: a new entry starts at 0 before the
    // increment.
    std::map<std::int32_t, int> out;
    for (const auto& row : list) ++out[row->ItemType];
    return out;
  }

  // The dump of the rows of some kinds only.
  static std::string DumpOf(const clsPROExportItemHolder& list, std::initializer_list<std::int32_t> kinds) {
    // Collects the same row pointers in list order, so the order in which the kinds are given has
    // no effect on the dump.
    clsPROExportItemHolder some;
    for (const auto& row : list)
      for (auto kind : kinds)
        if (row->ItemType == kind) some.AddItem(row);
    return Dump(some);
  }

  std::shared_ptr<clsPROPart> part;
};

// Without a party there is no section at all, whereas a party without any work still gets the full
// frame checked in the next test.
TEST_F(PartiesBillTest, APartWithoutPartiesGetsNoRows) { EXPECT_EQ(Generate().ItemCount(), 0); }

TEST_F(PartiesBillTest, AnEmptyPartyStillGetsItsWholeSection) {
  builder.Party(part, "Claimant");
  // Headers and footers both follow the type order 5, 2, 4, 3, 6. Types 4, 3 and 6 have an
  // itAttendanceTypeHeader straight before their party header, with communication types 3, 1 and
  // 2; types 5 and 2 have none. At this stage all headers still stand before all footers, and
  // bringing each header together with its footer is the work of SeparatePartyAttendanceTypes.
  EXPECT_EQ(Dump(Generate()),
            "55 itSectionStart\n"
            "50 itJumpLink text=\"Costs - Claimant\"\n"
            "4 itHeading B U text=\"Claimant\"\n"
            "42 itSixColumnInterPartesHeader B U 6C text=\"Payable Inter Partes\"\n"
            "43 itSixColumnCLSHeader B U CLS 6C text=\"Payable by CLS Only\"\n"
            "18 itPartyAttendanceHeader pat=5 U party=\"Claimant\"\n"
            "18 itPartyAttendanceHeader pat=2 U party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=4 ct=3\n"
            "18 itPartyAttendanceHeader pat=4 U party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=3 ct=1\n"
            "18 itPartyAttendanceHeader pat=3 U party=\"Claimant\"\n"
            "57 itAttendanceTypeHeader pat=6 ct=2\n"
            "18 itPartyAttendanceHeader pat=6 U party=\"Claimant\"\n"
            "19 itPartyAttendanceFooter pat=5 party=\"Claimant\"\n"
            "19 itPartyAttendanceFooter pat=2 party=\"Claimant\"\n"
            "19 itPartyAttendanceFooter pat=4 party=\"Claimant\"\n"
            "19 itPartyAttendanceFooter pat=3 party=\"Claimant\"\n"
            "19 itPartyAttendanceFooter pat=6 party=\"Claimant\"\n"
            "20 itPartyAttendanceBookend\n"
            "17 itSubTotal CLS text=\"Total\"\n"
            "17 itSubTotal text=\"Total\"\n"
            "44 itSixColumnBookEnd CLS 6C\n"
            "56 itSectionEnd\n");
}

TEST_F(PartiesBillTest, BlockRowsPerGroupOrPerSide) {
  builder.Party(part, "Claimant");
  // Only A has fee earners. B is the CLS group, and C shows that a group without fee earners gets
  // its rows all the same.
  auto a = builder.Group("A");
  builder.Group("B", "B", "0", true);
  builder.Group("C");
  builder.FeeEarner("JS", a);
  builder.FeeEarner("MB", a);
  // By group, three groups with five attendance types each give 3 x 5 = 15 headers and 15 footers,
  // 3 x 3 = 9 type headers and one bookend per group. Otherwise the frame is repeated per side:
  // twice in six columns (10, 6, 10, 2) and once in three (5, 3, 5, 1). The group ends also go by
  // side, two in six columns and one in three, but appear only by group.
  struct Case {
    bool byGroup;
    const char* billType;
    int headers, typeHeaders, footers, bookends, groupStarts, groupEnds;
  } cases[] = {
      {true, "6 Column", 15, 9, 15, 3, 3, 2},
      {true, "3 Column", 15, 9, 15, 3, 3, 1},
      {false, "6 Column", 10, 6, 10, 2, 0, 0},
      {false, "3 Column", 5, 3, 5, 1, 0, 0},
  };
  for (const auto& c : cases) {
    builder.Bill().OrganiseByFeeEarnerGroup(c.byGroup);
    builder.Bill().BillType(c.billType);
    auto kinds = Kinds(Generate());
    // Together with the next check this fixes the number of party headers: 24 rows in all, 9 of
    // them type headers, leave 15 in the first case.
    EXPECT_EQ(kinds[itPartyAttendanceHeader] + kinds[itAttendanceTypeHeader], c.headers + c.typeHeaders);
    EXPECT_EQ(kinds[itAttendanceTypeHeader], c.typeHeaders) << c.byGroup << c.billType;
    EXPECT_EQ(kinds[itPartyAttendanceFooter], c.footers) << c.byGroup << c.billType;
    EXPECT_EQ(kinds[itPartyAttendanceBookend], c.bookends) << c.byGroup << c.billType;
    EXPECT_EQ(kinds[itFeeEarnerGroupSectionStart], c.groupStarts) << c.byGroup << c.billType;
    EXPECT_EQ(kinds[itFeeEarnerGroupSectionEnd], c.groupEnds) << c.byGroup << c.billType;
    // Whatever the layout: five summaries and four readouts per group, one
    // combined time row per fee earner, one group combined time per group.
    EXPECT_EQ(kinds[itFeeEarnerGroupSummary], 15);
    // Each of the three groups has three separate readouts, 9 in all, and one combined readout.
    // Only two itCombinedTime rows appear, because JS and MB in group A are the only fee earners.
    EXPECT_EQ(kinds[itCommsReadout], 9);
    EXPECT_EQ(kinds[itCombinedCommsReadout], 3);
    EXPECT_EQ(kinds[itCombinedTime], 2);
    EXPECT_EQ(kinds[itFeeEarnerGroupCombinedTime], 3);
  }
  // By group, each group's rows carry the group and its CLS flag.
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  // The bill type is still the "3 Column" of the last case. The reference stays good for the loop
  // because nothing generates again.
  const auto& list = Generate();
  for (const auto& row : list)
    if (row->ItemType == itPartyAttendanceHeader || row->ItemType == itPartyAttendanceBookend) {
      // Ends the test on a row without a group, since the next line reads through the pointer.
      ASSERT_TRUE(row->FeeEarnerGroup);
      EXPECT_EQ(row->CLS, row->FeeEarnerGroup->CLS());
    }
}

TEST_F(PartiesBillTest, ScheduleMarkersOfTheParty) {
  // The first party has no schedule flags and must add no markers. It also makes the defendant the
  // second party, which is the number in the expected schedule IDs.
  builder.Party(part, "Claimant");
  auto party = builder.Party(part, "Defendant");
  party->ScheduleOfTimedLettersOut(true);
  party->ScheduleOfOtherAttendances(true);
  party->ScheduleOfPersonalAttendances(true);
  party->OtherAttendancesHeader("Other Matters");
  // The option changes only the name shown for the letters. The schedule ID keeps "Timed Letters
  // Out" in both rounds, just as it keeps "Other Attendances" although the party's own header
  // "Other Matters" is shown.
  for (bool lettersAndEmails : {false, true}) {
    builder.Bill().LettersAndEmails(lettersAndEmails);
    const std::string letters = lettersAndEmails ? "Timed Letters / Emails Out" : "Timed Letters Out";
    // Markers come in type order 2, 4, 6, not in the order the flags were set, and all starts
    // precede all ends.
    EXPECT_EQ(DumpOf(Generate(), {itScheduleStart, itScheduleEnd}),
              "51 itScheduleStart pat=2 U sched=\"Personal Attendances on Defendant\" "
              "schedID=\"Part 1 Party 2 Personal Attendances\"\n"
              "51 itScheduleStart pat=4 U sched=\"" +
                  letters + " on Defendant\" schedID=\"Part 1 Party 2 Timed Letters Out\"\n"
                  "51 itScheduleStart pat=6 U sched=\"Other Matters on Defendant\" "
                  "schedID=\"Part 1 Party 2 Other Attendances\"\n"
                  "52 itScheduleEnd pat=2 schedID=\"Part 1 Party 2 Personal Attendances\"\n"
                  "52 itScheduleEnd pat=4 schedID=\"Part 1 Party 2 Timed Letters Out\"\n"
                  "52 itScheduleEnd pat=6 schedID=\"Part 1 Party 2 Other Attendances\"\n");
  }
}

TEST_F(PartiesBillTest, AttendancesInEntryOrderAndDisbursementsWithTheirSuccessFees) {
  auto party = builder.Party(part, "Claimant");
  auto a = builder.Group("A");
  auto fe = builder.FeeEarner("JS", a);
  builder.Attendance(party, fe, "00:06", "Call");
  builder.Attendance(party, fe, "01:00", "Meeting");
  auto counsel = builder.Bill().AddCounsel();
  counsel->Name("Mr Smith");
  counsel->SuccessFee(true);
  auto fee = builder.Disbursement(party, "500.00", "100.00", "Brief fee");
  // The flags and the counsel found by unique ID give this disbursement a success fee row. The
  // court fee has none of them and gets no such row.
  fee->AdditionalLiability(true);
  fee->Counsel(true);
  fee->SuccessFee(true);
  fee->CounselUniqueID(counsel->UniqueID());
  builder.Disbursement(party, "10.00", "0.00", "Court fee");
  // The success fee row must directly follow its own disbursement, ahead of the next one, so that
  // it reads as belonging to the brief fee.
  EXPECT_EQ(DumpOf(Generate(), {itPartyAttendance, itDisbursement, itCounselsSuccessFee}),
            "21 itPartyAttendance grp=\"A\" party=\"Claimant\" att=\"Call\"\n"
            "21 itPartyAttendance grp=\"A\" party=\"Claimant\" att=\"Meeting\"\n"
            "8 itDisbursement dis=\"Brief fee\"\n"
            "14 itCounselsSuccessFee AL counsel=\"Mr Smith\" dis=\"Brief fee\"\n"
            "8 itDisbursement dis=\"Court fee\"\n");
}

TEST_F(PartiesBillTest, InlineEnhancementsFollowTheReadoutsTheyRate) {
  builder.Party(part, "Claimant");
  builder.Group("A");
  // The strings are row kinds in list order: three separate readouts (22) and the combined one
  // (23). Inline enhancements add a 26 after each 22; with combined communications there is a
  // single 26, after the 23.
  struct Case {
    bool inlineEnhancements, combine;
    const char* rows;
  } cases[] = {
      {false, false, "22 22 22 23"},
      {true, false, "22 26 22 26 22 26 23"},
      {true, true, "22 22 22 23 26"},
  };
  for (const auto& c : cases) {
    builder.Bill().InlineEnhancements(c.inlineEnhancements);
    builder.Bill().CombineCommunications(c.combine);
    std::string kinds;
    bool afterBlock = false;
    for (const auto& row : Generate()) {
      if (row->ItemType == itPartyAttendanceBookend) afterBlock = true;
      // Skips everything up to the bookend and the bookend itself, so collecting starts with the
      // first readout. The next line stops at the first time row; group A has no fee earner here,
      // so the group's combined time has to end the loop too.
      if (!afterBlock || row->ItemType == itPartyAttendanceBookend) continue;
      if (row->ItemType == itCombinedTime || row->ItemType == itFeeEarnerGroupCombinedTime) break;
      if (!kinds.empty()) kinds += ' ';
      kinds += std::to_string(row->ItemType);
    }
    EXPECT_EQ(kinds, c.rows) << c.inlineEnhancements << c.combine;
  }
}

TEST_F(PartiesBillTest, PartyEnhancementCarriersOnlyWhenEnhancementsAreByParty) {
  builder.Party(part, "Claimant");
  part->AddEnhancement()->Name("Urgency");
  // The part already has an enhancement at this point, so the zero comes from the option being off
  // and not from a lack of anything to carry.
  EXPECT_EQ(Kinds(Generate())[itPartyEnhancementCarrier], 0);
  builder.Bill().EnhancementsByParty(true);
  // One enhancement gives one carrier for each side, the CLS one first.
  EXPECT_EQ(DumpOf(Generate(), {itPartyEnhancementCarrier}),
            "30 itPartyEnhancementCarrier CLS party=\"Claimant\" enh=\"Urgency\"\n"
            "30 itPartyEnhancementCarrier party=\"Claimant\" enh=\"Urgency\"\n");
}

}  // namespace
}  // namespace qv
