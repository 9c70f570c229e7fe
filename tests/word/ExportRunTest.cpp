// Document names, the template copy, the writer's run, the two checks
// made before an export, and what killed exports and saves leave behind.
#include <gtest/gtest.h>
#include <zip.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <optional>
#include <stdexcept>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/values/Money.h"
#include "services/mdCustomMessages.h"
#include "files/mdFileIO.h"
#include "files/mdTemporaryFiles.h"
#include "services/mdTextDocumentHandling.h"
#include "model/values/ValueOutOfRange.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/EndedProcess.h"
#include "support/FakeServices.h"
#include "support/FlushRecorder.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"
#include "support/UserSpaceExfat.h"
#include "support/UserSpaceFat.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"
#include "word/mdWordAlreadyRunning.h"
#include "word/mdWordExportRun.h"
#include "word/mdWordInstalled.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(DocumentExportName, NumbersTheTitlesOfTheExport) {
  struct Case {
    const char* title;
    bool extension;
    const char* name;
  } cases[] = {
      {"N252", false, "01 - N252"},
      {"N258a", false, "02 - N258a"},
      {"Front Sheet", false, "03 - Front Sheet"},
      {"Bill", false, "04 - Bill"},
      {"CLS Schedule Front Sheet", false, "05 - CLS Schedule Front Sheet"},
      {"CLS Schedule", false, "06 - CLS Schedule"},
      {"Estimate", false, "07 - Estimate"},
      {"Schedules", false, "08 - Schedules"},
      {"Certificates", false, "09 - Certificates"},
      {"Back Sheet", false, "10 - Back Sheet"},
      {"List of Parties", false, "11 - List of Parties"},
      {"Notes", false, "12 - Notes"},
      {"Activity Log", false, "13 - Activity Log"},
      {"List of Disbursements", false, "14 - List of Disbursements"},
      {"List of Replacements", false, "15 - List of Replacements"},
      {"notes", false, "notes"},
      {"Bill", true, "04 - Bill.docx"},
      {"Precedent HB", true, "Precedent HB.docx"},
      {"Precedent H", false, "Precedent H"},
      {"", true, ".docx"},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentExportName(c.title, c.extension), c.name) << c.title;
}

TEST(DocumentExportName, OnlyTheExportsNamesAreDocumentNames) {
  for (const char* good : {"01 - N252", "15 - List of Replacements", "Precedent H", "Precedent HB"})
    EXPECT_TRUE(IsExportDocumentName(good)) << good;
  for (const char* bad : {"", "Bill", "04 - bill", "../04 - Bill", "04 - Bill/..", "Notes"})
    EXPECT_FALSE(IsExportDocumentName(bad)) << bad;
}

/// A program folder with templates, an export folder and a desktop.
struct CopyFixture {
  testing::FakeContext fake;
  TempFolder program, exports, desktop, data;
  std::optional<std::string> savedDesktop;

  CopyFixture() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    fake.log = true;
    fs::create_directory(program / "Templates");
    TempFolder::Put(program / "Templates/Notes.docx", "notes template");
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) savedDesktop = v;
    ::setenv("XDG_DESKTOP_DIR", desktop.Path().c_str(), 1);
  }
  ~CopyFixture() {
    if (savedDesktop) ::setenv("XDG_DESKTOP_DIR", savedDesktop->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  std::string Log() const {
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(data.Path()))
      if (e.is_regular_file()) all += TempFolder::Get(e.path().string());
    return all;
  }
};

/// The names of a folder's files beside the documents: hidden, of the
/// pattern a copy is made under.
bool IsCopyOf(const std::string& path, const std::string& documentName) {
  const std::string name = fs::path(path).filename().string();
  const std::string start = "." + documentName + "." + std::to_string(::getpid()) + "@" + ThisMachineName() + ".";
  return name.rfind(start, 0) == 0 && name.size() > start.size() + 4 && name.ends_with(".tmp");
}

TEST(CopyTemplate, CopiesBesideAnEarlierDocumentWhichStaysUntilTheCopyIsPutInItsPlace) {
  CopyFixture f;
  TempFolder::Put(f.exports / "12 - Notes.docx", "earlier export");
  const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->documentPath, f.exports / "12 - Notes.docx");
  EXPECT_TRUE(IsCopyOf(copy->copyPath, "12 - Notes.docx")) << copy->copyPath;
  EXPECT_EQ(fs::path(copy->copyPath).parent_path(), fs::path(f.exports.Path()));
  EXPECT_EQ(TempFolder::Get(copy->copyPath), "notes template");
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "earlier export");
  // In the export folder the overwrite question has been asked: the
  // document replaces the earlier one.
  const WordExportResult placed = PutDocumentInPlace(*copy);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->path, f.exports / "12 - Notes.docx");
  EXPECT_FALSE(placed->onDesktopInstead);
  EXPECT_EQ(placed->alreadyThereLeftAlone, "");
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "notes template");
  EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
  EXPECT_TRUE(f.fake.messages.shown.empty());
  const std::string log = f.Log();
  EXPECT_NE(log.find("Begin Export Copy Template"), std::string::npos);
  EXPECT_NE(log.find("End Export Copy Template"), std::string::npos);

  // A copy discarded leaves the document as it was.
  const auto second = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
  ASSERT_TRUE(second.has_value());
  TempFolder::Put(second->copyPath, "half written");
  DiscardDocumentCopy(*second);
  EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "notes template");
}

TEST(CopyTemplate, GoesToTheDesktopWhenTheExportFolderIsMissing) {
  for (const std::string folder : {"", "gone"}) {
    CopyFixture f;
    const auto copy = CopyTemplate("Notes", "12 - Notes", folder.empty() ? folder : f.exports / folder);
    ASSERT_TRUE(copy.has_value()) << folder;
    EXPECT_EQ(copy->documentPath, f.desktop / "12 - Notes.docx") << folder;
    EXPECT_TRUE(copy->onDesktopInstead);
    const WordExportResult placed = PutDocumentInPlace(*copy);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->path, f.desktop / "12 - Notes.docx");
    EXPECT_TRUE(placed->onDesktopInstead);
    EXPECT_EQ(placed->alreadyThereLeftAlone, "");
    EXPECT_EQ(TempFolder::Get(f.desktop / "12 - Notes.docx"), "notes template");
  }
}

// A copy of the template that the drive did not keep as it was written
// (FAT through fusefat, now and then) is said to be the drive's fault, not
// a document that is no Word document; nothing of it is left, and the
// earlier document stays.
TEST(CopyTemplate, ACopyTheDriveDidNotKeepIsSaidToBeTheDrives) {
  CopyFixture f;
  TempFolder::Put(f.exports / "12 - Notes.docx", "earlier export");
  SetFileFaultHook([](std::string_view step, const std::string& path) {
    if (step == "check copy") {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      if (fd >= 0) {
        (void)!::pwrite(fd, "<\0", 2, 0);
        ::close(fd);
      }
    }
    return 0;
  });
  const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
  SetFileFaultHook(nullptr);
  EXPECT_FALSE(copy.has_value());
  EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "earlier export");
  const std::string said = testing::Boxes(f.fake);
  EXPECT_NE(said.find("the drive did not keep what was written"), std::string::npos) << said;
}

