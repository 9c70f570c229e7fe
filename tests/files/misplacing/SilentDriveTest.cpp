// The program's writers on a drive that takes none of the bytes written to
// it and gives no reason (write and pwrite answer 0), and on one that takes
// only a few bytes at a time. A save of a bill (replaced, or written where
// it stands), a backup, the day's log, a CL1 file and an exported document:
// on the first, each ends, refused, saying that the drive took none of the
// bytes, with nothing left half written and the earlier content whole where
// it was; on the second, each is made, and holds exactly what was written.
// Each box that says so ends the drive's sentence with a full stop, and
// says that the file is untouched, by its name, where a file stood there
// to be left as it was. Each runs in a child process, so that a writer
// that never ends fails rather than stops the tests. And the files written
// again where they stand, on a drive that misplaces such a write, on a
// machine without /proc or where no new opening of the file is had for its
// access.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/mdFileIO.h"
#include "services/mdLog.h"
#include "services/mdTextDocumentHandling.h"
#include "support/DocxFixture.h"
#include "support/FailureBoxes.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"
#include "support/misplacing/MisplacingDrive.h"
#include "support/misplacing/SilentDrive.h"
#include "support/misplacing/WithoutProc.h"
#include "word/DocxPackage.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdWordExportRun.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

/// Text of a size, each byte telling where it stands, in plain ASCII (so
/// that a text document's bytes are its text).
std::string Text(std::size_t size, char fill) {
  std::string text(size, fill);
  for (std::size_t i = 0; i < size; i += 7) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

/// The most a short drive takes at a time: less than any text written here.
constexpr std::size_t kMost = 999;

/// How long a writer is given before it counts as never ending: far longer
/// than any takes, however busy the machine.
constexpr std::chrono::seconds kAllowed{20};

/// What a writer did: whether it said it wrote, and what it said (the
/// boxes shown, and the error of a write that shows none of its own).
struct Written {
  bool written = false;
  std::string said;
};

/// What a writer did in a child process, and how often the drive answered
/// otherwise than a disk does, as the child tells it.
struct Outcome {
  Written written;
  int answered = 0;
};

/// An outcome as the child tells it: "1 5" (written, answered 5 times),
/// then a line break and what was said.
std::string Told(const Outcome& o) {
  return std::string(o.written.written ? "1 " : "0 ") + std::to_string(o.answered) + "\n" + o.written.said;
}

/// The outcome a child told.
Outcome Heard(const std::string& told) {
  Outcome o;
  const auto line = told.find('\n');
  if (line == std::string::npos || told.size() < 2) return o;
  o.written.written = told[0] == '1';
  o.answered = std::atoi(told.c_str() + 2);
  o.written.said = told.substr(line + 1);
  return o;
}

/// The folder of a path.
std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().string(); }

/// A writer of the program, and where it writes.
struct Writer {
  const char* what;
  /// Makes, in dir, the file the writer writes, holding earlier, and what
  /// it needs besides (outside the file's folder): the file's path.
  std::function<std::string(const std::string& dir, const std::string& earlier)> prepare;
  /// Writes text as the program does, in a child process; arm() makes the
  /// drive answer so from then on, as the write begins (after the bill is
  /// read, the export's copy made, and so on).
  std::function<Written(const std::string& dir, const std::string& file, const std::string& text,
                        const std::function<void()>& arm)>
      write;
  /// What the file holds once text is written over earlier; none: text.
  std::function<std::string(const std::string& earlier, const std::string& text)> holds = {};
  /// How what the file holds once written is read; none: its bytes.
  std::function<std::string(const std::string& file)> read = {};
  /// The writer acts as another user (a colleague), as only the superuser
  /// may make a process do.
  bool asAnotherUser = false;
  /// The silent drive takes nothing of this file alone, else of anything
  /// in its folder.
  bool fileAlone = false;
  /// A write that the drive took nothing of leaves the earlier content in
  /// the file's safety copy besides (the file could not be given it back,
  /// for all the program knows).
  bool copyKept = false;
  /// The writer shows a box where it fails; else it tells its error as it
  /// is, as the routine beneath a writer of the program that shows it
  /// (another row).
  bool boxShown = true;
  /// What its box says of the file where nothing was written; none: that
  /// the file itself is untouched, by its name.
  const char* untouched = nullptr;
};

/// The user's own bill, in a folder of its own.
std::string OwnBill(const std::string& dir, const std::string& earlier) {
  fs::create_directory(dir + "/bills");
  const std::string bill = dir + "/bills/Smith.re1";
  TempFolder::Put(bill, earlier);
  return bill;
}

/// A colleague's bill in the team's folder, which the team may write.
std::string TeamBill(const std::string& dir, const std::string& earlier) {
  fs::permissions(dir, fs::perms(0755));
  const std::string folder = dir + "/team";
  fs::create_directory(folder);
  const std::string bill = folder + "/Team.re1";
  TempFolder::Put(bill, earlier);
  if (::chown(folder.c_str(), 0, kTeam) != 0 || ::chmod(folder.c_str(), 0775) != 0 ||
      ::chown(bill.c_str(), kB, kTeam) != 0 || ::chmod(bill.c_str(), 0664) != 0)
    return {};
  return bill;
}

/// What a refused save of a bill says last: that the changes are still
/// in the window.
const std::string kMeanwhile = "Your changes are still in this window.";

/// A save of the bill at file that was read from it, as user (none: as
/// the user the tests run as).
Written SaveAs(const User* user, const std::string& file, const std::string& text, const std::function<void()>& arm) {
  if (user && !Become(*user)) return {false, "could not become the user"};
  FakeContext fake;
  std::optional<FileIdentity> known = AsRead(file);
  arm();
  const bool written = WriteTextDocument(text, file, true, kMeanwhile, &known);
  return {written, Boxes(fake)};
}

