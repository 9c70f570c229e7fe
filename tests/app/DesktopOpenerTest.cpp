/*
 * Runs small shell scripts in place of the desktop's opener and checks what DesktopOpener and
 * QtPlatform report for different endings. A script leaves a note with its process id and
 * arguments, which a test waits for before it reads the arguments or asks whether the process
 * still runs. The waits go through QTest, so Qt's event loop keeps turning and a late failure
 * callback or message box can arrive. Failure is therefore checked after a further short wait, not
 * straight after the call that opens the file.
 */
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/DesktopOpener.h"
#include "app/QtPlatform.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// Stand-in openers: each notes its process id and the arguments it was
// given (the note appears whole, by a rename), reads its input to the end
// as a text program it might fall back on would, then ends as told or,
// told -1, waits until it is ended.
class OpenerFolder {
 public:
  OpenerFolder() { EXPECT_TRUE(folder_.isValid()); }

  DesktopOpener::Opener Opener(const QString& name, int exitCode, std::chrono::milliseconds patience = 30s) {
    const QString path = folder_.filePath(name);
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    // Both values go into one arg call, so a percent sign in the path is not taken for a
    // placeholder. The shell stays the same process to the end, so the id from $$ is still the
    // right one to probe while it loops.
    script.write(QStringLiteral("#!/bin/sh\necho $$ \"$@\" > '%1.part'\nmv '%1.part' '%1.asked'\ncat >/dev/null\n%2\n")
                     .arg(path, exitCode < 0 ? QStringLiteral("while :; do sleep 1; done")
                                             : QStringLiteral("exit %1").arg(exitCode))
                     .toUtf8());
    // Closing flushes the text and must come before the script is run: Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return {path, {}, patience};
  }
  QString Missing(const QString& name) const { return folder_.filePath(name); }
  bool Asked(const QString& name) const { return QFile::exists(folder_.filePath(name) + ".asked"); }
  /// The opener's process id and the arguments it was given.
  QStringList Note(const QString& name) const {
    QFile file(folder_.filePath(name) + ".asked");
    // A path with blanks is split too, so a reader has to join the parts after the first again.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char(' '))
                                          : QStringList();
  }
  /// Whether the opener that wrote the note still runs.
  bool Running(const QString& name) const {
    const QStringList note = Note(name);
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child that
    // nobody has waited for still exists, so false means it was reaped as well. A missing note
    // also gives false, so wait for Asked first.
    return !note.isEmpty() && ::kill(note.front().toInt(), 0) == 0;
  }

 private:
  QTemporaryDir folder_;
};

TEST(DesktopOpener, TellsAFailureAndLeavesNoOpenerRunning) {
  struct Case {
    const char* what;
    int exitCode;  // -1: runs until ended
    bool failed;
  } cases[] = {
      {"a program opened it", 0, false},
      {"no program for the kind of file, as xdg-open without a PDF viewer", 3, true},
      {"the program it started failed", 4, true},
      {"still waiting after its patience, as xdg-open on the viewer it started", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenerFolder openers;
    bool failed = false;
    // The endless script gets 300 ms so that the case ends soon; the others get 30 s so that a
    // slow machine does not turn their exit code into a timeout.
    const auto opener = openers.Opener(QStringLiteral("opener"), c.exitCode, c.exitCode < 0 ? 300ms : 30s);
    const QString guide = QStringLiteral("/usr/share/quorvel-pro/Documentation/Quorvel Pro User Guide.pdf");
    ASSERT_TRUE(DesktopOpener::Open(guide, [&failed] { failed = true; }, opener));
    ASSERT_TRUE(QTest::qWaitFor([&] { return openers.Asked(QStringLiteral("opener")); }, 10000));
    EXPECT_EQ(openers.Note(QStringLiteral("opener")).mid(1).join(QLatin1Char(' ')), guide);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !openers.Running(QStringLiteral("opener")); }, 10000))
        << "the opener is left running";
    // The process can be gone before its callback has run. This gives the callback time to arrive,
    // and a wrong one time to show in the cases that expect none.
    QTest::qWait(50);
    EXPECT_EQ(failed, c.failed);
  }
}

TEST(DesktopOpener, WithoutAnOpenerStartsNothing) {
  OpenerFolder openers;
  bool failed = false;
  // The path lies in an empty temporary folder, so the start itself fails: the answer is false and
  // the callback stays unused.
  EXPECT_FALSE(DesktopOpener::Open(QStringLiteral("/tmp/x.pdf"), [&failed] { failed = true; },
                                   {openers.Missing(QStringLiteral("xdg-open")), {}}));
  QTest::qWait(50);
  EXPECT_FALSE(failed);
}

// A guide that no program opens is told, with the program's folder it lies
// in; so is one where no opener is installed.
TEST(DesktopOpener, AGuideNoProgramOpensIsToldWithItsFolder) {
  QTemporaryDir program;
  ASSERT_TRUE(program.isValid());
  ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Documentation")));
  const QString guide = program.filePath(QStringLiteral("Documentation/Quorvel Pro User Guide.pdf"));
  QFile file(guide);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4\n");
  file.close();
  for (const bool installed : {true, false}) {
    SCOPED_TRACE(installed ? "an opener that fails" : "no opener");
    OpenerFolder openers;
    testing::FakeContext fake;
    fake.context.ProgramFolder = program.path().toStdString();
    QtPlatform platform(installed ? openers.Opener(QStringLiteral("xdg-open"), 3)
                                  : DesktopOpener::Opener{openers.Missing(QStringLiteral("xdg-open")), {}});
    // True says that an opener was started, not that the file was shown: the script exits with 3
    // later, and the message follows then. Without an opener the answer is false, yet the user is
    // told all the same.
    EXPECT_EQ(platform.OpenWithProgram(guide.toStdString()), installed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.messages.shown.empty(); }, 10000));
    // Leaves time for a second message, which the count of one would then catch.
    QTest::qWait(50);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Cannot Open");
    // The message gives the resolved path, which differs from the temporary one where a folder
    // above it is a link.
    const std::string folder = QFileInfo(program.path()).canonicalFilePath().toStdString() + "/Documentation";
    EXPECT_EQ(fake.messages.shown[0].text,
              "No program on this computer opened Quorvel Pro User Guide.pdf: a program that shows this kind of "
              "file may not be installed.\n\nIt lies in the program's \"Documentation\" folder:\n\n" +
                  folder);
    EXPECT_FALSE(openers.Running(QStringLiteral("xdg-open")));
  }
}

}  // namespace
}  // namespace qv
