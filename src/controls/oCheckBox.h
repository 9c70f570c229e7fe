#pragma once

#include <QWidget>

class QCheckBox;

namespace qv {

/// The program's check box: a bare box without a caption, framed by one
/// pixel that turns the accent colour while the box has the focus. Reports
/// every change of state, by the user or by code, with the new value.
class oCheckBox : public QWidget {
  Q_OBJECT
  // Design settings, by their keys ("Checked" is applied before "Enabled").
  Q_PROPERTY(bool Checked READ Checked WRITE Checked)
  Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
 public:
  explicit oCheckBox(QWidget* parent = nullptr);

  bool Enabled() const;
  void Enabled(bool value);
  bool Checked() const;
  /// Raises Click when the value changes.
  void Checked(bool value);

  QCheckBox* Box() const { return chkCheck_; }
  /// The frame's colour at this moment.
  QColor FrameColour() const { return frameColour_; }

  QSize sizeHint() const override;

 signals:
  void Click(bool newValue);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* chkCheck_;
  QColor frameColour_;
};

}  // namespace qv
