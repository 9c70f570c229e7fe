#pragma once

#include <QString>
#include <functional>

class QProcess;

namespace qv {

/// A program the program starts and does not wait for, run without a shell
/// and watched: a failure to start or an end in failure is told.
class WatchedProcess {
 public:
  /// The program to run: a full path as given, else the name looked up on
  /// the PATH; empty when it is not there or cannot be run.
  static QString Find(const QString& program);

  /// A new process, not yet started, whose output and errors go nowhere;
  /// failed is called from the event loop when it cannot be started or ends
  /// in failure, and it deletes itself once it has ended. The caller sets
  /// up what else it needs and starts it.
  static QProcess* Make(std::function<void()> failed);
};

}  // namespace qv
