/*
 * Checks the passes that work on a list of rows already laid out: gathering rows by fee earner
 * group, by side, by attendance type or by kind of communication, filling in header texts, and
 * removing six column rows. The lists are made by hand from rows with short texts, so the expected
 * order can be read as one line. Each pass changes the list it is given. Several passes depend on
 * a bill option or on the bill type, and the tests also check that the list stays as it was when
 * the pass does not apply.
 */
#include "generate/mdExportGenerateSeparationPasses.h"

#include <initializer_list>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"

namespace qv {
namespace {

// Rows are told apart by a short text; the dump shows the order.
class SeparationPasses : public testing::GenerationTest {
 protected:
  void SetUp() override { LayingOut(builder.Part("Costs")); }

  // Sets the fields that the passes sort and filter by; tests that need others, such as the party,
  // set them on the returned row.
  static ExportItemPtr Row(std::int32_t itemType, const std::string& text, bool cls = false,
                           const std::shared_ptr<clsPROFeeEarnerGroup>& group = nullptr,
                           std::int32_t partyAttendanceType = 0, std::int32_t commsType = 0) {
    auto row = std::make_shared<clsPROExportItem>();
    row->ItemType = itemType;
    row->Text = text;
    row->CLS = cls;
    row->FeeEarnerGroup = group;
    row->PartyAttendanceType = partyAttendanceType;
    row->CommsType = commsType;
    // Marks the three six column kinds by themselves. A row of another kind that belongs to that
    // layout has to be given the flag by hand.
    row->SixColumnSpecific =
        itemType == itSixColumnInterPartesHeader || itemType == itSixColumnCLSHeader || itemType == itSixColumnBookEnd;
    return row;
  }

  static clsPROExportItemHolder List(std::initializer_list<ExportItemPtr> rows) {
    clsPROExportItemHolder list;
    for (const auto& row : rows) list.AddItem(row);
    return list;
  }

  // The texts of the rows in order, joined by blanks.
  static std::string Texts(const clsPROExportItemHolder& list) {
    std::string out;
    for (const auto& row : list) {
      if (!out.empty()) out += ' ';
      out += row->Text;
    }
    return out;
  }

