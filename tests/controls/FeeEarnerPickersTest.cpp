/*
 * Checks the lists that pick a bill's fee earner, fee earner group or Precedent HB section, and
 * PickerList by itself. Most tests fill a bill through BillBuilder, construct a picker on it, then
 * choose by setter, by key or by list index and read the result back from the list and the bill.
 * For fee earners the bill is part of the result: DefaultFeeEarnerListIndex holds the chosen list
 * position from 0, whereas shortcut positions and FeeEarner(n) count from 1, so many expectations
 * differ by one.
 */
#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/PickerList.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oPrecedentHBSectionCombo.h"
#include "model/entities/clsPROPart.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// A bill with `count` fee earners "R1", "R2" ... in that order.
struct FeeEarners {
  // All the fee earners share the one group "P". A count of 0 leaves the group without fee
  // earners, which gives the picker an empty list.
  explicit FeeEarners(int count) {
    auto group = builder.Group("P");
    for (int i = 1; i <= count; ++i) builder.FeeEarner("R" + std::to_string(i), group);
  }
  // Members are constructed in the order they are declared, so the context is there before the
  // builder starts and outlives it.
  FakeContext context;
  BillBuilder builder;
};

// Each combination of modifiers covers a block of twelve positions, one for each key from F1 to
// F12. The cases sit at the edges of blocks: 13 is the first after the plain keys, 49 = 4 * 12 + 1
// opens Shift-Control, and 96 = 8 * 12 is the last of all. Position 97 has no key left and gets an
// empty label.
TEST(FeeEarnerCombo, ShortcutLabels) {
  struct Case {
    int position;
    const char* label;
  } cases[] = {{1, "F1 - "},      {12, "F12 - "},          {13, "Shift F1 - "}, {25, "Control F1 - "},
               {37, "Alt F1 - "}, {49, "Shift-Control F1 - "}, {61, "Control-Alt F1 - "},
               {73, "Shift-Alt F1 - "}, {96, "Shift-Control-Alt F12 - "}, {97, ""}};
  for (const auto& c : cases) EXPECT_EQ(oFeeEarnerCombo::ShortcutLabel(c.position), QString::fromLatin1(c.label));
}

TEST(FeeEarnerCombo, EntriesCarryTheirLabelsAndReferences) {
  FeeEarners bill(14);
  // The reference takes the place of the name "R13" in the entry. It is set before the combo is
  // constructed, because the texts are read straight afterwards.
  bill.builder.Bill().FeeEarner(13)->Reference("MN");
  oFeeEarnerCombo combo(bill.builder.Shared());
  ASSERT_EQ(combo.List()->count(), 14);
  EXPECT_EQ(combo.List()->itemText(0), QStringLiteral("F1 - R1"));
  EXPECT_EQ(combo.List()->itemText(12), QStringLiteral("Shift F1 - MN"));
  EXPECT_EQ(combo.List()->itemText(13), QStringLiteral("Shift F2 - R14"));

  // One more than the 96 positions that have a shortcut, so the entry at index 96 (position 97)
  // shows the bare name with no prefix.
  FeeEarners many(97);
  oFeeEarnerCombo large(many.builder.Shared());
  EXPECT_EQ(large.List()->itemText(95), QStringLiteral("Shift-Control-Alt F12 - R96"));
  EXPECT_EQ(large.List()->itemText(96), QStringLiteral("R97"));
}

// The shift argument is a sum of 1 for Shift, 2 for Control and 4 for Alt. It isn't the number of
// the block: 3 (Shift and Control) leads to position 49, but 4 (Alt) leads back to 37. Within a
// block the key adds its distance from F1, so 113 with Shift is 13 + 1 = 14.
TEST(FeeEarnerCombo, FunctionKeysSelectByTheirModifiers) {
  struct Case {
    int feeEarners;
    int key;  // F1 = 112
    int shift;
    int selected;  // list position from 1; 1 when nothing was selected
    // A key from F1 to F12 comes back as 0 even where the list has no entry for it, so that it
    // does nothing further. Other keys come back unchanged.
    int keyAfter;
  } cases[] = {
      {14, 113, 1, 14, 0},   // Shift+F2
      {14, 114, 1, 1, 0},    // Shift+F3: nothing there, still consumed
      {97, 112, 3, 49, 0},   // Ctrl+Shift+F1
      {97, 112, 4, 37, 0},   // Alt+F1
      {97, 123, 7, 96, 0},   // all three with F12
      {97, 112, 0, 1, 0},    // F1
      {14, 65, 1, 1, 65},    // not a function key: left alone
      {14, 124, 0, 1, 124},  // F13 is not one of the twelve
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.feeEarners << " " << c.key << " " << c.shift);
    FeeEarners bill(c.feeEarners);
    oFeeEarnerCombo combo(bill.builder.Shared());
    // SelectByKeyCode writes to the key it is given, so it gets a copy and the table stays as it
    // is.
    int key = c.key;
    combo.SelectByKeyCode(key, c.shift);
    EXPECT_EQ(key, c.keyAfter);
    EXPECT_EQ(combo.List()->currentIndex() + 1, c.selected);
    // Where no entry was selected this expects 0, the position on which the list opened.
    EXPECT_EQ(bill.builder.Bill().DefaultFeeEarnerListIndex(), c.selected - 1);
  }
}

