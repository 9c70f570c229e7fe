#include "app/SoundPlayers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

const std::vector<SoundPlayers::Player>& SoundPlayers::Desktop() {
  static const std::vector<Player> players = {{QStringLiteral("paplay"), {}},
                                              {QStringLiteral("aplay"), {QStringLiteral("-q")}}};
  return players;
}

void SoundPlayers::Play(const QString& path, std::vector<Player> players) {
  while (!players.empty()) {
    const Player player = players.front();
    players.erase(players.begin());
    const QString program = QFileInfo(player.program).isAbsolute()
                                ? player.program
                                : QStandardPaths::findExecutable(player.program);
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) continue;

    // No shell: the path is one argument, whatever it holds.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, path, players](QProcess::ProcessError error) {
                       if (error != QProcess::FailedToStart) return;  // the rest ends in finished
                       process->deleteLater();
                       Play(path, players);
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, path, players](int exitCode, QProcess::ExitStatus status) {
                       process->deleteLater();
                       if (status != QProcess::NormalExit || exitCode != 0) Play(path, players);
                     });
    process->start(program, QStringList(player.options) << path);
    return;
  }
}

}  // namespace qv
