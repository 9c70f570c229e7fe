// The writers of the schedules, the CLS schedule and the estimate, from the
// bill to the saved document, compared as dumps (golden files under
// tests/data/golden; see support/GoldenFiles.h to accept a change).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROParty.h"
#include "support/BillBuilder.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"
#include "word/DocxPackage.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"
#include "word/mdExportWordSchedules.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::BillBuilder;
using testing::DumpDocx;
using testing::FakeContext;
using testing::MatchesGolden;
using testing::TempFolder;

using Writer = WordExportResult (*)(GenerationEngine&, const std::shared_ptr<clsPROBill>&);

// The column orders name the money columns from left to right. With this one a row's VAT stands
// before its disbursement and its profit costs come last.
constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";
constexpr const char* kProfitCostsFirst = "Profit Costs - Disbursements - VAT";

/// A program folder with the shipped templates, an export folder and a bill
/// that exports there.
struct WriterFixture {
  // Tests build the bill first, then put rows in with one of the Use functions, then call the
  // writer.
  FakeContext fake;
  TempFolder program, exports, data;
  BillBuilder b;
  GenerationEngine g;

  WriterFixture() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    // Switches logging on, so that Log has files to read under DataFolder.
    fake.log = true;
    fs::create_directory(program / "Templates");
    // Both variants of the CLS schedule and the estimate are needed, because UseLinedTemplates on
    // the bill chooses between them. The schedules have a single template.
    for (const char* name : {"Schedules", "CLS Schedule Lined", "CLS Schedule Unlined", "Estimate Lined",
                             "Estimate Unlined"})
      fs::copy_file(std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx",
                    program / ("Templates/" + std::string(name) + ".docx"));
    b.Bill().ExportPath(exports.Path());
  }

  /// The list the writer draws: the generated one made to hold the rows
  /// (generation keeps it while the bill is unchanged).
  void UseRows(GeneratedDocument& document, clsPROExportItemHolder& (*list)(GeneratedDocument&),
               const std::function<bool(GenerationEngine&, const std::shared_ptr<clsPROBill>&)>& generate,
               const std::vector<clsPROExportItem>& rows) {
    // Generating first marks the list as made for the present bill. If the bill is changed after
    // this, the writer generates again and the rows put in here are lost, so settings come before
    // and a later change needs another call. A failed ASSERT leaves only this function, and the
    // test goes on.
    ASSERT_TRUE(generate(g, b.Shared()));
    // The list is reached through a function because the schedules' rows are not in Items but in a
    // second list of the bill's document.
    clsPROExportItemHolder& holder = list(document);
    holder = clsPROExportItemHolder();
    for (const auto& row : rows) holder.AddItem(std::make_shared<clsPROExportItem>(row));
  }
  void UseCLSRows(const std::vector<clsPROExportItem>& rows) {
    UseRows(g.CLSScheduleDocument, Items, GenerateCLSSchedule, rows);
  }
  void UseEstimateRows(const std::vector<clsPROExportItem>& rows) {
    UseRows(g.EstimateDocument, Items, GenerateEstimate, rows);
  }
  void UseScheduleRows(const std::vector<clsPROExportItem>& rows) {
    UseRows(g.BillDocument, Schedules, GenerateBill, rows);
  }
  static clsPROExportItemHolder& Items(GeneratedDocument& d) { return d.Items; }
  static clsPROExportItemHolder& Schedules(GeneratedDocument& d) { return d.Schedules; }

  std::string Document(const std::string& name) const { return exports / (name + ".docx"); }
  /// The body, and the headers when the document has any.
  std::string Dump(const std::string& name) const {
    std::string dump = DumpDocx(Document(name));
    const std::string headers = DumpDocx(Document(name), {"headers"});
    if (!headers.empty()) dump += headers;
    return dump;
  }
  // Joins the contents of every file below the data folder. The directory order is unspecified, so
  // a test may search for a line but not rely on the order of text from different files.
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(data.Path()))
      if (e.is_regular_file()) all += TempFolder::Get(e.path().string());
    return all;
  }
};

