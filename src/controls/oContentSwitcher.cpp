#include "controls/oContentSwitcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include "controls/mdControlLook.h"
#include "controls/oFrame.h"
#include "controls/oTextInputBox.h"

namespace qv {

oContentSwitcher::oContentSwitcher(QWidget* parent) : QWidget(parent), tmrAnimate_(new QTimer(this)) {
  setFont(WindowFont());
  tmrAnimate_->setInterval(kTickMs);
  connect(tmrAnimate_, &QTimer::timeout, this, &oContentSwitcher::Tick);
}

oFrame* oContentSwitcher::Panel(int index) const {
  if (index < 1 || index > PanelCount()) return nullptr;
  return panels_[static_cast<std::size_t>(index - 1)].frame;
}

int oContentSwitcher::PanelHeight(int index) const {
  if (index < 1 || index > PanelCount()) return 0;
  return panels_[static_cast<std::size_t>(index - 1)].height;
}

int oContentSwitcher::PanelTop(int index) const {
  if (index < 1 || index > PanelCount()) return 0;
  return panels_[static_cast<std::size_t>(index - 1)].top;
}

int oContentSwitcher::Opening() const { return timerTag_.isEmpty() ? 0 : timerTag_.toInt(); }

int oContentSwitcher::InnerHeight() const { return PixelsToTwipsY(height(), this); }

int oContentSwitcher::OpenHeight() const { return InnerHeight() - (PanelCount() - 1) * kClosedHeight; }

void oContentSwitcher::AddContent(QWidget* content, const QString& caption, const QString& defaultFocusControl) {
  PanelState panel;
  // Every panel starts as the template: grey caption, white, 495 high.
  panel.frame = new oFrame(this);
  panel.frame->CaptionColour(QColor(colours::kDarkGrey));
  panel.frame->BackColour(QColor(colours::kWhite));
  panel.frame->hide();
  panel.content = content;
  panel.caption = caption;
  panel.focusControl = defaultFocusControl;
  const int index = PanelCount() + 1;
  if (content) {
    content->setParent(panel.frame);
    content->setAutoFillBackground(false);
  }
  panel.frame->ShowExpandCollapseIcon(true);
  panel.frame->Caption(caption);
  connect(panel.frame, &oFrame::Click, this, [this, index] {
    if (!ignoreClicks_) Open(index);
  });
  panels_.push_back(panel);
  PlaceContent(panels_.back());
  panel.frame->show();
  LayOut();
  Open(1);
}

void oContentSwitcher::PlaceContent(const PanelState& panel) const {
  if (!panel.content) return;
  // Below the caption bar; the panel clips what does not fit.
  panel.content->setGeometry(TwipsToPixelsX(15, this), TwipsToPixelsY(kClosedHeight, this),
                             std::max(0, width() - TwipsToPixelsX(30, this)), TwipsToPixelsY(15000, this));
}

void oContentSwitcher::SwitchTo(int index) {
  // Only a panel can be opened: any other index would leave every panel
  // closing and an animation that never ends.
  if (index < 1 || index > PanelCount()) return;
  Open(index);
}

void oContentSwitcher::Reveal(const QWidget* control) {
  const int index = PanelHolding(control);
  if (index == 0 || index == current_) return;
  revealing_ = true;
  if (hostOpens_)
    hostOpens_(index);
  else
    Open(index);
}

int oContentSwitcher::PanelHolding(const QWidget* widget) const {
  if (!widget) return 0;
  for (int i = 1; i <= PanelCount(); ++i) {
    const QWidget* content = panels_[static_cast<std::size_t>(i - 1)].content;
    if (content && content->isAncestorOf(widget)) return i;
  }
  return 0;
}

oTextInputBox* oContentSwitcher::RefusedBoxOfOpenPanel() const {
  if (current_ < 1 || current_ > PanelCount()) return nullptr;
  QWidget* content = panels_[static_cast<std::size_t>(current_ - 1)].content;
  if (!content) return nullptr;
  const auto refused = [](const oTextInputBox* box) { return box->TextBox()->isEnabled() && !box->TextAccepted(); };
  // The box being typed in has not been checked yet; leaving it would.
  for (QWidget* w = QApplication::focusWidget(); w && content->isAncestorOf(w); w = w->parentWidget())
    if (auto* box = qobject_cast<oTextInputBox*>(w)) {
      if (refused(box)) return box;
      break;
    }
  // One just left with such a text, about to take the focus back (the
  // click that left it may be the one asking for another panel). A box
  // found refused when the dialog filled it holds no keys: it is named when
  // the dialog stores.
  for (oTextInputBox* box : content->findChildren<oTextInputBox*>())
    if (box->LeftRefused() && refused(box)) return box;
  return nullptr;
}

void oContentSwitcher::Open(int index) {
  const bool closing = current_ != index && current_ >= 1 && current_ <= PanelCount();
  if (closing) {
    if (oTextInputBox* box = RefusedBoxOfOpenPanel()) {
      // The box stays in sight, and keeps the keys: its panel stays open
      // (a host that opens panels itself is asked to open it again, so
      // that its own controls show the panel that is open).
      const int open = current_;
      box->CheckText();
      box->TextBox()->setFocus(Qt::OtherFocusReason);
      box->SayRefused();
      if (hostOpens_) hostOpens_(open);
      revealing_ = false;
      return;
    }
  }
  const int holder = PanelHolding(QApplication::focusWidget());
  current_ = index;
  for (int i = 1; i <= PanelCount(); ++i) {
    PanelState& panel = panels_[static_cast<std::size_t>(i - 1)];
    panel.frame->Expanded(i == index);
    panel.frame->CaptionColour(QColor(i == index ? colours::kAccent : colours::kDarkGrey));
    panel.frame->Caption(panel.caption);
    if (i == index && panel.content) panel.content->show();
  }
  // The focus leaves a closing panel before its controls go out of sight.
  if (holder != 0 && holder != index) FocusInto(index);
  for (int i = 1; i <= PanelCount(); ++i) {
    const PanelState& panel = panels_[static_cast<std::size_t>(i - 1)];
    if (i != index && panel.content) panel.content->hide();
  }
  timerTag_ = QString::number(index);
  tmrAnimate_->start();
  if (takesFocusInstantly_ || !noAnimationFinished_) FocusCurrentPanel();
}

void oContentSwitcher::FocusInto(int index) {
  const PanelState& panel = panels_[static_cast<std::size_t>(index - 1)];
  if (!panel.focusControl.isEmpty())
    if (auto* control = window()->findChild<QWidget*>(panel.focusControl); control && control->isEnabled()) {
      control->setFocus(Qt::OtherFocusReason);
      return;
    }
  if (panel.content) {
    // The panel's controls in the order Tab takes them.
    for (QWidget* w = panel.content->nextInFocusChain(); w && w != panel.content; w = w->nextInFocusChain()) {
      if (panel.content->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
          w->isVisibleTo(panel.content)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void oContentSwitcher::Tick() {
  const int opening = Opening();
  if (opening == 0) {
    tmrAnimate_->stop();
    return;
  }
  bool finished = false;
  for (int i = 1; i <= PanelCount(); ++i) {
    PanelState& panel = panels_[static_cast<std::size_t>(i - 1)];
    if (i == opening) {
      panel.height += kStep;
      if (panel.height >= OpenHeight()) {
        panel.height = OpenHeight();
        finished = true;
      }
    } else if (panel.height > kClosedHeight) {
      panel.height = std::max(kClosedHeight, panel.height - kStep);
    }
  }
  if (finished) {
    tmrAnimate_->stop();
    timerTag_.clear();
    noAnimationFinished_ = false;
  }
  LayOut();
  if (finished) {
    FocusCurrentPanel();
    revealing_ = false;
  }
}

void oContentSwitcher::LayOut() {
  int top = 0;
  for (PanelState& panel : panels_) {
    panel.top = top;
    panel.frame->setGeometry(0, TwipsToPixelsY(top, this), width(), TwipsToPixelsY(panel.height, this));
    top += panel.height;
  }
}

void oContentSwitcher::FocusCurrentPanel() {
  if (revealing_ || current_ < 1 || current_ > PanelCount()) return;
  const QString& name = panels_[static_cast<std::size_t>(current_ - 1)].focusControl;
  if (name.isEmpty()) return;
  if (auto* control = window()->findChild<QWidget*>(name)) control->setFocus(Qt::OtherFocusReason);
}

void oContentSwitcher::paintEvent(QPaintEvent*) {
  // Painting never moves the focus: the host's controls outside the
  // switcher keep it while the switcher repaints.
  QPainter p(this);
  p.fillRect(rect(), QColor(colours::kWhite));
}

void oContentSwitcher::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A switcher at rest keeps its open panel filling what the others leave.
  if (Opening() == 0 && current_ >= 1 && current_ <= PanelCount() && !noAnimationFinished_)
    panels_[static_cast<std::size_t>(current_ - 1)].height = std::max(kClosedHeight, OpenHeight());
  for (const PanelState& panel : panels_) PlaceContent(panel);
  LayOut();
}

}  // namespace qv
