#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QTimer;

namespace qv {

/// Holds back the ticks of some timers while the window is busy (a preview
/// or a save): a tick due while the gate is closed is swallowed and, once
/// the gate opens again, its timer's action runs once.
class TimerGate : public QObject {
  Q_OBJECT

 public:
  explicit TimerGate(QObject* parent = nullptr);

  /// Watches a timer; `action` is what its tick does.
  void Watch(QTimer* timer, std::function<void()> action);
  /// Closes the gate (calls nest).
  void Close();
  /// Opens it when every Close has been matched, then runs the held ticks.
  void Open();
  bool IsClosed() const { return closed_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Watched {
    QTimer* timer;
    std::function<void()> action;
    bool held;
  };
  std::vector<Watched> watched_;
  int closed_ = 0;
};

}  // namespace qv
