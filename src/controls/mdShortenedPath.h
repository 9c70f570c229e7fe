#pragma once

#include <QFontMetricsF>
#include <QString>

namespace qv {

/// A file's or a folder's path as it is shown where it may not fit: the
/// whole path when it takes no more than `width` pixels in the font of
/// `metrics`; else the beginning and the end of the folders that hold it
/// with "…" between them in place of their middle, and its last part (the
/// file's own name, or the folder's) after them whole, within the width.
/// Where the last part leaves no room for a letter of the folders, "…" and
/// the last part are shown. A last part too long even for that is itself
/// shortened in its middle, after the beginning of the path and "…" in up
/// to a quarter of the width (or "…" alone). A text without a folder before
/// its last part is shortened in its middle. What is shown never takes more
/// than the width: nothing at all in a width too narrow for "…".
QString ShortenedPath(const QString& path, const QFontMetricsF& metrics, qreal width);

}  // namespace qv
