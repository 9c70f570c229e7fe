/*
 * Drives a content switcher by hand through its animation and checks panel sizes, clicks, indexes
 * and focus. Host builds the window, and its panels start opening as soon as they are added; the
 * tests then call Tick or Settle rather than wait for the timer. Heights and tops are in twips and
 * at rest add up to the switcher's 6135. A test that wants resting values has to call Settle
 * first, because SwitchTo just starts the movement.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/mdControlLook.h"
#include "controls/oContentSwitcher.h"
#include "controls/oFrame.h"

namespace qv {
namespace {

// A host window: a description box above a switcher 6135 twips high whose
// panels each hold a button named "cmdAdd<n>".
struct Host {
  // The layout makes the window parent of the box and the switcher, so the raw pointers stay valid
  // as long as the Host does and need no delete. The fixed height matters: the expected panel
  // heights are worked out from 6135.
  explicit Host(int panels, bool takesFocusInstantly = true, bool ignoreClicks = false) {
    auto* layout = new QVBoxLayout(&window);
    description = new QLineEdit;
    description->setObjectName(QStringLiteral("txtDescription"));
    layout->addWidget(description);
    switcher = new oContentSwitcher;
    switcher->TakesFocusInstantly(takesFocusInstantly);
    switcher->IgnoreClicks(ignoreClicks);
    switcher->setFixedSize(TwipsToPixelsX(6000), TwipsToPixelsY(6135));
    layout->addWidget(switcher);
    for (int i = 1; i <= panels; ++i) {
      auto* content = new QWidget;
      auto* button = new QPushButton(QStringLiteral("Add"), content);
      button->setObjectName(QStringLiteral("cmdAdd%1").arg(i));
      switcher->AddContent(content, QStringLiteral("Panel %1").arg(i), button->objectName());
    }
  }
  // Runs the animation to its end; the number of ticks it took.
  int Settle() const {
    // The limit of 200 keeps a switcher that never stops from hanging the test. Reaching it leaves
    // the timer active, which the checks on isActive then report.
    int ticks = 0;
    while (switcher->AnimationTimer()->isActive() && ticks < 200) {
      switcher->Tick();
      ++ticks;
    }
    return ticks;
  }
  std::vector<int> Heights() const {
    std::vector<int> heights;
    for (int i = 1; i <= switcher->PanelCount(); ++i) heights.push_back(switcher->PanelHeight(i));
    return heights;
  }
  std::vector<int> Tops() const {
    std::vector<int> tops;
    for (int i = 1; i <= switcher->PanelCount(); ++i) tops.push_back(switcher->PanelTop(i));
    return tops;
  }
  QWidget window;
  QLineEdit* description;
  oContentSwitcher* switcher;
};

// 6135 / 15 = 409. The twip figures below are multiples of 15, so at this scale they fall on whole
// pixels; on a screen with another scale this test points to the cause.
TEST(ContentSwitcher, TwipsAPixelAreFifteenHere) { ASSERT_EQ(TwipsToPixelsY(6135), 409); }

// The open panel gets what the closed captions leave: with four panels 6135 - 3 * 360 = 5055, with
// two 5775, and a single panel fills the switcher.
TEST(ContentSwitcher, FirstPanelOpensAndTheOthersStackBelowItInTheOrderAdded) {
  struct Case {
    int panels;
    std::vector<int> heights, tops;
  } cases[] = {
      {4, {5055, 360, 360, 360}, {0, 5055, 5415, 5775}},
      {1, {6135}, {0}},
      {2, {5775, 360}, {0, 5775}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panels);
    Host host(c.panels);
    EXPECT_EQ(host.switcher->CurrentPanel(), 1);
    EXPECT_EQ(host.switcher->Opening(), 1);
    EXPECT_EQ(host.switcher->AnimationTimer()->interval(), 10);
    // Every panel starts at the template's 495; the first tick closes the
    // others to 360 and opens the first by 300.
    host.switcher->Tick();
    // A single panel has no second one to ask about, so the check of the first tick is left out
    // for it.
    if (c.panels > 1) {
      EXPECT_EQ(host.switcher->PanelHeight(1), 795);
      EXPECT_EQ(host.switcher->PanelHeight(2), 360);
    }
    host.Settle();
    EXPECT_FALSE(host.switcher->AnimationTimer()->isActive());
    EXPECT_EQ(host.switcher->Opening(), 0);
    EXPECT_EQ(host.Heights(), c.heights);
    // A top is the sum of the heights above it: 5055, then 5055 + 360 = 5415, then 5415 + 360 =
    // 5775.
    EXPECT_EQ(host.Tops(), c.tops);
    for (int i = 1; i <= c.panels; ++i) {
      EXPECT_EQ(host.switcher->Panel(i)->IsExpanded(), i == 1);
      EXPECT_EQ(host.switcher->Panel(i)->Caption(), QStringLiteral("Panel %1").arg(i));
      EXPECT_EQ(host.switcher->Panel(i)->CaptionColour().rgb(), i == 1 ? colours::kAccent : colours::kDarkGrey);
    }
  }
}

TEST(ContentSwitcher, ChoosingAnotherPanelWhileOneOpensCarriesOnTowardIt) {
  Host host(4);
  host.Settle();
  host.switcher->SwitchTo(2);
  host.switcher->Tick();
  host.switcher->Tick();
  // Two ticks moved 600 twips from the first panel to the second: 5055 - 600 = 4455 and 360 + 600
  // = 960. The next switch therefore starts with two panels partly open, and both must close.
  EXPECT_EQ(host.Heights(), (std::vector<int>{4455, 960, 360, 360}));
  host.switcher->SwitchTo(3);
  int ticks = 0;
  // The height is checked before the tick, so the timer has to stop on the very tick that brings
  // panel 3 to 5055. One tick too many would fail here.
  while (host.switcher->AnimationTimer()->isActive()) {
    EXPECT_LT(host.switcher->PanelHeight(3), 5055);
    host.switcher->Tick();
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_EQ(host.Heights(), (std::vector<int>{360, 360, 5055, 360}));
  EXPECT_EQ(host.switcher->CurrentPanel(), 3);
}

TEST(ContentSwitcher, AnIndexThatIsNoPanelIsIgnored) {
  Host host(3);
  host.Settle();
  // Panels count from 1, so with three of them 0 and 4 are the nearest indexes outside the range.
  for (int index : {0, -1, 4, 99}) {
    host.switcher->SwitchTo(index);
    EXPECT_FALSE(host.switcher->AnimationTimer()->isActive());
    EXPECT_EQ(host.switcher->CurrentPanel(), 1);
  }
}

TEST(ContentSwitcher, ClicksOnCaptionsOpenPanelsUnlessIgnored) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    Host host(3, true, ignore);
    host.window.show();
    host.Settle();
    QTest::mouseClick(host.switcher->Panel(2)->CaptionLabel(), Qt::LeftButton, {}, QPoint(3, 3));
    host.Settle();
    EXPECT_EQ(host.switcher->CurrentPanel(), ignore ? 1 : 2);
    // The host opens panels itself.
    const int next = ignore ? 2 : 3;
    // The target differs from the panel now open, 1 when clicks are ignored and 2 otherwise, so
    // the switch has something to do in both runs. IgnoreClicks must not block it.
    host.switcher->SwitchTo(next);
    host.Settle();
    EXPECT_EQ(host.switcher->CurrentPanel(), next);
    EXPECT_EQ(host.switcher->PanelHeight(next), 6135 - 2 * 360);
  }
}

TEST(ContentSwitcher, ContentMovesIntoItsPanelBelowTheCaption) {
  Host host(2);
  QWidget* content = host.window.findChild<QPushButton*>(QStringLiteral("cmdAdd2"))->parentWidget();
  EXPECT_EQ(content->parentWidget(), host.switcher->Panel(2));
  // The panel is still closed and no tick has run, so the place of the content does not depend on
  // the animation. At 15 twips a pixel it is 24 pixels down and 1 across.
  EXPECT_EQ(content->y(), TwipsToPixelsY(360));
  EXPECT_EQ(content->x(), TwipsToPixelsX(15));
}

TEST(ContentSwitcher, FocusMovesWhenAPanelOpensNeverOnARepaint) {
  Host host(3, /*takesFocusInstantly=*/false);
  host.window.show();
  host.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
  auto* add1 = host.window.findChild<QPushButton*>(QStringLiteral("cmdAdd1"));
  auto* add2 = host.window.findChild<QPushButton*>(QStringLiteral("cmdAdd2"));

  // Before the first animation has ended the focus stays where the dialog put it.
  host.description->setFocus();
  // One tick leaves the first animation unfinished, so neither the movement nor the repaint may
  // take the focus yet. Settle then ends it, and the button named in AddContent gets the focus.
  host.switcher->Tick();
  host.switcher->repaint();
  EXPECT_TRUE(host.description->hasFocus());
  host.Settle();
  EXPECT_TRUE(add1->hasFocus());

  // Typing in a box outside the switcher keeps the focus there.
  host.description->setFocus();
  QTest::keyClicks(host.description, "Issue of claim");
  host.switcher->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(host.description->hasFocus());
  EXPECT_EQ(host.description->text(), QStringLiteral("Issue of claim"));

  // Opening a panel gives it the focus at once now that one animation ended.
  host.switcher->SwitchTo(2);
  // No tick has run since SwitchTo, so the focus did not wait for this animation, even with
  // TakesFocusInstantly off.
  EXPECT_TRUE(add2->hasFocus());
}

}  // namespace
}  // namespace qv
