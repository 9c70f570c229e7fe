// The export run behind the Export to Word dialog: its checks, the order of
// the writers, the activity log and the closing message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "files/mdFileIO.h"
#include "files/mdTemporaryFiles.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"

namespace qv {
namespace {

using testing::TempFolder;

/// A document put into the export folder.
PlacedDocument InFolder(const std::string& path) {
  PlacedDocument document;
  document.path = path;
  return document;
}

// A run whose writers record their slot and answer as told.
struct RunFixture {
  testing::FakeContext context;
  TempFolder folder;
  GenerationEngine engine;
  std::shared_ptr<clsPROBill> bill = std::make_shared<clsPROBill>();
  std::vector<std::string> calls;
  std::vector<bool> enabled;
  ExportToWordRun run;

  RunFixture() {
    run.engine = &engine;
    run.bill = bill;
    run.folder = folder.Path();
    run.setEnabled = [this](bool on) { enabled.push_back(on); };
    for (std::size_t i = 0; i < kWordWriterCount; ++i) {
      const auto slot = static_cast<WordWriterSlot>(i);
      run.writers[i] = [this, slot](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult {
        calls.push_back(WriterDocumentTitle(slot) + std::string(slot == WordWriterSlot::DisbursementsOnEstimate
                                                                    ? " (2)"
                                                                    : slot == WordWriterSlot::DisbursementsOnBill
                                                                          ? " (0)"
                                                                          : ""));
        return InFolder(folder / DocumentExportName(WriterDocumentTitle(slot), true));
      };
    }
  }
  void Tick(std::initializer_list<ExportBox> boxes) {
    for (ExportBox box : boxes) run.ticks[static_cast<std::size_t>(box)] = true;
  }
  void TickAll() { run.ticks.fill(true); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& shown : context.messages.shown) titles.push_back(shown.title);
    return titles;
  }
  std::vector<std::string> Activity() const {
    std::vector<std::string> entries;
    for (const auto& item : bill->ActivityLogItemsCollection()) entries.push_back(item->Text());
    return entries;
  }
};

TEST(ExportToWordRun, ChecksStopInTheirOrderBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    bool lockFile;
    bool badFolder;
    bool dibsWithoutBasis;
    bool existing;
    std::vector<MessageResult> answers;
    std::vector<std::string> titles;
    bool ran;
  } cases[] = {
      {"open document, cancelled", true, false, false, false, {MessageResult::Cancel}, {"Word Instances"}, false},
      {"open document, OK", true, false, false, false, {MessageResult::OK}, {"Word Instances", "Export Complete"}, true},
      {"folder gone", false, true, false, false, {}, {"Export Path"}, false},
      {"folder gone comes before the basis", false, true, true, false, {}, {"Export Path"}, false},
      {"no basis", false, false, true, false, {}, {"List of Disbursements"}, false},
      {"overwrite cancelled", false, false, false, true, {MessageResult::Cancel}, {"Overwrite?"}, false},
      {"overwrite accepted", false, false, false, true, {MessageResult::OK}, {"Overwrite?", "Export Complete"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.Tick({ExportBox::Bill});
    if (c.dibsWithoutBasis) f.Tick({ExportBox::ListOfDibs});
    if (c.lockFile) f.folder.Write(".~lock.04 - Bill.docx#", "x");
    if (c.existing) f.folder.Write("04 - Bill.docx", "old");
    if (c.badFolder) f.run.folder = f.folder / "gone";
    for (MessageResult answer : c.answers) f.context.messages.answers.push_back(answer);
    const ExportToWordOutcome outcome = RunExportToWord(f.run);
    EXPECT_EQ(f.Titles(), c.titles);
    EXPECT_EQ(outcome.ran, c.ran);
    EXPECT_EQ(f.calls.size(), c.ran ? 1U : 0U);
    EXPECT_EQ(f.enabled, c.ran ? std::vector<bool>({false, true}) : std::vector<bool>());
  }
}

TEST(ExportToWordRun, TheOpenDocumentsAndTheOverwrittenOnesAreNamed) {
  RunFixture f;
  f.Tick({ExportBox::Bill, ExportBox::PrecedentH, ExportBox::Estimate});
  f.folder.Write(".~lock.04 - Bill.docx#", "x");
  for (const char* name : {"Precedent H.docx", "04 - Bill.docx", "06 - CLS Schedule.docx", "Precedent HB.docx"})
    f.folder.Write(name, "old");
  RunExportToWord(f.run);
  ASSERT_EQ(f.context.messages.shown.size(), 3U);
  const auto& open = f.context.messages.shown[0];
  EXPECT_NE(open.text.find("04 - Bill.docx\r\n"), std::string::npos);
  EXPECT_EQ(open.text.find("Precedent H.docx"), std::string::npos);
  EXPECT_EQ(open.buttons, MessageButtons::OKCancel);
  EXPECT_NE(open.text.find("Click OK to continue."), std::string::npos);
  // Only ticked documents whose file exists, in the question's order.
  EXPECT_EQ(f.context.messages.shown[1].text,
            "The following file(s) will be overwritten:\r\n\r\nPrecedent H.docx\r\n04 - Bill.docx\r\n");
  EXPECT_EQ(f.context.messages.shown[1].category, MessageCategory::Question);
}

TEST(ExportToWordRun, WritersRunInTheirOrderAndTheLogFollowsTheWrittenOnes) {
  RunFixture f;
  f.TickAll();
  const ExportToWordOutcome outcome = RunExportToWord(f.run);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"Precedent H", "Precedent HB", "Front Sheet", "CLS Schedule Front Sheet",
                                                "Back Sheet", "N252", "N258a", "Bill", "CLS Schedule", "Estimate",
                                                "Schedules", "Certificates", "List of Parties", "Notes",
                                                "Activity Log", "List of Disbursements (0)",
                                                "List of Disbursements (2)", "List of Replacements"}));
  EXPECT_EQ(outcome.failed.size(), 0U);
  EXPECT_EQ(f.Activity(),
            (std::vector<std::string>{"Front Sheet Exported to Word", "CLS Schedule Front Sheet Exported to Word",
                                      "Back Sheet Exported to Word", "N252 Exported to Word",
                                      "N258a Exported to Word", "Bill Exported to Word",
                                      "CLS Schedule Exported to Word", "Estimate Exported to Word",
                                      "Schedules Exported to Word", "Certificates Exported to Word",
                                      "List of Parties Exported to Word", "Notes Exported to Word",
                                      "Activity Log Exported to Word", "List of Disbursements Exported to Word",
                                      "List of Disbursements Exported to Word",
                                      "List of Replacements Exported to Word"}));
  ASSERT_EQ(f.context.messages.shown.size(), 1U);
  EXPECT_EQ(f.context.messages.shown[0].text, "Exporting is complete.");
  EXPECT_EQ(f.context.messages.shown[0].category, MessageCategory::Notice);
}

