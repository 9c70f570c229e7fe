#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

/// Plays a sound file, without waiting, with the first of the desktop's
/// sound players that works: a player that is not installed, does not start
/// or ends in failure (paplay without a sound server, for one) hands the
/// sound on to the next.
class SoundPlayers {
 public:
  struct Player {
    QString program;  ///< a name looked up on the PATH, or a full path
    QStringList options;
  };

  /// paplay (PulseAudio and PipeWire), then aplay (ALSA).
  static const std::vector<Player>& Desktop();

  static void Play(const QString& path, std::vector<Player> players = Desktop());
};

}  // namespace qv
