// The main of every benchmark of the windows: Qt on the offscreen platform
// unless told otherwise, the application's font as the program sets it,
// then the benchmarks asked for.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "controls/mdControlLook.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qv::UseWindowFontThroughout();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
