// How a preview cell shows a one-line text wider than itself: a figure is
// drawn smaller or replaced by "#" marks, never shown in part; a column
// title is drawn smaller or cut at the cell's edges; a border or separator
// line is cut at the cell's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewSetText.h"
#include "preview/mdPreviewKinds.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using C = PreviewContent;
using O = PreviewOverflow;

const char* Name(O overflow) {
  switch (overflow) {
    case O::Wrap: return "wrap";
    case O::Clip: return "clip";
    case O::ShrinkOrClip: return "shrink, else clip";
    case O::ShrinkOrMarks: return "shrink, else # marks";
  }
  return "?";
}

TEST(PreviewOverflow, WrappedAndClippedFlagsFirstThenWhatTheCellHolds) {
  const struct {
    std::int32_t flags;
    C content;
    O expected;
  } cases[] = {
      // Wrapped cells grow, whatever they hold.
      {PreviewAlign::WordWrap, C::Figure, O::Wrap},
      {PreviewAlign::WordWrap | PreviewAlign::Centre, C::Words, O::Wrap},
      {PreviewAlign::WordWrap | PreviewAlign::Right, C::Rule, O::Wrap},
      // One line, clipped: cut at the edges, as the flags say.
      {PreviewAlign::SingleLineClipped, C::Figure, O::Clip},
      {PreviewAlign::SingleLineClipped, C::Words, O::Clip},
      {PreviewAlign::SingleLineClipped, C::Rule, O::Clip},
      // Other one-line cells by what they hold.
      {PreviewAlign::Left, C::Figure, O::ShrinkOrMarks},
      {PreviewAlign::Centre, C::Figure, O::ShrinkOrMarks},
      {PreviewAlign::Right, C::Figure, O::ShrinkOrMarks},
      {PreviewAlign::Centre, C::Words, O::ShrinkOrClip},
      {PreviewAlign::Right, C::Words, O::ShrinkOrClip},
      {PreviewAlign::Centre, C::Rule, O::Clip},
      {PreviewAlign::Left, C::Rule, O::Clip},
  };
  for (const auto& c : cases) {
    PreviewCell cell;
    cell.Flags = c.flags;
    cell.Content = c.content;
    EXPECT_EQ(cell.Overflow(), c.expected) << "flags " << c.flags << ", content " << static_cast<int>(c.content)
                                           << ": " << Name(cell.Overflow());
  }

  // A cell written without saying what it holds is taken for a figure, and
  // an amount is one whatever its style says: neither is ever shown cut.
  PreviewGrid grid;
  PreviewAddColumn(grid, 50);
  PreviewAddColumn(grid, 50);
  PreviewAddRow(grid, false);
  PreviewSetText(grid, 1, "12", {.align = PreviewAlign::Centre});
  PreviewSetMoney(grid, 2, testing::Pounds("1234.50"),
                  {.align = PreviewAlign::Right, .content = PreviewContent::Words});
  EXPECT_EQ(grid.Cell(1, 1).Overflow(), O::ShrinkOrMarks);
  EXPECT_EQ(grid.Cell(1, 2).Overflow(), O::ShrinkOrMarks);
  // Writing a cell again sets what it holds anew.
  PreviewSetText(grid, 1, "VAT", {.align = PreviewAlign::Centre, .content = PreviewContent::Words});
  EXPECT_EQ(grid.Cell(1, 1).Overflow(), O::ShrinkOrClip);
}

