#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/values/Money.h"

namespace qv::testing {

/// What a written bill shows page by page, read back from its body's dump
/// (support/DocxDump): the amounts of the money columns (tab column 4 on)
/// summed by page and column, the page summary rows ("Page N") and their
/// "Totals:" row, and the page-total boxes. A page begins at a paragraph
/// that breaks before it or after a page break typed in a paragraph.
struct PagesShown {
  using Sums = std::map<long, Money>;  // by column
  std::map<long, Sums> counted;         // by page
  std::map<long, Sums> summaries;       // "Page N" rows, by N
  Sums totals;                          // the "Totals:" row
  std::map<long, std::vector<Money>> boxes;  // by page
  std::map<long, int> labels;                 // the boxes' labels, by page
  std::map<long, std::vector<Money>> cells;  // the amounts summed, by page
  long pages = 1;
  long summaryPage = 0;  // the page of the "Totals:" row
  long rowsMovedOn = 0;  // rows that begin a page because they no longer fit
  /// A paragraph, or its piece after a page break typed in it: its page,
  /// the lines it takes (one, one more for each line break typed in it and
  /// one for a rule under it), its text without its boxes, and whether it
  /// is such a piece.
  struct Piece {
    long page;
    long lines;
    std::string text;
    bool afterPageBreak;
  };
  std::vector<Piece> pieces;  // in the order written
};

/// A cell's text without the marks of its bold and underline.
inline std::string Unmarked(std::string cell) {
  for (const char* markup : {"[b]", "[/]", "[b u]", "[u]"})
    for (auto at = cell.find(markup); at != std::string::npos; at = cell.find(markup))
      cell.erase(at, std::string(markup).size());
  return cell;
}

/// An amount as the dump shows it ("[b]£1,234.50[/]").
inline Money ShownAmount(std::string cell) {
  cell = Unmarked(std::move(cell));
  for (const char* mark : {"\xC2\xA3", ","})
    for (auto at = cell.find(mark); at != std::string::npos; at = cell.find(mark)) cell.erase(at, std::string(mark).size());
  const auto amount = Money::Parse(cell);
  EXPECT_TRUE(amount.has_value()) << cell;
  return amount.value_or(Money());
}

/// The pages of a body dump's lines.
inline PagesShown ReadPages(const std::vector<std::string>& body) {
  PagesShown shown;
  long page = 1;
  for (std::string line : body) {
    // The paragraph's head: a break before it, its alignment and indent.
    if (line.rfind("[break", 0) == 0) {
      ++page;
      ++shown.rowsMovedOn;
    }
    for (const char* head : {"[break", "[keep", "[left", "[centre", "[right", "[ri="})
      if (line.rfind(head, 0) == 0) line = line.substr(line.find("] ") + 2);
    // A page break typed in the paragraph: what follows it (the boxes of
    // the new page among it) stands on the next page.
    std::vector<std::string> segments;
    for (std::size_t from = 0;;) {
      const auto at = line.find("[page]", from);
      segments.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) break;
      from = at + std::string("[page]").size();
    }
    std::string row;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (i > 0) ++page;
      std::string& segment = segments[i];
      for (auto at = segment.find("{box "); at != std::string::npos; at = segment.find("{box ")) {
        const auto end = segment.find('}', at);
        const std::string box = segment.substr(at, end - at);
        const std::string text = box.substr(box.find(": ") + 2);
        if (text == "Page Total:")
          ++shown.labels[page];
        else
          shown.boxes[page].push_back(ShownAmount(text));
        segment.erase(at, end - at + 1);
      }
      if (i == 0) row = segment;
      long lines = 1;
      for (auto at = segment.find("↵"); at != std::string::npos; at = segment.find("↵", at + 1)) ++lines;
      const std::string rule = " [rule]";
      if (i + 1 == segments.size() && segment.size() >= rule.size() &&
          segment.compare(segment.size() - rule.size(), rule.size(), rule) == 0)
        ++lines;
      shown.pieces.push_back({page, lines, segment, i > 0});
    }
    const long rowPage = page - static_cast<long>(segments.size()) + 1;
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
      const auto tab = row.find("→", from);
      cells.push_back(row.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + std::string("→").size();
    }
    const std::string text = cells.size() > 2 ? cells[2] : "";
    PagesShown::Sums* into = &shown.counted[rowPage];
    if (text.rfind("Page ", 0) == 0) into = &shown.summaries[std::stol(text.substr(5))];
    if (text == "[b]Totals:[/]") {
      into = &shown.totals;
      shown.summaryPage = rowPage;
    }
    for (std::size_t c = 4; c < cells.size(); ++c)
      if (cells[c].find("\xC2\xA3") != std::string::npos) {
        (*into)[static_cast<long>(c)] += ShownAmount(cells[c]);
        if (into == &shown.counted[rowPage]) shown.cells[rowPage].push_back(ShownAmount(cells[c]));
      }
  }
  shown.pages = page;
  return shown;
}

}  // namespace qv::testing
