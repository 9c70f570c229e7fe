/*
 * Checks how the type-ahead box stores suggestions and how one is picked: typed text filters the
 * completer's popup, Enter on a row emits the suggestion with its tag, and the box takes its text.
 */
#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/oTypeAheadBox.h"

namespace qv {
namespace {

TEST(TypeAheadBox, DuplicatesAreDroppedOnlyWhenAsked) {
  for (bool remove : {false, true}) {
    oTypeAheadBox box;
    box.RemoveDuplicates(remove);
    box.AddSuggestion(QStringLiteral("Partner"));
    box.AddSuggestion(QStringLiteral("Partner"), QStringLiteral("second line"), 4);
    box.AddSuggestion(QStringLiteral("partner"));
    // Of the three added, one is dropped with removal on and none with it off.
    EXPECT_EQ(box.SuggestionCount(), remove ? 2 : 3);
    box.ClearSuggestions();
    EXPECT_EQ(box.SuggestionCount(), 0);
  }
}

TEST(TypeAheadBox, PickingASuggestionHandsOverItsTag) {
  oTypeAheadBox box;
  box.AddSuggestion(QStringLiteral("Smith & Co"), QStringLiteral("1 High Street"), 2);
  box.AddSuggestion(QStringLiteral("Jones LLP"), QString(), 7);
  box.AddSuggestion(QStringLiteral("Jonesy"));
  std::vector<oTypeAheadBox::Suggestion> picked;
  QObject::connect(&box, &oTypeAheadBox::SuggestionPicked,
                   [&](const oTypeAheadBox::Suggestion& s) { picked.push_back(s); });
  box.show();
  box.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  box.SetFocus();
  // Matching ignores case and looks inside the text: "ONES" finds "Jones LLP" and "Jonesy" but not
  // "Smith & Co".
  QTest::keyClicks(box.TextBox(), "ONES");
  QAbstractItemView* popup = box.Completer()->popup();
  // The popup may open a moment after the keys, so its rows are read only once it is visible.
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000));
  EXPECT_EQ(popup->model()->rowCount(), 2);
  // Row 0 is "Jones LLP", whose tag 7 tells it from the others.
  popup->setCurrentIndex(popup->model()->index(0, 0));
  QTest::keyClick(popup, Qt::Key_Return);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].text, QStringLiteral("Jones LLP"));
  EXPECT_EQ(picked[0].tag, 7);
  EXPECT_EQ(box.Text(), QStringLiteral("Jones LLP"));

  // Typed text that matches nothing stays as typed.
  box.Text(QString());
  QTest::keyClicks(box.TextBox(), "Brown");
  EXPECT_EQ(box.Text(), QStringLiteral("Brown"));
}

}  // namespace
}  // namespace qv
