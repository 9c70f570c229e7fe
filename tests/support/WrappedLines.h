#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace qv::testing {

/// One line of a text wrapped between words: where it starts in the text,
/// how many characters it has, how wide its text is and how high the line.
struct WrappedLine {
  int start = 0;
  int length = 0;
  qreal width = 0;
  qreal height = 0;
};

/// The lines text takes in font, wrapped between words within width, as
/// Qt's views lay a text out (QTextLayout with word wrap).
inline std::vector<WrappedLine> WrappedLines(const QString& text, const QFont& font, qreal width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<WrappedLine> lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back({line.textStart(), line.textLength(), line.naturalTextWidth(), line.height()});
  }
  layout.endLayout();
  return lines;
}

}  // namespace qv::testing
