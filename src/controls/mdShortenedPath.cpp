#include "controls/mdShortenedPath.h"

namespace qv {
namespace {

const QChar kEllipsis(0x2026);

/// The first of the texts that `shown` gives for a room from `room` down,
/// a pixel at a time, that takes no more than `width`. A text laid out
/// whole may take a fraction of a pixel more than its pieces measured apart
/// (a kerned pair across a cut), so the room narrows until the whole fits.
/// An empty text where none fits.
template <class Shown>
QString FirstThatFits(const QFontMetricsF& metrics, qreal width, qreal room, Shown shown) {
  for (; room > 0; room -= 1) {
    const QString text = shown(room);
    if (text.isEmpty()) break;
    if (metrics.horizontalAdvance(text) <= width) return text;
  }
  return QString();
}

}  // namespace

QString ShortenedPath(const QString& path, const QFontMetricsF& metrics, qreal width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash <= 0) return metrics.elidedText(path, Qt::ElideMiddle, width);
  const QString folders = path.left(slash);
  const QString last = path.mid(slash);
  const QString lastShown = kEllipsis + last;
  if (metrics.horizontalAdvance(lastShown) <= width) {
    // The folders shortened in the room the last part leaves them.
    const QString shown = FirstThatFits(metrics, width, width - metrics.horizontalAdvance(last), [&](qreal room) {
      const QString shortened = metrics.elidedText(folders, Qt::ElideMiddle, room);
      return shortened.isEmpty() ? shortened : shortened + last;
    });
    return shown.isEmpty() ? lastShown : shown;
  }
  // The last part does not fit even alone: the beginning of the path, cut
  // with "…", in up to a quarter of the room, and the last part shortened
  // in its middle in the rest.
  QString beginning = metrics.elidedText(folders, Qt::ElideRight, width / 4);
  if (beginning.isEmpty()) beginning = kEllipsis;
  const QString name = path.mid(slash + 1);
  const QString lead = beginning + QLatin1Char('/');
  const QString shown = FirstThatFits(metrics, width, width - metrics.horizontalAdvance(lead), [&](qreal room) {
    const QString shortened = metrics.elidedText(name, Qt::ElideMiddle, room);
    return shortened.isEmpty() ? shortened : lead + shortened;
  });
  return shown.isEmpty() ? metrics.elidedText(path, Qt::ElideMiddle, width) : shown;
}

}  // namespace qv
