/*
 * Runs each clean-up pass by itself on short hand-made lists and checks which rows it hides,
 * ignores, names or leaves. A test sets up the bill through the builder, calls Begin so that the
 * engine starts on those settings, builds rows with Row and List, runs the pass and compares the
 * result through Marks, Dump or the rows' flags. The passes change the rows in place, so a second
 * pass, or a second run after a changed setting, sees the marks of the first.
 */
#include "generate/mdExportGenerateCleanUpPasses.h"

#include <initializer_list>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Rows are told apart by a short text; Marks() shows which rows are hidden
// (h) or ignored (i), in order.
class CleanUpPasses : public testing::GenerationTest {
 protected:
  void SetUp() override { part = builder.Part("Costs"); }

  static ExportItemPtr Row(std::int32_t itemType, const std::string& text, const char* profitCosts = "0",
                           bool cls = false, const std::shared_ptr<clsPROFeeEarnerGroup>& group = nullptr) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = itemType;
    row->Text = text;
    row->ProfitCosts = Money::FromLeadingNumber(profitCosts);
    row->CLS = cls;
    row->FeeEarnerGroup = group;
    return row;
  }

  static clsPROExportItemHolder List(std::initializer_list<ExportItemPtr> rows) {
    clsPROExportItemHolder list;
    for (const auto& row : rows) list.AddItem(row);
    return list;
  }

  // "text:flags" for every row, where flags are h (Hide) and i (Ignore).
  static std::string Marks(const clsPROExportItemHolder& list) {
    // An unflagged row has no colon and h comes before i, so a row called x reads x, x:h, x:i or
    // x:hi. Ignored rows stay in the list and must show up here too.
    std::string out;
    for (const auto& row : list) {
      if (!out.empty()) out += ' ';
      out += row->Text;
      if (row->Hide || row->Ignore) out += ':';
      if (row->Hide) out += 'h';
      if (row->Ignore) out += 'i';
    }
    return out;
  }

  void Begin() { engine.BeginBill(builder.Shared()); }

  std::shared_ptr<clsPROPart> part;
};

TEST_F(CleanUpPasses, CommunicationsReadoutsAreHiddenOrIgnored) {
  for (bool combine : {false, true}) {
    builder.Bill().CombineCommunications(combine);
    Begin();
    // Both rows carry money, so the choice rests on the setting and not on either being blank. The
    // loser is marked differently each time: a single readout is hidden, a combined one ignored.
    auto list = List({Row(itCommsReadout, "single", "36"), Row(itCombinedCommsReadout, "combined", "120")});
    RemoveUnneededCommsReadouts(engine, list);
    EXPECT_EQ(Marks(list), combine ? "single:h combined" : "single combined:i");
  }
}

TEST_F(CleanUpPasses, BlankItemsAreIgnoredAndBlankDisbursementsKeptWhenAsked) {
  for (bool includeBlank : {false, true}) {
    builder.Bill().IncludeBlankDisbursements(includeBlank);
    Begin();
    auto hiddenBlank = Row(itAttendance, "hiddenBlank");
    hiddenBlank->Hide = true;
    // VAT by itself is enough to keep a row whose ProfitCosts are 0.
    auto vatOnly = Row(itVAT, "vat");
    vatOnly->VAT = Money::FromLeadingNumber("2");
    auto list = List({Row(itSectionStart, "ss"), Row(itHeading, "head"), Row(itPartyAttendanceHeader, "h18"),
                      Row(itAttendanceTypeHeader, "t57"), Row(itAttendance, "blank"), Row(itAttendance, "paid", "1"),
                      hiddenBlank, vatOnly, Row(itDisbursement, "dis"), Row(itPartyAttendanceFooter, "f19"),
                      Row(itTravelAndWaitingMarker, "m46"), Row(itSixColumnBookEnd, "be"), Row(itSectionEnd, "se")});
    RemoveBlankItems(engine, list);
    // The heading, h18 and the book end stay although they hold no money, while the section frame,
    // t57, f19 and m46 go with the blank attendance. The setting changes the mark of the
    // disbursement alone.
    EXPECT_EQ(Marks(list), std::string("ss:i head h18 t57:i blank:i paid hiddenBlank:hi vat ") +
                               (includeBlank ? "dis" : "dis:i") + " f19:i m46:i be se:i");
  }
}

