// The user's journeys through the main window: start, save, open, close,
// backups, the activity log and the About box.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "app/TimerGate.h"
#include "app/frmAbout.h"
#include "app/frmActivityLog.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/mdAutoSave.h"
#include "services/mdCompanyInfo.h"
#include "app/mdNetworkFolder.h"
#include "app/mdSubMain.h"
#include "controls/oCustomButton.h"
#include "controls/oFooterBar.h"
#include "controls/oHeaderBar.h"
#include "controls/oSGrid.h"
#include "claimform/clsCL1Form.h"
#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROPart.h"
#include "app/ProgramBill.h"
#include "app/mdFileHandling.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdLog.h"
#include "word/mdDocumentExportNames.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::TempFolder;

// A running program: fake services, a data folder with fresh databases, the
// main window loaded as start-up loads it, and scripted file dialogs.
class MainWindowTest : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body, so no test runs without open
  // databases. The folders go into the context first, so that OpenDatabases works in this test's
  // own temporary data folder.
  void SetUp() override {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    ASSERT_TRUE(OpenDatabases());
  }

  // Builds the window, plugs in the scripted pieces and only then loads the bill, so that loading
  // already runs against them. An empty command line gives a new bill. Tests that need preferences
  // or files at start-up must set them before this call; the reference returned stays good until
  // the window is reset or replaced.
  frmMain& Start(const QString& commandLine = {}) {
    window = std::make_unique<frmMain>();
    window->InstallFileCommandHooks();
    // Stands in for the file dialogs: it hands out the paths in chosen from the front, one per
    // request, and an empty list gives a null string, which stands for Cancel. The counters go up
    // before that check, so a cancelled dialog counts too.
    window->SetFileChooser([this](bool save) {
      (save ? saveDialogs : openDialogs)++;
      if (chosen.empty()) return QString();
      QString next = QString::fromStdString(chosen.front());
      chosen.erase(chosen.begin());
      return next;
    });
    // Ending the program just adds to a counter, so a test can close the window and go on
    // checking.
    window->SetEndProgram([this] { ++ended; });
    window->LoadStartingBill(commandLine);
    return *window;
  }

  // Saves a picture of a window when QV_SCREENSHOTS names a folder.
  static void Screenshot(QWidget& w, const QString& name) {
    // Without the variable nothing is shown or written, so ordinary runs pass straight through.
    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (folder.isEmpty()) return;
    w.show();
    // Several rounds of event handling give layout and painting, which post further events, time
    // to settle before the picture is taken.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    w.grab().save(folder + "/" + name + ".png");
  }

  // Needs a window, so Start must have run.
  QString SubCaption() const { return window->Header()->SubCaption(); }
  // Looks through the messages gathered since the list was last cleared, not just the latest. A
  // test that repeats a command clears the list first, or an earlier message would satisfy the
  // check.
  bool Shown(const std::string& title) const {
    for (const auto& m : fx.messages.shown)
      if (m.title == title) return true;
    return false;
  }
  // The texts of the activity log stored in a file.
  static std::vector<std::string> LoggedInFile(const std::string& path) {
    // Loading adds its own "Opened" entry at the end of the log in memory, which is not in the
    // file. That entry is dropped below, so back() on the result is the last entry really stored.
    // The log must therefore hold at least one entry after loading.
    clsPROBill bill;
    EXPECT_TRUE(bill.LoadXML(path));
    std::vector<std::string> texts;
    for (const auto& item : bill.ActivityLogItemsCollection()) texts.push_back(item->Text());
    texts.pop_back();  // the "Opened" of this reading
    return texts;
  }
  // A bill file written by another program version.
  std::string BillFile(const std::string& name, const std::string& version) {
    // The bill lives outside the program's current bill and is saved through its own SaveXML,
    // which also puts a "Saved" entry in its log. Its part gives an opened file something to
    // select.
    clsPROBill bill;
    bill.AddPart()->Description("Part 1");
    bill.Version(version);
    const std::string path = files / name;
    bill.path(path);
    EXPECT_TRUE(bill.SaveXML(path));
    return path;
  }
  // Writes straight to the open preferences database. Start-up reads these values, so the backup
  // tests call this before Start.
  void Preferences(bool backup, const std::string& folder, bool deleteOld = false) {
    auto& p = *fx.databases.PreferencesDatabase;
    p.AutoBackup(backup);
    p.AutoBackupPath(folder);
    p.AutoDeleteBackups(deleteOld);
  }

  // Members are destroyed in reverse order, so the window goes before the temporary folders and
  // the fake services it works with. Keep this declaration above the others.
  testing::FakeContext fx;
  TempFolder data, program, files, backups;
  std::unique_ptr<frmMain> window;
  std::vector<std::string> chosen;
  int saveDialogs = 0, openDialogs = 0, ended = 0;
};

