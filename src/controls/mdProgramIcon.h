#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace qv {

/// The program's icon: a bill page with its money lines and a gold check
/// mark on a dark blue tile. Drawn from one description, so the window,
/// the About box and the installed icons (SVG and PNG) are the same picture.

/// The icon as a square picture of `size` pixels.
QImage ProgramIconImage(int size);

/// The icon at the usual sizes, for windows.
QIcon ProgramIcon();

/// The icon as SVG text (256 units square).
QString ProgramIconSvg();

}  // namespace qv
