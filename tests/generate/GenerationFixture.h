#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/clsPROExportItemHolder.h"
#include "support/BillBuilder.h"
#include "support/ExportListDump.h"
#include "support/FakeServices.h"

namespace qv::testing {

/// A progress bar that remembers every value and text it was given.
class RecordingProgress : public FakeProgress {
 public:
  void SetValue(long v) override {
    FakeProgress::SetValue(v);
    values.push_back(v);
  }
  void SetText(const std::string& t) override {
    FakeProgress::SetText(t);
    texts.push_back(t);
  }
  std::vector<long> values;
  std::vector<std::string> texts;
};

/// A test with the fakes in force, a bill made in code as the open bill and
/// an engine to generate it.
class GenerationTest : public ::testing::Test {
 protected:
  /// The rows of a list whose kinds are among those given, dumped.
  static std::string Dump(const clsPROExportItemHolder& list) { return DumpExportList(list); }

  /// Makes the part being laid out, as the driver does.
  void LayingOut(const std::shared_ptr<clsPROPart>& part) {
    engine.BeginBill(builder.Shared());
    engine.BeginPart(part);
  }

  FakeContext fakes;
  BillBuilder builder;
  GenerationEngine engine;
};

}  // namespace qv::testing
