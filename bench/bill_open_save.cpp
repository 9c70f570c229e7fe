// Opening and saving large bills, against a bare parse and serialisation of
// the same text, and adopting and walking a long list.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "model/entities/clsPROBill.h"
#include "model/document/mdXMLControl.h"
#include "services/mdTextDocumentHandling.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::BillBuilder;
using qv::testing::FakeContext;
using qv::testing::TempFolder;

// A bill of about `entries` entries: one part, steps of ten attendances and
// a disbursement, parties with attendances, and documents items.
std::string MakeBillText(long entries) {
  FakeContext ctx;
  BillBuilder b;
  auto group = b.Group("A", "Partner", "250.00");
  auto fe1 = b.FeeEarner("JS", group);
  auto fe2 = b.FeeEarner("AB", group);
  auto part = b.Part("Costs");
  long made = 0;
  long step = 0;
  while (made < entries) {
    auto s = b.Step(part, "12/03/2011", "Step " + std::to_string(++step));
    for (int i = 0; i < 10 && made < entries; ++i, ++made)
      b.Attendance(s, i % 2 ? fe1 : fe2, "00:12", "Perusing and considering letter");
    if (made < entries) {
      b.Disbursement(s, "100.00", "20.00", "Court fee");
      ++made;
    }
    if (step % 20 == 0 && made < entries) {
      auto party = b.Party(part, "Party " + std::to_string(step));
      for (int i = 0; i < 5 && made < entries; ++i, ++made) b.Attendance(party, fe1, "00:06", "Letter out");
    }
    if (step % 4 == 0 && made < entries) {
      b.DocumentsItem(part, fe2, "01:00", "Drafting");
      ++made;
    }
  }
  return b.Bill().XMLOutput();
}

// The bills made for the run, removed at its end.
struct BillFiles {
  std::map<long, std::string> paths;
  ~BillFiles() {
    std::error_code ec;
    for (const auto& [n, path] : paths) fs::remove(path, ec);
  }
};