TEST_F(MainWindowTest, StartsWithANewBill) {
  frmMain& w = Start();
  EXPECT_EQ(w.windowTitle(), "Quorvel Pro");
  EXPECT_EQ(SubCaption(), "New RE1 File");
  EXPECT_EQ(w.Footer()->PartCaption(), "Current Part: Part 1");
  EXPECT_EQ(w.PartSelector()->count(), 1);
  EXPECT_EQ(w.PreviewType(), PreviewKind::FrontSheet);
  EXPECT_TRUE(fx.messages.shown.empty());
  // Every dialog's command works; the preview's wait for the preview.
  EXPECT_TRUE(w.Action("mnuNarrative")->isEnabled());
  EXPECT_TRUE(w.Action("mnuFrontAndBackSheets")->isEnabled());
  EXPECT_TRUE(w.Action("mnuBillSetup")->isEnabled());
  EXPECT_TRUE(w.Action("mnuPartSetup")->isEnabled());
  EXPECT_TRUE(w.Button("cmdPartSetup")->Enabled());
  EXPECT_TRUE(w.Button("cmdChronology")->Enabled());
  EXPECT_EQ(w.Action("mnuChronology")->shortcut(), QKeySequence(Qt::Key_F6));
  EXPECT_FALSE(w.Action("mnuPreviewBill")->isEnabled());
  EXPECT_TRUE(w.Action("mnuActivityLog")->isEnabled());
  EXPECT_TRUE(w.Action("mnuCourtForms")->isEnabled());
  EXPECT_TRUE(w.Button("cmdCourtForms")->Enabled());
  EXPECT_TRUE(w.Action("mnuFrontAndBackSheets")->isEnabled());
  EXPECT_TRUE(w.Button("cmdFrontSheets")->Enabled());
  w.resize(1280, 800);
  Screenshot(w, "main-window");
}

TEST_F(MainWindowTest, SaveAsksForAPathThenClearsTheMark) {
  frmMain& w = Start();
  w.mnuSave_Click();  // cancelled
  EXPECT_EQ(saveDialogs, 1);
  EXPECT_EQ(files.Names(), "");
  EXPECT_EQ(SubCaption(), "New RE1 File");

  const std::string path = files / "Case.re1";
  chosen = {path};
  w.mnuSave_Click();
  EXPECT_EQ(SubCaption(), QString::fromStdString(path));
  // "Saved" is already the last entry inside the file, which shows that the log entry is added
  // before the bill is written out.
  EXPECT_EQ(LoggedInFile(path).back(), "Saved");

  // The bill is changed directly, not through a dialog, so Form_Activate is called to let the
  // window catch up and redraw its caption with the star.
  CurrentBill()->AddCaseParty()->Name("Smith");
  w.Form_Activate();
  EXPECT_EQ(SubCaption(), QString::fromStdString(path) + "*");

  // Closing asks; Cancel keeps the window open.
  fx.messages.answers = {MessageResult::Cancel};
  // Qt's close() returns false when the window refuses the close event, which is how Cancel shows
  // itself here.
  EXPECT_FALSE(w.close());
  EXPECT_EQ(fx.messages.shown.back().text, "Save changes to this bill before closing?");
  EXPECT_EQ(fx.messages.shown.back().title, "Save?");
  EXPECT_EQ(ended, 0);
  // No closes without saving.
  fx.messages.answers = {MessageResult::No};
  EXPECT_TRUE(w.close());
  EXPECT_EQ(ended, 1);
}

