#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace qv {

/// The installed family a document font of that name is laid out in: the
/// font itself, else its metric-compatible twin (DocumentFontFace), else
/// the name as it stands, for the system's nearest face. Safe to call from
/// any thread.
QString DocumentFontFamily(std::string_view name);

/// A document font (the bill font of the preview, of a document) of that
/// name and size in points, laid out in DocumentFontFamily's face.
QFont DocumentFont(std::string_view name, int points);

}  // namespace qv
