#pragma once

#include <QDialog>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The base of the program's dialogs: a window that the services can show
/// modally (ShowModal, UnloadAndShowModal) with no owner window. Its load
/// step runs once, when it is first shown or earlier when a caller asks for
/// it (Load): it writes the window's name followed by " Opened" to the log,
/// then runs Form_Load.
class frmModalForm : public QDialog, public IModalDialog {
  Q_OBJECT
 public:
  explicit frmModalForm(const QString& formName, QWidget* parent = nullptr);

  /// Shows the form modally; returns when it is hidden or closed.
  void ShowModal() override;
  /// Hides the form, ending its modal loop if it runs.
  void Unload() override;

 protected:
  /// Runs the load step unless it has run.
  void Load();
  /// Lets the load step run again at the next showing (a window shown
  /// afresh each time it is opened).
  void ResetLoad() { opened_ = false; }
  /// The window's own part of the load step (defaults of its controls).
  virtual void Form_Load() {}
  void showEvent(QShowEvent* event) override;
  /// Escape presses nothing: no window has a cancel button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool opened_ = false;
};

/// Shows any window modally with no owner window and returns when it is
/// hidden or destroyed (a dialog runs its own loop).
void ShowWidgetModal(QWidget* window);

}  // namespace qv