  // Hands the builder's bill to the engine. The group test calls it after adding its groups, which
  // the pass orders by.
  void Begin() { engine.BeginBill(builder.Shared()); }
};

TEST_F(SeparationPasses, FeeEarnerGroupsAreGatheredWithinEachRun) {
  auto a = builder.Group("A");
  auto b = builder.Group("B");
  auto stranger = std::make_shared<clsPROFeeEarnerGroup>();  // in no bill
  Begin();
  // A run opens at a group section start and closes at the group section ends, and "after" lies
  // between two runs. The second run has no end row and has a row of group A without a start row
  // for A.
  auto list = List({Row(itSectionStart, "start"), Row(itFeeEarnerGroupSectionStart, "gsA", false, a),
                    Row(itFeeEarnerGroupSectionStart, "gsB", false, b), Row(itPartyAttendance, "b1", false, b),
                    Row(itDisbursement, "dis"), Row(itPartyAttendance, "a1", false, a),
                    Row(itPartyAttendance, "x", false, stranger), Row(itPartyAttendance, "b2", false, b),
                    Row(itFeeEarnerGroupSectionEnd, "end"), Row(itFeeEarnerGroupSectionEnd, "endCLS", true),
                    Row(itPartyAttendance, "after", false, b), Row(itFeeEarnerGroupSectionStart, "gsB2", false, b),
                    Row(itPartyAttendance, "b3", false, b), Row(itPartyAttendance, "a3", false, a)});

  const auto* before = &list.Items();
  SeparateFeeEarnerGroups(engine, list);
  EXPECT_EQ(Texts(list), "start gsA gsB b1 dis a1 x b2 end endCLS after gsB2 b3 a3") << "not organised by group";
  EXPECT_EQ(&list.Items(), before);

  // Switched on without another Begin, and the pass follows it at once.
  builder.Bill().OrganiseByFeeEarnerGroup(true);
  // In the first run A's rows gather behind gsA and B's behind gsB, in their old order, while
  // "dis" and "x" come last but before the ends. "after" belongs to B but lies outside any run, so
  // it does not move. In the second run a3 goes ahead of gsB2, because the order is that of the
  // bill's groups and not of the start rows present.
  SeparateFeeEarnerGroups(engine, list);
  // A run still open at the end is regrouped too; a row of a group the bill
  // does not hold stays, with the rows without a group.
  EXPECT_EQ(Texts(list), "start gsA a1 gsB b1 b2 dis x end endCLS after a3 gsB2 b3");
}

TEST_F(SeparationPasses, InterPartesRowsComeBeforeCLSRowsInEachSixColumnBlock) {
  builder.Bill().BillType("6 Column");
  Begin();
  auto list = List({Row(itSectionStart, "start"), Row(itSixColumnInterPartesHeader, "42"),
                    Row(itSixColumnCLSHeader, "43", true), Row(itAttendance, "a"), Row(itAttendance, "b", true),
                    Row(itAttendance, "c"), Row(itSixColumnBookEnd, "44", true), Row(itSectionEnd, "end"),
                    Row(itSectionStart, "start2"), Row(itAttendance, "d", true), Row(itAttendance, "e")});
  // The rows 42, a and c come first and the CLS rows 43 and b after them, each side in its old
  // order. The bookend is a CLS row itself but closes the block and stays last. The second section
  // has neither headers nor bookend and is sorted all the same, giving e before d.
  SeparateInterPartesAndCLSItems(engine, list);
  EXPECT_EQ(Texts(list), "start 42 a c 43 b 44 end start2 e d");

  builder.Bill().BillType("6 column");  // the comparison is exact
  auto other = List({Row(itAttendance, "b", true), Row(itAttendance, "a")});
  SeparateInterPartesAndCLSItems(engine, other);
  EXPECT_EQ(Texts(other), "b a");
}

TEST_F(SeparationPasses, SixColumnRowsLeaveOtherLayouts) {
  // Builds a new list for each bill type, since the pass takes rows out of the one it is given.
  auto make = [&] {
    auto list = List({Row(itSixColumnInterPartesHeader, "42"), Row(itSixColumnCLSHeader, "43", true),
                      Row(itAttendance, "a"), Row(itText, "t"), Row(itSixColumnBookEnd, "44", true),
                      Row(itSixColumnInterPartesHeader, "42"), Row(itSixColumnBookEnd, "44", true)});
    // The fourth row is the plain text "t". Marking it shows that the flag decides what is removed
    // and not the kind of row.
    list.Item(4)->SixColumnSpecific = true;
    return list;
  };
  for (const char* type : {"3 Column", "4 Column", ""}) {
    builder.Bill().BillType(type);
    Begin();
    auto list = make();
    Remove6ColumnSpecific(engine, list);
    // Only the unmarked row is left. Marked rows stand side by side at both ends of the list, so a
    // removal that skipped the following row would be noticed.
    EXPECT_EQ(Texts(list), "a") << type;
  }
  builder.Bill().BillType("6 Column");
  Begin();
  auto list = make();
  Remove6ColumnSpecific(engine, list);
  EXPECT_EQ(list.ItemCount(), 7);
}

TEST_F(SeparationPasses, PartyAttendanceHeaderTexts) {
  auto party = std::make_shared<clsPROParty>();
  party->OtherAttendancesHeader("Other Matters");
  auto header = [&](std::int32_t type) {
    auto row = Row(itPartyAttendanceHeader, "kept", false, nullptr, type);
    row->Party = party;
    return row;
  };
  // Types 5, 2, 4, 3 and 6 get a text. Type 1 has none and keeps its own, and so does the
  // itHeading row, although its type is 5, because it is not a party attendance header.
  auto list = List({header(5), header(2), header(4), header(3), header(6), header(1), Row(itHeading, "kept", false, nullptr, 5)});
  // The second round works on the same list, so it also shows that a text already filled in is
  // replaced. The heading of type 6 comes from the party, which is why the header rows need one.
  for (bool lettersAndEmails : {false, true}) {
    builder.Bill().LettersAndEmails(lettersAndEmails);
    Begin();
    CompletePartyAttendanceHeaders(engine, list);
    EXPECT_EQ(Texts(list), std::string("Timed Attendances Personal Attendances ") +
                               (lettersAndEmails ? "Timed Letters / Emails Out" : "Timed Letters Out") +
                               " Timed Telephone Attendances Other Matters kept kept");
  }
}

TEST_F(SeparationPasses, PartyAttendanceBlocksAreSortedByTypeAndLoseTheirBookends) {
  Begin();
  using namespace PartyAttendanceType;
  // Laid out as generated, with all headers first, then the attendances, then the summaries and
  // footers. Types 4 and 6 have headers only.
  auto list = List({
      Row(itHeading, "party"),
      Row(itPartyAttendanceHeader, "H5", false, nullptr, TimedAttendances),
      Row(itPartyAttendanceHeader, "H2", false, nullptr, PersonalAttendances),
      Row(itAttendanceTypeHeader, "T4", false, nullptr, TimedLettersOut, CommsType::LettersOut),
      Row(itPartyAttendanceHeader, "H4", false, nullptr, TimedLettersOut),
      Row(itAttendanceTypeHeader, "T3", false, nullptr, TimedTelephoneAttendances, CommsType::TelephoneCalls),
      Row(itPartyAttendanceHeader, "H3", false, nullptr, TimedTelephoneAttendances),
      Row(itAttendanceTypeHeader, "T6", false, nullptr, OtherAttendances, CommsType::LettersIn),
      Row(itPartyAttendanceHeader, "H6", false, nullptr, OtherAttendances),
      Row(itScheduleStart, "S3", false, nullptr, TimedTelephoneAttendances),
      Row(itPartyAttendance, "call", false, nullptr, TimedTelephoneAttendances),
      Row(itPartyAttendance, "visit", false, nullptr, PersonalAttendances),
      Row(itPartyAttendance, "odd"),  // no block: kept, after the blocks
      Row(itScheduleEnd, "E3", false, nullptr, TimedTelephoneAttendances),
      Row(itFeeEarnerGroupSummary, "G5", false, nullptr, TimedAttendances),
      Row(itFeeEarnerGroupSummary, "G2", false, nullptr, PersonalAttendances),
      Row(itFeeEarnerGroupSummary, "G3", false, nullptr, TimedTelephoneAttendances),
      Row(itPartyAttendanceFooter, "F5", false, nullptr, TimedAttendances),
      Row(itPartyAttendanceFooter, "F2", false, nullptr, PersonalAttendances),
      Row(itPartyAttendanceFooter, "F3", false, nullptr, TimedTelephoneAttendances),
      Row(itPartyAttendanceBookend, "BE"),
      Row(itCommsReadout, "readout"),
      Row(itPartyAttendanceBookend, "stray"),
  });
  // Each type becomes one block of type header, header, schedule start, attendances, schedule end,
  // summary and footer. So "visit" moves up behind H2, while S3, call and E3 stay together behind
  // H3. "BE" ends the group of blocks and is dropped, but "stray" has no blocks open before it and
  // is kept.
  SeparatePartyAttendanceTypes(engine, list);
  EXPECT_EQ(Texts(list), "party H5 G5 F5 H2 visit G2 F2 T4 H4 T3 H3 S3 call E3 G3 F3 T6 H6 odd readout stray");
}

TEST_F(SeparationPasses, CommunicationsMoveBeforeTheHeaderOfTheirKind) {
  using namespace PartyAttendanceType;
  // The readouts and their enhancement rows stand at the end, as laid out, each with the
  // communication type that ties it to one of the type headers T4, T3 and T6.
  auto list = List({
      Row(itCommsReadout, "early", false, nullptr, 0, CommsType::LettersIn),  // no header above: stays
      Row(itPartyAttendanceHeader, "H5"),
      Row(itAttendanceTypeHeader, "T4", false, nullptr, TimedLettersOut, CommsType::LettersOut),
      Row(itPartyAttendanceHeader, "H4"),
      Row(itAttendanceTypeHeader, "T3", false, nullptr, TimedTelephoneAttendances, CommsType::TelephoneCalls),
      Row(itPartyAttendanceHeader, "H3"),
      Row(itAttendanceTypeHeader, "T6", false, nullptr, OtherAttendances, CommsType::LettersIn),
      Row(itPartyAttendanceHeader, "H6"),
      Row(itCommsReadout, "out", false, nullptr, 0, CommsType::LettersOut),
      Row(itFeeEarnerGroupEnhancementSummary, "outEnh", false, nullptr, 0, CommsType::LettersOut),
      Row(itCommsReadout, "in", false, nullptr, 0, CommsType::LettersIn),
      Row(itGeneralEnhancementSummary, "inGen", false, nullptr, 0, CommsType::LettersIn),
      Row(itCommsReadout, "calls", false, nullptr, 0, CommsType::TelephoneCalls),
      Row(itCombinedCommsReadout, "combined", false, nullptr, 0, CommsType::LettersOut),
      Row(itFeeEarnerGroupEnhancementSummary, "plainEnh"),
  });
  const std::string unchanged = Texts(list);
  Begin();
  CompleteOrganiseByCommsType(engine, list);
  EXPECT_EQ(Texts(list), unchanged) << "not organised by communication type";

  builder.Bill().OrganiseByCommunicationType(true);
  Begin();
  CompleteOrganiseByCommsType(engine, list);
  // Each row moves to just before the type header with its communication type, and rows for the
  // same header keep their order, so outEnh stays behind out. The combined readout stays put
  // although its type is that of letters out, and so does plainEnh, which has no communication
  // type.
  EXPECT_EQ(Texts(list), "early H5 out outEnh T4 H4 calls T3 H3 in inGen T6 H6 combined plainEnh");

  // With the option still on, a list without any type header has nowhere to move a readout to and
  // keeps its order.
  auto plain = List({Row(itAttendance, "a"), Row(itCommsReadout, "b"), Row(itText, "c")});
  CompleteOrganiseByCommsType(engine, plain);
  EXPECT_EQ(Texts(plain), "a b c");
}

TEST_F(SeparationPasses, ReverseKeepsTheSameRows) {
  auto list = List({Row(itText, "a"), Row(itText, "b"), Row(itText, "c")});
  // Held on to so that the last check can compare pointers: the row itself must move from position
  // 1 to position 3, not a copy with the same text.
  const auto first = list.Item(1);
  ReverseExportItemHolder(list);
  EXPECT_EQ(Texts(list), "c b a");
  EXPECT_EQ(list.Item(3), first);
}

}  // namespace
}  // namespace qv