// The amounts are given as VAT, disbursements, profit costs, whatever the bill's column order.
// They must be valid money text, since the result of Parse is used unchecked.
clsPROExportItem Row(ItemType type, const std::string& number, const std::string& text, const char* vat = "0",
                     const char* dibs = "0", const char* profitCosts = "0") {
  clsPROExportItem row;
  row.ItemType = type;
  row.ItemNumber = number;
  row.Text = text;
  row.VAT = *Money::Parse(vat);
  row.Dibs = *Money::Parse(dibs);
  row.ProfitCosts = *Money::Parse(profitCosts);
  return row;
}

/// A list of every kind the CLS schedule and the estimate draw, and of some
/// they do not; the rates applied belong to the part.
std::vector<clsPROExportItem> EveryKind(const std::shared_ptr<clsPROPart>& part) {
  std::vector<clsPROExportItem> rows;
  // The reference returned points into the vector and the next add may move the rows, so it has to
  // be used up before then. The title below is finished before the second row is added.
  auto add = [&](clsPROExportItem row) -> clsPROExportItem& {
    row.Part = part;
    rows.push_back(std::move(row));
    return rows.back();
  };
  clsPROExportItem& title = add(Row(itText, "", "Part 1"));
  title.Bold = title.Underline = true;
  title.RowBefore = false;
  add(Row(itRatesApplied, "", ""));
  add(Row(itFeeEarnerGroupSectionStart, "", "Partner")).Bold = true;
  add(Row(itAttendance, "1", "Attending client", "20", "0", "100"));
  add(Row(itCombinedTime, "2", "Combined time", "10", "0", "50"));
  add(Row(itFeeEarnerGroupCombinedTime, "3", "Group combined time", "5", "0", "25"));
  // Hidden and ignored rows must not show in the document. The ignored attendance carries profit
  // costs of 1000, so counting it by mistake would also upset the page totals.
  add(Row(itHeading, "", "A hidden heading")).Hide = true;
  add(Row(itAttendance, "", "An ignored attendance", "1", "0", "1000")).Ignore = true;
  // The sum of the three work rows above: VAT 20 + 10 + 5 = 35 and profit costs 100 + 50 + 25 =
  // 175.
  add(Row(itSubTotal, "4", "Sub Total", "35", "0", "175"));
  add(Row(itDisbursement, "5", "Court fee", "0", "200"));
  add(Row(itDisbursement, "6", "Expert", "60", "300"));
  // The 35 of VAT on the work and the 60 on the expert make 95.
  add(Row(itVAT, "7", "VAT", "95"));
  add(Row(itCostsOfAssessment, "", "Costs of assessment"));
  add(Row(itNote, "", "")).NoteText = "A note";
  add(Row(itPageBreak, "", ""));
  // Hidden, so it draws no row of its own, but it marks where the page summaries go when page
  // totals are on.
  add(Row(itBillSummaryStart, "", "")).Hide = true;
  add(Row(itBillSummaryLine, "", "Profit Costs:")).GeneralValue = *Money::Parse("175");
  clsPROExportItem& fixedCosts = add(Row(itFixedRecoverableCostsValue, "", "Fixed costs:"));
  fixedCosts.GeneralValue = *Money::Parse("500");
  fixedCosts.Bold = true;
  return rows;
}

/// A bill of one part whose partner works in it at rates for the estimate's
/// rates applied.
std::shared_ptr<clsPROPart> PartWithRates(BillBuilder& b) {
  auto part = b.Part("Costs");
  auto partner = b.FeeEarner("JS", b.Group("A", "Partner", "250.00"));
  // The work is what brings the partner's rates into the part's rates applied. Where a test puts
  // in its own rows, the row generated for this attendance is discarded.
  b.Attendance(part, partner, "01:00", "Attending client");
  return part;
}

struct Layout {
  const char* name;
  const char* billType;
  const char* order;
  bool subTotals, vatOnItems, pageTotals, lined;
};
// The two layouts differ in every setting, so between them both values of each flag are tried,
// though not every combination. The page summaries test takes the first by its index and needs its
// page totals, VAT on items and VAT-first order.
const Layout kLayouts[] = {
    {"vat-first", "3 Column", kVATFirst, false, true, true, true},
    {"subtotals", "4 Column", kProfitCostsFirst, true, false, false, false},
};