// One file per size, made once per run.
const std::string& BillFile(long entries) {
  static BillFiles billFiles;
  auto& files = billFiles.paths;
  auto it = files.find(entries);
  if (it != files.end()) return it->second;
  const fs::path path = fs::temp_directory_path() /
                        ("qv-bench-" + std::to_string(::getpid()) + "-" + std::to_string(entries) + ".re1");
  std::ofstream(path, std::ios::binary) << MakeBillText(entries);
  return files.emplace(entries, path.string()).first->second;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(fs::file_size(path)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// The floor: read the file, parse it, serialise it, write it.
void BarePugiParseSerialise(const std::string& path, const std::string& out) {
  const std::string text = ReadAll(path);
  pugi::xml_document doc;
  doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  StringWriter w;
  doc.document_element().print(w, "", pugi::format_raw, pugi::encoding_utf8);
  std::ofstream(out, std::ios::binary).write(w.out.data(), static_cast<std::streamsize>(w.out.size()));
  benchmark::DoNotOptimize(w.out.data());
}

// Each measurement starts after one untimed run, so that neither side pays
// for the first touch of the memory it uses.
void BM_BarePugiParseSerialise(benchmark::State& state) {
  const std::string& path = BillFile(state.range(0));
  const std::string out = path + ".bare";
  BarePugiParseSerialise(path, out);
  for (auto _ : state) BarePugiParseSerialise(path, out);
  fs::remove(out);
}

// Open (read, parse, upgrade, render every list) and save (serialise, write
// through the safety copy).
void BM_OpenAndSaveBill(benchmark::State& state) {
  const std::string& path = BillFile(state.range(0));
  const std::string out = path + ".saved";
  FakeContext ctx;
  auto openAndSave = [&] {
    auto bill = std::make_shared<qv::clsPROBill>();
    if (!bill->LoadXML(path)) state.SkipWithError("not opened");
    if (!bill->SaveXML(out)) state.SkipWithError("not saved");
  };
  openAndSave();
  for (auto _ : state) openAndSave();
  fs::remove(out);
  fs::remove(out + "a");
}

// The entries of the bill's objects, as a check that opening rendered them.
long CountEntries(const qv::clsPROBill& bill) {
  long n = 0;
  for (const auto& part : bill.PartsCollection()) {
    for (const auto& step : part->ChronologyStepsCollection())
      n += static_cast<long>(step->AttendancesCollection().size() + step->DisbursementsCollection().size());
    for (const auto& party : part->PartiesCollection()) n += static_cast<long>(party->AttendancesCollection().size());
    n += static_cast<long>(part->DocumentsItemsCollection().size());
  }
  return n;
}

void BM_OpenBill(benchmark::State& state) {
  const std::string& path = BillFile(state.range(0));
  FakeContext ctx;
  long entries = 0;
  {
    auto warm = std::make_shared<qv::clsPROBill>();
    warm->LoadXML(path);
  }
  for (auto _ : state) {
    auto bill = std::make_shared<qv::clsPROBill>();
    if (!bill->LoadXML(path)) state.SkipWithError("not opened");
    entries = CountEntries(*bill);
  }
  state.counters["entries"] = static_cast<double>(entries);
}

void BM_SaveBill(benchmark::State& state) {
  const std::string& path = BillFile(state.range(0));
  const std::string out = path + ".saved";
  FakeContext ctx;
  auto bill = std::make_shared<qv::clsPROBill>();
  bill->LoadXML(path);
  for (auto _ : state) {
    if (!bill->SaveXML(out)) state.SkipWithError("not saved");
  }
  fs::remove(out);
  fs::remove(out + "a");
}

// Where the file at path is on its disk, and whose it is.
struct FileOnDisk {
  ino_t inode = 0;
  uid_t owner = 0;
  bool operator==(const FileOnDisk&) const = default;
};

FileOnDisk OnDisk(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_uid};
}

// The bill opened from its file and saved back to it, as the program saves
// it, in a folder of the user's own: a new file, given everything the bill
// has, renamed over it.
void BM_SaveBillOverItself(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder / "Bill.re1";
  TempFolder::Put(path, ReadAll(BillFile(state.range(0))));
  FakeContext ctx;
  auto bill = std::make_shared<qv::clsPROBill>();
  if (!bill->LoadXML(path)) {
    state.SkipWithError("not opened");
    return;
  }
  const FileOnDisk read = OnDisk(path);
  if (!bill->SaveXML(path)) {
    state.SkipWithError("not saved");
    return;
  }
  if (OnDisk(path) == read) {
    state.SkipWithError("the bill was written where it stands, not replaced");
    return;
  }
  for (auto _ : state) {
    if (!bill->SaveXML(path)) {
      state.SkipWithError("not saved");
      break;
    }
  }
}

// What a colleague's window answers: that it opened the bill and saved it
// once, or how long a save took, in seconds; else why it could not.
constexpr double kCouldNotBecomeTheColleague = -1, kNotOpened = -2, kNotSaved = -3, kNotWrittenWhereItStands = -4,
                 kWindowEnded = -5;

const char* WhyNot(double answer) {
  if (answer == kCouldNotBecomeTheColleague) return "could not act as the colleague";
  if (answer == kNotOpened) return "not opened";
  if (answer == kNotSaved) return "not saved";
  if (answer == kNotWrittenWhereItStands) return "the colleague's save did not write the bill where it stands";
  return "the colleague's window ended";
}

// A window of user's in a child process acting as them: it opens the bill
// at path and saves it once, untimed, then saves it again each time it is
// told to, timing the save alone. Its answers come through a socket, so
// that neither side is stopped by a signal where the other ends.
class ColleaguesWindow {
 public:
  ColleaguesWindow(const qv::testing::User& user, const std::string& path) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ends[0]);
      Serve(user, path, ends[1]);
      _exit(0);
    }
    ::close(ends[1]);
    if (child_ > 0)
      socket_ = ends[0];
    else
      ::close(ends[0]);
  }
  ~ColleaguesWindow() {
    if (socket_ >= 0) ::close(socket_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  ColleaguesWindow(const ColleaguesWindow&) = delete;
  ColleaguesWindow& operator=(const ColleaguesWindow&) = delete;

  // 0 once the window has opened the bill and saved it once.
  double Opened() { return Answer(socket_); }
  // How long the next save took.
  double Save() {
    const char go = 's';
    if (socket_ < 0 || ::send(socket_, &go, 1, MSG_NOSIGNAL) != 1) return kWindowEnded;
    return Answer(socket_);
  }

 private:
  static bool Say(int socket, double answer) {
    return ::send(socket, &answer, sizeof answer, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof answer);
  }
  static double Answer(int socket) {
    double answer = 0;
    std::size_t got = 0;
    while (socket >= 0 && got < sizeof answer) {
      const ssize_t n = ::recv(socket, reinterpret_cast<char*>(&answer) + got, sizeof answer - got, 0);
      if (n <= 0) return kWindowEnded;
      got += static_cast<std::size_t>(n);
    }
    return answer;
  }
  // The window itself, in the child; what a save refused said goes to the
  // standard error.
  static void Serve(const qv::testing::User& user, const std::string& path, int socket) {
    if (!qv::testing::Become(user)) {
      Say(socket, kCouldNotBecomeTheColleague);
      return;
    }
    FakeContext ctx;
    auto bill = std::make_shared<qv::clsPROBill>();
    const auto refused = [&](double why) {
      std::fprintf(stderr, "%s", qv::testing::Boxes(ctx).c_str());
      Say(socket, why);
    };
    if (!bill->LoadXML(path)) return refused(kNotOpened);
    const FileOnDisk read = OnDisk(path);
    if (!bill->SaveXML(path)) return refused(kNotSaved);
    if (!(OnDisk(path) == read)) return refused(kNotWrittenWhereItStands);
    if (!Say(socket, 0)) return;
    for (char go; ::recv(socket, &go, 1, 0) == 1;) {
      const auto began = std::chrono::steady_clock::now();
      const bool saved = bill->SaveXML(path);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
      if (!saved) return refused(kNotSaved);
      if (!Say(socket, took.count())) return;
    }
  }

  pid_t child_ = -1;
  int socket_ = -1;
};

// A colleague's save of the bill in the team's folder (root:team 2775), a
// bill of another member's (0660, the team's group) that an access list
// shares with a reviewer outside the team. The colleague may give the bill
// neither its owner nor its list, so the save writes it where it stands,
// its earlier content first kept whole in its safety copy. Each save is
// timed in the colleague's window, a child process acting as them.
void BM_ColleagueSavesBillInTeamFolder(benchmark::State& state) {
  using namespace qv::testing;
  if (::geteuid() != 0) {
    state.SkipWithError("acting as a colleague needs the superuser");
    return;
  }
  // The colleague, the bill's owner and the reviewer are plain numbers that
  // the user database need not know: the file routines learn their groups
  // as the tests give them.
  qv::SetUserGroupsHookForTesting(GroupsOfTestUser);
  const User& colleague = kUserA;
  const TempFolder dir;
  const std::string folder = TeamFolder(dir);
  if (folder.empty() || ::chmod(folder.c_str(), 02775) != 0) {
    state.SkipWithError("the team's folder could not be made");
    return;
  }
  const std::string path = folder + "/Bill.re1";
  TempFolder::Put(path, ReadAll(BillFile(state.range(0))));
  if (::chown(path.c_str(), kB, kTeam) != 0 || ::chmod(path.c_str(), 0660) != 0) {
    state.SkipWithError("the bill could not be given to its owner");
    return;
  }
  // The owner and the team read and write; the reviewer reads.
  const std::string list = AccessList({{kUserObject, 6, kNobody},
                                       {kNamedUser, 4, kC},
                                       {kGroupObject, 6, kNobody},
                                       {kMask, 6, kNobody},
                                       {kOther, 0, kNobody}});
  if (::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0) {
    state.SkipWithError("the file system keeps no access lists");
    return;
  }
  ColleaguesWindow window(colleague, path);
  if (const double opened = window.Opened(); opened != 0) {
    state.SkipWithError(WhyNot(opened));
    return;
  }
  for (auto _ : state) {
    const double took = window.Save();
    if (took < 0) {
      state.SkipWithError(WhyNot(took));
      break;
    }
    state.SetIterationTime(took);
  }
}

// A container of n attendances, as text.
std::string AttendancesText(long n) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  auto step = b.Step(part, "01/01/2010");
  for (long i = 0; i < n; ++i) b.Attendance(step, nullptr, "00:06", "Letter");
  return step->XMLOutput();
}

