#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace qv {

class oProgressBar;
class oTimeSpentBox;

/// The status band along the bottom of the main window: date and time, the
/// current part, the program's name and version, one line of information
/// from the preview commands, the progress bar and the time-spent clock.
class oFooterBar : public QWidget {
  Q_OBJECT

 public:
  /// The footer's height in pixels, whatever the window gives it.
  static constexpr int kHeight = 60;

  explicit oFooterBar(QWidget* parent = nullptr);

  /// The progress bar that SetProgress drives (put it in the program's
  /// context as its progress display).
  oProgressBar* ProgressBar() const { return pbProgress_; }
  /// The time-spent clock.
  oTimeSpentBox* TimeSpentTimer() const { return oTimeSpent_; }
  /// Shows one line of additional information.
  void SetAdditionalInfo(const QString& text);
  /// Refreshes the date and time and the current part.
  void UpdateInfo();

  QLabel* DateTimeLabel() const { return lblDateTime_; }
  QLabel* ProgramInfoLabel() const { return lblProgramInfo_; }
  QLabel* PartInfoLabel() const { return lblPartInfo_; }
  /// The current part's caption, whole: the label shows it shortened where
  /// the room beside the date cannot hold it.
  const QString& PartCaption() const { return partCaption_; }
  QLabel* AdditionalInfoLabel() const { return lblAdditionalInfo_; }
  const QTimer& UpdateTimer() const { return tmrUpdate_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutControls();
  /// Shows the current part's caption in the room beside the date.
  void ShowPartCaption();

  oTimeSpentBox* oTimeSpent_;
  oProgressBar* pbProgress_;
  QLabel* lblDateTime_;
  QLabel* lblProgramInfo_;
  QLabel* lblPartInfo_;
  QLabel* lblAdditionalInfo_;
  QTimer tmrUpdate_;
  /// The current part's caption, whole; the label may show it shortened.
  QString partCaption_;
};

}  // namespace qv
