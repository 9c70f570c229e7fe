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

/// Where a line of a paragraph may end, position by position.
enum class LineEnd : char {
  kWrap,        ///< where Qt would wrap the text
  kAfterSlash,  ///< inside a path: only after a "/"
  kNever,       ///< after a path's first "/", which a line never ends with alone
};

/// Where a path that begins inside a sentence at `from` ends. A name may
/// hold spaces, so a path runs on to the sentence's next stop (": ", ", ",
/// "; ", ". ", " (", " but "), or to the closing mark of the quote or
/// bracket it opened after, or else to the paragraph's end, the sentence's
/// last stop left out.
qsizetype PathEnd(const QString& text, qsizetype from, QChar closer) {
  qsizetype end = text.size();
  for (const char* stop : {": ", ", ", "; ", ". ", " (", " but "}) {
    const qsizetype at = text.indexOf(QLatin1String(stop), from);
    if (at >= 0 && at < end) end = at;
  }
  if (!closer.isNull()) {
    const qsizetype at = text.indexOf(closer, from);
    if (at >= 0 && at < end) end = at;
  }
  if (end == text.size())
    while (end > from && (text[end - 1].isSpace() || QStringLiteral(".,:;").contains(text[end - 1]))) --end;
  return end;
}

/// Where a line may end in a paragraph: only after a "/" inside a path,
/// which is all of a paragraph that begins with "/", else each path that
/// begins a word (after a quote or a bracket too), and never after a
/// path's first "/"; elsewhere, where Qt would wrap it.
std::vector<LineEnd> LineEnds(const QString& text) {
  std::vector<LineEnd> ends(static_cast<std::size_t>(text.size()) + 1, LineEnd::kWrap);
  const auto mark = [&ends](qsizetype from, qsizetype to) {
    for (qsizetype p = from + 1; p < to; ++p) ends[static_cast<std::size_t>(p)] = LineEnd::kAfterSlash;
    if (from + 1 < to) ends[static_cast<std::size_t>(from + 1)] = LineEnd::kNever;
  };
  qsizetype first = 0;
  while (first < text.size() && text[first].isSpace()) ++first;
  if (first < text.size() && text[first] == QLatin1Char('/')) {
    qsizetype last = text.size();
    while (last > first && text[last - 1].isSpace()) --last;
    mark(first, last);
    return ends;
  }
  const auto wordStarts = [&text](qsizetype p) { return p == 0 || text[p - 1].isSpace(); };
  for (qsizetype p = 0; p + 1 < text.size(); ++p) {
    if (text[p] != QLatin1Char('/') || text[p + 1].isSpace()) continue;
    QChar closer;
    if (!wordStarts(p)) {
      const QChar before = text[p - 1];
      if (!before.isPunct() || !wordStarts(p - 1)) continue;
      closer = before.mirroredChar();
    }
    const qsizetype end = PathEnd(text, p + 1, closer);
    mark(p, end);
    p = end;
  }
  return ends;
}

/// A paragraph in lines no wider than `width` in `font`, a line end
/// between each two. A line ends at the last place that fits where lines
/// may end (see LineEnds). Where none fits (a path's name longer than a
/// line), at the last place that fits where Qt would wrap it, but after a
/// path's first "/"; failing that, after the last letter that fits.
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
  const std::vector<LineEnd> ends = LineEnds(text);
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
      if (wraps[at] && ends[at] != LineEnd::kNever) wrap = end;
      const bool afterSlash = ends[at] == LineEnd::kAfterSlash && text[end - 1] == QLatin1Char('/');
      if (ends[at] == LineEnd::kWrap ? wraps[at] : afterSlash) chosen = end;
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
  // The caret goes in the text by a click or by Tab, so that the keyboard
  // alone selects and copies it; Tab goes on from it to the box's buttons.
  setFocusPolicy(Qt::StrongFocus);
  setTabChangesFocus(true);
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
