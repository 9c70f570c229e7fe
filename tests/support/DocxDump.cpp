/*
 * Turns a Word document's body or header parts into lines of text that tests can compare. DumpDocx
 * finds the wanted parts through the package's relationships and gives each its own Dumper. There,
 * control goes from block elements to a paragraph's line, through inline wrappers down to single
 * runs, and all of them append to one output string. The formatting bracket now open is shared
 * state too: neighbouring runs of equal format share it, and it has to be closed before a
 * paragraph or box ends.
 */
#include "support/DocxDump.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <pugixml.hpp>

#include "word/DocxPackage.h"

namespace qv::testing {
namespace {

bool Is(pugi::xml_node n, const char* name) { return std::strcmp(n.name(), name) == 0; }

// An absent property is off, but one present without a value is on, since Word writes plain bold
// that way. "none" serves underlines and borders.
bool On(pugi::xml_node property) {
  if (!property) return false;
  const std::string v = property.attribute("w:val").value();
  return !(v == "0" || v == "false" || v == "off" || v == "none");
}

class Dumper {
 public:
  explicit Dumper(const DocxDumpOptions& options) : options_(options) {}

  // Recursion stacks the prefix, so a paragraph of a table inside a cell starts "[cell] [cell] ".
  void Block(pugi::xml_node container, const std::string& prefix) {
    for (pugi::xml_node c : container.children()) {
      if (Is(c, "w:p")) {
        out_ += prefix;
        ParagraphLine(c);
        out_ += "\n";
      } else if (Is(c, "w:tbl")) {
        for (pugi::xml_node row : c.children("w:tr"))
          for (pugi::xml_node cell : row.children("w:tc")) Block(cell, prefix + "[cell] ");
      } else if (Is(c, "w:sdt")) {
        Block(c.child("w:sdtContent"), prefix);
      }
    }
  }

  std::string Text() const { return out_; }

 private:
  // Reads the paragraph's own properties alone, so what a style sets does not show. A centred
  // paragraph that breaks before and has a zero right indent starts "[break centre ri=0] ".
  void ParagraphLine(pugi::xml_node p) {
    pugi::xml_node pPr = p.child("w:pPr");
    std::string head;
    if (On(pPr.child("w:pageBreakBefore"))) head += "break";
    if (On(pPr.child("w:keepNext"))) head += std::string(head.empty() ? "" : " ") + "keep";
    if (pugi::xml_node jc = pPr.child("w:jc")) head += std::string(head.empty() ? "" : " ") + jc.attribute("w:val").value();
    if (pugi::xml_attribute right = pPr.child("w:ind").attribute("w:right"))
      head += std::string(head.empty() ? "" : " ") + "ri=" + right.value();
    if (!head.empty()) out_ += "[" + head + "] ";
    Runs(p);
    // Closing first keeps the rule mark outside the formatting brackets.
    Close();
    if (pugi::xml_node bottom = pPr.child("w:pBdr").child("w:bottom"); On(bottom)) out_ += " [rule]";
  }

  // Deleted text (w:del) is not entered, so tracked changes read as if accepted.
  void Runs(pugi::xml_node container) {
    for (pugi::xml_node c : container.children()) {
      if (Is(c, "w:r"))
        Run(c);
      else if (Is(c, "w:hyperlink") || Is(c, "w:ins") || Is(c, "w:smartTag") || Is(c, "w:fldSimple"))
        Runs(c);
      else if (Is(c, "w:sdt"))
        Runs(c.child("w:sdtContent"));
    }
  }

