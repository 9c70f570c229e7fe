// The main window's own texts as a person sees them, in each face the
// window font may take (ctest runs these with the dialogs' look, once in
// each face): the footer's date and the program's version whole in their
// labels, and the footer, the preview's status text and the search window
// drawn in the window's faces, not in whatever face the machine finds for
// a name it lacks.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTime>
#include <QTimer>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdFileHandling.h"
#include "app/preview/PreviewController.h"
#include "app/preview/frmPreviewSearch.h"
#include "controls/mdControlLook.h"
#include "controls/oFooterBar.h"
#include "controls/oHeaderBar.h"
#include "controls/oProgressBar.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "support/DeepHome.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"
#include "support/WrappedLines.h"

namespace qv {
namespace {

/// The moment whose date and time take the most room in a font, written as
/// the footer writes them (the long date of the United Kingdom, then the
/// hours and minutes): the widest day of a whole cycle of the calendar (28
/// years hold every day of the year on every weekday, 29 February among
/// them) and the widest time of day.
LocalDateTime WidestMoment(const QFont& font) {
  const QLocale english(QLocale::English, QLocale::UnitedKingdom);
  const QFontMetricsF metrics(font);
  QDate widestDay;
  qreal dayWidth = -1;
  for (QDate day(2024, 1, 1); day.year() < 2052; day = day.addDays(1)) {
    const qreal width = metrics.horizontalAdvance(english.toString(day, QLocale::LongFormat));
    if (width > dayWidth) {
      dayWidth = width;
      widestDay = day;
    }
  }
  QTime widestTime;
  qreal timeWidth = -1;
  for (int minute = 0; minute < 24 * 60; ++minute) {
    const QTime time(minute / 60, minute % 60);
    const qreal width = metrics.horizontalAdvance(time.toString(QStringLiteral("HH:mm")));
    if (width > timeWidth) {
      timeWidth = width;
      widestTime = time;
    }
  }
  return LocalDateTime{widestDay.year(), widestDay.month(), widestDay.day(), widestTime.hour(), widestTime.minute(),
                       0};
}

/// Where a label's text is drawn, in its parent's coordinates, to the
/// fraction of a pixel.
QRectF DrawnText(const QLabel& label) {
  const QRectF room(label.contentsRect().translated(label.pos()));
  return QFontMetricsF(label.font()).boundingRect(room, static_cast<int>(label.alignment()), label.text());
}

// The footer shows the longest date and time it can show, and the
// program's name and version, whole in their labels, in the fonts they are
// drawn with.
TEST(WindowLook, TheFooterShowsItsLongestDateAndTheVersionWhole) {
  testing::FakeContext context;
  context.platform.now = WidestMoment(oFooterBar().DateTimeLabel()->font());
  oFooterBar footer;
  footer.resize(1024, oFooterBar::kHeight);
  footer.show();
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  if (!pictures.isEmpty()) footer.grab().save(pictures + QStringLiteral("/oFooterBar.png"));
  for (const QLabel* label : {footer.DateTimeLabel(), footer.ProgramInfoLabel()}) {
    const QRectF room(label->contentsRect().translated(label->pos()));
    const QRectF drawn = DrawnText(*label);
    EXPECT_TRUE(room.contains(drawn)) << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                      << "\" needs " << drawn.width() << " x " << drawn.height() << " px, has "
                                      << room.width() << " x " << room.height();
  }
}

// The current part's caption stands before the clock and never reaches the
// date, whatever the part's description and the window's width: a caption
// longer than the room beside the date shows its beginning whole, cut at
// its end with "…"; a short one shows whole.
TEST(WindowLook, ThePartsCaptionNeverReachesTheDate) {
  testing::FakeContext context;
  context.platform.now = WidestMoment(oFooterBar().DateTimeLabel()->font());
  NewBill(true);
  const std::shared_ptr<clsPROPart> part = CurrentBill()->Part(1);
  CurrentPart() = part;
  const QString words = QStringLiteral(
      "Costs from the letter of claim to the trial on liability and quantum including the interim application "
      "for specific disclosure, the costs and case management conference and the pre-trial review");
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  for (const int length : {5, 100, 170}) {
    const QString description = words.left(length).trimmed();
    part->Description(description.toStdString());
    const QString caption = QStringLiteral("Current Part: ") + description;
    for (const int width : {1024, 1366}) {
      SCOPED_TRACE(std::to_string(length) + " characters, " + std::to_string(width) + " px");
      oFooterBar footer;
      footer.resize(width, oFooterBar::kHeight);
      footer.show();
      footer.UpdateInfo();
      if (!pictures.isEmpty())
        footer.grab().save(pictures + QStringLiteral("/oFooterBar-%1-%2.png").arg(width).arg(length));
      const QLabel& shown = *footer.PartInfoLabel();
      const QRectF date = DrawnText(*footer.DateTimeLabel());
      const QRectF drawn = DrawnText(shown);
      EXPECT_GE(drawn.left(), date.right()) << "\"" << shown.text().toStdString() << "\" from " << drawn.left()
                                            << " px, the date to " << date.right();
      EXPECT_TRUE(QRectF(shown.contentsRect().translated(shown.pos())).contains(drawn))
          << "\"" << shown.text().toStdString() << "\" is cut";
      const QString text = shown.text();
      if (length == 5) {
        EXPECT_EQ(text, caption);
      }
      EXPECT_TRUE(text == caption || (text.endsWith(QChar(0x2026)) && caption.startsWith(text.chopped(1))))
          << text.toStdString();
    }
  }
}

// The main window's header names the bill's file however deep its folder
// lies and however long its name, never in less than the smallest readable
// size, 8 pt, and never under its icon: a path too long for the room beside
// the icon shows shortened in its middle, the beginning of the path before
// "…" and the file's name whole at its end where it fits; a name too long
// for that shows shortened in its middle too. The program's name above it
// shows whole. In a window as narrow as 640 px, and in one of 1024.
TEST(WindowLook, TheHeaderNamesADeepBillsFileBesideItsIcon) {
  const QString deepName = QStringLiteral("/Smith v Jones - Bill of Costs for Detailed Assessment (served).re1");
  // 149 characters.
  const QString longName = QStringLiteral(
      "/Smith v Jones and Others - Bill of Costs for Detailed Assessment of the Claimant's Costs of the Claim and "
      "of the Appeal to the Court of Appeal v2.re1");
  ASSERT_EQ(longName.size(), 1 + 149);
  struct Case {
    const char* what;
    QString below;  ///< the folders below the case's folder
    QString name;
    int width;
  };
  const Case cases[] = {
      {"a deep path", QStringLiteral("/Detailed Assessment/Bills of Costs as Served"), deepName, 1024},
      {"a deep path", QStringLiteral("/Detailed Assessment/Bills of Costs as Served"), deepName, 640},
      {"a long name", QString(), longName, 1024},
      {"a long name", QString(), longName, 640},
  };
  const QString ellipsis(QChar(0x2026));
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(c.width) + " px");
    testing::FakeContext context;
    testing::DeepHome home;
    NewBill(true);
    const QString path = QString::fromStdString(home.ExportFolder()) + c.below + c.name;
    CurrentBill()->path(path.toStdString());
    frmMain window;
    window.resize(c.width, 768);
    window.show();
    testing::input::Activate(&window);
    QApplication::processEvents();
    if (!pictures.isEmpty()) {
      const QString picture = QStringLiteral("/frmMain-%1-%2.png").arg(QString::fromLatin1(c.what).replace(' ', '-'));
      window.grab(QRect(0, 0, window.width(), 100)).save(pictures + picture.arg(c.width));
    }
    // The path, marked with "*" while the bill holds changes not saved.
    const oHeaderBar& header = *window.Header();
    const QString mark = header.SubCaption().endsWith(QLatin1Char('*')) ? QStringLiteral("*") : QString();
    EXPECT_EQ(header.SubCaption(), path + mark);
    const int iconEnd = header.IconPicture()->geometry().right() + 1;
    for (const QLabel* label : header.findChildren<QLabel*>()) {
      if (label == header.IconPicture()) continue;
      EXPECT_GE(label->font().pointSizeF(), 8.0) << "\"" << label->text().toStdString() << "\"";
      const QRectF room(label->contentsRect().translated(label->pos()));
      const QRectF drawn = DrawnText(*label);
      EXPECT_TRUE(room.contains(drawn)) << "\"" << label->text().toStdString() << "\" needs " << drawn.width()
                                        << " px, has " << room.width();
      EXPECT_GE(drawn.left(), iconEnd) << "\"" << label->text().toStdString() << "\" runs under the icon";
    }
    EXPECT_EQ(header.CaptionLabel()->text(), header.Caption());
    const QLabel& shown = *header.SubCaptionLabel();
    const QString text = shown.text();
    const QString name = c.name + mark;
    const QFontMetricsF metrics(shown.font());
    if (metrics.horizontalAdvance(ellipsis + name) <= shown.contentsRect().width()) {
      const qsizetype cut = text.indexOf(ellipsis);
      ASSERT_GT(cut, 0) << text.toStdString();
      EXPECT_TRUE(path.startsWith(text.left(cut))) << text.toStdString();
      EXPECT_TRUE(text.endsWith(name)) << text.toStdString();
    } else {
      // "/tmp/qvtest…" and "/Smith v Jones and Oth…Appeal v2.re1".
      const qsizetype cut = text.indexOf(ellipsis + QLatin1Char('/'));
      ASSERT_GT(cut, 0) << text.toStdString();
      EXPECT_TRUE(path.startsWith(text.left(cut))) << text.toStdString();
      const QString nameShown = text.mid(cut + 1);
      const qsizetype nameCut = nameShown.indexOf(ellipsis);
      ASSERT_GT(nameCut, 1) << text.toStdString();
      EXPECT_TRUE(name.startsWith(nameShown.left(nameCut))) << text.toStdString();
      EXPECT_TRUE(name.endsWith(nameShown.mid(nameCut + 1))) << text.toStdString();
    }
  }
}

