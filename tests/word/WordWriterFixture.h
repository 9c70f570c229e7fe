#pragma once

#include <filesystem>
#include <string>

#include "generate/GenerationEngine.h"
#include "support/BillBuilder.h"
#include "support/DocxDump.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// A program folder holding the shipped templates, an export folder that
/// the bill names, logging on, and a bill made in code.
struct WordWriterFixture {
  FakeContext fake;
  TempFolder program, exports, data;
  GenerationEngine g;
  BillBuilder b;

  WordWriterFixture() {
    fake.context.ProgramFolder = program.Path();
    fake.context.DataFolder = data.Path();
    fake.log = true;
    std::filesystem::create_directory_symlink(QV_TEMPLATES_DIR, program / "Templates");
    b.Bill().ExportPath(exports.Path());
  }

  /// The body of an exported document, by its name without extension.
  std::string Dump(const std::string& document) const { return DumpDocx(exports / (document + ".docx")); }
  /// The body of the template a document starts from.
  static std::string Template(const std::string& name) {
    return DumpDocx(std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx");
  }
  /// The messages shown, "title: text" each.
  std::string Shown() const {
    std::string out;
    for (const auto& m : fake.messages.shown) out += m.title + ": " + m.text + "\n";
    return out;
  }
  /// Every line logged so far, without its time stamp, one a line.
  std::string LogLines() const {
    std::string all;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.Path()))
      if (e.is_regular_file()) all += TempFolder::Get(e.path().string());
    std::string out;
    std::size_t at = 0;
    while (at < all.size()) {
      std::size_t end = all.find('\n', at);
      if (end == std::string::npos) end = all.size();
      std::string line = all.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (const auto stamp = line.find(" : "); stamp != std::string::npos) line.erase(0, stamp + 3);
      out += line + "\n";
      at = end + 1;
    }
    return out;
  }
};

}  // namespace qv::testing
