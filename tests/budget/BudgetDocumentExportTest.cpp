// The two budget documents written from the shipped templates, read back.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationFixture.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "support/DocxDump.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Folds case one byte at a time. The lambda takes unsigned char because the UTF-8 bytes in these
// documents can be negative as a plain char, and std::tolower is not defined for such values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// The program folder with the shipped budget templates, the bill's export
/// folder, a desktop of its own and the log.
struct ExportWorld {
  // Ties a document's title to the function that writes it and the one that lists its tags. The
  // title does more than label a trace: it is the file name of both template and output, and it is
  // looked for in the log and in failure messages.
  struct Document {
    const char* title;
    WordExportResult (*write)(GenerationEngine&, const std::shared_ptr<clsPROBill>&);
    std::vector<BudgetReplacement> (*list)(const clsPROHBExportItemHolder&, const clsPROBill&);
  };
  // The order matters: the first test picks Precedent HB as kDocuments[0] and Precedent H as
  // kDocuments[1].
  static constexpr Document kDocuments[] = {
      {"Precedent HB", ExportWordPrecedentHB, PrecedentHBReplacements},
      {"Precedent H", ExportWordPrecedentH, PrecedentHReplacements},
  };

  ExportWorld() {
    fakes.context.ProgramFolder = program.Path();
    fakes.context.DataFolder = data.Path();
    fakes.context.Progress = &progress;
    fakes.log = true;
    fs::create_directory(program / "Templates");
    // Each world works on its own copies, so a case can delete a template from the program folder
    // without touching the shipped one.
    for (const Document& d : kDocuments)
      fs::copy_file(std::string(QV_TEMPLATES_DIR) + "/" + d.title + ".docx",
                    program / ("Templates/" + std::string(d.title) + ".docx"));
    // Copied into a string before setenv, which may invalidate the pointer getenv gave. If the
    // variable was not set, savedDesktop stays empty and the destructor unsets it again instead of
    // leaving an empty value.
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) savedDesktop = v;
    ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
    builder.Bill().ExportPath(exports.Path());
  }
  // The body runs before the members are destroyed, so the variable stops naming the desktop
  // folder while that folder object still exists.
  ~ExportWorld() {
    if (savedDesktop) ::setenv("XDG_DESKTOP_DIR", savedDesktop->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  // Joins every regular file below the data folder. The iterator promises no order of files, so
  // callers should search for text and not rely on where it stands.
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(data.Path()))
      if (e.is_regular_file()) all += TempFolder::Get(e.path().string());
    return all;
  }
  // With fonts on, the dump also marks runs with their font, as in [font=Segoe UI Symbol], which
  // would get in the way of plain text searches; hence off by default.
  std::string Written(const Document& d, bool fonts = false) {
    return testing::DumpDocx(exports / (std::string(d.title) + ".docx"), {.fonts = fonts});
  }
  std::shared_ptr<clsPROPrecedentHBSection> Phase(const std::string& name) {
    auto section = builder.Bill().AddPrecedentHBSection();
    section->Name(name);
    return section;
  }

  testing::FakeContext fakes;
  testing::BillBuilder builder;
  GenerationEngine engine;
  TempFolder program, exports, desktop, data;
  testing::RecordingProgress progress;
  std::optional<std::string> savedDesktop;
};

// GoogleTest builds a new fixture object for each TEST_F, so each starts with fresh folders and an
// empty bill. The plain TESTs below build an ExportWorld themselves because they need a new one
// for each case.
class BudgetDocumentExportTest : public ::testing::Test, public ExportWorld {};

