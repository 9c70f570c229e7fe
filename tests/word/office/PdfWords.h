#pragma once

// A PDF's words with their boxes as pdftotext -bbox reads them, and where
// the columns of a tabbed document (bill, CLS schedule, estimate,
// schedules, list of disbursements) stand on its pages: what the office
// checks of those documents read their pages with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "model/values/Money.h"
#include "support/TempFolder.h"
#include "word/DocxDocument.h"
#include "word/office/RunProgram.h"

namespace qv::testing {

/// A word of a PDF page and its box, in points from the page's top left.
struct Word {
  long page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};

inline std::string Unescape(std::string text) {
  const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                          {"&quot;", "\""}, {"&apos;", "'"}};
  for (const auto& [entity, plain] : entities)
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), plain);
  return text;
}

/// The words of a PDF with their boxes (pdftotext -bbox).
inline std::vector<Word> PdfWords(const TempFolder& dir, const std::string& stem) {
  const std::string html = dir / (stem + ".bbox");
  EXPECT_EQ(RunProgram({"pdftotext", "-bbox", dir / (stem + ".pdf"), html}, 60, dir / "pdftotext.log"), 0);
  std::vector<Word> words;
  const std::string text = TempFolder::Get(html);
  static const std::regex kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  long page = 0;
  std::size_t at = 0;
  for (;;) {
    const std::size_t nextPage = text.find("<page ", at);
    const std::size_t nextWord = text.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage != std::string::npos && nextPage < nextWord) {
      ++page;
      at = nextPage + 1;
      continue;
    }
    const std::size_t end = text.find("</word>", nextWord);
    std::smatch m;
    const std::string one = text.substr(nextWord, end + 7 - nextWord);
    if (std::regex_match(one, m, kWord))
      words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescape(m[5])});
    at = end;
  }
  return words;
}

/// The number of the last page that holds a word.
inline long LastPage(const std::vector<Word>& words) {
  long pages = 0;
  for (const Word& w : words) pages = std::max(pages, w.page);
  return pages;
}

inline bool StartsWithPound(const std::string& word) { return word.rfind("\xC2\xA3", 0) == 0; }

inline Money AmountOf(std::string word) {
  word.erase(0, 2);
  for (auto comma = word.find(','); comma != std::string::npos; comma = word.find(',')) word.erase(comma, 1);
  return Money::Parse(word).value_or(Money());
}

/// Where a tabbed document's columns stand, in points from the page's left
/// edge: the end of its text column, then the bounds of its item-amount
/// column and of each money column, left to right (tab columns 3 on).
struct Columns {
  double textStart = 0, textEnd = 0;
  std::vector<std::pair<double, double>> money;  // tab column 3 first
  double bodyTop = 0, bodyBottom = 0;             // points from the page's top
};

/// The columns of a template: its page and text column as its layout gives
/// them; the money columns of `width` twips from `firstRule` (twips from the
/// left margin), the item-amount column ending there.
inline Columns ColumnsOf(const std::string& templateName, long firstRule, long width, int count) {
  Columns c;
  DocxDocument doc;
  EXPECT_FALSE(doc.Open(std::string(QV_TEMPLATES_DIR) + "/" + templateName + ".docx"));
  DocxDocument::Layout layout;
  EXPECT_FALSE(doc.ReadLayout(layout));
  const double left = layout.marginLeft / 20.0;
  c.textStart = left + layout.leftIndent / 20.0;
  c.textEnd = left + (layout.pageWidth - layout.marginLeft - layout.marginRight - layout.rightIndent) / 20.0;
  c.money.push_back({c.textEnd - 50, left + firstRule / 20.0});
  for (int i = 0; i < count; ++i)
    c.money.push_back({left + (firstRule + i * width) / 20.0, left + (firstRule + (i + 1) * width) / 20.0});
  c.bodyTop = layout.marginTop / 20.0;
  c.bodyBottom = (layout.pageHeight - layout.marginBottom) / 20.0;
  return c;
}

/// An amount of a column: money that ends past the text column (in the text,
/// as "Hourly Rate: £250.00", money is text).
inline bool IsAmount(const Columns& c, const Word& w) { return StartsWithPound(w.text) && w.xMax > c.textEnd; }

