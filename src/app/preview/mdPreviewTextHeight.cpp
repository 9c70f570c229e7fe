#include "app/preview/mdPreviewTextHeight.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace qv {

int PreviewCellTextMargins(const QTableView& view) {
  // The item view draws text inside the cell less the grid line, with the
  // focus frame's margin and one pixel more on each side.
  const int gridLine = view.showGrid() ? 1 : 0;
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return gridLine + 2 * margin;
}

namespace {

// True when the text surely fits on one line: plain ASCII (no fallback
// fonts) whose every character is given more than the widest glyph.
bool SurelyOneLine(const QFontMetrics& metrics, const QString& text, int textWidth) {
  const qsizetype n = text.size();
  if (n == 0) return true;
  const int widest = std::max({metrics.maxWidth(), metrics.horizontalAdvance(QLatin1Char('W')),
                               metrics.horizontalAdvance(QLatin1Char('@'))}) + 1;
  if (n > textWidth / widest) return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

}  // namespace

int PreviewTextHeight(const QFont& font, QString text, int textWidth, int padding) {
  const QFontMetrics metrics(font);
  textWidth = std::max(1, textWidth);
  if (text.contains(QLatin1Char('\r'))) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const bool breaks = text.contains(QLatin1Char('\n'));
  if (!breaks && SurelyOneLine(metrics, text, textWidth)) return metrics.height() + padding;
  if (breaks) text.replace(QLatin1Char('\n'), QChar::LineSeparator);

  // The same layout the view draws with: word wrap in the text's width.
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.setCacheEnabled(false);
  const qreal leading = metrics.leading();
  qreal height = -leading;
  qreal widest = 0;
  int lines = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(textWidth);
    // Lines start on whole pixels.
    height = std::ceil(height + leading) + line.ascent() + line.descent();
    widest = std::max(widest, line.naturalTextWidth());
    ++lines;
  }
  layout.endLayout();
  if (lines <= 1 && !breaks && widest <= textWidth) return metrics.height() + padding;
  return static_cast<int>(std::ceil(height)) + padding;
}

}  // namespace qv
