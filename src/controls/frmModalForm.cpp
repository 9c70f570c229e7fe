/*
 * Gives dialogs a white window, a load step that runs once, and a modal loop. ShowModal runs
 * exec(), whose showing brings showEvent and so Load, unless a caller has run Load before.
 * ShowWidgetModal does the same service for plain widgets with an event loop of its own, which
 * HideWatcher ends.
 */
#include "controls/frmModalForm.h"

#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>

#include "controls/mdControlLook.h"
#include "controls/mdFocusFrame.h"
#include "services/mdLog.h"

namespace qv {

frmModalForm::frmModalForm(const QString& formName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(formName);
  setFont(WindowFont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

void frmModalForm::ShowModal() {
  setWindowModality(Qt::ApplicationModal);
  exec();
}

void frmModalForm::Unload() {
  // Only done() ends the loop of exec(); a form not on screen skips it, so no finished signal goes
  // out for it.
  if (isVisible()) done(QDialog::Rejected);
  hide();
}

void frmModalForm::Load() {
  if (opened_) return;
  // Set before Form_Load, so that a Form_Load which leads back here does not run twice.
  opened_ = true;
  WriteLog(objectName().toStdString() + " Opened");
  Form_Load();
}

void frmModalForm::showEvent(QShowEvent* event) {
  Load();
  // Comes after Load, so that lists made by Form_Load get their frames too.
  ShowFocusFrames(this);
  QDialog::showEvent(event);
}

void frmModalForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on Escape, so the key must stop here.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

namespace {

class HideWatcher : public QObject {
 public:
  HideWatcher(QObject* parent, QEventLoop* loop) : QObject(parent), loop_(loop) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) loop_->quit();
    // False lets the event go on to the window.
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

void ShowWidgetModal(QWidget* window) {
  if (!window) return;
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->exec();
    return;
  }
  // The window may be destroyed while the loop runs; the watcher, its child, then goes with it and
  // must not be touched.
  QPointer<QWidget> guard(window);
  QEventLoop loop;
  auto* watcher = new HideWatcher(window, &loop);
  window->installEventFilter(watcher);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  loop.exec(QEventLoop::DialogExec);
  if (guard) {
    window->removeEventFilter(watcher);
    delete watcher;
  }
}

}  // namespace qv
