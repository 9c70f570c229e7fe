/*
 * Checks that the export dialog keeps the bill's export settings in step with its boxes and runs
 * the writers for the ticked documents. A test prepares the bill or the writer slots first, then
 * builds the dialog, so the dialog opens on the state under test. Ticks, folders and commands go
 * in through the dialog; results are read back from the bill, from the record of writers run, and
 * from the fake context, which holds the messages shown and the folders picked or opened. The bill
 * reaches the dialog through the global current bill, not through its constructor.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <optional>
#include <string>

#include "CaseWorkFixture.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "dialogs/frmExportToWord.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "services/mdDesktopFolder.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

/// An open bill and writers that record what they write.
struct ExportDialog {
  // Publishes the bill before a dialog exists and fills the writer slots, since a box whose writer
  // is empty comes up disabled.
  ExportDialog() {
    CurrentBill() = builder.Shared();
    // Captures the slot number by value, so a writer still knows its own slot after the loop ends.
    // It captures the fixture by pointer, so an ExportDialog must not be copied or moved: the
    // writers would go on recording into the old one.
    for (std::size_t i = 0; i < kWordWriterCount; ++i)
      writers[i] = [this, i](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult {
        written.push_back(i);
        return PlacedDocument{};
      };
  }
  clsPROBill& Bill() { return builder.Bill(); }
  // Constructed first and destroyed last, so the fake services outlive the members below.
  testing::FakeContext context;
  testing::TempFolder folder;
  testing::BillBuilder builder;
  GenerationEngine engine;
  WordWriters writers;
  // Slot numbers in the order the writers ran, so a test can check the order as well as the
  // choice.
  std::vector<std::size_t> written;
};

TEST(ExportToWordDialog, OpensOnTheBillsFolderOrTheDesktop) {
  struct Case {
    const char* name;
    std::string stored;
    bool desktop;
  };
  ExportDialog d;
  const std::string desktop = DesktopFolder();
  // The "gone" folder is never created, so the dialog must fall back to the desktop. A trailing
  // slash must be dropped: the path plus "/" is expected back as the plain path.
  const Case cases[] = {{"new bill", "", true},
                        {"folder gone", d.folder / "gone", true},
                        {"trailing slash", d.folder.Path() + "/", false},
                        {"folder", d.folder.Path(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Bill().ExportPath(c.stored);
    frmExportToWord dialog(d.engine, d.writers);
    dialog.show();
    const std::string expected = c.desktop ? desktop : d.folder.Path();
    EXPECT_EQ(dialog.ExportPathBox()->text().toStdString(), expected);
    EXPECT_TRUE(dialog.ExportPathBox()->isReadOnly());
    EXPECT_EQ(d.Bill().ExportPath(), expected);  // stored at once
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel Pro : Export to Word"));
  }
}

TEST(ExportToWordDialog, TheListOfDisbursementsRules) {
  ExportDialog d;
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  oCheckBox* dibs = dialog.Box(ExportBox::ListOfDibs);
  oCheckBox* onBill = dialog.Box(ExportBox::BasedOnBill);
  oCheckBox* onEstimate = dialog.Box(ExportBox::BasedOnEstimate);
  EXPECT_FALSE(onBill->Enabled());
  EXPECT_FALSE(onEstimate->Enabled());
  dibs->Checked(true);
  EXPECT_TRUE(onBill->Enabled());
  EXPECT_TRUE(onEstimate->Enabled());
  // Neither basis was ticked before, so ticking the list has to choose one, and it chooses the
  // bill.
  EXPECT_TRUE(onBill->Checked());
  // The two bases exclude each other: ticking the estimate clears the bill.
  onEstimate->Checked(true);
  EXPECT_FALSE(onBill->Checked());
  // With QV_SCREENSHOT_DIR set, a picture of the dialog.
  if (const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !folder.isEmpty()) {
    // The picture shows the export folder of a user, not the test
    // machine's desktop or home folder.
    dialog.ExportPathBox()->setText(QStringLiteral("/home/jsmith/Bills/Smith"));
    dialog.ExportPathBox()->setCursorPosition(0);
    // Lets pending layout and paint events run before the picture is taken; the fixed number of
    // passes keeps the loop from hanging.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    dialog.grab().save(folder + QStringLiteral("/export-to-word.png"));
  }
  dibs->Checked(false);
  EXPECT_FALSE(onBill->Enabled());
  EXPECT_FALSE(onEstimate->Enabled());
  EXPECT_TRUE(onEstimate->Checked());  // the ticks stay
}

TEST(ExportToWordDialog, LoadsTheTicksAndCloseStoresThemAll) {
  ExportDialog d;
  d.Bill().ExportListOfDibs(true);
  // Only the estimate is stored as the basis, so loading must keep it and not apply the default of
  // the bill.
  d.Bill().ExportBasedOnEstimate(true);
  d.Bill().ExportN252(true);
  d.Bill().UseLinedTemplates(false);
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  EXPECT_TRUE(dialog.Box(ExportBox::N252)->Checked());
  EXPECT_TRUE(dialog.Box(ExportBox::BasedOnEstimate)->Checked());
  EXPECT_FALSE(dialog.Box(ExportBox::BasedOnBill)->Checked());
  EXPECT_TRUE(dialog.Box(ExportBox::BasedOnBill)->Enabled());
  EXPECT_FALSE(dialog.UseLinedTemplatesBox()->Checked());
  // One tick is removed and one added, so Close has to write both false and true. The list of
  // disbursements and its basis stay untouched and must survive.
  dialog.Box(ExportBox::N252)->Checked(false);
  dialog.Box(ExportBox::Certificates)->Checked(true);
  dialog.UseLinedTemplatesBox()->Checked(true);
  EXPECT_FALSE(d.Bill().ExportCertificates());  // nothing before Close
  dialog.Close();
  EXPECT_FALSE(d.Bill().ExportN252());
  EXPECT_TRUE(d.Bill().ExportCertificates());
  EXPECT_TRUE(d.Bill().ExportListOfDibs());
  EXPECT_TRUE(d.Bill().ExportBasedOnEstimate());
  EXPECT_TRUE(d.Bill().UseLinedTemplates());
}

TEST(ExportToWordDialog, ExportRunsTheTickedWritersIntoTheShownFolder) {
  ExportDialog d;
  d.Bill().ExportPath(d.folder.Path());
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  dialog.Box(ExportBox::Bill)->Checked(true);
  dialog.Box(ExportBox::PrecedentH)->Checked(true);
  dialog.UseLinedTemplatesBox()->Checked(false);
  dialog.Export();
  // Bill was ticked first, yet the PrecedentH writer runs first: the order comes from the export,
  // not from the ticking.
  EXPECT_EQ(d.written, (std::vector<std::size_t>{static_cast<std::size_t>(WordWriterSlot::PrecedentH),
                                                  static_cast<std::size_t>(WordWriterSlot::Bill)}));
  EXPECT_FALSE(d.Bill().UseLinedTemplates());  // the choice reached the bill before the writers
  EXPECT_TRUE(dialog.isEnabled());
  // Stops here when there is no message, because back() on an empty vector is undefined.
  ASSERT_FALSE(d.context.messages.shown.empty());
  EXPECT_EQ(d.context.messages.shown.back().text, "Exporting is complete.");
}

TEST(ExportToWordDialog, AThrowingWriterLeavesTheDialogEnabled) {
  ExportDialog d;
  d.Bill().ExportPath(d.folder.Path());
  d.writers[static_cast<std::size_t>(WordWriterSlot::Bill)] =
      [](GenerationEngine&, const std::shared_ptr<clsPROBill>&) -> WordExportResult {
        throw std::runtime_error("broken");
      };
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  dialog.Box(ExportBox::Bill)->Checked(true);
  // The exception must end inside Export. The failure is then reported by name in the outcome, and
  // the dialog can be used again.
  dialog.Export();
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_EQ(dialog.LastOutcome().failed, std::vector<std::string>{"Bill"});
}

TEST(ExportToWordDialog, BoxesWithoutTheirWriterAreDisabled) {
  ExportDialog d;
  d.writers[static_cast<std::size_t>(WordWriterSlot::PrecedentH)] = nullptr;
  // Only the estimate's writer is removed, yet the whole list box is disabled: it needs the
  // writers for both bases.
  d.writers[static_cast<std::size_t>(WordWriterSlot::DisbursementsOnEstimate)] = nullptr;
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  EXPECT_FALSE(dialog.Box(ExportBox::PrecedentH)->Enabled());
  EXPECT_TRUE(dialog.Box(ExportBox::PrecedentHB)->Enabled());
  EXPECT_FALSE(dialog.Box(ExportBox::ListOfDibs)->Enabled());
  // Setting the tick from code on the disabled box must not enable the basis boxes.
  dialog.Box(ExportBox::ListOfDibs)->Checked(true);
  EXPECT_FALSE(dialog.Box(ExportBox::BasedOnBill)->Enabled());
}

TEST(ExportToWordDialog, BrowseStoresTheChosenFolderAndOpenOpensOnlyAFolder) {
  ExportDialog d;
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  // An empty optional plays a picker closed without a choice, which must leave the shown path
  // alone.
  d.context.platform.pickedFolder = std::nullopt;
  const QString before = dialog.ExportPathBox()->text();
  dialog.Browse();
  EXPECT_EQ(dialog.ExportPathBox()->text(), before);
  // The added slash must be gone from both the box and the bill.
  d.context.platform.pickedFolder = d.folder.Path() + "/";
  dialog.Browse();
  EXPECT_EQ(d.context.platform.prompts.back(), "Please select a folder to export to...");
  EXPECT_EQ(dialog.ExportPathBox()->text().toStdString(), d.folder.Path());
  EXPECT_EQ(d.Bill().ExportPath(), d.folder.Path());
  dialog.OpenFolder();
  EXPECT_EQ(d.context.platform.opened, std::vector<std::string>{d.folder.Path()});
}

// "Browse..." opens the folder picker at the desktop, whatever folder the
// program was started from.
TEST(ExportToWordDialog, BrowseStartsAtTheDesktop) {
  ExportDialog d;
  // The user's desktop is a folder of the test's own while it runs.
  struct Desktop {
    // The old value is copied into a string because setenv may invalidate the pointer from getenv.
    // The optional separates "was not set" from "was empty", so the destructor can restore either.
    Desktop() {
      if (const char* v = std::getenv("XDG_DESKTOP_DIR")) saved = v;
      ::setenv("XDG_DESKTOP_DIR", folder.Path().c_str(), 1);
    }
    ~Desktop() {
      if (saved)
        ::setenv("XDG_DESKTOP_DIR", saved->c_str(), 1);
      else
        ::unsetenv("XDG_DESKTOP_DIR");
    }
    // Exists before the constructor body runs, so its path can be put in the variable there.
    testing::TempFolder folder;
    std::optional<std::string> saved;
  } desktop;
  frmExportToWord dialog(d.engine, d.writers);
  dialog.show();
  testing::input::Activate(&dialog);
  d.context.platform.pickedFolder = std::nullopt;
  auto* browse = dialog.findChild<oCustomButton*>(QStringLiteral("cmdExportPathBrowse"));
  ASSERT_NE(browse, nullptr);
  // Clicks the real button instead of calling Browse, so the link from button to picker is tested
  // too.
  testing::input::Click(browse);
  ASSERT_EQ(d.context.platform.starts.size(), 1u);
  EXPECT_EQ(d.context.platform.starts[0], desktop.folder.Path());
}

}  // namespace
}  // namespace qv
