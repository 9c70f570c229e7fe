#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>
#include <string>

#include "app/preview/PreviewController.h"
#include "app/preview/PreviewTableModel.h"
#include "app/preview/PreviewTextMeasure.h"
#include "app/preview/mdPreviewTextHeight.h"
#include "preview/mdExportPreviewAddColumn.h"
#include "preview/mdExportPreviewAddRow.h"
#include "preview/mdExportPreviewFramework.h"
#include "preview/mdExportPreviewFontSetup.h"
#include "preview/mdExportPreviewSetText.h"
#include "support/FakeServices.h"
#include "support/WrappedLines.h"

namespace qv {
namespace {

// One wrapped column of a given width in the controller's grid, one row for
// each text, fitted as a finished preview is.
void DrawColumn(PreviewController& preview, int width, const std::vector<std::string>& texts) {
  PreviewGrid& grid = preview.Grid();
  PreviewBeginInit(grid);
  grid.WidthPixels = width;
  PreviewAddColumn(grid, 103);  // the whole width
  for (const std::string& text : texts) {
    PreviewAddRow(grid, false);
    PreviewSetText(grid, 1, text, {.align = PreviewAlign::WordWrap});
  }
  PreviewPlainFinish(grid);
}

// The lowest row of the cell's pixels that holds ink, the cell drawn with
// room to spare below it.
int InkBottom(QTableView* view, int row) {
  const int fitted = view->rowHeight(row);
  view->setRowHeight(row, 300);
  view->scrollTo(view->model()->index(row, 0), QAbstractItemView::PositionAtTop);
  QApplication::processEvents();
  const QRect cell = view->visualRect(view->model()->index(row, 0));
  const QImage image = view->viewport()->grab(cell).toImage();
  view->setRowHeight(row, fitted);
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) return y;
  return -1;
}

// The narrowest text width, from `from` up, at which the text takes no more
// than `lines` lines in the font; -1 when no width will do.
int NarrowestFor(const QFont& font, const QString& text, int lines, int from) {
  for (int width = std::max(1, from); width < 4000; ++width)
    if (testing::WrappedLines(text, font, width).size() <= static_cast<std::size_t>(lines)) return width;
  return -1;
}

// Where a text of words and single spaces wraps in a face: the first word
// of each line, a word going onto the next line when the line with it would
// be wider than the width. `nearest` is how close any line, with or without
// its next word, came to the width.
struct Wrapping {
  QStringList lineStarts;
  qreal nearest = 1e9;
};

Wrapping WrapInFace(const QFont& face, const QString& text, int width) {
  const QFontMetricsF metrics(face);
  const QStringList words = text.split(QLatin1Char(' '));
  Wrapping wrapping;
  wrapping.lineStarts.push_back(words[0]);
  QString line = words[0];
  wrapping.nearest = std::abs(metrics.horizontalAdvance(line) - width);
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString wider = line + QLatin1Char(' ') + words[i];
    const qreal advance = metrics.horizontalAdvance(wider);
    wrapping.nearest = std::min(wrapping.nearest, std::abs(advance - width));
    if (advance <= width) {
      line = wider;
    } else {
      wrapping.lineStarts.push_back(words[i]);
      line = words[i];
    }
  }
  return wrapping;
}

// The first word of each line the view lays the text out in.
QStringList LaidOutLineStarts(const QFont& font, const QString& text, int width) {
  QStringList starts;
  for (const testing::WrappedLine& line : testing::WrappedLines(text, font, width))
    starts.push_back(text.mid(line.start, line.length).section(QLatin1Char(' '), 0, 0));
  return starts;
}