/// The text of the Word document at path: that of its body's runs, in
/// order.
std::string DocumentText(const std::string& path) {
  DocxPackage package;
  if (package.Open(path)) return "(not a Word document)";
  pugi::xml_document* body = package.Xml("word/document.xml");
  if (!body) return "(no body)";
  std::string text;
  for (const pugi::xpath_node& run : body->select_nodes("//w:t")) text += run.node().text().get();
  return text;
}

/// An export of the notes into the folder of an earlier document, as the
/// program writes each document: its template copied, the text written
/// into the copy by the Word writer, which saves it, and the copy put in
/// the document's place. The drive armed once the copy is made, as the
/// text is written.
Writer WordExport(const char* what) {
  return {.what = what,
          .prepare =
              [](const std::string& dir, const std::string& earlier) {
                fs::create_directories(dir + "/program/Templates");
                DocxFixture().Write(dir + "/program/Templates/Notes.docx");
                fs::create_directory(dir + "/desktop");
                fs::create_directory(dir + "/exports");
                const std::string document = dir + "/exports/12 - Notes.docx";
                TempFolder::Put(document, earlier);
                return document;
              },
          .write = [](const std::string& dir, const std::string& file, const std::string& text,
                      const std::function<void()>& arm) {
            FakeContext fake;
            fake.context.ProgramFolder = dir + "/program";
            ::setenv("XDG_DESKTOP_DIR", (dir + "/desktop").c_str(), 1);
            WordExportSteps steps;
            steps.name = steps.title = steps.templateName = "Notes";
            steps.exportPath = FolderOf(file);
            steps.fontName = "Arial";
            steps.onePiece = true;
            steps.write = [&](clsMSWord& word) {
              arm();
              word.SetText(text, false, false, false, false);
            };
            const bool placed = RunWordExport(steps).has_value();
            return Written{placed, Boxes(fake)};
          },
          .read = DocumentText};
}

/// An export of the notes into the folder of file, which holds an earlier
/// document; the drive armed before the template is copied, or once the
/// copy is made and the document is written over it (through the routine
/// that the Word writer saves it with, which tells its error as it is).
Writer Export(const char* what, bool armFirst) {
  return {.what = what,
          .prepare =
              [](const std::string& dir, const std::string& earlier) {
                fs::create_directories(dir + "/program/Templates");
                TempFolder::Put(dir + "/program/Templates/Notes.docx", "notes template");
                fs::create_directory(dir + "/desktop");
                fs::create_directory(dir + "/exports");
                const std::string document = dir + "/exports/12 - Notes.docx";
                TempFolder::Put(document, earlier);
                return document;
              },
          .write = [armFirst](const std::string& dir, const std::string& file, const std::string& text,
                              const std::function<void()>& arm) {
            FakeContext fake;
            fake.context.ProgramFolder = dir + "/program";
            ::setenv("XDG_DESKTOP_DIR", (dir + "/desktop").c_str(), 1);
            if (armFirst) arm();
            const auto copy = CopyTemplate("Notes", "12 - Notes", FolderOf(file));
            if (!copy) return Written{false, Boxes(fake)};
            if (!armFirst) arm();
            if (const auto e = DocumentCopyFile(*copy).write(text)) {
              DiscardDocumentCopy(*copy);
              return Written{false, Boxes(fake) + e->description};
            }
            const bool placed = PutDocumentInPlace(*copy).has_value();
            return Written{placed, Boxes(fake)};
          },
          .boxShown = armFirst};
}

/// A save of a colleague's bill, as user A.
Written ColleaguesSave(const std::string&, const std::string& file, const std::string& text,
                       const std::function<void()>& arm) {
  return SaveAs(&kUserA, file, text, arm);
}

const Writer kColleaguesSave{.what = "a save of a colleague's bill, written where it stands",
                             .prepare = TeamBill,
                             .write = ColleaguesSave,
                             .asAnotherUser = true};
const Writer kExport = Export("an export, its template copied beside the earlier document", true);

const Writer kWriters[] = {
    {.what = "a save of the user's own bill, which replaces it",
     .prepare = OwnBill,
     .write = [](const std::string&, const std::string& file, const std::string& text,
                 const std::function<void()>& arm) { return SaveAs(nullptr, file, text, arm); }},
    kColleaguesSave,
    {.what = "a save of a colleague's bill where it stands, the drive taking nothing of the bill alone",
     .prepare = TeamBill,
     .write = ColleaguesSave,
     .asAnotherUser = true,
     .fileAlone = true,
     .copyKept = true},
    {.what = "a backup, over an earlier one",
     .prepare =
         [](const std::string& dir, const std::string& earlier) {
           OwnBill(dir, "the bill");
           fs::create_directory(dir + "/backups");
           const std::string backup = dir + "/backups/Smith.re1";
           TempFolder::Put(backup, earlier);
           return backup;
         },
     .write = [](const std::string& dir, const std::string& file, const std::string& text,
                 const std::function<void()>& arm) {
       FakeContext fake;
       const std::optional<FileIdentity> of = AsRead(dir + "/bills/Smith.re1");
       arm();
       const bool written = WriteBackupDocument(text, file, of);
       return Written{written, Boxes(fake)};
     },
     .untouched = "The earlier backup there is untouched."},
    {.what = "the day's log, after the lines of the day",
     .prepare =
         [](const std::string& dir, const std::string& earlier) {
           fs::create_directories(dir + "/data/Logs");
           const std::string log = dir + "/data/Logs/11-12-2026.txt";
           TempFolder::Put(log, earlier);
           return log;
         },
     .write =
         [](const std::string& dir, const std::string&, const std::string& text, const std::function<void()>& arm) {
           FakeContext fake;
           fake.context.DataFolder = dir + "/data";
           fake.log = true;
           arm();
           WriteLog(text);
           return Written{fake.messages.shown.empty(), Boxes(fake)};
         },
     .holds = [](const std::string& earlier,
                 const std::string& text) { return earlier + "11/12/2026 09:30:00 : " + text + "\r\n"; }},
    {.what = "a CL1 file, over an earlier one",
     .prepare =
         [](const std::string& dir, const std::string& earlier) {
           fs::create_directory(dir + "/forms");
           const std::string form = dir + "/forms/Smith.cl1";
           TempFolder::Put(form, earlier);
           return form;
         },
     .write = [](const std::string&, const std::string& file, const std::string& text,
                 const std::function<void()>& arm) {
       FakeContext fake;
       arm();
       const bool written = WriteTextDocument(text, file, true);
       return Written{written, Boxes(fake)};
     }},
    kExport,
    Export("an export, its document written over the copy of its template", false),
    WordExport("an export, its document saved by the Word writer over the copy of its template"),
};

