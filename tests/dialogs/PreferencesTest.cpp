/*
 * Tests the preferences dialog, the ways of opening it and what its closing does. Close is the
 * dialog's save: it checks the required boxes and sizes, stores the pages in the preferences
 * object, then writes the file. The rate set list is different, as adding and deleting there
 * change the object at once and leave the file until Close. The tests therefore look at the object
 * in memory and the file on disk separately, using a RefDataFolder for both.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <filesystem>

#include "RefDataFixture.h"
#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "model/entities/clsPROBill.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "controls/oSGrid.h"
#include "controls/oTypeAheadBox.h"
#include "controls/mdControlLook.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "dialogs/frmSolicitors.h"
#include "model/entities/clsPRORateSet.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::RefDataFolder;
using testing::TempFolder;
using testing::WhenShown;

// Saves a picture of a window when QV_SCREENSHOTS names a folder.
void Screenshot(QWidget& w, const QString& name) {
  // Without the variable this returns at once, so ordinary runs take no pictures and do not wait.
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) return;
  // Lets the accordion's opening run to its end.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 800) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  w.grab().save(folder + "/" + name + ".png");
}

// The cast to a reference throws std::bad_cast if the opener made another kind of dialog. The
// result is valid as long as the caller keeps the unique_ptr.
frmPreferences& Opened(std::unique_ptr<IModalDialog>& dialog) { return dynamic_cast<frmPreferences&>(*dialog); }

TEST(Preferences, ToolsMenuOpensTheReferenceDialogs) {
  RefDataFolder f;
  // The current bill is shared by the whole program, so the test takes it away again at its end
  // and later tests do not inherit it.
  CurrentBill() = std::make_shared<clsPROBill>();
  frmMain window;
  // Filled by the scripts as their dialogs appear. A dialog that did not open, or opened out of
  // turn, makes the final comparison fail.
  std::vector<std::string> seen;
  const auto note = [&](QWidget& w, const QString& extra = {}) {
    seen.push_back((w.windowTitle() + extra).toStdString());
  };
  WhenShown<frmSolicitors>([&](frmSolicitors& d) {
    note(d);
    d.Close();
  });
  ASSERT_TRUE(window.Action(QStringLiteral("mnuSolicitorsDatabase"))->isEnabled());
  EXPECT_EQ(window.Action(QStringLiteral("mnuSolicitorsDatabase"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
  window.Action(QStringLiteral("mnuSolicitorsDatabase"))->trigger();
  WhenShown<frmPreferences>([&](frmPreferences& d) {
    note(d, QStringLiteral(" page ") + QString::number(d.Switcher()->CurrentPanel()));
    // The tick is what starts the backup timer checked after the trigger returns; the main window
    // has to read it once the dialog has closed.
    d.AutoBackupCheck()->Checked(true);
    d.Close();
  });
  EXPECT_EQ(window.Action(QStringLiteral("mnuPreferences"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  window.Action(QStringLiteral("mnuPreferences"))->trigger();
  // The main window takes up the new preferences when the dialog closes.
  EXPECT_TRUE(window.findChild<QTimer*>(QStringLiteral("tmrAutoBackup"))->isActive());
  WhenShown<frmAutoSetSchedules>([&](frmAutoSetSchedules& d) {
    note(d, QStringLiteral(" ") + d.ThresholdBox()->Text());
    d.Cancel();
  });
  window.Action(QStringLiteral("mnuAutoSetSchedules"))->trigger();
  EXPECT_TRUE(window.Action(QStringLiteral("mnuCheckForBlankItems"))->isEnabled());
  EXPECT_EQ(seen, (std::vector<std::string>{"Quorvel Pro : Solicitors", "Quorvel Pro : Preferences page 1",
                                            "Quorvel Pro : Auto-set Schedules 20"}));
  CurrentBill().reset();
}

// Pages count from 1, and the number passed to the opener is also the panel's number in the
// switcher.
TEST(Preferences, TheOpenerOpensOnThePageAsked) {
  RefDataFolder f;
  const struct {
    int page;
    const char* caption;
  } cases[] = {{3, "Replacements"}, {4, "Rate Sets"}, {5, "Certificate Sets"}};
  for (const auto& c : cases) {
    auto dialog = frmPreferences::OpenOnPage(c.page);
    auto& preferences = Opened(dialog);
    EXPECT_EQ(preferences.Switcher()->CurrentPanel(), c.page);
    EXPECT_EQ(preferences.Switcher()->Panel(c.page)->Caption(), QString::fromLatin1(c.caption));
  }
}

TEST(Preferences, ARateSetAddedOrDeletedShowsInTheDatabaseAtOnceAndInTheFileAtClose) {
  RefDataFolder f;
  auto kept = f.Preferences().AddRateSet();
  kept->Name("Kept");
  auto doomed = f.Preferences().AddRateSet();
  doomed->Name("Doomed");
  // Puts "Doomed" in the file first; otherwise its absence after Close would prove nothing.
  ASSERT_TRUE(f.Preferences().SaveXML());
  auto dialog = frmPreferences::OpenOnPage(frmPreferences::RateSets);
  auto& d = Opened(dialog);
  WhenShown<frmPreferencesRateSetEdit>([](frmPreferencesRateSetEdit& editor) {
    editor.NameBox()->Text(QStringLiteral("Grade A 2026"));
    editor.RateBox(frmPreferencesRateSetEdit::Hourly)->Text(QStringLiteral("180.00"));
    editor.Calculate();
    editor.Save();
  });
  // Opens the rate set editor, which the script above fills and saves before Add returns. The
  // hourly 180.00 gives letters in a twentieth, 9.00.
  d.RateSetsList()->Add();
  ASSERT_EQ(f.Preferences().RateSetsCollection().size(), 3u);
  EXPECT_EQ(f.Preferences().RateSet(3)->Name(), "Grade A 2026");
  EXPECT_EQ(f.Preferences().RateSet(3)->LettersInRate(), "9.00");

  // Listed by name: Doomed, Grade A 2026, Kept.
  ASSERT_EQ(d.RateSetsGrid()->Rows(), 3);
  EXPECT_EQ(d.RateSetsGrid()->CellText(1, 1), QStringLiteral("Doomed"));
  // The grid sorts by name, so row 1 is "Doomed" although it is the second set in the collection.
  d.RateSetsGrid()->SelectRow(1);
  f.context.messages.answers = {MessageResult::Yes};
  emit d.RateSetsGrid()->DeletePressed();
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Delete?: Are you sure you wish to delete this Rate Set?"}));
  EXPECT_NE(f.PreferencesFile().find("Doomed"), std::string::npos) << "the file changes at Close";
  d.Close();
  EXPECT_EQ(f.PreferencesFile().find("Doomed"), std::string::npos);
  // Spaces in a name are written to the file as plus signs.
  EXPECT_NE(f.PreferencesFile().find("Grade+A+2026"), std::string::npos);
}

TEST(Preferences, EmptyListsIgnoreDeleteAndEnter) {
  RefDataFolder f;
  frmPreferences d;
  d.show();
  // Row 0 stands for no row. An empty list must neither ask about deleting nor open an editor.
  for (oSGrid* grid : {d.ReplacementsGrid(), d.RateSetsGrid(), d.CertificateSetsGrid()}) {
    emit grid->DeletePressed();
    emit grid->DoubleClick(0, 0, 0);
  }
  EXPECT_TRUE(f.Shown().empty());
  d.Close();
}

TEST(Preferences, CloseStoresThePagesInOrderAndWritesTheFile) {
  RefDataFolder f;
  frmPreferences d;
  d.show();
  d.DefaultVATRateBox()->Text(QStringLiteral("17.5"));
  d.BillFontNameBox()->setCurrentText(QStringLiteral("No Such Font Family"));
  // Sizes are whole numbers, and a half goes to the even neighbour: 12.5 is stored as 12 and the
  // narrative's 13.5 as 14. Plain rounding up would give 13 for the first.
  d.BillFontSizeBox()->Text(QStringLiteral("12.5"));
  d.NarrativeFontSizeBox()->Text(QStringLiteral("13.5"));
  d.DefaultMainItemHeaderBox()->Text(QStringLiteral("Main Item:"));
  d.AutoBackupCheck()->Checked(true);
  d.QuickAddPartiesBox()->Text(QStringLiteral("Claimant\r\nDefendant"));
  d.Close();
  EXPECT_FALSE(d.isVisible());
  const clsPROPreferencesDatabase& p = f.Preferences();
  EXPECT_EQ(p.DefaultVATRate(), "17.50");
  EXPECT_EQ(p.BillFontName(), "No Such Font Family");
  EXPECT_EQ(p.BillFontSize(), 12);
  EXPECT_EQ(p.NarrativeFontSize(), 14);
  EXPECT_EQ(p.DefaultMainItemHeader(), "Main Item:");
  EXPECT_TRUE(p.AutoBackup());
  EXPECT_EQ(p.QuickAddParties(), "Claimant\r\nDefendant");
  // The file must match what the object would write now, so the values above have to be stored
  // before the file is written.
  EXPECT_EQ(f.PreferencesFile(), p.XMLOutput());
}

TEST(Preferences, CloseRefusesBlanksAndSizesThatAreNoWholeNumberStoringNothing) {
  const struct {
    const char* fontName;
    const char* header;
    const char* billSize;
    const char* narrativeSize;
    const char* message;  // none: the size box is marked and named
  } cases[] = {
      {"", "Work Done:", "12", "10", "Required Fields: Please complete all fields marked with a *"},
      {"Arial", "", "12", "10", "Required Fields: Please complete all fields marked with a *"},
      {"Arial", "Work Done:", "abc", "10", nullptr},
      {"Arial", "Work Done:", "12", "1e12", nullptr},
      {"Arial", "Work Done:", "99999999999", "10", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fontName) + "|" + c.header + "|" + c.billSize + "|" + c.narrativeSize);
    RefDataFolder f;
    f.Preferences().QuickAddParties("Before");
    // Replaces the file with a marker, so a write of whatever content would show.
    TempFolder::Put(f.PreferencesPath(), "untouched");
    frmPreferences d;
    d.show();
    // A valid change beside the bad one. It must not be stored either, which means the checks have
    // to be finished before the first value is stored.
    d.QuickAddPartiesBox()->Text(QStringLiteral("After"));
    d.BillFontNameBox()->setCurrentText(QString::fromLatin1(c.fontName));
    d.DefaultMainItemHeaderBox()->Text(QString::fromLatin1(c.header));
    d.BillFontSizeBox()->Text(QString::fromLatin1(c.billSize));
    d.NarrativeFontSizeBox()->Text(QString::fromLatin1(c.narrativeSize));
    // The size the box refuses is typed, as a person types it.
    oIntegerBox* box = std::string(c.billSize) == "12" ? d.NarrativeFontSizeBox() : d.BillFontSizeBox();
    // The table spoils one size at a time: a bill size of "12" means the narrative size is the bad
    // one. Cases with a message have good sizes, so nothing is typed for them.
    if (!c.message) {
      testing::input::Activate(&d);
      testing::input::ClickAndType(box->TextBox(), box->Text());
    }
    d.Close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f.Preferences().QuickAddParties(), "Before");
    EXPECT_EQ(f.PreferencesFile(), "untouched");
    if (c.message) {
      EXPECT_EQ(f.Shown(), (std::vector<std::string>{c.message}));
    } else {
      EXPECT_EQ(BoxBackColour(box->TextBox()), colours::kRefused);
      const std::string field = box == d.BillFontSizeBox() ? "Bill Font Size" : "Narrative Font Size";
      // The message names the box at fault and gives the allowed range, which "99999999999"
      // exceeds.
      EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Invalid Entry: The value entered for " + field +
                                                     " cannot be used.\r\n\r\nPlease enter a whole number from "
                                                     "1 to 1,638."}));
    }
  }
}

TEST(Preferences, GeneralPageOffersFontsHeadersAndABackupFolder) {
  RefDataFolder f;
  f.Preferences().BillFontName("Not Installed Anywhere");
  f.Preferences().AutoBackup(false);
  f.Preferences().AutoBackupPath("/old");
  frmPreferences d;
  d.show();
  Screenshot(d, QStringLiteral("preferences-general"));
  // The installed fonts, sorted; the stored name shown even when missing.
  QComboBox* fonts = d.BillFontNameBox();
  // Compares neighbours ignoring case, starting at 1 so that i - 1 exists; an empty font list
  // passes.
  for (int i = 1; i < fonts->count(); ++i)
    EXPECT_LE(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive), 0);
  EXPECT_EQ(fonts->currentText(), QStringLiteral("Not Installed Anywhere"));

  QAbstractItemModel* suggestions = d.DefaultMainItemHeaderBox()->Completer()->model();
  std::vector<std::string> offered;
  for (int i = 0; i < suggestions->rowCount(); ++i)
    offered.push_back(suggestions->index(i, 0).data(Qt::DisplayRole).toString().toStdString());
  EXPECT_EQ(offered, (std::vector<std::string>{"Work Done:", "Main Item:",
                                               "Attendances upon and communications with parties:"}));

  EXPECT_FALSE(d.AutoBackupPathBrowseButton()->Enabled());
  d.AutoBackupCheck()->Checked(true);
  EXPECT_TRUE(d.AutoBackupPathBrowseButton()->Enabled());
  // A cancelled folder choice must leave the old path in the box, not clear it.
  f.context.platform.pickedFolder = std::nullopt;  // cancelled
  d.BrowseAutoBackupPath();
  EXPECT_EQ(d.AutoBackupPathBox()->text(), QStringLiteral("/old"));
  f.context.platform.pickedFolder = "/backups";
  d.BrowseAutoBackupPath();
  EXPECT_EQ(d.AutoBackupPathBox()->text(), QStringLiteral("/backups"));
  EXPECT_EQ(f.context.platform.prompts.back(), "Please select a folder to backup to...");
  // Turning backups off disables the browse button but keeps the path, so Close still stores
  // "/backups".
  d.AutoBackupCheck()->Checked(false);
  EXPECT_FALSE(d.AutoBackupPathBrowseButton()->Enabled());
  d.Close();
  EXPECT_EQ(f.Preferences().AutoBackupPath(), "/backups");
}

// Apart from the optional picture, this checks that column 2 of the rate sets grid is the hourly
// rate.
TEST(Preferences, RateSetsPageScreenshot) {
  RefDataFolder f;
  auto set = f.Preferences().AddRateSet();
  set->Name("Grade A");
  set->HourlyRate("217.00");
  set->CallsRate("21.70");
  auto dialog = frmPreferences::OpenOnPage(frmPreferences::RateSets);
  auto& d = Opened(dialog);
  d.show();
  Screenshot(d, QStringLiteral("preferences-rate-sets"));
  EXPECT_EQ(d.RateSetsGrid()->CellText(1, 2), QStringLiteral("217.00"));
  d.Close();
}

// A missing folder is handled differently from a bad entry: there is one "Folder Error" message,
// the dialog closes all the same, and the new values stay in memory although no file was written.
TEST(Preferences, AFolderGoneAtCloseSkipsTheSaveAndTheDialogStillCloses) {
  RefDataFolder f;
  // Points the database path at a subfolder that the test does not create, before the dialog is
  // opened.
  f.context.settings.values[kDatabasePathKey] = f.folder / "gone";
  frmPreferences d;
  d.show();
  d.QuickAddPartiesBox()->Text(QStringLiteral("Kept in memory"));
  d.Close();
  EXPECT_FALSE(d.isVisible());
  ASSERT_EQ(f.context.messages.shown.size(), 1u);
  EXPECT_EQ(f.context.messages.shown[0].title, "Folder Error");
  EXPECT_EQ(f.Preferences().QuickAddParties(), "Kept in memory");
}

}  // namespace
}  // namespace qv