// The bill font by default is Times New Roman; where it is not installed the
// preview is laid out in Liberation Serif, whose widths are the same, so a
// description wraps at the word where it wraps in Times New Roman, whatever
// other serif faces the machine has.
TEST(PreviewTextHeight, DescriptionsWrapWhereTheyWrapInTimesNewRomansWidths) {
  testing::FakeContext fakes;
  PreviewController preview;
  QTableView* view = preview.View();
  DrawColumn(preview, 300, {"x"});
  ASSERT_EQ(preview.Grid().FontName, "Times New Roman");
  const QFont cellFont = preview.Model()->CellFont(false, false);
  const QString family = QFontInfo(cellFont).family();
  EXPECT_TRUE(family == QStringLiteral("Times New Roman") || family == QStringLiteral("Liberation Serif"))
      << family.toStdString();
  QFont face(QStringLiteral("Liberation Serif"));
  face.setPointSize(preview.Grid().FontSize);
  ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Serif"));

  const char* const kAttending =
      "Attending the client to take instructions on the letter of claim, considering the medical evidence and "
      "advising on the prospects of the claim";
  const struct {
    const char* text;
    int width;  // the column's, in pixels
  } cases[] = {
      // Four lines, then three a few pixels wider, then two.
      {kAttending, 254},
      {kAttending, 268},
      {kAttending, 425},
      {"Perusing the expert's report on liability and quantum, and noting the points to be put to him in "
       "written questions",
       188},
      {"Preparing the bill of costs, the schedule of work done on documents and the statement of the "
       "solicitor's charges",
       333},
      {"Telephone call to the defendant's insurers regarding the interim payment", 150},
      {"Telephone call to the defendant's insurers regarding the interim payment", 168},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const int textWidth = c.width - PreviewCellTextMargins(*view);
    const Wrapping wrapping = WrapInFace(face, text, textWidth);
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    // The table's widths leave every line's end clear of the width.
    ASSERT_GT(wrapping.nearest, 2.0);
    EXPECT_EQ(LaidOutLineStarts(cellFont, text, textWidth), wrapping.lineStarts);

    // The row is as tall as a row of as many lines broken by hand.
    std::string byHand = "x";
    for (qsizetype i = 1; i < wrapping.lineStarts.size(); ++i) byHand += "\r\nx";
    DrawColumn(preview, c.width, {c.text, byHand});
    EXPECT_EQ(view->rowHeight(0), view->rowHeight(1)) << wrapping.lineStarts.size() << " lines";
  }
}

TEST(PreviewTextHeight, RowsHoldEveryLineTheViewDrawsAndNoSpareOne) {
  testing::FakeContext fakes;
  PreviewController preview;
  QTableView* view = preview.View();
  view->resize(900, 500);
  view->show();
  DrawColumn(preview, 300, {"x"});
  const QFont font = PreviewTableModel::MakeFont(preview.Grid().FontName, preview.Grid().FontSize, false, false);
  const int lineHeight = preview.Grid().LineHeight() - 6;
  // Column widths a pixel at a time across the point where each text needs
  // a further line.
  const std::vector<std::string> texts = {
      "Attending the client to discuss the evidence",
      "Perusing the expert's report on liability, and noting the points to be put to him",
      "Letter to the court\r\nenclosing the directions questionnaire and the draft order",
  };
  for (const std::string& text : texts) {
    const QString shown = QString::fromStdString(text).replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    for (int lines : {1, 2, 3}) {
      const int threshold = NarrowestFor(font, shown, lines, 20);
      if (threshold < 0) continue;  // line breaks of its own
      for (int step = -3; step <= 3; ++step) {
        const int width = threshold + PreviewCellTextMargins(*view) + step;
        SCOPED_TRACE(text + " in " + std::to_string(width));
        DrawColumn(preview, width, {text});
        ASSERT_EQ(view->columnWidth(0), width);
        const int fitted = view->rowHeight(0);
        const int ink = InkBottom(view, 0);
        EXPECT_LT(ink, fitted - 1);                   // inside the row, above the grid line
        EXPECT_GT(ink, fitted - 6 - lineHeight - 1);  // and the last line is drawn on
      }
    }
  }
}

TEST(PreviewTextHeight, MeasuresLikeTheViewLaysOut) {
  const QFont font = PreviewTableModel::MakeFont("Times New Roman", 10, false, false);
  const QFontMetrics metrics(font);
  const int line = metrics.height() + 6;
  EXPECT_EQ(PreviewTextHeight(font, QStringLiteral("Ag"), 1 << 20, 6), line);
  EXPECT_EQ(PreviewTextHeight(font, QStringLiteral("Court fee"), 400, 6), line);
  // A word wider than the cell stays on its one line.
  EXPECT_GE(PreviewTextHeight(font, QStringLiteral("Disbursements"), 10, 6), line);
  EXPECT_LT(PreviewTextHeight(font, QStringLiteral("Disbursements"), 10, 6), 2 * line - 6);
  // Line breaks, CR LF or LF, count as the view shows them.
  const int two = PreviewTextHeight(font, QStringLiteral("Profit\r\nCosts"), 1 << 20, 6);
  EXPECT_EQ(two, PreviewTextHeight(font, QStringLiteral("Profit\nCosts"), 1 << 20, 6));
  EXPECT_GT(two, line);
  // Each line starts on a whole pixel, so a third line adds what the second
  // did, give or take the pixel its fraction rounds to.
  const int three = PreviewTextHeight(font, QStringLiteral("Amount\r\nclaimed\r\nin full"), 1 << 20, 6);
  EXPECT_NEAR(three - two, two - line, 1);
}

