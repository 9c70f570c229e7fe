/*
 * Checks the look and the signals of the frame, the header bar and the check box. Setters are
 * called or mouse and key events sent, and the inner labels, pictures and boxes are then
 * inspected. Positions and heights are compared through the same twips conversion for the widget
 * at hand, so the expectations don't depend on the screen's resolution. The last test reaches the
 * same settings through Qt's property system.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"

namespace qv {
namespace {

// The padding goes round the trimmed caption: three spaces before and two after. Padding the text
// as given would show five before and three after. The shadow must carry the same text as the
// caption it lies behind.
TEST(Frame, CaptionIsTrimmedOnReadingAndPaddedOnShowing) {
  oFrame frame;
  frame.Caption(QStringLiteral("  Details "));
  EXPECT_EQ(frame.Caption(), QStringLiteral("Details"));
  EXPECT_EQ(frame.CaptionLabel()->text(), QStringLiteral("   Details  "));
  EXPECT_EQ(frame.ShadowLabel()->text(), frame.CaptionLabel()->text());
}

TEST(Frame, GlyphMovesTheCaption) {
  oFrame frame(QStringLiteral("Rates"));
  EXPECT_EQ(frame.CaptionLabel()->x(), TwipsToPixelsX(45, &frame));
  frame.ShowExpandCollapseIcon(true);
  EXPECT_EQ(frame.CaptionLabel()->x(), TwipsToPixelsX(250, &frame));
  // isHidden() tells whether the glyph itself was hidden. isVisible() would be false here anyway,
  // since the frame is never shown.
  EXPECT_FALSE(frame.Glyph()->isHidden());
  frame.ShowExpandCollapseIcon(false);
  EXPECT_EQ(frame.CaptionLabel()->x(), TwipsToPixelsX(45, &frame));
}

TEST(Frame, Clicks) {
  oFrame frame(QStringLiteral("Rates"));
  frame.ShowExpandCollapseIcon(true);
  frame.resize(300, 200);
  frame.show();
  // Both signals write to one list, so the order is checked too: a click on the caption raises
  // Click first, then LabelClick.
  std::vector<std::string> events;
  QObject::connect(&frame, &oFrame::Click, [&] { events.push_back("Click"); });
  QObject::connect(&frame, &oFrame::LabelClick, [&] { events.push_back("LabelClick"); });

  QTest::mouseClick(frame.CaptionLabel(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(events, (std::vector<std::string>{"Click", "LabelClick"}));
  events.clear();
  QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(events, (std::vector<std::string>{"Click"}));
  events.clear();
  // A click on the glyph must not pass through to the frame, so neither signal is raised.
  QTest::mouseClick(frame.Glyph(), Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_TRUE(events.empty());
}

TEST(Frame, CaptionColourLeavesTheShadow) {
  oFrame frame(QStringLiteral("Rates"));
  frame.CaptionColour(Qt::red);
  EXPECT_EQ(frame.CaptionLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Compared as plain RGB values, because the palette holds a QColor and the constant doesn't.
  EXPECT_EQ(frame.ShadowLabel()->palette().color(QPalette::WindowText).rgb(), colours::kPaleShadow);
}

TEST(HeaderBar, KeepsItsHeightAndShowsTheIconGroup) {
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  auto* header = new oHeaderBar;
  // The stretch factor offers the header all the spare height of a 600 pixel window, yet it must
  // stay at 1200 twips.
  layout->addWidget(header, 1);
  host.resize(500, 600);
  host.show();
  EXPECT_EQ(header->height(), TwipsToPixelsY(1200, header));
  header->Caption(QStringLiteral("Smith & Jones <b>Ltd</b>"));
  // Plain text keeps the tags and the ampersand of a name visible as typed, where Qt might
  // otherwise take them for rich text.
  EXPECT_EQ(header->CaptionLabel()->textFormat(), Qt::PlainText);
  EXPECT_TRUE(header->IconPicture()->isHidden());
  // Groups count from 1, and each must bring a picture of the same size. Group 0 means no picture
  // and hides it.
  for (int group = 1; group <= oHeaderBar::kIconGroups; ++group) {
    header->IconGroup(group);
    EXPECT_FALSE(header->IconPicture()->isHidden()) << group;
    EXPECT_EQ(header->IconPicture()->pixmap().size(), QSize(90, 75)) << group;
  }
  header->IconGroup(0);
  EXPECT_TRUE(header->IconPicture()->isHidden());
  EXPECT_EQ(header->IconGroup(), 0);
}

// Click carries the new state. Four calls lead to two signals, since only two of them change the
// tick.
TEST(CheckBox, ReportsEveryChange) {
  oCheckBox box;
  std::vector<bool> clicks;
  QObject::connect(&box, &oCheckBox::Click, [&](bool v) { clicks.push_back(v); });
  box.Checked(true);
  box.Checked(true);  // no change, no event
  box.Enabled(false);
  box.Checked(false);  // a disabled box still reports
  EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
  EXPECT_FALSE(box.Enabled());
}

TEST(CheckBox, FrameTurnsAccentWithFocusAndSizeFollowsTheBox) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* other = new QLineEdit;
  auto* box = new oCheckBox;
  layout->addWidget(other);
  layout->addWidget(box);
  window.show();
  window.activateWindow();
  // A widget has the keyboard focus only in an active window, so the focus checks below would fail
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  box->setFocus(Qt::TabFocusReason);
  // Focus given to the outer widget is handed on to the real check box inside it.
  EXPECT_TRUE(box->Box()->hasFocus());
  EXPECT_EQ(box->FrameColour().rgb(), colours::kAccent);
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(box->FrameColour().rgb(), colours::kWhite);
  box->resize(40, 40);
  // The requested 40 by 40 doesn't last: the widget goes back to its inner box plus two pixels
  // each way.
  EXPECT_EQ(box->size(), box->Box()->size() + QSize(2, 2));

  std::vector<bool> clicks;
  QObject::connect(box, &oCheckBox::Click, [&](bool v) { clicks.push_back(v); });
  box->setFocus();
  QTest::keyClick(box->Box(), Qt::Key_Space);
  EXPECT_EQ(clicks, (std::vector<bool>{true}));
}

// setProperty returns true only for a property the class declares. For an unknown key Qt would
// store a dynamic property and return false, so each result shows that the key really leads to the
// setting.
TEST(DesignSettings, ReachableByTheirKeys) {
  oFrame frame;
  EXPECT_TRUE(frame.setProperty("Caption", QStringLiteral("Rates")));
  EXPECT_TRUE(frame.setProperty("ShowExpandCollapseIcon", true));
  EXPECT_EQ(frame.Caption(), QStringLiteral("Rates"));
  EXPECT_TRUE(frame.ShowExpandCollapseIcon());
  EXPECT_EQ(frame.property("CaptionColour").value<QColor>().rgb(), colours::kAccent);
  oHeaderBar header;
  EXPECT_TRUE(header.setProperty("IconGroup", 16));
  EXPECT_EQ(header.IconGroup(), 16);
  oCheckBox box;
  EXPECT_TRUE(box.setProperty("Checked", true));
  EXPECT_TRUE(box.Checked());
}

}  // namespace
}  // namespace qv