/// The tab column (3 on) whose bounds hold the word's right end, or 0.
inline int ColumnOf(const Columns& c, const Word& w) {
  for (std::size_t i = 0; i < c.money.size(); ++i)
    if (w.xMax > c.money[i].first && w.xMax <= c.money[i].second + 0.5) return static_cast<int>(i) + 3;
  return 0;
}

inline bool SameLine(const Word& a, const Word& b) { return a.page == b.page && std::fabs(a.yMin - b.yMin) < 1.0; }

/// The columns of a tabbed document's template, by the document's name
/// ("Bill", "CLS Schedule", "Estimate", "Schedules", "List of
/// Disbursements") and, for the bill, its layout.
inline Columns ColumnsOf(const std::string& document, const std::string& billType, bool lined) {
  const std::string kind = lined ? " Lined" : " Unlined";
  if (document == "Schedules") return ColumnsOf(document, 7465, 0, 0);
  if (document == "List of Disbursements") return ColumnsOf(document, 7000, 1445, 2);
  if (document != "Bill") return ColumnsOf(document + kind, 5390, 1500, 3);
  const std::string name = "Bill " + billType.substr(0, 1) + " Column" + kind;
  if (billType == "6 Column") return ColumnsOf(name, 6534, 1520, 6);
  if (billType == "4 Column") return ColumnsOf(name, 4740, 1500, 4);
  return ColumnsOf(name, 5390, 1500, 3);
}

/// A body's words line by line (top to bottom), each line's words left to
/// right, of one page.
inline std::vector<std::vector<Word>> BodyLines(const std::vector<Word>& words, long page, const Columns& c) {
  std::map<long, std::vector<Word>> byLine;
  for (const Word& w : words)
    if (w.page == page && w.yMin > c.bodyTop && w.yMax < c.bodyBottom) byLine[std::lround(w.yMin)].push_back(w);
  std::vector<std::vector<Word>> lines;
  for (auto& [y, line] : byLine) {
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    lines.push_back(line);
  }
  return lines;
}

inline std::string Joined(const std::vector<Word>& line) {
  std::string text;
  for (const Word& w : line) text += (text.empty() ? "" : " ") + w.text;
  return text;
}

/// The words of a text, one space between them.
inline std::string Words(const std::string& text) {
  static const std::regex kSpace(R"(\s+)");
  std::string words = std::regex_replace(text, kSpace, " ");
  while (!words.empty() && words.front() == ' ') words.erase(0, 1);
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

/// A body line as its row's text reads: without the item number before it
/// and the amounts after it.
inline std::string RowText(const std::vector<Word>& line, const Columns& c) {
  std::vector<Word> words = line;
  if (!words.empty() && std::all_of(words.front().text.begin(), words.front().text.end(),
                                    [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
    words.erase(words.begin());
  words.erase(std::remove_if(words.begin(), words.end(), [&](const Word& w) { return IsAmount(c, w); }), words.end());
  return Joined(words);
}

/// Each page's total boxes, below its body, are the sums of the amounts of
/// the money columns on that page, column by column; the page summaries
/// ("Page 2", "Totals:") count in no page's total.
inline void ExpectPageTotalsAreTheirPagesSums(const std::vector<Word>& words, const Columns& columns) {
  std::map<long, std::map<int, Money>> sums, boxes;  // by page, then column
  for (const Word& w : words) {
    if (!IsAmount(columns, w) || w.yMax < columns.bodyTop) continue;
    const int column = ColumnOf(columns, w);
    if (column <= 3) continue;  // the item amounts count in no total
    if (w.yMin > columns.bodyBottom) {
      boxes[w.page][column] += AmountOf(w.text);
      continue;
    }
    bool summary = false;
    for (const Word& other : words)
      if (SameLine(w, other) && other.xMax < columns.textEnd && (other.text == "Page" || other.text == "Totals:"))
        summary = true;
    if (!summary) sums[w.page][column] += AmountOf(w.text);
  }
  ASSERT_FALSE(boxes.empty());
  for (const auto& [page, byColumn] : sums)
    for (const auto& [column, sum] : byColumn)
      EXPECT_EQ(boxes[page][column].ToCurrency(2), sum.ToCurrency(2)) << "page " << page << " column " << column;
  for (const auto& [page, byColumn] : boxes)
    for (const auto& [column, box] : byColumn)
      EXPECT_EQ(sums[page][column].ToCurrency(2), box.ToCurrency(2)) << "page " << page << " column " << column;
}

}  // namespace qv::testing
