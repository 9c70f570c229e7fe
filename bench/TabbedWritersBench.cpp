// The CLS schedule and the estimate of a large bill written to Word, from
// the writer's call to the saved document, with page totals: a list of
// about 2,000 rows (200 steps) should be written in under 2 s (Release).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "generate/mdExportGenerateEstimateInit.h"
#include "model/entities/clsPROBill.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"
#include "word/mdExportWordCLSSchedule.h"
#include "word/mdExportWordEstimate.h"

namespace {

using qv::testing::TempFolder;

using Writer = qv::WordExportResult (*)(qv::GenerationEngine&, const std::shared_ptr<qv::clsPROBill>&);
using Generator = bool (*)(qv::GenerationEngine&, const std::shared_ptr<qv::clsPROBill>&);

// The large bill of `steps` steps, its list made once; each iteration then
// writes the document (the writer finds the list up to date).
void Written(benchmark::State& state, Writer writer, Generator generate,
             qv::GeneratedDocument qv::GenerationEngine::*document, const char* templateName) {
  qv::testing::FakeContext fake;
  TempFolder program(TempFolder::MemoryBacked()), exports(TempFolder::MemoryBacked());
  fake.context.ProgramFolder = program.Path();
  std::filesystem::create_directory(program / "Templates");
  qv::testing::DocxFixture fixture;
  fixture.tabs = {454, 680, 5060, 6560, 8060, 9560};
  fixture.normalParagraph = "<w:spacing w:line=\"280\" w:lineRule=\"exact\"/>";
  fixture.Write(program / ("Templates/" + std::string(templateName) + ".docx"));

  qv::testing::BillBuilder builder;
  qv::testing::FillLargeBill(builder, state.range(0));
  builder.Bill().ExportPath(exports.Path());
  builder.Bill().UseLinedTemplates(false);
  builder.Bill().DrawPageTotals(true);
  qv::GenerationEngine g;
  if (!generate(g, builder.Shared())) state.SkipWithError("not generated");
  for (auto _ : state)
    if (!writer(g, builder.Shared())) state.SkipWithError("not written");
  state.counters["rows"] = static_cast<double>((g.*document).Items.ItemCount());
}

void CLSScheduleWritten(benchmark::State& state) {
  Written(state, qv::ExportWordCLSSchedule, qv::GenerateCLSSchedule, &qv::GenerationEngine::CLSScheduleDocument,
          "CLS Schedule Unlined");
}
void EstimateWritten(benchmark::State& state) {
  Written(state, qv::ExportWordEstimate, qv::GenerateEstimate, &qv::GenerationEngine::EstimateDocument,
          "Estimate Unlined");
}
BENCHMARK(CLSScheduleWritten)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(EstimateWritten)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
