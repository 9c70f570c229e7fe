#pragma once

#include <QWidget>

class QLineEdit;

namespace qv {

/// What the decimal, integer, time and date boxes share: one single-line
/// text box that checks its text when the user leaves it. A good text turns
/// it white; a refused text turns it pale pink and takes the focus back
/// (no message is shown). The control passes its focus to the inner box,
/// which then selects its whole text.
class oTextInputBox : public QWidget {
  Q_OBJECT
  // The design setting of every input box.
  Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
 public:
  bool Enabled() const;
  void Enabled(bool value);
  QString Text() const;
  /// Puts the text in unchanged; boxes that check text set by the dialog
  /// check it then.
  void Text(const QString& text);

  /// True while the last check refused the text.
  bool Refused() const { return refused_; }
  /// True from the moment the user leaves the box holding a text it refuses
  /// until the box has the focus again (it is taking it back).
  bool LeftRefused() const { return leftRefused_; }
  QLineEdit* TextBox() const { return txtText_; }

  /// Whether the text as it stands would pass the box's check; nothing is
  /// changed. A dialog asks it of every box before it stores.
  virtual bool TextAccepted() const = 0;
  /// What the box takes, in words, for the message that names a refused
  /// field ("a number from 0.00 to 100.00").
  virtual QString Expected() const = 0;
  /// Runs the box's check now, as leaving the box does; true when the text
  /// was good.
  bool CheckText() { return Check(); }
  /// The message "Invalid Entry" that names the box's field and says what
  /// it takes, for a text it refuses where a command cannot go on. It says
  /// where the text came from: typed ("The value entered for VAT cannot be
  /// used."), or put in by the dialog from what is stored and left as it was
  /// ("The value stored for VAT cannot be used.").
  void SayRefused() const;
  /// True when the box was left by a click on a button that leaves it
  /// unchecked and has not been checked since: its text may still be in the
  /// form typed ("150" for "150.00").
  bool CheckPending() const { return leftUnchecked_; }

  /// The field's name in messages: as the dialog names it, else the text of
  /// the label standing on the box's row to its left ("Hourly:*" names
  /// "Hourly"), else the box's object name in words.
  QString FieldName() const;
  void FieldName(const QString& name) { fieldName_ = name; }

  /// Marks a button whose click leaves a box without the box checking its
  /// text: one that abandons the edit (Cancel), which a refused text must
  /// never hold back, or one whose command checks every box itself and says
  /// which is wrong (Save, Apply, Close). Leaving by the keyboard still
  /// checks.
  static void LeftUncheckedFor(QWidget* button);

  QSize sizeHint() const override;

 protected:
  oTextInputBox(const QString& initialText, QWidget* parent);

  /// Runs the box's check; true when the text was good.
  virtual bool Check() = 0;
  /// Whether text set by the dialog is checked at once.
  virtual bool ChecksTextSetByDialog() const { return false; }
  /// Sees every key typed into the inner box first; true drops it.
  virtual bool FilterKey(QKeyEvent*) { return false; }

  /// Ends a check: the good text shown on white.
  void Accept(const QString& text);
  /// Ends a check: pale pink, and the focus back into the box when
  /// `takeFocus` and the box is enabled.
  void Refuse(bool takeFocus = true);
  /// Sets the text without running a check.
  void SetTextQuietly(const QString& text);
  /// The inner box's left edge within the control.
  void SetTextLeft(int left);

  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* txtText_;
  int textLeft_ = 0;
  bool refused_ = false;
  bool leftRefused_ = false;
  bool leftUnchecked_ = false;
  /// True once the user has changed the text the dialog put in.
  bool typed_ = false;
  QString fieldName_;
};

}  // namespace qv
