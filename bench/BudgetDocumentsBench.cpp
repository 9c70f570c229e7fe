// The two budget documents written from the large bill, every part in a
// phase and every phase with long assumptions: the budget made afresh, the
// shipped template copied and every tag replaced.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"

namespace {

using qv::testing::TempFolder;

// Times one Word budget writer, fixed at compile time by the template argument, on a bill built
// once before the timed loop. The title names the template file copied into a temporary program
// folder, so writer and title must belong together. The parts of the bill are dealt out among 24
// phases, and each iteration then calls the writer with the same engine and the same bill.
template <qv::WordExportResult (*Write)(qv::GenerationEngine&, const std::shared_ptr<qv::clsPROBill>&)>
void BudgetDocument(benchmark::State& state, const char* title) {
  qv::testing::FakeContext fakes;
  TempFolder program(TempFolder::MemoryBacked()), exports(TempFolder::MemoryBacked());
  fakes.context.ProgramFolder = program.Path();
  std::filesystem::create_directory(program / "Templates");
  std::filesystem::copy_file(std::string(QV_TEMPLATES_DIR) + "/" + title + ".docx",
                             program / ("Templates/" + std::string(title) + ".docx"));
  qv::testing::BillBuilder builder;
  qv::testing::FillLargeBill(builder, state.range(0));
  builder.Bill().ExportPath(exports.Path());
  std::vector<std::string> phases;
  for (int i = 1; i <= 24; ++i) {
    auto phase = builder.Bill().AddPrecedentHBSection();
    phase->Name("Phase " + std::to_string(i));
    // Comes to 1,052 characters: 950, a line break of two and 100 more, so the writer has both a
    // long line and a break to handle.
    phase->Assumptions(std::string(950, 'a') + "\r\n" + std::string(100, 'b'));
    phase->ExplanationOfDisbursements("Court fees and the fees of the experts instructed by both parties");
    phases.push_back(phase->UniqueID());
  }
  long n = 0;
  for (const auto& part : builder.Bill().PartsCollection()) {
    // The remainder deals the parts out in turn, so parts 0 and 24 both go to Phase 1. As 24 is
    // even, the parts of one phase all get the same work type on the next line.
    part->PrecedentHBSectionUniqueID(phases[static_cast<std::size_t>(n % 24)]);
    part->HBWorkType(n % 2 ? "Incurred" : "Estimated");
    ++n;
  }
  qv::GenerationEngine engine;
  for (auto _ : state) {
    if (!Write(engine, builder.Shared())) state.SkipWithError("not written");
  }
}

void BM_PrecedentHB(benchmark::State& state) { BudgetDocument<qv::ExportWordPrecedentHB>(state, "Precedent HB"); }
void BM_PrecedentH(benchmark::State& state) { BudgetDocument<qv::ExportWordPrecedentH>(state, "Precedent H"); }

BENCHMARK(BM_PrecedentHB)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrecedentH)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
