#include "app/DesktopOpener.h"

#include <unistd.h>

#include <memory>

#include <QProcess>
#include <QTimer>

#include "app/WatchedProcess.h"

namespace qv {

const DesktopOpener::Opener& DesktopOpener::Desktop() {
  static const Opener opener{QStringLiteral("xdg-open"), {}};
  return opener;
}

bool DesktopOpener::Open(const QString& path, std::function<void()> failed, const Opener& opener) {
  const QString program = WatchedProcess::Find(opener.program);
  if (program.isEmpty()) return false;

  auto endedByUs = std::make_shared<bool>(false);
  QProcess* process = WatchedProcess::Make([failed, endedByUs] {
    if (!*endedByUs) failed();
  });
  process->setStandardInputFile(QProcess::nullDevice());
  // A session of its own has no terminal: what it starts cannot wait on
  // the terminal the program was started from.
  process->setChildProcessModifier([] { ::setsid(); });
  // Still running: it waits on the program it started (as xdg-open does
  // outside a known desktop) or on nothing. Either way it goes; the
  // program it started stays.
  QTimer::singleShot(opener.patience, process, [process, endedByUs] {
    if (process->state() == QProcess::NotRunning) return;
    *endedByUs = true;
    process->terminate();
    QTimer::singleShot(1000, process, [process] { process->kill(); });
  });
  // No shell: the path is one argument, whatever it holds.
  process->start(program, QStringList(opener.options) << path);
  return true;
}

}  // namespace qv