TEST(FeeEarnerCombo, KeysPressedInTheListSelectAndGoNoFurther) {
  FeeEarners bill(97);
  oFeeEarnerCombo combo(bill.builder.Shared());
  combo.show();
  // Sent to the list widget as a real key press, so this also covers the translation of Qt's key
  // and modifiers. Shift and Control with F1 is position 49, index 48.
  QTest::keyClick(combo.List(), Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(combo.List()->currentIndex(), 48);
  QTest::keyClick(combo.List(), Qt::Key_F4);
  EXPECT_EQ(combo.List()->currentIndex(), 3);
  // A plain F4 opens the drop-down of a QComboBox by default. That it stays closed shows the key
  // was used up by the selection.
  EXPECT_FALSE(combo.List()->view()->isVisible());
}

// The remembered position counts only if it lies within the list: with three entries, 3, 5 and -2
// all fall back to 0. A default named by the part wins over it, so remembered 1 with part default
// 3 gives index 2. A default that is no longer in the bill is passed over, and remembered 2
// stands.
TEST(FeeEarnerCombo, StartsOnTheRememberedPositionUnlessThePartNamesADefault) {
  struct Case {
    int feeEarners;
    long remembered;
    int partDefault;  // fee earner's Index, 0 for none, -1 for a deleted one
    int selected;     // list position from 0
  } cases[] = {
      {3, 1, 0, 1}, {3, 5, 0, 0}, {3, 3, 0, 0}, {3, -2, 0, 0}, {3, 1, 3, 2}, {3, 2, -1, 2}, {0, 0, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.remembered << " " << c.partDefault);
    FeeEarners bill(c.feeEarners);
    auto part = bill.builder.Part("Costs");
    bill.builder.Bill().DefaultFeeEarnerListIndex(c.remembered);
    if (c.partDefault > 0) part->DefaultFeeEarnerUniqueID(bill.builder.Bill().FeeEarner(c.partDefault)->UniqueID());
    // An ID that belongs to no fee earner of the bill stands for one that was deleted.
    if (c.partDefault < 0) part->DefaultFeeEarnerUniqueID("gone");
    int clicks = 0;
    oFeeEarnerCombo combo(bill.builder.Shared(), part);
    QObject::connect(&combo, &oFeeEarnerCombo::Click, [&] { ++clicks; });
    EXPECT_EQ(combo.List()->currentIndex(), c.selected);
    // An empty list has no position to store, so that case makes no claim about the bill.
    if (c.selected >= 0) {
      EXPECT_EQ(bill.builder.Bill().DefaultFeeEarnerListIndex(), c.selected);
    }
  }
}

// Choosing through the setter and changing the list's index both store the position in the bill
// and then raise Click.
TEST(FeeEarnerCombo, EveryChoiceIsRememberedInTheBill) {
  FeeEarners bill(4);
  oFeeEarnerCombo combo(bill.builder.Shared());
  int clicks = 0;
  QObject::connect(&combo, &oFeeEarnerCombo::Click, [&] {
    ++clicks;
    // Stored before the host hears of it.
    EXPECT_EQ(bill.builder.Bill().DefaultFeeEarnerListIndex(), combo.List()->currentIndex());
  });
  combo.SelectedFeeEarner(bill.builder.Bill().FeeEarner(3));
  EXPECT_EQ(combo.SelectedFeeEarnerUniqueID(), bill.builder.Bill().FeeEarner(3)->UniqueID());
  EXPECT_EQ(bill.builder.Bill().DefaultFeeEarnerListIndex(), 2);
  // Choosing the same fee earner again is a choice too.
  combo.SelectedFeeEarner(bill.builder.Bill().FeeEarner(3));
  EXPECT_EQ(clicks, 2);
  // Null leaves the choice as it was and raises no Click: the count is 2 before this call and only
  // 3 after the one further choice below.
  combo.SelectedFeeEarner(nullptr);
  EXPECT_EQ(combo.SelectedFeeEarner(), bill.builder.Bill().FeeEarner(3));
  combo.List()->setCurrentIndex(1);  // as the user would
  EXPECT_EQ(bill.builder.Bill().DefaultFeeEarnerListIndex(), 1);
  EXPECT_EQ(clicks, 3);
}

// Entries are sorted by OrderID, but their shortcuts follow the position in the list. OrderIDs 4,
// 1, 3 give R2, R3, R1, so R1 with OrderID 4 is reached by F3, and no key is lost to the missing
// 2.
TEST(FeeEarnerCombo, OrderIDsWithGapsLoseNoFeeEarner) {
  FeeEarners bill(3);
  auto& b = bill.builder.Bill();
  // A file from elsewhere: OrderIDs 4, 1, 3 in document order.
  b.FeeEarner(1)->OrderID(4);
  b.FeeEarner(2)->OrderID(1);
  b.FeeEarner(3)->OrderID(3);
  oFeeEarnerCombo combo(bill.builder.Shared());
  ASSERT_EQ(combo.List()->count(), 3);
  EXPECT_EQ(combo.List()->itemText(0), QStringLiteral("F1 - R2"));
  EXPECT_EQ(combo.List()->itemText(1), QStringLiteral("F2 - R3"));
  EXPECT_EQ(combo.List()->itemText(2), QStringLiteral("F3 - R1"));
  int key = 114;  // F3
  combo.SelectByKeyCode(key, 0);
  // FeeEarner(1) still means the first in document order, here the one listed last.
  EXPECT_EQ(combo.SelectedFeeEarner(), b.FeeEarner(1));
}

// A null bill is allowed: the picker has no entries and reports no fee earner and an empty ID.
TEST(FeeEarnerCombo, WithoutABillTheListIsEmpty) {
  oFeeEarnerCombo combo(nullptr);
  EXPECT_EQ(combo.List()->count(), 0);
  EXPECT_EQ(combo.SelectedFeeEarner(), nullptr);
  EXPECT_EQ(combo.SelectedFeeEarnerUniqueID(), "");
}

// A bill with two groups and no fee earners. The groups are kept so that tests can compare against
// their IDs.
struct Groups {
  Groups() {
    a = builder.Group("A");
    b = builder.Group("B");
  }
  FakeContext context;
  BillBuilder builder;
  std::shared_ptr<clsPROFeeEarnerGroup> a, b;
};

TEST(FeeEarnerGroupCombo, NoneReadsEmptyAndDisablingClears) {
  for (bool showNone : {false, true}) {
    SCOPED_TRACE(showNone);
    Groups bill;
    oFeeEarnerGroupCombo combo(bill.builder.Shared());
    EXPECT_EQ(combo.List()->count(), 1);  // one empty entry until the settings are read
    int clicks = 0;
    QObject::connect(&combo, &oFeeEarnerGroupCombo::Click, [&] { ++clicks; });
    // The second argument decides whether "None" stands ahead of the groups. "None" reads as an
    // empty ID, while without it the first group is selected at once.
    combo.ReadSettings(true, showNone);
    // Only that Click was raised is checked, as filling the list may raise it more than once.
    EXPECT_GE(clicks, 1);
    ASSERT_EQ(combo.List()->count(), showNone ? 3 : 2);
    EXPECT_EQ(combo.List()->itemText(0), showNone ? QStringLiteral("None") : QStringLiteral("A"));
    EXPECT_EQ(combo.SelectedFeeEarnerGroupUniqueID(), showNone ? "" : bill.a->UniqueID());
    combo.SelectedFeeEarnerGroupUniqueID("");
    EXPECT_EQ(combo.List()->currentIndex(), 0);
    combo.SelectedFeeEarnerGroupUniqueID(bill.b->UniqueID());
    EXPECT_EQ(combo.SelectedFeeEarnerGroupUniqueID(), bill.b->UniqueID());
    // An unknown ID leaves group B selected.
    combo.SelectedFeeEarnerGroupUniqueID("no such group");
    EXPECT_EQ(combo.SelectedFeeEarnerGroupUniqueID(), bill.b->UniqueID());
    combo.Enabled(false);
    EXPECT_EQ(combo.List()->currentIndex(), -1);
    EXPECT_EQ(combo.SelectedFeeEarnerGroupUniqueID(), "");
    // Enabling again starts on the first entry; it doesn't bring back group B, which was selected
    // before disabling.
    combo.Enabled(true);
    EXPECT_EQ(combo.List()->currentIndex(), 0);
  }
}

TEST(FeeEarnerGroupCombo, WithoutABillReadsEmpty) {
  oFeeEarnerGroupCombo combo(nullptr);
  // Asking for "None" adds no entry when there is no bill.
  combo.ReadSettings(true, true);
  EXPECT_EQ(combo.List()->count(), 0);
  EXPECT_EQ(combo.SelectedFeeEarnerGroupUniqueID(), "");
}

TEST(PrecedentHBSectionCombo, NoneThenTheSectionsInTheirOrder) {
  FakeContext context;
  BillBuilder builder;
  {
    // With no sections "None" is the only entry. This combo is gone before any section is added,
    // so the one below is filled from scratch.
    oPrecedentHBSectionCombo combo(builder.Shared());
    ASSERT_EQ(combo.List()->count(), 1);
    EXPECT_EQ(combo.List()->currentIndex(), 0);
    EXPECT_EQ(combo.SelectedSectionUniqueID(), "");
  }
  std::vector<std::shared_ptr<clsPROPrecedentHBSection>> sections;
  for (const char* name : {"Pre-action", "Issue", "CMC"}) {
    sections.push_back(builder.Bill().AddPrecedentHBSection());
    sections.back()->Name(name);
  }
  // "CMC" second in the user's order.
  sections[1]->OrderID(3);
  // Exchanges the last two sections, so the list reads None, Pre-action, CMC, Issue, and index 2
  // is the third section added.
  sections[2]->OrderID(2);
  oPrecedentHBSectionCombo combo(builder.Shared());
  ASSERT_EQ(combo.List()->count(), 4);
  EXPECT_EQ(combo.List()->itemText(2), QStringLiteral("CMC"));
  combo.SelectedSectionUniqueID("");
  EXPECT_EQ(combo.List()->currentIndex(), 0);
  combo.SelectedSectionUniqueID(sections[2]->UniqueID());
  EXPECT_EQ(combo.List()->currentIndex(), 2);
  EXPECT_EQ(combo.SelectedSectionUniqueID(), sections[2]->UniqueID());
  // An unknown ID leaves the selection alone, unlike the empty ID, which selects "None".
  combo.SelectedSectionUniqueID("no such section");
  EXPECT_EQ(combo.List()->currentIndex(), 2);
  combo.List()->setCurrentIndex(0);
  EXPECT_EQ(combo.SelectedSectionUniqueID(), "");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// QComboBox's currentIndexChanged stays silent when the selected entry is chosen again. EntrySet
// must be raised then too, as a repeated choice counts as a choice.
TEST(PickerList, EveryChoiceIsReportedOnceEvenOfTheSameEntry) {
  PickerList list;
  for (long value : {10, 20, 30}) list.AddEntry(QString::number(value), value);
  EXPECT_EQ(list.currentIndex(), -1);  // adding selects nothing
  int reports = 0;
  QObject::connect(&list, &PickerList::EntrySet, [&] { ++reports; });
  list.show();
  list.SelectItemData(20);
  list.SelectItemData(20);
  // Neither a value nor a position that the list lacks raises a report or moves the selection,
  // hence 2 reports for four calls.
  list.SelectItemData(99);
  list.SelectPosition(7);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(list.currentIndex(), 1);

  // The user picks the selected entry again from the drop-down, then another.
  for (int row : {1, 2}) {
    list.showPopup();
    QAbstractItemView* view = list.view();
    // The drop-down may take a while to appear, and Return has to reach a visible view to count as
    // the user's pick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
    view->setCurrentIndex(view->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(list.currentIndex(), row);
  }
  EXPECT_EQ(reports, 4);
}

}  // namespace
}  // namespace qv
