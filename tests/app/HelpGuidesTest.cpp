// The guides of the Help menu as the build makes them: each Help entry opens
// a guide that exists, and the keyboard guide lists every shortcut of the
// main window's menus and of the case-work dialogs' menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/ProgramBill.h"
#include "app/frmMain.h"
#include "app/mdSubMain.h"
#include "app/preview/mdAttachPreview.h"
#include "dialogs/frmCaseWorkForm.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROPart.h"
#include "preview/mdPreviewKinds.h"
#include "services/ProgramContext.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

const std::string kBuildFolder = QV_BUILD_DIR;

class HelpGuidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.context.DataFolder = data.Path();
    fx.context.ProgramFolder = kBuildFolder;
    ASSERT_TRUE(OpenDatabases());
    window = std::make_unique<frmMain>();
    window->InstallFileCommandHooks();
    window->LoadStartingBill({});
  }

  testing::FakeContext fx;
  testing::TempFolder data;
  std::unique_ptr<frmMain> window;
};

// The text of a PDF as pdftotext lays it out, every run of blanks one space.
QStringList PdfLines(const std::string& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n')))
    lines << line.simplified();
  return lines;
}

// A case-work dialog with its File and Jump To menus, as the dialogs opened
// from the main window have them.
class CaseWorkMenus : public frmCaseWorkForm {
 public:
  CaseWorkMenus() : frmCaseWorkForm(QStringLiteral("frmTest"), QStringLiteral("Test"), 6000, 3000) {
    AddFileSaveMenu();
    AddJumpTo(CaseWorkJumpTargets(CaseWorkDialog::OtherWork), 1800);
  }
};

TEST_F(HelpGuidesTest, EachHelpEntryOpensItsGuideMadeByTheBuild) {
  const std::string documentation = kBuildFolder + "/Documentation/";
  const struct {
    const char* item;
    const char* guide;
  } cases[] = {
      {"mnuUserGuide", "Quorvel Pro User Guide.pdf"},
      {"mnuKeyboardShortcuts", "Quorvel Pro Keyboard Shortcuts.pdf"},
      {"mnuTimeSavingGuide", "Quorvel Pro Time Saving Guide.pdf"},
      {"mnuPrecedentHHBCompletion", "Quorvel Pro Precedent H and HB Completion.pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::string path = documentation + c.guide;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path << " is not built";
    EXPECT_EQ(file.read(5), QByteArray("%PDF-"));
    fx.platform.opened.clear();
    window->Action(QString::fromLatin1(c.item))->trigger();
    EXPECT_EQ(fx.platform.opened, std::vector<std::string>{path});
    // Every guide has more than its title.
    EXPECT_GT(PdfLines(path).join(QLatin1Char(' ')).size(), 2000);
  }
  EXPECT_TRUE(fx.messages.shown.empty());
}

TEST_F(HelpGuidesTest, KeyboardGuideListsEveryShortcutOfTheMenus) {
  const QStringList lines = PdfLines(kBuildFolder + "/Documentation/Quorvel Pro Keyboard Shortcuts.pdf");
  ASSERT_FALSE(lines.isEmpty()) << "pdftotext read nothing";
  CaseWorkMenus dialog;
  const struct {
    const char* source;
    QList<QAction*> actions;
  } sources[] = {
      {"main window", window->menuBar()->findChildren<QAction*>()},
      {"case-work dialog", dialog.MenuBar()->findChildren<QAction*>()},
  };
  for (const auto& source : sources) {
    int listed = 0;
    for (const QAction* action : source.actions) {
      if (action->shortcut().isEmpty()) continue;
      ++listed;
      QString caption = action->text();
      caption.remove(QLatin1Char('&'));
      const QString keys = action->shortcut().toString(QKeySequence::PortableText);
      // The command and its keys on one line, the keys as a whole word.
      const QRegularExpression row(QStringLiteral("(^| )") + QRegularExpression::escape(caption) +
                                   QStringLiteral(" ") + QRegularExpression::escape(keys) + QStringLiteral("( |$)"));
      const bool found = std::any_of(lines.begin(), lines.end(),
                                     [&row](const QString& line) { return row.match(line).hasMatch(); });
      EXPECT_TRUE(found) << source.source << ": " << caption.toStdString() << " "
                                            << keys.toStdString() << " is not in the keyboard guide";
    }
    EXPECT_GT(listed, 3) << source.source;
  }
}

// The lines of a PDF as pdftotext finds them, page by page, each with its
// top and bottom in points.
struct PdfLine {
  double top = 0;
  double bottom = 0;
  QString text;
};
using PdfPages = std::vector<std::vector<PdfLine>>;

PdfPages PdfPageLines(const std::string& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox-layout"), QString::fromStdString(path), QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
  PdfPages pages;
  QXmlStreamReader xml(pdftotext.readAllStandardOutput());
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("page")) {
      pages.emplace_back();
    } else if (xml.name() == QLatin1String("line") && !pages.empty()) {
      PdfLine line{xml.attributes().value(QLatin1String("yMin")).toDouble(),
                   xml.attributes().value(QLatin1String("yMax")).toDouble(), {}};
      while (xml.readNextStartElement()) line.text += xml.readElementText() + QLatin1Char(' ');
      pages.back().push_back({line.top, line.bottom, line.text.trimmed()});
    }
  }
  return pages;
}

