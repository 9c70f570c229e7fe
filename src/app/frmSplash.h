#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

namespace qv {

/// The window shown while the program loads. One second after it shows
/// (tmrInit), it runs the start-up. While it shows, the lower-case keys
/// "p", "r" and "d" choose, reset or create the database folder; the
/// start-up waits until that is done, then one more second.
class frmSplash : public QWidget {
  Q_OBJECT

 public:
  explicit frmSplash(QWidget* parent = nullptr);

  /// What the timer's tick runs (the loading of the main window).
  void SetStart(std::function<void()> start) { start_ = std::move(start); }
  /// The tick of tmrInit: stops the timer and starts the program.
  void tmrInit_Timer();
  /// Handles a key typed while the splash shows.
  void KeyTyped(const QString& text);

  QTimer& InitTimer() { return tmrInit_; }
  QLabel* VersionLabel() const { return lblVersion_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* Label1_;
  QLabel* lblVersion_;
  QTimer tmrInit_;
  std::function<void()> start_;
};

}  // namespace qv
