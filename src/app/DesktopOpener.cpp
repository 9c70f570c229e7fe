#include "app/DesktopOpener.h"

#include <unistd.h>

#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace qv {

const DesktopOpener::Opener& DesktopOpener::Desktop() {
  static const Opener opener{QStringLiteral("xdg-open"), {}};
  return opener;
}

bool DesktopOpener::Open(const QString& path, std::function<void()> failed, const Opener& opener) {
  const QString program = QFileInfo(opener.program).isAbsolute() ? opener.program
                                                                  : QStandardPaths::findExecutable(opener.program);
  if (program.isEmpty() || !QFileInfo(program).isExecutable()) return false;

  auto* process = new QProcess(QCoreApplication::instance());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  // A session of its own has no terminal: what it starts cannot wait on
  // the terminal the program was started from.
  process->setChildProcessModifier([] { ::setsid(); });
  auto endedByUs = std::make_shared<bool>(false);
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // the rest ends in finished
    process->deleteLater();
    failed();
  });
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed, endedByUs](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (!*endedByUs && (status != QProcess::NormalExit || exitCode != 0)) failed();
                   });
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
