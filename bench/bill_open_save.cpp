// Opening and saving large bills, against a bare parse and serialisation of
// the same text, and adopting and walking a long list.
#include <unistd.h>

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

namespace {

namespace fs = std::filesystem;
using qv::testing::BillBuilder;
using qv::testing::FakeContext;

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
BENCHMARK(BM_ParseAndAdoptItems)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkByOrderIDLookups)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInUserOrder)->Arg(20000)->Unit(benchmark::kMillisecond);
