#pragma once

#include <QWidget>

class QLabel;

namespace qv {

/// The captioned panel that groups the controls of a dialog: a light grey
/// border (heavier at the bottom), an accent caption with a faint shadow and,
/// when asked, an expand/collapse glyph before the caption.
class oFrame : public QWidget {
  Q_OBJECT
  // Design settings, by their keys.
  Q_PROPERTY(QString Caption READ Caption WRITE Caption)
  Q_PROPERTY(QColor BackColour READ BackColour WRITE BackColour)
  Q_PROPERTY(QColor CaptionColour READ CaptionColour WRITE CaptionColour)
  Q_PROPERTY(bool ShowExpandCollapseIcon READ ShowExpandCollapseIcon WRITE ShowExpandCollapseIcon)
 public:
  /// The border's lines, in pixels: at the top and the sides, and the
  /// heavier one at the bottom. What the panel holds stands within them.
  static constexpr int kLineWidth = 1;
  static constexpr int kBottomLineWidth = 3;

  explicit oFrame(QWidget* parent = nullptr);
  explicit oFrame(const QString& caption, QWidget* parent = nullptr);

  /// Reads without the blanks at either end; the label shows one blank more
  /// at each end than it was given.
  QString Caption() const;
  void Caption(const QString& caption);
  bool ShowExpandCollapseIcon() const { return showGlyph_; }
  void ShowExpandCollapseIcon(bool value);
  void Expanded(bool value);
  bool IsExpanded() const { return expanded_; }
  QColor BackColour() const { return backColour_; }
  void BackColour(const QColor& colour);
  QColor CaptionColour() const { return captionColour_; }
  void CaptionColour(const QColor& colour);

  /// The parts, for tests and hosts.
  QLabel* CaptionLabel() const { return lblCaption_; }
  QLabel* ShadowLabel() const { return lblShadow_; }
  QWidget* Glyph() const { return glyph_; }

 signals:
  void Resize();
  void LabelClick();
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout();

  QLabel* lblShadow_;
  QLabel* lblCaption_;
  QWidget* glyph_;
  bool showGlyph_ = false;
  bool expanded_ = false;
  QColor backColour_{255, 255, 255};
  QColor captionColour_;
};

}  // namespace qv
