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
  WordStatus Open(const std::string& path);
  /// Saves the document in place.
  WordStatus Save();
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
  /// Draws a full-width black rule of one point under the current
  /// paragraph. The next paragraph does not take it over.
  WordStatus AddRule();

  /// Replaces every occurrence of find (ignoring case) in the body's
  /// paragraphs, those of its tables included, but not in text boxes. Only
  /// the document's own text is searched: text typed by a replacement is
  /// never found again, by this call or a later one. replaced counts the
  /// occurrences replaced.
  WordStatus ReplaceInBody(const std::string& find, const ReplacementMaker& make, long* replaced = nullptr);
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
  Font font_;
  std::uint64_t serial_ = 0;
  Story body_story_;
  std::vector<Story> header_stories_;
  std::unordered_set<const void*> typedByReplacement_;
};

}  // namespace qv
