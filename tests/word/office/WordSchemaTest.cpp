// The Word documents as Word's own schema reads them. Word is stricter than
// LibreOffice: a part with its properties out of the schema's order, or a
// package with a drawing id used twice, is "repaired" or refused. So every
// word/*.xml part of every template as the build packs it, and of every
// document of whole exports (a realistic bill in each layout, a long lined
// six-column bill whose pages carry many page-total boxes, the court bill
// with its forms and budgets, a full budget), is validated against the
// WordprocessingML schema (tests/data/ooxml-schemas, with xmllint, many
// parts a call), and no drawing id may repeat within a package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxDocument.h"
#include "word/DocxPackage.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"
#include "word/office/CourtBill.h"
#include "word/office/RealisticBill.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

/// The .docx files of a folder, sorted.
std::vector<std::string> DocumentsIn(const std::string& folder) {
  std::vector<std::string> documents;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".docx") documents.push_back(e.path().string());
  std::sort(documents.begin(), documents.end());
  return documents;
}

/// The drawing ids (wp:docPr/@id) of every XML part of a package, each
/// with the parts that use it.
std::map<std::string, std::vector<std::string>> DrawingIds(DocxPackage& package) {
  std::map<std::string, std::vector<std::string>> ids;
  for (const std::string& part : package.PartNames()) {
    if (fs::path(part).extension() != ".xml") continue;
    pugi::xml_document* xml = package.Xml(part);
    if (xml == nullptr) continue;  // the schema check names it
    for (pugi::xpath_node d : xml->select_nodes("//*[local-name()='docPr']"))
      ids[d.node().attribute("id").value()].push_back(part);
  }
  return ids;
}

/// What is wrong with the documents, one line each (nothing when all is
/// well): the parts the schema refuses and why, and the drawing ids used
/// twice in a package. Their word/*.xml parts are unpacked under dir and
/// validated in one run of xmllint.
std::string Problems(const std::vector<std::string>& documents, const TempFolder& dir) {
  std::string problems;
  std::vector<std::string> args = {"xmllint", "--noout", "--schema",
                                   std::string(QV_TEST_DATA_DIR) + "/ooxml-schemas/wordprocessing.xsd"};
  for (const std::string& document : documents) {
    // Named by its folder and file, and unpacked under that name.
    const fs::path path(document);
    const std::string name = (path.parent_path().filename() / path.filename()).string();
    DocxPackage package;
    if (package.Open(document)) {
      problems += name + ": cannot be opened\n";
      continue;
    }
    const fs::path folder = fs::path(dir / "unpacked") / name;
    fs::create_directories(folder / "word");
    for (const std::string& part : package.PartNames()) {
      const fs::path partPath(part);
      if (partPath.parent_path() != "word" || partPath.extension() != ".xml") continue;
      args.push_back((folder / partPath).string());
      TempFolder::Put(args.back(), package.PartBytes(part).value_or(""));
    }
    for (const auto& [id, parts] : DrawingIds(package)) {
      if (parts.size() < 2) continue;
      problems += name + ": drawing id " + id + " in";
      for (const std::string& part : parts) problems += " " + part;
      problems += "\n";
    }
  }
  const std::string log = dir / "xmllint.log";
  const int status = testing::RunProgram(args, 240, log);
  // xmllint says of each part that it validates or fails to, and why.
  std::string output = TempFolder::Get(log);
  for (std::size_t at = 0; at < output.size();) {
    std::size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    at = end + 1;
    if (line.size() >= 10 && line.compare(line.size() - 10, 10, " validates") == 0) continue;
    if (line.rfind(dir.Path(), 0) == 0) line.erase(0, dir.Path().size() + 1);
    // xmllint names a file by its URI.
    for (auto space = line.find("%20"); space != std::string::npos; space = line.find("%20", space + 1))
      line.replace(space, 3, " ");
    problems += line + "\n";
  }
  if (status != 0 && problems.empty())
    problems += "xmllint (libxml2-utils) ended with " + std::to_string(status) + "\n";
  return problems;
}

/// Writes every document of the export of a bill, every box ticked (the
/// list of disbursements on the bill), into folder.
void ExportEverything(const std::shared_ptr<clsPROBill>& bill, bool lined, const std::string& folder) {
  testing::ExportSetting setting;
  GenerationEngine engine;
  ExportToWordRun run;
  run.engine = &engine;
  run.bill = bill;
  run.folder = folder;
  run.useLinedTemplates = lined;
  run.writers = ProgramWordWriters();
  run.ticks.fill(true);
  run.ticks[static_cast<std::size_t>(ExportBox::BasedOnEstimate)] = false;
  const ExportToWordOutcome outcome = RunExportToWord(run);
  EXPECT_TRUE(outcome.ran);
  EXPECT_EQ(outcome.failed, std::vector<std::string>{});
  EXPECT_EQ(outcome.written.size(), DocumentsIn(folder).size());
}

TEST(WordSchema, EveryTemplate) {
  TempFolder dir;
  const std::vector<std::string> templates = DocumentsIn(QV_TEMPLATES_DIR);
  EXPECT_FALSE(templates.empty());
  EXPECT_EQ(Problems(templates, dir), "");
}