enum class DriveKind {
  kSilent,
  kShort,
  kMisplacingWithoutProc,  // a MisplacingDrive as fusefat, on a machine without /proc
};

/// Runs the writer w of file, prepared in dir, in a child process on the
/// drive, given kAllowed to end. How often the drive answered otherwise than
/// a disk does is told: writes silenced or cut short, or, without /proc,
/// the openings refused.
ChildRun RunOnTheDrive(const Writer& w, DriveKind kind, const std::string& dir, const std::string& file,
                       const std::string& text) {
  return InChild(
      [&] {
        std::optional<SilentDrive> silent;
        std::optional<ShortDrive> cut;
        std::optional<MisplacingDrive> misplacing;
        std::optional<WithoutProc> noProc;
        const std::string scope = w.fileAlone ? file : FolderOf(file);
        const auto arm = [&] {
          if (kind == DriveKind::kSilent) silent.emplace(scope);
          if (kind == DriveKind::kShort) cut.emplace(scope, kMost);
          if (kind == DriveKind::kMisplacingWithoutProc) {
            misplacing.emplace(MisplacingDrive::Openings::kTheOneThatWrote);
            noProc.emplace();
          }
        };
        Outcome o;
        o.written = w.write(dir, file, text, arm);
        o.answered = silent ? silent->Silenced() : cut ? cut->Shortened() : noProc ? noProc->Refused() : -1;
        silent.reset();
        cut.reset();
        noProc.reset();
        misplacing.reset();
        return Told(o);
      },
      kAllowed);
}

// The drives themselves: a write of a plain file at their path, or under
// it where it is a folder, takes nothing (answered 0) or at most kMost bytes
// (answered so), through write and pwrite alike; any other file is written
// as asked.
TEST(SilentAndShortDrives, AnswerForThePlainFilesAtOrUnderTheirPathAlone) {
  TempFolder dir;
  fs::create_directory(dir / "drive");
  const std::string under = dir / "drive/file", beside = dir / "beside", bytes = Text(2500, 'b');
  const struct {
    const char* what;
    std::string scope, file;
    bool answered;  // by the drive, else written as asked
  } cases[] = {
      {"a file under its folder", dir / "drive", under, true},
      {"a file beside its folder", dir / "drive", beside, false},
      {"the file it is for", under, under, true},
      {"another file in the same folder", beside, under, false},
  };
  for (const auto& c : cases) {
    for (const DriveKind kind : {DriveKind::kSilent, DriveKind::kShort}) {
      for (const bool positioned : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (kind == DriveKind::kSilent ? ", silent" : ", short") +
                     (positioned ? ", pwrite" : ", write"));
        TempFolder::Put(under, "");
        TempFolder::Put(beside, "");
        const int fd = ::open(c.file.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::optional<SilentDrive> silent;
        std::optional<ShortDrive> cut;
        if (kind == DriveKind::kSilent) silent.emplace(c.scope);
        else cut.emplace(c.scope, kMost);
        const ssize_t n = positioned ? ::pwrite(fd, bytes.data(), bytes.size(), 0)
                                     : ::write(fd, bytes.data(), bytes.size());
        ::close(fd);
        const std::size_t taken = !c.answered ? bytes.size() : kind == DriveKind::kSilent ? 0 : kMost;
        EXPECT_EQ(n, static_cast<ssize_t>(taken));
        EXPECT_TRUE(TempFolder::Get(c.file) == bytes.substr(0, taken));
        EXPECT_EQ(silent ? silent->Silenced() : cut->Shortened(), c.answered ? 1 : 0);
      }
    }
  }
}

const std::string kEarlier = Text(3000, 'e'), kText = Text(5000, 't');

/// What a writer says where the drive took none of the bytes.
const std::string kTookNothing = "the drive took none of the bytes written to it, and gave no reason";

/// The line of the boxes said that says that the drive took none of the
/// bytes, from its start to its end (a line break, or the end); empty where
/// none says it.
std::string LineSayingTheDriveTookNothing(const std::string& said) {
  std::size_t at = said.find(kTookNothing);
  if (at == std::string::npos) at = said.find("T" + kTookNothing.substr(1));
  if (at == std::string::npos) return {};
  const std::size_t start = said.find_last_of("\r\n", at), end = said.find_first_of("\r\n", at);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return said.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

/// Writes kText with w over kEarlier on a silent drive: refused, saying so,
/// and nothing changed. The box says the drive's words as a sentence, with
/// its full stop, and then that the file is untouched, by its name; where
/// the file could not be given its earlier content back, that it may be
/// damaged instead.
void ExpectRefused(const Writer& w) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string file = w.prepare(dir.Path(), kEarlier);
  ASSERT_FALSE(file.empty());
  const std::string folder = FolderOf(file), before = TempFolder::Names(folder);
  const ChildRun run = RunOnTheDrive(w, DriveKind::kSilent, dir.Path(), file, kText);
  ASSERT_TRUE(run.finished) << "still writing after " << kAllowed.count()
                            << " s: a write that the drive took none of was made again and again";
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
  const Outcome o = Heard(run.answer);
  EXPECT_GT(o.answered, 0) << "the drive was never written";
  EXPECT_FALSE(o.written.written) << o.written.said;
  EXPECT_TRUE(Says(o.written.said, kTookNothing)) << o.written.said;
  EXPECT_TRUE(TempFolder::Get(file) == kEarlier) << "the earlier content not kept whole";
  if (w.boxShown) {
    const std::string line = LineSayingTheDriveTookNothing(o.written.said);
    const std::string untouched =
        w.untouched ? w.untouched : fs::path(file).filename().string() + " itself is untouched.";
    EXPECT_TRUE(line.ends_with(".")) << "no full stop: " << o.written.said;
    if (w.copyKept) {
      EXPECT_TRUE(Says(line, "; the file may be damaged")) << o.written.said;
      EXPECT_FALSE(Says(o.written.said, "untouched")) << o.written.said;
    } else {
      EXPECT_TRUE(line.ends_with(". " + untouched)) << o.written.said;
    }
  }
  if (w.copyKept) {
    EXPECT_EQ(TempFolder::Names(folder), before + "|" + fs::path(file).filename().string() + "a");
    EXPECT_TRUE(TempFolder::Get(file + "a") == kEarlier) << "the safety copy not the earlier content whole";
    EXPECT_TRUE(Says(o.written.said, "its earlier content is kept in " + file + "a")) << o.written.said;
  } else {
    EXPECT_EQ(TempFolder::Names(folder), before) << "something left beside the file";
  }
}

