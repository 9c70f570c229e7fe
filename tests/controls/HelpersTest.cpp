/*
 * Checks small helpers around the dialogs: selecting in a combo box, filling a menu from objects,
 * showing a form modally and writing to a progress bar. The tests are independent of each other
 * and use real Qt widgets.
 */
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/QtProgressDisplay.h"
#include "controls/frmModalForm.h"
#include "controls/mdComboboxSelect.h"
#include "controls/mdLoadMenuFromCollection.h"
#include "model/entities/clsPROCaseParty.h"
#include "services/mdShowModal.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

TEST(ComboboxSelect, ByTextAndByItemData) {
  QComboBox combo;
  combo.addItem("Partner", 3);
  combo.addItem("Trainee", 7);
  combo.addItem("trainee", 9);
  combo.setCurrentIndex(0);
  // Attached after the starting selection, so it counts only changes by the helpers. Two of the
  // four calls find an entry; the others leave the selection alone.
  QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);

  ComboboxSelectByText(&combo, "trainee");
  EXPECT_EQ(combo.currentIndex(), 2);  // letter case counts
  ComboboxSelectByText(&combo, "Nobody");
  EXPECT_EQ(combo.currentIndex(), 2);
  ComboboxSelectByItemData(&combo, 7);
  EXPECT_EQ(combo.currentIndex(), 1);
  ComboboxSelectByItemData(&combo, 42);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(changes.count(), 2);
}

TEST(LoadMenuFromCollection, EntriesInSortedOrderOrNoItems) {
  testing::FakeContext context;
  QMenu menu;
  LoadMenuFromCollection(&menu, std::vector<std::shared_ptr<clsPROCaseParty>>{}, "Name", "OrderID");
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("No items available"));
  EXPECT_FALSE(menu.actions()[0]->isEnabled());

  std::vector<std::shared_ptr<clsPROCaseParty>> parties;
  for (auto [name, order] : {std::pair{"Smith & Co", 2L}, std::pair{"-", 3L}, std::pair{"Jones", 1L}}) {
    auto party = std::make_shared<clsPROCaseParty>();
    party->Name(name);
    party->OrderID(order);
    parties.push_back(party);
  }
  // Filling replaces what the menu held, so the "No items available" entry is gone. The returned
  // objects are in menu order, so an action's place leads to its object.
  const auto objects = LoadMenuFromCollection(&menu, parties, "Name", "OrderID");
  ASSERT_EQ(menu.actions().size(), 3);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0], parties[2]);
  EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Jones"));
  // Qt takes a single ampersand as the mark of a shortcut letter, so it is doubled to show as one.
  EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("Smith && Co"));
  // A name of just "-" is shown as a long dash and remains an entry that can be chosen.
  EXPECT_EQ(menu.actions()[2]->text(), QString(QChar(0x2014)));
  EXPECT_EQ(menu.actions()[2]->data().toInt(), 3);
  EXPECT_TRUE(menu.actions()[2]->isEnabled());
}

TEST(ModalForm, ShowModalReturnsWhenTheFormIsHidden) {
  testing::FakeContext context;
  frmModalForm form("frmTest");
  // ShowModal blocks until the form is hidden. The timer must therefore be set beforehand, to fire
  // inside its event loop.
  QTimer::singleShot(0, &form, [&] { form.Unload(); });
  ShowModal(form);
  EXPECT_FALSE(form.isVisible());

  // Escape does not close a form.
  bool openAfterEscape = false;
  QTimer::singleShot(0, &form, [&] {
    QTest::keyClick(&form, Qt::Key_Escape);
    openAfterEscape = form.isVisible();
    form.Unload();
  });
  ShowModal(form);
  EXPECT_TRUE(openAfterEscape);

  QWidget plain;
  QTimer::singleShot(0, &plain, [&] { plain.hide(); });
  ShowWidgetModal(&plain);
  EXPECT_FALSE(plain.isVisible());
}

TEST(QtProgressDisplay, WritesTheBar) {
  QProgressBar bar;
  QtProgressDisplay progress(&bar);
  progress.SetMax(200);
  progress.SetValue(50);
  // QProgressBar replaces codes such as %p in its format. The percent sign in this text must
  // survive, though the bar itself stands at 50 of 200.
  progress.SetText("Purging 100% of the log");
  EXPECT_EQ(progress.Max(), 200);
  EXPECT_EQ(progress.Value(), 50);
  EXPECT_EQ(progress.Text(), "Purging 100% of the log");
  EXPECT_EQ(bar.text(), QStringLiteral("Purging 100% of the log"));
}

}  // namespace
}  // namespace qv
