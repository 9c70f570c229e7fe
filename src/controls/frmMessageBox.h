#pragma once

#include <QDialog>

#include "services/ServiceInterfaces.h"

namespace qv {

class MessageText;
class oCustomButton;
class oHeaderBar;

/// The program's own message box: the title in the header bar with the
/// category's icon, the text, and one of four button sets. Enter presses
/// the highlighted button: Yes or OK while the caret is in the text, else
/// the button that has the focus. Escape presses nothing; only the buttons
/// close it. It opens with the caret in its text, which can be selected
/// and copied with the keyboard at once, and a path in it breaks only
/// after a "/" (see MessageText). Tab goes from the text through the
/// buttons shown, left to right, and back to the text.
class frmMessageBox : public QDialog {
  Q_OBJECT
 public:
  explicit frmMessageBox(QWidget* parent = nullptr);

  void Initialise(const QString& text, const QString& title, MessageButtons buttons, MessageCategory category);

  /// The button pressed (OK until one is).
  MessageResult oResponse = MessageResult::OK;

  oHeaderBar* Header() const { return oHeader_; }
  MessageText* Text() const { return txtMessage_; }
  QWidget* ButtonStrip() const { return pctButtons_; }
  oCustomButton* OKButton() const { return cmdOK_; }
  oCustomButton* CancelButton() const { return cmdCancel_; }
  oCustomButton* YesButton() const { return cmdYes_; }
  oCustomButton* NoButton() const { return cmdNo_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// Makes the button that has the focus (focused; none: the caret is in
  /// the text) the one that Enter presses, else Yes or OK, and shows it
  /// highlighted.
  void EnterPresses(oCustomButton* focused);
  void Answer(MessageResult result);

  oHeaderBar* oHeader_;
  MessageText* txtMessage_;
  QWidget* pctButtons_;
  oCustomButton* cmdCancel_;
  oCustomButton* cmdYes_;
  oCustomButton* cmdNo_;
  oCustomButton* cmdOK_;
  bool answered_ = false;
};

}  // namespace qv
