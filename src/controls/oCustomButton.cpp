/*
 * Paints a push button from prepared gradient images and turns mouse releases and the Enter key
 * into one Click signal. The event handlers keep the hover, focus and enabled flags, StripShown
 * picks the image from them, and paintEvent draws it. Both ways of pressing meet in Press, which
 * refuses a disabled button. Enter arrives through an event filter on the window, installed the
 * first time one of its buttons is made the default.
 */
#include "controls/oCustomButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QImage>

#include "controls/mdControlLook.h"

namespace qv {

namespace {

constexpr int kStripWidth = 24;
constexpr int kStripHeight = 75;

QImage MakeStrip(std::initializer_list<std::pair<double, QColor>> stops, bool highlight) {
  QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
  QPainter p(&strip);
  QLinearGradient gradient(0, 0, 0, kStripHeight);
  for (const auto& [at, colour] : stops) gradient.setColorAt(at, colour);
  p.fillRect(strip.rect(), gradient);
  if (highlight) {
    p.setPen(QColor(255, 255, 255, 70));
    p.drawLine(0, 1, kStripWidth, 1);
  }
  // Painting ends before the return, so that the image is not handed out while a painter is still
  // active on it.
  p.end();
  return strip;
}

const QImage& Strip(int which) {
  static const QImage up = MakeStrip({{0.0, QColor(96, 96, 96)},
                                       {0.3, QColor(89, 89, 89)},
                                       {0.5, QColor(45, 45, 45)},
                                       {1.0, QColor(17, 17, 17)}},
                                      true);
  static const QImage over = MakeStrip({{0.0, QColor(40, 140, 205)},
                                         {0.49, QColor(24, 127, 194)},
                                         {0.5, QColor(0, 78, 127)},
                                         {1.0, QColor(0, 0, 0)}},
                                        true);
  static const QImage disabled = MakeStrip({{0.0, QColor(218, 218, 218)}, {1.0, QColor(161, 161, 161)}}, false);
  return which == 1 ? over : which == 2 ? disabled : up;
}

// Routes Enter, when no control of the window took it, to the window's
// default button.
class DefaultKeyRouter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        if (auto* window = qobject_cast<QWidget*>(watched)) {
          for (auto* button : window->findChildren<oCustomButton*>()) {
            // findChildren also descends into dialogs owned by this window, so a button counts
            // only if this is its own window. A disabled default button still uses up the key,
            // though Press then does nothing.
            if (button->Default() && button->window() == window && button->isVisible()) {
              button->PressByKey();
              return true;
            }
          }
        }
      }
    }
    return false;
  }
};

void EnsureRouter(QWidget* window) {
  // The property marks a window that already has its filter, so that repeated calls do not pile up
  // more. The router is the window's child and goes with it.
  if (window->property("qvDefaultKeyRouter").toBool()) return;
  window->setProperty("qvDefaultKeyRouter", true);
  window->installEventFilter(new DefaultKeyRouter(window));
}

}  // namespace

oCustomButton::oCustomButton(QWidget* parent) : QWidget(parent) {
  setFont(WindowFont());
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
}

oCustomButton::oCustomButton(const QString& caption, QWidget* parent) : oCustomButton(parent) { Caption(caption); }

void oCustomButton::Caption(const QString& caption) {
  caption_ = caption;
  setAccessibleName(caption);
  updateGeometry();
  update();
}

void oCustomButton::Enabled(bool value) {
  enabled_ = value;
  setEnabled(value);
  update();
}

void oCustomButton::Default(bool value) {
  if (value) {
    // The other buttons are found through window() as it is now, so the button must already stand
    // in its final window when it is made the default.
    for (auto* other : window()->findChildren<oCustomButton*>())
      if (other != this && other->window() == window()) other->default_ = false;
    EnsureRouter(window());
  }
  default_ = value;
}

void oCustomButton::Highlighted(bool value) {
  if (value == highlighted_) return;
  highlighted_ = value;
  update();
}

int oCustomButton::StripShown() const {
  if (!enabled_) return 2;
  return pointerOver_ || hasFocus_ || highlighted_ ? 1 : 0;
}

QSize oCustomButton::sizeHint() const { return {TwipsToPixelsX(1095, this), TwipsToPixelsY(495, this)}; }

void oCustomButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect inner = rect();
  // The strip's middle band, tiled across.
  const QImage& strip = Strip(StripShown());
  // A button 33 pixels high gets offset (75 - 33) / 2 = 21 and shows rows 21 to 53 of the strip.
  // At 90 the offset is -7: the strip is drawn from row 0, and its last row is stretched over the
  // 15 pixels left below.
  const int offset = (kStripHeight - inner.height()) / 2;
  for (int x = 0; x < inner.width(); x += kStripWidth)
    p.drawImage(QPoint(x, 0), strip, QRect(0, std::max(offset, 0), kStripWidth, inner.height()));
  if (offset < 0) {
    // Taller than the strip: stretch its ends.
    p.drawImage(QRect(0, kStripHeight, inner.width(), inner.height() - kStripHeight), strip,
                 QRect(0, kStripHeight - 1, kStripWidth, 1));
  }

  const bool dark = StripShown() == 1;
  p.setPen(QColor(dark ? qRgb(0, 0, 0) : colours::kButtonBorder));
  p.drawRect(inner.adjusted(0, 0, -1, -1));
  if (hasFocus_) {
    p.setPen(QColor(colours::kWhite));
    p.drawRect(inner.adjusted(1, 1, -2, -2));
  }

  // The caption is shown as written: no access keys.
  p.setPen(QColor(colours::kWhite));
  p.setFont(font());
  p.drawText(CaptionRect(), kCaptionFlags, caption_);
}

QRect oCustomButton::CaptionRect() const {
  const int margin = TwipsToPixelsX(45, this);
  return rect().adjusted(margin, 0, -margin, 0);
}

void oCustomButton::mouseReleaseEvent(QMouseEvent* event) {
  // Any button, wherever the pointer was let go: the release comes here
  // only after a press on this button.
  Press(false);
  event->accept();
}

void oCustomButton::mouseMoveEvent(QMouseEvent* event) { Hover(event->position().toPoint()); }

void oCustomButton::enterEvent(QEnterEvent* event) { Hover(event->position().toPoint()); }

void oCustomButton::leaveEvent(QEvent*) { Hover({-1, -1}); }

void oCustomButton::Hover(const QPoint& position) {
  if (!enabled_) return;
  // Row 0 and column 0 count as outside, and so does the point (-1, -1) that leaveEvent and Press
  // pass to end the hover.
  const bool inside = position.x() > 0 && position.y() > 0 && position.x() < width() && position.y() < height();
  if (inside == pointerOver_) return;
  pointerOver_ = inside;
  update();
}

void oCustomButton::Press(bool byKey) {
  if (!enabled_) return;
  // A mouse press gives the button the focus, so a release that finds it gone, moved elsewhere in
  // between, is not a click.
  if (!byKey && !hasFocus_) return;
  // The hover look goes before Click is sent, because a slot may open a dialog that keeps the
  // button in view.
  Hover({-1, -1});
  emit Click();
}

void oCustomButton::focusInEvent(QFocusEvent* event) {
  hasFocus_ = true;
  update();
  QWidget::focusInEvent(event);
}

void oCustomButton::focusOutEvent(QFocusEvent* event) {
  hasFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

void oCustomButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // Disabled with its window or panel: show the disabled look.
    enabled_ = isEnabled();
    // Hover ignores a disabled button, so leaving it would not clear this flag and the hover look
    // would return on enabling.
    if (!enabled_) pointerOver_ = false;
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace qv
