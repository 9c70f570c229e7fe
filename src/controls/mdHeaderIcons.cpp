// The header bar's icons: a rounded glossy tile with a white pictogram on
// the band's dark blue, 90 x 75 pixels, all drawn here.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <array>

#include "controls/mdControlLook.h"
#include "controls/oHeaderBar.h"

namespace qv {

namespace {

constexpr int kIconWidth = 90;
constexpr int kIconHeight = 75;
// The tile spans 16 to 76 across and 7 to 67 down, so its centre is (46, 37). The pictograms below
// use pixels of the whole icon, not of the tile; moving the tile means moving their fixed
// coordinates too.
const QRectF kTile(16, 7, 60, 60);

// Draws a person with the painter's current pen and brush. The point (x, y) is the centre of the
// head, and the other measures hang from it times scale: at y 22 and scale 1.3 the straight body
// ends at 22 + 20.5 * 1.3, about 48.7.
void Figure(QPainter& p, double x, double y, double scale, bool skirt = false) {
  p.drawEllipse(QPointF(x, y), 4.2 * scale, 4.2 * scale);
  QPainterPath body;
  if (skirt) {
    body.moveTo(x, y + 5 * scale);
    body.lineTo(x + 7 * scale, y + 20 * scale);
    body.lineTo(x - 7 * scale, y + 20 * scale);
    body.closeSubpath();
  } else {
    body.addRoundedRect(QRectF(x - 5.5 * scale, y + 5.5 * scale, 11 * scale, 15 * scale), 3 * scale, 3 * scale);
  }
  p.drawPath(body);
}

// Text takes its colour from the pen, not the brush, so the caller's pen must be white. The font
// stays set in the painter afterwards.
void GlyphText(QPainter& p, const QString& text, double points) {
  QFont font = WindowFont();
  font.setPointSizeF(points);
  font.setBold(true);
  p.setFont(font);
  p.drawText(kTile, Qt::AlignCenter, text);
}

// Draws a sheet whose top right corner is cut off by 8 pixels, filled with the current brush. The
// text lines start 12 below the top and come every 6 until 4 above the bottom: a sheet from 16 to
// 58 gets them at 28, 34, 40, 46 and 52.
void Page(QPainter& p, const QRectF& r, bool lines) {
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - 8, r.top());
  page.lineTo(r.right(), r.top() + 8);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  p.drawPath(page);
  if (lines) {
    // Keeps the dark pen of the lines from reaching what the caller draws next.
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), 2));
    for (double y = r.top() + 12; y < r.bottom() - 4; y += 6) p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 5, y));
    p.restore();
  }
}

