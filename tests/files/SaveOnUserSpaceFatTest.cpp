// A bill on FAT mounted through FUSE (fusefat), whose driver keeps no
// owner, bits or extended attributes of a file's own, refuses a cut that
// does not make a file shorter, takes no write into a file once emptied,
// and gives wrong bytes read back through the descriptor written through:
// every save of it holds, whatever the new content's length, and its
// owner's save replaces it whole as on any other disk.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "support/UserSpaceFat.h"

namespace qv {
namespace {

using testing::Boxes;
using testing::FakeContext;
using testing::TempFolder;
using testing::UserSpaceFat;

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Its owner saves the bill again and again, longer, as long and shorter:
// each save replaces it by a new file, as on any disk (the mount gives the
// new file all that the old one had), and leaves nothing beside it.
TEST(SaveOnUserSpaceFat, TheOwnersSaveReplacesTheBillWhole) {
  FakeContext fake;
  TempFolder dir;
  const std::string bill = dir / "Smith.re1";
  TempFolder::Put(bill, std::string(2000, 'o'));
  UserSpaceFat fat;
  for (const std::size_t length : {2500, 3000, 3500, 3500, 1000}) {
    SCOPED_TRACE(length);
    const std::string text(length, static_cast<char>('a' + length % 26));
    const ino_t before = InodeOf(bill);
    EXPECT_TRUE(WriteTextDocument(text, bill, true));
    EXPECT_EQ(TempFolder::Get(bill), text);
    EXPECT_NE(InodeOf(bill), before) << "written where it stands";
    EXPECT_EQ(dir.Names(), "Smith.re1");
  }
  EXPECT_EQ(Boxes(fake), "");
}

// A bill that must be written where it stands (here for its second name)
// is written over from its start and cut only where it was longer: a save
// that makes it longer, one of the same length and a shorter one all hold,
// and leave no safety copy. Where the write fails part way, the earlier
// content goes back in the same way, and the copy with it.
TEST(SaveOnUserSpaceFat, ABillWrittenWhereItStandsIsCutOnlyWhereItWasLonger) {
  TempFolder dir;
  const std::string bill = dir / "Smith.re1", second = dir / "Second.re1";
  const struct {
    std::size_t old, text;
  } lengths[] = {{3000, 5000}, {4000, 4000}, {5000, 3000}};
  // Failing part way through the write, or once it is written and cut.
  for (const std::string failing : {"", "write", "sync"}) {
    const bool fails = !failing.empty();
    for (const auto& l : lengths) {
      SCOPED_TRACE(std::to_string(l.old) + " to " + std::to_string(l.text) + (fails ? ", failing at " + failing : ""));
      FakeContext fake;
      std::filesystem::remove(second);
      const std::string old(l.old, 'o'), text(l.text, 'n');
      TempFolder::Put(bill, old);
      ASSERT_EQ(::link(bill.c_str(), second.c_str()), 0);
      {
        // Once: the earlier content written back is flushed.
        bool failed = false;
        UserSpaceFat fat([&](std::string_view step, const std::string& path) {
          if (!fails || failed || step != failing || path != bill) return 0;
          failed = true;
          return EIO;
        });
        EXPECT_EQ(WriteTextDocument(text, bill, true), !fails);
      }
      const std::string now = fails ? old : text;
      EXPECT_EQ(TempFolder::Get(bill), now);
      EXPECT_EQ(TempFolder::Get(second), now);
      EXPECT_EQ(dir.Names(), "Second.re1|Smith.re1");
      EXPECT_EQ(Boxes(fake), fails ? "File Not Saved|There was a problem writing to the following path:\r\n\r\n" +
                                         bill + "\r\n\r\nThe error reported is:\r\n\r\n" + std::to_string(EIO) +
                                         " - " + std::generic_category().message(EIO) + "\n"
                                   : "");
    }
  }
}

// A file held open is made to hold any content in turn, longer, as long,
// shorter and nothing, each read whole through another opening of it.
TEST(SaveOnUserSpaceFat, AnOpenFileIsRewrittenToAnyLength) {
  TempFolder dir;
  const std::string path = dir.Write("copy.docx", "template");
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  UserSpaceFat fat;
  for (const std::string bytes : {"a longer document", "the same length!!", "short", ""}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(RewriteOpenFile(fd, path, bytes));
    EXPECT_EQ(TempFolder::Get(path), bytes);
  }
  ::close(fd);
}

}  // namespace
}  // namespace qv
