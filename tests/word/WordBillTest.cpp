// The Word bill written whole from the shipped templates: every kind of row
// in every layout and column order (golden dumps), the narrative block and
// its page break, the page summaries, boxes and headings, and a sample bill
// whose page summaries and boxes must agree with what stands on each page.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generate/ExportItemTypes.h"
#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItem.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/BillPages.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"
#include "word/mdExportWordBill.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::PagesShown;
using testing::ReadPages;

constexpr const char* kPCFirst = "Profit Costs - Disbursements - VAT";
constexpr const char* kVATFirst = "VAT - Disbursements - Profit Costs";

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// A bill with one part of work by a partner, exported into a folder of its
/// own from the shipped templates.
class WordBillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.context.ProgramFolder = fs::path(QV_TEMPLATES_DIR).parent_path().string();
    part = builder.Part("Costs");
    partner = builder.Group("A", "Partner", "250.00");
    step = builder.Step(part, "12/03/2011", "Issue");
    builder.Attendance(step, builder.FeeEarner("JS", partner), "01:30", "Court");
    bill().ExportPath(exports.Path());
    bill().BillType("3 Column");
    bill().ColumnOrder(kVATFirst);
    bill().UseLinedTemplates(true);
    bill().Narrative("");
    bill().IncludeRatesApplied(false);
    bill().NarrativeOnFrontSheet(false);
    bill().DrawPageTotals(true);
  }
  clsPROBill& bill() { return builder.Bill(); }
  std::string Document() const { return exports / "04 - Bill.docx"; }

  /// Generates the bill, then puts the rows in place of its list: the
  /// writer's own generation finds the bill unchanged and keeps them.
  void UseRows(const std::vector<ExportItemPtr>& rows) {
    ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
    engine.BillDocument.Items = clsPROExportItemHolder();
    for (const auto& row : rows) engine.BillDocument.Items.AddItem(row);
  }

  /// Exports and gives the body's lines and the headers' box lines.
  Lines Export(bool expectWritten = true) {
    EXPECT_EQ(ExportWordBill(engine, builder.Shared()).has_value(), expectWritten);
    if (!fs::exists(Document())) return {};
    return SplitLines(testing::DumpDocx(Document()));
  }
  /// The headers' text, boxes and tags among it, on one line.
  std::string Headers() const {
    std::string text;
    for (const std::string& line : SplitLines(testing::DumpDocx(Document(), {.story = "headers"})))
      if (!line.empty() && line.rfind("== ", 0) != 0) text += (text.empty() ? "" : " | ") + line;
    return text;
  }

  testing::FakeContext fake;
  testing::TempFolder exports;
  testing::BillBuilder builder;
  GenerationEngine engine;
  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> partner;
  std::shared_ptr<clsPROChronologyStep> step;
};

ExportItemPtr Row(std::int32_t type, const std::string& text) {
  auto row = std::make_shared<clsPROExportItem>();
  row->ItemType = type;
  row->Text = text;
  return row;
}

/// One row of every kind (and of the numbers that name none), with amounts
/// that tell its kind, CLS every other kind, a blank line before two kinds
/// in three, notes on a few; then hidden and ignored rows, a note row and a
/// zero amount.
std::vector<ExportItemPtr> EveryKind(const std::shared_ptr<clsPROPart>& part) {
  std::vector<ExportItemPtr> rows;
  for (std::int32_t type = 0; type < kItemTypeCount; ++type) {
    const std::string name(ItemTypeName(type));
    auto row = Row(type, name.empty() ? "Type " + std::to_string(type) : name);
    row->ItemNumber = TraitsOf(type).money != ItemMoney::None || type == itSubTotal || type == itVAT
                          ? std::to_string(type)
                          : "";
    row->ProfitCosts = Money::FromPounds(100 + type);
    row->Dibs = Money::FromPounds(10 + type);
    row->VAT = Money::FromPounds(type);
    row->GeneralValue = Money::FromPounds(1000 + type);
    row->CLS = type % 2 == 0;
    row->RowBefore = type % 3 != 0;
    row->Part = part;
    if (type == itText || type == itAttendance || type == itDisbursement || type == itSubTotal || type == itVAT ||
        type == itBillSummaryLine) {
      row->ContainsNotes = true;
      row->NoteNumber = std::to_string(type);
    }
    if (type == itHeading || type == itFixedRecoverableCostsValue) row->Bold = row->Underline = true;
    if (type == itText) row->AdditionalText = " and more";
    if (type == itBillSummaryStart) row->Hide = true;  // the page summaries follow it all the same
    if (type == itNote) {
      row->NoteNumber = "3";
      row->NoteText = "A note's text";
    }
    rows.push_back(row);
  }
  auto hidden = Row(itAttendance, "Hidden");
  hidden->Hide = true;
  hidden->ProfitCosts = Money::FromPounds(5);
  auto ignored = Row(itDisbursement, "Ignored");
  ignored->Ignore = true;
  ignored->Dibs = Money::FromPounds(5);
  auto zero = Row(itAttendance, "Nothing claimed");
  zero->ItemNumber = "99";
  rows.insert(rows.begin() + 10, {hidden, ignored, zero});
  return rows;
}