// The footer's texts and progress bar, the preview's status text and the
// search window take the window's faces: the face of the window font, at
// their own sizes.
TEST(WindowLook, TheMainWindowsOwnTextsTakeTheWindowsFace) {
  testing::FakeContext context;
  const std::string face = QFontInfo(WindowFont()).family().toStdString();
  frmMain window;
  PreviewController preview;
  frmPreviewSearch search(preview);
  const oFooterBar& footer = *window.Footer();
  const QWidget* texts[] = {footer.DateTimeLabel(),      footer.ProgramInfoLabel(), footer.PartInfoLabel(),
                            footer.AdditionalInfoLabel(), footer.ProgressBar(),      window.PreviewStatusLabel(),
                            &search};
  for (const QWidget* text : texts)
    EXPECT_EQ(QFontInfo(text->font()).family().toStdString(), face) << text->objectName().toStdString();
}

// The main window's buttons show a name of one or two short words on one
// line, in each face, as their neighbours do; only the two long names take
// two lines.
TEST(WindowLook, TheMainWindowsButtonsShowAShortNameOnOneLine) {
  testing::FakeContext context;
  frmMain window;
  window.resize(1024, 768);
  window.show();
  QApplication::processEvents();
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  if (!pictures.isEmpty()) window.grab(QRect(0, 0, window.width(), 220)).save(pictures + "/frmMain-buttons.png");
  const std::pair<const char*, int> buttons[] = {
      {"cmdBillSetup", 1},  {"cmdFrontSheets", 2}, {"cmdNarrative", 1}, {"cmdFeeEarnerGroups", 2},
      {"cmdCounsel", 1},    {"cmdCourtForms", 1},  {"cmdChronology", 1}, {"cmdParties", 1},
      {"cmdDisbursements", 1}, {"cmdDocuments", 1}, {"cmdOtherWork", 1}, {"cmdPartSetup", 1}};
  for (const auto& [name, lines] : buttons) {
    const auto* button = window.findChild<oCustomButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    const auto taken = testing::WrappedLines(button->Caption(), button->font(), button->CaptionRect().width());
    EXPECT_EQ(static_cast<int>(taken.size()), lines) << name << " \"" << button->Caption().toStdString() << "\" in "
                                                     << button->CaptionRect().width() << " px";
  }
}

