// Document names, the template copy, the writer's run and the two checks
// made before an export.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "model/values/Money.h"
#include "services/mdCustomMessages.h"
#include "model/values/ValueOutOfRange.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdWordAlreadyRunning.h"
#include "word/mdWordExportRun.h"
#include "word/mdWordInstalled.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(DocumentExportName, NumbersTheTitlesOfTheExport) {
  struct Case {
    const char* title;
    bool extension;
    const char* name;
  } cases[] = {
      {"N252", false, "01 - N252"},
      {"N258a", false, "02 - N258a"},
      {"Front Sheet", false, "03 - Front Sheet"},
      {"Bill", false, "04 - Bill"},
      {"CLS Schedule Front Sheet", false, "05 - CLS Schedule Front Sheet"},
      {"CLS Schedule", false, "06 - CLS Schedule"},
      {"Estimate", false, "07 - Estimate"},
      {"Schedules", false, "08 - Schedules"},
      {"Certificates", false, "09 - Certificates"},
      {"Back Sheet", false, "10 - Back Sheet"},
      {"List of Parties", false, "11 - List of Parties"},
      {"Notes", false, "12 - Notes"},
      {"Activity Log", false, "13 - Activity Log"},
      {"List of Disbursements", false, "14 - List of Disbursements"},
      {"List of Replacements", false, "15 - List of Replacements"},
      {"notes", false, "notes"},
      {"Bill", true, "04 - Bill.docx"},
      {"Precedent HB", true, "Precedent HB.docx"},
      {"Precedent H", false, "Precedent H"},
      {"", true, ".docx"},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentExportName(c.title, c.extension), c.name) << c.title;
}

TEST(DocumentExportName, OnlyTheExportsNamesAreDocumentNames) {
  for (const char* good : {"01 - N252", "15 - List of Replacements", "Precedent H", "Precedent HB"})
    EXPECT_TRUE(IsExportDocumentName(good)) << good;
  for (const char* bad : {"", "Bill", "04 - bill", "../04 - Bill", "04 - Bill/..", "Notes"})
    EXPECT_FALSE(IsExportDocumentName(bad)) << bad;
}

/// A program folder with templates, an export folder and a desktop.
struct CopyFixture {
  testing::FakeContext fake;
  TempFolder program, exports, desktop, data;
  std::optional<std::string> savedDesktop;

  CopyFixture() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    fake.log = true;
    fs::create_directory(program / "Templates");
    TempFolder::Put(program / "Templates/Notes.docx", "notes template");
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) savedDesktop = v;
    ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
  }
  ~CopyFixture() {
    if (savedDesktop) ::setenv("XDG_DESKTOP_DIR", savedDesktop->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(data.Path()))
      if (e.is_regular_file()) all += TempFolder::Get(e.path().string());
    return all;
  }
};

TEST(CopyTemplate, ReplacesAnEarlierDocumentAndLogs) {
  CopyFixture f;
  TempFolder::Put(f.exports / "12 - Notes.docx", "earlier export");
  EXPECT_EQ(CopyTemplate("Notes", "12 - Notes", f.exports.Path()), f.exports / "12 - Notes.docx");
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "notes template");
  EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
  EXPECT_TRUE(f.fake.messages.shown.empty());
  const std::string log = f.Log();
  EXPECT_NE(log.find("Begin Export Copy Template"), std::string::npos);
  EXPECT_NE(log.find("End Export Copy Template"), std::string::npos);
}

TEST(CopyTemplate, GoesToTheDesktopWhenTheExportFolderIsMissing) {
  CopyFixture f;
  for (const std::string& folder : {std::string(), f.exports / "gone"}) {
    EXPECT_EQ(CopyTemplate("Notes", "12 - Notes", folder), f.desktop / "12 - Notes.docx") << folder;
    EXPECT_EQ(TempFolder::Get(f.desktop / "12 - Notes.docx"), "notes template");
  }
}

TEST(CopyTemplate, ReplacesALinkAtTheDocumentsNameAndLeavesItsTarget) {
  CopyFixture f;
  TempFolder elsewhere;
  const std::string target = elsewhere.Write("precious.txt", "precious");
  fs::create_symlink(target, f.exports / "12 - Notes.docx");
  EXPECT_EQ(CopyTemplate("Notes", "12 - Notes", f.exports.Path()), f.exports / "12 - Notes.docx");
  EXPECT_FALSE(fs::is_symlink(f.exports / "12 - Notes.docx"));
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "notes template");
  EXPECT_EQ(TempFolder::Get(target), "precious");
}

