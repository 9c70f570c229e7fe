#include "controls/MessageText.h"

#include <QMimeData>
#include <QResizeEvent>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <vector>

namespace qv {
namespace {

/// Where the box ends a line of a paragraph: the box chooses every line of
/// its own, since Qt's wrapping would break a path at a space or a "-".
constexpr QChar kLineEnd = QChar::LineSeparator;

/// The positions of a text (0 to its length) that are boundaries of a kind.
std::vector<bool> Boundaries(const QString& text, QTextBoundaryFinder::BoundaryType type) {
  std::vector<bool> at(static_cast<std::size_t>(text.size()) + 1, false);
  QTextBoundaryFinder finder(type, text);
  for (qsizetype p = finder.toNextBoundary(); p >= 0; p = finder.toNextBoundary())
    at[static_cast<std::size_t>(p)] = true;
  at.back() = true;
  return at;
}

/// The positions of a paragraph that lie inside a path, where a line may
/// end only after a "/": all of a paragraph that begins with "/", else each
/// word that begins with "/" (after a quote or a bracket).
std::vector<bool> InsidePaths(const QString& text) {
  std::vector<bool> inside(static_cast<std::size_t>(text.size()) + 1, false);
  const auto mark = [&inside](qsizetype from, qsizetype to) {
    for (qsizetype p = from + 1; p < to; ++p) inside[static_cast<std::size_t>(p)] = true;
  };
  qsizetype first = 0;
  while (first < text.size() && text[first].isSpace()) ++first;
  if (first < text.size() && text[first] == QLatin1Char('/')) {
    qsizetype last = text.size();
    while (last > first && text[last - 1].isSpace()) --last;
    mark(first, last);
    return inside;
  }
  for (qsizetype start = 0; start < text.size();) {
    if (text[start].isSpace()) {
      ++start;
      continue;
    }
    qsizetype end = start;
    while (end < text.size() && !text[end].isSpace()) ++end;
    if (text[start] == QLatin1Char('/') ||
        (end - start > 1 && text[start].isPunct() && text[start + 1] == QLatin1Char('/')))
      mark(start, end);
    start = end;
  }
  return inside;
}

/// A paragraph in lines no wider than `width` in `font`, a line end
/// between each two. A line ends at the last place that fits where lines
/// may end: in a path, only after a "/"; elsewhere, where Qt would wrap the
/// text. Where none fits (a path's name longer than a line), at the last
/// place that fits where Qt would wrap it; failing that, after the last
/// letter that fits.
QString InLines(const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid() || line.naturalTextWidth() <= width) return text;
  // The width of the text from one place to another, laid out in one line,
  // the spaces at its end left out as a line leaves them.
  std::vector<qreal> x(static_cast<std::size_t>(text.size()) + 1);
  for (qsizetype p = 0; p <= text.size(); ++p) x[static_cast<std::size_t>(p)] = line.cursorToX(static_cast<int>(p));
  const auto taken = [&](qsizetype from, qsizetype to) {
    while (to > from && text[to - 1].isSpace()) --to;
    return x[static_cast<std::size_t>(to)] - x[static_cast<std::size_t>(from)];
  };
  const std::vector<bool> wraps = Boundaries(text, QTextBoundaryFinder::Line);
  const std::vector<bool> letters = Boundaries(text, QTextBoundaryFinder::Grapheme);
  const std::vector<bool> inside = InsidePaths(text);
  QString lines;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype chosen = -1, wrap = -1, letter = -1;
    for (qsizetype end = start + 1; end <= text.size(); ++end) {
      const auto at = static_cast<std::size_t>(end);
      if (taken(start, end) > width) {
        if (text[end - 1].isSpace()) continue;
        break;
      }
      if (letters[at]) letter = end;
      if (wraps[at]) wrap = end;
      if (inside[at] ? text[end - 1] == QLatin1Char('/') : wraps[at]) chosen = end;
    }
    if (chosen < 0) chosen = wrap;
    if (chosen < 0) chosen = letter;
    if (chosen < 0) {
      // Not even a letter fits: the first one alone.
      chosen = start + 1;
      while (chosen < text.size() && !letters[static_cast<std::size_t>(chosen)]) ++chosen;
    }
    if (!lines.isEmpty()) lines += kLineEnd;
    lines += text.mid(start, chosen - start);
    start = chosen;
  }
  return lines;
}

}  // namespace

MessageText::MessageText(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A click puts the caret in the text, as in a label whose text can be
  // selected; Tab passes it by.
  setFocusPolicy(Qt::ClickFocus);
  setUndoRedoEnabled(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  viewport()->setCursor(Qt::IBeamCursor);
  document()->setDocumentMargin(0);
  // The lines are the box's own; Qt's wrapping is only a guard against a
  // line a pixel too wide.
  setLineWrapMode(QTextEdit::FixedPixelWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MessageText::Text(const QString& text) {
  text_ = text;
  text_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QChar end : {QChar(QLatin1Char('\r')), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
    text_.replace(end, QLatin1Char('\n'));
  LayOut();
}

void MessageText::LayOut() {
  // The room beside the frame, which the box has even before it is shown
  // (its viewport is laid out only then).
  const int room = contentsRect().width();
  laidOutWidth_ = room;
  QStringList paragraphs = text_.split(QLatin1Char('\n'));
  // A pixel to spare, so that the guard never breaks a line the box chose
  // over a fraction in which the two measures differ.
  for (QString& paragraph : paragraphs) paragraph = InLines(paragraph, document()->defaultFont(), viewport(), room - 1);
  setLineWrapColumnOrWidth(room);
  setPlainText(paragraphs.join(QLatin1Char('\n')));
  setFixedHeight(static_cast<int>(std::ceil(document()->size().height())) + 2 * frameWidth());
}

QMimeData* MessageText::createMimeDataFromSelection() const {
  // The text as written: the box's line ends left out, a paragraph's end as
  // a line feed.
  QString selected = textCursor().selectedText();
  selected.remove(kLineEnd);
  selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  auto* data = new QMimeData;
  data->setText(selected);
  return data;
}

void MessageText::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  if (contentsRect().width() != laidOutWidth_) LayOut();
}

void MessageText::changeEvent(QEvent* event) {
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayOut();
}

}  // namespace qv
