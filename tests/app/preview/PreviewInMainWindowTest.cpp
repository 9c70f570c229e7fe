// The preview in the main window: the Preview menu's commands, the footer's
// totals, Jump To and Search Preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/PreviewController.h"
#include "app/preview/frmPreviewSearch.h"
#include "app/preview/mdAttachPreview.h"
#include "controls/oFooterBar.h"
#include "model/clsPROBill.h"
#include "services/ProgramContext.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

class PreviewInMainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = program.Path();
    ASSERT_TRUE(OpenDatabases());
    window = std::make_unique<frmMain>();
    preview = &CreatePreview(*window);
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
  }

  QString Footer() const { return window->Footer()->AdditionalInfoLabel()->text(); }

  testing::FakeContext fx;
  testing::TempFolder data;
  testing::TempFolder program;
  std::unique_ptr<frmMain> window;
  PreviewController* preview = nullptr;
};

TEST_F(PreviewInMainWindowTest, StartsOnTheFrontSheetAndPreviewsTheBillWithItsTotals) {
  EXPECT_EQ(preview->Commands().PreviewType(), PreviewKind::FrontSheet);
  EXPECT_EQ(Footer(), QStringLiteral("Previewing Front Sheet"));
  EXPECT_EQ(window->PreviewWidget(), preview->View());

  QAction* bill = window->Action(QStringLiteral("mnuPreviewBill"));
  ASSERT_TRUE(bill->isEnabled());
  bill->trigger();
  EXPECT_EQ(Footer(), QStringLiteral("Bill - PC: \u00A30.00 | CF: \u00A30.00 | D: \u00A30.00 | Total: \u00A30.00"));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(preview->View()->isHidden());
  EXPECT_EQ(window->PreviewType(), frmMain::kPreviewBill);

  // Jump To is filled when the Preview menu opens.
  QMenu* jumpTo = window->PreviewMenu()->findChild<QMenu*>(QStringLiteral("mnuPreviewJumpTo"));
  ASSERT_NE(jumpTo, nullptr);
  emit window->PreviewMenu()->aboutToShow();
  ASSERT_FALSE(jumpTo->actions().isEmpty());
  const auto captions = preview->Commands().JumpToCaptions();
  if (captions.empty()) EXPECT_EQ(jumpTo->actions()[0]->text(), QStringLiteral("No items available"));
  else EXPECT_EQ(jumpTo->actions().size(), static_cast<int>(captions.size()));
}

TEST_F(PreviewInMainWindowTest, SearchPreviewOpensOneModelessWindow) {
  QAction* search = window->Action(QStringLiteral("mnuSearchPreview"));
  ASSERT_TRUE(search->isEnabled());
  search->trigger();
  frmPreviewSearch* first = preview->SearchWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isModal());
  search->trigger();
  EXPECT_EQ(preview->SearchWindow(), first);
  first->close();
}

}  // namespace
}  // namespace qv