TEST_F(CleanUpPasses, BlankSectionsAreClearedEvenAfterTheirFramesWereIgnored) {
  // Each case puts one content row in a section. keepTextRows picks the document handed to the
  // pass, ignoredContent marks the content row beforehand, and cleared is the expected outcome.
  struct Case {
    const char* name;
    bool keepTextRows, includeBlankDisbursements;
    std::int32_t contentType;
    const char* profitCosts;
    bool ignoredContent;
    bool cleared;
  } cases[] = {
      {"money", false, false, itAttendance, "5", false, false},
      {"ignored money", true, false, itAttendance, "5", true, true},
      {"date kept", true, false, itDate, "0", false, false},
      {"date not kept", false, false, itDate, "0", false, true},
      {"description kept even ignored", true, false, itStepDescription, "0", true, false},
      {"text kept", true, false, itText, "0", false, false},
      {"blank disbursement kept", true, true, itDisbursement, "0", false, false},
      {"blank disbursement not asked for", true, false, itDisbursement, "0", false, true},
      {"blank disbursement, no text rows", false, true, itDisbursement, "0", false, true},
      {"nothing", true, false, itAttendance, "0", false, true},
  };
  for (const auto& c : cases) {
    builder.Bill().IncludeBlankDisbursements(c.includeBlankDisbursements);
    Begin();
    auto start = Row(itSectionStart, "ss");
    start->Ignore = true;  // as RemoveBlankItems leaves it
    auto content = Row(c.contentType, "c", c.profitCosts);
    content->Ignore = c.ignoredContent;
    // The closed section runs from ss to se. The row ahead of it must stay untouched, and so must
    // the section opened last, since it has no end row to close it.
    auto list = List({Row(itHeading, "before"), start, Row(itHeading, "h"), content, Row(itSectionEnd, "se"),
                      Row(itSectionStart, "open"), Row(itHeading, "left")});
    // For the bill, a date, a text, a description or an asked-for blank disbursement keeps a
    // section without money. For the CLS schedule the same date and disbursement do not.
    ClearBlankSections(engine, list, c.keepTextRows ? ExportDocument::Bill : ExportDocument::CLSSchedule);
    const std::string c_mark = c.ignoredContent || c.cleared ? "c:i" : "c";
    EXPECT_EQ(Marks(list), c.cleared ? "before ss:i h:i c:i se:i open left"
                                     : "before ss:i h " + c_mark + " se open left")
        << c.name;
  }
}

TEST_F(CleanUpPasses, GroupsWithoutVisibleMoneyLoseTheirRowsInARun) {
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  // In the first run group A has 10 of visible money and B has none. The second run starts anew
  // after the end row and is never closed, and A's earlier money does not save gsA2 there.
  auto list = List({Row(itFeeEarnerGroupSectionStart, "gsA", "0", false, a), Row(itAttendance, "a1", "10", false, a),
                    Row(itFeeEarnerGroupSummary, "sumA", "10", false, a),
                    Row(itFeeEarnerGroupSectionStart, "gsB", "0", false, b), Row(itAttendance, "b1", "0", false, b),
                    Row(itFeeEarnerGroupSummary, "sumB", "0", false, b), Row(itDisbursement, "dis"),
                    Row(itFeeEarnerGroupSectionEnd, "end"),
                    // the next run: B's money is hidden, it still counts
                    Row(itFeeEarnerGroupSectionStart, "gsA2", "0", false, a),
                    Row(itFeeEarnerGroupSectionStart, "gsB2", "0", false, b), Row(itAttendance, "b2", "7", false, b)});
  // Item counts from 1, so 11 is b2, the last row and the one with B's 7.
  list.Item(11)->Hide = true;
  Begin();
  ClearBlankFeeEarnerGroupSections(engine, list);
  EXPECT_EQ(Marks(list), "gsA a1 sumA gsB b1 sumB dis end gsA2 gsB2 b2:h") << "not organised by group";

  // The run above left no marks, so the same list serves again and each i expected below comes
  // from this setting.
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  Begin();
  ClearBlankFeeEarnerGroupSections(engine, list);
  // A hidden row is not visible: the open run at the end is cleared too.
  EXPECT_EQ(Marks(list), "gsA a1 sumA gsB:i b1:i sumB:i dis end gsA2:i gsB2:i b2:hi");
}

TEST_F(CleanUpPasses, AttendanceTypesWithoutAttendancesLoseTheirHeaders) {
  auto att = Row(itPartyAttendance, "att");
  att->Ignore = true;  // an attendance keeps its type's rows whatever its flags
  // Each stretch from a party attendance header to its footer is judged alone. The first has a
  // group summary but no attendance and is ignored whole, the second is kept by att, and the last
  // has no footer and is left as it is.
  auto list = List({Row(itAttendanceTypeHeader, "t57"), Row(itPartyAttendanceHeader, "h5"),
                    Row(itFeeEarnerGroupSummary, "g5"), Row(itPartyAttendanceFooter, "f5"),
                    Row(itPartyAttendanceHeader, "h2"), att, Row(itPartyAttendanceFooter, "f2"),
                    Row(itPartyAttendanceHeader, "open"), Row(itFeeEarnerGroupSummary, "g6")});
  Begin();
  ClearBlankPartyAttendanceHeaders(engine, list);
  EXPECT_EQ(Marks(list), "t57 h5:i g5:i f5:i h2 att:i f2 open g6");
}

