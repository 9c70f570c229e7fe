// The Word bill as LibreOffice lays it out: a bill long enough for its rows
// to fill pages, written with page totals, is converted to PDF; the PDF has
// the pages the writer counted, and each page shows the amounts counted on
// it and its boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/BillPages.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"
#include "word/mdExportWordBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

using testing::RunProgram;
using testing::TempFolder;

/// The text of each page of the document's PDF, as pdftotext reads it.
std::vector<std::string> PdfPageTexts(TempFolder& dir, const std::string& document) {
  const std::string stem = std::filesystem::path(document).stem().string();
  EXPECT_EQ(RunProgram({"soffice", "-env:UserInstallation=file://" + (dir / "profile"), "--headless", "--norestore",
                        "--convert-to", "pdf", "--outdir", dir.Path(), document},
                       240, dir / "soffice.log"),
            0)
      << TempFolder::Get(dir / "soffice.log");
  const std::string pdf = dir / (stem + ".pdf");
  if (!std::filesystem::is_regular_file(pdf)) {
    ADD_FAILURE() << "no PDF made: " << TempFolder::Get(dir / "soffice.log");
    return {};
  }
  EXPECT_EQ(RunProgram({"pdftotext", "-layout", pdf, dir / "bill.txt"}, 60, dir / "pdftotext.log"), 0);
  std::vector<std::string> pages(1);
  for (char c : TempFolder::Get(dir / "bill.txt")) {
    if (c == '\f')
      pages.emplace_back();
    else
      pages.back().push_back(c);
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

// The benchmarks' large bill, whose rows fill pages, and the sample bill
// file, whose parts end in page breaks.
TEST(WordBillInOffice, PagesAndPageTotalsAreTheOnesCounted) {
  const struct {
    const char* billType;
    const char* file;  // of tests/data; the large bill when none
  } bills[] = {{"3 Column", nullptr}, {"6 Column", nullptr}, {"3 Column", "golden/usual.re1"}};
  for (const auto& bill : bills) {
    SCOPED_TRACE(std::string(bill.billType) + " " + (bill.file ? bill.file : "large bill"));
    testing::FakeContext fake;
    fake.context.ProgramFolder = std::filesystem::path(QV_TEMPLATES_DIR).parent_path().string();
    TempFolder dir;
    testing::BillBuilder builder;
    if (bill.file)
      ASSERT_TRUE(builder.Bill().LoadXML(std::string(QV_TEST_DATA_DIR) + "/" + bill.file));
    else
      testing::FillLargeBill(builder, 48);
    builder.Bill().BillType(bill.billType);
    builder.Bill().UseLinedTemplates(true);
    builder.Bill().DrawPageTotals(true);
    builder.Bill().ExportPath(dir.Path());
    GenerationEngine engine;
    ASSERT_TRUE(ExportWordBill(engine, builder.Shared()));
    const std::string document = dir / "04 - Bill.docx";

    std::vector<std::string> body;
    {
      std::istringstream dump(testing::DumpDocx(document));
      for (std::string line; std::getline(dump, line);) body.push_back(line);
    }
    const testing::PagesShown shown = testing::ReadPages(body);
    ASSERT_GE(shown.pages, 3);
    const std::vector<std::string> pdf = PdfPageTexts(dir, document);
    ASSERT_EQ(static_cast<long>(pdf.size()), shown.pages);
    for (long p = 1; p <= shown.pages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      const std::string& text = pdf[static_cast<std::size_t>(p - 1)];
      std::vector<Money> expected;
      if (shown.cells.count(p)) expected = shown.cells.at(p);
      if (shown.boxes.count(p)) expected.insert(expected.end(), shown.boxes.at(p).begin(), shown.boxes.at(p).end());
      for (const Money& amount : expected) EXPECT_NE(text.find(amount.ToCurrency(2)), std::string::npos) << amount.ToCurrency(2);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
  }
}

}  // namespace
}  // namespace qv
