#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace qv {

/// Opens a file or folder with the desktop's program for its kind, through
/// an opener (xdg-open) that is watched: run without a shell, with no input
/// and no terminal (a text program it falls back on ends at once instead of
/// waiting), an opener that ends in failure (no program for that kind of
/// file) or cannot be started is told, and one still running after its
/// patience is ended, which leaves the program it started open.
class DesktopOpener {
 public:
  struct Opener {
    QString program;  ///< a name looked up on the PATH, or a full path
    QStringList options;
    std::chrono::milliseconds patience{30000};
  };

  /// xdg-open.
  static const Opener& Desktop();

  /// Starts the opener on path. False when the opener is not installed;
  /// otherwise true, and failed is called later, from the event loop, when
  /// the opener cannot be started or ends in failure.
  static bool Open(const QString& path, std::function<void()> failed, const Opener& opener = Desktop());
};

}  // namespace qv
