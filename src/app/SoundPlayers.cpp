/*
 * Tries the sound players in turn: an attempt that fails calls Play again with the players left
 * over.
 */
#include "app/SoundPlayers.h"

#include <QProcess>

#include "app/WatchedProcess.h"

namespace qv {

const std::vector<SoundPlayers::Player>& SoundPlayers::Desktop() {
  static const std::vector<Player> players = {{QStringLiteral("paplay"), {}},
                                              {QStringLiteral("aplay"), {QStringLiteral("-q")}}};
  return players;
}

void SoundPlayers::Play(const QString& path, std::vector<Player> players) {
  while (!players.empty()) {
    const Player player = players.front();
    // Removed before the attempt, so the list captured below holds just the untried players and
    // the chain ends when it is empty.
    players.erase(players.begin());
    const QString program = WatchedProcess::Find(player.program);
    if (program.isEmpty()) continue;

    QProcess* process = WatchedProcess::Make([path, players] { Play(path, players); });
    // No shell: the path is one argument, whatever it holds.
    process->start(program, QStringList(player.options) << path);
    return;
  }
}

}  // namespace qv
