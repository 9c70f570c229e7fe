#pragma once

#include <QTimer>
#include <QWidget>

namespace qv {

class oCustomButton;
class oTimeBox;

/// The time spent on the open bill: an hours-and-minutes box with a
/// Start/Stop button below it. While running it adds one minute a minute to
/// the box and stores the result as the bill's TimeSpent; while stopped the
/// user may type the time.
class oTimeSpentBox : public QWidget {
  Q_OBJECT

 public:
  explicit oTimeSpentBox(QWidget* parent = nullptr);

  /// Box disabled, clock running, button "Stop".
  void StartTimer();
  /// Box enabled, clock stopped, button "Start".
  void StopTimer();
  bool Running() const { return tmrTimer_.isActive(); }
  /// The text of the box.
  QString TimeSpent() const;
  /// Sets the box's text, except while the user is typing in it.
  void TimeSpent(const QString& value);

  oTimeBox* TimeBox() const { return txtTime_; }
  oCustomButton* StartStopButton() const { return cmdStartStop_; }
  const QTimer& Timer() const { return tmrTimer_; }

 public slots:
  /// One minute gone by on the running clock (the timer's tick).
  void Tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StoreInBill();

  oTimeBox* txtTime_;
  oCustomButton* cmdStartStop_;
  QTimer tmrTimer_;
};

}  // namespace qv