TEST_F(MainWindowTest, FileDialogsOfferBills) {
  // The set-up function is static and the dialog is never run, so both modes are checked without a
  // window or a user.
  for (bool save : {true, false}) {
    QFileDialog dialog;
    frmMain::SetUpFileDialog(dialog, save);
    EXPECT_EQ(dialog.nameFilters(), QStringList{"Quorvel Pro Files (*.re1)"});
    EXPECT_EQ(dialog.defaultSuffix(), "re1");
    EXPECT_EQ(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  }
}

TEST_F(MainWindowTest, HelpOpensTheGuidesAndTheSuggestionPage) {
  frmMain& w = Start();
  // Three guides are installed; the time saving guide is missing.
  std::filesystem::create_directories(program / "Documentation");
  for (const char* name : {"Quorvel Pro User Guide.pdf", "Quorvel Pro Keyboard Shortcuts.pdf",
                           "Quorvel Pro Precedent H and HB Completion.pdf"})
    TempFolder::Put(program / (std::string("Documentation/") + name), "%PDF");
  struct Case {
    const char* item;
    std::string opened;  // empty: nothing opened
  } cases[] = {
      {"mnuUserGuide", program / "Documentation/Quorvel Pro User Guide.pdf"},
      {"mnuKeyboardShortcuts", program / "Documentation/Quorvel Pro Keyboard Shortcuts.pdf"},
      {"mnuTimeSavingGuide", ""},
      {"mnuPrecedentHHBCompletion", program / "Documentation/Quorvel Pro Precedent H and HB Completion.pdf"},
      {"mnuMakeASuggestion", "https://www.example.org/suggestions"},
  };
  // The list of opened items is cleared for each row, so a row is compared with what its own
  // command opened. For the missing guide the expected list is empty.
  for (const auto& c : cases) {
    fx.platform.opened.clear();
    w.Action(c.item)->trigger();
    EXPECT_EQ(fx.platform.opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
        << c.item;
  }
  EXPECT_TRUE(fx.messages.shown.empty());  // a missing guide says nothing either
}

TEST_F(MainWindowTest, ClosingAnUnchangedBillEndsWithTheLastLogLines) {
  // Logging is switched on before start-up, while the window is still to be built.
  fx.databases.PreferencesDatabase->Log(true);
  frmMain& w = Start();
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(fx.messages.shown.empty());
  EXPECT_EQ(ended, 1);
  // The log's name comes from a date, so the path is worked out from the fake clock and not from
  // the real day.
  const std::string log = TempFolder::Get(LogFilePath(fx.platform.now.year, fx.platform.now.month,
                                                      fx.platform.now.day));
  const std::string last = "Program Ended\r\n" + std::string(110, '#') + "\r\n";
  // Stops the test if the log is too short. Otherwise the unsigned subtraction below would wrap
  // round to a huge position and substr would throw.
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(log.substr(log.size() - last.size()), last);
}

TEST_F(MainWindowTest, SaveAsOverAnExistingFileAsksFirst) {
  frmMain& w = Start();
  const std::string path = files / "Existing.re1";
  // The content is not a bill at all: the question depends on a file being there, and a plain word
  // makes any overwriting easy to see.
  TempFolder::Put(path, "keep");
  chosen = {path};
  fx.messages.answers = {MessageResult::No};
  w.mnuSaveAs_Click();
  EXPECT_EQ(fx.messages.shown.back().title, "Overwrite?");
  EXPECT_EQ(TempFolder::Get(path), "keep");
  // Declining gives up the whole save, so the bill does not take on the path either.
  EXPECT_EQ(SubCaption(), "New RE1 File");
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheMarkAndTheCloseQuestion) {
  frmMain& w = Start();
  CurrentBill()->Notes("changed");
  // The folder in this path does not exist, so the write itself fails after the user has chosen a
  // name.
  chosen = {files / "missing folder/Case.re1"};
  w.mnuSave_Click();
  EXPECT_FALSE(fx.messages.shown.empty());  // the write failure was reported
  // The caption shows that the failed path was not adopted and that the change still counts as
  // unsaved, so closing must ask.
  EXPECT_EQ(SubCaption(), "New RE1 File*");
  fx.messages.answers = {MessageResult::Cancel};
  EXPECT_FALSE(w.close());
  EXPECT_EQ(fx.messages.shown.back().title, "Save?");
}

TEST_F(MainWindowTest, OpeningBills) {
  const std::string same = BillFile("Same.re1", GetVersionInfo());
  const std::string newer = BillFile("Newer.re1", "99.0.0");
  const std::string junk = files / "Junk.re1";
  TempFolder::Put(junk, "not a bill");
  frmMain& w = Start();

  chosen = {same};
  w.mnuOpen_Click();
  EXPECT_EQ(SubCaption(), QString::fromStdString(same));
  EXPECT_TRUE(fx.messages.shown.empty());

  chosen = {newer};
  w.mnuOpen_Click();
  EXPECT_TRUE(Shown("Version Error"));
  EXPECT_EQ(SubCaption(), QString::fromStdString(newer));  // kept open all the same
  EXPECT_EQ(CurrentBill()->Version(), "99.0.0");

  chosen = {junk};
  w.mnuOpen_Click();
  EXPECT_TRUE(Shown("Error"));
  // A file that cannot be read leaves a fresh bill with its first part, not the bill that was open
  // before.
  EXPECT_EQ(SubCaption(), "New RE1 File");
  EXPECT_EQ(w.Footer()->PartCaption(), "Current Part: Part 1");

  // A template leaves its file alone and gives a bill without a path.
  const std::string before = TempFolder::Get(same);
  chosen = {same};
  w.mnuNewFromTemplate_Click();
  // The star shows that a bill made from a template counts as changed from the start, although it
  // has no path yet.
  EXPECT_EQ(SubCaption(), "New RE1 File*");
  EXPECT_EQ(TempFolder::Get(same), before);
}

// A bill that a save cut short may have torn (a save written where it
// stands left its earlier content in the safety copy beside it) is shown
// only once the user, told so and where that content is kept, says to open
// it as it stands; No leaves a new bill, and both files as they were.
TEST_F(MainWindowTest, ABillThatASaveCutShortMayHaveTornOpensOnlyWhenTheUserSaysSo) {
  // The safety copy has the bill's name with one letter added, here Smith.re1a, in the same
  // folder.
  const std::string path = BillFile("Smith.re1", GetVersionInfo()), copy = path + "a";
  const std::string earlier = TempFolder::Get(path);
  {
    // As the save cut short left it: a value changed, still a bill.
    clsPROBill torn;
    // The altered bill is turned into text and put in place as a plain file. SaveXML would be a
    // proper save, and such a save clears the safety copy this test needs.
    ASSERT_TRUE(torn.LoadXML(path));
    torn.Notes("Torn");
    TempFolder::Put(path, torn.XMLOutput());
    TempFolder::Put(copy, earlier);
  }
  const std::string bill = TempFolder::Get(path);
  frmMain& w = Start();
  // The bill is opened with a real key press, and Qt delivers shortcuts to the active window, so
  // the window must be shown and activated first.
  w.show();
  testing::input::Activate(&w);
  // No comes first and leaves an unchanged new bill, so the second round starts without a question
  // about saving.
  for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
    SCOPED_TRACE(answer == MessageResult::Yes ? "Yes" : "No");
    fx.messages.shown.clear();
    fx.messages.answers = {answer};
    chosen = {path};
    testing::input::Key(Qt::Key_O, Qt::ControlModifier);
    // Exactly one message means that no other question or error came with this one. The check is
    // fatal because the next line reads the first element.
    ASSERT_EQ(fx.messages.shown.size(), 1u);
    const auto& box = fx.messages.shown[0];
    EXPECT_EQ(box.title, "Save Cut Short");
    EXPECT_EQ(box.text, "A save of this bill was cut short once it had written the bill: the bill is whole as that "
                        "save left it, and its safety copy, which that save left beside it, holds the bill's earlier "
                        "content:\r\n\r\n" +
                            copy +
                            "\r\n\r\nTo open the earlier content, copy that file under a name ending in \".re1\" "
                            "and open the copy. Saving the bill clears its safety copy.\r\n\r\nWould you like to "
                            "open the bill as it stands?");
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    EXPECT_EQ(box.category, MessageCategory::Question);
    if (answer == MessageResult::Yes) {
      EXPECT_EQ(SubCaption(), QString::fromStdString(path));
      EXPECT_EQ(CurrentBill()->Notes(), "Torn");
    } else {
      EXPECT_EQ(SubCaption(), "New RE1 File");
      EXPECT_EQ(CurrentBill()->Notes(), "");
    }
    // Neither answer touches the disk: even opening the bill leaves the file and its safety copy
    // byte for byte as they were.
    EXPECT_EQ(TempFolder::Get(path), bill);
    EXPECT_EQ(TempFolder::Get(copy), earlier);
  }
}

TEST_F(MainWindowTest, TheCommandLineOpensItsBill) {
  const std::string path = BillFile("Case with spaces.re1", GetVersionInfo());
  // The same path is given bare and in quotes. It contains spaces, so the bare form works only if
  // the whole line is taken as one path.
  for (const QString& line : {QString::fromStdString(path), "\"" + QString::fromStdString(path) + "\""}) {
    // The earlier window is destroyed first; Start alone would build the new one while the old one
    // still existed.
    window.reset();
    Start(line);
    EXPECT_EQ(SubCaption(), QString::fromStdString(path)) << line.toStdString();
    EXPECT_EQ(CurrentBill()->ActivityLogItemsCollection().back()->Text(), "Opened");
  }
}

TEST_F(MainWindowTest, CaptionNamesTheCaseParties) {
  frmMain& w = Start();
  // Two names are joined with "and", and a line break inside one name becomes a comma and a space.
  // Long text is cut: the last row keeps 36 characters of the joined names and adds three dots, so
  // the second party does not appear.
  struct Case {
    std::vector<std::string> names;
    QString caption;
  } cases[] = {
      {{"Smith", "Jones Ltd"}, "Quorvel Pro : Smith and Jones Ltd"},
      {{"Smith\r\nJones"}, "Quorvel Pro : Smith, Jones"},
      {{"A very long name of a claimant company", "Another long name"},
       "Quorvel Pro : A very long name of a claimant compa..."},
  };
  for (const auto& c : cases) {
    // Parties are numbered from 1 and move up when one goes, so deleting number 1 until none is
    // left clears the previous row's names.
    auto& bill = *CurrentBill();
    while (!bill.CasePartiesCollection().empty()) bill.DeleteCaseParty(1);
    for (const auto& n : c.names) bill.AddCaseParty()->Name(n);
    w.UpdateInfo();
    EXPECT_EQ(w.windowTitle(), c.caption);
  }
}

TEST_F(MainWindowTest, PartSelectorFollowsTheBill) {
  frmMain& w = Start();
  auto& bill = *CurrentBill();
  // Adds ten parts to the one a new bill starts with, making eleven: more than the menu has
  // visible entries for.
  for (int n = 2; n <= 11; ++n) bill.AddPart()->Description("Part " + std::to_string(n));
  w.Form_Activate();
  // The last part added since the last activation becomes current.
  EXPECT_EQ(CurrentPart(), bill.PartsCollection().back());
  EXPECT_EQ(w.PartSelector()->count(), 11);
  QMenu* select = w.SelectPartMenu();
  int visible = 0;
  // The menu stops at nine visible entries, while the selector lists all eleven parts.
  for (QAction* a : select->actions()) visible += a->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 9);

  bill.Part(1)->Description("A description of forty characters exactly");
  w.SelectPart(1);
  w.Form_Activate();
  EXPECT_EQ(CurrentPart(), bill.Part(1));
  const QString first = w.Action("mnuSelectPart1")->text();
  EXPECT_TRUE(first.endsWith("...")) << first.toStdString();
  // The 33 characters include the three dots. The shortening belongs to the menu; the selector's
  // entry for the same part has no dots.
  EXPECT_EQ(first.size(), 33);
  EXPECT_FALSE(w.PartSelector()->itemText(0).endsWith("..."));

  // Deleting the part at the last position falls back to the first entry.
  w.SelectPart(9);
  w.Form_Activate();
  while (bill.PartsCollection().size() > 3) bill.DeletePart(static_cast<long>(bill.PartsCollection().size()));
  // Eight parts were deleted from the end, leaving three, so the selected position 9 no longer
  // exists. Part numbers count from 1 but the selector's index counts from 0, so 0 means Part 1.
  w.Form_Activate();
  EXPECT_EQ(w.PartSelector()->currentIndex(), 0);
}

