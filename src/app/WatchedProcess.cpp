/*
 * Finds a program and prepares a QProcess that reports failure through a callback and deletes
 * itself, so the caller keeps no handle.
 */
#include "app/WatchedProcess.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

QString WatchedProcess::Find(const QString& program) {
  const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
  if (found.isEmpty() || !QFileInfo(found).isExecutable()) return {};
  return found;
}

QProcess* WatchedProcess::Make(std::function<void()> failed) {
  // The application owns the process, so it outlives the code that started it.
  auto* process = new QProcess(QCoreApplication::instance());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
    // A crash raises both errorOccurred and finished; acting on it here too would call failed
    // twice.
    if (error != QProcess::FailedToStart) return;  // the rest ends in finished
    process->deleteLater();
    failed();
  });
  QObject::connect(process, &QProcess::finished, process, [process, failed](int exitCode, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || exitCode != 0) failed();
  });
  return process;
}

}  // namespace qv
