// The preview in the main window: the Preview menu's commands, the footer's
// totals, Jump To and Search Preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/PreviewController.h"
#include "app/preview/frmPreviewSearch.h"
#include "app/preview/mdAttachPreview.h"
#include "controls/oFooterBar.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "preview/mdPreviewKinds.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/ProgramContext.h"
#include "services/mdGetVersionInfo.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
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
  EXPECT_EQ(window->PreviewType(), PreviewKind::FrontSheet);
  EXPECT_EQ(Footer(), QStringLiteral("Previewing Front Sheet"));
  EXPECT_EQ(window->PreviewWidget(), preview->View());

  QAction* bill = window->Action(QStringLiteral("mnuPreviewBill"));
  ASSERT_TRUE(bill->isEnabled());
  bill->trigger();
  EXPECT_EQ(Footer(), QStringLiteral("Bill - PC: \u00A30.00 | CF: \u00A30.00 | D: \u00A30.00 | Total: \u00A30.00"));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(preview->View()->isHidden());
  EXPECT_EQ(window->PreviewType(), PreviewKind::Bill);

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

// The Preview menu is the table of preview kinds: one item a row, in its
// order, with its name, caption and shortcut and a separator before each
// group; each item runs its own kind. A kind drawn elsewhere (Precedent H)
// stays disabled until its drawing is plugged in.
TEST_F(PreviewInMainWindowTest, PreviewMenuHasOneItemForEachKindInTheTable) {
  QList<QAction*> items = window->PreviewMenu()->actions();
  int at = 0;
  for (const PreviewKindRow& row : PreviewKinds()) {
    SCOPED_TRACE(row.menuName);
    if (row.startsGroup) {
      ASSERT_LT(at, items.size());
      EXPECT_TRUE(items[at++]->isSeparator());
    }
    ASSERT_LT(at, items.size());
    QAction* item = items[at++];
    EXPECT_EQ(item, window->Action(QString::fromLatin1(row.menuName)));
    EXPECT_EQ(item->objectName(), QString::fromLatin1(row.menuName));
    EXPECT_EQ(item->text(), QString::fromLatin1(row.caption));
    EXPECT_EQ(item->shortcut(), row.shortcut ? QKeySequence(QString::fromLatin1(row.shortcut)) : QKeySequence());
    EXPECT_EQ(item->isEnabled(), row.draw != nullptr);
    if (!item->isEnabled()) continue;
    item->trigger();
    EXPECT_EQ(window->PreviewType(), row.kind);
    const QString footer = Footer();
    EXPECT_TRUE(footer == QStringLiteral("Previewing ") + QString::fromLatin1(row.caption) ||
                footer.startsWith(QString::fromLatin1(row.caption) + QStringLiteral(" - PC: ")))
        << footer.toStdString();
  }
  // Then Jump To, after a separator, and nothing else.
  ASSERT_EQ(items.size(), at + 2);
  EXPECT_TRUE(items[at]->isSeparator());
  EXPECT_EQ(items[at + 1], window->Action(QStringLiteral("mnuPreviewJumpTo")));
  EXPECT_TRUE(window->Action(QStringLiteral("mnuPreviewPrecedentHB"))->isEnabled());
}

// Opening a bill puts the front sheet on screen: the refresh that follows
// draws the front sheet of the new bill, not the kind the old bill showed.
TEST_F(PreviewInMainWindowTest, AfterOpeningTheRefreshDrawsTheKindNowOnScreen) {
  PreferencesDatabase()->AutoRefreshPreview(true);
  clsPROBill other;
  other.AddPart()->Description("Costs");
  other.Version(GetVersionInfo());
  const std::string path = data / "Other.re1";
  ASSERT_TRUE(other.SaveXML(path));
  window->SetFileChooser([&](bool) { return QString::fromStdString(path); });

  window->Action(QStringLiteral("mnuPreviewBill"))->trigger();
  QStringList statuses;
  preview->showStatus = [this, &statuses](const QString& text) {
    statuses << text;
    window->ShowPreviewStatus(text);
  };
  window->mnuOpen_Click();
  ASSERT_EQ(CurrentBill()->path(), path);
  ASSERT_FALSE(statuses.isEmpty());
  for (const QString& status : statuses) EXPECT_EQ(status, QStringLiteral("Generating Front Sheet Preview"));
  EXPECT_EQ(window->PreviewType(), PreviewKind::FrontSheet);
  EXPECT_EQ(Footer(), QStringLiteral("Previewing Front Sheet"));
}

