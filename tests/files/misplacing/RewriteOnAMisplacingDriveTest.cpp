// A file written again from its start, where it stands, on a drive that
// misplaces such a write made through the opening that wrote the file, as
// FAT through fusefat does for a file of one cluster or less, answering
// that it went well: RewriteOpenFile leaves the file holding what it was
// given, or says that the drive did not keep it; CheckFileHolds tells a
// file that holds what was written from one that does not, reading the
// very file. A file read back only through the opening that wrote it is
// taken as holding what that opening reads only on a drive that keeps what
// one opening writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "files/mdFileIO.h"
#include "files/mdFileIOInternals.h"
#include "files/mdSaveFile.h"
#include "support/TempFolder.h"
#include "support/misplacing/MisplacingDrive.h"

namespace qv {
namespace {

using testing::MisplacingDrive;
using testing::TempFolder;

/// Bytes of a size, each telling where it stands, unlike those of another
/// fill.
std::string Bytes(std::size_t size, char fill) {
  std::string bytes(size, fill);
  for (std::size_t i = 0; i < size; i += 7) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

/// A new file at path, holding bytes written through the descriptor
/// answered, which is open for reading and writing.
int Made(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

/// What a file holds before and after it is written again.
const struct Sizes {
  std::size_t first, then;
  bool misplaced;  // whether the drive misplaces the rewrite
} kSizes[] = {
    {100, 100, true},     {2897, 3013, true},  // a template, then the document it becomes
    {3000, 20000, true},  {4096, 5000, true},  // a file of one cluster, whole
    {2000, 1000, true},   {4097, 4097, false},  {5000, 3000, false},
};

// The drive itself: a write made again from the start, through the
// opening that wrote a file of one cluster or less, lands after what the
// file holds, and is answered as made; through a new opening, or of a
// larger file, it is made as asked.
TEST(MisplacingDrive, MisplacesARewriteThroughTheOpeningThatWroteAFileOfOneCluster) {
  for (const Sizes& sizes : kSizes) {
    for (const bool throughANewOpening : {false, true}) {
      SCOPED_TRACE(std::to_string(sizes.first) + " then " + std::to_string(sizes.then) +
                   (throughANewOpening ? ", through a new opening" : ""));
      TempFolder folder;
      const std::string path = folder / "file", first = Bytes(sizes.first, 'A'), then = Bytes(sizes.then, 'b');
      MisplacingDrive drive;
      const int fd = Made(path, first);
      ASSERT_GE(fd, 0);
      const int writer = throughANewOpening ? ::open(path.c_str(), O_WRONLY | O_CLOEXEC) : fd;
      ASSERT_EQ(::lseek(writer, 0, SEEK_SET), 0);
      EXPECT_EQ(::write(writer, then.data(), then.size()), static_cast<ssize_t>(then.size()));
      ASSERT_EQ(::ftruncate(writer, static_cast<off_t>(then.size())), 0);
      if (writer != fd) ::close(writer);
      ::close(fd);
      const bool misplaced = sizes.misplaced && !throughANewOpening;
      EXPECT_EQ(drive.Misplaced(), misplaced ? 1 : 0);
      const std::string held = TempFolder::Get(path);
      EXPECT_EQ(held.size(), then.size());
      EXPECT_EQ(held == then, !misplaced);
      if (misplaced) {
        EXPECT_EQ(held, (first + then).substr(0, then.size()));
      }
    }
  }
}

TEST(RewriteOpenFile, AFileWrittenAgainOnAMisplacingDriveHoldsWhatItWasGiven) {
  for (const Sizes& sizes : kSizes) {
    SCOPED_TRACE(std::to_string(sizes.first) + " then " + std::to_string(sizes.then));
    TempFolder folder;
    const std::string path = folder / "file", then = Bytes(sizes.then, 'b');
    MisplacingDrive drive;
    const int fd = Made(path, Bytes(sizes.first, 'A'));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(RewriteOpenFile(fd, path, then), std::nullopt);
    // Again, through the same descriptor: the file was written through
    // another opening since.
    EXPECT_EQ(RewriteOpenFile(fd, path, then + "more"), std::nullopt);
    ::close(fd);
    EXPECT_EQ(drive.Misplaced(), 0);
    EXPECT_TRUE(TempFolder::Get(path) == then + "more");
  }
}

TEST(RewriteOpenFile, AFileThatNoOpeningWritesAgainRightFailsSayingTheDriveDidNotKeepIt) {
  for (const Sizes& sizes : kSizes) {
    SCOPED_TRACE(std::to_string(sizes.first) + " then " + std::to_string(sizes.then));
    TempFolder folder;
    const std::string path = folder / "file", then = Bytes(sizes.then, 'b');
    MisplacingDrive drive(MisplacingDrive::Openings::kEvery);
    const int fd = Made(path, Bytes(sizes.first, 'A'));
    ASSERT_GE(fd, 0);
    const auto failure = RewriteOpenFile(fd, path, then);
    ::close(fd);
    EXPECT_EQ(drive.Misplaced(), sizes.misplaced ? 1 : 0);
    EXPECT_EQ(failure.has_value(), sizes.misplaced);
    if (failure) {
      EXPECT_EQ(failure->number, EIO);
      EXPECT_NE(failure->description.find("the drive did not keep what was written"), std::string::npos)
          << failure->description;
    }
    EXPECT_EQ(TempFolder::Get(path) == then, !sizes.misplaced);
  }
}

// The file is read back as the drive gives it, through a new opening of the
// very file that was written, whatever has its name by now: another file
// renamed over it, or none.
TEST(CheckFileHolds, TellsAFileThatHoldsWhatWasWrittenFromOneThatDoesNot) {
  const std::string first = Bytes(3000, 'A'), then = Bytes(3500, 'b');
  const struct {
    const char* what;
    void (*rename)(const TempFolder& folder);
  } names[] = {
      {"at its name", [](const TempFolder&) {}},
      {"another file renamed over its name",
       [](const TempFolder& folder) {
         folder.Write("other", Bytes(3500, 'b'));
         ASSERT_EQ(::rename((folder / "other").c_str(), (folder / "file").c_str()), 0);
       }},
      {"its name removed", [](const TempFolder& folder) { ASSERT_EQ(::unlink((folder / "file").c_str()), 0); }},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.what);
    TempFolder folder;
    const std::string path = folder / "file";
    int fd = -1;
    {
      // Written again through the opening that wrote it: misplaced.
      MisplacingDrive drive;
      fd = Made(path, first);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
      ASSERT_EQ(::write(fd, then.data(), then.size()), static_cast<ssize_t>(then.size()));
      ASSERT_EQ(drive.Misplaced(), 1);
    }
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(then.size())), 0);
    ASSERT_EQ(::fsync(fd), 0);
    name.rename(folder);
    const std::string held = (first + then).substr(0, then.size());
    EXPECT_EQ(CheckFileHolds(fd, held), std::nullopt);
    for (const std::string& other : {then, held.substr(0, held.size() - 1), held + "x", std::string()}) {
      const auto failure = CheckFileHolds(fd, other);
      ASSERT_TRUE(failure.has_value()) << other.size();
      EXPECT_EQ(failure->number, EIO);
      EXPECT_NE(failure->description.find("the drive did not keep what was written"), std::string::npos);
    }
    ::close(fd);
  }
}

// Which drives keep what is written through one opening of a file, so that
// a read through that opening shows what the file holds: every file system
// of the kernel's; in user space, those on a block device and ntfs-3g and
// exfat-fuse however they are mounted; not FAT through fusefat, nor any
// other in user space, nor one whose type the mount table does not give.
TEST(KeepsOneOpeningsWrites, EveryKernelFileSystemAndTheUserSpaceOnesKnownToKeepIt) {
  constexpr unsigned long kExt4 = 0xEF53, kTmpfs = 0x01021994, kNfs = 0x6969, kFuse = 0x65735546;
  const struct {
    unsigned long type;
    const char* mountType;
    bool keeps;
  } cases[] = {
      {kExt4, "ext4", true},
      {kTmpfs, "tmpfs", true},
      {kNfs, "nfs4", true},
      {kExt4, "", true},
      {kFuse, "fuseblk", true},
      {kFuse, "fuse.ntfs-3g", true},
      {kFuse, "fuse.lowntfs-3g", true},
      {kFuse, "fuse.exfat", true},
      {kFuse, "fuse.exfat-fuse", true},
      {kFuse, "fuse.fusefat", false},
      {kFuse, "fuse", false},
      {kFuse, "fuse.sshfs", false},
      {kFuse, "fuseblk.fusefat", false},
      {kFuse, "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileio::KeepsOneOpeningsWritesOn(c.type, c.mountType), c.keeps) << c.type << " " << c.mountType;
  // A folder kept in memory by the kernel keeps it; the test seam stands for
  // a drive that does not.
  TempFolder folder(TempFolder::MemoryBacked());
  const int fd = Made(folder / "file", "held");
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(fileio::KeepsOneOpeningsWrites(fd, folder / "file"));
  SetFileFaultHook([](std::string_view step, const std::string&) {
    return step == "keeps one opening's writes" ? EIO : 0;
  });
  EXPECT_FALSE(fileio::KeepsOneOpeningsWrites(fd, folder / "file"));
  SetFileFaultHook(nullptr);
  ::close(fd);
}

/// While one lives, no new opening of a file can be had (each is refused
/// for its access), and, unless keeps, the file's drive is one not known to
/// keep what one opening writes.
class NoNewOpening {
 public:
  explicit NoNewOpening(bool keeps) {
    SetFileFaultHook([keeps](std::string_view step, const std::string&) {
      if (step == "open again") return EACCES;
      return step == "keeps one opening's writes" && !keeps ? EIO : 0;
    });
  }
  ~NoNewOpening() { SetFileFaultHook(nullptr); }
  NoNewOpening(const NoNewOpening&) = delete;
  NoNewOpening& operator=(const NoNewOpening&) = delete;
};

// A file written again through the opening that wrote it, of which no new
// opening can be had, so that it is read back through that opening alone:
// by RewriteOpenFile, which writes it, and by CheckFileHolds, once it is
// written. On a drive that answers such a read with what the opening wrote,
// wherever it landed (as fusefat may), and is not known to keep what one
// opening writes, what it reads shows nothing: each fails, saying that the
// file could not be checked, even where the file holds what was written (a
// file larger than a cluster). On a drive that keeps what one opening
// writes, what it reads is what the file holds.
TEST(ReadBackThroughTheWriter, ShowsWhatTheFileHoldsOnlyOnADriveThatKeepsWhatOneOpeningWrites) {
  const std::string kNotChecked =
      "the file could be read back only through the opening that wrote it, which this drive may answer from what "
      "was written rather than from the disk, so it could not be checked";
  for (const bool keeps : {true, false}) {
    for (const bool rewrite : {true, false}) {
      for (const std::size_t size : {std::size_t{2000}, std::size_t{6000}}) {
        SCOPED_TRACE(std::string(rewrite ? "RewriteOpenFile" : "CheckFileHolds") + ", " + std::to_string(size) +
                     (keeps ? ", on a drive that keeps what one opening writes" : ", on a drive like fusefat"));
        TempFolder folder;
        const std::string path = folder / "file", then = Bytes(size + 100, 'b');
        std::optional<MisplacingDrive> drive;
        if (!keeps) drive.emplace(MisplacingDrive::Openings::kTheOneThatWrote, MisplacingDrive::Reads::kWhatItWrote);
        const int fd = Made(path, Bytes(size, 'A'));
        ASSERT_GE(fd, 0);
        std::optional<FileError> failure;
        {
          const NoNewOpening noNewOpening(keeps);
          if (rewrite) {
            failure = RewriteOpenFile(fd, path, then);
          } else {
            ASSERT_EQ(::pwrite(fd, then.data(), then.size(), 0), static_cast<ssize_t>(then.size()));
            failure = CheckFileHolds(fd, then);
          }
        }
        ::close(fd);
        const bool misplaced = drive && drive->Misplaced() > 0;
        drive.reset();
        EXPECT_EQ(misplaced, !keeps && size <= 4096);
        EXPECT_EQ(TempFolder::Get(path) == then, !misplaced);
        EXPECT_EQ(failure.has_value(), !keeps);
        if (failure) {
          EXPECT_EQ(failure->number, EIO);
          EXPECT_NE(failure->description.find(kNotChecked), std::string::npos) << failure->description;
        }
      }
    }
  }
}

// A file written where it stands (one of two names, which a save keeps):
// its earlier content kept in its safety copy, then the new content written
// first byte last. Where only the opening that wrote the file misplaces
// such a write (fusefat), the save is made right; where every opening does,
// it is never said to be made: it fails saying that the drive did not keep
// what was written, and the earlier content is whole in the file or in its
// copy.
TEST(RewriteFirstByteLast, AFileWrittenWhereItStandsOnAMisplacingDriveIsSavedRightOrNotAtAll) {
  for (const auto openings : {MisplacingDrive::Openings::kTheOneThatWrote, MisplacingDrive::Openings::kEvery}) {
    for (const std::size_t size : {std::size_t{300}, std::size_t{3000}, std::size_t{6000}}) {
      const bool every = openings == MisplacingDrive::Openings::kEvery;
      SCOPED_TRACE(std::to_string(size) + (every ? ", every opening misplacing" : ""));
      TempFolder folder;
      const std::string path = folder / "Smith.re1", second = folder / "Second.re1", copy = path + "a";
      const std::string earlier = Bytes(size, 'e'), text = Bytes(size + 50, 't');
      folder.Write("Smith.re1", earlier);
      ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
      std::optional<FileError> failure;
      int misplaced = 0;
      {
        MisplacingDrive drive(openings);
        failure = SaveFile(path, text, copy);
        misplaced = drive.Misplaced();
      }
      EXPECT_EQ(TempFolder::Get(second), TempFolder::Get(path)) << "one file, of two names";
      if (!every || size > 4096) {
        EXPECT_EQ(failure, std::nullopt) << failure->description;
        EXPECT_EQ(misplaced, 0);
        EXPECT_EQ(TempFolder::Get(path), text);
        EXPECT_EQ(folder.Names(), "Second.re1|Smith.re1");
        continue;
      }
      ASSERT_TRUE(failure.has_value());
      EXPECT_GT(misplaced, 0);
      EXPECT_EQ(failure->number, EIO);
      EXPECT_NE(failure->description.find("the drive did not keep what was written"), std::string::npos)
          << failure->description;
      EXPECT_TRUE(TempFolder::Get(path) == earlier || TempFolder::Get(copy) == earlier) << failure->description;
    }
  }
}

}  // namespace
}  // namespace qv
