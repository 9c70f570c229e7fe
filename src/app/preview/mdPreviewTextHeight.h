#pragma once

#include <QFont>
#include <QString>

class QTableView;

namespace qv {

/// Pixels a preview cell's text gives up to the view on its left and right:
/// the grid line and the style's text margins.
int PreviewCellTextMargins(const QTableView& view);

/// Height in pixels of a preview cell's text wrapped at word boundaries into
/// textWidth pixels, as the view lays it out to draw it (CR LF and LF break
/// lines), plus the padding. A text on one line is the font's line height.
/// Safe to call from any thread with a font made on that thread.
int PreviewTextHeight(const QFont& font, QString text, int textWidth, int padding);

}  // namespace qv
