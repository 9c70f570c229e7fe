#include "controls/oHeaderBar.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "controls/mdControlLook.h"
#include "controls/mdShortenedPath.h"

namespace qv {

namespace {

QLabel* MakeLabel(QWidget* parent, const QFont& font, QRgb colour) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(palette);
  return label;
}

/// The smallest size a text of a window is drawn in: smaller, it is hard
/// to read, white on the header's blue most of all.
constexpr double kSmallestReadable = 8.0;

/// The largest size of `font`, down to three fifths of it but never below
/// the smallest readable size, at which `text` takes no more than `width`
/// pixels.
QFont FittedFont(QFont font, const QString& text, int width) {
  const double smallest = std::max(font.pointSizeF() * 0.6, kSmallestReadable);
  while (QFontMetricsF(font).horizontalAdvance(text) > width && font.pointSizeF() > smallest)
    font.setPointSizeF(std::max(font.pointSizeF() - 0.75, smallest));
  return font;
}

}  // namespace

oHeaderBar::oHeaderBar(QWidget* parent)
    : QWidget(parent),
      lblCaptionShadow_(MakeLabel(this, HeaderCaptionFont(), colours::kDarkGrey)),
      lblCaption_(MakeLabel(this, HeaderCaptionFont(), colours::kWhite)),
      lblSubCaptionShadow_(MakeLabel(this, HeaderSubCaptionFont(), colours::kDarkGrey)),
      lblSubCaption_(MakeLabel(this, HeaderSubCaptionFont(), colours::kWhite)),
      pctIcon_(new QLabel(this)) {
  setFont(WindowFont());
  pctIcon_->move(0, 0);
  pctIcon_->hide();
  setFixedHeight(TwipsToPixelsY(1200, this));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Layout();
}

QString oHeaderBar::Caption() const { return caption_; }

void oHeaderBar::Caption(const QString& caption) {
  caption_ = caption;
  Layout();
}

QString oHeaderBar::SubCaption() const { return subCaption_; }

void oHeaderBar::SubCaption(const QString& caption) {
  subCaption_ = caption;
  Layout();
}

void oHeaderBar::IconGroup(int group) {
  iconGroup_ = group;
  const QPixmap icon = HeaderIcon(group);
  pctIcon_->setPixmap(icon);
  pctIcon_->resize(icon.size());
  pctIcon_->setVisible(!icon.isNull());
  Layout();
}

QSize oHeaderBar::sizeHint() const { return {TwipsToPixelsX(6615, this), TwipsToPixelsY(1200, this)}; }

void oHeaderBar::Layout() {
  // The captions stand right-aligned in the room beside the icon, never
  // over it; a caption too long for that room is drawn smaller, and one
  // too long even then is shortened: a sub-caption (the path of a file in
  // a deep folder) in its middle, the file's name kept whole where it
  // fits, a caption at its end.
  const int margin = TwipsToPixelsX(120, this);
  const int left = pctIcon_->isHidden() ? margin : pctIcon_->width() + margin;
  const int width = std::max(0, this->width() - left - margin);
  const int one = TwipsToPixelsX(15, this);
  const int captionTop = TwipsToPixelsY(120, this);
  const int subTop = TwipsToPixelsY(705, this);
  const QFont captionFont = FittedFont(HeaderCaptionFont(), caption_, width - one);
  const QFont subFont = FittedFont(HeaderSubCaptionFont(), subCaption_, width - one);
  const QString captionShown = QFontMetricsF(captionFont).elidedText(caption_, Qt::ElideRight, width - one);
  lblCaption_->setText(captionShown);
  lblCaptionShadow_->setText(captionShown);
  const QString subShown = ShortenedPath(subCaption_, QFontMetricsF(subFont), width - one);
  lblSubCaption_->setText(subShown);
  lblSubCaptionShadow_->setText(subShown);
  lblCaption_->setFont(captionFont);
  lblCaptionShadow_->setFont(captionFont);
  lblSubCaption_->setFont(subFont);
  lblSubCaptionShadow_->setFont(subFont);
  const int captionHeight = QFontMetrics(HeaderCaptionFont()).height() + 2;
  const int subHeight = QFontMetrics(HeaderSubCaptionFont()).height() + 2;
  lblCaption_->setGeometry(left, captionTop, width, captionHeight);
  lblCaptionShadow_->setGeometry(left + one, captionTop + one, width, captionHeight);
  lblSubCaption_->setGeometry(left, subTop, width, subHeight);
  lblSubCaptionShadow_->setGeometry(left + one, subTop + one, width, subHeight);
  pctIcon_->raise();
}

void oHeaderBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient band(0, 0, TwipsToPixelsX(2500 * 15, this), 0);
  band.setColorAt(0.0, QColor(8, 22, 56));
  band.setColorAt(0.45, QColor(0, 70, 140));
  band.setColorAt(1.0, QColor(0, 114, 187));
  p.fillRect(rect(), band);
  // A faint gloss over the upper half.
  QLinearGradient gloss(0, 0, 0, height());
  gloss.setColorAt(0.0, QColor(255, 255, 255, 28));
  gloss.setColorAt(0.5, QColor(255, 255, 255, 8));
  gloss.setColorAt(0.51, QColor(0, 0, 0, 0));
  p.fillRect(rect(), gloss);
}

void oHeaderBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

}  // namespace qv
