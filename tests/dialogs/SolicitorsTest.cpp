/*
 * Runs the solicitors list and its editor against reference data in a folder of its own, checking
 * both the data in memory and the file the list writes. The editor opens from within a call on the
 * list, so a test hands WhenShown a callback first, and that callback fills and closes the editor.
 * Edits reach the data in memory at once, but the file when the list closes. Grid rows count from
 * 1 in name order, and each carries its firm's place in the data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RefDataFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oSGrid.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmSolicitorEdit.h"
#include "dialogs/frmSolicitors.h"
#include "services/mdShowModal.h"

namespace qv {
namespace {

using testing::RefDataFolder;
using testing::TempFolder;
using testing::WhenShown;

std::vector<std::string> ListedNames(const oSGrid& grid) {
  std::vector<std::string> names;
  for (long row = 1; row <= grid.Rows(); ++row) names.push_back(grid.CellText(row, 1).toStdString());
  return names;
}

TEST(Solicitors, ListIsSortedByNameWhileRowsKeepTheirPlaceInTheFile) {
  RefDataFolder f;
  for (const char* name : {"Zeta", "Alpha", "Mike"}) f.Solicitors().AddSolicitor()->SolicitorName(name);
  frmSolicitors list;
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Quorvel Pro : Solicitors"));
  EXPECT_EQ(ListedNames(*list.Grid()), (std::vector<std::string>{"Alpha", "Mike", "Zeta"}));
  // Zeta, Alpha and Mike were added as 1, 2 and 3, so the first row, Alpha, carries 2 and not its
  // row number.
  EXPECT_EQ(list.Grid()->RowItemData(1), 2);

  std::string opened;
  WhenShown<frmSolicitorEdit>([&](frmSolicitorEdit& editor) {
    opened = editor.NameBox()->Text().toStdString();
    editor.Cancel();
  });
  list.Grid()->SelectRow(1);
  // Passes item data 2 along with row 1; the row number taken as a place in the data would open
  // Zeta.
  emit list.Grid()->DoubleClick(1, 1, list.Grid()->RowItemData(1));
  EXPECT_EQ(opened, "Alpha");
  list.Close();
}

TEST(Solicitors, CloseWritesTheFileEvenWithoutAChange) {
  RefDataFolder f;
  f.Solicitors().AddSolicitor()->SolicitorName("Smith & Co");
  // Old contents stand in the file, so the equality below holds only if closing rewrote it.
  TempFolder::Put(f.folder / "Solicitors Database.qx1", "stale");
  frmSolicitors list;
  list.show();
  list.Close();
  EXPECT_FALSE(list.isVisible());
  EXPECT_EQ(f.SolicitorsFile(), f.Solicitors().XMLOutput());
  EXPECT_NE(f.SolicitorsFile().find("Smith+%26+Co"), std::string::npos);
}

TEST(Solicitors, AFirmAddedInTheEditorIsListedAtOnceAndReachesTheFileAtClose) {
  RefDataFolder f;
  frmSolicitors list;
  list.show();
  WhenShown<frmSolicitorEdit>([](frmSolicitorEdit& editor) {
    // A save without a name is refused and leaves the editor open, so this same callback can go on
    // to fill it and save again.
    editor.Save();  // no name yet
    EXPECT_TRUE(editor.isVisible());
    editor.NameBox()->Text(QStringLiteral("Beta <b>LLP</b>"));
    editor.DetailBoxes()[0]->Text(QStringLiteral("1 High Street"));
    // Box 8 is the VAT number, which the grid shows in column 4.
    editor.DetailBoxes()[8]->Text(QStringLiteral("GB 123"));
    editor.Save();
  });
  list.List()->Add();
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Required Fields: Please complete all fields marked with a *"}));
  ASSERT_EQ(list.Grid()->Rows(), 1);
  EXPECT_EQ(list.Grid()->CellText(1, 1), QStringLiteral("Beta <b>LLP</b>"));  // shown as typed
  EXPECT_EQ(list.Grid()->CellText(1, 4), QStringLiteral("GB 123"));
  EXPECT_EQ(f.Solicitors().Solicitor(1)->SolicitorAddress1(), "1 High Street");
  EXPECT_EQ(f.SolicitorsFile().find("Beta"), std::string::npos);  // not before Close
  list.Close();
  EXPECT_NE(f.SolicitorsFile().find("<solicitoraddress1>1+High+Street</solicitoraddress1>"), std::string::npos);
}

TEST(Solicitors, CancelAddsNothingAndEditWritesEveryBox) {
  RefDataFolder f;
  auto firm = f.Solicitors().AddSolicitor();
  firm->SolicitorName("Old");
  frmSolicitors list;
  list.show();
  WhenShown<frmSolicitorEdit>([](frmSolicitorEdit& editor) {
    editor.NameBox()->Text(QStringLiteral("Dropped"));
    editor.Cancel();
  });
  list.List()->Add();
  EXPECT_EQ(f.Solicitors().SolicitorsCollection().size(), 1u);
  WhenShown<frmSolicitorEdit>([](frmSolicitorEdit& editor) {
    EXPECT_EQ(editor.NameBox()->Text(), QStringLiteral("Old"));
    editor.NameBox()->Text(QStringLiteral("New"));
    for (std::size_t i = 0; i < editor.DetailBoxes().size(); ++i)
      editor.DetailBoxes()[i]->Text(QString::number(i + 1));
    editor.Save();
  });
  list.List()->Edit(1);
  EXPECT_EQ(firm->SolicitorName(), "New");
  EXPECT_EQ(firm->SolicitorAddress1(), "1");
  EXPECT_EQ(firm->SolicitorPostcode(), "5");
  EXPECT_EQ(firm->SolicitorDX(), "8");
  EXPECT_EQ(firm->SolicitorVATNumber(), "9");
  list.Close();
}

TEST(Solicitors, DeleteAsksAboutThisSolicitorAndNoRowMeansNothing) {
  RefDataFolder f;
  frmSolicitors list;
  list.show();
  emit list.Grid()->DeletePressed();  // an empty list
  emit list.Grid()->DoubleClick(0, 0, 0);
  EXPECT_TRUE(f.Shown().empty());

  f.Solicitors().AddSolicitor()->SolicitorName("Gone");
  // The firm went straight into the data, so the grid needs a redraw before there is a row to
  // select.
  list.Grid()->Redraw();
  list.Grid()->SelectRow(1);
  // Answers are used up in order: No keeps the row, then Yes removes it.
  f.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  emit list.Grid()->DeletePressed();
  EXPECT_EQ(list.Grid()->Rows(), 1);
  emit list.Grid()->DeletePressed();
  EXPECT_EQ(list.Grid()->Rows(), 0);
  EXPECT_EQ(f.Shown(), (std::vector<std::string>(2, "Delete?: Are you sure you wish to delete this Solicitor?")));
  list.Close();
  // A list emptied by deletion is still written, with its solicitors element.
  EXPECT_NE(f.SolicitorsFile().find("<solicitors"), std::string::npos);
  EXPECT_EQ(f.SolicitorsFile().find("Gone"), std::string::npos);
}

TEST(Solicitors, AFolderGoneAtCloseSkipsTheSaveAndTheListStillCloses) {
  RefDataFolder f;
  f.Solicitors().AddSolicitor()->SolicitorName("Kept");
  const std::string gone = f.folder / "elsewhere";
  f.context.settings.values[kDatabasePathKey] = gone;
  frmSolicitors list;
  list.show();
  list.Close();
  EXPECT_FALSE(list.isVisible());
  ASSERT_EQ(f.context.messages.shown.size(), 1u);
  EXPECT_EQ(f.context.messages.shown[0].title, "Folder Error");
  // Closing must not create the folder just to make the save succeed.
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_EQ(f.Solicitors().Solicitor(1)->SolicitorName(), "Kept");
}

}  // namespace
}  // namespace qv
