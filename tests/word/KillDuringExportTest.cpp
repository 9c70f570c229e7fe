// An export killed at any step leaves every document whole: the one an
// earlier export wrote, or the new one, never a blank template or a mix;
// and the next export into the folder clears what the killed one left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "files/mdFileIO.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportToWord.h"
#include "word/mdProgramWordWriters.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr std::uint32_t kSeed = 20240517;
constexpr int kRounds = 20;

/// The sample bill, told apart by the place given: its court, file name
/// and narrative, which most documents print.
std::shared_ptr<clsPROBill> SampleBill(const std::string& place) {
  auto bill = std::make_shared<clsPROBill>();
  if (!bill->LoadXML(std::string(QV_TEST_DATA_DIR) + "/golden/usual.re1")) return nullptr;
  bill->Court("IN THE COUNTY COURT AT " + place);
  bill->path("/bills/" + place + ".re1");
  bill->Narrative("The claim was issued at " + place + ".");
  return bill;
}

ExportToWordRun EveryDocument(GenerationEngine& engine, const std::shared_ptr<clsPROBill>& bill,
                              const std::string& folder) {
  ExportToWordRun run;
  run.engine = &engine;
  run.bill = bill;
  run.folder = folder;
  run.writers = ProgramWordWriters();
  run.ticks.fill(true);
  run.ticks[static_cast<std::size_t>(ExportBox::BasedOnEstimate)] = false;  // one basis
  return run;
}

/// The documents of a folder by name, and the names of its other files.
struct FolderContent {
  std::map<std::string, std::string> documents;
  std::vector<std::string> others;
};

FolderContent Read(const TempFolder& folder) {
  FolderContent content;
  for (const auto& e : fs::directory_iterator(folder.Path())) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".docx") && name.front() != '.')
      content.documents[name] = TempFolder::Get(e.path().string());
    else
      content.others.push_back(name);
  }
  return content;
}

/// Exports every document of the sample bill with that court into folder,
/// in this process; the steps it took there, as the file layer's test seam
/// is told of them (the making of each document's copy, its reading,
/// writing, flushing and renaming).
int ExportInto(const std::string& court, const TempFolder& folder) {
  GenerationEngine engine;
  int steps = 0;
  SetFileFaultHook([&](std::string_view, const std::string& path) {
    steps += path.starts_with(folder.Path() + "/");
    return 0;
  });
  const ExportToWordOutcome outcome = RunExportToWord(EveryDocument(engine, SampleBill(court), folder.Path()));
  SetFileFaultHook(nullptr);
  EXPECT_TRUE(outcome.failed.empty());
  return steps;
}

// The export is killed before each step it takes in the folder in turn,
// from the first to after the last, wherever the machine's load puts it in
// time: the child process kills itself when it stands at that step.
TEST(KillDuringExport, EveryDocumentIsTheEarlierOrTheNewOneWhole) {
  testing::FakeContext fake;
  // A process killed is not a machine stopped: the files may live in memory.
  TempFolder program(TempFolder::MemoryBacked()), exports(TempFolder::MemoryBacked()),
      fresh(TempFolder::MemoryBacked()), data(TempFolder::MemoryBacked());
  fake.context.ProgramFolder = program.Path();
  fake.context.DataFolder = data.Path();
  fs::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");

  // What the folder holds before (an export of the bill as it was) and
  // what the export writes (into a folder of its own, over the same earlier
  // documents, so that it passes through the same steps).
  ExportInto("YORK", exports);
  const FolderContent earlier = Read(exports);
  for (const auto& [name, bytes] : earlier.documents) fresh.Write(name, bytes);
  const int steps = ExportInto("LEEDS", fresh);
  const FolderContent written = Read(fresh);
  ASSERT_EQ(earlier.documents.size(), 17u);
  ASSERT_EQ(written.documents.size(), 17u);
  ASSERT_GE(steps, 17 * 2);
  int apart = 0;
  for (const auto& [name, bytes] : written.documents) apart += bytes != earlier.documents.at(name);
  ASSERT_GE(apart, 10) << "the two exports are too much alike";

  // Every step's kind (and the end) is reached: a round for each step of
  // a few documents at the start, then steps spread over the rest.
  std::mt19937 random(kSeed);
  std::vector<int> killAt;
  for (int step = 0; step < 12 && step < steps; ++step) killAt.push_back(step);
  while (static_cast<int>(killAt.size()) < kRounds - 1)
    killAt.push_back(std::uniform_int_distribution<int>(12, steps - 1)(random));
  killAt.push_back(steps);  // not killed until the export is over
  int finished = 0, replaced = 0, kept = 0;
  for (const int at : killAt) {
    SCOPED_TRACE("killed at step " + std::to_string(at) + " of " + std::to_string(steps));
    // Every round starts from the earlier documents, and from the
    // temporary files of the rounds before.
    for (const auto& [name, bytes] : earlier.documents) exports.Write(name, bytes);
    auto bill = SampleBill("LEEDS");
    ASSERT_TRUE(bill);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      int step = 0;
      SetFileFaultHook([&](std::string_view, const std::string& path) {
        if (path.starts_with(exports.Path() + "/") && step++ == at) ::kill(::getpid(), SIGKILL);
        return 0;
      });
      GenerationEngine engine;
      RunExportToWord(EveryDocument(engine, bill, exports.Path()));
      const char done = 1;
      if (::write(fds[1], &done, 1) != 1) _exit(4);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    // Told the export is over, or its end when the child is killed.
    char done = 0;
    finished += ::read(fds[0], &done, 1) == 1;
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the exporting child ended by itself, status " << status;

    const FolderContent now = Read(exports);
    ASSERT_EQ(now.documents.size(), 17u);
    int newOnes = 0;
    for (const auto& [name, bytes] : now.documents) {
      const bool isEarlier = bytes == earlier.documents.at(name);
      const bool isNew = bytes == written.documents.at(name);
      ASSERT_TRUE(isEarlier || isNew) << name << " is neither document (" << bytes.size() << " bytes)";
      newOnes += isNew && !isEarlier;
      replaced += isNew && !isEarlier;
      kept += isEarlier && !isNew;
    }
    if (at == 0) {
      EXPECT_EQ(newOnes, 0);
    }
    if (at == steps) {
      EXPECT_EQ(newOnes, apart);
    }
    for (const std::string& other : now.others) ASSERT_EQ(other.front(), '.') << other << " in the export folder";
  }
  EXPECT_EQ(finished, 1);
  // The kills fell both before documents were replaced and after.
  EXPECT_GT(replaced, 0);
  EXPECT_GT(kept, 0);

  // The next export finds what was left and clears it.
  ExportInto("LEEDS", exports);
  const FolderContent after = Read(exports);
  EXPECT_EQ(after.others, std::vector<std::string>{});
  for (const auto& [name, bytes] : after.documents)
    EXPECT_TRUE(bytes == written.documents.at(name)) << name;
}

}  // namespace
}  // namespace qv