/// The face and size a menu's texts are drawn in, with those of its
/// submenus: "Title: face size" for each that differs from the window's.
void ExpectTheWindowsFace(const QMenu& menu, std::vector<std::string>& others) {
  const QFont window = WindowFont();
  const QString face = QFontInfo(menu.font()).family();
  if (face != QFontInfo(window).family() || menu.font().pointSizeF() != window.pointSizeF())
    others.push_back((menu.title().isEmpty() ? std::string("a right-click menu") : menu.title().toStdString()) +
                     ": " + face.toStdString() + " " + QString::number(menu.font().pointSizeF()).toStdString() + " pt");
  for (const QAction* action : menu.actions())
    if (action->menu()) ExpectTheWindowsFace(*action->menu(), others);
}

// Every menu is drawn in the window's face at the window's size, as the
// menu bar is: each drop-down menu of the bar with its submenus, opened as
// a person opens it, and the menu of a text box opened by a right click.
TEST(WindowLook, EveryMenuTakesTheWindowsFace) {
  testing::FakeContext context;
  NewBill(true);
  frmMain window;
  window.resize(1024, 768);
  window.show();
  testing::input::Activate(&window);
  QMenuBar& bar = *window.menuBar();
  EXPECT_EQ(QFontInfo(bar.font()).family(), QFontInfo(WindowFont()).family());
  const QString pictures = qEnvironmentVariable("QV_DIALOG_PICTURES");
  std::vector<std::string> others;
  for (QAction* title : bar.actions()) {
    SCOPED_TRACE(title->text().toStdString());
    testing::input::Click(&bar, bar.actionGeometry(title).center());
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr) << "the menu did not open";
    EXPECT_EQ(open, title->menu());
    ExpectTheWindowsFace(*open, others);
    if (!pictures.isEmpty()) {
      // The window with its menu open, as a person sees it.
      QPixmap shot = window.grab(QRect(0, 0, window.width(), 360));
      QPainter painter(&shot);
      painter.drawPixmap(window.mapFromGlobal(open->mapToGlobal(QPoint(0, 0))), open->grab());
      painter.end();
      shot.save(pictures + QStringLiteral("/frmMain-menu-%1.png").arg(title->text()));
    }
    QTest::keyClick(open, Qt::Key_Escape);
    EXPECT_FALSE(open->isVisible());
  }

  // The search window's text box: a right click opens its menu.
  PreviewController preview;
  frmPreviewSearch search(preview, &window);
  search.show();
  testing::input::Activate(&search);
  auto* box = search.findChild<oAllPurposeBox*>(QStringLiteral("txtSearch"));
  ASSERT_NE(box, nullptr);
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    opened = true;
    ExpectTheWindowsFace(*menu, others);
    if (!pictures.isEmpty()) menu->grab().save(pictures + QStringLiteral("/frmPreviewSearch-menu.png"));
    menu->close();
  });
  const QPoint at = box->mapTo(&search, box->rect().center());
  QTest::mouseClick(search.windowHandle(), Qt::RightButton, Qt::NoModifier, at);
  EXPECT_TRUE(opened) << "no menu opened on the text box";
  EXPECT_TRUE(others.empty()) << "menus in another face: " << ::testing::PrintToString(others);
}

}  // namespace
}  // namespace qv