void Apply(clsPROBill& bill, const Layout& l) {
  bill.BillType(l.billType);
  bill.ColumnOrder(l.order);
  bill.SubTotals(l.subTotals);
  bill.VATOnIndividualItems(l.vatOnItems);
  bill.DrawPageTotals(l.pageTotals);
  bill.UseLinedTemplates(l.lined);
}

TEST(CLSScheduleAndEstimateWriters, EveryKindOfRowInEachLayout) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    WriterFixture f;
    auto part = PartWithRates(f.b);
    // The layout has to be applied before the rows are put in, as changing the bill afterwards
    // would bring back the generated list.
    Apply(f.b.Bill(), layout);
    const auto rows = EveryKind(part);
    f.UseCLSRows(rows);
    ASSERT_TRUE(ExportWordCLSSchedule(f.g, f.b.Shared()));
    f.UseEstimateRows(rows);
    ASSERT_TRUE(ExportWordEstimate(f.g, f.b.Shared()));
    EXPECT_TRUE(MatchesGolden(f.Dump("06 - CLS Schedule"), std::string("every-kind.") + layout.name + ".cls.docx.txt"));
    EXPECT_TRUE(
        MatchesGolden(f.Dump("07 - Estimate"), std::string("every-kind.") + layout.name + ".estimate.docx.txt"));

    // The estimate of the list without its rates applied and combined time
    // is the CLS schedule.
    std::vector<clsPROExportItem> shared;
    // These three kinds are what the estimate draws and the CLS schedule passes over. The CLS
    // schedule was written from the full list, so equal bodies show both that it skipped them and
    // that the two writers draw the rest alike, page summaries included.
    for (const auto& row : rows)
      if (row.ItemType != itRatesApplied && row.ItemType != itCombinedTime &&
          row.ItemType != itFeeEarnerGroupCombinedTime)
        shared.push_back(row);
    // The estimate written above is replaced here, which is why its golden file is compared first.
    f.UseEstimateRows(shared);
    ASSERT_TRUE(ExportWordEstimate(f.g, f.b.Shared()));
    EXPECT_EQ(DumpDocx(f.Document("07 - Estimate")), DumpDocx(f.Document("06 - CLS Schedule")));
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

TEST(TabbedWriters, ASampleBillGeneratedAndWritten) {
  WriterFixture f;
  auto bill = std::make_shared<clsPROBill>();
  ASSERT_TRUE(bill->LoadXML(testing::GoldenPath("usual.re1").string()));
  // The loaded bill takes the place of the fixture's own, so it needs the export folder set again.
  bill->ExportPath(f.exports.Path());
  const struct {
    Writer writer;
    const char* document;
    const char* golden;
  } documents[] = {
      {ExportWordSchedules, "08 - Schedules", "usual.schedules.docx.txt"},
      {ExportWordCLSSchedule, "06 - CLS Schedule", "usual.cls.docx.txt"},
      {ExportWordEstimate, "07 - Estimate", "usual.estimate.docx.txt"},
  };
  // The three writers share one engine and one bill, and each has its own list generated on the
  // way.
  for (const auto& d : documents) {
    SCOPED_TRACE(d.document);
    ASSERT_TRUE(d.writer(f.g, bill));
    EXPECT_TRUE(MatchesGolden(f.Dump(d.document), d.golden));
  }
  EXPECT_TRUE(f.fake.messages.shown.empty());
}

TEST(CLSScheduleAndEstimateWriters, ARateBeyondRangeInTheRatesAppliedIsReportedAndLeavesNoDocument) {
  WriterFixture f;
  auto part = f.b.Part("Costs");
  auto group = f.b.Group("A", "Partner", "250.00");
  f.b.Attendance(part, f.b.FeeEarner("JS", group), "01:00", "Attending client");
  // No work is charged at this rate, so generation still succeeds. The failure comes only when the
  // writer draws the rates applied row, with the document already begun.
  for (const auto& set : group->RateSetsCollection()) set->AdvocacyRate("99999999999999999999");
  f.UseEstimateRows(EveryKind(part));
  EXPECT_FALSE(ExportWordEstimate(f.g, f.b.Shared()));
  EXPECT_EQ(f.fake.messages.shown.size(), 1u);
  // The folder must be quite empty, so a half-written document would fail the test as well.
  EXPECT_EQ(f.exports.Names(), "");
}

