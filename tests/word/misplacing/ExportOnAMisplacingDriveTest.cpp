// The Export to Word of a sample bill, every box ticked, onto a drive that
// misplaces a file written again from its start through the opening that
// wrote it, as FAT through fusefat does for a file of one cluster (4 KB) or
// less, answering that it went well (most templates are that small): every
// document is the very one an export writes on a disk of this machine's,
// into the export folder or onto the desktop instead. On a drive that keeps
// no such rewrite through any opening, a document is either that very one
// or named not written, in a box of its own saying that the drive did not
// keep what was written and in the closing message, and nothing has its
// name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "support/misplacing/MisplacingDrive.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::MisplacingDrive;
using testing::TempFolder;

/// An export of every document of the sample bill (the list of
/// disbursements on one basis) into a folder "Smith" in a place of its own,
/// with a desktop of its own.
struct SampleExport {
  testing::FakeContext fake;
  TempFolder program, data, place, desktop;
  const std::string folder = place / "Smith";
  std::optional<std::string> savedDesktop;

  SampleExport() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    fs::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
    fs::create_directory(folder);
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) savedDesktop = v;
    ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
  }
  ~SampleExport() {
    if (savedDesktop) ::setenv("XDG_DESKTOP_DIR", savedDesktop->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  SampleExport(const SampleExport&) = delete;
  SampleExport& operator=(const SampleExport&) = delete;

  /// Runs the export; where folderGone, the folder goes once the checks
  /// have found it, and every document goes to the desktop instead.
  ExportToWordOutcome Run(bool folderGone) {
    GenerationEngine engine;
    ExportToWordRun run;
    run.engine = &engine;
    run.bill = std::make_shared<clsPROBill>();
    EXPECT_TRUE(run.bill->LoadXML(std::string(QV_TEST_DATA_DIR) + "/golden/usual.re1"));
    run.folder = folder;
    run.writers = ProgramWordWriters();
    run.ticks.fill(true);
    run.ticks[static_cast<std::size_t>(ExportBox::BasedOnEstimate)] = false;
    if (folderGone)
      for (WordWriter& writer : run.writers)
        writer = [real = writer, gone = folder](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
          std::error_code ignored;
          fs::remove_all(gone, ignored);
          return real(g, bill);
        };
    return RunExportToWord(run);
  }
};

/// The documents in a folder, by name.
std::map<std::string, std::string> DocumentsIn(const std::string& folder) {
  std::map<std::string, std::string> documents;
  for (const auto& entry : fs::directory_iterator(folder))
    documents[entry.path().filename().string()] = TempFolder::Get(entry.path().string());
  return documents;
}

TEST(ExportOnAMisplacingDrive, EveryDocumentIsTheOneWrittenOnAnyDiskOrNamedNotWritten) {
  std::map<std::string, std::string> reference;
  {
    SampleExport plain;
    ASSERT_EQ(plain.Run(false).failed, std::vector<std::string>{});
    reference = DocumentsIn(plain.folder);
  }
  ASSERT_EQ(reference.size(), 17u);

  const struct {
    const char* what;
    MisplacingDrive::Openings openings;
    bool onDesktopInstead;
    bool everyOneWritten;
  } cases[] = {
      {"into the export folder, as fusefat", MisplacingDrive::Openings::kTheOneThatWrote, false, true},
      {"onto the desktop instead, as fusefat", MisplacingDrive::Openings::kTheOneThatWrote, true, true},
      {"into the export folder, no opening writing again right", MisplacingDrive::Openings::kEvery, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SampleExport e;
    ExportToWordOutcome outcome;
    int misplaced = 0;
    {
      MisplacingDrive drive(c.openings);
      outcome = e.Run(c.onDesktopInstead);
      misplaced = drive.Misplaced();
    }
    std::map<std::string, bool> failed;
    for (const std::string& title : outcome.failed) failed[DocumentExportName(title, true)] = true;
    EXPECT_EQ(outcome.written.size() + outcome.failed.size(), 17u);
    EXPECT_EQ(failed.empty(), c.everyOneWritten);
    if (!c.everyOneWritten) {
      EXPECT_GE(misplaced, static_cast<int>(failed.size()));
      EXPECT_FALSE(outcome.written.empty()) << "a document of more than a cluster is written right";
    }

    // Each document where it went, the very one, or named not written.
    const std::map<std::string, std::string> written = DocumentsIn(c.onDesktopInstead ? e.desktop.Path() : e.folder);
    for (const auto& [name, bytes] : reference) {
      SCOPED_TRACE(name);
      if (failed.count(name) != 0) {
        EXPECT_EQ(written.count(name), 0u);
      } else {
        EXPECT_TRUE(written.count(name) != 0 && written.at(name) == bytes) << "not the document";
      }
    }
    EXPECT_EQ(written.size(), reference.size() - failed.size());

    // Each one not written in a box of its own, saying why; all of them in
    // the closing message.
    const auto& shown = e.fake.messages.shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Export Complete");
    EXPECT_EQ(shown.size(), failed.size() + 1);
    for (const auto& [name, notWritten] : failed) {
      bool said = false;
      for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        said = said || (shown[i].text.find("The document \"" + name + "\" could not be saved") != std::string::npos &&
                        shown[i].text.find("the drive did not keep what was written") != std::string::npos);
      EXPECT_TRUE(said) << name;
      EXPECT_NE(shown.back().text.find("\r\n" + name + "\r\n"), std::string::npos) << shown.back().text;
    }
  }
}

}  // namespace
}  // namespace qv