TEST(CopyTemplate, ReportsWhatCannotBeCopiedAndLeavesNoPartialFile) {
  struct Case {
    const char* what;
    const char* templateName;
    const char* documentName;
    std::function<void(CopyFixture&)> prepare;
    const char* named;  // in the message
  } cases[] = {
      {"missing template", "Schedules", "08 - Schedules", [](CopyFixture&) {}, "\"Schedules\""},
      {"folder at the name", "Notes", "12 - Notes",
       [](CopyFixture& f) { fs::create_directory(f.exports / "12 - Notes.docx"); }, "\"12 - Notes.docx\""},
      {"name outside the table", "Notes", "../12 - Notes", [](CopyFixture&) {}, "\"../12 - Notes\""},
      {"template outside the table", "../Notes", "12 - Notes", [](CopyFixture&) {}, "\"../Notes\""},
  };
  for (const auto& c : cases) {
    CopyFixture f;
    c.prepare(f);
    const std::string before = f.exports.Names();
    EXPECT_EQ(CopyTemplate(c.templateName, c.documentName, f.exports.Path()), "") << c.what;
    ASSERT_EQ(f.fake.messages.shown.size(), 1u) << c.what;
    EXPECT_NE(f.fake.messages.shown[0].text.find(c.named), std::string::npos) << f.fake.messages.shown[0].text;
    EXPECT_EQ(f.exports.Names(), before) << c.what;
    EXPECT_EQ(f.desktop.Names(), "") << c.what;
  }
}

TEST(CopyTemplate, ReportsAFolderThatTakesNoNewFile) {
  // Whoever asks: the superuser too.
  CopyFixture f;
  EXPECT_EQ(CopyTemplate("Notes", "12 - Notes", "/proc"), "");
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_NE(f.fake.messages.shown[0].text.find("12 - Notes.docx"), std::string::npos);
  EXPECT_EQ(f.desktop.Names(), "");
}

TEST(CopyTemplate, ReportsAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  CopyFixture f;
  fs::permissions(f.exports.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(CopyTemplate("Notes", "12 - Notes", f.exports.Path()), "");
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_NE(f.fake.messages.shown[0].text.find("12 - Notes.docx"), std::string::npos);
  fs::permissions(f.exports.Path(), fs::perms::owner_all);
  EXPECT_EQ(f.exports.Names(), "");
}

TEST(WordExportRun, CopiesOpensWritesAndSaves) {
  CopyFixture f;
  testing::DocxFixture docx;
  docx.Write(f.program / "Templates/Notes.docx");
  std::string progressWhileWriting;
  WordExportSteps steps;
  steps.name = "Notes";
  steps.title = "Notes";
  steps.templateName = "Notes";
  steps.exportPath = f.exports.Path();
  steps.fontName = "Arial";
  steps.onePiece = true;
  steps.write = [&](clsMSWord& word) {
    progressWhileWriting = f.fake.progress.text + " " + std::to_string(f.fake.progress.value) + "/" +
                           std::to_string(f.fake.progress.max);
    word.SetText("A note", false, false, false, false);
  };
  EXPECT_TRUE(RunWordExport(steps));
  EXPECT_EQ(progressWhileWriting, "Exporting Notes to Word 1/1");
  EXPECT_EQ(f.fake.progress.text, "");
  EXPECT_EQ(testing::DumpDocx(f.exports / "12 - Notes.docx"), "A note\n");
  const std::string log = f.Log();
  EXPECT_LT(log.find("Begin Word Export Notes"), log.find("Begin Export Copy Template"));
  EXPECT_LT(log.find("End Export Copy Template"), log.find("End Word Export Notes"));
}

TEST(WordExportRun, AMissingTemplateWritesNothingAndTheRunGoesOn) {
  CopyFixture f;
  bool wrote = false;
  WordExportSteps steps;
  steps.name = "N258a";
  steps.logName = "N258A";
  steps.title = "N258a";
  steps.templateName = "N258a";
  steps.exportPath = f.exports.Path();
  steps.write = [&](clsMSWord&) { wrote = true; };
  EXPECT_FALSE(RunWordExport(steps));
  EXPECT_FALSE(wrote);
  EXPECT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.exports.Names(), "");
  EXPECT_NE(f.Log().find("End Word Export N258A"), std::string::npos);
}

TEST(WordExportRun, ADocumentNotReadyIsNeitherCopiedNorWritten) {
  CopyFixture f;
  std::string order;
  WordExportSteps steps;
  steps.name = "Notes";
  steps.title = "Notes";
  steps.templateName = "Notes";
  steps.exportPath = f.exports.Path();
  steps.makeList = [&] { order += "list "; };
  steps.ready = [&] {
    order += "ready ";
    return false;
  };
  steps.write = [&](clsMSWord&) { order += "write "; };
  EXPECT_FALSE(RunWordExport(steps));
  EXPECT_EQ(order, "list ready ");
  EXPECT_EQ(f.exports.Names(), "");
  EXPECT_EQ(f.fake.progress.text, "");
  EXPECT_NE(f.Log().find("End Word Export Notes"), std::string::npos);
}

