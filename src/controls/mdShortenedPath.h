#pragma once

#include <QFontMetricsF>
#include <QString>

namespace qv {

/// A file's or a folder's path as it is shown where it may not fit: the
/// whole path when it takes no more than `width` pixels in the font of
/// `metrics`; else the beginning and the end of the folders that hold it
/// with "…" between them in place of their middle, and its last part (the
/// file's own name, or the folder's) after them whole, within the width.
/// The last part is never shortened, even where it alone is wider than the
/// width: "…/" and the name are shown then. A text without a folder before
/// its last part is shown whole.
QString ShortenedPath(const QString& path, const QFontMetricsF& metrics, qreal width);

}  // namespace qv
