#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

#include "word/DocxPackage.h"
#include "word/WordError.h"

namespace qv {

/// The editing of a Word (.docx) document in the way a typist works in it:
/// text is typed at an insertion point, the end of the current paragraph,
/// with the current font; a new paragraph starts after the current one with
/// its paragraph properties. Tags are found in the document's own text and
/// replaced. Every call reports its failure instead of throwing.
class DocxDocument {
 public:
  enum class Alignment { Left, Centre, Right };

  /// A tab stop in twips from the left margin; kind is 'l' (left), 'r'
  /// (right), 'c' (centre), 'd' (decimal) or 'b' (bar).
  struct TabStop {
    long position = 0;
    char kind = 'l';
  };
  /// What decides where the text of the body's first paragraph stands: the
  /// page and margins of the body's section, the paragraph's indents, tab
  /// stops and line spacing as they take effect (its own, its style's, the
  /// document's defaults), all in twips, and the font of its text.
  struct Layout {
    long pageWidth = 12240, pageHeight = 15840;
    long marginTop = 1440, marginBottom = 1440, marginLeft = 1440, marginRight = 1440;
    long footer = 720;  ///< from the page's bottom edge to the footer's foot
    long leftIndent = 0, firstLineIndent = 0, rightIndent = 0;
    long line = 0;            ///< the line spacing, or 0 when single
    bool lineExact = false;   ///< line is an exact height
    long defaultTab = 720;
    std::vector<TabStop> tabs;  ///< in order of position
    std::string fontName = "Times New Roman";  ///< the font its text takes unless told otherwise
    long halfPoints = 20;                      ///< and the font's size

    /// Where a tab typed at x goes: the first stop beyond x (on a first
    /// line, a hanging indent counts as one), else the next default stop.
    /// x and the stop's position are in `unitsPerTwip` units.
    struct Stop {
      long long at = 0;
      char kind = 'l';
    };
    Stop NextTabStop(long long x, bool firstLine, long long unitsPerTwip) const;
  };
  /// A place where a drawing is anchored: the start of a paragraph, or just
  /// after one of its runs.
  struct Anchor {
    pugi::xml_node paragraph;
    pugi::xml_node afterRun;
  };
  /// A text box anchored to a page: position from the page's margins, size,
  /// all in twips; no line, no fill, no inner margins; its one paragraph
  /// right-aligned in the font given, its characters drawn at the scale
  /// given (percent of their width).
  struct TextBox {
    long left = 0, top = 0, width = 0, height = 0;
    std::string text;
    std::string font;
    long halfPoints = 0;
    int scale = 100;
  };

  /// What a tag is replaced with: the text, and the font when it differs
  /// from the tag's own. The text takes the tag's formatting otherwise.
  struct Replacement {
    std::string text;
    std::string font;
    bool bold = false;
  };
  /// Makes the replacement of one occurrence, told whether the found text
  /// is bold (any of it); a failure stops the replacing.
  using ReplacementMaker = std::function<WordStatus(bool foundBold, Replacement& replacement)>;

  /// Opens the document; the insertion point is at the end of the body's
  /// first paragraph.
  WordStatus Open(const std::string& path) { return Open(DocxFile{path, nullptr, nullptr}); }
  /// As Open, from the file as it is read and saved.
  WordStatus Open(DocxFile file);
  /// Saves the document in place; a failure names shownPath when given
  /// (see DocxPackage::Save).
  WordStatus Save(const std::string& shownPath = {});
  /// Lets the document go.
  void Close();
  bool IsOpen() const { return package_.IsOpen(); }
  DocxPackage& Package() { return package_; }

  // The font of the text typed next.
  void SetFontName(const std::string& name) { font_.name = name; }
  void SetFontSize(long points) { font_.halfPoints = points * 2; }
  void SetBold(bool on) { font_.bold = on; }
  void SetUnderline(bool on) { font_.underline = on; }
  void SetSuperscript(bool on) { font_.superscript = on; }
  /// Characters drawn narrower (or wider) than the font makes them, in
  /// percent of their width; 100 as the font makes them.
  void SetScale(int percent) { font_.scale = percent; }

