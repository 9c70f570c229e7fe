#include "controls/mdFocusFrame.h"

#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPointer>

#include "controls/mdControlLook.h"

namespace qv {

namespace {

// The property that marks a control given its frame.
constexpr const char* kHasFocusFrame = "qvHasFocusFrame";

/// The outline laid over its control while the control has the focus; it
/// takes no clicks and hides nothing but the control's own border.
class FocusFrame : public QWidget {
 public:
  explicit FocusFrame(QWidget* control) : QWidget(control), control_(control) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_) {
      switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Resize:
        case QEvent::EnabledChange:
          Follow();
          break;
        default:
          break;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QColor(colours::kAccent));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  void Follow() {
    if (!control_) return;
    setGeometry(control_->rect());
    const bool focused = control_->hasFocus() && control_->isEnabled();
    setVisible(focused);
    if (focused) raise();
  }

  QPointer<QWidget> control_;
};

}  // namespace

void ShowFocusFrame(QWidget* control) {
  if (!control || control->property(kHasFocusFrame).toBool()) return;
  control->setProperty(kHasFocusFrame, true);
  new FocusFrame(control);
}

void ShowFocusFrames(QWidget* window) {
  if (!window) return;
  for (QComboBox* list : window->findChildren<QComboBox*>()) ShowFocusFrame(list);
  for (QListView* list : window->findChildren<QListView*>())
    // The list of a drop-down's pop-up is a window of its own.
    if (list->window() == window) ShowFocusFrame(list);
}

}  // namespace qv