// Parsing a step of n attendances and adopting every one (upgrade and
// wrapper object).
void BM_ParseAndAdoptItems(benchmark::State& state) {
  const std::string text = AttendancesText(state.range(0));
  for (auto _ : state) {
    const qv::XmlNode root = qv::LoadXMLRoot(text, "chronologystep");
    qv::clsPROChronologyStep step(qv::kAdopt, root);
    benchmark::DoNotOptimize(step.AttendancesCollection().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The printed order walked item by item with ByOrderID (a linear lookup
// each, so quadratic), and the same order in one sort.
void BM_WalkByOrderIDLookups(benchmark::State& state) {
  const std::string text = AttendancesText(state.range(0));
  const qv::XmlNode root = qv::LoadXMLRoot(text, "chronologystep");
  qv::clsPROChronologyStep step(qv::kAdopt, root);
  const long n = static_cast<long>(step.AttendancesCollection().size());
  for (auto _ : state) {
    long found = 0;
    for (long id = 1; id <= n; ++id) found += step.AttendanceByOrderID(id) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_WalkInUserOrder(benchmark::State& state) {
  const std::string text = AttendancesText(state.range(0));
  const qv::XmlNode root = qv::LoadXMLRoot(text, "chronologystep");
  qv::clsPROChronologyStep step(qv::kAdopt, root);
  for (auto _ : state) {
    const auto ordered = step.AttendancesList().InUserOrder();
    benchmark::DoNotOptimize(ordered.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_BarePugiParseSerialise)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndSaveBill)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBill)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBill)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
// A save waits on the disk: measured by the clock, not by the processor's time.
BENCHMARK(BM_SaveBillOverItself)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColleagueSavesBillInTeamFolder)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ParseAndAdoptItems)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkByOrderIDLookups)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInUserOrder)->Arg(20000)->Unit(benchmark::kMillisecond);
