#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QTimer;

namespace qv {

class SpellCheckTextBox;

/// The general text input of the dialogs: a spell-checking text box on one
/// line or several, with typing replacements on the space key, a counter of
/// the characters left under an allowance on a coloured band, and an item
/// "Edit Replacements..." on its right-click menu that opens the
/// preferences on their replacements page.
class oAllPurposeBox : public QWidget {
  Q_OBJECT
  // Design settings, by their keys, in the order they are read.
  Q_PROPERTY(bool MultiLine READ MultiLine WRITE MultiLine)
  Q_PROPERTY(QString Text READ Text WRITE Text)
  Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
  Q_PROPERTY(bool SpellCheck READ SpellCheck WRITE SpellCheck)
  Q_PROPERTY(bool AllowReplacements READ AllowReplacements WRITE AllowReplacements)
  Q_PROPERTY(bool OverRun READ OverRun WRITE OverRun)
  Q_PROPERTY(int CharacterAllowance READ CharacterAllowance WRITE CharacterAllowance)
 public:
  /// Applies the typing replacements to a text (lines separated by CR LF)
  /// and its caret (in characters) for a key's virtual-key code.
  using ReplacementFunction = std::function<void(long keyCode, std::string& text, long& selStart)>;

  /// The band colours of the counter.
  static constexpr QRgb kGreen = qRgb(0, 127, 62);
  static constexpr QRgb kOrange = qRgb(224, 134, 26);
  static constexpr QRgb kRed = qRgb(177, 17, 22);
  static constexpr QRgb kBlue = qRgb(0, 114, 188);
  /// The caption of the menu item that opens the replacements.
  static constexpr const char* kEditReplacements = "Edit Replacements...";

  explicit oAllPurposeBox(QWidget* parent = nullptr);

  bool AllowReplacements() const { return allowReplacements_; }
  void AllowReplacements(bool value) { allowReplacements_ = value; }
  bool OverRun() const { return overRun_; }
  void OverRun(bool value);
  int CharacterAllowance() const { return allowance_; }
  void CharacterAllowance(int value);
  bool SpellCheck() const;
  void SpellCheck(bool value);
  bool Enabled() const;
  void Enabled(bool value);
  bool MultiLine() const;
  void MultiLine(bool value);
  /// Lines separated by CR LF.
  QString Text() const;
  void Text(const QString& text);
  int FontSize() const;
  void FontSize(int points);

  /// The replacements the space key applies; the preferences' own unless
  /// others are given (none: the key changes nothing).
  void Replacements(ReplacementFunction function) { replacements_ = std::move(function); }

  SpellCheckTextBox* TextBox() const { return txtText_; }
  QLabel* CounterLabel() const { return lblCharacterAllowance_; }
  QTimer* MenuTimer() const { return tmrMenuEvent_; }
  /// The band colour the control shows behind its counter.
  QRgb BandColour() const;

  QSize sizeHint() const override;

 signals:
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RefreshCounter();
  void Layout();
  void OnKey(int keyCode);
  void OnMenuTimer();

  SpellCheckTextBox* txtText_;
  QLabel* lblCharacterAllowance_;
  QTimer* tmrMenuEvent_;
  QString lastMenuItem_;
  ReplacementFunction replacements_;
  bool allowReplacements_ = true;
  bool overRun_ = false;
  int allowance_ = 0;
};

}  // namespace qv
