#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/SoundPlayers.h"

namespace qv {
namespace {

// Stand-in players: each notes in the folder that it was asked to play the
// file (the note appears whole, by a rename, so that it is never read half
// written), then ends as told.
class PlayerFolder {
 public:
  PlayerFolder() { EXPECT_TRUE(folder_.isValid()); }

  QString Player(const QString& name, int exitCode) {
    const QString path = folder_.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1.part'\nmv '%1.part' '%1.asked'\nexit %2\n")
                     .arg(path)
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
  }
  QString Missing(const QString& name) const { return folder_.filePath(name); }
  bool Asked(const QString& name) const { return QFile::exists(folder_.filePath(name) + ".asked"); }
  QString Arguments(const QString& name) const {
    QFile file(folder_.filePath(name) + ".asked");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
  }

 private:
  QTemporaryDir folder_;
};

TEST(SoundPlayers, AFailingPlayerHandsTheSoundToTheNext) {
  struct Case {
    const char* name;
    int firstExit;       // -1: the first player is not there
    bool secondPlays;
  } cases[] = {
      {"the first plays", 0, false},
      {"the first ends in failure, as paplay without a sound server", 1, true},
      {"the first is not installed", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerFolder players;
    const QString first = c.firstExit < 0 ? players.Missing("first") : players.Player("first", c.firstExit);
    const QString second = players.Player("second", 0);
    SoundPlayers::Play(QStringLiteral("/sounds/Blip Low.wav"), {{first, {}}, {second, {QStringLiteral("-q")}}});
    if (c.secondPlays) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return players.Asked("second"); }, 10000));
      EXPECT_EQ(players.Arguments("second"), QStringLiteral("-q /sounds/Blip Low.wav"));
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return players.Asked("first"); }, 10000));
      QTest::qWait(100);
      EXPECT_FALSE(players.Asked("second"));
    }
    EXPECT_EQ(players.Asked("first"), c.firstExit >= 0);
  }
}

TEST(SoundPlayers, NoPlayerThatWorksPlaysNothing) {
  PlayerFolder players;
  const QString broken = players.Player("broken", 1);
  SoundPlayers::Play(QStringLiteral("/sounds/Blip.wav"), {{players.Missing("gone"), {}}, {broken, {}}});
  EXPECT_TRUE(QTest::qWaitFor([&] { return players.Asked("broken"); }, 10000));
  QTest::qWait(100);  // the failure is handed on to no one, without a crash
}

}  // namespace
}  // namespace qv
