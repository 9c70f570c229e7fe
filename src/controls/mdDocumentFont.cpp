#include "controls/mdDocumentFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <string>

#include "services/mdFontSubstitutes.h"

namespace qv {

namespace {

QString FromView(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QString DocumentFontFamily(std::string_view name) {
  // The families as installed, without the foundry Qt adds where two
  // foundries make a face of one name ("Liberation Serif [1ASC]").
  QStringList families = QFontDatabase::families();
  for (QString& family : families)
    if (const qsizetype foundry = family.indexOf(QStringLiteral(" [")); foundry > 0) family.truncate(foundry);
  const auto installed = [&](std::string_view family) {
    return families.contains(FromView(family), Qt::CaseInsensitive);
  };
  return FromView(DocumentFontFace(name, installed));
}

QFont DocumentFont(std::string_view name, int points) {
  QFont font(DocumentFontFamily(name));
  font.setPointSize(std::max(1, points));
  return font;
}

}  // namespace qv