TEST_F(WordBillTest, EveryKindOfRowInEveryLayoutAndColumnOrder) {
  bill().ShowNotesInBill(true);
  for (const char* type : {"3 Column", "4 Column", "6 Column"}) {
    std::string dump;
    for (const char* order : {kVATFirst, kPCFirst})
      for (bool subTotals : {false, true})
        for (bool vatOnItems : {false, true}) {
          bill().BillType(type);
          bill().ColumnOrder(order);
          bill().SubTotals(subTotals);
          bill().VATOnIndividualItems(vatOnItems);
          UseRows(EveryKind(part));
          const Lines body = Export();
          dump += std::string("== ") + order + (subTotals ? ", sub-totals" : "") +
                  (vatOnItems ? ", VAT on individual items" : "") + "\n";
          for (const std::string& line : body) dump += line + "\n";
          dump += "headers: " + Headers() + "\n";
        }
    std::string file = std::string("wordbill-") + type + ".txt";
    file[file.find(' ')] = '-';
    EXPECT_TRUE(testing::MatchesGolden(dump, file)) << type;
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(WordBillTest, NarrativeBlockAndItsPageBreakOnlyWhenTheBlockWritesSomething) {
  struct Case {
    const char* narrative;
    bool includeRates;
    bool ratesInPartHeader;
    bool onFrontSheet;
    const char* firstLine;  // of the block; empty when there is none
  } cases[] = {
      {"", false, false, false, ""},
      {"", true, true, false, ""},
      {"", true, false, false, "[keep left ri=0] →→[b u]Rates Applied[/]"},
      {"Facts↵of the case", false, false, false, "[left ri=0] →→Facts↵of the case"},
      {"Facts", true, true, false, "[left ri=0] →→Facts"},
      {"Facts", true, false, true, ""},
      {"", true, false, true, ""},
  };
  bill().DrawPageTotals(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.narrative) + (c.includeRates ? " rates" : "") + (c.ratesInPartHeader ? " in header" : "") +
                 (c.onFrontSheet ? " front sheet" : ""));
    std::string narrative = c.narrative;
    if (auto at = narrative.find("↵"); at != std::string::npos) narrative.replace(at, std::string("↵").size(), "\r\n");
    bill().Narrative(narrative);
    bill().IncludeRatesApplied(c.includeRates);
    bill().RatesAppliedInPartHeader(c.ratesInPartHeader);
    bill().NarrativeOnFrontSheet(c.onFrontSheet);
    UseRows({Row(itHeading, "First row")});
    const Lines body = Export();
    ASSERT_GE(body.size(), 2u);
    const std::string row = "[keep left ri=0] →→First row";  // a heading, kept with what follows
    if (std::string(c.firstLine).empty()) {
      EXPECT_EQ(body, (Lines{"", row}));
      continue;
    }
    EXPECT_EQ(body[1].rfind(c.firstLine, 0), 0u) << body[1];
    // The block ends with the page break; the bill's first row heads page 2.
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body.back(), row);
    const std::string& last = body[body.size() - 2];
    EXPECT_EQ(last.substr(last.size() - std::string("[page]").size()), "[page]");
  }
}

TEST_F(WordBillTest, PageSummariesAndBoxesOnlyWithPageTotals) {
  auto work = Row(itAttendance, "Work");
  work->ProfitCosts = Money::FromPounds(120);
  auto start = Row(itBillSummaryStart, "");
  auto total = Row(itBillSummaryLine, "Total:");
  total->GeneralValue = Money::FromPounds(120);
  for (bool pageTotals : {false, true}) {
    SCOPED_TRACE(pageTotals);
    bill().DrawPageTotals(pageTotals);
    UseRows({work, start, total});
    const Lines body = Export();
    const Lines summaries = pageTotals ? Lines{"[left ri=0] ", "[left ri=0] →→[b]Totals:[/]→→→→[b]£120.00[/]"} : Lines{};
    // The boxes are numbered past the rules of the lined template's header
    // (drawings 104 to 107).
    Lines expected = {pageTotals ? "{box Text Box 108: £120.00}{box Text Box 109: Page Total:}" : "",
                      "[left ri=0] →→Work→→→→£120.00"};
    expected.insert(expected.end(), summaries.begin(), summaries.end());
    expected.push_back("[left ri=0] ");
    expected.push_back("[left ri=0] →→Total:→£120.00");
    EXPECT_EQ(body, expected);
  }
}