TEST_F(MainWindowTest, BackupTimerWritesEveryTenMinutes) {
  // Set before Start, so the timer is found running as soon as the window is loaded.
  Preferences(true, backups.Path());
  frmMain& w = Start();
  EXPECT_TRUE(w.AutoBackupTimer()->isActive());
  // The timer's handler is called by hand and the fake clock is moved, so no real time passes.
  // Counting from 9:30:00, the call at 9:39:59 is one second short and writes nothing, while
  // 9:40:00 is exactly ten minutes and writes.
  fx.platform.now = {2026, 12, 11, 9, 30, 0};
  w.tmrAutoBackup_Timer();  // only notes the time
  fx.platform.now = {2026, 12, 11, 9, 39, 59};
  w.tmrAutoBackup_Timer();
  EXPECT_EQ(backups.Names(), "");
  fx.platform.now = {2026, 12, 11, 9, 40, 0};
  w.tmrAutoBackup_Timer();
  EXPECT_EQ(backups.Names(), "New RE1 File.re1");
  // A backup is no substitute for a save: the bill is still marked as changed and still has no
  // path.
  EXPECT_EQ(SubCaption(), "New RE1 File*");

  // A saved bill is backed up under its file name only.
  chosen = {files / "Case.re1"};
  w.mnuSave_Click();
  // Ten minutes after the backup at 9:40, so the next one is due; the save in between did not
  // postpone it.
  fx.platform.now = {2026, 12, 11, 9, 50, 0};
  w.tmrAutoBackup_Timer();
  EXPECT_EQ(backups.Names(), "Case.re1|New RE1 File.re1");
  EXPECT_EQ(LoggedInFile(backups / "Case.re1").back(), "Saved");

  // Off in the preferences: the timer stops at the next activation.
  fx.databases.PreferencesDatabase->AutoBackup(false);
  w.Form_Activate();
  EXPECT_FALSE(w.AutoBackupTimer()->isActive());
}