TEST(CLSScheduleAndEstimateWriters, NoBlankLineAtTheTopOrAfterAPageBreak) {
  WriterFixture f;
  f.b.Bill().DrawPageTotals(false);
  f.b.Bill().UseLinedTemplates(false);
  clsPROExportItem summary = Row(itPartSummaryLine, "", "Total:");
  summary.GeneralValue = *Money::Parse("12");
  // No row here turns RowBefore off. The blank line appears between the disbursement and the VAT
  // row, but not above the first row or above the summary that opens the second page.
  f.UseCLSRows({Row(itDisbursement, "1", "Court fee", "0", "10"), Row(itVAT, "2", "VAT", "2"),
                Row(itPageBreak, "", ""), summary});
  ASSERT_TRUE(ExportWordCLSSchedule(f.g, f.b.Shared()));
  EXPECT_EQ(DumpDocx(f.Document("06 - CLS Schedule")),
            "\n[left ri=0] →1→Court fee→→→£10.00\n[left ri=0] \n[left ri=0] →2→VAT→→£2.00[page]\n"
            "[left ri=0] →→Total:→£12.00\n");
}

/// The "Totals:" line of the page summaries, "" when there is none.
std::string TotalsLine(const std::string& dump) {
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);)
    if (line.find("Totals:") != std::string::npos) return line;
  return "";
}

/// The distance of each page total box below the top margin, in EMU.
std::vector<std::string> BoxTops(const std::string& path) {
  DocxPackage package;
  // Open gives a result that tests true on failure, so false is the good case.
  EXPECT_FALSE(package.Open(path));
  std::vector<std::string> tops;
  for (pugi::xpath_node anchor : package.Xml("word/document.xml")->select_nodes("//wp:anchor"))
    tops.push_back(std::string(anchor.node().child("wp:positionV").attribute("relativeFrom").value()) + ":" +
                   anchor.node().child("wp:positionV").child_value("wp:posOffset"));
  return tops;
}

TEST(CLSScheduleAndEstimateWriters, PageSummariesAtTheHiddenSummaryStartAndBoxesBelowTheMargin) {
  WriterFixture f;
  auto part = PartWithRates(f.b);
  Apply(f.b.Bill(), kLayouts[0]);
  const auto rows = EveryKind(part);
  f.UseCLSRows(rows);
  // The CLS schedule counts VAT of 20 + 60 + 95 = 175, disbursements of 200 + 300 = 500 and profit
  // costs of 100. The sub total, the combined times and the ignored row are left out.
  ASSERT_TRUE(ExportWordCLSSchedule(f.g, f.b.Shared()));
  f.UseEstimateRows(rows);
  ASSERT_TRUE(ExportWordEstimate(f.g, f.b.Shared()));
  // VAT, disbursements and profit costs; the estimate's combined time counts.
  EXPECT_EQ(TotalsLine(DumpDocx(f.Document("06 - CLS Schedule"))),
            "[left ri=0] →→[b]Totals:[/]→→[b]£175.00[/]→[b]£500.00[/]→[b]£100.00[/]");
  // The two combined time rows add 10 + 5 to the VAT, giving 190, and 50 + 25 to the profit costs,
  // giving 175.
  EXPECT_EQ(TotalsLine(DumpDocx(f.Document("07 - Estimate"))),
            "[left ri=0] →→[b]Totals:[/]→→[b]£190.00[/]→[b]£500.00[/]→[b]£175.00[/]");
  for (const char* document : {"06 - CLS Schedule", "07 - Estimate"}) {
    const auto tops = BoxTops(f.Document(document));
    // Without this check a document with no boxes would pass, because the loop below would have
    // nothing to compare.
    EXPECT_FALSE(tops.empty()) << document;
    // One point is 12,700 EMU, so 715 × 12,700 = 9,080,500.
    for (const auto& top : tops) EXPECT_EQ(top, "margin:9080500") << document;  // 715 pt
  }

  // Without page totals: neither summaries nor boxes.
  f.b.Bill().DrawPageTotals(false);
  // Turning page totals off changed the bill, so the rows must be put in again before writing.
  f.UseCLSRows(rows);
  ASSERT_TRUE(ExportWordCLSSchedule(f.g, f.b.Shared()));
  EXPECT_EQ(TotalsLine(DumpDocx(f.Document("06 - CLS Schedule"))), "");
  EXPECT_TRUE(BoxTops(f.Document("06 - CLS Schedule")).empty());
}