TEST_F(BudgetDocumentExportTest, WrittenDocumentsHoldNoTagAndShowTheirValues) {
  // Three phases, two groups, leading counsel and one ticked box.
  builder.Bill().Court("County Court\r\nat Leeds");
  builder.Bill().HBApprovedBudget("1500");
  builder.Bill().HBExcludesVAT(true);
  std::vector<std::shared_ptr<clsPROPart>> parts;
  for (const char* name : {"Issue", "Disclosure", "Trial"}) {
    auto part = builder.Part(name);
    // A part belongs to a phase only through this ID, so the phase has to be added to the bill
    // first.
    part->PrecedentHBSectionUniqueID(Phase(name)->UniqueID());
    part->HBWorkType("Incurred");
    parts.push_back(part);
  }
  auto partner = builder.FeeEarner("JS", builder.Group("A", "Partner", "300.00"));
  builder.FeeEarner("TA", builder.Group("B", "Trainee", "100.00"));
  auto counsel = builder.Bill().AddCounsel();
  counsel->HBCounselType("Leading");
  counsel->HBHourlyRate("350");
  builder.Attendance(parts[0], partner, "01:30");
  auto fee = builder.Disbursement(builder.Step(parts[2], "01/01/2020"), "1234.50");
  fee->Counsel(true);
  fee->CounselUniqueID(counsel->UniqueID());

  for (const Document& d : kDocuments) {
    SCOPED_TRACE(d.title);
    // Cleared for each document, or the texts recorded for the first would satisfy the checks on
    // the second.
    progress.texts.clear();
    ASSERT_TRUE(d.write(engine, builder.Shared()));
    EXPECT_TRUE(fakes.messages.shown.empty());
    const std::string written = Written(d);
    // Both sides are folded, so a tag left behind in any mix of upper and lower case is counted.
    const std::string folded = Lower(written);
    long left = 0;
    for (const BudgetReplacement& r : d.list(*engine.PrecedentHBExportItems, builder.Bill()))
      if (folded.find(Lower(r.tag)) != std::string::npos) ++left;
    EXPECT_EQ(left, 0) << written;
    // Entered values are looked for as displayed: "350" as 350.00, "1234.50" as 1,234.50, and the
    // court's CR LF as the dump's ↵ mark. The literal is split after \xB5 because the "a" of "at"
    // would otherwise be read as another hex digit.
    for (const char* shown : {"County Court\xE2\x86\xB5" "at Leeds", "350.00", "1,234.50", "Partner", "Trainee"})
      EXPECT_NE(written.find(shown), std::string::npos) << shown;
    // Money never shows a currency sign.
    EXPECT_EQ(written.find("\xC2\xA3" "1,234.50"), std::string::npos);
    // Progress as the document is filled.
    const auto& texts = progress.texts;
    // The bill has three phases, yet progress must reach section 24, so sections without a phase
    // are reported too.
    for (const char* text : {"Applying details", "Drawing Fee Earner Groups", "Drawing section 1", "Drawing section 24"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(fakes.progress.text, "");
    const std::string log = Log();
    // The closing CR LF is part of the check: "Precedent H" is also the start of "Precedent HB",
    // whose line would otherwise match.
    EXPECT_NE(log.find("Begin Word Export " + std::string(d.title) + "\r\n"), std::string::npos);
    EXPECT_NE(log.find("End Word Export " + std::string(d.title) + "\r\n"), std::string::npos);
  }
  // Comparing the whole listing also shows that no other file was left in the export folder.
  EXPECT_EQ(exports.Names(), "Precedent H.docx|Precedent HB.docx");

  // VAT excluded, the other three not; no other exclusions: "other" and a space.
  EXPECT_NE(Written(kDocuments[0], true)
                .find("[font=Segoe UI Symbol]☑[/] VAT   [font=Segoe UI Symbol]☐[/] the costs of detailed "
                      "assessment   [font=Segoe UI Symbol]☐[/] success fees   [font=Segoe UI Symbol]☐[/] other \n"),
            std::string::npos);
  const std::string h = Written(kDocuments[1]);
  EXPECT_NE(h.find("1,500.00"), std::string::npos);
  EXPECT_NE(h.find("Other exclusions:  \n"), std::string::npos) << h;
}

TEST_F(BudgetDocumentExportTest, AValueHoldingATagIsTypedAsItStands) {
  Phase("Issue")->Assumptions("First");
  // The second phase's text spells out tags itself. If filling went over values already typed in,
  // {Assumptions3} here could turn into "Third".
  Phase("Disclosure")->Assumptions("As {Assumptions3} and {SECTIONNAME1} say");
  Phase("Trial")->Assumptions("Third");
  builder.Bill().ClaimNumber("{InThe}");
  for (const Document& d : kDocuments) {
    SCOPED_TRACE(d.title);
    ASSERT_TRUE(d.write(engine, builder.Shared()));
    const std::string written = Written(d);
    EXPECT_NE(written.find("As {Assumptions3} and {SECTIONNAME1} say"), std::string::npos) << written;
    EXPECT_NE(written.find("Third"), std::string::npos);
    EXPECT_NE(written.find("{InThe}"), std::string::npos);
  }
}

TEST(BudgetDocumentExport, AFailureIsReportedNamingTheDocumentAndNothingIsWritten) {
  struct Case {
    const char* what;
    std::function<void(ExportWorld&, const ExportWorld::Document&)> prepare;
  };
  const Case cases[] = {
      {"missing template",
       [](ExportWorld& t, const ExportWorld::Document& d) {
         fs::remove(t.program / ("Templates/" + std::string(d.title) + ".docx"));
       }},
      {"folder that takes no file", [](ExportWorld& t, const ExportWorld::Document&) { t.builder.Bill().ExportPath("/proc"); }},
      {"amounts beyond what the budget holds",
       [](ExportWorld& t, const ExportWorld::Document&) {
         auto part = t.builder.Part("Huge");
         // Section 1 is the "Issue" phase, which the loop below adds before it calls prepare.
         part->PrecedentHBSectionUniqueID(t.builder.Bill().PrecedentHBSection(1)->UniqueID());
         part->HBWorkType("Incurred");
         auto step = t.builder.Step(part, "01/01/2020");
         // Both amounts go to one step of one part, so they meet in the same phase, where they
         // total 1,800,000,000,000,000.
         for (int i = 0; i < 2; ++i) t.builder.Disbursement(step, "900000000000000")->HBDisbursementType("Other");
       }},
  };
  for (const Case& c : cases) {
    for (const ExportWorld::Document& d : ExportWorld::kDocuments) {
      SCOPED_TRACE(std::string(c.what) + ", " + d.title);
      // Built anew on each pass, so a removed template, a changed export path or an earlier
      // message cannot carry over. The previous world has by then restored the desktop variable.
      ExportWorld t;
      t.Phase("Issue");
      c.prepare(t, d);
      EXPECT_FALSE(d.write(t.engine, t.builder.Shared()));
      // An ASSERT, since the next line reads the first message and must not run on an empty list.
      ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
      EXPECT_NE(t.fakes.messages.shown[0].text.find(d.title), std::string::npos) << t.fakes.messages.shown[0].text;
      EXPECT_EQ(t.exports.Names(), "");
      // The desktop is checked as well, so a document put there in place of the export folder
      // would be noticed.
      EXPECT_EQ(t.desktop.Names(), "");
      EXPECT_EQ(t.fakes.progress.text, "");
    }
  }
}

TEST(BudgetDocumentExport, AnAmountThatIsNotOneIsReportedOnceAndTheEarlierDocumentStays) {
  struct Case {
    // The name the message must quote for the figure that set spoils.
    const char* field;
    std::function<void(clsPROBill&, const std::string&)> set;
  };
  const Case cases[] = {
      {"Approved Budget", [](clsPROBill& b, const std::string& v) { b.HBApprovedBudget(v); }},
      {"Budget Drafting", [](clsPROBill& b, const std::string& v) { b.HBBudgetDrafting(v); }},
      {"Budget Process", [](clsPROBill& b, const std::string& v) { b.HBBudgetProcess(v); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ExportWorld t;
    t.Phase("Issue");
    // A bill from elsewhere: the budget figures are texts that are not amounts.
    c.set(t.builder.Bill(), " on ");
    // Has the very name the export would write, so a failed run that emptied or replaced it would
    // show in the content check below.
    t.exports.Write("Precedent H.docx", "an earlier budget");
    EXPECT_FALSE(ExportWordPrecedentH(t.engine, t.builder.Shared()));
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].title, "Precedent H Not Written");
    // The message must quote the value with its spaces kept, for example "Approved Budget" (" on
    // ").
    EXPECT_NE(t.fakes.messages.shown[0].text.find(std::string("\"") + c.field + "\" (\" on \")"), std::string::npos)
        << t.fakes.messages.shown[0].text;
    EXPECT_EQ(t.exports.Names(), "Precedent H.docx");
    EXPECT_EQ(TempFolder::Get(t.exports / "Precedent H.docx"), "an earlier budget");
    EXPECT_EQ(t.fakes.progress.text, "");
  }
}

}  // namespace
}  // namespace qv
