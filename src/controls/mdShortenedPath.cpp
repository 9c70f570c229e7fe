#include "controls/mdShortenedPath.h"

namespace qv {

QString ShortenedPath(const QString& path, const QFontMetricsF& metrics, qreal width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash <= 0) return path;
  const QString folders = path.left(slash);
  const QString last = path.mid(slash);
  // The folders shortened in the room the last part leaves them. A text
  // laid out whole may take a fraction of a pixel more than its pieces
  // measured apart (a kerned pair across the cut), so the room narrows
  // until the whole fits.
  for (qreal room = width - metrics.horizontalAdvance(last); room > 0; room -= 1) {
    const QString shortened = metrics.elidedText(folders, Qt::ElideMiddle, room);
    if (shortened.isEmpty()) break;
    const QString shown = shortened + last;
    if (metrics.horizontalAdvance(shown) <= width) return shown;
  }
  return QChar(0x2026) + last;
}

}  // namespace qv
