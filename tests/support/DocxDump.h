#pragma once

#include <string>

namespace qv::testing {

/// What of a document to show.
struct DocxDumpOptions {
  /// "body" (the main document) or "headers" (each header part, headed by
  /// a line "== " and its part name).
  std::string story = "body";
  /// Show each run's font name and size.
  bool fonts = false;
};

/// A Word (.docx) document as text, one line a paragraph (those in table
/// cells start "[cell] "). A line starts with "break" when the paragraph
/// starts a new page, then the paragraph's own alignment
/// and right indent in twips when it has them ("[left ri=0] "). Tabs show as
/// "→", line breaks as "↵", page breaks as "[page]", a rule under the
/// paragraph as " [rule]" at the end. Formatted text is bracketed:
/// "[b]bold[/]", "[u]", "[sup]", combined as "[b u]"; with fonts, every run
/// names its font and size ("[font=Arial sz=11]"). A text box shows in
/// its paragraph as "{box NAME: text}". Throws when the document cannot
/// be read.
std::string DumpDocx(const std::string& path, const DocxDumpOptions& options = {});

}  // namespace qv::testing
