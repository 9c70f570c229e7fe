// The Word bill written from a generated bill with page totals on: from the
// writer's call to the saved document (the bill generated beforehand, so
// that the writer's own generation finds it unchanged).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"
#include "support/TempFolder.h"
#include "word/mdExportWordBill.h"

namespace {

using qv::testing::TempFolder;

// The large bill gives about nineteen export rows a step (its date and
// description, the attendances, a disbursement, and the rows of the groups,
// summaries and sections around them); the counter shows the rows written.
void BillWritten(benchmark::State& state) {
  qv::testing::FakeContext fake;
  TempFolder program(TempFolder::MemoryBacked()), exports(TempFolder::MemoryBacked());
  fake.context.ProgramFolder = program.Path();
  std::filesystem::create_directory(program / "Templates");
  qv::testing::DocxFixture bill;
  // The shipped three-column template's stops and text column (its text
  // breaks at the right indent, before the money columns).
  bill.tabs = {454, 680, 5060, 6560, 8060, 9560};
  bill.normalParagraph =
      "<w:spacing w:line=\"260\" w:lineRule=\"exact\"/><w:ind w:left=\"680\" w:hanging=\"680\" w:right=\"4922\"/>";
  bill.Write(program / "Templates/Bill 3 Column Unlined.docx");

  qv::testing::BillBuilder builder;
  qv::testing::FillLargeBill(builder, state.range(0) / 19);
  builder.Bill().BillType("3 Column");
  builder.Bill().UseLinedTemplates(false);
  builder.Bill().DrawPageTotals(true);
  builder.Bill().ExportPath(exports.Path());
  qv::GenerationEngine engine;
  if (!qv::GenerateBill(engine, builder.Shared())) state.SkipWithError("not generated");
  for (auto _ : state)
    if (!qv::ExportWordBill(engine, builder.Shared())) {
      state.SkipWithError(fake.messages.shown.empty() ? "not written" : fake.messages.shown.back().text.c_str());
      break;
    }
  state.counters["rows"] = static_cast<double>(engine.BillDocument.Items.ItemCount());
  state.SetItemsProcessed(state.iterations() * engine.BillDocument.Items.ItemCount());
}
BENCHMARK(BillWritten)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