/// Writes kText with w over kEarlier on a short drive: made, and the file
/// holds what was written.
void ExpectWritten(const Writer& w) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string file = w.prepare(dir.Path(), kEarlier);
  ASSERT_FALSE(file.empty());
  const std::string folder = FolderOf(file), before = TempFolder::Names(folder);
  const ChildRun run = RunOnTheDrive(w, DriveKind::kShort, dir.Path(), file, kText);
  ASSERT_TRUE(run.finished) << "still writing after " << kAllowed.count() << " s";
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
  const Outcome o = Heard(run.answer);
  EXPECT_GT(o.answered, 0) << "no write was cut short";
  EXPECT_TRUE(o.written.written) << o.written.said;
  EXPECT_EQ(o.written.said, "");
  const std::string holds = w.holds ? w.holds(kEarlier, kText) : kText;
  EXPECT_TRUE((w.read ? w.read(file) : TempFolder::Get(file)) == holds) << "not what was written";
  EXPECT_EQ(TempFolder::Names(folder), before);
}

/// Whether the writer can run here: one that acts as another user only
/// where the tests run as the superuser (else it is said to be skipped).
bool CanRun(const Writer& w) {
  if (!w.asAnotherUser || ::geteuid() == 0) return true;
  std::printf("skipped \"%s\": acting as another user needs the superuser\n", w.what);
  return false;
}

TEST(SilentDrive, EveryWriterEndsRefusedSayingSoAndKeepsTheEarlierContent) {
  for (const Writer& w : kWriters) {
    if (!CanRun(w)) continue;
    SCOPED_TRACE(w.what);
    ExpectRefused(w);
  }
}

// Where nothing stood at the file's name, a write that the drive took none
// of is refused saying so, its sentence ended with a full stop, and says
// nothing untouched: no file was there to be left as it was. (A
// colleague's bill is saved where it stands, and stands.)
TEST(SilentDrive, AWriterWithNoEarlierFileSaysNothingUntouched) {
  for (const Writer& w : kWriters) {
    if (w.asAnotherUser || !w.boxShown) continue;
    SCOPED_TRACE(w.what);
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string file = w.prepare(dir.Path(), kEarlier);
    ASSERT_FALSE(file.empty());
    fs::remove(file);
    const ChildRun run = RunOnTheDrive(w, DriveKind::kSilent, dir.Path(), file, kText);
    ASSERT_TRUE(run.finished) << "still writing after " << kAllowed.count() << " s";
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
    const Outcome o = Heard(run.answer);
    EXPECT_GT(o.answered, 0) << "the drive was never written";
    EXPECT_FALSE(o.written.written) << o.written.said;
    EXPECT_TRUE(LineSayingTheDriveTookNothing(o.written.said).ends_with(kTookNothing.substr(1) + "."))
        << o.written.said;
    EXPECT_FALSE(Says(o.written.said, "untouched")) << o.written.said;
    // Nothing at the name but what a log opened for its first line leaves:
    // an empty log.
    EXPECT_TRUE(!fs::exists(file) || TempFolder::Get(file).empty()) << "something written at the name";
  }
}

TEST(ShortDrive, EveryWriterWritesWhatItWasGivenAFewBytesAtATime) {
  for (const Writer& w : kWriters) {
    if (w.fileAlone || !CanRun(w)) continue;  // the same writer as another row, on the short drive
    SCOPED_TRACE(w.what);
    ExpectWritten(w);
  }
}