// The realistic bill in each layout, lined and not: every template the
// tabbed documents start from, filled.
TEST(WordSchema, EveryDocumentOfARealisticExport) {
  TempFolder dir;
  std::vector<std::string> documents;
  for (const char* layout : {"3 Column", "4 Column", "6 Column"}) {
    for (bool lined : {true, false}) {
      testing::BillBuilder builder;
      testing::FillRealisticBill(builder);
      builder.Bill().BillType(layout);
      builder.Bill().DrawPageTotals(true);
      const std::string folder = dir / (std::string(layout) + (lined ? " lined" : " unlined"));
      fs::create_directory(folder);
      ExportEverything(builder.Shared(), lined, folder);
      for (const std::string& d : DocumentsIn(folder)) documents.push_back(d);
    }
  }
  EXPECT_EQ(Problems(documents, dir), "");
}

// The realistic bill made long, lined, in six columns, with page totals
// (its bill runs to some seventy pages): its bill, estimate and CLS schedule
// hold more page-total boxes than the ids their headers' rules reach.
TEST(WordSchema, EveryDocumentOfALongExport) {
  TempFolder dir;
  testing::BillBuilder builder;
  testing::FillRealisticBill(builder, 30);
  builder.Bill().BillType("6 Column");
  builder.Bill().DrawPageTotals(true);
  const std::string folder = dir / "long";
  fs::create_directory(folder);
  ExportEverything(builder.Shared(), true, folder);
  for (const char* title : {"Bill", "Estimate", "CLS Schedule"}) {
    SCOPED_TRACE(title);
    DocxPackage package;
    ASSERT_FALSE(package.Open(folder + "/" + DocumentExportName(title, true)));
    long body = 0, header = 0;
    for (const auto& [id, parts] : DrawingIds(package))
      for (const std::string& part : parts) {
        if (part == "word/document.xml")
          ++body;
        else
          header = std::max(header, std::strtol(id.c_str(), nullptr, 10));
      }
    EXPECT_GT(header, 0);
    EXPECT_GT(body, header) << "a bill long enough";
  }
  EXPECT_EQ(Problems(DocumentsIn(folder), dir), "");
}

// The court bill (its sheets, certificates, forms, notes, log and budgets)
// and a budget that fills every slot.
TEST(WordSchema, TheCourtFormsAndBudgets) {
  TempFolder dir;
  const std::string court = dir / "court", budget = dir / "budget";
  fs::create_directory(court);
  fs::create_directory(budget);
  ExportEverything(testing::CourtBill(), true, court);
  std::vector<std::string> documents = DocumentsIn(court);
  auto full = testing::FullBudgetBill();
  full->ExportPath(budget);
  GenerationEngine engine;
  testing::FakeContext fake;
  fake.context.ProgramFolder = fs::path(QV_TEMPLATES_DIR).parent_path().string();
  ASSERT_TRUE(ExportWordPrecedentH(engine, full));
  ASSERT_TRUE(ExportWordPrecedentHB(engine, full));
  for (const std::string& d : DocumentsIn(budget)) documents.push_back(d);
  EXPECT_EQ(Problems(documents, dir), "");
}

// A rule is a paragraph's bottom border. Below a paragraph that has borders
// of its own already (a boxed heading of a template, say), it goes among
// them where the schema has it, after the top and left ones and before the
// right one and those between paragraphs; out of that order Word repairs
// the document. The paragraph is the first of a template of the program.
TEST(WordSchema, ARuleBelowAParagraphWithBorders) {
  TempFolder dir;
  const std::string border = "w:val=\"single\" w:sz=\"4\" w:space=\"1\" w:color=\"000000\"";
  struct Case {
    const char* name;
    std::string borders;
  } cases[] = {
      {"top and right", "<w:top " + border + "/><w:right " + border + "/>"},
      {"every other side", "<w:top " + border + "/><w:left " + border + "/><w:right " + border + "/><w:between " +
                               border + "/><w:bar " + border + "/>"},
      {"between only", "<w:between " + border + "/>"},
      {"a bottom one already",
       "<w:top " + border + "/><w:bottom w:val=\"double\" w:sz=\"12\"/><w:right " + border + "/>"},
  };
  // What comes before the borders in a paragraph's properties.
  const std::vector<std::string> before = {"w:pStyle",        "w:keepNext",    "w:keepLines", "w:pageBreakBefore",
                                           "w:framePr",       "w:widowControl", "w:numPr",
                                           "w:suppressLineNumbers"};
  std::vector<std::string> documents;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    documents.push_back(dir / (std::string(c.name) + ".docx"));
    TempFolder::Put(documents.back(), TempFolder::Get(std::string(QV_TEMPLATES_DIR) + "/Notes.docx"));
    DocxDocument document;
    ASSERT_FALSE(document.Open(documents.back()));
    pugi::xml_document* main = document.Package().Xml("word/document.xml");
    ASSERT_NE(main, nullptr);
    pugi::xml_node paragraph = main->child("w:document").child("w:body").child("w:p");
    ASSERT_TRUE(paragraph);
    pugi::xml_node pPr = paragraph.child("w:pPr") ? paragraph.child("w:pPr") : paragraph.prepend_child("w:pPr");
    pugi::xml_node next = pPr.first_child();
    while (next && std::find(before.begin(), before.end(), next.name()) != before.end()) next = next.next_sibling();
    pugi::xml_node borders = next ? pPr.insert_child_before("w:pBdr", next) : pPr.append_child("w:pBdr");
    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(("<b>" + c.borders + "</b>").c_str()));
    for (pugi::xml_node side : parsed.first_child().children()) borders.append_copy(side);
    document.Package().MarkChanged("word/document.xml");
    ASSERT_FALSE(document.AddRule());
    EXPECT_STREQ(borders.child("w:bottom").attribute("w:sz").value(), "8");  // the rule, in this paragraph
    ASSERT_FALSE(document.Save());
  }
  EXPECT_EQ(Problems(documents, dir), "");
}

}  // namespace
}  // namespace qv
