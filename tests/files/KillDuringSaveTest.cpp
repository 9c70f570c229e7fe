// A save killed at any moment leaves the bill's file whole: the text before
// the save or the text after it, never a mix, an empty file or none; a
// safety copy left beside it is whole too; and what a killed save leaves
// in the folder goes with the next save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "model/entities/clsPROBill.h"
#include "services/Windows1252.h"
#include "support/FakeServices.h"
#include "support/RandomBill.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

constexpr std::uint32_t kSeed = 20261212;
constexpr int kEntries = 800;
// A child saves at most this many times, then waits to be killed.
constexpr int kMostSaves = 40;

std::optional<std::string> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// The bytes of the bill's file after n saves, as hashes, found by saving a
// bill made from the same seed n times.
class SavedTexts {
 public:
  SavedTexts(const std::string& path, int saves) {
    testing::FakeContext fake;
    auto bill = testing::RandomBill(kSeed).Make(kEntries);
    hashes_.push_back(std::hash<std::string>{}(Windows1252::FromUtf8(bill->XMLOutput())));
    bill->path(path);
    for (int n = 1; n <= saves; ++n) {
      if (!bill->SaveXML(path)) throw std::runtime_error("the bill could not be saved");
      hashes_.push_back(std::hash<std::string>{}(*FileBytes(path)));
    }
    std::remove(path.c_str());
  }
  int Known() const { return static_cast<int>(hashes_.size()) - 1; }
  /// The number of saves whose text has this hash, or -1.
  int SavesOf(std::size_t hash) const {
    for (std::size_t n = 0; n < hashes_.size(); ++n)
      if (hashes_[n] == hash) return static_cast<int>(n);
    return -1;
  }

 private:
  std::vector<std::size_t> hashes_;
};

// The child: saves the bill again and again, telling the parent after each
// save.
[[noreturn]] void SaveForever(clsPROBill& bill, const std::string& path, int pipeOut) {
  bill.path(path);
  for (int n = 0; n < kMostSaves; ++n) {
    if (!bill.SaveXML(path)) _exit(3);
    const char tick = 1;
    if (::write(pipeOut, &tick, 1) != 1) _exit(4);
  }
  for (;;) ::pause();
}

TEST(KillDuringSave, TheFileIsAlwaysTheOldOrTheNewText) {
  // A process killed is not a machine stopped: flushing to disk plays no
  // part, so the files may live in memory.
  testing::TempFolder folder(testing::TempFolder::MemoryBacked());
  const std::string path = folder.Path() + "/bill.re1";
  const SavedTexts texts(path, kMostSaves);
  std::mt19937 random(kSeed);
  // The bill is made once; each child, forked, saves its own copy of it.
  testing::FakeContext fake;
  auto bill = testing::RandomBill(kSeed).Make(kEntries);
  const std::string unsaved = Windows1252::FromUtf8(bill->XMLOutput());

  int total = 0, inFlight = 0, leftBehind = 0;
  // The longest wait before a kill; it grows while rounds end before the
  // first save is done, so that a slow or busy machine still sees kills
  // between saves as well as inside them.
  int longestWaitMicroseconds = 100000;
  for (int kill = 0; kill < 200; ++kill) {
    // Each round starts from the bill as it stands before any save.
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << unsaved;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(*bill, path, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, longestWaitMicroseconds)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself, status " << status;
    int saves = 0;
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) saves += static_cast<int>(n);
    ::close(fds[0]);

    const auto bytes = FileBytes(path);
    ASSERT_TRUE(bytes.has_value()) << "round " << kill << ": the bill's file is missing";
    // Reported saves are whole; the save in flight may or may not have
    // reached the file.
    ASSERT_LE(saves, texts.Known());
    const int found = texts.SavesOf(std::hash<std::string>{}(*bytes));
    ASSERT_TRUE(found == saves || found == saves + 1)
        << "round " << kill << ": after " << saves << " saves the file holds "
        << (found < 0 ? "a text no save wrote" : std::to_string(found) + " saves") << " (" << bytes->size()
        << " bytes)";
    if (const auto copy = FileBytes(path + "a")) {
      const int copied = texts.SavesOf(std::hash<std::string>{}(*copy));
      ASSERT_GE(copied, 0) << "round " << kill << ": the safety copy is not a whole bill";
    }
    std::remove((path + "a").c_str());
    leftBehind += folder.Names() != "bill.re1";
    total += saves;
    if (saves == 0 && longestWaitMicroseconds < 2000000) longestWaitMicroseconds += longestWaitMicroseconds / 4;
    if (saves > 8 && longestWaitMicroseconds > 20000) longestWaitMicroseconds -= longestWaitMicroseconds / 4;
    inFlight += found == saves + 1;
  }
  // Some kills must have fallen after whole saves.
  EXPECT_GT(total + inFlight, 0);
  // The next save clears what the last kill left.
  bill->path(path);
  ASSERT_TRUE(bill->SaveXML(path));
  EXPECT_EQ(folder.Names(), "bill.re1");
  RecordProperty("left_behind", leftBehind);
}

}  // namespace
}  // namespace qv
