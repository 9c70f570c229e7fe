/*
 * Checks the percentage uplifts worked out over a finished list of rows: a group's own rate on its
 * work, and named enhancements on the work linked to them. The tests build rows by hand rather
 * than generating them, so that position, side, group and links can be controlled exactly. Most
 * tests then run the passes through Complete and read rows back by position, counting from 1.
 * Position matters because a summary row rates work standing before it, and work already taken by
 * one row is not counted again by a later one. Combining alike rows is a separate pass, which the
 * last test calls directly.
 */
#include "generate/mdExportGenerateEnhancementSummaries.h"

#include <initializer_list>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// The part is enhanced from the start because neither group nor general rows are filled in
// otherwise. The figures in the tests rest mainly on group A's 10% and the 25% of complexity.
class EnhancementSummaries : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    part->Enhance(true);
    a = builder.Group("A");
    a->EnhancementRate("10.00");
    complexity = Enhancement("Complexity", "25");
  }

  std::shared_ptr<clsPROEnhancement> Enhancement(const std::string& name, const std::string& rate) {
    auto e = part->AddEnhancement();
    e->Name(name);
    e->Rate(rate);
    return e;
  }

  // Builds a bare row with just the fields the passes read here. The amount is given as text, and
  // a null group is allowed for rows that belong to no group.
  ExportItemPtr Row(std::int32_t itemType, const std::shared_ptr<clsPROFeeEarnerGroup>& group,
                    const char* profitCosts = "0", bool cls = false) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = itemType;
    row->FeeEarnerGroup = group;
    row->ProfitCosts = Money::FromLeadingNumber(profitCosts);
    row->CLS = cls;
    row->Part = part;
    return row;
  }

  // A work row linked to an enhancement (or none).
  ExportItemPtr Attendance(const std::shared_ptr<clsPROFeeEarnerGroup>& group, const char* profitCosts,
                           const std::shared_ptr<clsPROEnhancement>& linked = nullptr, bool cls = false) {
    auto row = Row(itPartyAttendance, group, profitCosts, cls);
    row->Attendance = std::make_shared<clsPROAttendance>();
    // The amount doubles as the description, so a dumped row can be recognised by it. Without a
    // linked enhancement the row still counts towards its group's rate.
    row->Attendance->Description(profitCosts);
    if (linked) row->Attendance->EnhancementUniqueID(linked->UniqueID());
    return row;
  }

  ExportItemPtr General(const std::shared_ptr<clsPROEnhancement>& e, bool cls,
                        const std::shared_ptr<clsPROFeeEarnerGroup>& group = nullptr) {
    auto row = Row(itGeneralEnhancementSummary, group, "0", cls);
    row->Enhancement = e;
    return row;
  }

  // The holder shares the row objects with the test, so a row kept in a variable can be adjusted
  // before it is listed.
  static clsPROExportItemHolder List(std::initializer_list<ExportItemPtr> rows) {
    clsPROExportItemHolder list;
    for (const auto& row : rows) list.AddItem(row);
    return list;
  }

  // Runs the passes in sequence over one list. Gathering goes last because the party readouts are
  // summed from carriers that must already have their amounts. The flag selects the document,
  // which changes both the group rate used and the link followed from an attendance.
  void Complete(clsPROExportItemHolder& list, bool forCLSSchedule = false) {
    engine.BeginBill(builder.Shared());
    const ExportDocument document = forCLSSchedule ? ExportDocument::CLSSchedule : ExportDocument::Bill;
    CompleteFeeEarnerGroupEnhancementSummaries(engine, list, document);
    CompleteGeneralEnhancementSummaries(engine, list, document);
    GatherPartySpecificGeneralEnhancements(engine, list);
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> a;
  std::shared_ptr<clsPROEnhancement> complexity;
};