TEST_F(MainWindowTest, PreviewPlugsIntoThePaneAndRunsAsBusyWork) {
  frmMain& w = Start();
  EXPECT_FALSE(w.Action("mnuPreviewFrontSheet")->isEnabled());
  // Created without a parent; plugging it in gives it one, and Qt parents delete their children,
  // so the test does not delete it.
  auto* grid = new QLabel("grid");
  w.SetPreviewWidget(grid);
  EXPECT_EQ(grid->parentWidget(), w.PreviewPane());
  std::vector<PreviewKind> runs;
  int refreshes = 0;
  w.SetRefreshPreview([&](PreviewKind) { ++refreshes; });
  // The command checks the window from inside its own run, when the window must report itself
  // busy.
  w.SetPreviewCommand([&](PreviewKind kind) {
    runs.push_back(kind);
    EXPECT_TRUE(w.Busy());
    // An activation in the middle of the preview waits for its end.
    const int before = refreshes;
    // Sends the activation event directly, so the result does not depend on the desktop really
    // switching windows.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(refreshes, before);
  });
  EXPECT_TRUE(w.Action("mnuPreviewBill")->isEnabled());
  w.Action("mnuPreviewBill")->trigger();
  EXPECT_EQ(runs, std::vector<PreviewKind>{PreviewKind::Bill});
  EXPECT_EQ(w.PreviewType(), PreviewKind::Bill);
  // The activation held back during the run is carried out once after it, which accounts for the
  // single refresh.
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(w.Busy());
  // A new bill goes back to the front sheet and runs the same preview command again.
  w.mnuNew_Click();
  EXPECT_EQ(runs.back(), PreviewKind::FrontSheet);
}