TEST(WordExportRun, ADocumentTheBillCannotGiveLeavesNoneUnderItsName) {
  enum class Where { List, Ready, Write };
  struct Case {
    const char* name;
    Where where;
    std::function<void()> fail;  // empty: the document is not ready
    bool customReport;
    const char* shown;  // the message's title, or null when none
    bool thrown;
  } cases[] = {
      {"not ready", Where::Ready, nullptr, false, nullptr, false},
      {"money too large making the list", Where::List, [] { throw MoneyOverflow(); }, false, "Generation Error",
       false},
      {"money too large writing", Where::Write, [] { throw MoneyOverflow(); }, false, "Generation Error", false},
      {"the writer's own report", Where::Write, [] { throw MoneyOverflow(); }, true, "Too Large", false},
      {"a fault of the program is thrown on", Where::Write, [] { throw std::logic_error("fault"); }, false,
       nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyFixture f;
    testing::DocxFixture docx;
    docx.Write(f.program / "Templates/Notes.docx");
    f.exports.Write("12 - Notes.docx", "an earlier export");
    WordExportSteps steps;
    steps.name = "Notes";
    steps.title = "Notes";
    steps.templateName = "Notes";
    steps.exportPath = f.exports.Path();
    steps.makeList = [&] {
      if (c.where == Where::List) c.fail();
    };
    steps.ready = [&] { return c.where != Where::Ready; };
    steps.write = [&](clsMSWord& word) {
      word.SetText("Half", false, false, false, false);
      ExportProgress(steps, 1, 2);
      c.fail();
    };
    if (c.customReport)
      steps.reportTooLarge = [&](const std::overflow_error&) {
        ShowCustomMessage("Notes too large", "Too Large", MessageButtons::OK, MessageCategory::Error);
      };
    bool thrown = false;
    try {
      EXPECT_FALSE(RunWordExport(steps));
    } catch (const std::logic_error&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(f.exports.Names(), "");
    if (c.shown) {
      ASSERT_EQ(f.fake.messages.shown.size(), 1u);
      EXPECT_EQ(f.fake.messages.shown[0].title, c.shown);
    } else {
      EXPECT_TRUE(f.fake.messages.shown.empty());
    }
    EXPECT_EQ(f.fake.progress.text, "");
    EXPECT_NE(f.Log().find("End Word Export Notes"), std::string::npos);
  }
  // A whole number too large is reported naming its entry.
  CopyFixture f;
  pugi::xml_document entry;
  const pugi::xml_node attendance = entry.append_child("attendance");
  WordExportSteps steps;
  steps.name = steps.title = "Notes";
  steps.exportPath = f.exports.Path();
  steps.makeList = [&] { throw ValueOutOfRange(attendance, "Units", "99999999999999999999"); };
  EXPECT_FALSE(RunWordExport(steps));
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.fake.messages.shown[0].title, "Generation Error");
  EXPECT_NE(f.fake.messages.shown[0].text.find("99999999999999999999"), std::string::npos)
      << f.fake.messages.shown[0].text;
}

TEST(WordInstalled, NeedsEveryTemplateAsADocument) {
  CopyFixture f;
  testing::DocxFixture docx;
  for (const auto& name : WordTemplateNames()) docx.Write(f.program / ("Templates/" + name + ".docx"));
  EXPECT_TRUE(WordInstalled());
  TempFolder::Put(f.program / "Templates/Notes.docx", "not a document");
  EXPECT_FALSE(WordInstalled());
  fs::remove(f.program / "Templates/Notes.docx");
  EXPECT_FALSE(WordInstalled());
}

TEST(WordAlreadyRunning, SeesTheLockFilesBesideTheDocuments) {
  struct Case {
    const char* lock;
    bool running;
  } cases[] = {
      {".~lock.04 - Bill.docx#", true},
      {"~$04 - Bill.docx", true},
      {"~$ - Bill.docx", true},
      {".~lock.12 - Notes.docx#", false},
      {"~$12 - Notes.docx", false},
      {"04 - Bill.docx", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.Write(c.lock, "");
    EXPECT_EQ(WordAlreadyRunning(folder.Path(), {"01 - N252.docx", "04 - Bill.docx"}), c.running) << c.lock;
  }
}

}  // namespace
}  // namespace qv
