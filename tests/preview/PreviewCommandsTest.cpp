/*
 * Runs the preview commands with a real generation engine and grid, while the window is a fake
 * that records what it is told. A test gives the fake its bill and calls Run, which generates the
 * document, draws it into the grid and sets the footer; the test then compares these with the
 * engine's own document. Shared fakes collect messages, progress and preferences, and the log is
 * read back from a temporary folder that each test has to itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "preview/PreviewCommands.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewTestSupport.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

const std::string kPound = "\xC2\xA3";

// Only status and enabling calls go into events, so a test can compare their order as a whole; the
// footer and the rows scrolled to are kept apart. inView and bill are set by the test and read by
// the commands.
class FakeHost : public IPreviewHost {
 public:
  void ShowPreviewStatus(const std::string& text) override {
    events.push_back("status " + text);
    statusShown = true;
  }
  void HidePreviewStatus() override {
    events.push_back("hide status");
    statusShown = false;
  }
  void SetWindowEnabled(bool enabled) override {
    events.push_back(enabled ? "enable" : "disable");
    this->enabled = enabled;
  }
  void SetAdditionalInfo(const std::string& text) override { footer = text; }
  void MakeRowVisible(long row) override { visible.push_back(row); }
  std::pair<long, long> RowsInView() const override { return inView; }
  std::shared_ptr<clsPROBill> PreviewBill() const override { return bill; }

  std::vector<std::string> events;
  bool statusShown = false;
  bool enabled = true;
  std::string footer;
  std::vector<long> visible;
  std::pair<long, long> inView{0, 0};
  std::shared_ptr<clsPROBill> bill;
};

class PreviewCommandsTest : public ::testing::Test {
 protected:
  PreviewCommandsTest() {
    fakes.context.DataFolder = temp.Path();
    fakes.log = true;
  }

  // Joins the contents of every file below the data folder. Binary mode keeps the "\r\n" line
  // ends, which some checks search for, and entries of earlier commands in the same test stay in
  // the text.
  std::string Log() const {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
      if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        all += s.str();
      }
    return all;
  }

  /// A bill with one part, one attendance and one disbursement, saved to a
  /// ".re1" file and opened again as the bill the previews draw.
  void OpenFixtureBill() {
    {
      // The builder lives only in this block, so the bill drawn later comes from the file alone
      // and the test covers saving and loading too.
      testing::BillBuilder b;
      b.Bill().BillType("3 Column");
      b.Bill().ColumnOrder("Profit Costs - Disbursements - VAT");
      auto part = b.Part("Costs");
      auto group = b.Group("A", "Partner", "200.00");
      auto fe = b.FeeEarner("JS", group);
      auto step = b.Step(part, "12/03/2011", "Issue of proceedings");
      b.Attendance(step, fe, "01:30", "Attending court", "12/03/2011");
      b.Disbursement(step, "50.00", "10.00", "Court fee");
      ASSERT_TRUE(b.Bill().SaveXML(temp / "fixture.re1"));
    }
    auto bill = std::make_shared<clsPROBill>();
    ASSERT_TRUE(bill->LoadXML(temp / "fixture.re1"));
    host.bill = bill;
  }

  // The commands are built from the grid, engine and host, so these must be declared before them.
  // The folder comes first and is therefore destroyed last.
  testing::TempFolder temp;
  testing::FakeContext fakes;
  GenerationEngine engine;
  PreviewGrid grid;
  FakeHost host;
  PreviewCommands commands{grid, engine, host};
};

TEST_F(PreviewCommandsTest, BillOfAFixtureFileShowsItsRowsTotalsAndJumpLinks) {
  OpenFixtureBill();
  commands.Run(PreviewKind::Bill);
  ASSERT_GT(engine.BillDocument.Items.ItemCount(), 0);
  EXPECT_GT(grid.Rows(), 1);
  // Every visible text row that generation left is in the grid, in order.
  const std::vector<std::string> rows = testing::AllRows(grid);
  // This index only moves forward, so a text found only above the row of the item before it counts
  // as missing, which is how the order is checked.
  std::size_t at = 0;
  for (const auto& item : engine.BillDocument.Items) {
    if (item->Hide || item->Ignore || item->Text.empty()) continue;
    if (item->ItemType != itText && item->ItemType != itHeading && item->ItemType != itAttendance &&
        item->ItemType != itDisbursement)
      continue;
    while (at < rows.size() && rows[at].find(item->Text) == std::string::npos) ++at;
    EXPECT_LT(at, rows.size()) << item->Text;
  }
  EXPECT_EQ(host.footer, PreviewCommands::TotalsLine("Bill - ", engine.BillDocument.Totals));
  // The window is disabled only after the status shows and enabled again before the status goes.
  EXPECT_EQ(host.events, (std::vector<std::string>{"status Generating Bill Preview", "disable", "enable",
                                                   "hide status"}));
  EXPECT_TRUE(grid.Redraw());

  // Jump To lists the sections and scrolls to the chosen one and ten rows on.
  const auto captions = commands.JumpToCaptions();
  ASSERT_FALSE(captions.empty());
  commands.JumpTo(1);
  // Scrolls twice: to the section's row, then ten rows further so that its content shows as well,
  // held at the last row. A link that stores row 1 gives rows 1 and 11, or the last row of a
  // shorter grid.
  ASSERT_EQ(host.visible.size(), 2u);
  EXPECT_EQ(host.visible[0], std::max<long>(1, commands.PreviewJumpLinks().RowFromIndex(1)));
  EXPECT_EQ(host.visible[1], std::min(host.visible[0] + 10, grid.Rows()));

  const std::string log = Log();
  EXPECT_NE(log.find("Begin Preview Bill"), std::string::npos);
  EXPECT_NE(log.find("End Preview Bill"), std::string::npos);
}

TEST_F(PreviewCommandsTest, CLSScheduleAndEstimateDrawTheirOwnListsAndTotals) {
  OpenFixtureBill();
  struct Case {
    PreviewKind kind;
    const clsPROExportItemHolder* list;
    const TotalHolder* totals;
    const char* prefix;
  };
  const Case cases[] = {{PreviewKind::CLSSchedule, &engine.CLSScheduleDocument.Items, &engine.CLSScheduleDocument.Totals,
                         "CLS Schedule - "},
                        {PreviewKind::Estimate, &engine.EstimateDocument.Items, &engine.EstimateDocument.Totals, "Estimate - "}};
  for (const Case& c : cases) {
    commands.Run(c.kind);
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_GT(c.list->ItemCount(), 0);
    EXPECT_EQ(host.footer, PreviewCommands::TotalsLine(c.prefix, *c.totals));
    EXPECT_EQ(grid.Columns(), 6);
    std::size_t links = 0;
    for (const auto& item : *c.list) links += item->ItemType == itJumpLink && !item->Hide && !item->Ignore;
    EXPECT_EQ(commands.JumpToCaptions().size(), links);
  }
}

// An unknown layout stops the drawing but not the generation, so the footer holds the bill's real
// totals. The comparison with an empty TotalHolder proves that they are not just zeros.
TEST_F(PreviewCommandsTest, BillOfAnUnknownLayoutShowsItsNoticeAndKeepsItsTotals) {
  OpenFixtureBill();
  host.bill->BillType("Seven Column");
  commands.Run(PreviewKind::Bill);
  EXPECT_TRUE(fakes.messages.shown.empty());
  ASSERT_EQ(grid.Rows(), 1);
  EXPECT_NE(std::string(grid.CellText(1, 1)).find("\"Seven Column\""), std::string::npos);
  EXPECT_EQ(host.footer, PreviewCommands::TotalsLine("Bill - ", engine.BillDocument.Totals));
  EXPECT_NE(host.footer, PreviewCommands::TotalsLine("Bill - ", TotalHolder{}));
  EXPECT_TRUE(commands.JumpToCaptions().empty());
  EXPECT_TRUE(host.enabled);
  EXPECT_FALSE(host.statusShown);
}

TEST_F(PreviewCommandsTest, BillWithoutMoneyShowsZeroTotals) {
  testing::BillBuilder b;
  host.bill = b.Shared();
  b.Bill().BillType("3 Column");
  commands.Run(PreviewKind::Bill);
  EXPECT_EQ(host.footer, "Bill - PC: " + kPound + "0.00 | CF: " + kPound + "0.00 | D: " + kPound +
                             "0.00 | Total: " + kPound + "0.00");
  // Every bill ends with its summary, so its link is the one left.
  EXPECT_EQ(commands.JumpToCaptions(), std::vector<std::string>{"Bill Summary"});
}

// Sheets get a fixed footer text and the priced documents a line of totals, which is zero here
// because the bill is empty. The log and the footer may name a document differently, as with
// "Precedent HB" and "Precedent H".
TEST_F(PreviewCommandsTest, EveryCommandLogsAndSetsItsFooter) {
  testing::BillBuilder b;
  host.bill = b.Shared();
  b.Bill().BillType("3 Column");
  struct Case {
    PreviewKind kind;
    const char* log;
    std::string footer;
  };
  const Case cases[] = {
      {PreviewKind::FrontSheet, "Front Sheet", "Previewing Front Sheet"},
      {PreviewKind::CLSScheduleFrontSheet, "CLS Schedule Front Sheet", "Previewing CLS Schedule Front Sheet"},
      {PreviewKind::BackSheet, "Back Sheet", "Previewing Back Sheet"},
      {PreviewKind::Schedules, "Schedules", "Previewing Schedules"},
      {PreviewKind::Certificates, "Certificates", "Previewing Certificates"},
      {PreviewKind::PrecedentHB, "Precedent HB", "Previewing Precedent H"},
      {PreviewKind::CLSSchedule, "CLS Schedule", "CLS Schedule - PC: " + kPound + "0.00 | CF: " + kPound +
                                                     "0.00 | D: " + kPound + "0.00 | Total: " + kPound + "0.00"},
      {PreviewKind::Estimate, "Estimate", "Estimate - PC: " + kPound + "0.00 | CF: " + kPound + "0.00 | D: " +
                                              kPound + "0.00 | Total: " + kPound + "0.00"},
  };
  for (const Case& c : cases) {
    commands.Run(c.kind);
    EXPECT_EQ(host.footer, c.footer);
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.statusShown);
    const std::string log = Log();
    // The line end is part of the search: the log still holds "Begin Preview CLS Schedule Front
    // Sheet" from an earlier case, which would otherwise satisfy the search for "Begin Preview CLS
    // Schedule".
    EXPECT_NE(log.find(std::string("Begin Preview ") + c.log + "\r\n"), std::string::npos) << c.log;
    EXPECT_NE(log.find(std::string("End Preview ") + c.log + "\r\n"), std::string::npos) << c.log;
  }
}

// The replaced draw step fails at the worst moment, with redrawing off. Run has to catch the
// exception, turn redrawing on, set the progress back to 0, enable the window, hide the status and
// still write its closing log entry.
TEST_F(PreviewCommandsTest, AFailureInsideACommandLeavesTheWindowUsable) {
  testing::BillBuilder b;
  host.bill = b.Shared();
  commands.PrecedentHB.draw = [](PreviewGrid& g) {
    g.Redraw(false);
    throw std::runtime_error("broken");
  };
  fakes.progress.SetValue(5);
  commands.Run(PreviewKind::PrecedentHB);
  EXPECT_TRUE(host.enabled);
  EXPECT_FALSE(host.statusShown);
  EXPECT_TRUE(grid.Redraw());
  EXPECT_EQ(fakes.progress.Value(), 0);
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_EQ(fakes.messages.shown[0].title, "Preview Error");
  EXPECT_NE(Log().find("End Preview Precedent HB"), std::string::npos);
}

// A rate read only by the preview (no advocacy in the bill) that is beyond
// the range of money: the preview stops and says so, as generation does,
// instead of leaving the rate out.
TEST_F(PreviewCommandsTest, ARateTooLargeIsReportedAsGenerationReportsIt) {
  testing::BillBuilder b;
  b.Bill().BillType("3 Column");
  b.Bill().RatesAppliedInPartHeader(true);
  auto part = b.Part("Costs");
  auto group = b.Group("A", "Partner", "200.00");
  auto fe = b.FeeEarner("JS", group);
  b.Attendance(b.Step(part, "12/03/2011", "Issue"), fe, "01:30", "Attending court");
  group->RateSetByPartUniqueID(part->UniqueID())->AdvocacyRate("99999999999999999999999");
  host.bill = b.Shared();

  commands.Run(PreviewKind::Bill);
  ASSERT_EQ(fakes.messages.shown.size(), 1u);
  // The error arises while drawing, yet it carries the title of a generation error, not the
  // "Preview Error" of the test above.
  EXPECT_EQ(fakes.messages.shown[0].title, "Generation Error");
  EXPECT_TRUE(host.enabled);
  EXPECT_EQ(host.footer, "");

  group->RateSetByPartUniqueID(part->UniqueID())->AdvocacyRate("150.00");
  commands.Run(PreviewKind::Bill);
  // The first message is still in the list, so a count of 1 means that the second run reported
  // nothing.
  EXPECT_EQ(fakes.messages.shown.size(), 1u);
  EXPECT_NE(host.footer, "");
}

// A rate that stops the generation: the message names the rate set, and no
// document of totals stands on screen. The footer shows no amounts: £0.00
// would read as the bill's total.
TEST_F(PreviewCommandsTest, AGenerationThatStopsLeavesNoAmountsInTheFooter) {
  testing::BillBuilder b;
  b.Bill().BillType("3 Column");
  auto part = b.Part("Costs");
  auto group = b.Group("A", "Partner", "200.00");
  auto fe = b.FeeEarner("JS", group);
  b.Attendance(b.Step(part, "12/03/2011", "Issue"), fe, "01:30", "Attending court");
  host.bill = b.Shared();
  const PreviewKind kinds[] = {PreviewKind::Bill, PreviewKind::Schedules, PreviewKind::CLSSchedule,
                               PreviewKind::Estimate};
  for (PreviewKind kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    // A valid rate comes first in each round, because the last round left it too large. This run
    // fills the footer, so the failed run that follows is seen to clear it rather than to find it
    // empty.
    group->RateSetByPartUniqueID(part->UniqueID())->HourlyRate("150.00");
    commands.Run(kind);
    EXPECT_NE(host.footer, "");
    // The bill has no schedule to show.
    if (kind != PreviewKind::Schedules) {
      EXPECT_GT(grid.Rows(), 0);
    }

    fakes.messages.shown.clear();
    group->RateSetByPartUniqueID(part->UniqueID())->HourlyRate("999999999999999.00");
    commands.Run(kind);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, "Generation Error");
    EXPECT_NE(fakes.messages.shown[0].text.find("Part: Costs\r\nFee Earner Group: A\r\nField: Hourly Rate\r\n"
                                                 "Text: 999999999999999.00"),
              std::string::npos)
        << fakes.messages.shown[0].text;
    EXPECT_EQ(host.footer, "");
    EXPECT_EQ(grid.Rows(), 0);
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(host.statusShown);
  }
}

// RefreshPreview runs the document again only when the preference allows it, then scrolls back to
// the rows that were in view before, leaving out those the new grid does not have. No event means
// that nothing was run.
TEST_F(PreviewCommandsTest, RefreshRerunsTheDocumentOnScreenAndKeepsTheRowsInView) {
  testing::BillBuilder b;
  host.bill = b.Shared();
  b.Bill().BillType("3 Column");
  auto prefs = std::make_shared<clsPROPreferencesDatabase>();
  fakes.databases.PreferencesDatabase = prefs;
  // Five sets give the grid at least the three rows that the refresh returns to, but fewer than
  // 200.
  for (int i = 0; i < 5; ++i) b.Bill().AddCertificateSet()->Signatory("S");
  commands.Run(PreviewKind::Certificates);
  host.inView = {3, 200};

  prefs->AutoRefreshPreview(false);
  host.events.clear();
  commands.RefreshPreview(PreviewKind::Certificates);
  EXPECT_TRUE(host.events.empty());

  prefs->AutoRefreshPreview(true);
  commands.RefreshPreview(PreviewKind::Certificates);
  EXPECT_FALSE(host.events.empty());
  EXPECT_EQ(host.visible, (std::vector<long>{3}));  // row 200 is beyond the new grid

  // The back sheet stays as drawn.
  commands.Run(PreviewKind::BackSheet);
  host.events.clear();
  // The preference is still on, so it is the kind of document that stops this refresh.
  commands.RefreshPreview(PreviewKind::BackSheet);
  EXPECT_TRUE(host.events.empty());
}

// Numbers without a table entry, negative ones included, must be turned away before anything is
// logged or the host is told.
TEST_F(PreviewCommandsTest, KindsOutsideTheTableDoNothing) {
  testing::BillBuilder b;
  for (const PreviewKind kind : {PreviewKind::None, static_cast<PreviewKind>(9), static_cast<PreviewKind>(-7)}) {
    commands.Run(kind);
    commands.RefreshPreview(kind);
    EXPECT_FALSE(commands.CanDraw(kind));
  }
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(Log().find("Begin Preview"), std::string::npos);
}

// Nothing has been run, so there are no links to look up; an index without a link, positive or
// negative, must scroll nowhere.
TEST_F(PreviewCommandsTest, JumpToWithoutRowsOrLinksStaysSafe) {
  commands.JumpTo(1);
  commands.JumpTo(-4);
  EXPECT_TRUE(host.visible.empty());
}

}  // namespace
}  // namespace qv
