#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace qv {

/// A colour written as the platform's &HBBGGRR value.
constexpr QRgb ColourFromBGR(unsigned long bgr) {
  return qRgb(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
              static_cast<int>((bgr >> 16) & 0xFF));
}

/// The program's colours.
namespace colours {
inline constexpr QRgb kAccent = ColourFromBGR(0xBC7200);       ///< captions, focus frames
inline constexpr QRgb kDarkGrey = ColourFromBGR(0x666666);     ///< shadows, footer texts
inline constexpr QRgb kPanelBorder = ColourFromBGR(0xCCCCCC);  ///< panel borders
inline constexpr QRgb kButtonBorder = ColourFromBGR(0x999999);
inline constexpr QRgb kPaleShadow = ColourFromBGR(0xEEEEEE);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
/// The back colour of an input box whose text was refused (a pale pink).
inline constexpr QRgb kRefused = qRgb(255, 246, 241);
}  // namespace colours

/// The font of windows, buttons and ordinary controls (Tahoma 8.25 pt, or
/// the nearest sans-serif face installed at the same size); its faces at
/// another size, bold or not, for the texts of the main window's footer
/// and preview pane.
QFont WindowFont(double points = 8.25, bool bold = false);
/// Makes the window font the application's own, so that what stands in a
/// window of its own without a font of the program's (the menus of the
/// menu bar, every context menu, Qt's own text box menus, the tips) takes
/// the window's faces too. Run once, as the application starts.
void UseWindowFontThroughout();
/// The font of panel captions (Trebuchet MS 9.75 pt or the nearest).
QFont PanelCaptionFont();
/// The font of the header bar's caption (Trebuchet MS 21.75 pt bold or the nearest).
QFont HeaderCaptionFont();
/// The font of the header bar's sub-caption (Tahoma 9 pt or the nearest).
QFont HeaderSubCaptionFont();

/// Twips (1/1440 inch) to pixels at the screen's real resolution, across
/// and down. A null widget uses the primary screen.
int TwipsToPixelsX(double twips, const QWidget* widget = nullptr);
int TwipsToPixelsY(double twips, const QWidget* widget = nullptr);
/// Pixels to twips (for reporting places in the layout's own units).
int PixelsToTwipsX(int pixels, const QWidget* widget = nullptr);
int PixelsToTwipsY(int pixels, const QWidget* widget = nullptr);

/// Sets the back colour of an input box (white or refused).
void SetBoxBackColour(QWidget* box, QRgb colour);
/// The back colour an input box shows.
QRgb BoxBackColour(const QWidget* box);

}  // namespace qv
