// A Word template is a file from elsewhere: whatever its document part
// holds, opening it, typing rows into it, replacing tags and saving it must
// neither crash nor write a document that cannot be read again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/DocxFixture.h"
#include "support/TempFolder.h"
#include "word/DocxPackage.h"
#include "word/clsMSWord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qv::testing::TempFolder dir(qv::testing::TempFolder::MemoryBacked());
  const std::string path = dir / "fuzz.docx";
  qv::testing::DocxFixture fixture;
  // The input is the body and, after a form feed, the header.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\f');
  fixture.body = input.substr(0, split);
  if (split != std::string::npos) fixture.headers = {input.substr(split + 1)};
  fixture.Write(path);

  qv::clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(path);
  word.DoReplace("{a}", "x{a}\r\ny", false, false, true);
  word.DoReplace("{B}", "True", true, false, false);
  word.DoReplaceWithinHeader("{a}", "1");
  word.EditHeaderTextbox("Col1", "Heading");
  word.AddRow(true);
  word.SetText("1\t2", true, false, false, false);
  word.NextColumn();
  word.SetText("12.5", false, false, true, true);
  word.MoveRightIndent(50);
  word.HorizontalLine();
  word.PageBreak();
  if (word.SaveAndClose()) {
    // What was saved is a document the program can open again.
    qv::DocxPackage again;
    if (again.Open(path) || !again.Xml("word/document.xml")) std::abort();
  }
  return 0;
}
