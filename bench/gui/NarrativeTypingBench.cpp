// Typing into the narrative dialog of a large bill: each keystroke writes the
// whole narrative into its one element of the bill, so a keystroke must cost
// far less than writing the whole bill out (the second benchmark, for
// comparison). Run with scripts/bench NarrativeTypingBench.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "app/ProgramBill.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "dialogs/frmNarrative.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"

namespace {

constexpr long kSteps = 20000;

struct LargeOpenBill {
  LargeOpenBill() {
    qv::testing::FillLargeBill(builder, kSteps);
    // A narrative of some length, as a bill's usually is.
    std::string narrative;
    for (int i = 0; i < 200; ++i) narrative += "The claimant was injured at work and instructed the firm. ";
    builder.Bill().Narrative(narrative);
    qv::CurrentBill() = builder.Shared();
    qv::CurrentPart() = builder.Bill().Part(1);
  }
  ~LargeOpenBill() { qv::ProgramBill::Current().Clear(); }
  qv::testing::FakeContext context;
  qv::testing::BillBuilder builder;
};

void BM_NarrativeKeystroke(benchmark::State& state) {
  LargeOpenBill open;
  qv::frmNarrative dialog;
  dialog.show();
  qv::SpellCheckTextBox* box = dialog.NarrativeBox()->TextBox();
  box->moveCursor(QTextCursor::End);
  for (auto _ : state) box->insertPlainText(QStringLiteral("a"));
  dialog.Unload();
}
BENCHMARK(BM_NarrativeKeystroke)->Unit(benchmark::kMicrosecond);

void BM_WholeBillWritten(benchmark::State& state) {
  LargeOpenBill open;
  for (auto _ : state) benchmark::DoNotOptimize(open.builder.Bill().XMLOutput());
}
BENCHMARK(BM_WholeBillWritten)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
