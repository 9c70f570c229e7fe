// Drawing a large export list (80,000 rows) into the preview table, with the
// columns, header row, shading and row heights, as Preview > Bill does after
// generation. Run with scripts/bench.
#include <benchmark/benchmark.h>

#include <string>

#include "generate/clsPROExportItemHolder.h"
#include "preview/MoneyPreviewDrawer.h"
#include "preview/PreviewGrid.h"
#include "preview/PreviewSearch.h"
#include "preview/clsPROPreviewJumpLinks.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace {

// Times the drawing of a long export list into a preview grid, and a text search over a grid
// already drawn. The list made here repeats a pattern of eight rows, a jump link, a heading, a
// disbursement and five attendances, so the drawer keeps meeting different kinds of row. Drawing
// runs from Init through Draw to DeInit, and the search needs that done first, since it works on
// the grid and not on the list.
qv::clsPROExportItemHolder LargeList(long rows) {
  qv::clsPROExportItemHolder list;
  list.Reserve(static_cast<std::size_t>(rows));
  for (long i = 0; i < rows; ++i) {
    auto item = std::make_shared<qv::clsPROExportItem>();
    switch (i % 8) {
      case 0: item->ItemType = qv::itJumpLink; item->Text = "Section " + std::to_string(i); break;
      case 1: item->ItemType = qv::itHeading; item->Text = "Heading " + std::to_string(i); item->Bold = true; break;
      case 2: item->ItemType = qv::itDisbursement; item->Text = "Court fee"; item->Dibs = qv::Money::FromPounds(50); break;
      default:
        item->ItemType = qv::itAttendance;
        item->ItemNumber = std::to_string(i);
        item->Text = "Attending the client to discuss the evidence and the next steps in the claim, "
                     "and considering the defendant's letter of response";
        item->ProfitCosts = qv::Money::FromPounds(120 + i % 50);
        break;
    }
    list.AddItem(std::move(item));
  }
  return list;
}

void BM_DrawBillPreview(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  builder.Bill().BillType("3 Column");
  builder.Bill().ColumnOrder("Profit Costs - Disbursements - VAT");
  const qv::clsPROExportItemHolder list = LargeList(state.range(0));
  // The grid outlives the iterations, so from the second one on the drawer starts with a grid that
  // is already filled. The links and the drawer are new each time.
  qv::PreviewGrid grid;
  for (auto _ : state) {
    qv::clsPROPreviewJumpLinks links;
    qv::MoneyPreviewDrawer drawer(grid, builder.Bill(), qv::ExportDocument::Bill);
    drawer.Init();
    drawer.Draw(list, links);
    drawer.DeInit();
    benchmark::DoNotOptimize(grid.Rows());
  }
  // Counts rows rather than iterations, so the report also gives rows drawn per second.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawBillPreview)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_SearchPreview(benchmark::State& state) {
  qv::testing::FakeContext fakes;
  qv::testing::BillBuilder builder;
  builder.Bill().BillType("3 Column");
  // The size is fixed here because the search text below is chosen to suit it.
  const qv::clsPROExportItemHolder list = LargeList(80000);
  qv::PreviewGrid grid;
  qv::clsPROPreviewJumpLinks links;
  qv::MoneyPreviewDrawer drawer(grid, builder.Bill(), qv::ExportDocument::Bill);
  drawer.Init();
  drawer.Draw(list, links);
  drawer.DeInit();
  qv::PreviewSearch search(grid);
  for (auto _ : state) {
    // Headings stand at rows 1, 9, 17 and so on, so apart from case only "Heading 79993" contains
    // this text. It lies close to the end of the 80,000 rows.
    search.SetSearchText("heading 7999");
    search.Next();
    benchmark::DoNotOptimize(search.ResultCount());
  }
}
BENCHMARK(BM_SearchPreview)->Unit(benchmark::kMillisecond);

}  // namespace