// How each guide sits on its pages: nothing is printed across a page's edge
// (a paragraph or table row cut in two would leave its lines, drawn and
// clipped, outside the page's text area), no page ends on a heading, and
// the last page holds more than a line or two.
TEST_F(HelpGuidesTest, GuidesKeepTheirLinesWithinWholePages) {
  constexpr double kPage = 842;           // A4, in points
  constexpr double kMargin = 20 * 72 / 25.4;  // 20 mm
  for (const char* guide : {"User Guide", "Keyboard Shortcuts", "Time Saving Guide", "Precedent H and HB Completion"}) {
    SCOPED_TRACE(guide);
    const PdfPages pages = PdfPageLines(kBuildFolder + "/Documentation/Quorvel Pro " + guide + ".pdf");
    ASSERT_GT(pages.size(), 1u) << "pdftotext read nothing";
    std::vector<double> heights;
    for (const auto& page : pages)
      for (const PdfLine& line : page) heights.push_back(line.bottom - line.top);
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    const double body = heights[heights.size() / 2];
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      for (const PdfLine& line : pages[p]) {
        EXPECT_GE(line.top, kMargin - 1) << line.text.toStdString();
        EXPECT_LE(line.bottom, kPage - kMargin + 1) << line.text.toStdString();
      }
      if (p + 1 == pages.size()) continue;
      const auto last = std::max_element(pages[p].begin(), pages[p].end(),
                                         [](const PdfLine& a, const PdfLine& b) { return a.bottom < b.bottom; });
      if (last == pages[p].end()) continue;
      const bool heading = last->bottom - last->top > 1.2 * body;
      EXPECT_FALSE(heading && last->bottom > kPage - kMargin - 60) << "ends on " << last->text.toStdString();
    }
    std::set<long> rows;
    for (const PdfLine& line : pages.back()) rows.insert(std::lround(line.top));
    EXPECT_GE(rows.size(), 5u) << "last page";
  }
}

// With QV_SCREENSHOT_DIR set, the user guide's pictures of the main window
// with a small bill previewed (scripts/screenshots): the whole window, and
// the preview raised over the option boxes with the totals in the footer.
// The window is taken narrow enough for its text to print at a readable
// size in the guide (under 800 pixels: the guide prints a picture at its
// size on screen up to the text's width).
TEST_F(HelpGuidesTest, MainWindowPicture) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR not set";
  CreatePreview(*window);
  testing::BillBuilder b(CurrentBill());
  auto part = CurrentBill()->PartByOrderID(1);
  part->Description("Pre-issue");
  for (const char* name : {"Mrs Jane Smith", "Northway Logistics Ltd"}) CurrentBill()->AddCaseParty()->Name(name);
  auto partner = b.FeeEarner("JS", b.Group("A", "Partner", "250.00"));
  auto trainee = b.FeeEarner("TM", b.Group("D", "Trainee", "120.00"));
  auto claim = b.Step(part, "05/03/2021", "Letter of claim sent to the defendant's insurers");
  b.Attendance(claim, partner, "01:30", "Attending the client to take instructions on the letter of claim");
  b.Attendance(claim, trainee, "00:42", "Drafting the letter of claim");
  auto expert = b.Step(part, "14/06/2021", "Medical report received from Mr Patel");
  b.Disbursement(expert, "650.00", "130.00", "Mr Patel, consultant orthopaedic surgeon: report");
  b.Attendance(expert, partner, "00:36", "Perusing the report and advising the client");
  b.Party(part, "Client");
  b.Party(part, "Defendant's insurers");
  window->Form_Activate();
  window->RunPreview(PreviewKind::Bill);
  window->showNormal();
  window->resize(760, 600);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  window->grab().save(folder + QStringLiteral("/main-window.png"));

  // The up arrow at the preview's top right raises it over the boxes.
  auto* raise = window->findChild<QWidget*>(QStringLiteral("udExpandPreview"));
  ASSERT_NE(raise, nullptr);
  testing::input::Click(raise);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  const QRect below(0, window->PreviewPane()->mapTo(window.get(), QPoint(0, 0)).y(), window->width(),
                    window->height() - window->PreviewPane()->mapTo(window.get(), QPoint(0, 0)).y());
  window->grab(below).save(folder + QStringLiteral("/preview-bill.png"));
}

}  // namespace
}  // namespace qv