TEST(ExportToWordRun, TheBasisChoosesTheListOfDisbursements) {
  for (ExportBox basis : {ExportBox::BasedOnBill, ExportBox::BasedOnEstimate}) {
    RunFixture f;
    f.Tick({ExportBox::ListOfDibs, basis});
    RunExportToWord(f.run);
    EXPECT_EQ(f.calls, std::vector<std::string>{basis == ExportBox::BasedOnBill ? "List of Disbursements (0)"
                                                                                : "List of Disbursements (2)"});
  }
  RunFixture f;
  f.Tick({ExportBox::BasedOnBill, ExportBox::BasedOnEstimate});  // no list wanted
  RunExportToWord(f.run);
  EXPECT_TRUE(f.calls.empty());
}

TEST(ExportToWordRun, NothingTickedWritesNothingAndSaysSo) {
  RunFixture f;
  RunExportToWord(f.run);
  EXPECT_TRUE(f.calls.empty());
  EXPECT_TRUE(f.Activity().empty());
  EXPECT_EQ(f.Titles(), std::vector<std::string>{"Export Complete"});
  EXPECT_EQ(f.context.messages.shown[0].text, "Exporting is complete.");
}

TEST(ExportToWordRun, FailedAndThrowingWritersAreNamedAndGetNoEntry) {
  RunFixture f;
  f.Tick({ExportBox::FrontSheet, ExportBox::Bill, ExportBox::Estimate, ExportBox::Schedules});
  f.run.writers[static_cast<std::size_t>(WordWriterSlot::Bill)] =
      [](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult { return std::nullopt; };
  f.run.writers[static_cast<std::size_t>(WordWriterSlot::Estimate)] =
      [](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult {
    throw std::runtime_error("broken");
  };
  f.context.progress.value = 7;
  const ExportToWordOutcome outcome = RunExportToWord(f.run);
  EXPECT_EQ(outcome.written, (std::vector<std::string>{"Front Sheet", "Schedules"}));
  EXPECT_EQ(outcome.failed, (std::vector<std::string>{"Bill", "Estimate"}));
  EXPECT_EQ(f.Activity(),
            (std::vector<std::string>{"Front Sheet Exported to Word", "Schedules Exported to Word"}));
  ASSERT_EQ(f.context.messages.shown.size(), 1U);
  EXPECT_EQ(f.context.messages.shown[0].text,
            "Exporting has finished, but the following document(s) could not be written:\r\n\r\n04 - Bill.docx\r\n"
            "07 - Estimate.docx\r\n");
  EXPECT_EQ(f.context.messages.shown[0].category, MessageCategory::Error);
  EXPECT_EQ(f.enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(f.context.progress.value, 0);
}

/// The program's own writers and templates, the sample bill, an export
/// folder "Smith" in a place of its own and a desktop.
struct RealRun {
  testing::FakeContext context;
  TempFolder program, data, place, desktop;
  GenerationEngine engine;
  ExportToWordRun run;
  std::optional<std::string> savedDesktop;
  const std::string folder = place / "Smith";
  const std::string moved = place / "Smith (moved)";

  RealRun() {
    context.context.ProgramFolder = program.Path();
    context.context.DataFolder = data.Path();
    std::filesystem::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
    std::filesystem::create_directory(folder);
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) savedDesktop = v;
    ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
    run.engine = &engine;
    run.bill = std::make_shared<clsPROBill>();
    run.bill->LoadXML(std::string(QV_TEST_DATA_DIR) + "/golden/usual.re1");
    run.folder = folder;
    run.writers = ProgramWordWriters();
    for (ExportBox box : {ExportBox::PrecedentH, ExportBox::Bill, ExportBox::Estimate, ExportBox::Notes})
      run.ticks[static_cast<std::size_t>(box)] = true;
  }
  ~RealRun() {
    SetFileFaultHook(nullptr);
    if (savedDesktop) ::setenv("XDG_DESKTOP_DIR", savedDesktop->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  /// Runs something just before a writer does.
  void Before(WordWriterSlot slot, std::function<void()> what) {
    WordWriter& writer = run.writers[static_cast<std::size_t>(slot)];
    writer = [real = writer, what](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
      what();
      return real(g, bill);
    };
  }
  /// The folder is moved away, as a synced folder is, before a writer runs.
  void FolderMovedBefore(WordWriterSlot slot) {
    Before(slot, [this] { std::filesystem::rename(folder, moved); });
  }
  /// The folder is moved away the very moment the document name is renamed
  /// into it (the test seam's step "rename"), and then, where given, after
  /// is done with its path.
  void FolderMovedAsRenamedInto(const std::string& name, std::function<void(const std::string&)> after) {
    SetFileFaultHook([this, document = folder + "/" + name, after, done = false](std::string_view step,
                                                                                 const std::string& path) mutable {
      if (step == "rename" && path == document && !std::exchange(done, true)) {
        std::filesystem::rename(folder, moved);
        if (after) after(folder);
      }
      return 0;
    });
  }
  /// The disk is full whenever the document's file is written.
  static void DiskFullFor(const std::string& document) {
    SetFileFaultHook([document](std::string_view step, const std::string& path) {
      return step == "write" && path.find(document) != std::string::npos ? ENOSPC : 0;
    });
  }
};

/// A folder that takes no new file, whoever asks, the superuser too.
constexpr const char* kNoNewFiles = "/proc";

/// Why a new file cannot be made in folder, in the platform's words.
std::string RefusalOf(const std::string& folder) {
  const std::string probe = folder + "/.probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return MakeFileError(errno).description;
  ::close(fd);
  ::unlink(probe.c_str());
  return "(takes new files)";
}

TEST(ExportToWordRun, TheClosingMessageSaysWhereTheDocumentsWentAndNamesThoseNotWritten) {
  const std::string inFolder = "\r\nThe following document(s) were written to the export folder:\r\n\r\nPrecedent H.docx\r\n";
  const auto folderGone = [](const RealRun& r, std::initializer_list<const char*> names) {
    std::string text = "The export folder could no longer be found while exporting:\r\n\r\n" + r.folder +
                       "\r\n\r\nThe following document(s) were written to the desktop instead:\r\n\r\n";
    for (const char* name : names) text += r.desktop / name + "\r\n";
    return text;
  };
  // A document that went with the folder, moved away, by its path there,
  // with what stands at the folder's path now.
  const auto wentWithIt = [](const RealRun& r, const std::string& name, const std::string& there) {
    return "\r\nThe following document(s) were written into the export folder as it was moved away, and went "
           "with it:\r\n\r\n" +
           (std::filesystem::canonical(r.moved) / name).string() + " (" + there + " stands at " + r.folder +
           " now)\r\n";
  };
  struct Case {
    const char* name;
    std::function<void(RealRun&)> happen;
    std::vector<std::string> titles;
    const char* notSaved;  // named by the error box, or null
    std::function<std::string(const RealRun&)> closing;
    MessageCategory category;
    const char* inFolderNow;  // the export folder (where it went) afterwards
    const char* onDesktop;
  } cases[] = {
      {"the folder moved before the bill",
       [](RealRun& r) { r.FolderMovedBefore(WordWriterSlot::Bill); }, {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\n" +
                folderGone(r, {"04 - Bill.docx", "07 - Estimate.docx", "12 - Notes.docx"}) + inFolder;
       },
       MessageCategory::Notice, "Precedent H.docx", "04 - Bill.docx|07 - Estimate.docx|12 - Notes.docx"},
      {"the folder moved before the bill, the bill's copy taken from the desktop before it is put in place",
       [](RealRun& r) {
         r.FolderMovedBefore(WordWriterSlot::Bill);
         const std::string bill = r.desktop / "04 - Bill.docx";
         SetFileFaultHook([bill, desktop = r.desktop.Path(), taken = false](std::string_view step,
                                                                            const std::string& path) mutable {
           if (step == "rename" && path == bill && !std::exchange(taken, true))
             for (const auto& entry : std::filesystem::directory_iterator(desktop))
               if (entry.path().filename().string().starts_with(".04 - Bill.docx.")) std::filesystem::remove(entry);
           return 0;
         });
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\n" +
                folderGone(r, {"04 - Bill.docx", "07 - Estimate.docx", "12 - Notes.docx"}) + inFolder;
       },
       MessageCategory::Notice, "Precedent H.docx", "04 - Bill.docx|07 - Estimate.docx|12 - Notes.docx"},
      {"the disk full while the bill is saved",
       [](RealRun& r) {
         TempFolder::Put(r.folder + "/04 - Bill.docx", "an earlier bill");
         RealRun::DiskFullFor("04 - Bill.docx");
       },
       {"Overwrite?", "Word Automation Error", "Export Complete"}, "04 - Bill.docx",
       [](const RealRun&) {
         return std::string("Exporting has finished, but the following document(s) could not be written:\r\n\r\n"
                            "04 - Bill.docx\r\n");
       },
       MessageCategory::Error, "04 - Bill.docx|07 - Estimate.docx|12 - Notes.docx|Precedent H.docx", ""},
      {"the folder moved, then the desktop full for the estimate",
       [](RealRun& r) {
         r.FolderMovedBefore(WordWriterSlot::Bill);
         RealRun::DiskFullFor("07 - Estimate.docx");
       },
       {"Word Automation Error", "Export Complete"}, "07 - Estimate.docx",
       [&](const RealRun& r) {
         return "Exporting has finished, but the following document(s) could not be written:\r\n\r\n"
                "07 - Estimate.docx\r\n\r\n" +
                folderGone(r, {"04 - Bill.docx", "12 - Notes.docx"}) + inFolder;
       },
       MessageCategory::Error, "Precedent H.docx", "04 - Bill.docx|12 - Notes.docx"},
      // Nobody was asked about the desktop: what is there stays, and the
      // new documents take names of their own beside it.
      // The desktop refusing the documents too is said once, in the closing
      // message, with the folder that went and each document.
      {"the folder moved before the bill, onto a desktop that takes no new file",
       [](RealRun& r) {
         ::setenv("XDG_DESKTOP_DIR", kNoNewFiles, 1);
         r.FolderMovedBefore(WordWriterSlot::Bill);
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         const std::string desktop = kNoNewFiles, why = ": " + RefusalOf(desktop) + "\r\n";
         return "Exporting has finished, but the following document(s) could not be written:\r\n\r\n"
                "04 - Bill.docx\r\n07 - Estimate.docx\r\n12 - Notes.docx\r\n\r\n"
                "The export folder could no longer be found while exporting:\r\n\r\n" +
                r.folder +
                "\r\n\r\nThe following document(s) could not be written to the desktop either:\r\n\r\n" +
                desktop + "/04 - Bill.docx" + why + desktop + "/07 - Estimate.docx" + why + desktop +
                "/12 - Notes.docx" + why + inFolder;
       },
       MessageCategory::Error, "Precedent H.docx", ""},
      {"the folder moved before the bill, the desktop read-only for the estimate",
       [](RealRun& r) {
         r.FolderMovedBefore(WordWriterSlot::Bill);
         const std::string estimate = r.desktop / "07 - Estimate.docx";
         SetFileFaultHook([estimate](std::string_view step, const std::string& path) {
           return step == "rename" && path == estimate ? EROFS : 0;
         });
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting has finished, but the following document(s) could not be written:\r\n\r\n"
                "07 - Estimate.docx\r\n\r\n" +
                folderGone(r, {"04 - Bill.docx", "12 - Notes.docx"}) +
                "\r\nThe following document(s) could not be written to the desktop either:\r\n\r\n" +
                r.desktop / "07 - Estimate.docx" + ": " + MakeFileError(EROFS).description + "\r\n" + inFolder;
       },
       MessageCategory::Error, "Precedent H.docx", "04 - Bill.docx|12 - Notes.docx"},
      {"the folder moved before the bill, onto documents of other cases on the desktop",
       [](RealRun& r) {
         r.desktop.Write("04 - Bill.docx", "the bill of Jones v Brown, edited by hand");
         r.desktop.Write("07 - Estimate.docx", "the estimate of Jones v Brown");
         r.desktop.Write("07 - Estimate (2).docx", "the estimate of Green v Black");
         r.FolderMovedBefore(WordWriterSlot::Bill);
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\nThe export folder could no longer be found while exporting:\r\n\r\n" +
                r.folder + "\r\n\r\nThe following document(s) were written to the desktop instead:\r\n\r\n" +
                r.desktop / "04 - Bill (2).docx" + " (04 - Bill.docx, already on the desktop, is left as it was)\r\n" +
                r.desktop / "07 - Estimate (3).docx" +
                " (07 - Estimate.docx, already on the desktop, is left as it was)\r\n" + r.desktop / "12 - Notes.docx" +
                "\r\n" + inFolder;
       },
       MessageCategory::Notice, "Precedent H.docx",
       "04 - Bill (2).docx|04 - Bill.docx|07 - Estimate (2).docx|07 - Estimate (3).docx|07 - Estimate.docx|"
       "12 - Notes.docx"},
      // The folder moved away the very moment the bill is renamed into it:
      // the bill went with it, and the message says where it is now and
      // what stands at the folder's path, never that it is there.
      {"the folder moved away as the bill is renamed into it",
       [](RealRun& r) { r.FolderMovedAsRenamedInto("04 - Bill.docx", nullptr); }, {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\n" + folderGone(r, {"07 - Estimate.docx", "12 - Notes.docx"}) +
                wentWithIt(r, "04 - Bill.docx", "nothing") + inFolder;
       },
       MessageCategory::Notice, "04 - Bill.docx|Precedent H.docx", "07 - Estimate.docx|12 - Notes.docx"},
      {"the folder moved away as the bill is renamed into it, and another put in its place",
       [](RealRun& r) {
         r.FolderMovedAsRenamedInto("04 - Bill.docx", [](const std::string& folder) {
           std::filesystem::create_directory(folder);
         });
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\nThe export folder could no longer be found while exporting:\r\n\r\n" +
                r.folder + "\r\n" + wentWithIt(r, "04 - Bill.docx", "another folder") +
                "\r\nThe following document(s) were written to the export folder:\r\n\r\nPrecedent H.docx\r\n"
                "07 - Estimate.docx\r\n12 - Notes.docx\r\n";
       },
       MessageCategory::Notice, "04 - Bill.docx|Precedent H.docx", ""},
      {"the folder moved away as the bill is renamed into it, and a file put at its path",
       [](RealRun& r) {
         r.FolderMovedAsRenamedInto("04 - Bill.docx", [](const std::string& folder) {
           TempFolder::Put(folder, "a file of another's");
         });
       },
       {"Export Complete"}, nullptr,
       [&](const RealRun& r) {
         return "Exporting is complete.\r\n\r\n" + folderGone(r, {"07 - Estimate.docx", "12 - Notes.docx"}) +
                wentWithIt(r, "04 - Bill.docx", "a file") + inFolder;
       },
       MessageCategory::Notice, "04 - Bill.docx|Precedent H.docx", "07 - Estimate.docx|12 - Notes.docx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RealRun r;
    c.happen(r);
    std::map<std::string, std::string> onDesktopBefore;
    for (const auto& e : std::filesystem::directory_iterator(r.desktop.Path()))
      onDesktopBefore[e.path()] = TempFolder::Get(e.path());
    const ExportToWordOutcome outcome = RunExportToWord(r.run);
    SetFileFaultHook(nullptr);
    std::vector<std::string> titles;
    for (const auto& shown : r.context.messages.shown) titles.push_back(shown.title);
    ASSERT_EQ(titles, c.titles);
    if (c.notSaved) {
      // The error box names the document and where it was to go.
      const std::string& box = r.context.messages.shown[titles.size() - 2].text;
      const std::string where = std::filesystem::exists(r.moved) ? r.desktop.Path() : r.folder;
      EXPECT_NE(box.find("\"" + std::string(c.notSaved) + "\" could not be saved to " + where +
                         ": No space left on device"),
                std::string::npos)
          << box;
    }
    EXPECT_EQ(r.context.messages.shown.back().text, c.closing(r));
    EXPECT_EQ(r.context.messages.shown.back().category, c.category);
    EXPECT_EQ(outcome.written.size() + outcome.failed.size(), 4u);
    // The documents where the message says, an earlier one kept whole, and
    // no copy left behind.
    EXPECT_EQ(TempFolder::Names(std::filesystem::exists(r.moved) ? r.moved : r.folder), c.inFolderNow);
    EXPECT_EQ(r.desktop.Names(), c.onDesktop);
    if (c.notSaved && std::string(c.notSaved) == "04 - Bill.docx") {
      EXPECT_EQ(TempFolder::Get(r.folder + "/04 - Bill.docx"), "an earlier bill");
    }
    // Whatever was on the desktop is there byte for byte, and what went
    // there is a new document beside it.
    for (const auto& [path, bytes] : onDesktopBefore) EXPECT_EQ(TempFolder::Get(path), bytes) << path;
    for (const PlacedDocument& document : outcome.onDesktopInstead) {
      EXPECT_EQ(onDesktopBefore.count(document.path), 0u) << document.path;
      EXPECT_NE(testing::DumpDocx(document.path), "") << document.path;
    }
  }
}

// The overwrite question lists exactly what the export then replaces: a
// file, or a link at the document's name whatever it points to (nothing
// there, a file or a folder), which the document takes the place of,
// leaving what the link points to as it was; not a folder, which the export
// refuses and keeps.
TEST(ExportToWordRun, TheOverwriteQuestionListsExactlyWhatIsReplaced) {
  namespace fs = std::filesystem;
  const std::string bill = "04 - Bill.docx";
  const struct {
    const char* what;
    std::function<void(const RealRun&, const std::string& at)> put;
    bool replaced;
  } cases[] = {
      {"a file", [](const RealRun&, const std::string& at) { TempFolder::Put(at, "an earlier bill"); }, true},
      {"a folder", [](const RealRun&, const std::string& at) { fs::create_directory(at); }, false},
      {"a link to nothing",
       [](const RealRun& r, const std::string& at) { fs::create_symlink(r.place / "gone.docx", at); }, true},
      {"a link to a file",
       [](const RealRun& r, const std::string& at) {
         fs::create_symlink(r.place.Write("elsewhere.docx", "another case's bill"), at);
       },
       true},
      {"a link to a folder",
       [](const RealRun& r, const std::string& at) {
         fs::create_directory(r.place / "elsewhere");
         fs::create_directory_symlink(r.place / "elsewhere", at);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RealRun r;
    r.run.ticks = {};
    r.run.ticks[static_cast<std::size_t>(ExportBox::Bill)] = true;
    r.run.ticks[static_cast<std::size_t>(ExportBox::Estimate)] = true;
    const std::string at = r.folder + "/" + bill;
    c.put(r, at);
    const fs::file_status before = fs::symlink_status(at);
    const ExportToWordOutcome outcome = RunExportToWord(r.run);
    ASSERT_FALSE(r.context.messages.shown.empty());
    const auto& first = r.context.messages.shown.front();
    if (c.replaced) {
      EXPECT_EQ(first.title, "Overwrite?");
      EXPECT_EQ(first.text, "The following file(s) will be overwritten:\r\n\r\n" + bill + "\r\n");
      // The new bill stands at the name, a file of its own.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
      EXPECT_NE(testing::DumpDocx(at), "");
      EXPECT_EQ(outcome.failed, std::vector<std::string>());
    } else {
      EXPECT_NE(first.title, "Overwrite?") << first.text;
      EXPECT_EQ(fs::symlink_status(at).type(), before.type());
      EXPECT_EQ(outcome.failed, std::vector<std::string>{"Bill"});
    }
    // What a link pointed to is as it was.
    EXPECT_FALSE(fs::exists(r.place / "gone.docx"));
    if (fs::exists(r.place / "elsewhere.docx")) {
      EXPECT_EQ(TempFolder::Get(r.place / "elsewhere.docx"), "another case's bill");
    }
    if (fs::exists(r.place / "elsewhere")) {
      EXPECT_TRUE(fs::is_empty(r.place / "elsewhere"));
    }
  }
}

// The export folder goes at any step of a document's life: before its copy
// is made in the folder, once it is made, opened, written or saved, or just
// before it is put in place; moved away (as a synced folder is), removed
// with what it holds, or with another folder put at its path. Every
// document is written all the same: the one whose copy the folder took
// with it goes to the desktop, and so do those after it, unless another
// folder stands at the export path by then; the user is told once, in the
// closing message, and nothing hidden stays anywhere. A folder emptied
// while it stays (a removal that could not take the folder itself) loses
// what was in it, the copy in hand too, yet the document in hand is put
// in place there with those after it.
TEST(ExportToWordRun, TheExportFolderGoneAtAnyStepOfADocumentSendsItToTheDesktop) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void(RealRun&)> take;
    bool keepsWhatItHolds;  // a document put in place before stays in it
    bool newFolder;         // a folder stands at the export path afterwards
    bool stays;             // it is the same folder still
  } ways[] = {
      {"moved away", [](RealRun& r) { fs::rename(r.folder, r.moved); }, true, false, false},
      {"removed", [](RealRun& r) { fs::remove_all(r.folder); }, false, false, false},
      {"another in its place",
       [](RealRun& r) {
         fs::rename(r.folder, r.moved);
         fs::create_directory(r.folder);
       },
       true, true, false},
      {"emptied",
       [](RealRun& r) {
         for (const auto& entry : fs::directory_iterator(r.folder)) fs::remove_all(entry.path());
       },
       false, true, true},
  };
  // Two documents: the folder goes while the first is written, or after it
  // was put in place, while the second is.
  const auto twoDocuments = [](RealRun& r) {
    r.run.ticks = {};
    for (ExportBox box : {ExportBox::ListOfParties, ExportBox::Notes})
      r.run.ticks[static_cast<std::size_t>(box)] = true;
  };
  const std::vector<std::string> documents = {"11 - List of Parties.docx", "12 - Notes.docx"};
  // The steps that reach into the export folder, in an export where it
  // stays.
  std::vector<std::string> steps;
  {
    RealRun r;
    twoDocuments(r);
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      if (path.starts_with(r.folder + "/")) steps.emplace_back(step);
      return 0;
    });
    RunExportToWord(r.run);
    SetFileFaultHook(nullptr);
  }
  ASSERT_EQ(steps.size() % documents.size(), 0u);
  const std::size_t stepsOfADocument = steps.size() / documents.size();
  ASSERT_GE(stepsOfADocument, 5u);
  for (const auto& way : ways) {
    for (std::size_t at = 0; at < steps.size(); ++at) {
      SCOPED_TRACE(std::string(way.what) + " at step " + std::to_string(at) + " (" + steps[at] + ")");
      RealRun r;
      twoDocuments(r);
      std::size_t seen = 0;
      SetFileFaultHook([&](std::string_view, const std::string& path) {
        if (path.starts_with(r.folder + "/") && seen++ == at) way.take(r);
        return 0;
      });
      const ExportToWordOutcome outcome = RunExportToWord(r.run);
      SetFileFaultHook(nullptr);
      EXPECT_EQ(outcome.failed, std::vector<std::string>{});
      std::string shown;
      for (const auto& message : r.context.messages.shown) shown += message.title + ": " + message.text + "\n";
      ASSERT_EQ(r.context.messages.shown.size(), 1u) << shown;
      EXPECT_EQ(r.context.messages.shown[0].title, "Export Complete");
      const std::string& said = r.context.messages.shown[0].text;

      // Where each document went. The one in hand when the folder went
      // follows it to the desktop; only when the folder went the very
      // moment the document was given its name there does it take that
      // name in the folder it was made in, wherever that folder has gone
      // (never in another put at the export path meanwhile). Those after
      // it go to the desktop, or into the folder that then stands at the
      // export path.
      const std::size_t inHand = at / stepsOfADocument;
      const bool asItWent = steps[at] == "rename" && way.keepsWhatItHolds && !way.stays;
      std::vector<std::string> onDesktop, inOldFolder, inNewFolder;
      for (std::size_t d = 0; d < documents.size(); ++d) {
        if (d < inHand)
          (way.keepsWhatItHolds ? inOldFolder : onDesktop).push_back(documents[d]);
        else if (d == inHand && asItWent)
          inOldFolder.push_back(documents[d]);
        else if (d == inHand && !way.stays)
          onDesktop.push_back(documents[d]);
        else
          (way.newFolder ? inNewFolder : onDesktop).push_back(documents[d]);
      }
      if (!way.keepsWhatItHolds) onDesktop.erase(onDesktop.begin(), onDesktop.begin() + inHand);
      const auto names = [](const std::vector<std::string>& list) {
        std::string joined;
        for (const std::string& name : list) joined += (joined.empty() ? "" : "|") + name;
        return joined;
      };
      EXPECT_EQ(r.desktop.Names(), names(onDesktop));
      EXPECT_EQ(fs::exists(r.moved) ? TempFolder::Names(r.moved) : "", names(inOldFolder));
      EXPECT_EQ(fs::exists(r.folder) ? TempFolder::Names(r.folder) : "", names(inNewFolder));
      EXPECT_EQ(outcome.onDesktopInstead.size(), onDesktop.size());
      for (const PlacedDocument& document : outcome.onDesktopInstead) {
        EXPECT_NE(said.find(document.path), std::string::npos) << said;
        EXPECT_NE(testing::DumpDocx(document.path), "") << document.path;
      }
      EXPECT_EQ(said.find("The export folder could no longer be found while exporting:\r\n\r\n" + r.folder) !=
                    std::string::npos,
                !onDesktop.empty() || asItWent)
          << said;
      // The one that went with the folder is said to be where it is now.
      if (asItWent) {
        EXPECT_NE(said.find("went with it:\r\n\r\n" + (fs::canonical(r.moved) / documents[inHand]).string() +
                            " ("),
                  std::string::npos)
            << said;
      }
    }
  }
}

// A document's copy is held, locked, from its making until it is put in
// place, through the whole of a real export: a clearing of the export
// folder at every step of every document, in this very process (which
// counts as ended, on a disk of this machine's own, so that only the lock
// keeps a copy), takes none, and each document is written from the one
// copy made for it.
TEST(ExportToWordRun, NoClearingTakesACopyBeforeItIsPutInPlace) {
  RealRun r;
  SetFolderFactHook([](std::string_view fact, const std::string&) -> std::optional<long> {
    if (fact == "own disk") return 1;
    return std::nullopt;
  });
  std::size_t made = 0, clearings = 0;
  SetTemporaryFileMadeHook([&made](const std::string&) { ++made; });
  bool clearing = false;
  SetFileFaultHook([&](std::string_view, const std::string& path) {
    if (!clearing && path.starts_with(r.folder + "/")) {
      clearing = true;
      RemoveLeftDocumentCopies(r.folder);
      clearing = false;
      ++clearings;
    }
    return 0;
  });
  const ExportToWordOutcome outcome = RunExportToWord(r.run);
  SetFileFaultHook(nullptr);
  SetTemporaryFileMadeHook(nullptr);
  SetFolderFactHook(nullptr);
  EXPECT_GE(clearings, 4u * 4u);
  EXPECT_EQ(outcome.failed, std::vector<std::string>{});
  EXPECT_EQ(made, 4u);
  ASSERT_EQ(r.context.messages.shown.size(), 1u);
  EXPECT_EQ(r.context.messages.shown[0].title, "Export Complete");
  EXPECT_EQ(TempFolder::Names(r.folder), "04 - Bill.docx|07 - Estimate.docx|12 - Notes.docx|Precedent H.docx");
  for (const auto& entry : std::filesystem::directory_iterator(r.folder))
    EXPECT_NE(testing::DumpDocx(entry.path()), "") << entry.path();
}

// What an export killed on its way left on the desktop, where the documents
// go when the export folder does, is cleared by the next export, as what
// it left in the export folder is; nothing else there is touched.
TEST(ExportToWordRun, WhatAKilledExportLeftOnTheDesktopIsClearedByTheNext) {
  RunFixture f;
  TempFolder desktop;
  std::optional<std::string> saved;
  if (const char* v = std::getenv("XDG_DESKTOP_DIR")) saved = v;
  ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
  const pid_t child = ::fork();
  if (child == 0) _exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string left = "." + DocumentExportName("Bill", true) + "." + std::to_string(child) + "@" +
                           ThisMachineName() + ".1.tmp";
  desktop.Write(left, "half a bill");
  f.folder.Write(left, "half a bill");
  desktop.Write("04 - Bill.docx", "a bill of another case");
  desktop.Write(".notes.txt." + std::to_string(child) + "@" + ThisMachineName() + ".1.tmp", "not ours");
  f.Tick({ExportBox::Notes});
  RunExportToWord(f.run);
  EXPECT_EQ(desktop.Names(), ".notes.txt." + std::to_string(child) + "@" + ThisMachineName() + ".1.tmp|04 - Bill.docx");
  EXPECT_EQ(f.folder.Names(), "");
  if (saved)
    ::setenv("XDG_DESKTOP_DIR", saved->c_str(), 1);
  else
    ::unsetenv("XDG_DESKTOP_DIR");
}

TEST(ExportToWordRun, TheWritersSeeTheShownFolderAndTemplateChoice) {
  RunFixture f;
  f.Tick({ExportBox::Bill});
  f.bill->UseLinedTemplates(true);
  f.run.useLinedTemplates = false;
  bool lined = true;
  std::string folder;
  f.run.writers[static_cast<std::size_t>(WordWriterSlot::Bill)] =
      [&](GenerationEngine&, const std::shared_ptr<clsPROBill>& bill) -> WordExportResult {
        lined = bill->UseLinedTemplates();
        folder = bill->ExportPath();
        return InFolder(folder + "/04 - Bill.docx");
      };
  RunExportToWord(f.run);
  EXPECT_FALSE(lined);
  EXPECT_EQ(folder, f.folder.Path());
}

TEST(ExportToWordRun, TicksTravelWithTheBillInTheBoxesOrder) {
  clsPROBill bill;
  ExportTicks ticks{};
  EXPECT_EQ(BillExportTicks(bill), ticks);  // a new bill exports nothing
  ticks[static_cast<std::size_t>(ExportBox::N258a)] = true;
  ticks[static_cast<std::size_t>(ExportBox::ListOfReplacements)] = true;
  WriteExportTicks(bill, ticks);
  EXPECT_TRUE(bill.ExportN258A());
  EXPECT_TRUE(bill.ExportListOfReplacements());
  EXPECT_FALSE(bill.ExportN252());
  EXPECT_EQ(BillExportTicks(bill), ticks);
}

TEST(ExportToWordRun, FolderTextsAreKeptAsTheDialogShowsThem) {
  testing::FakeContext context;
  TempFolder folder;
  EXPECT_EQ(NormaliseExportFolder(folder.Path() + "/"), folder.Path());
  EXPECT_EQ(NormaliseExportFolder(folder.Path() + "//"), folder.Path());
  EXPECT_EQ(NormaliseExportFolder(folder.Path()), folder.Path());
  const std::string desktop = NormaliseExportFolder("");
  EXPECT_EQ(NormaliseExportFolder(folder / "gone"), desktop);
  EXPECT_EQ(NormaliseExportFolder("/"), "/");
}

TEST(ExportToWordRun, ABoxWithoutItsWriterIsUnavailable) {
  WordWriters writers;
  EXPECT_FALSE(ExportBoxAvailable(writers, ExportBox::Bill));
  writers[static_cast<std::size_t>(WordWriterSlot::Bill)] =
      [](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult { return PlacedDocument{}; };
  EXPECT_TRUE(ExportBoxAvailable(writers, ExportBox::Bill));
  writers[static_cast<std::size_t>(WordWriterSlot::DisbursementsOnBill)] = writers[7];
  EXPECT_FALSE(ExportBoxAvailable(writers, ExportBox::ListOfDibs));  // both bases needed
  writers[static_cast<std::size_t>(WordWriterSlot::DisbursementsOnEstimate)] = writers[7];
  EXPECT_TRUE(ExportBoxAvailable(writers, ExportBox::ListOfDibs));
  EXPECT_TRUE(ExportBoxAvailable(writers, ExportBox::BasedOnEstimate));
}

}  // namespace
}  // namespace qv
