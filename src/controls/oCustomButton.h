#pragma once

#include <QWidget>

namespace qv {

/// The program's push button: drawn from three gradient strips (rest,
/// hover or focus, disabled), a white focus frame inside the border, and one
/// event, Click. A mouse release over the focused button presses it; Enter
/// presses the window's default button; nothing else does.
class oCustomButton : public QWidget {
  Q_OBJECT
  // Design settings, by their keys.
  Q_PROPERTY(QString Caption READ Caption WRITE Caption)
  Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
 public:
  explicit oCustomButton(QWidget* parent = nullptr);
  explicit oCustomButton(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void Caption(const QString& caption);
  bool Enabled() const { return enabled_; }
  void Enabled(bool value);

  /// The button that Enter presses in its window; at most one per window.
  bool Default() const { return default_; }
  void Default(bool value);

  /// Shown as the button that Enter presses while the focus is elsewhere in
  /// its window (the hover or focus strip, without the focus frame), as a
  /// message box shows its default button while the caret is in its text.
  /// Off unless set.
  bool Highlighted() const { return highlighted_; }
  void Highlighted(bool value);

  /// The look at this moment, for tests: 0 rest, 1 hover, focus or
  /// highlighted, 2 disabled.
  int StripShown() const;
  bool PointerOver() const { return pointerOver_; }
  bool FocusFrameShown() const { return hasFocus_; }
  /// Where the caption is drawn: centred, wrapped between words, within a
  /// small margin from either side.
  QRect CaptionRect() const;
  static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

  /// Presses the button as the window's default key routing does.
  void PressByKey() { Press(true); }

  QSize sizeHint() const override;

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Press(bool byKey);
  void Hover(const QPoint& position);

  QString caption_ = QStringLiteral("Caption");
  bool enabled_ = true;
  bool pointerOver_ = false;
  bool hasFocus_ = false;
  bool default_ = false;
  bool highlighted_ = false;
};

}  // namespace qv