TEST(TabbedWriters, AnEmptyListGivesTheTemplatesBodyAndTheLinedHeadings) {
  WriterFixture f;
  f.b.Bill().UseLinedTemplates(true);
  f.b.Bill().ColumnOrder(kProfitCostsFirst);
  const fs::path templates = f.program / "Templates";
  f.UseCLSRows({});
  ASSERT_TRUE(ExportWordCLSSchedule(f.g, f.b.Shared()));
  EXPECT_EQ(DumpDocx(f.Document("06 - CLS Schedule")), DumpDocx(templates / "CLS Schedule Lined.docx"));
  // The column headings stand in text boxes in the page headers and are filled from the column
  // order even when there are no rows: profit costs first here, VAT last.
  EXPECT_NE(DumpDocx(f.Document("06 - CLS Schedule"), {"headers"})
                .find("{box Col1: [b]Profit↵Costs[/]}{box Col2: [b]Disburse-↵ments[/]}{box Col3: [b]V.A.T[/]}"),
            std::string::npos);
  f.UseScheduleRows({});
  ASSERT_TRUE(ExportWordSchedules(f.g, f.b.Shared()));
  EXPECT_EQ(DumpDocx(f.Document("08 - Schedules")), DumpDocx(templates / "Schedules.docx"));
  EXPECT_TRUE(f.fake.messages.shown.empty());
}

// Each writer is run twice with a fresh fixture: once to succeed, once with a list that generation
// refuses.
TEST(TabbedWriters, NamesLogsAndAListThatCannotBeMade) {
  const struct {
    Writer writer;
    const char* document;
    const char* name;
  } cases[] = {
      {ExportWordSchedules, "08 - Schedules", "Schedules"},
      {ExportWordCLSSchedule, "06 - CLS Schedule", "CLS Schedule"},
      {ExportWordEstimate, "07 - Estimate", "Estimate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      WriterFixture f;
      PartWithRates(f.b);
      ASSERT_TRUE(c.writer(f.g, f.b.Shared()));
      // Names covers the whole folder, so a temporary file left beside the document would show up
      // here.
      EXPECT_EQ(f.exports.Names(), std::string(c.document) + ".docx");
      const std::string log = f.Log();
      // The line break after the name makes sure the whole name is matched, not just its
      // beginning.
      EXPECT_NE(log.find(std::string("Begin Word Export ") + c.name + "\r\n"), std::string::npos) << log;
      EXPECT_NE(log.find(std::string("End Word Export ") + c.name + "\r\n"), std::string::npos) << log;
      // The progress text has to be cleared once the export ends.
      EXPECT_EQ(f.fake.progress.text, "");
    }
    {
      // An amount beyond the money type: generation reports it, and the
      // earlier document stays as it was.
      WriterFixture f;
      auto part = f.b.Part("Costs");
      auto partner = f.b.FeeEarner("JS", f.b.Group("A", "Partner", "900000000000000.00"));
      // 100 hours at 900,000,000,000,000.00 come to 90,000,000,000,000,000.00.
      f.b.Attendance(part, partner, "100:00", "Too much");
      // Plain text stands in for the earlier document, so any write to the file would be noticed
      // when it is read back.
      TempFolder::Put(f.Document(c.document), "earlier");
      EXPECT_FALSE(c.writer(f.g, f.b.Shared()));
      EXPECT_EQ(f.exports.Names(), std::string(c.document) + ".docx");
      EXPECT_EQ(TempFolder::Get(f.Document(c.document)), "earlier");
      // Exactly one message: the writer must not add its own to the one from generation.
      EXPECT_EQ(f.fake.messages.shown.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace qv