// What a one-line text is, told from the text alone: a rule is a run of em
// dashes or of "- "; a text with a digit is a figure (an amount, time, date
// or number); anything else is words.
C Holds(std::string_view text) {
  const std::string_view emDash = "\xE2\x80\x94";
  bool dashes = text.size() % emDash.size() == 0;
  for (std::size_t i = 0; dashes && i < text.size(); i += emDash.size()) dashes = text.substr(i, 3) == emDash;
  bool separator = text.size() % 2 == 0;
  for (std::size_t i = 0; separator && i < text.size(); i += 2) separator = text.substr(i, 2) == "- ";
  if (dashes || separator) return C::Rule;
  if (std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return C::Figure;
  return C::Words;
}

O Expected(C content) {
  switch (content) {
    case C::Rule: return O::Clip;
    case C::Figure: return O::ShrinkOrMarks;
    case C::Words: return O::ShrinkOrClip;
  }
  return O::Wrap;
}

// A bill with something in every kind of one-line cell of every preview:
// sheets with a bordered title, certificates, a chronology step with an
// attendance, a disbursement and a note, a party whose letters go to a
// schedule, CLS work, and a budget phase.
void FillBill(testing::BillBuilder& b) {
  clsPROBill& bill = b.Bill();
  bill.ColumnOrder("Profit Costs - Disbursements - VAT");
  bill.VATOnIndividualItems(true);
  bill.ShowNotesInBill(true);
  bill.FrontSheetHeader("IN THE HIGH COURT OF JUSTICE");
  bill.Court("KING'S BENCH DIVISION");
  bill.ClaimNumber("KB-2024-000123");
  b.BorderedTitleOnEverySheet("BILL OF COSTS OF THE CLAIMANT");
  for (const char* name : {"JOHN SMITH", "ACME LIMITED"}) {
    auto party = bill.AddCaseParty();
    party->Name(name);
    party->Category("Claimant");
  }
  for (int s = 1; s <= 2; ++s) {
    auto set = bill.AddCertificateSet();
    set->Signatory("Holloway Barnes LLP");
    auto certificate = set->AddCertificate();
    certificate->Name("Certificate as to interest");
    certificate->Text("I certify that no interest is claimed.");
  }

  auto phase = bill.AddPrecedentHBSection();
  phase->Name("Pre-action");
  auto part = b.Part("Pre-issue");
  part->PrecedentHBSectionUniqueID(phase->UniqueID());
  part->HBWorkType("Incurred");
  auto partner = b.FeeEarner("JS", b.Group("A", "Partner", "250.00"));
  auto legalAid = b.FeeEarner("KM", b.Group("B", "Solicitor", "95.00", true));
  auto step = b.Step(part, "05/03/2021", "Letter of claim sent to the defendant's insurers");
  b.Attendance(step, partner, "01:30", "Attending the client", "05/03/2021")->Notes("Telephone note on file");
  b.Attendance(step, legalAid, "00:42", "Drafting the letter of claim", "05/03/2021");
  b.Disbursement(step, "650.00", "130.00", "Mr Patel, consultant orthopaedic surgeon: report");
  // Two schedules of timed letters, with a page break between them.
  bill.SeparatePartyAttendanceTypes(true);
  for (const char* name : {"Client", "Insurers"}) {
    auto party = b.Party(part, name);
    party->ScheduleOfTimedLettersOut(true);
    for (const char* date : {"03/04/2021", "17/04/2021"})
      b.Attendance(party, partner, "00:12", std::string("Letter to ") + name, date)->TimedLetterOut(true);
  }
}

// Every one-line cell of every preview, in every layout, shows a text too
// wide for it by what it holds; and every preview has the kinds of one-line
// cell it is known to draw.
TEST(PreviewOverflow, EveryOneLineCellOfEveryPreviewShowsAnOverflowByWhatItHolds) {
  testing::FakeContext fakes;
  testing::BillBuilder builder;
  FillBill(builder);
  const std::map<PreviewKind, std::set<std::string>> drawn = {
      {PreviewKind::PrecedentHB, {"shrink, else # marks"}},
      {PreviewKind::FrontSheet, {"clip"}},
      {PreviewKind::CLSScheduleFrontSheet, {"clip"}},
      {PreviewKind::BackSheet, {"clip"}},
      {PreviewKind::Bill, {"clip", "shrink, else clip", "shrink, else # marks"}},
      {PreviewKind::CLSSchedule, {"clip", "shrink, else clip", "shrink, else # marks"}},
      {PreviewKind::Estimate, {"clip", "shrink, else clip", "shrink, else # marks"}},
      {PreviewKind::Schedules, {"clip", "shrink, else # marks"}},
      {PreviewKind::Certificates, {"clip"}},
  };
  std::set<std::string> noteNumbers;
  for (const char* layout : {"3 Column", "4 Column", "6 Column"}) {
    builder.Bill().BillType(layout);
    for (const PreviewKindRow& kind : PreviewKinds()) {
      SCOPED_TRACE(std::string(layout) + ", " + kind.caption);
      ASSERT_NE(kind.draw, nullptr);
      PreviewGrid grid;
      GenerationEngine engine;
      clsPROPreviewJumpLinks links;
      PreviewDrawing drawing{grid, builder.Bill(), engine, links, builder.Shared()};
      kind.draw(drawing);
      ASSERT_TRUE(drawing.generated);

      std::set<std::string> seen;
      for (long r = 1; r <= grid.Rows(); ++r)
        for (long c = 1; c <= grid.Columns(); ++c) {
          const PreviewCell& cell = grid.Cell(r, c);
          const O overflow = cell.Overflow();
          if (cell.Text().empty() || overflow == O::Wrap) continue;
          const C holds = Holds(cell.Text());
          EXPECT_EQ(Name(overflow), std::string(Name(Expected(holds))))
              << "row " << r << ", column " << c << ": " << cell.Text();
          seen.insert(Name(overflow));
          if (kind.kind == PreviewKind::Bill && c == 1 &&
              grid.CellText(r, 2).find("Telephone note") != std::string_view::npos)
            noteNumbers.emplace(cell.Text());
        }
      EXPECT_EQ(seen, drawn.at(kind.kind));
    }
  }
  // The note's number was among the cells checked, in every layout.
  EXPECT_EQ(noteNumbers.size(), 1u);
}

}  // namespace
}  // namespace qv