// A progress display that notes, when a bill first starts to load, what
// is still held then of the bill that was open.
class LoadWatch : public testing::FakeProgress {
 public:
  LoadWatch(PreviewController& preview, std::weak_ptr<clsPROBill> open) : preview_(preview), open_(std::move(open)) {}
  void SetText(const std::string& t) override {
    FakeProgress::SetText(t);
    if (t != "Loading , please wait..." || loads++ > 0) return;
    rows = preview_.Grid().Rows();
    generatedRows = preview_.Engine().BillDocument.Items.ItemCount();
    billHeld = !open_.expired();
  }
  int loads = 0;
  long rows = -1, generatedRows = -1;
  bool billHeld = true;

 private:
  PreviewController& preview_;
  std::weak_ptr<clsPROBill> open_;
};

// Opening another bill lets go of the open one, its generated rows and its
// preview before the file is read, so that a day of bills never holds two
// at once. A file that cannot be read still leaves a new bill.
TEST_F(PreviewInMainWindowTest, OpeningAnotherBillLetsGoOfTheOpenOneBeforeReadingIt) {
  auto save = [this](const std::string& name, long steps) {
    testing::BillBuilder builder;
    testing::FillLargeBill(builder, steps);
    const std::string path = data / name;
    builder.Bill().path(path);
    builder.Bill().Version(GetVersionInfo());
    EXPECT_TRUE(builder.Bill().SaveXML(path));
    return path;
  };
  const std::string first = save("First.re1", 40), second = save("Second.re1", 8);
  std::string chosen = first;
  window->SetFileChooser([&chosen](bool) { return QString::fromStdString(chosen); });
  window->mnuOpen_Click();
  window->Action(QStringLiteral("mnuPreviewBill"))->trigger();
  ASSERT_GT(preview->Engine().BillDocument.Items.ItemCount(), 40);
  ASSERT_GT(preview->Grid().Rows(), 40);
  LoadWatch watch(*preview, CurrentBill());
  fx.context.Progress = &watch;
  chosen = second;
  window->mnuOpen_Click();
  ASSERT_EQ(CurrentBill()->path(), second);
  EXPECT_GT(watch.loads, 0);
  EXPECT_EQ(watch.rows, 0);
  EXPECT_EQ(watch.generatedRows, 0);
  EXPECT_FALSE(watch.billHeld);

  window->Action(QStringLiteral("mnuPreviewBill"))->trigger();
  const std::string bad = data / "Bad.re1";
  testing::TempFolder::Put(bad, "not a bill");
  chosen = bad;
  window->mnuOpen_Click();
  ASSERT_FALSE(fx.messages.shown.empty());
  EXPECT_EQ(fx.messages.shown.back().title, "Error");
  EXPECT_EQ(CurrentBill()->path(), "");
  ASSERT_EQ(CurrentBill()->PartsCollection().size(), 1u);
  EXPECT_EQ(CurrentPart(), CurrentBill()->Part(1));
  EXPECT_EQ(preview->Engine().BillDocument.Items.ItemCount(), 0);
  fx.context.Progress = &fx.progress;
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(PreviewInMainWindowTest, ExportToWordWithoutTemplatesSaysWhereTheyWereLookedFor) {
  QAction* exportToWord = window->Action(QStringLiteral("mnuExportToWord"));
  ASSERT_TRUE(exportToWord->isEnabled());
  EXPECT_EQ(exportToWord->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
  exportToWord->trigger();
  ASSERT_EQ(fx.messages.shown.size(), 1U);
  EXPECT_EQ(fx.messages.shown[0].title, "Word Error");
  EXPECT_NE(fx.messages.shown[0].text.find(program.Path() + "/Templates"), std::string::npos);
}

}  // namespace
}  // namespace qv