TEST_F(EnhancementSummaries, GroupRateAndGeneralEnhancementOfAnEnhancedPart) {
  // The group row takes all of A's work: 10% of 366.67 is 36.667, rounded to 36.67. The general
  // row takes only the linked 300.00, giving 75.00. The CLS row gets its text but no money, as
  // none of the work is on that side.
  auto list = List({Attendance(a, "300.00", complexity), Attendance(a, "66.67"),
                    Row(itFeeEarnerGroupEnhancementSummary, a), General(complexity, true),
                    General(complexity, false)});
  Complete(list);
  EXPECT_EQ(Dump(list),
            "21 itPartyAttendance grp=\"A\" att=\"300.00\" PC=300.0000\n"
            "21 itPartyAttendance grp=\"A\" att=\"66.67\" PC=66.6700\n"
            "26 itFeeEarnerGroupEnhancementSummary grp=\"A\" text=\"Enhancement @ 10% (A)\" PC=36.6700\n"
            "27 itGeneralEnhancementSummary CLS enh=\"Complexity\" text=\"General Enhancement @ 25% Complexity\"\n"
            "27 itGeneralEnhancementSummary enh=\"Complexity\" text=\"General Enhancement @ 25% Complexity\" "
            "PC=75.0000\n");

  // A part that is not enhanced: nothing counted, nothing filled.
  part->Enhance(false);
  auto plain = List({Attendance(a, "300.00", complexity), Row(itFeeEarnerGroupEnhancementSummary, a),
                     General(complexity, false)});
  Complete(plain);
  EXPECT_EQ(plain.Item(2)->Text, "");
  EXPECT_TRUE(plain.Item(2)->ProfitCosts.IsZero());
  EXPECT_EQ(plain.Item(3)->Text, "");
}

TEST_F(EnhancementSummaries, GroupRowsRateTheirGroupsWorkSinceTheirPreviousRow) {
  auto b = builder.Group("B");
  b->EnhancementRate("12.5");
  // Leaves the "(B)" off the end of the row's text without affecting the amount.
  b->OmitReferenceFromBill(true);
  auto zero = builder.Group("Z");
  zero->EnhancementRate("0.00");
  // Rows marked Ignore are left out of the rating, whereas hidden rows still count. Disbursements
  // do not count at all.
  auto ignored = Attendance(a, "1000");
  ignored->Ignore = true;
  auto hidden = Row(itCommsReadout, a, "20");
  hidden->Hide = true;
  // Row 5 rates 100 at 10% = 10.00, leaving out the 500 disbursement and the ignored 1000. Row 7
  // finds only the hidden 20 since then, so 2.00. Row 8 rates B's 80 at 12.5% = 10.00, undisturbed
  // by A's rows in between. A zero rate still gets its text.
  auto list = List({Row(itAttendance, a, "100"), Row(itDocumentsItem, b, "80"), Row(itDisbursement, a, "500"),
                    ignored, Row(itFeeEarnerGroupEnhancementSummary, a), hidden,
                    Row(itFeeEarnerGroupEnhancementSummary, a), Row(itFeeEarnerGroupEnhancementSummary, b),
                    Row(itAttendance, zero, "100"), Row(itFeeEarnerGroupEnhancementSummary, zero)});
  Complete(list);
  const std::pair<const char*, const char*> expected[] = {
      {"Enhancement @ 10% (A)", "10.0000"},  {"Enhancement @ 10% (A)", "2.0000"},
      {"Enhancement @ 12.5%", "10.0000"},    {"Enhancement @ 0% (Z)", "0.0000"}};
  const long rows[] = {5, 7, 8, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list.Item(rows[i])->Text, expected[i].first);
    EXPECT_EQ(list.Item(rows[i])->ProfitCosts.ToText(4), expected[i].second);
  }
}

TEST_F(EnhancementSummaries, OnTheCLSScheduleGroupRowsUseTheCLSScheduleGroupsRate) {
  auto c = builder.Group("C", "C", "0", true);
  c->EnhancementRate("20");
  // The schedule takes both rate and reference from the group linked here: 100 at C's 20% is
  // 20.00, not the 10.00 that A's own rate would give.
  a->CLSScheduleGroupUniqueID(c->UniqueID());
  // With no linked schedule group the row stays blank; the group's own 50% is not used as a
  // fallback.
  auto lone = builder.Group("L");
  lone->EnhancementRate("50");
  auto list = List({Attendance(a, "100"), Attendance(lone, "100"), Row(itFeeEarnerGroupEnhancementSummary, a),
                    Row(itFeeEarnerGroupEnhancementSummary, lone)});
  Complete(list, true);
  EXPECT_EQ(list.Item(3)->Text, "Enhancement @ 20% (C)");
  EXPECT_EQ(list.Item(3)->ProfitCosts.ToText(4), "20.0000");
  EXPECT_EQ(list.Item(4)->Text, "");
  EXPECT_TRUE(list.Item(4)->ProfitCosts.IsZero());
}