TEST_F(MainWindowTest, BackupPathStaysInsideTheFolder) {
  // Only the last piece of the path is used, with either kind of slash. A last piece of ".." would
  // lead out of the backup folder, so it falls back to the name for an unsaved bill.
  struct Case {
    std::string billPath, file;
  } cases[] = {{"", "New RE1 File.re1"},
               {"/home/user/Bills/Case.re1", "Case.re1"},
               {"C:\\Bills\\Old.re1", "Old.re1"},
               {"/home/user/Bills/..", "New RE1 File.re1"}};
  Start();
  for (const auto& c : cases) {
    // Only the path is set and nothing is read from it, so these files need not exist.
    CurrentBill()->path(c.billPath);
    EXPECT_EQ(AutoSavePath("/backups"), "/backups/" + c.file) << c.billPath;
  }
}

TEST_F(MainWindowTest, MissingBackupFolderShowsNothing) {
  Preferences(true, files / "none");
  frmMain& w = Start();
  fx.platform.now = {2026, 12, 11, 9, 30, 0};
  w.tmrAutoBackup_Timer();
  // Fifteen minutes after the noted time, so a backup is due and really is tried; it has nowhere
  // to go and fails without a message. Unlike a successful backup, it leaves no star.
  fx.platform.now = {2026, 12, 11, 9, 45, 0};
  w.tmrAutoBackup_Timer();
  EXPECT_TRUE(fx.messages.shown.empty());
  EXPECT_EQ(SubCaption(), "New RE1 File");
}

TEST_F(MainWindowTest, StartUpDeletesBackupsOlderThanSixtyDays) {
  // Automatic backup is off but deleting is on, which shows that the clean-up does not depend on
  // the backups being switched on.
  Preferences(false, backups.Path(), true);
  fx.platform.now = {2026, 12, 11, 9, 30, 0};
  // Creates a file and then sets its times to noon a number of days before 11 December 2026. The
  // file must exist before its times can be changed.
  auto aged = [&](const std::string& name, int days) {
    const std::string path = backups / name;
    TempFolder::Put(path, "x");
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    // This may be zero or negative; mktime carries it back into earlier months. For 61 days it is
    // -50, which becomes 11 October, and for 60 days it is -49, which becomes 12 October.
    t.tm_mday = 11 - days;
    t.tm_hour = 12;
    // Lets mktime work out whether summer time applied on that date.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    struct timeval times[2] = {{when, 0}, {when, 0}};
    ::utimes(path.c_str(), times);
  };
  aged("Old.re1", 61);
  aged("Kept.re1", 60);
  aged("notes.txt", 90);
  Start();
  // The file aged 61 days is gone and the one aged exactly 60 stays. The text file stays too,
  // though it is the oldest, so age alone does not decide.
  EXPECT_EQ(backups.Names(), "Kept.re1|notes.txt");
}

TEST_F(MainWindowTest, ActivityLogViewerListsAndPurges) {
  const std::string path = BillFile("Case.re1", GetVersionInfo());
  frmMain& w = Start(QString::fromStdString(path));
  auto texts = [](frmActivityLog& log) {
    std::vector<QString> out;
    // Grid rows are numbered from 1 up to and including Rows(). Column 5 holds the entry's text,
    // and column 4, read further down, the user's name.
    for (long r = 1; r <= log.Grid()->Rows(); ++r) out.push_back(log.Grid()->CellText(r, 5));
    return out;
  };
  {
    frmActivityLog log;
    auto shown = texts(log);
    // Sorted so that the check does not depend on the order in which the viewer lists entries.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QString>{"Opened", "Saved"}));
    fx.messages.answers = {MessageResult::Cancel};
    log.cmdPurge_Click();
    EXPECT_EQ(log.Grid()->Rows(), 2);
    fx.messages.answers = {MessageResult::OK};
    log.cmdPurge_Click();
    // Purging leaves one new entry that records the purge, so the log is not empty afterwards.
    EXPECT_EQ(texts(log), (std::vector<QString>{"Activity Log Purged"}));
    EXPECT_EQ(log.Grid()->CellText(1, 4), "tester");
    Screenshot(log, "activity-log");
    // Drawing the list leaves the grid able to paint.
    EXPECT_TRUE(log.Grid()->Grid()->updatesEnabled());
  }
  // The viewer changed the current bill, so the main window shows the star once it is activated.
  w.Form_Activate();
  EXPECT_EQ(SubCaption(), QString::fromStdString(path) + "*");
}