TEST_F(WordBillTest, ALayoutWithoutATemplateIsReportedAndNothingIsWritten) {
  for (const char* type : {"5 Column", "", "3 column", "Two \"Column\""}) {
    SCOPED_TRACE(type);
    fake.messages.shown.clear();
    bill().BillType(type);
    EXPECT_TRUE(Export(false).empty());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Bill Not Exported");
    EXPECT_NE(fake.messages.shown[0].text.find(std::string("\"") + type + "\""), std::string::npos);
    EXPECT_EQ(exports.Names(), "");
  }
}

TEST_F(WordBillTest, ValuesBeyondRangeAreReportedAndLeaveNoDocument) {
  struct Case {
    const char* name;
    std::function<void(const char*)> set;  // a value beyond range, then one within
  } cases[] = {
      {"bulk profit costs", [this, bulk = std::shared_ptr<clsPROBulkProfitCostsItem>()](const char* v) mutable {
         if (!bulk) bulk = step->AddBulkProfitCostsItem();
         bulk->Amount(v);
       }},
      {"a rate in the narrative block",
       [this](const char* v) {
         bill().IncludeRatesApplied(true);
         partner->RateSetByPartUniqueID(part->UniqueID())->CounselRate(v);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set("99999999999999999999999");
    fake.messages.shown.clear();
    EXPECT_TRUE(Export(false).empty());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Generation Error");
    EXPECT_EQ(exports.Names(), "");
    c.set("12.50");
    EXPECT_FALSE(Export().empty());
    EXPECT_EQ(exports.Names(), "04 - Bill.docx");
    std::filesystem::remove(Document());
  }
}

// A sample bill generated and written with page totals: each page's summary
// row and boxes show what stands on that page, the totals the whole bill.
TEST_F(WordBillTest, SummariesAndBoxesAgreeWithTheAmountsOnEachPage) {
  // The sample file, and the benchmarks' large bill, whose pages break
  // where the rows no longer fit.
  auto sampleFile = [] {
    auto bill = std::make_shared<clsPROBill>();
    EXPECT_TRUE(bill->LoadXML(testing::GoldenPath("usual.re1").string()));
    return bill;
  };
  auto largeBill = [] {
    testing::BillBuilder large;
    testing::FillLargeBill(large, 48);
    return large.Shared();
  };
  struct Sample {
    const char* billType;
    std::function<std::shared_ptr<clsPROBill>()> make;
    bool overflows;  // pages end because they are full
  } samples[] = {
      // The six-column bill's narrow text column makes even the sample's
      // first part fill a page.
      {"3 Column", sampleFile, false}, {"4 Column", sampleFile, false}, {"6 Column", sampleFile, true},
      {"3 Column", largeBill, true},   {"6 Column", largeBill, true},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.billType);
    auto loaded = sample.make();
    loaded->ExportPath(exports.Path());
    loaded->BillType(sample.billType);
    loaded->DrawPageTotals(true);
    GenerationEngine fresh;
    ASSERT_TRUE(ExportWordBill(fresh, loaded));
    const PagesShown shown = ReadPages(SplitLines(testing::DumpDocx(Document())));
    ASSERT_GE(shown.pages, 3);
    EXPECT_EQ(shown.rowsMovedOn > 0, sample.overflows);
    ASSERT_GT(shown.summaryPage, 1);
    PagesShown::Sums all;
    for (long p = 1; p <= shown.pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      PagesShown::Sums above;  // a page's column that sums to 0 or less shows nothing
      std::vector<Money> expectedBoxes;
      if (shown.counted.count(p))
        for (const auto& [column, sum] : shown.counted.at(p)) {
          all[column] += sum;
          if (sum <= Money()) continue;
          above[column] = sum;
          expectedBoxes.push_back(sum);
        }
      if (p < shown.summaryPage) {
        EXPECT_EQ(shown.summaries.count(p) ? shown.summaries.at(p) : PagesShown::Sums{}, above);
      }
      EXPECT_EQ(shown.boxes.count(p) ? shown.boxes.at(p) : std::vector<Money>{}, expectedBoxes);
      // The boxes of a page are labelled once.
      EXPECT_EQ(shown.labels.count(p) ? shown.labels.at(p) : 0, expectedBoxes.empty() ? 0 : 1);
    }
    std::erase_if(all, [](const auto& sum) { return sum.second <= Money(); });
    EXPECT_FALSE(all.empty());
    EXPECT_EQ(shown.totals, all);
    EXPECT_TRUE(fake.messages.shown.empty());
  }
}

}  // namespace
}  // namespace qv
