/*
 * Produces one picture in two ways from a single table of shapes: painted into an image, or
 * written out as SVG elements. Both ways walk the table in order, so later shapes cover earlier
 * ones, and both switch on the shape to know how to read its numbers. The window icon is painted
 * afresh at each of its sizes instead of being scaled from one bitmap. A new kind of shape needs a
 * case in both switches.
 */
#include "controls/mdProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

namespace qv {
namespace {

enum class Shape { RoundedRect, Polygon, Circle, Stroke };

// One shape on a 256-unit square: a rounded rectangle (x, y, w, h, radius),
// a filled polygon or a stroked line (points), or a circle (cx, cy, r).
struct Part {
  // Decides how many of the values are read. Both renderers index them unchecked, so a rounded
  // rectangle must give five and a circle three.
  Shape shape;
  const char* colour;
  std::vector<double> values;
  // In the same 256-unit scale; read only for a Stroke.
  double strokeWidth = 0;
};

const std::vector<Part>& Parts() {
  static const std::vector<Part> parts = {
      {Shape::RoundedRect, "#1f3a5f", {8, 8, 240, 240, 44}},
      // The page, its top right corner folded.
      {Shape::Polygon, "#ffffff", {64, 36, 164, 36, 200, 72, 200, 220, 64, 220}},
      {Shape::Polygon, "#c9d3df", {164, 36, 164, 72, 200, 72}},
      // The lines of work and, to the right, their amounts.
      {Shape::RoundedRect, "#8a9bb0", {82, 92, 68, 10, 5}},
      {Shape::RoundedRect, "#8a9bb0", {160, 92, 24, 10, 5}},
      {Shape::RoundedRect, "#8a9bb0", {82, 118, 68, 10, 5}},
      {Shape::RoundedRect, "#8a9bb0", {160, 118, 24, 10, 5}},
      {Shape::RoundedRect, "#8a9bb0", {82, 144, 50, 10, 5}},
      {Shape::RoundedRect, "#8a9bb0", {160, 144, 24, 10, 5}},
      // The gold seal with its check mark.
      {Shape::Circle, "#e0a526", {178, 184, 44}},
      {Shape::Stroke, "#ffffff", {156, 186, 172, 202, 200, 168}, 12},
  };
  return parts;
}

// Pairs up a flat list: {164, 36, 164, 72, 200, 72} gives (164, 36), (164, 72) and (200, 72). An
// odd number left at the end is dropped.
QPolygonF Points(const std::vector<double>& values) {
  QPolygonF points;
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) points << QPointF(values[i], values[i + 1]);
  return points;
}

// Drops trailing zeros, so 240.0 is written as 240, and ignores the user's locale, since SVG needs
// a point as the decimal sign.
QString Number(double value) { return QString::number(value, 'g', 6); }

}  // namespace

QImage ProgramIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels; the corners outside the tile rely on this.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // At size 32 the factor is 0.125, so the tile's 240 units come out 30 pixels wide.
  painter.scale(size / 256.0, size / 256.0);
  for (const Part& part : Parts()) {
    const QColor colour(QString::fromLatin1(part.colour));
    const auto& v = part.values;
    // Set again for each part, because a Stroke leaves its own pen and no brush behind.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    switch (part.shape) {
      case Shape::RoundedRect:
        painter.drawRoundedRect(QRectF(v[0], v[1], v[2], v[3]), v[4], v[4]);
        break;
      case Shape::Polygon:
        painter.drawPolygon(Points(v));
        break;
      case Shape::Circle:
        painter.drawEllipse(QPointF(v[0], v[1]), v[2], v[2]);
        break;
      case Shape::Stroke: {
        QPen pen(colour, part.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(Points(v));
        break;
      }
    }
  }
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}

QString ProgramIconSvg() {
  QString svg = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n");
  for (const Part& part : Parts()) {
    const auto& v = part.values;
    const QString colour = QString::fromLatin1(part.colour);
    QString points;
    // Built for every shape, but only the polygon and the stroke use it.
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) points += Number(v[i]) + QLatin1Char(',') + Number(v[i + 1]) + QLatin1Char(' ');
    points = points.trimmed();
    switch (part.shape) {
      case Shape::RoundedRect:
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                   .arg(Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3]), Number(v[4]), colour);
        break;
      case Shape::Polygon:
        svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(points, colour);
        break;
      case Shape::Circle:
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(Number(v[0]), Number(v[1]), Number(v[2]), colour);
        break;
      case Shape::Stroke:
        svg += QStringLiteral(
                   "  <polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                   "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
                   .arg(points, colour, Number(part.strokeWidth));
        break;
    }
  }
  svg += QStringLiteral("</svg>\n");
  return svg;
}

}  // namespace qv