// Draws the white figure of a group over the finished tile. It starts with the thin white pen and
// a white brush, and a case that needs others sets them itself; most changes are not undone, since
// nothing is drawn after it. A group without a case leaves the tile bare.
void Pictogram(QPainter& p, int group) {
  const QPointF c = kTile.center();
  const QPen thick(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen thin(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(thin);
  p.setBrush(Qt::white);
  switch (group) {
    case 1: {  // telephone and aeroplane
      QPainterPath handset;
      handset.moveTo(26, 32);
      handset.cubicTo(28, 52, 44, 60, 52, 60);
      // The curve is open; with a brush, drawPath would fill the area between it and the straight
      // line joining its ends.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(handset);
      p.setPen(thin);
      p.setBrush(Qt::white);
      p.drawRoundedRect(QRectF(22, 26, 10, 9), 3, 3);
      p.drawRoundedRect(QRectF(49, 55, 9, 10), 3, 3);
      QPainterPath plane;
      plane.moveTo(48, 24);
      plane.lineTo(68, 16);
      plane.lineTo(70, 19);
      plane.lineTo(58, 26);
      plane.lineTo(64, 36);
      plane.lineTo(60, 37);
      plane.lineTo(52, 29);
      plane.lineTo(47, 31);
      plane.closeSubpath();
      p.drawPath(plane);
      break;
    }
    case 2:  // printed page
      Page(p, QRectF(31, 16, 30, 42), true);
      break;
    case 3:  // clock
      p.setBrush(Qt::NoBrush);
      p.setPen(thick);
      p.drawEllipse(c, 19, 19);
      p.drawLine(c, c + QPointF(0, -12));
      p.drawLine(c, c + QPointF(9, 4));
      break;
    case 4: {  // scales of justice
      p.setPen(thick);
      p.drawLine(QPointF(c.x(), 18), QPointF(c.x(), 56));
      p.drawLine(QPointF(c.x() - 12, 58), QPointF(c.x() + 12, 58));
      p.drawLine(QPointF(c.x() - 20, 24), QPointF(c.x() + 20, 24));
      p.setPen(thin);
      for (double x : {c.x() - 20, c.x() + 20}) {
        p.drawLine(QPointF(x, 24), QPointF(x - 7, 40));
        p.drawLine(QPointF(x, 24), QPointF(x + 7, 40));
        // The angles are in sixteenths of a degree, counter-clockwise from three o'clock, so this
        // is the lower half of the ellipse. Its flat edge lies at 34 + 6 = 40, where the two
        // strings end.
        p.drawChord(QRectF(x - 9, 34, 18, 12), 180 * 16, 180 * 16);
      }
      break;
    }
    case 5: {  // certificate with a stamp edge
      p.drawRect(QRectF(24, 20, 40, 30));
      p.setPen(QPen(QColor(40, 40, 40), 2));
      for (double y : {27.0, 33.0, 39.0}) p.drawLine(QPointF(29, y), QPointF(56, y));
      p.setPen(thin);
      QPainterPath seal;
      // Makes a star of 12 teeth: 24 points, 15 degrees apart, lie in turn at radius 10 and 7.5
      // around (56, 52). Point 0 is at (66, 52).
      for (int i = 0; i < 24; ++i) {
        const double r = i % 2 ? 7.5 : 10;
        const double a = i * 3.14159265 / 12;
        const QPointF pt(56 + r * std::cos(a), 52 + r * std::sin(a));
        i ? seal.lineTo(pt) : seal.moveTo(pt);
      }
      seal.closeSubpath();
      p.setBrush(QColor(200, 200, 200));
      p.drawPath(seal);
      break;
    }
    case 6: {  // asterisk
      p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
      // Three strokes through the centre, turned by 0, 60 and 120 degrees, give six arms. The save
      // and restore in each round keep the turns from adding up.
      for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 60);
        p.drawLine(QPointF(0, -17), QPointF(0, 17));
        p.restore();
      }
      break;
    }
    case 7:
      GlyphText(p, QStringLiteral("\u00A3"), 30);
      break;
    case 8: {  // paper clip
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
      QPainterPath clip;
      clip.moveTo(52, 30);
      clip.lineTo(52, 52);
      // A negative sweep runs clockwise. Each arc has to start where the line before it ends, or
      // arcTo adds a joining line: this one goes from (52, 52) round the bottom to (38, 52), the
      // next from (38, 24) over the top to (58, 24).
      clip.arcTo(QRectF(38, 44, 14, 16), 0, -180);
      clip.lineTo(38, 24);
      clip.arcTo(QRectF(38, 14, 20, 20), 180, -180);
      clip.lineTo(58, 54);
      p.drawPath(clip);
      break;
    }
    case 9:  // man and woman
      Figure(p, 36, 22, 1.3);
      Figure(p, 56, 22, 1.3, true);
      break;
    case 10:  // four people
      Figure(p, 34, 20, 0.9);
      Figure(p, 58, 20, 0.9);
      Figure(p, 34, 42, 0.9);
      Figure(p, 58, 42, 0.9);
      break;
    case 11:  // stacked sheets
      p.setPen(QPen(QColor(60, 60, 60), 1.5));
      // Draws from the back to the front: the sheet moved by (12, 10) first, the one at (26, 18)
      // last and on top. The dark pen keeps the white sheets apart.
      for (int i = 2; i >= 0; --i) p.drawRect(QRectF(26 + i * 6, 18 + i * 5, 28, 34));
      break;
    case 12:
      GlyphText(p, QStringLiteral("!"), 32);
      break;
    case 13:
      GlyphText(p, QStringLiteral("\u201C \u201D"), 28);
      break;
    case 14: {  // jigsaw piece: knobs out at the top and right, sockets in at the left and bottom
      QPainterPath body;
      body.addRect(QRectF(29, 24, 28, 28));
      QPainterPath knobs;
      // The knobs reach into the body (this one spans 15 to 27 down, the body starts at 24), so
      // that united() makes a single shape of them.
      knobs.addEllipse(QPointF(43, 21), 6, 6);
      knobs.addEllipse(QPointF(60, 38), 6, 6);
      QPainterPath sockets;
      sockets.addEllipse(QPointF(29, 38), 5.5, 5.5);
      sockets.addEllipse(QPointF(43, 52), 5.5, 5.5);
      // A white outline would also run along the sockets and narrow them.
      p.setPen(Qt::NoPen);
      p.drawPath(body.united(knobs).subtracted(sockets));
      break;
    }
    case 15: {  // walking person
      p.drawEllipse(QPointF(46, 18), 5, 5);
      p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(45, 25), QPointF(42, 42));
      // Both legs start at the hip, (42, 42), where the line of the body ends.
      p.drawPolyline(QPolygonF({QPointF(42, 42), QPointF(36, 50), QPointF(34, 60)}));
      p.drawPolyline(QPolygonF({QPointF(42, 42), QPointF(50, 50), QPointF(54, 60)}));
      p.drawPolyline(QPolygonF({QPointF(36, 38), QPointF(44, 29), QPointF(54, 38)}));
      break;
    }
    case 16:
      GlyphText(p, QStringLiteral("?"), 32);
      break;
    case 17: {  // light bulb
      p.drawEllipse(QPointF(c.x(), 30), 13, 13);
      p.drawRect(QRectF(c.x() - 6, 40, 12, 8));
      p.setPen(QPen(QColor(60, 60, 60), 1.5));
      p.drawLine(QPointF(c.x() - 6, 44), QPointF(c.x() + 6, 44));
      p.setPen(thin);
      p.drawRoundedRect(QRectF(c.x() - 4, 49, 8, 5), 2, 2);
      break;
    }
    case 18:  // group of people
      Figure(p, 32, 24, 0.9);
      Figure(p, 60, 24, 0.9);
      // The dark outline sets the front figure off from the two white ones it overlaps, so it has
      // to be drawn last.
      p.setPen(QPen(QColor(30, 30, 30), 2));
      Figure(p, 46, 28, 1.2);
      break;
    case 19: {  // upward arrow
      QPainterPath arrow;
      arrow.moveTo(c.x(), 15);
      arrow.lineTo(c.x() + 17, 34);
      arrow.lineTo(c.x() + 7, 34);
      arrow.lineTo(c.x() + 7, 58);
      arrow.lineTo(c.x() - 7, 58);
      arrow.lineTo(c.x() - 7, 34);
      arrow.lineTo(c.x() - 17, 34);
      arrow.closeSubpath();
      p.drawPath(arrow);
      break;
    }
    case 20: {  // house
      QPainterPath house;
      house.moveTo(c.x(), 15);
      house.lineTo(c.x() + 21, 35);
      house.lineTo(c.x() + 15, 35);
      house.lineTo(c.x() + 15, 57);
      house.lineTo(c.x() - 15, 57);
      house.lineTo(c.x() - 15, 35);
      house.lineTo(c.x() - 21, 35);
      house.closeSubpath();
      p.drawPath(house);
      // The door ends at 44 + 13 = 57, level with the foot of the walls.
      p.fillRect(QRectF(c.x() - 4, 44, 8, 13), QColor(30, 30, 30));
      break;
    }
    case 21:
      GlyphText(p, QStringLiteral("%"), 30);
      break;
    case 22:  // ticked box
      p.setBrush(Qt::NoBrush);
      p.setPen(thick);
      p.drawRoundedRect(QRectF(27, 22, 30, 30), 3, 3);
      p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // The tick runs out past the box's top right corner, (57, 22), to (62, 18).
      p.drawPolyline(QPolygonF({QPointF(33, 36), QPointF(41, 45), QPointF(62, 18)}));
      break;
    case 23: {  // arrow into a word-processor page
      Page(p, QRectF(40, 16, 26, 38), true);
      p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(22, 46), QPointF(40, 46));
      p.drawPolyline(QPolygonF({QPointF(34, 39), QPointF(42, 46), QPointF(34, 53)}));
      break;
    }
    case 24: {  // the program's logo: a Q on a disc
      p.setBrush(QColor(colours::kAccent));
      p.setPen(QPen(Qt::white, 3));
      p.drawEllipse(c, 21, 21);
      // GlyphText writes with the pen, so the letter is white although the brush now holds the
      // accent colour.
      p.setPen(Qt::white);
      GlyphText(p, QStringLiteral("Q"), 26);
      break;
    }
    case 25:  // three pound signs on a counter
      p.drawRect(QRectF(22, 52, 48, 5));
      {
        // GlyphText would centre the signs in the whole tile; here they are centred between 22 and
        // 50, clear of the counter at 52.
        QRectF saved = kTile;
        QFont font = WindowFont();
        font.setPointSizeF(15);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(saved.left(), 22, saved.width(), 28), Qt::AlignCenter, QStringLiteral("\u00A3\u00A3\u00A3"));
      }
      break;
    case 26: {  // pen
      p.save();
      // Moving the origin to the tile's centre first makes the pen turn about its own middle. The
      // turn of 45 degrees is clockwise on the screen, so the nib's tip, (0, 22), ends up at the
      // lower left, near (30, 53).
      p.translate(c);
      p.rotate(45);
      p.drawRect(QRectF(-5, -22, 10, 32));
      QPainterPath nib;
      nib.moveTo(-5, 12);
      nib.lineTo(5, 12);
      nib.lineTo(0, 22);
      nib.closeSubpath();
      p.drawPath(nib);
      p.restore();
      break;
    }
    case 27:  // magnifying glass
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(Qt::white, 5));
      p.drawEllipse(QPointF(41, 32), 12, 12);
      p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
      // The handle starts just outside the lens: the circle's edge at 45 degrees is near (49.5,
      // 40.5).
      p.drawLine(QPointF(50, 41), QPointF(61, 52));
      break;
    case 28:  // ruled table
      p.setBrush(Qt::NoBrush);
      p.setPen(thin);
      p.drawRect(QRectF(24, 20, 44, 34));
      for (double y : {29.0, 37.5, 46.0}) p.drawLine(QPointF(24, y), QPointF(68, y));
      for (double x : {38.0, 53.0}) p.drawLine(QPointF(x, 20), QPointF(x, 54));
      // The filled band ends at the first rule, 29, and makes the heading row above three rows of
      // three cells.
      p.fillRect(QRectF(24, 20, 44, 9), Qt::white);
      break;
    default:
      break;
  }
}