TEST(PreviewTextHeight, LongPreviewsAreMeasuredOnSeveralThreadsAlike) {
  testing::FakeContext fakes;
  PreviewController preview;
  std::vector<std::string> texts;
  for (int i = 0; i < 600; ++i)
    texts.push_back("Attending the client on the " + std::to_string(i) + " matter" +
                    std::string(static_cast<std::size_t>(i % 23), '!') + " and considering the papers " +
                    std::string(static_cast<std::size_t>(i % 7) * 9, 'x'));
  DrawColumn(preview, 230, texts);
  QTableView* view = preview.View();
  ASSERT_EQ(view->model()->rowCount(), 600);
  const QFont font = PreviewTableModel::MakeFont(preview.Grid().FontName, preview.Grid().FontSize, false, false);
  const int textWidth = 230 - PreviewCellTextMargins(*view);
  for (int r = 0; r < 600; ++r)
    ASSERT_EQ(view->rowHeight(r), PreviewTextHeight(font, QString::fromStdString(texts[static_cast<std::size_t>(r)]),
                                                    textWidth, 6))
        << texts[static_cast<std::size_t>(r)];
}

// Kept widths must break every text where the full layout breaks it: many
// texts of bill-like words, hyphens, slashes, dates, sums, quotes, double
// spaces and line breaks, in every style, in widths from a word to a page.
TEST(PreviewTextMeasure, GivesTheHeightsOfTheFullLayout) {
  const char* const words[] = {
      "Attending", "the", "client", "to", "discuss", "evidence", "follow-up", "re:", "3/4/2011", "(12345)",
      "\u00A31,250.00", "defendant's", "\u201Cquoted\u201D", "\u2018single\u2019", "\u2013", "\u2014", "e-mail",
      "and/or", "50%", "No.", "A", "AV", "To", "Yes!", "What?", "WWWWWWWWWWWWWWWWWWWWWWWWWWWW", "fi", "office",
      "Caf\u00E9", "na\u00EFve", "\u20AC10", "[note]", "well-known", "T.", "Y", "V.", "\"Ltd\"", "(", "3/4", "-5",
      "O\u2019Brien", "letter,", "\u00BD", "\u00AB", "\u00BB", "\u2026", "Zo\u00EB", "\u65E5\u672C"};
  std::mt19937 random(20261212);
  long texts = 0;
  long laidOut = 0;
  for (const char* family : {"Times New Roman", "DejaVu Sans"}) {
    for (unsigned style = 0; style < 4; ++style) {
      const QFont font = PreviewTableModel::MakeFont(family, 10, (style & 1u) != 0, (style & 2u) != 0);
      PreviewTextMeasure measure(font);
      for (int i = 0; i < 400; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int k = 0; k < count; ++k) {
          if (k > 0) {
            const unsigned r = random() % 30;
            text += r == 0 ? "  " : r == 1 ? "\r\n" : r == 2 ? "-" : r == 3 ? "/" : " ";
          }
          text += words[random() % std::size(words)];
        }
        const int width = 20 + static_cast<int>(random() % 600);
        ASSERT_EQ(measure.Height(text, width, 6), PreviewTextHeight(font, QString::fromStdString(text), width, 6))
            << family << " style " << style << " in " << width << ": " << text;
        ++texts;
      }
      laidOut += measure.FullLayouts();
    }
  }
  EXPECT_LT(laidOut, texts / 2);  // most texts are settled from kept widths
}

TEST(PreviewTextMeasure, RepeatedWordsNeedNoLayout) {
  const QFont font = PreviewTableModel::MakeFont("Times New Roman", 10, false, false);
  PreviewTextMeasure measure(font);
  const std::string text = "Attending the client to discuss the evidence and the next steps in the claim";
  const int first = measure.Height(text, 200, 6);
  EXPECT_EQ(first, PreviewTextHeight(font, QString::fromStdString(text), 200, 6));
  EXPECT_GT(first, 2 * QFontMetrics(font).height());
  const long before = measure.FullLayouts();
  for (int width = 150; width < 400; width += 7) measure.Height(text + " on 3/4/2011", width, 6);
  EXPECT_LE(measure.FullLayouts() - before, 3);  // only where a line ends within a hair of the width
}

}  // namespace
}  // namespace qv