TEST_F(EnhancementSummaries, GeneralRowsBySideAndByGroup) {
  auto c = builder.Group("C", "C", "0", true);
  // The order of the rows is the point. Row 4 takes A's 100 and gives 25.00, so the row without a
  // group at the end finds nothing left. Row 5 takes C's 40 on the CLS side and gives 10.00.
  auto list = List({
      Attendance(a, "100", complexity), Attendance(c, "40", complexity, true),
      General(complexity, true, a),   // group A is not CLS: text, no money
      General(complexity, false, a),  // takes A's 100
      General(complexity, true),      // the CLS side: C's 40
      General(complexity, false),     // A's 100 was taken by the group row
  });
  Complete(list);
  EXPECT_TRUE(list.Item(3)->ProfitCosts.IsZero());
  EXPECT_EQ(list.Item(3)->Text, "General Enhancement @ 25% Complexity");
  EXPECT_EQ(list.Item(4)->ProfitCosts.ToText(4), "25.0000");
  EXPECT_EQ(list.Item(5)->ProfitCosts.ToText(4), "10.0000");
  EXPECT_TRUE(list.Item(6)->ProfitCosts.IsZero());

  // On the CLS schedule a row without a group always takes the inter
  // partes total, and attendances link through their CLS schedule link.
  auto clsRow = Attendance(a, "60");
  // Only this 60 carries the schedule link, so the result is 25% of 60 = 15.00. The 100 linked in
  // the ordinary way is not counted, and the general row being marked CLS does not stop it taking
  // unmarked work.
  clsRow->Attendance->CLSScheduleEnhancementUniqueID(complexity->UniqueID());
  auto clsList = List({Attendance(a, "100", complexity), clsRow, General(complexity, true)});
  Complete(clsList, true);
  EXPECT_EQ(clsList.Item(3)->ProfitCosts.ToText(4), "15.0000");
}

TEST_F(EnhancementSummaries, CommunicationsLinkThroughTheirPartysSideAndKind) {
  auto party = builder.Party(part, "Claimant");
  auto urgency = Enhancement("Urgency", "50");
  party->IPCallsEnhancementUniqueID(complexity->UniqueID());
  party->CLSCallsEnhancementUniqueID(urgency->UniqueID());
  // An ID that matches no enhancement must be passed over quietly. Had this readout been counted
  // under complexity, row 4 would show 50.00 instead of 25.00.
  party->IPLettersOutEnhancementUniqueID("no such enhancement");
  auto c = builder.Group("C", "C", "0", true);
  // Communications have no link of their own, so the party, the side and the kind together pick
  // the enhancement. The same kind of call goes to complexity at 25% on one side and to urgency at
  // 50% on the other.
  auto readout = [&](std::int32_t commsType, bool cls) {
    auto row = Row(itCommsReadout, cls ? c : a, "100", cls);
    row->Party = party;
    row->CommsType = commsType;
    return row;
  };
  auto list = List({readout(CommsType::TelephoneCalls, false), readout(CommsType::TelephoneCalls, true),
                    readout(CommsType::LettersOut, false), General(complexity, false), General(urgency, true)});
  Complete(list);
  EXPECT_EQ(list.Item(4)->ProfitCosts.ToText(4), "25.0000");
  EXPECT_EQ(list.Item(5)->ProfitCosts.ToText(4), "50.0000");
}

