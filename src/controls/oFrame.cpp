/*
 * Draws a bordered panel and reports clicks on its body and its caption as signals. The caption is
 * two labels with the same text, the lower one shifted to form the shadow; Layout places them and
 * the glyph again whenever the text, the glyph's visibility or the panel's size changes. Body
 * clicks come through mouseReleaseEvent and caption clicks through an event filter on the caption
 * label. The expanded state changes the glyph's colour and not the panel's size, so folding is
 * left to the host.
 */
#include "controls/oFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "controls/mdControlLook.h"

namespace qv {

namespace {

// The expand/collapse glyph: a chevron pointing right on white, strong blue
// when expanded, pale blue when collapsed.
class ExpandGlyph : public QWidget {
 public:
  explicit ExpandGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(17, 17); }
  bool expanded = false;

 protected:
  // A click on the glyph raises nothing.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  // An accepted event does not go on to the parent, so the frame's own release handler never sees
  // it.
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    QPainterPath chevron;
    chevron.moveTo(6, 3.5);
    chevron.lineTo(11.5, 8.5);
    chevron.lineTo(6, 13.5);
    QPen pen(expanded ? QColor(colours::kAccent) : QColor(150, 190, 230), 2.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(chevron);
  }
};

// Used for both labels at construction and again for the caption when its colour changes. Plain
// text keeps a caption holding markup characters from being read as rich text.
void StyleCaption(QLabel* label, const QColor& colour) {
  label->setTextFormat(Qt::PlainText);
  label->setFont(PanelCaptionFont());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAttribute(Qt::WA_TranslucentBackground);
}

}  // namespace

oFrame::oFrame(QWidget* parent)
    : QWidget(parent),
      lblShadow_(new QLabel(this)),
      lblCaption_(new QLabel(this)),
      glyph_(new ExpandGlyph(this)),
      captionColour_(colours::kAccent) {
  setFont(WindowFont());
  setAutoFillBackground(false);
  StyleCaption(lblShadow_, QColor(colours::kPaleShadow));
  StyleCaption(lblCaption_, captionColour_);
  lblCaption_->installEventFilter(this);
  // Mouse events pass through the shadow to the frame, so a click on its visible edge counts as
  // one on the body.
  lblShadow_->setAttribute(Qt::WA_TransparentForMouseEvents);
  glyph_->hide();
  Layout();
}

oFrame::oFrame(const QString& caption, QWidget* parent) : oFrame(parent) { Caption(caption); }

QString oFrame::Caption() const { return lblCaption_->text().trimmed(); }

void oFrame::Caption(const QString& caption) {
  lblCaption_->setText(QStringLiteral(" ") + caption + QStringLiteral(" "));
  lblShadow_->setText(lblCaption_->text());
  // Layout moves the labels without sizing them, so both have to be fitted to the new text here.
  lblCaption_->adjustSize();
  lblShadow_->adjustSize();
  // The argument is tested and not the label's text, which holds two blanks even for an empty
  // caption.
  lblCaption_->setVisible(!caption.isEmpty());
  lblShadow_->setVisible(!caption.isEmpty());
  Layout();
}

void oFrame::ShowExpandCollapseIcon(bool value) {
  showGlyph_ = value;
  glyph_->setVisible(value);
  lblCaption_->setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
  Layout();
}

void oFrame::Expanded(bool value) {
  expanded_ = value;
  // The cast holds because the constructor puts an ExpandGlyph here and nothing replaces it. The
  // flag is a plain field, so the repaint has to be asked for separately.
  static_cast<ExpandGlyph*>(glyph_)->expanded = value;
  glyph_->update();
}

void oFrame::BackColour(const QColor& colour) {
  backColour_ = colour;
  update();
}

void oFrame::CaptionColour(const QColor& colour) {
  captionColour_ = colour;
  StyleCaption(lblCaption_, colour);
}

void oFrame::Layout() {
  // The caption starts further in when the glyph stands before it: 250 twips instead of 45.
  const int left = TwipsToPixelsX(showGlyph_ ? 250 : 45, this);
  const int top = TwipsToPixelsY(30, this);
  const int one = TwipsToPixelsX(15, this);
  lblCaption_->move(left, top);
  lblShadow_->move(left + one, top + TwipsToPixelsY(15, this));
  glyph_->move(TwipsToPixelsX(30, this), TwipsToPixelsY(45, this));
  // Keeps the shadow behind the caption it overlaps.
  lblShadow_->lower();
}

void oFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The background goes first, as it would cover the border lines. In a panel 100 pixels high the
  // bottom line then fills rows 97 to 99.
  p.fillRect(rect(), backColour_);
  const QColor border(colours::kPanelBorder);
  p.fillRect(0, 0, width(), kLineWidth, border);
  p.fillRect(0, 0, kLineWidth, height(), border);
  p.fillRect(width() - kLineWidth, 0, kLineWidth, height(), border);
  p.fillRect(0, height() - kBottomLineWidth, width(), kBottomLineWidth, border);
}

void oFrame::resizeEvent(QResizeEvent* event) {
  // The widget already has its new size here, so a host can place its controls from width() and
  // height() in answer to the signal.
  emit Resize();
  Layout();
  QWidget::resizeEvent(event);
}

void oFrame::mouseReleaseEvent(QMouseEvent* event) {
  // The body and its border; the host's own controls answer for themselves.
  const QPoint at = event->position().toPoint();
  // The widget that took the press also gets the release, wherever the pointer is by then, so
  // dragging out of the panel raises nothing. Over the caption childAt finds the label, which
  // leaves that click to the event filter.
  if (rect().contains(at) && childAt(at) == nullptr) emit Click();
  QWidget::mouseReleaseEvent(event);
}

bool oFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblCaption_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // As with the body, a release outside the label cancels the click. Inside it, Click goes out
    // before LabelClick, so a listener to both is called twice.
    if (lblCaption_->rect().contains(mouse->position().toPoint())) {
      emit Click();
      emit LabelClick();
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