  // Flags are added in a fixed order, so comparing the joined strings is enough to tell whether
  // the format changed.
  void Run(pugi::xml_node r) {
    pugi::xml_node rPr = r.child("w:rPr");
    std::string flags;
    auto add = [&](const std::string& f) { flags += (flags.empty() ? "" : " ") + f; };
    if (On(rPr.child("w:b"))) add("b");
    if (On(rPr.child("w:u"))) add("u");
    if (std::string(rPr.child("w:vertAlign").attribute("w:val").value()) == "superscript") add("sup");
    if (options_.fonts) {
      if (pugi::xml_attribute font = rPr.child("w:rFonts").attribute("w:ascii")) add(std::string("font=") + font.value());
      // Word stores sizes in half-points: 22 shows as 11, and 21 as 10 because the division drops
      // the half.
      if (pugi::xml_attribute size = rPr.child("w:sz").attribute("w:val"))
        add("sz=" + std::to_string(std::atoi(size.value()) / 2));
    }
    // Of alternate content only the Choice is read; the Fallback usually repeats the same box in
    // older markup and would show it twice.
    for (pugi::xml_node c : r.children()) {
      std::string text;
      if (Is(c, "w:t"))
        text = c.text().get();
      else if (Is(c, "w:tab"))
        text = "→";
      else if (Is(c, "w:br"))
        text = std::string(c.attribute("w:type").value()) == "page" ? "[page]" : "↵";
      else if (Is(c, "w:cr"))
        text = "↵";
      else if (Is(c, "mc:AlternateContent"))
        Boxes(c.child("mc:Choice"));
      else if (Is(c, "w:drawing") || Is(c, "w:pict"))
        Boxes(c);
      // Skipped before the flags are compared, so a formatted run without text leaves no empty
      // brackets.
      if (text.empty()) continue;
      if (flags != open_) {
        Close();
        if (!flags.empty()) out_ += "[" + flags + "]";
        open_ = flags;
      }
      out_ += text;
    }
  }

  void Boxes(pugi::xml_node holder) {
    for (pugi::xpath_node x : holder.select_nodes(".//w:txbxContent")) {
      pugi::xml_node box = x.node();
      std::string name;
      // Climbs from the box's content to the nearest enclosing shape that gives a name.
      for (pugi::xml_node up = box; up && name.empty(); up = up.parent()) {
        if (Is(up, "wp:anchor") || Is(up, "wp:inline")) name = up.child("wp:docPr").attribute("name").value();
        if (Is(up, "v:shape")) name = up.attribute("id").value();
      }
      Close();
      // A separate Dumper has its own bracket state, so formatting inside the box closes before
      // the brace. Paragraphs A and B give "A¶B".
      Dumper inner(options_);
      for (pugi::xml_node p : box.children("w:p")) {
        if (!inner.out_.empty()) inner.out_ += "¶";
        inner.Runs(p);
        inner.Close();
      }
      out_ += "{box " + name + ": " + inner.out_ + "}";
    }
  }

  void Close() {
    if (!open_.empty()) out_ += "[/]";
    open_.clear();
  }

  // Held by reference, so the options must outlive the Dumper.
  const DocxDumpOptions& options_;
  std::string out_;
  std::string open_;
};

}  // namespace

// Any story other than "headers" gives the body. A document without headers gives an empty string
// for "headers", not an exception.
std::string DumpDocx(const std::string& path, const DocxDumpOptions& options) {
  DocxPackage package;
  if (auto failure = package.Open(path)) throw std::runtime_error(failure->description);
  const auto main = package.RelatedParts("", "/officeDocument");
  if (main.empty()) throw std::runtime_error("no main document");
  std::vector<std::string> parts;
  if (options.story == "headers")
    parts = package.RelatedParts(main.front(), "/header");
  else
    parts = main;
  std::string out;
  for (const std::string& part : parts) {
    pugi::xml_document* xml = package.Xml(part);
    if (xml == nullptr) throw std::runtime_error("unreadable part " + part);
    Dumper dumper(options);
    pugi::xml_node root = xml->document_element();
    dumper.Block(options.story == "headers" ? root : root.child("w:body"), "");
    if (options.story == "headers") out += "== " + part + "\n";
    out += dumper.Text();
  }
  return out;
}

}  // namespace qv::testing
