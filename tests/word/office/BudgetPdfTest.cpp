// The Precedent HB document in an office suite: each phase's assumptions
// stand on the page its pointer names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationEngine.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/office/RunProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

/// A phase's mark: "Q07Q" for phase 7.
std::string Mark(char letter, int phase) {
  char mark[8];
  std::snprintf(mark, sizeof mark, "%c%02d%c", letter, phase, letter);
  return mark;
}

/// Assumptions of exactly 900 characters, words of many lengths, opening
/// with the phase's Q mark and closing with its Z mark.
std::string Assumptions(int phase) {
  static const char* const kWords[] = {"the", "claimant's", "expert", "evidence", "will", "be", "limited", "to",
                                       "one", "orthopaedic", "surgeon", "and", "WWWWWWW", "a", "trial", "of", "days"};
  std::string text = Mark('Q', phase);
  for (std::size_t i = 0; text.size() < 900 - 5; ++i) text += std::string(" ") + kWords[(i * 7 + phase) % 17];
  text.resize(900 - 5);
  if (text.back() == ' ') text.back() = 'x';
  return text + " " + Mark('Z', phase);
}

TEST(BudgetDocumentInOffice, EachPhasesAssumptionsStandOnThePageItsPointerNames) {
  testing::FakeContext fake;
  TempFolder program, exports;
  fake.context.ProgramFolder = program.Path();
  fs::create_directory(program / "Templates");
  fs::copy_file(std::string(QV_TEMPLATES_DIR) + "/Precedent HB.docx", program / "Templates/Precedent HB.docx");
  testing::BillBuilder builder;
  builder.Bill().ExportPath(exports.Path());
  for (int n = 1; n <= 24; ++n) {
    auto phase = builder.Bill().AddPrecedentHBSection();
    phase->Name("Phase " + std::to_string(n));
    phase->Assumptions(Assumptions(n));
  }
  GenerationEngine engine;
  ASSERT_TRUE(ExportWordPrecedentHB(engine, builder.Shared()));
  ASSERT_TRUE(fake.messages.shown.empty());

  // Copied under a plain name: the office program gets no spaces to quote.
  fs::copy_file(exports / "Precedent HB.docx", exports / "hb.docx");
  ASSERT_EQ(testing::ConvertToPdf({exports / "hb.docx"}, exports.Path()), 0) << TempFolder::Get(exports / "soffice.log");
  ASSERT_TRUE(fs::is_regular_file(exports / "hb.pdf")) << TempFolder::Get(exports / "soffice.log");
  ASSERT_EQ(testing::RunProgram({"pdftotext", "-layout", exports / "hb.pdf", exports / "hb.txt"}, 60,
                                exports / "pdftotext.log"),
            0);
  std::vector<std::string> pages(1);
  for (char c : TempFolder::Get(exports / "hb.txt")) {
    if (c == '\f')
      pages.emplace_back();
    else
      pages.back().push_back(c);
  }
  // The pages the writer's pointers name, from the budget it left behind.
  std::map<std::string, std::string> values;
  for (const BudgetReplacement& r : PrecedentHBReplacements(*engine.PrecedentHBExportItems, builder.Bill()))
    values[r.tag] = r.value;
  for (int n = 1; n <= 24; ++n) {
    const std::string pointer = values["{SectionAssumptionsPointer" + std::to_string(n) + "}"];
    ASSERT_EQ(pointer.rfind("Please see page ", 0), 0u) << pointer;
    const std::size_t page = std::stoul(pointer.substr(16));
    ASSERT_GT(pages.size(), page);
    for (char letter : {'Q', 'Z'}) {
      EXPECT_NE(pages[page - 1].find(Mark(letter, n)), std::string::npos)
          << "phase " << n << " on page " << page << ":\n" << pages[page - 1];
      // And on no other page: the text is not broken across pages.
      EXPECT_EQ(std::count_if(pages.begin(), pages.end(),
                              [&](const std::string& text) { return text.find(Mark(letter, n)) != std::string::npos; }),
                1)
          << Mark(letter, n);
    }
  }
}

}  // namespace
}  // namespace qv