TEST_F(MainWindowTest, AboutBoxShowsVersionTemplatesAndAddresses) {
  {
    frmAbout about;
    EXPECT_EQ(about.VersionLabel()->text(), "Quorvel Pro " + QString::fromStdString(GetVersionInfo()));
    EXPECT_EQ(about.WordStatusLabel()->text(), "Not Found");
    QTest::mouseClick(about.SupportEmailLabel(), Qt::LeftButton);
    QTest::mouseClick(about.WebAddressLabel(), Qt::LeftButton);
    // Both clicks are compared in one list, so the order matters: the mail address first, then the
    // web page.
    EXPECT_EQ(fx.platform.opened,
              (std::vector<std::string>{"mailto:support@example.org", "https://www.example.org"}));
  }
  // "Found" exactly when Export to Word would start: every template there,
  // each a Word document.
  std::filesystem::create_directories(program / "Templates");
  // One template on its own, and not even a Word document, is not enough for "Found".
  TempFolder::Put(program / "Templates/Bill.docx", "x");
  EXPECT_EQ(frmAbout().WordStatusLabel()->text(), "Not Found");
  testing::DocxFixture docx;
  for (const auto& name : WordTemplateNames()) docx.Write(program / ("Templates/" + name + ".docx"));
  // A stored setting replaces the web address seen earlier in this test. It is set before the box
  // is built, because the check reads the label of a new box.
  fx.settings.values[CompanyInfoKey("ciWebsite")] = "https://bills.example.net";
  frmAbout about;
  EXPECT_EQ(about.WordStatusLabel()->text(), "Found - Word document templates");
  EXPECT_EQ(about.WebAddressLabel()->text(), "https://bills.example.net");
  Screenshot(about, "about");
}

TEST(NetworkFolderTest, NetworkFileSystemsAreRecognised) {
  struct Case {
    unsigned long type;
    bool network;
  } cases[] = {{0x6969, true},     {0x517B, true},      {0xFF534D42, true}, {0xFE534D42, true},
               {0x01021997, true}, {0xEF53, false},     {0x58465342, false}, {0x01021994, false}};
  for (const auto& c : cases) EXPECT_EQ(IsNetworkFileSystemType(c.type), c.network) << std::hex << c.type;
  // Two leading backslashes mark a network path by its form, so no such server has to exist.
  EXPECT_TRUE(FolderIsOnNetwork("\\\\server\\share\\Quorvel"));
  // This expects the machine's temporary folder to be on a local disk; the tests fail where it is
  // mounted from a network.
  EXPECT_FALSE(FolderIsOnNetwork(std::filesystem::temp_directory_path().string()));

  testing::FakeContext fx;
  EXPECT_TRUE(RefuseNetworkFolder("\\\\server\\share"));
  ASSERT_EQ(fx.messages.shown.size(), 1u);
  EXPECT_EQ(fx.messages.shown[0].title, "Network Error");
  EXPECT_FALSE(RefuseNetworkFolder(std::filesystem::temp_directory_path().string()));
}

/// Counts the timer events that reach an object, letting each go on (to
/// the filters installed before it).
class TimerEventsSeen : public QObject {
 public:
  int seen = 0;

 protected:
  // Returning false tells Qt that the event was not consumed, so it travels on as if nobody had
  // looked.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++seen;
    return false;
  }
};

TEST(TimerGateTest, TicksWaitWhileBusyAndRunOnceAfter) {
  QTimer timer;
  timer.setInterval(1);
  int ticks = 0, held = 0;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  TimerGate gate;
  // The callback runs when the gate opens after holding ticks back, and is counted apart from the
  // timer's ordinary ticks.
  gate.Watch(&timer, [&] { ++held; });
  TimerEventsSeen due;
  // Qt asks the filter installed last first. Installed after the gate's, this one counts the ticks
  // before the gate can hold them back; the other way round it might see none.
  timer.installEventFilter(&due);
  timer.start();
  // Closed twice on purpose: closings are counted, so two openings are needed before ticks pass
  // again.
  gate.Close();
  gate.Close();
  // A few ticks fall due while the gate is closed, however long a busy
  // machine takes to deliver them.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (due.seen < 3 && std::chrono::steady_clock::now() < until) QCoreApplication::processEvents();
  // Shows that ticks really fell due. Without this, the zero below could just mean that the timer
  // had not fired within the time limit.
  ASSERT_GE(due.seen, 3);
  EXPECT_EQ(ticks, 0);
  gate.Open();
  EXPECT_EQ(held, 0);  // still closed once
  gate.Open();
  // At least three ticks were held back, yet the callback runs once: they are merged, not
  // replayed.
  EXPECT_EQ(held, 1);
}