  /// Types text at the insertion point: a tab character reaches the next
  /// tab stop, the character 11 (and a lone carriage return or line feed)
  /// is a line break; other control characters, which a document cannot
  /// hold, are left out.
  WordStatus TypeText(std::string_view text);
  /// Starts a new paragraph after the current one, with its paragraph
  /// properties; it becomes the current paragraph.
  WordStatus TypeParagraph();
  /// Puts a page break at the insertion point; text typed later follows it.
  WordStatus InsertPageBreak();
  /// The right indent of the current paragraph in twips, as it takes
  /// effect (its own, else its style's, else the document's default).
  WordStatus RightIndent(long& twips);
  WordStatus SetRightIndent(long twips);
  WordStatus SetAlignment(Alignment alignment);
  /// Reads the layout of the body's first paragraph.
  WordStatus ReadLayout(Layout& layout);
  /// Moves the tab stop at `from` (twips from the left margin) of the
  /// body's first paragraph to `to`, where it is set (its own properties,
  /// its style's, the document's defaults), so that the paragraphs typed
  /// after it have it there too.
  WordStatus MoveTabStop(long from, long to);
  /// Gives the current paragraph lines of an exact height and no space
  /// before or after them, and lets it break anywhere over a page: no
  /// widow and orphan control, no keeping with the next paragraph or
  /// together, no snapping to a grid. Paragraphs started after it take this
  /// over. Nothing is written when the paragraph has all this already.
  WordStatus SetExactLines(long lineTwips);
  /// The paragraph text is typed into.
  pugi::xml_node CurrentParagraph() const { return paragraph_; }
  /// Makes a paragraph start a new page, or no longer. A paragraph started
  /// after it does not take this over.
  WordStatus SetPageBreakBefore(pugi::xml_node paragraph, bool on);
  /// Keeps the current paragraph on the page of the next one, or no longer.
  /// A paragraph started after it does not take this over.
  WordStatus KeepWithNext(bool on);
  /// Anchors a text box (a DrawingML shape) at a place of the body.
  WordStatus AddTextBox(const Anchor& at, const TextBox& box);
  /// Draws a full-width black rule of one point under the current
  /// paragraph. The next paragraph does not take it over.
  WordStatus AddRule();

  /// Replaces every occurrence of find (ignoring case) in the body's
  /// paragraphs, those of its tables included, but not in text boxes. Only
  /// the document's own text is searched: text typed by a replacement is
  /// never found again, by this call or a later one. replaced counts the
  /// occurrences replaced.
  WordStatus ReplaceInBody(const std::string& find, const ReplacementMaker& make, long* replaced = nullptr);
  /// Removes every row of the body's tables whose text holds find (ignoring
  /// case, as ReplaceInBody finds it); a table left without rows goes too.
  /// A row holding the insertion point stays. removed counts the rows
  /// removed.
  WordStatus RemoveTableRows(const std::string& find, long* removed = nullptr);
  /// The same in every header of the document.
  WordStatus ReplaceInHeaders(const std::string& find, const ReplacementMaker& make, long* replaced = nullptr);
  /// Fills the text box of a header that has that drawing name with the
  /// text (character 11 a line break), in the formatting of its first text.
  WordStatus FillHeaderTextBox(const std::string& name, std::string_view text);

 private:
  struct Font {
    std::string name;
    long halfPoints = 0;
    bool bold = false, underline = false, superscript = false;
    int scale = 100;
    bool operator==(const Font&) const = default;
  };
  struct StoryParagraph {
    pugi::xml_node paragraph;
    std::u32string folded;
  };
  struct Story {
    std::string part;
    pugi::xml_node root;
    std::uint64_t serial = ~std::uint64_t{0};
    std::vector<StoryParagraph> paragraphs;
  };

  WordStatus NeedDocument() const;
  void Edited();
  pugi::xml_node NewRun(pugi::xml_node paragraph);
  void AppendText(pugi::xml_node run, std::string_view text);
  long InheritedRightIndent(pugi::xml_node paragraph);
  /// The paragraph properties that take effect in a paragraph, the weakest
  /// first: the document's defaults, its style from the base up, its own.
  /// The run properties of its text instead when `run` is set: the
  /// document's defaults, its style from the base up.
  std::vector<pugi::xml_node> PropertyChain(pugi::xml_node paragraph, bool run = false);
  /// Whether the paragraph already has lines of that exact height and
  /// nothing that keeps them together or spaces them.
  bool HasExactLines(pugi::xml_node paragraph, long lineTwips);
  WordStatus Replace(Story& story, const std::u32string& find, const ReplacementMaker& make, long& replaced);
  WordStatus ReplaceInParagraph(pugi::xml_node paragraph, const std::u32string& find,
                                const std::vector<std::size_t>& starts, const ReplacementMaker& make);
  std::u32string FoldedText(pugi::xml_node paragraph) const;
  void IndexStory(Story& story);
  Story& HeaderStory(const std::string& part, pugi::xml_node root);

  DocxPackage package_;
  std::string mainPart_;
  pugi::xml_node body_;
  pugi::xml_node paragraph_;
  pugi::xml_node lastRun_;
  Font lastRunFont_;
  pugi::xml_node ruleParagraph_;
  pugi::xml_node keptParagraph_;
  Font font_;
  std::uint64_t serial_ = 0;
  Story body_story_;
  std::vector<Story> header_stories_;
  std::unordered_set<const void*> typedByReplacement_;
  long nextShapeId_ = 0;
};

}  // namespace qv