// The machine without /proc itself: while it lives, a descriptor's entry in
// /proc is not opened, by open or openat, nor by the file routines (which
// read a file back through one), and the file itself is, by its name; once
// it is gone, the entry opens again.
TEST(WithoutProc, RefusesToOpenADescriptorsEntryInProcAlone) {
  TempFolder dir;
  const std::string path = dir.Write("file", "held");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  {
    WithoutProc noProc;
    errno = 0;
    EXPECT_EQ(::open(entry.c_str(), O_RDONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_EQ(::openat(AT_FDCWD, entry.c_str(), O_RDONLY | O_CLOEXEC), -1);
    EXPECT_EQ(errno, ENOENT);
    // The file routines' own new openings are refused too; where none can
    // be had, a file is read back through the descriptor itself.
    EXPECT_EQ(CheckFileHolds(fd, "held"), std::nullopt);
    EXPECT_TRUE(CheckFileHolds(fd, "other").has_value());
    const int byName = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(byName, 0);
    if (byName >= 0) ::close(byName);
    EXPECT_EQ(noProc.Refused(), 4);
  }
  const int again = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(again, 0);
  if (again >= 0) ::close(again);
  EXPECT_EQ(CheckFileHolds(fd, "held"), std::nullopt);
  ::close(fd);
}

/// Writes with w, over earlier content, on the misplacing drive (as
/// fusefat) without /proc: written, holding exactly what was written, or
/// refused saying that the drive did not keep it, the earlier content whole.
void ExpectWrittenWithoutProc(const Writer& w) {
  // Both of one cluster or less, as the drive misplaces.
  const std::string earlier = Text(3000, 'e'), text = Text(3500, 't');
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string file = w.prepare(dir.Path(), earlier);
  ASSERT_FALSE(file.empty());
  const ChildRun run = RunOnTheDrive(w, DriveKind::kMisplacingWithoutProc, dir.Path(), file, text);
  ASSERT_TRUE(run.finished) << "still writing after " << kAllowed.count() << " s";
  ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "status " << run.status;
  const Outcome o = Heard(run.answer);
  EXPECT_GT(o.answered, 0) << "no opening through /proc was refused";
  const std::string holds = TempFolder::Get(file);
  if (o.written.written) {
    EXPECT_TRUE(holds == text) << "said to be written, and holds something else";
  } else {
    EXPECT_TRUE(Says(o.written.said, "the drive did not keep what was written")) << o.written.said;
    EXPECT_TRUE(holds == earlier || TempFolder::Get(file + "a") == earlier)
        << "refused, and the earlier content is nowhere whole";
  }
  EXPECT_TRUE(o.written.written) << "a new opening by its name writes right on this drive, and was not made: "
                                 << o.written.said;
}

// A file written again from its start where it stands, after it was
// written through the same opening, on a drive that misplaces such a
// rewrite (as FAT through fusefat does, for a file of one cluster or less,
// answering that it went well) and on a machine without /proc, where no new
// opening of the file can be had through its descriptor's entry: an
// exported document written over the copy of its template, and a
// colleague's bill saved where it stands. A new opening of the very file,
// by its folder held and its name, writes it right on this drive: each is
// written, and holds exactly what was written. None is ever said to be
// written while it holds anything else; one refused says that the drive
// did not keep what was written, and its earlier content is whole.
TEST(WithoutProc, AFileWrittenAgainWhereItStandsOnAMisplacingDriveHoldsWhatWasWritten) {
  for (const Writer* w : {&kExport, &kColleaguesSave}) {
    if (!CanRun(*w)) continue;
    SCOPED_TRACE(w->what);
    ExpectWrittenWithoutProc(*w);
  }
}

// A bill written where it stands (it has a second name) on a drive that
// checks every read against who may read the file now, as a network
// drive's server does, whose reading is taken from the user as the save
// writes it (as its owner may take it from a colleague): no new opening
// of it can be had, nor a read through the one that wrote. The save
// stands, whole and flushed, and is said as made, with why it could not
// be read back; nothing is left beside it, and it is never said damaged.
TEST(ReadCheckingDrive, ABillWhoseReadingIsTakenAwayAsItIsSavedIsSavedAndSaysSo) {
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string bill = dir / "Smith.re1";
  TempFolder::Put(bill, kEarlier);
  ASSERT_EQ(::link(bill.c_str(), (dir / "Second.re1").c_str()), 0);
  const ChildRun run = InChild([&] {
    ReadCheckingDrive drive(dir.Path());
    SetFileFaultHook([&](std::string_view step, const std::string&) {
      if (step != "open again") return 0;
      drive.TakeReadingAway();
      return EACCES;
    });
    FakeContext fake;
    const bool written = WriteTextDocument(kText, bill, false);
    SetFileFaultHook(nullptr);
    return std::string(written ? "written" : "not written") + " after " + std::to_string(drive.Refused()) +
           " reads refused|" + Boxes(fake);
  });
  ASSERT_TRUE(run.finished);
  const std::string said = run.answer;
  EXPECT_TRUE(said.starts_with("written after ") && !said.starts_with("written after 0 ")) << said;
  EXPECT_TRUE(Says(said, "The file was saved, but it could not be read back afterwards at the following path:"))
      << said;
  EXPECT_TRUE(Says(said, "changed who may read Smith.re1 while you saved it, so it could not be read back to be "
                         "checked. Smith.re1 holds your save, written whole and flushed to disk."))
      << said;
  EXPECT_FALSE(Says(said, "damaged")) << said;
  EXPECT_TRUE(TempFolder::Get(bill) == kText) << "not the save whole";
  EXPECT_EQ(TempFolder::Names(dir.Path()), "Second.re1|Smith.re1");
}

/// A bill written where it stands: the user's own of two names, or a
/// colleague's in the team's folder (saved by user A).
struct BillInPlace {
  const char* what;
  const User* user;  // the colleague's save (none: the user's own)
};
const BillInPlace kBillsInPlace[] = {{"the user's own bill of two names", nullptr},
                                     {"a colleague's bill in the team's folder", &kUserA}};

/// Whether the save of b can run here (else it is said to be skipped).
bool CanRun(const BillInPlace& b) {
  if (!b.user || ::geteuid() == 0) return true;
  std::printf("skipped \"%s\": acting as another user needs the superuser\n", b.what);
  return false;
}

/// Makes the bill b in dir, holding earlier: its path, empty where it
/// could not be made.
std::string PutBill(const BillInPlace& b, const std::string& dir, const std::string& earlier) {
  if (b.user) return TeamBill(dir, earlier);
  const std::string bill = OwnBill(dir, earlier);
  if (::link(bill.c_str(), (FolderOf(bill) + "/Second.re1").c_str()) != 0) return {};
  return bill;
}

/// Saves text over the bill b at bill, in a child process, with no new
/// opening of the bill to be had (each refused for its access, as where its
/// owner took reading away), on the misplacing drive where one is given
/// (reading through the opening that wrote as it says), a drive not known
/// to keep what one opening writes where keeps is false: "written" or "not
/// written", after how many writes the drive misplaced, then "|" and the
/// boxes shown.
ChildRun SaveWithNoNewOpening(const BillInPlace& b, const std::string& bill, const std::string& text,
                              std::optional<MisplacingDrive::Reads> misplacing, bool keeps) {
  return InChild([&] {
    std::optional<MisplacingDrive> drive;
    const Written written = SaveAs(b.user, bill, text, [&] {
      if (misplacing) drive.emplace(MisplacingDrive::Openings::kTheOneThatWrote, *misplacing);
      SetFileFaultHook([keeps](std::string_view step, const std::string&) {
        if (step == "open again") return EACCES;
        return step == "keeps one opening's writes" && !keeps ? EIO : 0;
      });
    });
    SetFileFaultHook(nullptr);
    const int misplaced = drive ? drive->Misplaced() : 0;
    drive.reset();
    return std::string(written.written ? "written" : "not written") + " after " + std::to_string(misplaced) +
           " misplaced|" + written.said;
  });
}

// A bill written where it stands (the user's own of two names, or a
// colleague's in the team's folder), whose every new opening is refused for
// its access (as where its owner took reading away), so that it is written
// and read back through the opening that wrote it, on a drive that
// misplaces a file written again from its start through that opening:
// its first byte, written last, lands after the rest, and the bill reads
// back otherwise than written. That is no reading taken away: the save is
// never said as made; it fails saying that the drive did not keep what was
// written, and the bill holds its earlier content again. That opening,
// which read otherwise once, shows nothing by reading the earlier content
// back right: the safety copy stays beside the bill, holding the earlier
// content, and the box says where it is kept. (The new content is one
// cluster whole, which the drive misplaces so; the earlier one larger,
// which it writes back as asked.)
TEST(NoNewOpening, ABillThatReadsBackOtherwiseThroughTheOpeningThatWroteItIsNotSaidSaved) {
  const std::string earlier = Text(5000, 'e'), text = Text(4096, 't');
  for (const BillInPlace& b : kBillsInPlace) {
    if (!CanRun(b)) continue;
    SCOPED_TRACE(b.what);
    TempFolder dir(TempFolder::MemoryBacked());
    const std::string bill = PutBill(b, dir.Path(), earlier);
    ASSERT_FALSE(bill.empty());
    const std::string before = TempFolder::Names(FolderOf(bill));
    const ChildRun run = SaveWithNoNewOpening(b, bill, text, MisplacingDrive::Reads::kWhatTheFileHolds, true);
    ASSERT_TRUE(run.finished);
    const std::string said = run.answer;
    EXPECT_TRUE(said.starts_with("not written after ") && !said.starts_with("not written after 0 ")) << said;
    EXPECT_TRUE(Says(said, "File Not Saved|")) << said;
    EXPECT_TRUE(Says(said, "the drive did not keep what was written")) << said;
    EXPECT_FALSE(Says(said, "could not be read back")) << said;
    EXPECT_FALSE(Says(said, "damaged")) << said;
    EXPECT_TRUE(TempFolder::Get(bill) == earlier) << "the earlier content not written back";
    EXPECT_EQ(TempFolder::Names(FolderOf(bill)), before + "|" + fs::path(bill).filename().string() + "a");
    EXPECT_TRUE(TempFolder::Get(bill + "a") == earlier) << "the safety copy not the earlier content whole";
    EXPECT_TRUE(Says(said, "its earlier content is kept in " + bill + "a")) << said;
  }
}

// A bill written where it stands, with no new opening of it to be had, so
// that it is read back only through the opening that wrote it. On a drive
// that answers such a read with what that opening wrote, wherever the
// write landed (as fusefat may), and is not known to keep what one opening
// writes: the save is never said made, whether the drive misplaced it (a
// bill of one cluster or less) or not (a larger one); it fails saying that
// it could not be checked, the bill is not written again, and its earlier
// content stays whole in the safety copy, which the box names. On a drive
// that keeps what one opening writes, the same save is made and checked so,
// and nothing is left beside the bill.
TEST(NoNewOpening, ABillReadBackOnlyThroughTheOpeningThatWroteItIsSaidSavedOnlyOnADriveThatKeepsWhatItWrites) {
  const struct {
    const char* what;
    std::size_t earlier, text;
  } sizes[] = {{"2 KB", 2000, 2048}, {"10 KB", 10000, 10240}};
  for (const bool keeps : {false, true}) {
    for (const BillInPlace& b : kBillsInPlace) {
      if (!CanRun(b)) continue;
      for (const auto& size : sizes) {
        SCOPED_TRACE(std::string(b.what) + ", " + size.what +
                     (keeps ? ", on a drive that keeps what one opening writes" : ", on a drive like fusefat"));
        const std::string earlier = Text(size.earlier, 'e'), text = Text(size.text, 't');
        TempFolder dir(TempFolder::MemoryBacked());
        const std::string bill = PutBill(b, dir.Path(), earlier);
        ASSERT_FALSE(bill.empty());
        const std::string before = TempFolder::Names(FolderOf(bill)), copy = bill + "a";
        const auto drive = keeps ? std::nullopt : std::optional(MisplacingDrive::Reads::kWhatItWrote);
        const ChildRun run = SaveWithNoNewOpening(b, bill, text, drive, keeps);
        ASSERT_TRUE(run.finished);
        const std::string said = run.answer, holds = TempFolder::Get(bill);
        EXPECT_FALSE(said.starts_with("written ") && holds != text) << "said saved, and holds something else: " << said;
        if (keeps) {
          EXPECT_TRUE(said.starts_with("written after 0 misplaced|")) << said;
          EXPECT_EQ(said.substr(said.find('|') + 1), "");
          EXPECT_TRUE(holds == text) << "not the save whole";
          EXPECT_EQ(TempFolder::Names(FolderOf(bill)), before);
          continue;
        }
        EXPECT_TRUE(said.starts_with("not written after ")) << said;
        EXPECT_TRUE(Says(said, "File Not Saved|")) << said;
        EXPECT_TRUE(Says(said, "the file could be read back only through the opening that wrote it, which this "
                               "drive may answer from what was written rather than from the disk, so it could not be "
                               "checked"))
            << said;
        EXPECT_TRUE(holds == text || (!holds.empty() && holds.front() == '\0'))
            << "written again after the save: neither the save nor torn";
        EXPECT_EQ(TempFolder::Names(FolderOf(bill)), before + "|" + fs::path(copy).filename().string());
        EXPECT_TRUE(TempFolder::Get(copy) == earlier) << "the safety copy not the earlier content whole";
        EXPECT_TRUE(Says(said, "its earlier content is kept in " + copy)) << said;
      }
    }
  }
}

// Two saves in a row of a bill written where it stands (Save again, or
// the save of another window that read it before), on a drive that
// misplaces a file written again from its start, landing the write before
// what the file holds, as fusefat tears a bill: its first byte, a NUL, then
// what it held. Where no new opening of the bill can be had (as on a
// machine without /proc), whether the opening that wrote it reads back
// what the file holds or what it wrote; and where every opening misplaces.
// The first save leaves the bill torn without a NUL first, and its safety
// copy holding the earlier content; the second never copies the torn bill
// over the copy, which still holds the earlier content whole once both
// are refused. Each box that says the earlier content is kept in the copy
// is true, and an open of the bill finds that copy.
TEST(NoNewOpening, TwoSavesInARowOfABillTheDriveToreLoseNothingAndEachBoxIsTrue) {
  const struct {
    const char* what;
    MisplacingDrive::Openings openings;
    MisplacingDrive::Reads reads;
    bool newOpening;  // whether a new opening of the bill can be had
  } drives[] = {
      {"no new opening, the writer reading what the file holds", MisplacingDrive::Openings::kTheOneThatWrote,
       MisplacingDrive::Reads::kWhatTheFileHolds, false},
      {"no new opening, the writer reading what it wrote", MisplacingDrive::Openings::kTheOneThatWrote,
       MisplacingDrive::Reads::kWhatItWrote, false},
      {"every opening misplacing", MisplacingDrive::Openings::kEvery, MisplacingDrive::Reads::kWhatTheFileHolds, true},
  };
  const std::string earlier = Text(2000, 'e'), first = Text(2048, 'f'), second = Text(2100, 's');
  for (const auto& d : drives) {
    for (const BillInPlace& b : kBillsInPlace) {
      if (!CanRun(b)) continue;
      for (const bool anotherWindow : {false, true}) {
        SCOPED_TRACE(std::string(b.what) + ", " + d.what + (anotherWindow ? ", another window" : ", Save again"));
        TempFolder dir(TempFolder::MemoryBacked());
        const std::string bill = PutBill(b, dir.Path(), earlier);
        ASSERT_FALSE(bill.empty());
        const std::string copy = bill + "a";
        const ChildRun run = InChild([&] {
          if (b.user && !Become(*b.user)) return std::string("could not become the user");
          FakeContext fake;
          std::optional<FileIdentity> window = AsRead(bill), other = AsRead(bill);
          std::optional<MisplacingDrive> drive;
          drive.emplace(d.openings, d.reads, MisplacingDrive::Lands::kBefore);
          if (!d.newOpening)
            SetFileFaultHook([](std::string_view step, const std::string&) {
              if (step == "open again") return EACCES;
              return step == "keeps one opening's writes" ? EIO : 0;
            });
          const bool firstSaved = WriteTextDocument(first, bill, true, kMeanwhile, &window);
          const std::string firstSaid = Boxes(fake), tornAs = Contents(bill);
          fake.messages.shown.clear();
          const bool secondSaved = WriteTextDocument(second, bill, true, kMeanwhile, anotherWindow ? &other : &window);
          const std::string secondSaid = Boxes(fake);
          SetFileFaultHook(nullptr);
          drive.reset();
          const bool nulFirst = !tornAs.empty() && tornAs.front() == '\0';
          return std::string(firstSaved ? "1" : "0") + (secondSaved ? "1" : "0") + (nulFirst ? "0" : "1") + "|" +
                 firstSaid + "\x1e" + secondSaid;
        });
        ASSERT_TRUE(run.finished);
        const std::string& said = run.answer;
        ASSERT_EQ(said.size() > 4 && said[3] == '|', true) << said;
        EXPECT_EQ(said.substr(0, 2), "00") << "a save said made on a drive that did not keep it: " << said;
        if (!d.newOpening) {
          EXPECT_EQ(said[2], '1') << "the drive did not tear the bill as fusefat does";
        }
        EXPECT_TRUE(TempFolder::Get(copy) == earlier) << "the only whole content lost: " << said;
        const std::string holds = TempFolder::Get(bill);
        const std::size_t split = said.find('\x1e');
        ASSERT_NE(split, std::string::npos);
        for (const std::string& box : {said.substr(4, split - 4), said.substr(split + 1)}) {
          EXPECT_TRUE(Says(box, "File Not Saved|")) << box;
          EXPECT_TRUE(Says(box, "its earlier content is kept in " + copy)) << box;
        }
        // Opened now, a bill torn is told of the copy that holds its earlier
        // content; one that holds it again, of nothing.
        const LeftCopy left = LeftSafetyCopy(bill, holds);
        if (holds == earlier) {
          EXPECT_EQ(left.path, "");
        } else {
          EXPECT_EQ(left.path, copy);
          EXPECT_TRUE(left.read && left.text == earlier);
        }
      }
    }
  }
}

/// Another running copy of the program, in a process of its own, started
/// now: it runs ready (its window reads the bill) at once; then, once told
/// to go on (Go), runs then, and answers its text.
class AnotherProgram {
 public:
  AnotherProgram(const std::function<void()>& ready, const std::function<std::string()>& then) {
    if (::pipe(go_) != 0 || ::pipe(out_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(go_[1]);
      ::close(out_[0]);
      ready();
      char c = 'r';
      if (::write(out_[1], &c, 1) != 1 || ::read(go_[0], &c, 1) != 1) _exit(121);
      AnswerAndEnd(out_[1], then());
    }
    ::close(go_[0]);
    ::close(out_[1]);
    char c = 0;
    started_ = pid_ > 0 && ::read(out_[0], &c, 1) == 1;
  }
  ~AnotherProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {go_[1], out_[0]})
      if (fd >= 0) ::close(fd);
  }
  AnotherProgram(const AnotherProgram&) = delete;
  AnotherProgram& operator=(const AnotherProgram&) = delete;

  /// Tells it to go on: what it answered, once it ended.
  std::string Go() {
    if (!started_) return "not started";
    std::string answer;
    char buffer[4096];
    if (::write(go_[1], "g", 1) == 1)
      for (ssize_t n; (n = ::read(out_[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : "ended otherwise: " + answer;
  }

 private:
  int go_[2] = {-1, -1}, out_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool started_ = false;
};

// Three saves of a bill written where it stands, on a drive that tears it
// as fusefat does, with no new opening of it to be had (the opening that
// wrote it reading what the file holds, or what it wrote):
// the window's save tears it; then the save of another running copy of the
// program, whose window read the bill before that, and the first window's
// Save again. A torn bill is known by what it holds, not by the memory of
// the program that tore it: neither later save copies it over the safety
// copy, which holds the earlier content whole after all three; every box
// says where it is kept, and is true.
TEST(NoNewOpening, ABillTheDriveToreIsKnownByAnotherProgramAndLosesNothing) {
  const struct {
    const char* what;
    MisplacingDrive::Openings openings;
    MisplacingDrive::Reads reads;
    bool newOpening;
  } drives[] = {
      {"the writer reading what the file holds", MisplacingDrive::Openings::kTheOneThatWrote,
       MisplacingDrive::Reads::kWhatTheFileHolds, false},
      {"the writer reading what it wrote", MisplacingDrive::Openings::kTheOneThatWrote,
       MisplacingDrive::Reads::kWhatItWrote, false},
  };
  const std::string earlier = "<?xml version=\"1.0\"?><Bill>" + Text(2000, 'e') + "</Bill>";
  const std::string saves[] = {"<?xml version=\"1.0\"?><Bill>" + Text(2048, 'f') + "</Bill>",
                               "<?xml version=\"1.0\"?><Bill>" + Text(2100, 's') + "</Bill>",
                               "<?xml version=\"1.0\"?><Bill>" + Text(2200, 't') + "</Bill>"};
  for (const auto& d : drives) {
    for (const BillInPlace& b : kBillsInPlace) {
      if (!CanRun(b)) continue;
      SCOPED_TRACE(std::string(b.what) + ", " + d.what);
      TempFolder dir(TempFolder::MemoryBacked());
      const std::string bill = PutBill(b, dir.Path(), earlier);
      ASSERT_FALSE(bill.empty());
      const std::string copy = bill + "a";
      const auto onTheDrive = [&d](std::optional<MisplacingDrive>& drive) {
        drive.emplace(d.openings, d.reads, MisplacingDrive::Lands::kBefore);
        if (!d.newOpening)
          SetFileFaultHook([](std::string_view step, const std::string&) {
            if (step == "open again") return EACCES;
            return step == "keeps one opening's writes" ? EIO : 0;
          });
      };
      // Each save: "1" where said made, else "0", then its boxes.
      const auto save = [&](const std::string& text, std::optional<FileIdentity>& window) {
        FakeContext fake;
        std::optional<MisplacingDrive> drive;
        onTheDrive(drive);
        const bool saved = WriteTextDocument(text, bill, true, kMeanwhile, &window);
        SetFileFaultHook(nullptr);
        drive.reset();
        return std::string(saved ? "1" : "0") + Boxes(fake);
      };
      const ChildRun run = InChild([&] {
        if (b.user && !Become(*b.user)) return std::string("could not become the user");
        std::optional<FileIdentity> others;
        AnotherProgram other([&] { others = AsRead(bill); }, [&] { return save(saves[1], others); });
        std::optional<FileIdentity> window = AsRead(bill);
        const std::string first = save(saves[0], window);
        const std::string tornAs = Contents(bill);
        const std::string second = other.Go();
        const std::string third = save(saves[2], window);
        const bool wholeCopy = Contents(copy) == earlier;
        return std::string(tornAs.find('\0') != std::string::npos ? "torn" : "not torn") +
               (wholeCopy ? "|whole" : "|lost") + "\x1e" + first + "\x1e" + second + "\x1e" + third;
      });
      ASSERT_TRUE(run.finished);
      std::vector<std::string> said;
      for (std::size_t from = 0;;) {
        const std::size_t to = run.answer.find('\x1e', from);
        said.push_back(run.answer.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
      }
      ASSERT_EQ(said.size(), 4U) << run.answer;
      EXPECT_EQ(said[0], "torn|whole") << "the drive did not tear the bill, or its copy lost its whole content";
      EXPECT_EQ(TempFolder::Get(copy), earlier) << "the only whole content lost";
      for (std::size_t i = 1; i < said.size(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        EXPECT_TRUE(said[i].starts_with("0")) << "a save said made on a drive that did not keep it: " << said[i];
        EXPECT_TRUE(Says(said[i], "File Not Saved|")) << said[i];
        EXPECT_TRUE(Says(said[i], "its earlier content is kept in " + copy)) << said[i];
      }
      // Opened now, the bill is told of the copy that holds its earlier
      // content.
      const LeftCopy left = LeftSafetyCopy(bill, TempFolder::Get(bill));
      EXPECT_EQ(left.path, copy);
      EXPECT_TRUE(left.read && left.text == earlier);
    }
  }
}

}  // namespace
}  // namespace qv
