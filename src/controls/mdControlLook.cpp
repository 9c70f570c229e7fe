/*
 * Supplies the fonts, the conversion between twips and pixels, and the back colour of input boxes.
 * The fonts come from two ordered family lists; the conversions share one source of screen
 * resolution, which is asked anew at each call.
 */
#include "controls/mdControlLook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace qv {

namespace {

// Qt takes the first family in the list that is installed, so the order is the order of
// preference; the style hint guides it when none is.
QFont MakeFont(const QStringList& families, double points, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Tahoma and Trebuchet MS are not found on every machine; the condensed
// DejaVu face comes closest to Tahoma's width.
const QStringList kTahoma{"Tahoma", "DejaVu Sans Condensed", "Liberation Sans", "Arial", "DejaVu Sans"};
const QStringList kTrebuchet{"Trebuchet MS", "DejaVu Sans", "Liberation Sans", "Arial"};

double DotsPerInch(const QWidget* widget, bool across) {
  if (widget) return across ? widget->logicalDpiX() : widget->logicalDpiY();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    return across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  // Without a widget or a screen, 96 dots per inch stands in, which makes 15 twips a pixel.
  return 96.0;
}

}  // namespace

QFont WindowFont(double points, bool bold) { return MakeFont(kTahoma, points, bold); }
void UseWindowFontThroughout() { QApplication::setFont(WindowFont()); }
QFont PanelCaptionFont() { return MakeFont(kTrebuchet, 9.75, false); }
QFont HeaderCaptionFont() { return MakeFont(kTrebuchet, 21.75, true); }
QFont HeaderSubCaptionFont() { return MakeFont(kTahoma, 9.0, false); }

int TwipsToPixelsX(double twips, const QWidget* widget) {
  // Rounds to the nearest pixel, so a round trip may not give the same twips: at 96 dots per inch
  // 100 twips make 6.67, thus 7 pixels, and 7 pixels make 105 twips.
  return static_cast<int>(std::lround(twips * DotsPerInch(widget, true) / 1440.0));
}
int TwipsToPixelsY(double twips, const QWidget* widget) {
  return static_cast<int>(std::lround(twips * DotsPerInch(widget, false) / 1440.0));
}
int PixelsToTwipsX(int pixels, const QWidget* widget) {
  return static_cast<int>(std::lround(pixels * 1440.0 / DotsPerInch(widget, true)));
}
int PixelsToTwipsY(int pixels, const QWidget* widget) {
  return static_cast<int>(std::lround(pixels * 1440.0 / DotsPerInch(widget, false)));
}

void SetBoxBackColour(QWidget* box, QRgb colour) {
  // Works on a copy of the box's palette, so its other colours stay as they are.
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, QColor(colour));
  box->setPalette(palette);
}

QRgb BoxBackColour(const QWidget* box) { return box->palette().color(QPalette::Base).rgb(); }

}  // namespace qv