// The asterisk, the exclamation mark and the question mark have a red, a green and an orange tile;
// the rest share one near black.
QColor TileColour(int group) {
  switch (group) {
    case 6: return QColor(200, 30, 30);
    case 12: return QColor(40, 150, 50);
    case 16: return QColor(235, 130, 20);
    default: return QColor(22, 22, 22);
  }
}

}  // namespace

// Draws an icon at its first request and keeps it, so later calls only convert the kept image. A
// group out of range gives a null pixmap, which also keeps the index within the cache; slot 0
// stays unused. The cache has no lock, so calls belong on the GUI thread, as QPixmap itself does.
QPixmap HeaderIcon(int group) {
  if (group < 1 || group > oHeaderBar::kIconGroups) return {};
  // Images, not pixmaps, outlive the application object safely.
  static std::array<QImage, oHeaderBar::kIconGroups + 1> cache;
  QImage& icon = cache[static_cast<std::size_t>(group)];
  if (!icon.isNull()) return QPixmap::fromImage(icon);
  // The name icon refers to the cache slot, so what is painted from here on is what later calls
  // get.
  icon = QImage(kIconWidth, kIconHeight, QImage::Format_ARGB32_Premultiplied);
  icon.fill(QColor(8, 22, 56));
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The tile, with a gloss over its upper half.
  const QColor base = TileColour(group);
  QLinearGradient tile(kTile.topLeft(), kTile.bottomLeft());
  // lighter(160) makes the colour 1.6 times as bright and darker(170) divides its brightness by
  // 1.7, so the tile fades from top to bottom with the plain colour at the middle.
  tile.setColorAt(0.0, base.lighter(160));
  tile.setColorAt(0.5, base);
  tile.setColorAt(1.0, base.darker(170));
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(tile);
  p.drawRoundedRect(kTile, 11, 11);
  QPainterPath glossPath;
  // Inset by 2 pixels at the top and sides, the gloss covers 9 to 37 down and so ends at the
  // tile's middle. It goes on before the pictogram, which stays pure white.
  glossPath.addRoundedRect(kTile.adjusted(2, 2, -2, -kTile.height() / 2), 9, 9);
  p.fillPath(glossPath, QColor(255, 255, 255, 45));
  p.setPen(Qt::white);
  Pictogram(p, group);
  // The painter has to finish with the image before it is converted.
  p.end();
  return QPixmap::fromImage(icon);
}

}  // namespace qv