// A copy made in the export folder before the folder went (moved away, as
// a synced folder is, or removed) is put on the desktop like the documents
// copied after it, and nothing of it stays in the folder that went. Where
// the desktop refuses it too, an export run that gathers such failures is
// told of it instead of the user, once for all its documents.
TEST(CopyTemplate, ACopyWhoseFolderWentGoesToTheDesktop) {
  struct Case {
    const char* what;
    bool gathered;                               // as an export run does
    const char* onDesktop;                       // a document of another case there already
    std::function<int(std::string_view step, const std::string& path)> fault;
    const char* placed;                          // null: not placed
    const char* desktop;                         // all the desktop holds afterwards
  } cases[] = {
      {"a free name", false, nullptr, nullptr, "12 - Notes.docx", "12 - Notes.docx"},
      {"the name taken on the desktop", false, "12 - Notes.docx", nullptr, "12 - Notes (2).docx",
       "12 - Notes (2).docx|12 - Notes.docx"},
      {"the desktop read-only", false, nullptr,
       [](std::string_view step, const std::string&) { return step == "rename" ? EROFS : 0; }, nullptr, ""},
      {"the desktop read-only, in a run", true, nullptr,
       [](std::string_view step, const std::string&) { return step == "rename" ? EROFS : 0; }, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    const std::string folder = f.exports / "Smith", moved = f.exports / "Smith (moved)";
    fs::create_directory(folder);
    if (c.onDesktop) f.desktop.Write(c.onDesktop, "another case");
    const auto copy = CopyTemplate("Notes", "12 - Notes", folder);
    ASSERT_TRUE(copy.has_value());
    ASSERT_FALSE(copy->onDesktopInstead);
    fs::rename(folder, moved);
    std::optional<DesktopFailuresNoted> noted;
    if (c.gathered) noted.emplace();
    SetFileFaultHook(c.fault);
    const WordExportResult placed = PutDocumentInPlace(*copy);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(f.desktop.Names(), c.desktop);
    EXPECT_EQ(TempFolder::Names(moved), "");
    if (c.onDesktop) {
      EXPECT_EQ(TempFolder::Get(f.desktop / c.onDesktop), "another case");
    }
    if (!c.placed) {
      EXPECT_FALSE(placed);
      const std::string said = "\"12 - Notes.docx\" could not be written to " + f.desktop.Path() + ".\r\n\r\n" +
                               MakeFileError(EROFS).description;
      if (c.gathered) {
        EXPECT_TRUE(f.fake.messages.shown.empty());
        ASSERT_EQ(noted->Documents().size(), 1u);
        EXPECT_EQ(noted->Documents()[0].path, f.desktop / "12 - Notes.docx");
        EXPECT_EQ(noted->Documents()[0].reason, MakeFileError(EROFS).description);
      } else {
        ASSERT_EQ(f.fake.messages.shown.size(), 1u);
        EXPECT_NE(f.fake.messages.shown[0].text.find(said), std::string::npos) << f.fake.messages.shown[0].text;
      }
      continue;
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->path, f.desktop / c.placed);
    EXPECT_TRUE(placed->onDesktopInstead);
    EXPECT_EQ(TempFolder::Get(placed->path), "notes template");
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

using NameStepHook = std::function<int(CopyFixture&, std::string_view step, const std::string& path)>;

/// A folder on a file system that has neither a rename that refuses to
/// replace nor second names (hard links), as FAT and exFAT through FUSE
/// answer; also runs what happens meanwhile, when given.
NameStepHook NoSecondNames(std::function<void(CopyFixture&, std::string_view step, const std::string& path)> also) {
  return [also](CopyFixture& f, std::string_view step, const std::string& path) {
    if (also) also(f, step, path);
    return step == "rename" ? EINVAL : step == "link" ? EPERM : 0;
  };
}

/// As NoSecondNames, on a drive that lets nobody stamp a file (exFAT
/// through FUSE for all users, to anyone but root, whose every file it
/// shows).
NameStepHook NoSecondNamesNorStamps(
    std::function<void(CopyFixture&, std::string_view step, const std::string& path)> also) {
  return [also](CopyFixture& f, std::string_view step, const std::string& path) {
    if (also) also(f, step, path);
    return step == "rename" ? EINVAL : step == "link" || step == "stamp" ? EPERM : 0;
  };
}

// Nobody was asked about what the desktop holds: a document that goes
// there instead of the export folder never replaces anything, even what
// appears under its name at the very moment it is put in place; it takes
// the first name that is free.
TEST(CopyTemplate, OnTheDesktopInsteadNothingIsReplaced) {
  struct Case {
    const char* what;
    std::function<void(CopyFixture&)> before;  // what the desktop holds
    // Run as the document is given a name: "rename" is the rename that
    // refuses to replace, "link" the second name made where there is none
    // and "unlink" the first name's removal then, "create" the file of our
    // own that takes the name where neither can be had and "replace" the
    // rename over it.
    NameStepHook meanwhile;
    const char* placed;  // the name the document takes; null: not placed
    const char* desktop;  // all the desktop holds afterwards
  } cases[] = {
      {"a free name", nullptr, nullptr, "12 - Notes.docx", "12 - Notes.docx"},
      {"a document of that name", [](CopyFixture& f) { f.desktop.Write("12 - Notes.docx", "another case"); },
       nullptr, "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      {"the first own names taken too",
       [](CopyFixture& f) {
         for (const char* name : {"12 - Notes.docx", "12 - Notes (2).docx", "12 - Notes (3).docx"})
           f.desktop.Write(name, "another case");
       },
       nullptr, "12 - Notes (4).docx", "12 - Notes (2).docx|12 - Notes (3).docx|12 - Notes (4).docx|12 - Notes.docx"},
      {"a folder and a broken link at the names",
       [](CopyFixture& f) {
         fs::create_directory(f.desktop / "12 - Notes.docx");
         fs::create_symlink(f.desktop / "nowhere", f.desktop / "12 - Notes (2).docx");
       },
       nullptr, "12 - Notes (3).docx", "12 - Notes (2).docx|12 - Notes (3).docx|12 - Notes.docx"},
      {"a document appearing as the name is taken", nullptr,
       [](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step == "rename" && path == f.desktop / "12 - Notes.docx")
           f.desktop.Write("12 - Notes.docx", "another case");
         return 0;
       },
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      {"a file system without such a rename", nullptr,
       [](CopyFixture&, std::string_view step, const std::string&) { return step == "rename" ? EINVAL : 0; },
       "12 - Notes.docx", "12 - Notes.docx"},
      {"a file system without such a rename, and a document appearing", nullptr,
       [](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step == "link" && path == f.desktop / "12 - Notes.docx")
           f.desktop.Write("12 - Notes.docx", "another case");
         return step == "rename" ? EINVAL : 0;
       },
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      {"a desktop that takes no new name", nullptr,
       [](CopyFixture&, std::string_view step, const std::string&) { return step == "rename" ? EACCES : 0; },
       nullptr, ""},
      // FAT and exFAT (a USB stick, some network mounts) refuse both: the
      // name is taken by a file of our own first, and the copy renamed over
      // that only while it is still ours.
      {"a file system without second names", nullptr, NoSecondNames(nullptr), "12 - Notes.docx", "12 - Notes.docx"},
      {"a file system without second names, and the first own names taken",
       [](CopyFixture& f) {
         for (const char* name : {"12 - Notes.docx", "12 - Notes (2).docx"}) f.desktop.Write(name, "another case");
         fs::create_directory(f.desktop / "12 - Notes (3).docx");
       },
       NoSecondNames(nullptr), "12 - Notes (4).docx",
       "12 - Notes (2).docx|12 - Notes (3).docx|12 - Notes (4).docx|12 - Notes.docx"},
      {"a file system without second names, and a document appearing as the name is taken", nullptr,
       NoSecondNames([](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step == "create" && path == f.desktop / "12 - Notes.docx")
           f.desktop.Write("12 - Notes.docx", "another case");
       }),
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      {"a file system without second names, and a document put in the place of ours", nullptr,
       NoSecondNames([](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step != "replace" || path != f.desktop / "12 - Notes.docx") return;
         // As another program saves: its file renamed over the name.
         f.desktop.Write("theirs.tmp", "another case");
         fs::rename(f.desktop / "theirs.tmp", path);
       }),
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      // The name taken by our placeholder is ours while it stands, even for
      // a clearing that comes meanwhile (one of another export of this
      // process, counted as ended).
      {"a file system without second names, and a clearing as the name is taken", nullptr,
       NoSecondNames([](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step == "replace" && path == f.desktop / "12 - Notes.docx") RemoveLeftDocumentCopies(f.desktop.Path());
       }),
       "12 - Notes.docx", "12 - Notes.docx"},
      // Where the placeholder cannot be stamped, it holds what tells it
      // for ours instead; a document that takes its place meanwhile is
      // still never replaced.
      {"a file system without second names that lets nobody stamp a file", nullptr, NoSecondNamesNorStamps(nullptr),
       "12 - Notes.docx", "12 - Notes.docx"},
      {"a file system without second names that lets nobody stamp a file, and a document put in the place of ours "
       "as ours is written",
       nullptr,
       NoSecondNamesNorStamps([](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step != "write" || path != f.desktop / "12 - Notes.docx") return;
         f.desktop.Write("theirs.tmp", "another case");
         fs::rename(f.desktop / "theirs.tmp", path);
       }),
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx"},
      {"a file system without second names that lets nobody stamp a file, full as the placeholder is written",
       nullptr,
       [](CopyFixture& f, std::string_view step, const std::string& path) {
         if (step == "write" && path == f.desktop / "12 - Notes.docx") return ENOSPC;
         return NoSecondNamesNorStamps(nullptr)(f, step, path);
       },
       nullptr, ""},
      {"a file system without second names that refuses the rename too", nullptr,
       [](CopyFixture&, std::string_view step, const std::string&) {
         return step == "rename" ? EINVAL : step == "link" ? EPERM : step == "replace" ? EACCES : 0;
       },
       nullptr, ""},
      // A file of two names would be a document beside a hidden copy of it.
      {"a second name whose first cannot be removed", nullptr,
       [](CopyFixture&, std::string_view step, const std::string&) {
         return step == "rename" ? EINVAL : step == "unlink" ? EBUSY : 0;
       },
       nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    if (c.before) c.before(f);
    std::map<std::string, std::string> earlier;
    for (const auto& e : fs::directory_iterator(f.desktop.Path()))
      if (fs::is_regular_file(fs::symlink_status(e.path()))) earlier[e.path()] = TempFolder::Get(e.path());
    const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports / "gone");
    ASSERT_TRUE(copy.has_value());
    if (c.meanwhile)
      SetFileFaultHook([&](std::string_view step, const std::string& path) { return c.meanwhile(f, step, path); });
    const WordExportResult placed = PutDocumentInPlace(*copy);
    SetFileFaultHook(nullptr);
    EXPECT_EQ(f.desktop.Names(), c.desktop);
    for (const auto& [path, bytes] : earlier) EXPECT_EQ(TempFolder::Get(path), bytes) << path;
    if (!c.placed) {
      EXPECT_FALSE(placed);
      ASSERT_EQ(f.fake.messages.shown.size(), 1u);
      EXPECT_NE(f.fake.messages.shown[0].text.find("\"12 - Notes.docx\" could not be written to " + f.desktop.Path()),
                std::string::npos)
          << f.fake.messages.shown[0].text;
      continue;
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->path, f.desktop / c.placed);
    EXPECT_TRUE(placed->onDesktopInstead);
    EXPECT_EQ(placed->alreadyThereLeftAlone,
              c.placed == std::string("12 - Notes.docx") ? "" : f.desktop / "12 - Notes.docx");
    EXPECT_EQ(TempFolder::Get(placed->path), "notes template");
    if (placed->path != f.desktop / "12 - Notes.docx" && fs::is_regular_file(f.desktop / "12 - Notes.docx")) {
      EXPECT_EQ(TempFolder::Get(f.desktop / "12 - Notes.docx"), "another case");
    }
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

/// The names in a folder but the hidden ones, sorted, joined by "|".
std::string VisibleNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (const std::string name = e.path().filename().string(); name.front() != '.') names.insert(name);
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
  return joined;
}

/// Answers whether every folder is on a disk of this machine's own while
/// it lives.
class OwnDisk {
 public:
  explicit OwnDisk(bool own) {
    SetFolderFactHook([own](std::string_view fact, const std::string&) -> std::optional<long> {
      if (fact == "own disk") return own ? 1 : 0;
      return std::nullopt;
    });
  }
  ~OwnDisk() { SetFolderFactHook(nullptr); }
  OwnDisk(const OwnDisk&) = delete;
  OwnDisk& operator=(const OwnDisk&) = delete;
};

/// Gives the file at path the time stamp (changed and read alike).
void StampWith(const std::string& path, const struct timespec& stamp) {
  const struct timespec times[2] = {stamp, stamp};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// On a desktop without second names, an export killed after taking a
// document's name with its empty placeholder, before renaming the document
// over it, leaves the placeholder under the name, stamped as only a
// placeholder is (PlaceholderStamp), or, on a drive that lets only root
// stamp a file (exFAT through FUSE for all users) and exported by another,
// holding what only a placeholder holds (PlaceholderContent); or, killed
// before it stamped it or wrote it (a moment that a slow driver makes
// long), beside its mark, made before the name was seen free. The next
// export (by the same user) clears it, whether the copy beside it may
// still be cleared or not (in a folder other machines share, not until it
// is old), so that the document takes its own name again. Every other file
// stays as it was, among them files of the user's own under a document's
// name or one a document takes there: empty ones, one changed at the very
// time of the left copy (as on a file system of whole seconds one made as
// the export was killed is), one at the stamp's second but not at its time,
// one with the stamp that is held locked (the placeholder of an export
// under way), and one with the stamp that is written to as it is cleared
// and given its time back (as a sync tool does); one holding what the
// placeholder of another copy, not there, holds, and one holding what the
// left copy's placeholder holds and more.
TEST(CopyTemplate, APlaceholderLeftByAKilledExportIsClearedByTheNext) {
  const struct {
    const char* what;
    bool ownDisk;
    const char* taken;   // a document of another case on the desktop
    const char* left;    // the placeholder's name
    const char* before;  // all the desktop holds before the next export, but the copy and the user's
    const char* after;   // and after it
    const char* killedAt;  // the step the export is killed at, for the placeholder's name
    // The desktop is exFAT through FUSE for all users, and user A exports
    // there and then clears it (where the tests may not act as others, the
    // user they run as, no more root than A).
    bool exfatForAll = false;
  } cases[] = {
      {"under the document's name", true, nullptr, "12 - Notes.docx", "12 - Notes.docx|13 - Activity Log.docx",
       "13 - Activity Log.docx", "replace"},
      {"under a name of its own", true, "12 - Notes.docx", "12 - Notes (2).docx",
       "12 - Notes (2).docx|12 - Notes.docx|13 - Activity Log.docx", "12 - Notes.docx|13 - Activity Log.docx",
       "replace"},
      {"on a shared desktop", false, nullptr, "12 - Notes.docx", "12 - Notes.docx|13 - Activity Log.docx",
       "13 - Activity Log.docx", "replace"},
      {"not yet stamped", true, nullptr, "12 - Notes.docx", "12 - Notes.docx|13 - Activity Log.docx",
       "13 - Activity Log.docx", "stamp"},
      {"not yet stamped, under a name of its own, on a shared desktop", false, "12 - Notes.docx",
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx|13 - Activity Log.docx",
       "12 - Notes.docx|13 - Activity Log.docx", "stamp"},
      {"on exFAT for all users", true, nullptr, "12 - Notes.docx", "12 - Notes.docx|13 - Activity Log.docx",
       "13 - Activity Log.docx", "replace", true},
      {"on exFAT for all users, not yet written", true, nullptr, "12 - Notes.docx",
       "12 - Notes.docx|13 - Activity Log.docx", "13 - Activity Log.docx", "write", true},
      {"on exFAT for all users, under a name of its own, on a shared desktop", false, "12 - Notes.docx",
       "12 - Notes (2).docx", "12 - Notes (2).docx|12 - Notes.docx|13 - Activity Log.docx",
       "12 - Notes.docx|13 - Activity Log.docx", "replace", true},
  };
  const std::string asTheCopy = "12 - Notes (3).docx", nearTheStamp = "12 - Notes (4).docx",
                    locked = "12 - Notes (5).docx", writtenMeanwhile = "12 - Notes (6).docx",
                    anotherCopys = "12 - Notes (7).docx", moreThanOurs = "12 - Notes (8).docx";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    OwnDisk disk(c.ownDisk);
    if (c.taken) f.desktop.Write(c.taken, "another case");
    const bool asUserA = c.exfatForAll && ::geteuid() == 0;
    if (asUserA) {
      // Every user may make and remove files there, and read the templates.
      fs::permissions(f.desktop.Path(), fs::perms::all);
      fs::permissions(f.program.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
      f.fake.log = false;
    }
    const std::string placeholder = f.desktop / c.left;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const auto killed = [&c, placeholder](std::string_view step, const std::string& path) {
        if (step == c.killedAt && path == placeholder) ::kill(::getpid(), SIGKILL);
        return 0;
      };
      std::optional<testing::UserSpaceExfatForAll> exfat;
      if (c.exfatForAll) {
        if (asUserA && !testing::Become(testing::kUserA)) _exit(2);
        exfat.emplace(f.desktop.Path(), killed);
      } else {
        SetFileFaultHook([killed](std::string_view step, const std::string& path) {
          if (const int e = killed(step, path)) return e;
          return step == "rename" ? EINVAL : step == "link" ? EPERM : 0;
        });
      }
      const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports / "gone");
      if (copy) (void)PutDocumentInPlace(*copy);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    // The copy, and the placeholder's mark: the hidden file that is empty.
    std::string copy, mark;
    for (const auto& e : fs::directory_iterator(f.desktop.Path()))
      if (e.path().filename().string().front() == '.') (fs::file_size(e.path()) == 0 ? mark : copy) = e.path();
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fs::path(mark).filename().string().rfind("." + std::string(c.left) + ".", 0), 0u) << mark;
    const std::string copyName = fs::path(copy).filename().string();
    const struct timespec stamp = PlaceholderStamp(copyName);
    struct stat left {}, copied {};
    ASSERT_EQ(::stat(placeholder.c_str(), &left), 0);
    const bool written = c.killedAt == std::string("replace");
    EXPECT_EQ(TempFolder::Get(placeholder), written && c.exfatForAll ? PlaceholderContent(copyName) : "");
    EXPECT_EQ(left.st_mtim.tv_sec == stamp.tv_sec && left.st_mtim.tv_nsec == stamp.tv_nsec,
              written && !c.exfatForAll);
    ASSERT_EQ(::stat(copy.c_str(), &copied), 0);

    // Not ours: empty files of the user's.
    f.desktop.Write("13 - Activity Log.docx", "");
    StampWith(f.desktop.Write(asTheCopy, ""), copied.st_mtim);
    StampWith(f.desktop.Write(nearTheStamp, ""), {stamp.tv_sec, 1000000});
    StampWith(f.desktop.Write(locked, ""), stamp);
    const int held = ::open((f.desktop / locked).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    StampWith(f.desktop.Write(writtenMeanwhile, ""), stamp);
    // (Open to all, so that it is written to as it is cleared, whoever clears.)
    ASSERT_EQ(::chmod((f.desktop / writtenMeanwhile).c_str(), 0666), 0);
    // Another copy's name: this one's but for the last digit of its number.
    std::string othersName = copyName;
    char& digit = othersName[othersName.size() - std::string(".tmp").size() - 1];
    digit = digit == '1' ? '2' : '1';
    const std::string othersContent = PlaceholderContent(othersName), moreContent = PlaceholderContent(copyName) + "x";
    f.desktop.Write(anotherCopys, othersContent);
    f.desktop.Write(moreThanOurs, moreContent);
    const auto withTheUsers = [&](const std::string& names) {
      std::set<std::string> all = {asTheCopy, nearTheStamp, locked, writtenMeanwhile, anotherCopys, moreThanOurs};
      for (std::size_t at = 0; at <= names.size();) {
        const std::size_t bar = std::min(names.find('|', at), names.size());
        all.insert(names.substr(at, bar - at));
        at = bar + 1;
      }
      std::string joined;
      for (const std::string& name : all) joined += (joined.empty() ? "" : "|") + name;
      return joined;
    };
    EXPECT_EQ(VisibleNames(f.desktop.Path()), withTheUsers(c.before));
    const auto clearing = [&] {
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        if (step == "clear" && path == f.desktop / writtenMeanwhile) {
          TempFolder::Put(path, "the user's notes");
          // Its time given back, where whoever clears may give it.
          const struct timespec times[2] = {stamp, stamp};
          (void)::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
        return 0;
      });
      RemoveLeftDocumentCopies(f.desktop.Path());
      SetFileFaultHook(nullptr);
      return std::string("cleared");
    };
    if (asUserA) {
      // The next export is the same user's.
      EXPECT_EQ(testing::AsUser(testing::kUserA, clearing), "cleared");
    } else {
      clearing();
    }
    ::close(held);
    EXPECT_EQ(VisibleNames(f.desktop.Path()), withTheUsers(c.after));
    EXPECT_EQ(fs::exists(copy), !c.ownDisk) << "the copy, cleared only where its writer is known to have ended";
    EXPECT_EQ(fs::exists(mark), !c.ownDisk) << "the mark, likewise";
    for (const std::string& name : {std::string("13 - Activity Log.docx"), asTheCopy, nearTheStamp, locked})
      EXPECT_EQ(TempFolder::Get(f.desktop / name), "") << name;
    EXPECT_EQ(TempFolder::Get(f.desktop / writtenMeanwhile), "the user's notes");
    EXPECT_EQ(TempFolder::Get(f.desktop / anotherCopys), othersContent);
    EXPECT_EQ(TempFolder::Get(f.desktop / moreThanOurs), moreContent);
    if (c.taken) {
      EXPECT_EQ(TempFolder::Get(f.desktop / c.taken), "another case");
    }
  }
}

// A copy is held from its making until it is put in place: another export
// into the folder by a desktop of the same host name and process number (a
// desktop cloned from one image), which clears what ended exports left
// there, leaves it, and the document is put in place whole.
TEST(CopyTemplate, ACopyIsHeldUntilItIsPutInPlace) {
  for (const bool onDesktop : {false, true}) {
    SCOPED_TRACE(onDesktop ? "on the desktop" : "in the export folder");
    CopyFixture f;
    OwnDisk disk(true);
    const long long process = testing::EndedProcess();
    SetThisWriterForTesting("office-pc", process);
    const std::string folder = onDesktop ? f.desktop.Path() : f.exports.Path();
    const auto copy = CopyTemplate("Notes", "12 - Notes", onDesktop ? f.exports / "gone" : folder);
    ASSERT_TRUE(copy.has_value());
    ASSERT_FALSE(DocumentCopyFile(*copy).write("the notes of this export"));
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
      RemoveLeftDocumentCopies(folder);
      const auto theirs = CopyTemplate("Notes", "12 - Notes", onDesktop ? f.exports / "gone" : folder);
      _exit(theirs && PutDocumentInPlace(*theirs) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    SetThisWriterForTesting("", 0);
    EXPECT_TRUE(fs::exists(copy->copyPath));
    const WordExportResult placed = PutDocumentInPlace(*copy);
    ASSERT_TRUE(placed);
    EXPECT_EQ(TempFolder::Get(placed->path), "the notes of this export");
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

// A copy stays locked from its making until it is put in place, through
// its reads and saves: clearings in this very process (which counts as
// ended, on a disk of this machine's own, so that only the lock keeps the
// copy) after each step leave it, and the document is put in place from
// the one copy made.
TEST(CopyTemplate, ACopyStaysLockedThroughItsReadsAndSaves) {
  for (const bool onDesktop : {false, true}) {
    SCOPED_TRACE(onDesktop ? "on the desktop" : "in the export folder");
    CopyFixture f;
    OwnDisk disk(true);
    int made = 0;
    SetTemporaryFileMadeHook([&made](const std::string&) { ++made; });
    const std::string folder = onDesktop ? f.desktop.Path() : f.exports.Path();
    const auto copy = CopyTemplate("Notes", "12 - Notes", onDesktop ? f.exports / "gone" : folder);
    ASSERT_TRUE(copy.has_value());
    const DocxFile file = DocumentCopyFile(*copy);
    // Twice: the first clearing opens the copy and closes it again.
    const auto kept = [&] {
      RemoveLeftDocumentCopies(folder);
      RemoveLeftDocumentCopies(folder);
      return fs::exists(copy->copyPath);
    };
    EXPECT_TRUE(kept()) << "made";
    std::string bytes;
    EXPECT_FALSE(file.read(bytes));
    EXPECT_EQ(bytes, "notes template");
    EXPECT_TRUE(kept()) << "read";
    EXPECT_FALSE(file.write("the notes of this export"));
    EXPECT_TRUE(kept()) << "saved";
    EXPECT_FALSE(file.read(bytes));
    EXPECT_TRUE(kept()) << "read again";
    const WordExportResult placed = PutDocumentInPlace(*copy);
    SetTemporaryFileMadeHook(nullptr);
    ASSERT_TRUE(placed);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(TempFolder::Get(placed->path), "the notes of this export");
    EXPECT_EQ(TempFolder::Names(folder), "12 - Notes.docx");
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

// A copy is read from itself, even where another file has taken its name
// (removed and made again under that name, as by a desktop cloned from
// one image, whose copies may be named as ours).
TEST(CopyTemplate, ACopyIsReadFromItselfWhateverHasItsName) {
  CopyFixture f;
  const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
  ASSERT_TRUE(copy.has_value());
  fs::remove(copy->copyPath);
  TempFolder::Put(copy->copyPath, "another machine's copy");
  std::string bytes;
  EXPECT_FALSE(DocumentCopyFile(*copy).read(bytes));
  EXPECT_EQ(bytes, "notes template");
}

// A copy saved holds what was saved last and nothing else: a document
// shorter than its template, or than what was saved before, loses the
// rest; a longer one is whole.
TEST(CopyTemplate, ACopySavedHoldsWhatWasSavedAndNothingElse) {
  const struct {
    const char* what;
    std::vector<std::string> saves;  // in turn, over the template's "notes template"
  } cases[] = {
      {"shorter than its template", {"short"}},
      {"as long as its template", {"Notes Template"}},
      {"longer than its template", {"a document longer than its template"}},
      {"longer, then shorter", {"a document longer than its template", "shorter"}},
      {"empty", {""}},
  };
  // And on FAT through fusefat, whose driver refuses a cut that does not
  // shorten a file and any write into one emptied, and gives wrong bytes
  // read back through the descriptor written through.
  for (const bool onUserSpaceFat : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (onUserSpaceFat ? ", on FAT in user space" : ""));
      CopyFixture f;
      const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
      ASSERT_TRUE(copy.has_value());
      std::optional<testing::UserSpaceFat> fat;
      if (onUserSpaceFat) fat.emplace();
      const DocxFile file = DocumentCopyFile(*copy);
      std::string bytes;
      for (const std::string& saved : c.saves) {
        ASSERT_FALSE(file.write(saved));
        ASSERT_FALSE(file.read(bytes));
        EXPECT_EQ(bytes, saved);
      }
      ASSERT_TRUE(PutDocumentInPlace(*copy));
      fat.reset();
      EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), c.saves.back());
    }
  }
}

TEST(CopyTemplate, ReplacesALinkAtTheDocumentsNameAndLeavesItsTarget) {
  CopyFixture f;
  TempFolder elsewhere;
  const std::string target = elsewhere.Write("precious.txt", "precious");
  fs::create_symlink(target, f.exports / "12 - Notes.docx");
  const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
  ASSERT_TRUE(copy.has_value());
  ASSERT_TRUE(PutDocumentInPlace(*copy));
  EXPECT_FALSE(fs::is_symlink(f.exports / "12 - Notes.docx"));
  EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "notes template");
  EXPECT_EQ(TempFolder::Get(target), "precious");
}

// A document that replaces an earlier one has its access, which the user
// may have narrowed; a new one has what any new file there has; the copy
// is private until then, whatever the umask.
// A document placed over another gives nobody more than that one gave, nor
// more than any new file there (the umask's bits), the narrower winning; a
// document new to its name has what any new file there has. It is private
// while it is written.
TEST(CopyTemplate, ADocumentGivesNobodyMoreThanTheOneItReplacesOrAnyNewFile) {
  using testing::AccessList;
  // user::rw-, user 40003: r--, group::---, mask::r--, other::---
  const std::string list = AccessList({{testing::kUserObject, 6, testing::kNobody},
                                       {testing::kNamedUser, 4, 40003},
                                       {testing::kGroupObject, 0, testing::kNobody},
                                       {testing::kMask, 4, testing::kNobody},
                                       {testing::kOther, 0, testing::kNobody}});
  // Bits and access list; the owner is the test's own throughout.
  const auto accessOf = [](const std::string& path) {
    const std::string access = testing::Access(path);
    return access.substr(access.find(' ') + 1);
  };
  struct Case {
    const char* what;
    mode_t earlier;    // 0: none there
    bool accessList;   // the earlier one's, besides
    mode_t umask;
    bool asEarlier;      // it has what the earlier one had
    const char* placed;  // else
  } const cases[] = {
      {"a private document", 0600, false, 022, true, ""},
      {"a document shared by an access list", 0640, true, 022, true, ""},
      {"a document open to all", 0666, false, 077, false, "0600 "},
      {"a document open to all, umask 022", 0666, false, 022, false, "0644 "},
      {"none there, umask 022", 0, false, 022, false, "0644 "},
      {"none there, umask 077", 0, false, 077, false, "0600 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    const std::string document = f.exports / "12 - Notes.docx";
    if (c.earlier != 0) {
      TempFolder::Put(document, "earlier export");
      ASSERT_EQ(::chmod(document.c_str(), c.earlier), 0);
      if (c.accessList && ::setxattr(document.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no access lists";
    }
    const std::string earlier = c.asEarlier ? accessOf(document) : std::string(c.placed);
    const mode_t was = ::umask(c.umask);
    const auto copy = CopyTemplate("Notes", "12 - Notes", f.exports.Path());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(accessOf(copy->copyPath), "0600 ") << "the copy, while it is written";
    const WordExportResult placed = PutDocumentInPlace(*copy);
    ::umask(was);
    ASSERT_TRUE(placed);
    EXPECT_EQ(TempFolder::Get(document), "notes template");
    EXPECT_EQ(accessOf(document), earlier);
  }
}

TEST(CopyTemplate, ReportsWhatCannotBeCopiedAndLeavesNoPartialFile) {
  struct Case {
    const char* what;
    const char* templateName;
    const char* documentName;
    std::function<void(CopyFixture&)> prepare;
    const char* named;  // in the message
  } cases[] = {
      {"missing template", "Schedules", "08 - Schedules", [](CopyFixture&) {}, "\"Schedules\""},
      {"folder at the name", "Notes", "12 - Notes",
       [](CopyFixture& f) { fs::create_directory(f.exports / "12 - Notes.docx"); }, "\"12 - Notes.docx\""},
      {"name outside the table", "Notes", "../12 - Notes", [](CopyFixture&) {}, "\"../12 - Notes\""},
      {"template outside the table", "../Notes", "12 - Notes", [](CopyFixture&) {}, "\"../Notes\""},
  };
  for (const auto& c : cases) {
    CopyFixture f;
    c.prepare(f);
    const std::string before = f.exports.Names();
    EXPECT_FALSE(CopyTemplate(c.templateName, c.documentName, f.exports.Path()).has_value()) << c.what;
    ASSERT_EQ(f.fake.messages.shown.size(), 1u) << c.what;
    EXPECT_NE(f.fake.messages.shown[0].text.find(c.named), std::string::npos) << f.fake.messages.shown[0].text;
    EXPECT_EQ(f.exports.Names(), before) << c.what;
    EXPECT_EQ(f.desktop.Names(), "") << c.what;
  }
}

TEST(CopyTemplate, ReportsAFolderThatTakesNoNewFile) {
  // Whoever asks: the superuser too.
  CopyFixture f;
  EXPECT_FALSE(CopyTemplate("Notes", "12 - Notes", "/proc").has_value());
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_NE(f.fake.messages.shown[0].text.find("12 - Notes.docx"), std::string::npos);
  EXPECT_EQ(f.desktop.Names(), "");
}

TEST(CopyTemplate, ReportsAReadOnlyFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  CopyFixture f;
  fs::permissions(f.exports.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(CopyTemplate("Notes", "12 - Notes", f.exports.Path()).has_value());
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_NE(f.fake.messages.shown[0].text.find("12 - Notes.docx"), std::string::npos);
  fs::permissions(f.exports.Path(), fs::perms::owner_all);
  EXPECT_EQ(f.exports.Names(), "");
}

using testing::EndedProcess;

// What a killed export or save leaves beside its file ("." name "."
// process "@" machine "." number ".tmp") is cleared by the next export or
// save into the folder, each only its own: at once when made on this
// machine by a process that has ended; otherwise only once it has been left
// unchanged for long enough that no save can still be writing it, since in
// a folder that several machines save into it may be another machine's
// save under way, as may one named as older versions name them (with no
// machine).
TEST(LeftTemporaryFiles, ExportAndSaveRemoveOnlyTheirOwnThatAreCertainlyLeft) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string self = std::to_string(::getpid());
  const auto here = [](const std::string& process) { return process + "@" + ThisMachineName(); };
  const auto there = [](const std::string& process) { return process + "@" + ThisMachineName() + "x"; };
  using std::chrono::minutes;
  const minutes now{0}, lately{14}, long_ago{16}, ahead{-10}, hour_ahead{-60};  // last changed so long ago
  struct Case {
    std::string name;
    minutes age;
    enum Kind { File, Folder, Link } kind;
    bool byExport;  // removed by an export into the folder
    bool bySave;    // removed by saving "Smith.re1" into it
  } cases[] = {
      // This machine's, of processes that have ended.
      {".04 - Bill.docx." + here(ended) + ".3.tmp", now, Case::File, true, false},
      {".Precedent HB.docx." + here(ended) + ".12.tmp", now, Case::File, true, false},
      // A copy being saved over through a file of its own.
      {"..04 - Bill.docx." + here(ended) + ".3.tmp." + here(ended) + ".4.tmp", now, Case::File, true, false},
      // This process writes nothing while it clears.
      {".12 - Notes.docx." + here(self) + ".1.tmp", now, Case::File, true, false},
      // Saves of bills, of this one or another, and their safety copies.
      {".Smith.re1." + here(ended) + ".3.tmp", now, Case::File, false, true},
      {".Jones v Brown.re1." + here(ended) + ".40.tmp", now, Case::File, false, true},
      {".Smith.re1a." + here(ended) + ".5.tmp", now, Case::File, false, true},
      {".Smith.re1." + here(self) + ".2.tmp", now, Case::File, false, true},
      // A process that runs may be writing it, until it is old.
      {".04 - Bill.docx." + here("1") + ".3.tmp", now, Case::File, false, false},
      {"..04 - Bill.docx." + here(ended) + ".3.tmp." + here("1") + ".4.tmp", now, Case::File, false, false},
      {".Smith.re1." + here("1") + ".3.tmp", lately, Case::File, false, false},
      {".Smith.re1." + here("1") + ".6.tmp", long_ago, Case::File, false, true},
      // Another machine's may be a save under way there, whatever its
      // process number means here, until it is old.
      {".04 - Bill.docx." + there(ended) + ".3.tmp", now, Case::File, false, false},
      {".Smith.re1." + there(ended) + ".3.tmp", now, Case::File, false, false},
      {".Smith.re1." + there(self) + ".4.tmp", lately, Case::File, false, false},
      {"..04 - Bill.docx." + here(ended) + ".3.tmp." + there(ended) + ".4.tmp", now, Case::File, false, false},
      {".Smith.re1." + there(ended) + ".7.tmp", long_ago, Case::File, false, true},
      {".Precedent H.docx." + there(ended) + ".3.tmp", long_ago, Case::File, true, false},
      // A clock ahead of this one's does not make it old, however far.
      {".Jones.re1." + there(ended) + ".3.tmp", ahead, Case::File, false, false},
      {".Jones.re1." + there(ended) + ".4.tmp", hour_ahead, Case::File, false, false},
      {".09 - Certificates.docx." + there(ended) + ".3.tmp", hour_ahead, Case::File, false, false},
      {".Jones.re1." + ended + ".5.tmp", hour_ahead, Case::File, false, false},
      // Named as older versions name them: of no known machine.
      {".04 - Bill.docx." + ended + ".3.tmp", now, Case::File, false, false},
      {".Smith.re1." + self + ".3.tmp", lately, Case::File, false, false},
      {".04 - Bill.docx." + ended + ".5.tmp", long_ago, Case::File, true, false},
      {".Smith.re1." + ended + ".5.tmp", long_ago, Case::File, false, true},
      // Neither's, however old: other kinds of file, other patterns.
      {".04 - Bill.docx.tmp", long_ago, Case::File, false, false},
      {".Bill.docx." + here(ended) + ".3.tmp", long_ago, Case::File, false, false},
      {".04 - Bill.docx." + here(ended) + ".x.tmp", long_ago, Case::File, false, false},
      {".04 - Bill.docx." + ended + "@.3.tmp", long_ago, Case::File, false, false},
      {".04 - Bill.docx." + ended + "@Office PC.3.tmp", long_ago, Case::File, false, false},
      {".04 - Bill.docx." + here(ended) + ".3.tmp.bak", long_ago, Case::File, false, false},
      {"04 - Bill.docx." + here(ended) + ".3.tmp", long_ago, Case::File, false, false},
      {"...04 - Bill.docx." + here(ended) + ".3.tmp." + here(ended) + ".4.tmp." + here(ended) + ".5.tmp", long_ago,
       Case::File, false, false},
      {".Smith.cl1." + here(ended) + ".3.tmp", long_ago, Case::File, false, false},
      {".re1." + here(ended) + ".3.tmp", long_ago, Case::File, false, false},
      {".Smith.re1." + here(ended) + ".tmp", long_ago, Case::File, false, false},
      {"Smith.re1." + here(ended) + ".3.tmp", long_ago, Case::File, false, false},
      {"04 - Bill.docx", long_ago, Case::File, false, false},
      {"Jones.re1", long_ago, Case::File, false, false},
      {"Jones.re1a", long_ago, Case::File, false, false},
      {"notes.txt", long_ago, Case::File, false, false},
      // Only plain files.
      {".12 - Notes.docx." + here(ended) + ".7.tmp", long_ago, Case::Folder, false, false},
      {".08 - Schedules.docx." + here(ended) + ".7.tmp", now, Case::Link, false, false},
      {".Jones.re1." + here(ended) + ".7.tmp", now, Case::Link, false, false},
  };
  const struct {
    const char* what;
    bool Case::*removed;
    std::function<void(const std::string& folder)> clear;
  } runs[] = {
      {"export", &Case::byExport, [](const std::string& folder) { RemoveLeftDocumentCopies(folder); }},
      {"save", &Case::bySave,
       [](const std::string& folder) { EXPECT_TRUE(WriteTextDocument("<qmrbill/>", folder + "/Smith.re1", false)); }},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    testing::FakeContext fake;
    TempFolder folder, elsewhere;
    const std::string target = elsewhere.Write("target", "kept");
    const auto start = fs::file_time_type::clock::now();
    for (const Case& c : cases) {
      if (c.kind == Case::File) folder.Write(c.name, "x");
      if (c.kind == Case::Folder) fs::create_directory(folder / c.name);
      if (c.kind == Case::Link) fs::create_symlink(target, folder / c.name);
      if (c.kind != Case::Link) fs::last_write_time(folder / c.name, start - c.age);
    }
    run.clear(folder.Path());
    for (const Case& c : cases)
      EXPECT_EQ(fs::exists(fs::symlink_status(folder / c.name)), !(c.*run.removed)) << c.name << ", " << c.age.count();
    EXPECT_EQ(TempFolder::Get(target), "kept");
    EXPECT_TRUE(fake.messages.shown.empty());
  }
  // A folder that is not there is no failure.
  TempFolder folder;
  RemoveLeftDocumentCopies(folder / "gone");
}

// The machine as a temporary file's name carries it: nothing that could
// take the name elsewhere or be read as another part of it.
TEST(LeftTemporaryFiles, TheMachineIsNamedSafelyForAFileName) {
  const struct {
    const char* host;
    const char* named;
  } cases[] = {
      {"office-pc", "office-pc"},   {"OFFICE-PC2", "office-pc2"}, {"pc1.firm.local", "pc1_firm_local"},
      {"../etc", "___etc"},         {"a b@c", "a_b_c"},           {"", "_"},
      {"Zoë's PC", "zo___s_pc"},    {"ZOË-ŸŠ", "zo__-____"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSafeMachineName(c.host), c.named) << c.host;
  EXPECT_EQ(ThisMachineName(), FileSafeMachineName(ThisMachineName()));
}

TEST(WordExportRun, CopiesOpensWritesAndSaves) {
  CopyFixture f;
  testing::DocxFixture docx;
  docx.Write(f.program / "Templates/Notes.docx");
  f.exports.Write("12 - Notes.docx", "an earlier export");
  std::string progressWhileWriting, documentWhileWriting;
  WordExportSteps steps;
  steps.name = "Notes";
  steps.title = "Notes";
  steps.templateName = "Notes";
  steps.exportPath = f.exports.Path();
  steps.fontName = "Arial";
  steps.onePiece = true;
  steps.write = [&](clsMSWord& word) {
    progressWhileWriting = f.fake.progress.text + " " + std::to_string(f.fake.progress.value) + "/" +
                           std::to_string(f.fake.progress.max);
    documentWhileWriting = TempFolder::Get(f.exports / "12 - Notes.docx");
    word.SetText("A note", false, false, false, false);
  };
  EXPECT_TRUE(RunWordExport(steps));
  EXPECT_EQ(progressWhileWriting, "Exporting Notes to Word 1/1");
  EXPECT_EQ(f.fake.progress.text, "");
  // The earlier document stands until the new one is whole.
  EXPECT_EQ(documentWhileWriting, "an earlier export");
  EXPECT_EQ(testing::DumpDocx(f.exports / "12 - Notes.docx"), "A note\n");
  EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
  const std::string log = f.Log();
  EXPECT_LT(log.find("Begin Word Export Notes"), log.find("Begin Export Copy Template"));
  EXPECT_LT(log.find("End Export Copy Template"), log.find("End Word Export Notes"));
}

// A document reaches the disk before it takes its name, and its name before
// the run ends, in the export folder and on the desktop instead: as the
// flush calls themselves show among the steps of the file layer's test
// seam, so that a power cut after the export finds every document whole.
TEST(WordExportRun, EachDocumentAndItsNameReachTheDiskBeforeTheRunEnds) {
  for (const bool onDesktop : {false, true}) {
    SCOPED_TRACE(onDesktop ? "on the desktop" : "in the export folder");
    CopyFixture f;
    testing::DocxFixture docx;
    docx.Write(f.program / "Templates/Notes.docx");
    f.exports.Write("12 - Notes.docx", "an earlier export");
    WordExportSteps steps;
    steps.name = "Notes";
    steps.title = "Notes";
    steps.templateName = "Notes";
    steps.exportPath = onDesktop ? f.exports / "gone" : f.exports.Path();
    steps.fontName = "Arial";
    steps.onePiece = true;
    steps.write = [](clsMSWord& word) { word.SetText("A note", false, false, false, false); };
    std::vector<std::string> seen;
    SetFileFaultHook([&](std::string_view step, const std::string& path) {
      seen.push_back(std::string(step) + " " + fs::path(path).filename().string());
      return 0;
    });
    {
      testing::ScopedFlushListener flushes(
          [&](const std::string& path, bool folder) { seen.push_back(testing::FlushStep(path, folder)); });
      EXPECT_TRUE(RunWordExport(steps));
    }
    SetFileFaultHook(nullptr);
    std::string all;
    for (const std::string& step : seen) all += step + "\n";
    EXPECT_NE(all.find("\nrename 12 - Notes.docx\n"), std::string::npos) << all;
    EXPECT_EQ(testing::UnflushedIn(seen), "") << all;
    EXPECT_EQ(testing::DumpDocx((onDesktop ? f.desktop : f.exports) / "12 - Notes.docx"), "A note\n");
  }
}

// The export folder goes while a document is written into its copy there
// (moved away, or removed with the copy): the document is saved on the
// desktop instead, whole, and a folder moved away keeps nothing of it.
TEST(WordExportRun, TheFolderGoneWhileADocumentIsWrittenSendsItToTheDesktop) {
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed" : "moved away");
    CopyFixture f;
    testing::DocxFixture docx;
    docx.Write(f.program / "Templates/Notes.docx");
    const std::string folder = f.exports / "Smith", moved = f.exports / "Smith (moved)";
    fs::create_directory(folder);
    WordExportSteps steps;
    steps.name = steps.title = steps.templateName = "Notes";
    steps.exportPath = folder;
    steps.fontName = "Arial";
    steps.onePiece = true;
    steps.write = [&](clsMSWord& word) {
      word.SetText("A note", false, false, false, false);
      if (removed)
        fs::remove_all(folder);
      else
        fs::rename(folder, moved);
    };
    const WordExportResult placed = RunWordExport(steps);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->path, f.desktop / "12 - Notes.docx");
    EXPECT_TRUE(placed->onDesktopInstead);
    EXPECT_EQ(testing::DumpDocx(placed->path), "A note\n");
    EXPECT_EQ(f.desktop.Names(), "12 - Notes.docx");
    if (!removed) {
      EXPECT_EQ(TempFolder::Names(moved), "");
    }
    EXPECT_TRUE(f.fake.messages.shown.empty());
  }
}

TEST(WordExportRun, AMissingTemplateWritesNothingAndTheRunGoesOn) {
  CopyFixture f;
  bool wrote = false;
  WordExportSteps steps;
  steps.name = "N258a";
  steps.logName = "N258A";
  steps.title = "N258a";
  steps.templateName = "N258a";
  steps.exportPath = f.exports.Path();
  steps.write = [&](clsMSWord&) { wrote = true; };
  EXPECT_FALSE(RunWordExport(steps));
  EXPECT_FALSE(wrote);
  EXPECT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.exports.Names(), "");
  EXPECT_NE(f.Log().find("End Word Export N258A"), std::string::npos);
}

TEST(WordExportRun, ADocumentNotReadyIsNeitherCopiedNorWritten) {
  CopyFixture f;
  std::string order;
  WordExportSteps steps;
  steps.name = "Notes";
  steps.title = "Notes";
  steps.templateName = "Notes";
  steps.exportPath = f.exports.Path();
  steps.makeList = [&] { order += "list "; };
  steps.ready = [&] {
    order += "ready ";
    return false;
  };
  steps.write = [&](clsMSWord&) { order += "write "; };
  EXPECT_FALSE(RunWordExport(steps));
  EXPECT_EQ(order, "list ready ");
  EXPECT_EQ(f.exports.Names(), "");
  EXPECT_EQ(f.fake.progress.text, "");
  EXPECT_NE(f.Log().find("End Word Export Notes"), std::string::npos);
}

TEST(WordExportRun, ADocumentNotWrittenWholeLeavesTheEarlierOne) {
  enum class Where { List, Ready, Write };
  struct Case {
    const char* name;
    Where where;
    std::function<void(clsMSWord*)> fail;  // empty: the document is not ready
    bool customReport;
    const char* shown;  // the message's title, or null when none
    bool thrown;
  } cases[] = {
      {"not ready", Where::Ready, nullptr, false, nullptr, false},
      {"money too large making the list", Where::List, [](clsMSWord*) { throw MoneyOverflow(); }, false,
       "Generation Error", false},
      {"money too large writing", Where::Write, [](clsMSWord*) { throw MoneyOverflow(); }, false,
       "Generation Error", false},
      {"the writer's own report", Where::Write, [](clsMSWord*) { throw MoneyOverflow(); }, true, "Too Large",
       false},
      {"a failure the wrapper reports", Where::Write,
       [](clsMSWord* word) { word->SetText("not an amount", false, false, true, false); }, false,
       "Word Automation Error", false},
      {"a fault of the program is thrown on", Where::Write, [](clsMSWord*) { throw std::logic_error("fault"); },
       false, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyFixture f;
    testing::DocxFixture docx;
    docx.Write(f.program / "Templates/Notes.docx");
    f.exports.Write("12 - Notes.docx", "an earlier export");
    WordExportSteps steps;
    steps.name = "Notes";
    steps.title = "Notes";
    steps.templateName = "Notes";
    steps.exportPath = f.exports.Path();
    steps.makeList = [&] {
      if (c.where == Where::List) c.fail(nullptr);
    };
    steps.ready = [&] { return c.where != Where::Ready; };
    steps.write = [&](clsMSWord& word) {
      word.SetText("Half", false, false, false, false);
      ExportProgress(steps, 1, 2);
      c.fail(&word);
    };
    if (c.customReport)
      steps.reportTooLarge = [&](const std::overflow_error&) {
        ShowCustomMessage("Notes too large", "Too Large", MessageButtons::OK, MessageCategory::Error);
      };
    bool thrown = false;
    try {
      EXPECT_FALSE(RunWordExport(steps));
    } catch (const std::logic_error&) {
      thrown = true;
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(f.exports.Names(), "12 - Notes.docx");
    EXPECT_EQ(TempFolder::Get(f.exports / "12 - Notes.docx"), "an earlier export");
    if (c.shown) {
      ASSERT_EQ(f.fake.messages.shown.size(), 1u);
      EXPECT_EQ(f.fake.messages.shown[0].title, c.shown);
    } else {
      EXPECT_TRUE(f.fake.messages.shown.empty());
    }
    EXPECT_EQ(f.fake.progress.text, "");
    EXPECT_NE(f.Log().find("End Word Export Notes"), std::string::npos);
  }
  // A whole number too large is reported naming its entry.
  CopyFixture f;
  pugi::xml_document entry;
  const pugi::xml_node attendance = entry.append_child("attendance");
  WordExportSteps steps;
  steps.name = steps.title = "Notes";
  steps.exportPath = f.exports.Path();
  steps.makeList = [&] { throw ValueOutOfRange(attendance, "Units", "99999999999999999999"); };
  EXPECT_FALSE(RunWordExport(steps));
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.fake.messages.shown[0].title, "Generation Error");
  EXPECT_NE(f.fake.messages.shown[0].text.find("99999999999999999999"), std::string::npos)
      << f.fake.messages.shown[0].text;
}

/// The desktop (XDG_DESKTOP_DIR) where it is set, and as it was again once
/// the object goes.
class ScopedDesktop {
 public:
  ScopedDesktop() {
    if (const char* v = std::getenv("XDG_DESKTOP_DIR")) saved_ = v;
  }
  ~ScopedDesktop() {
    if (saved_) ::setenv("XDG_DESKTOP_DIR", saved_->c_str(), 1);
    else ::unsetenv("XDG_DESKTOP_DIR");
  }
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;
  void Set(const std::string& folder) { ::setenv("XDG_DESKTOP_DIR", folder.c_str(), 1); }

 private:
  std::optional<std::string> saved_;
};

/// The drive a desktop is on, as the test seam answers for it.
enum class Drive {
  kOwnDisk,               // a disk of this machine's (ext4, tmpfs): as the platform answers
  kUserSpaceFat,          // FAT through fusefat
  kUserSpaceExfatForAll,  // exFAT through FUSE, mounted for all users (allow_other)
};

// The export folder gone as the export begins, all 17 documents of the
// sample bill go to the desktop instead, and every one is written there
// whole, whoever exports and whatever drive the desktop is on: a disk of
// this machine's, FAT through fusefat, or a drive that every user shares,
// exFAT through FUSE mounted for all users, which shows every file as
// root's and so lets nobody else stamp a placeholder (nor has a rename
// that refuses to replace, nor second names). The desktop then holds the
// documents and nothing else, each as an export into a folder writes it,
// and the closing message tells where they went.
TEST(ExportRun, EveryDocumentReachesTheDesktopOnEachDriveAsEachUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  using testing::User;
  testing::FakeContext fake;
  ScopedDesktop desktopAt;
  TempFolder program(TempFolder::MemoryBacked()), data(TempFolder::MemoryBacked()),
      reference(TempFolder::MemoryBacked());
  fake.context.ProgramFolder = program.Path();
  fake.context.DataFolder = data.Path();
  fs::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
  const auto open = fs::perms::all;
  fs::permissions(program.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data.Path(), open);
  // Every document of the sample bill, each once (the list of
  // disbursements on one basis).
  const auto run = [](GenerationEngine& engine, const std::string& folder) {
    ExportToWordRun everything;
    everything.engine = &engine;
    everything.bill = std::make_shared<clsPROBill>();
    everything.bill->LoadXML(std::string(QV_TEST_DATA_DIR) + "/golden/usual.re1");
    everything.folder = folder;
    everything.writers = ProgramWordWriters();
    everything.ticks.fill(true);
    everything.ticks[static_cast<std::size_t>(ExportBox::BasedOnEstimate)] = false;
    return everything;
  };
  {
    GenerationEngine engine;
    desktopAt.Set(reference.Path());
    ASSERT_TRUE(RunExportToWord(run(engine, reference.Path())).failed.empty());
  }
  std::map<std::string, std::string> documents;
  for (const auto& e : fs::directory_iterator(reference.Path()))
    documents[e.path().filename().string()] = TempFolder::Get(e.path().string());
  ASSERT_EQ(documents.size(), 17u);
  std::string names;
  for (const auto& [name, bytes] : documents) names += (names.empty() ? "" : "|") + name;

  const struct {
    const char* what;
    Drive drive;
  } drives[] = {
      {"a disk of this machine's", Drive::kOwnDisk},
      {"FAT through fusefat", Drive::kUserSpaceFat},
      {"exFAT through FUSE for all users", Drive::kUserSpaceExfatForAll},
  };
  for (const auto& drive : drives) {
    for (const User* user : {&testing::kRoot, &testing::kUserA}) {
      SCOPED_TRACE(std::string(drive.what) + ", as user " + std::to_string(user->uid));
      TempFolder place(TempFolder::MemoryBacked()), desktop(TempFolder::MemoryBacked());
      fs::permissions(place.Path(), open);
      fs::permissions(desktop.Path(), open);
      const std::string folder = place / "Smith";
      fs::create_directory(folder);
      fs::permissions(folder, open);
      desktopAt.Set(desktop.Path());
      const testing::ChildRun exported = testing::InChild([&] {
        if (!testing::Become(*user)) return std::string("could not become the user");
        fake.messages.shown.clear();
        std::optional<testing::UserSpaceFat> fat;
        std::optional<testing::UserSpaceExfatForAll> exfat;
        if (drive.drive == Drive::kUserSpaceFat)
          // Nor a rename that refuses to replace.
          fat.emplace([&](std::string_view step, const std::string& path) {
            return step == "rename" && path.starts_with(desktop.Path() + "/") ? EINVAL : 0;
          });
        if (drive.drive == Drive::kUserSpaceExfatForAll) exfat.emplace(desktop.Path());
        GenerationEngine engine;
        ExportToWordRun everything = run(engine, folder);
        // The folder goes once the checks have found it.
        for (WordWriter& writer : everything.writers)
          writer = [real = writer, folder](GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill) {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
            return real(g, bill);
          };
        const ExportToWordOutcome outcome = RunExportToWord(everything);
        std::string told = "failed:";
        for (const std::string& title : outcome.failed) told += " " + title;
        told += "; on the desktop: " + std::to_string(outcome.onDesktopInstead.size()) + "; said:";
        for (const auto& shown : fake.messages.shown)
          told += " " + shown.title + (shown.category == MessageCategory::Error ? " (an error)" : "") +
                  (shown.text.find("written to the desktop instead") != std::string::npos ? ", to the desktop" : "");
        return told;
      }, std::chrono::minutes(5));
      ASSERT_TRUE(exported.finished) << "the export did not finish";
      EXPECT_EQ(exported.answer, "failed:; on the desktop: 17; said: Export Complete, to the desktop");
      EXPECT_EQ(desktop.Names(), names);
      for (const auto& [name, bytes] : documents)
        EXPECT_TRUE(TempFolder::Get(desktop / name) == bytes) << name << " is not the document";
    }
  }
}

TEST(WordInstalled, NeedsEveryTemplateAsADocument) {
  CopyFixture f;
  testing::DocxFixture docx;
  for (const auto& name : WordTemplateNames()) docx.Write(f.program / ("Templates/" + name + ".docx"));
  EXPECT_TRUE(WordInstalled());
  TempFolder::Put(f.program / "Templates/Notes.docx", "not a document");
  EXPECT_FALSE(WordInstalled());
  fs::remove(f.program / "Templates/Notes.docx");
  EXPECT_FALSE(WordInstalled());
}

/// A little-endian field of a zip file's bytes, and its setter.
std::uint32_t ZipField(const std::string& file, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
  return value;
}
void SetZipField(std::string& file, std::size_t at, int size, std::uint32_t value) {
  for (int i = 0; i < size; ++i) file[at + i] = static_cast<char>(value >> (8 * i) & 0xff);
}

/// Calls change for each part of a zip file's bytes, with its name and the
/// offsets of its entry in the central directory and of its local header.
void ForEachZipEntry(std::string& file,
                     const std::function<void(const std::string&, std::size_t, std::size_t)>& change) {
  const std::size_t end = file.rfind(std::string("PK\x05\x06", 4));
  ASSERT_NE(end, std::string::npos);
  for (std::size_t entry = ZipField(file, end + 16, 4), n = ZipField(file, end + 10, 2); n > 0; --n) {
    ASSERT_EQ(file.compare(entry, 4, std::string("PK\x01\x02", 4)), 0);
    const std::size_t nameLength = ZipField(file, entry + 28, 2);
    change(file.substr(entry + 46, nameLength), entry, ZipField(file, entry + 42, 4));
    entry += 46 + nameLength + ZipField(file, entry + 30, 2) + ZipField(file, entry + 32, 2);
  }
}

/// A template package of the fixture's parts and more, each added part of
/// that many zero bytes (a few kilobytes packed). With a lie, each added
/// part's stated size is put at 100 bytes, in the central directory and in
/// its local header, as a damaged or crafted file may have it.
void WriteCraftedPackage(const std::string& path, int parts, std::size_t bytes, bool lie) {
  std::set<std::string> added;
  for (int i = 1; i <= parts; ++i) added.insert("word/media/image" + std::to_string(i) + ".png");
  const std::string zeros(bytes, '\0');
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  std::map<std::string, const std::string*> package;
  const std::map<std::string, std::string> fixture = testing::DocxFixture().Parts();
  for (const auto& [name, content] : fixture) package[name] = &content;
  for (const std::string& name : added) package[name] = &zeros;
  for (const auto& [name, content] : package) {
    const zip_int64_t index = zip_file_add(
        archive, name.c_str(), zip_source_buffer(archive, content->data(), content->size(), 0), ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0);
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  ASSERT_EQ(zip_close(archive), 0);
  if (!lie) return;
  std::string file = TempFolder::Get(path);
  ForEachZipEntry(file, [&](const std::string& name, std::size_t central, std::size_t local) {
    if (added.count(name) == 0) return;
    SetZipField(file, central + 24, 4, 100);
    SetZipField(file, local + 22, 4, 100);
  });
  TempFolder::Put(path, file);
}

// A damaged template is refused after reading no more than a bounded
// amount, whatever sizes it states, and the message names it and says why.
TEST(WordInstalled, RefusesADamagedTemplateByNameAndReason) {
  constexpr std::size_t kMegabyte = 1 << 20;
  struct Case {
    const char* what;
    int parts;
    std::size_t bytes;
    bool lie;
    const char* reason;
  } cases[] = {
      {"one part too large, said to be small", 1, 9 * kMegabyte, true,
       "its part word/media/image1.png unpacks to more than 8 MB"},
      {"one part too large, said so", 1, 9 * kMegabyte, false,
       "its part word/media/image1.png unpacks to more than 8 MB"},
      {"parts too large together, said to be small", 3, 6 * kMegabyte, true,
       "its parts unpack to more than 16 MB"},
      {"too many parts", 1000, 0, false, "it holds more than 1000 parts"},
      {"within every bound", 2, kMegabyte, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    testing::DocxFixture docx;
    for (const auto& name : WordTemplateNames()) docx.Write(f.program / ("Templates/" + name + ".docx"));
    WriteCraftedPackage(f.program / "Templates/Notes.docx", c.parts, c.bytes, c.lie);
    EXPECT_LT(fs::file_size(f.program / "Templates/Notes.docx"), 1024 * 1024u);
    const auto unusable = FirstUnusableTemplate();
    if (c.reason == nullptr) {
      EXPECT_FALSE(unusable.has_value()) << unusable->reason;
      continue;
    }
    ASSERT_TRUE(unusable.has_value());
    EXPECT_EQ(unusable->name, "Notes");
    EXPECT_EQ(unusable->reason, std::string("The file is not a Word document (") + c.reason + ")");
  }
}

// A template damaged in another way is refused in the program's words, the
// damaged part named, never in the zip library's.
TEST(WordInstalled, SaysWhyADamagedTemplateIsNoDocumentInItsOwnWords) {
  const std::string document = "word/document.xml";
  // Each damage is done to the bytes of a good template.
  const auto inDocumentPart = [document](std::function<void(std::string&, std::size_t, std::size_t)> damage) {
    return [document, damage](std::string& file) {
      ForEachZipEntry(file, [&](const std::string& name, std::size_t central, std::size_t local) {
        if (name == document) damage(file, central, local);
      });
    };
  };
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  } cases[] = {
      {"plain text", [](std::string& file) { file = "notes template"; },
       "it is not a zip archive, as every Word document is"},
      {"its first half", [](std::string& file) { file.resize(file.size() / 2); },
       "it is not a zip archive, as every Word document is"},
      {"a part's packed bytes overwritten",
       inDocumentPart([](std::string& file, std::size_t central, std::size_t local) {
         const std::size_t data = local + 30 + ZipField(file, local + 26, 2) + ZipField(file, local + 28, 2);
         for (std::size_t i = 2; i + 2 < ZipField(file, central + 20, 4); ++i) file[data + i] = '\xff';
       }),
       "its part word/document.xml is damaged and cannot be unpacked"},
      {"a part packed by an unknown method",
       inDocumentPart([](std::string& file, std::size_t central, std::size_t local) {
         SetZipField(file, central + 10, 2, 97);
         SetZipField(file, local + 8, 2, 97);
       }),
       "its part word/document.xml is packed in a way that Quorvel Pro cannot unpack"},
      {"an encrypted part",
       inDocumentPart([](std::string& file, std::size_t central, std::size_t local) {
         SetZipField(file, central + 8, 2, ZipField(file, central + 8, 2) | 1);
         SetZipField(file, local + 6, 2, ZipField(file, local + 6, 2) | 1);
       }),
       "its part word/document.xml is encrypted"},
      {"more parts listed than there are",
       [](std::string& file) {
         const std::size_t end = file.rfind(std::string("PK\x05\x06", 4));
         SetZipField(file, end + 8, 2, ZipField(file, end + 8, 2) + 1);
         SetZipField(file, end + 10, 2, ZipField(file, end + 10, 2) + 1);
       },
       "its list of parts is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyFixture f;
    testing::DocxFixture docx;
    for (const auto& name : WordTemplateNames()) docx.Write(f.program / ("Templates/" + name + ".docx"));
    const std::string path = f.program / "Templates/Notes.docx";
    std::string file = TempFolder::Get(path);
    c.damage(file);
    TempFolder::Put(path, file);
    const auto unusable = FirstUnusableTemplate();
    ASSERT_TRUE(unusable.has_value());
    EXPECT_EQ(unusable->name, "Notes");
    EXPECT_EQ(unusable->reason, std::string("The file is not a Word document (") + c.reason + ")");
  }
}

TEST(WordAlreadyRunning, SeesTheLockFilesBesideTheDocuments) {
  struct Case {
    const char* lock;
    bool running;
  } cases[] = {
      {".~lock.04 - Bill.docx#", true},
      {"~$04 - Bill.docx", true},
      {"~$ - Bill.docx", true},
      {".~lock.12 - Notes.docx#", false},
      {"~$12 - Notes.docx", false},
      {"04 - Bill.docx", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.Write(c.lock, "");
    EXPECT_EQ(WordAlreadyRunning(folder.Path(), {"01 - N252.docx", "04 - Bill.docx"}), c.running) << c.lock;
  }
}

}  // namespace
}  // namespace qv
