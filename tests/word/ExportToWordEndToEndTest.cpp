// The Export to Word run with the program's own writers, every box ticked,
// on a sample bill: every document written under its name, each a package
// whose parts parse, no template tag left, and the activity log told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROBill.h"
#include "support/FakeServices.h"
#include "support/GoldenFiles.h"
#include "support/TempFolder.h"
#include "word/DocxPackage.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

/// The paragraphs of a document's body and headers that hold a "{...}"
/// tag, runs joined so that a tag split over runs is still seen whole.
std::vector<std::string> TagsLeft(DocxPackage& package) {
  static const std::regex tag(R"(\{[^{}]*\})");
  std::vector<std::string> out;
  for (const std::string& part : package.PartNames()) {
    if (part != "word/document.xml" && part.rfind("word/header", 0) != 0) continue;
    const pugi::xml_document* xml = package.Xml(part);
    if (!xml) {
      out.push_back(part + " does not parse");
      continue;
    }
    for (const pugi::xpath_node& p : xml->select_nodes("//*[local-name()='p']")) {
      std::string text;
      for (const pugi::xpath_node& t : p.node().select_nodes(".//*[local-name()='t']")) text += t.node().text().get();
      if (std::regex_search(text, tag)) out.push_back(part + ": " + text);
    }
  }
  return out;
}

TEST(ExportToWordEndToEnd, TheTagCheckSeesTheTemplatesTags) {
  for (const char* name : {"N252", "N258a", "Precedent H", "Precedent HB", "Bill 6 Column Lined"}) {
    DocxPackage package;
    ASSERT_FALSE(package.Open(std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx").has_value()) << name;
    EXPECT_FALSE(TagsLeft(package).empty()) << name;
  }
}

TEST(ExportToWordEndToEnd, EveryBoxTickedWritesEveryDocumentOfASampleBill) {
  // The bill as it stands (three columns), and in six columns, whose lined
  // template has tags in its header.
  for (const char* layout : {"", "6 Column"}) {
    SCOPED_TRACE(layout);
    testing::FakeContext fake;
    TempFolder program, exports, data;
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    fs::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");

    auto bill = std::make_shared<clsPROBill>();
    ASSERT_TRUE(bill->LoadXML(testing::GoldenPath("usual.re1").string()));
    if (*layout) bill->BillType(layout);
    const std::size_t entriesBefore = bill->ActivityLogItemsCollection().size();

    GenerationEngine engine;
    ExportToWordRun run;
    run.engine = &engine;
    run.bill = bill;
    run.folder = exports.Path();
    run.writers = ProgramWordWriters();
    run.ticks.fill(true);
    run.ticks[static_cast<std::size_t>(ExportBox::BasedOnEstimate)] = false;  // one basis

    const ExportToWordOutcome outcome = RunExportToWord(run);
    EXPECT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.written.size(), 17u);
    EXPECT_EQ(outcome.failed, std::vector<std::string>{});
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Export Complete");
    EXPECT_EQ(fake.messages.shown[0].text, "Exporting is complete.");

    // The documents, by title, in the writers' order; whether the template
    // they start from holds tags to fill.
    const struct {
      const char* title;
      bool tagged;
    } documents[] = {
        {"Precedent H", true},
        {"Precedent HB", true},
        {"Front Sheet", false},
        {"CLS Schedule Front Sheet", false},
        {"Back Sheet", false},
        {"N252", true},
        {"N258a", true},
        {"Bill", true},
        {"CLS Schedule", false},
        {"Estimate", false},
        {"Schedules", false},
        {"Certificates", false},
        {"List of Parties", false},
        {"Notes", false},
        {"Activity Log", false},
        {"List of Disbursements", false},
        {"List of Replacements", false},
    };
    std::vector<std::string> expected;
    for (const auto& d : documents) expected.push_back(DocumentExportName(d.title, true));
    std::sort(expected.begin(), expected.end());
    std::string names;
    for (const std::string& name : expected) names += (names.empty() ? "" : "|") + name;
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(exports.Names(), names);

    for (const auto& d : documents) {
      SCOPED_TRACE(d.title);
      DocxPackage package;
      ASSERT_FALSE(package.Open(exports / DocumentExportName(d.title, true)).has_value());
      EXPECT_NE(package.Xml("word/document.xml"), nullptr);
      if (d.tagged) {
        EXPECT_EQ(TagsLeft(package), std::vector<std::string>{});
      }
    }

    std::vector<std::string> added;
    const auto& entries = bill->ActivityLogItemsCollection();
    for (std::size_t i = entriesBefore; i < entries.size(); ++i) added.push_back(entries[i]->Text());
    EXPECT_EQ(added, (std::vector<std::string>{
                         "Front Sheet Exported to Word", "CLS Schedule Front Sheet Exported to Word",
                         "Back Sheet Exported to Word", "N252 Exported to Word", "N258a Exported to Word",
                         "Bill Exported to Word", "CLS Schedule Exported to Word", "Estimate Exported to Word",
                         "Schedules Exported to Word", "Certificates Exported to Word",
                         "List of Parties Exported to Word", "Notes Exported to Word",
                         "Activity Log Exported to Word", "List of Disbursements Exported to Word",
                         "List of Replacements Exported to Word"}));
  }
}

}  // namespace
}  // namespace qv