TEST_F(EnhancementSummaries, PartyCarriersAreGatheredIntoTheirReadouts) {
  auto party = builder.Party(part, "Claimant");
  // Made by hand instead of through the builder, this party stands for document work, so that its
  // carriers and readout stay apart from those of the claimant.
  auto documents = std::make_shared<clsPROParty>();
  documents->Name("Documents");
  documents->OrderID(2);
  auto carrier = [&](const std::shared_ptr<clsPROParty>& p, bool cls) {
    auto row = Row(itPartyEnhancementCarrier, nullptr, "0", cls);
    row->Enhancement = complexity;
    row->Party = p;
    return row;
  };
  auto readout = [&](const std::shared_ptr<clsPROParty>& p, bool cls) {
    auto row = Row(itPartyEnhancementReadout, nullptr, "0", cls);
    row->Enhancement = complexity;
    row->Party = p;
    return row;
  };
  auto document = Row(itDocumentsItem, a, "40");
  document->DocumentsItem = std::make_shared<clsPRODocumentsItem>();
  document->DocumentsItem->EnhancementUniqueID(complexity->UniqueID());
  // The party's linked work stands in two blocks; each carrier takes its
  // stretch and the readout their sum.
  auto list = List({Attendance(a, "100", complexity), carrier(party, true), carrier(party, false),
                    Attendance(a, "20", complexity), carrier(party, true), carrier(party, false), document,
                    carrier(documents, true), carrier(documents, false), readout(party, true),
                    readout(party, false), readout(documents, false)});
  Complete(list);
  // Carriers are working rows: once gathered they are ignored, so their amounts are not counted
  // alongside the readouts. They keep their own figures, which the next checks read.
  for (long i : {2, 3, 5, 6, 8, 9}) EXPECT_TRUE(list.Item(i)->Ignore) << i;
  EXPECT_EQ(list.Item(3)->ProfitCosts.ToText(4), "25.0000");
  EXPECT_EQ(list.Item(6)->ProfitCosts.ToText(4), "5.0000");
  EXPECT_TRUE(list.Item(10)->ProfitCosts.IsZero());
  EXPECT_EQ(list.Item(11)->Text, "General Enhancement on Claimant @ 25% Complexity");
  // The claimant's two stretches add up: 25% of 100 plus 25% of 20 is 25.00 + 5.00 = 30.00. The
  // document's 40 goes to the other readout as 10.00.
  EXPECT_EQ(list.Item(11)->ProfitCosts.ToText(4), "30.0000");
  EXPECT_EQ(list.Item(12)->Text, "General Enhancement on Documents @ 25% Complexity");
  EXPECT_EQ(list.Item(12)->ProfitCosts.ToText(4), "10.0000");
}

TEST_F(EnhancementSummaries, AlikeGroupRowsOfASectionAreCombinedOnTheCLSSchedule) {
  auto b = builder.Group("B");
  auto enhancementRow = [&](const std::shared_ptr<clsPROFeeEarnerGroup>& group, const char* pc, bool combine) {
    auto row = Row(itFeeEarnerGroupEnhancementSummary, group, pc);
    // Rows take part in combining only if this flag is set, which is why the row with 20 keeps its
    // place and stays out of the sum.
    row->AllowCombination = combine;
    row->VAT = Money::FromLeadingNumber("1");
    return row;
  };
  auto hidden = enhancementRow(a, "7", true);
  hidden->Hide = true;
  // Within the section, A's rows with 10 and 30 fold into the later one, row 7, and row 3 is
  // ignored. The row with 5 lies before the section start, B is another group, and the hidden 7 is
  // left out, so the sum is 40.00.
  auto list = List({enhancementRow(a, "5", true), Row(itSectionStart, nullptr), enhancementRow(a, "10", true),
                    enhancementRow(b, "3", true), hidden, enhancementRow(a, "20", false), enhancementRow(a, "30", true),
                    Row(itSectionEnd, nullptr), enhancementRow(a, "40", true)});
  engine.BeginBill(builder.Shared());
  CombineAlikeFeeEarnerGroupEnhancementSummaries(engine, list, ExportDocument::Bill);
  EXPECT_FALSE(list.Item(1)->Ignore) << "outside a section";
  EXPECT_TRUE(list.Item(3)->Ignore);
  EXPECT_FALSE(list.Item(4)->Ignore);
  EXPECT_EQ(list.Item(4)->ProfitCosts.ToText(4), "3.0000");
  EXPECT_FALSE(list.Item(6)->Ignore);
  EXPECT_EQ(list.Item(7)->ProfitCosts.ToText(4), "40.0000");
  // VAT is added up along with the profit costs: 1 from each of the two folded rows.
  EXPECT_EQ(list.Item(7)->VAT.ToText(4), "2.0000");
}

}  // namespace
}  // namespace qv