TEST(SplashTest, MaintenanceKeysAreLowerCaseOnly) {
  testing::FakeContext fx;
  TempFolder data;
  fx.context.DataFolder = data.Path();
  frmSplash splash;
  int started = 0;
  splash.SetStart([&] { ++started; });
  // The capital letter must do nothing, so it is tried first, while the list of prompts is still
  // empty.
  splash.KeyTyped("P");
  EXPECT_TRUE(fx.platform.prompts.empty());
  splash.KeyTyped("p");
  EXPECT_EQ(fx.platform.prompts.size(), 1u);
  EXPECT_TRUE(splash.InitTimer().isActive());
  EXPECT_TRUE(splash.VersionLabel()->text().endsWith("Version " + QString::fromStdString(GetVersionInfo())));
  // Calls the timer's handler directly instead of waiting; it starts the program once and stops
  // the timer, so it cannot start it again.
  splash.tmrInit_Timer();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(splash.InitTimer().isActive());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(MainWindowTest, ClaimFormExportAndImportThroughTheFileMenu) {
  frmMain& w = Start();
  for (const char* item : {"mnuExportCL1", "mnuImportCL1"}) EXPECT_TRUE(w.Action(item)->isEnabled()) << item;
  CurrentBill()->Court("IN THE LEEDS COUNTY COURT");
  CurrentBill()->Notes("Notes of the case");
  // Taken after the edits, so the comparison below covers the whole bill and would show even a log
  // entry added by the export.
  const std::string before = CurrentBill()->XMLOutput();

  // Export, declining to open the new file; the bill is left as it was.
  const std::string path = files / "Case.cl1";
  chosen = {path};
  fx.messages.answers = {MessageResult::No};
  w.Action("mnuExportCL1")->trigger();
  ASSERT_TRUE(Shown("Export Complete"));
  EXPECT_TRUE(fx.platform.opened.empty());
  EXPECT_EQ(CurrentBill()->XMLOutput(), before);
  {
    clsCL1Form written;
    ASSERT_TRUE(written.LoadXML(path));
    // The export drops the leading "IN THE" from the court's name, and the import further down
    // puts it back.
    EXPECT_EQ(written.CaseInformation->NameOfCourt(), "LEEDS COUNTY COURT");
    EXPECT_EQ(written.path(), path);
  }

  // Exporting over it asks first; No leaves the file alone.
  const std::string text = TempFolder::Get(path);
  // Cleared because the first export already showed "Export Complete", which would spoil the check
  // that it does not appear now.
  fx.messages.shown.clear();
  chosen = {path};
  fx.messages.answers = {MessageResult::No};
  w.Action("mnuExportCL1")->trigger();
  EXPECT_TRUE(Shown("Overwrite?"));
  EXPECT_FALSE(Shown("Export Complete"));
  EXPECT_EQ(TempFolder::Get(path), text);

  // Import into a new bill, declining to save the changed one.
  fx.messages.shown.clear();
  fx.messages.answers = {MessageResult::No};  // do not save the changes
  chosen = {path};
  w.Action("mnuImportCL1")->trigger();
  EXPECT_TRUE(Shown("Save?"));
  EXPECT_EQ(CurrentBill()->Court(), "IN THE LEEDS COUNTY COURT");
  // The bill in memory was thrown away, so these notes can only have come back from the claim form
  // file.
  EXPECT_EQ(CurrentBill()->Notes(), "Notes of the case");
  // The import does not adopt the claim form's path, so a later save has to ask for a name and
  // cannot write a bill over that file.
  EXPECT_EQ(CurrentBill()->path(), "");
  EXPECT_EQ(SubCaption(), "New RE1 File*");
  EXPECT_EQ(CurrentBill()->ActivityLogItemsCollection().back()->Text(), "Imported from Quorvel CL1");
}

TEST_F(MainWindowTest, ImportingABillFileLeavesAnEmptyNewBill) {
  const std::string bill = BillFile("Case.re1", GetVersionInfo());
  frmMain& w = Start();
  CurrentBill()->Court("IN THE OLD COURT");
  fx.messages.answers = {MessageResult::No};
  chosen = {bill};
  w.Action("mnuImportCL1")->trigger();
  EXPECT_TRUE(Shown("Error"));
  // The old bill is already gone when the file turns out not to be a claim form, so the failure
  // leaves a new bill and not the previous one.
  EXPECT_NE(CurrentBill()->Court(), "IN THE OLD COURT");
  EXPECT_TRUE(CurrentBill()->FeeEarnersCollection().empty());
  EXPECT_EQ(w.Footer()->PartCaption(), "Current Part: Part 1");
}

TEST_F(MainWindowTest, CancellingTheClaimFormDialogsChangesNothing) {
  frmMain& w = Start();
  CurrentBill()->Court("IN THE KEPT COURT");
  // An answer is ready in case the changed bill brings up the save question. Even a No there must
  // not discard the bill while no file has been chosen.
  fx.messages.answers = {MessageResult::No};
  w.Action("mnuImportCL1")->trigger();  // no file chosen
  EXPECT_EQ(CurrentBill()->Court(), "IN THE KEPT COURT");
  w.Action("mnuExportCL1")->trigger();
  EXPECT_FALSE(Shown("Export Complete"));
  // Each command reached its dialog exactly once, so the bill was kept because of the cancelling
  // and not because the commands did nothing.
  EXPECT_EQ(openDialogs, 1);
  EXPECT_EQ(saveDialogs, 1);
}

}  // namespace
}  // namespace qv
