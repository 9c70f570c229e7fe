// Writing Word documents: a tabbed document of many rows typed and saved,
// and a document of tags each replaced once.
#include <benchmark/benchmark.h>

#include <string>

#include "files/mdFileIO.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/clsMSWord.h"

namespace {

using qv::clsMSWord;
using qv::testing::DocxFixture;
using qv::testing::TempFolder;

// A row of the bill: an item number, a 60-character text and two amounts;
// the second argument turns pagination and page totals on.
void RowsTypedAndSaved(benchmark::State& state) {
  qv::testing::FakeContext fake;
  TempFolder dir(TempFolder::MemoryBacked());
  // The rows' style as the shipped templates have it: exact lines for the
  // 11 point bill font, nothing kept together.
  DocxFixture fixture;
  fixture.normalParagraph =
      "<w:keepNext w:val=\"0\"/><w:keepLines w:val=\"0\"/><w:widowControl w:val=\"0\"/>"
      "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"260\" w:lineRule=\"exact\"/>";
  fixture.Write(dir / "template.docx");
  const std::string text(60, 'x');
  const long rows = state.range(0);
  for (auto _ : state) {
    qv::CopyWholeFile(dir / "template.docx", dir / "bill.docx");
    clsMSWord word("Liberation Serif", 11);
    word.SetPaginate(state.range(1) != 0);
    word.OpenDocument(dir / "bill.docx");
    for (long r = 1; r <= rows; ++r) {
      word.AddRow(r % 10 == 0);
      word.SetText(std::to_string(r), false, false, false, false);
      word.NextColumn();
      word.SetText(text, false, false, false, false);
      word.MoveColumns(2);
      word.SetText(std::to_string(r * 7) + ".25", false, false, true, true);
      word.NextColumn();
      word.SetText(std::to_string(r * 3) + ".5", false, false, true, true);
    }
    if (state.range(1) != 0) {
      word.DrawPageSummaries();
      word.DrawPageTotals(false);
    }
    if (!word.SaveAndClose()) state.SkipWithError("not saved");
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(RowsTypedAndSaved)->Args({20000, 0})->Args({20000, 1})->Args({40000, 0})->Unit(benchmark::kMillisecond);

// A template holding 1,675 tags, one a paragraph, each replaced once.
void TagsReplaced(benchmark::State& state) {
  qv::testing::FakeContext fake;
  TempFolder dir(TempFolder::MemoryBacked());
  constexpr int kTags = 1675;
  DocxFixture fixture;
  fixture.body.clear();
  for (int t = 0; t < kTags; ++t)
    fixture.body += qv::testing::Paragraph(qv::testing::TextRun("Line " + std::to_string(t) + ": {Tag" +
                                                            std::to_string(t) + "} of the budget"));
  fixture.Write(dir / "template.docx");
  for (auto _ : state) {
    qv::CopyWholeFile(dir / "template.docx", dir / "budget.docx");
    clsMSWord word("Liberation Serif", 11);
    word.OpenDocument(dir / "budget.docx");
    for (int t = 0; t < kTags; ++t) word.DoReplace("{Tag" + std::to_string(t) + "}", "1234.5", false, true, true);
    if (!word.SaveAndClose()) state.SkipWithError("not saved");
  }
  state.SetItemsProcessed(state.iterations() * kTags);
}
BENCHMARK(TagsReplaced)->Unit(benchmark::kMillisecond);

}  // namespace