TEST_F(CleanUpPasses, SixColumnHeadersStayOnlyWithWorkOnBothSides) {
  struct Case {
    const char* name;
    bool interPartes, cls;
  } cases[] = {{"both", true, true}, {"CLS only", false, true}, {"inter partes only", true, false}, {"none", false, false}};
  for (const auto& c : cases) {
    auto ip = Row(itAttendance, "ip", "1");
    // The missing side is taken away by Ignore for inter partes and by Hide for CLS, which shows
    // that a row with either flag does not count as work.
    ip->Ignore = !c.interPartes;
    auto cls = Row(itAttendance, "cls", "1", true);
    cls->Hide = !c.cls;
    auto list = List({Row(itSixColumnInterPartesHeader, "42"), Row(itSixColumnCLSHeader, "43", "0", true), ip,
                      Row(itScheduleEnd, "52"), Row(itFeeEarnerGroupSectionEnd, "32"),
                      Row(itPartyAttendanceBookend, "20", "0", true), cls, Row(itSixColumnBookEnd, "44", "0", true)});
    Begin();
    RemoveUnneeded6ColumnHeaders(engine, list);
    const bool kept = c.interPartes && c.cls;
    EXPECT_EQ(list.Item(1)->Ignore, !kept) << c.name;
    EXPECT_EQ(list.Item(2)->Ignore, !kept) << c.name;
  }
}

TEST_F(CleanUpPasses, GroupStartRowsAreNamedAndHiddenWhenTheirNameIsOmitted) {
  auto a = builder.Group("A", "Partner");
  auto b = builder.Group("B", "Assistant");
  auto c = builder.Group("C", "Clerk");
  b->OmitReferenceFromBill(true);
  c->OmitNameFromBill(true);
  a->CLSScheduleGroupUniqueID(b->UniqueID());
  auto list = List({Row(itFeeEarnerGroupSectionStart, "", "0", false, a),
                    Row(itFeeEarnerGroupSectionStart, "", "0", false, b),
                    Row(itFeeEarnerGroupSectionStart, "", "0", false, c), Row(itFeeEarnerGroupSectionStart, "none")});
  Begin();
  // The first pass writes the name, with the reference in brackets unless that is omitted; the
  // second hides the row of a group whose name is omitted. C therefore reads Clerk (C) and is
  // hidden, and the row without a group passes both unchanged.
  CompleteFeeEarnerGroupSectionStartMarkers(engine, list, ExportDocument::Bill);
  RemoveUnneededFeeEarnerGroupStartMarkers(engine, list);
  EXPECT_EQ(Dump(list),
            "31 itFeeEarnerGroupSectionStart U grp=\"A\" text=\"Partner (A)\"\n"
            "31 itFeeEarnerGroupSectionStart U grp=\"B\" text=\"Assistant\"\n"
            "31 itFeeEarnerGroupSectionStart U Hide grp=\"C\" text=\"Clerk (C)\"\n"
            "31 itFeeEarnerGroupSectionStart text=\"none\"\n");

  // On the CLS schedule the rows name the CLS schedule groups; a group
  // without one keeps its row as it was.
  auto clsList = List({Row(itFeeEarnerGroupSectionStart, "", "0", false, a),
                       Row(itFeeEarnerGroupSectionStart, "old", "0", false, b)});
  CompleteFeeEarnerGroupSectionStartMarkers(engine, clsList, ExportDocument::CLSSchedule);
  EXPECT_EQ(Dump(clsList),
            "31 itFeeEarnerGroupSectionStart U grp=\"A\" text=\"Assistant\"\n"
            "31 itFeeEarnerGroupSectionStart grp=\"B\" text=\"old\"\n");
}

TEST_F(CleanUpPasses, RatesAppliedRowsOfPartsWithoutProfitCosts) {
  auto second = builder.Part("Second");
  auto third = builder.Part("Third");
  auto rates = [](const std::shared_ptr<clsPROPart>& p) {
    auto row = Row(itRatesApplied, "r");
    row->Part = p;
    return row;
  };
  auto line = [](const std::shared_ptr<clsPROPart>& p, std::int32_t summaryType, bool cls, const char* value) {
    auto row = Row(itPartSummaryLine, "l", "0", cls);
    row->Part = p;
    row->SummaryItemType = summaryType;
    row->GeneralValue = Money::FromLeadingNumber(value);
    return row;
  };
  // The first part has disbursements only, the second CLS profit costs
  // only, the third a hidden inter partes line.
  auto hidden = line(third, 0, false, "3");
  hidden->Hide = true;
  // The first part's 9 stands on a line of type 12 and does not count as profit costs; its two
  // lines of type 0 are nil. The second part has 0 inter partes but 4 under CLS, which is enough.
  auto list = List({rates(part), line(part, 0, false, "0"), line(part, 0, true, "0"), line(part, 12, false, "9"),
                    rates(second), line(second, 0, false, "0"), line(second, 0, true, "4"), rates(third), hidden});
  Begin();
  EXPECT_FALSE(PartContainsProfitCostsWork(list, part.get()));
  EXPECT_TRUE(PartContainsProfitCostsWork(list, second.get()));
  RemoveUnneededRatesAppliedMarkers(engine, list);
  // The first part's marker is the one ignored. The third part keeps its own because the 3 on its
  // hidden line still counts.
  EXPECT_EQ(Marks(list), "r:i l l l r l l r l:h");
}

}  // namespace
}  // namespace qv
