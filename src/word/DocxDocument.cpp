/*
 * Edits a Word document directly in its parsed XML. Open finds the main part and its body and sets
 * the current paragraph, where typing and paragraph formatting act until TypeParagraph moves it
 * on. Searches run over an index of case-folded paragraph text for each story, rebuilt when
 * serial_ shows an edit made since. A replacement may span several runs, so the runs are split and
 * trimmed around it, and what it typed is hidden from later searches. Altered parts are marked as
 * changed in the package that Save hands on to. Public calls first check that a document is open.
 */
#include "word/DocxDocument.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "services/Windows1252.h"

namespace qv {
namespace {

// The order in which the schema wants the children of paragraph and run
// properties; a property is put before the first one that comes after it.
constexpr const char* kParagraphPropertyOrder[] = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};
constexpr const char* kRunPropertyOrder[] = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
    "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
    "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
    "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
    "w:specVanish", "w:oMath"};

// The children of a paragraph's borders, in the schema's order.
constexpr const char* kParagraphBorderOrder[] = {"w:top", "w:left", "w:bottom", "w:right", "w:between", "w:bar"};

// The relationships of the main part to the other parts that hold a story
// of the document, and so may hold drawings.
constexpr const char* kStoryRelationships[] = {"/header", "/footer", "/footnotes", "/endnotes", "/comments"};

// A name that is not in the list ranks after all the listed ones. OrderedChild therefore puts a
// new property before an unknown sibling instead of behind it.
template <std::size_t N>
int Rank(const char* const (&order)[N], const char* name) {
  for (std::size_t i = 0; i < N; ++i)
    if (std::strcmp(order[i], name) == 0) return static_cast<int>(i);
  return static_cast<int>(N);
}

/// The child of that name, made in schema order when it is missing.
template <std::size_t N>
pugi::xml_node OrderedChild(pugi::xml_node parent, const char* name, const char* const (&order)[N]) {
  if (pugi::xml_node existing = parent.child(name)) return existing;
  const int rank = Rank(order, name);
  // With w:pStyle and w:jc present and w:ind missing, w:ind (rank 22) passes w:pStyle (0) and goes
  // in before w:jc (26). Where no sibling ranks higher, it goes last.
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && Rank(order, c.name()) > rank) return parent.insert_child_before(name, c);
  }
  return parent.append_child(name);
}

/// The element's attribute, set to a value.
void SetAttribute(pugi::xml_node node, const char* name, const char* value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value);
}

// Gives the paragraph's properties, made when missing. They are prepended because the schema wants
// w:pPr as the paragraph's first child, ahead of its runs.
pugi::xml_node ParagraphProperties(pugi::xml_node paragraph) {
  if (pugi::xml_node p = paragraph.child("w:pPr")) return p;
  return paragraph.prepend_child("w:pPr");
}

// As ParagraphProperties, for a run: w:rPr has to come before the run's text, so it is prepended.
pugi::xml_node RunProperties(pugi::xml_node run) {
  if (pugi::xml_node p = run.child("w:rPr")) return p;
  return run.prepend_child("w:rPr");
}

/// An on/off property as Word reads it: present and not switched off.
bool IsOn(pugi::xml_node property) {
  if (!property) return false;
  // A property without w:val gives the empty string here and so counts as on, which is how a bare
  // w:b means bold.
  const std::string v = property.attribute("w:val").value();
  return !(v == "0" || v == "false" || v == "off");
}

// Reads a missing or non-numeric attribute as 0, so callers for whom absence means something else
// test the attribute first.
long Twips(pugi::xml_attribute a) { return std::strtol(a.value(), nullptr, 10); }

/// The right indent an ind element sets, when it sets one.
bool RightOf(pugi::xml_node ind, long& twips) {
  if (!ind) return false;
  // w:right wins over w:end where both are set. When neither is, twips is left alone, and
  // ApplyParagraphProperties relies on that to keep the value inherited so far.
  if (pugi::xml_attribute a = ind.attribute("w:right")) return twips = Twips(a), true;
  if (pugi::xml_attribute a = ind.attribute("w:end")) return twips = Twips(a), true;
  return false;
}

void SetRunFonts(pugi::xml_node rPr, const std::string& font) {
  pugi::xml_node fonts = OrderedChild(rPr, "w:rFonts", kRunPropertyOrder);
  // A theme font would win over the named one.
  fonts.remove_attributes();
  for (const char* a : {"w:ascii", "w:hAnsi", "w:cs"}) fonts.append_attribute(a).set_value(font.c_str());
}

bool IsRun(pugi::xml_node n) { return std::strcmp(n.name(), "w:r") == 0; }

/// Containers inside a paragraph whose runs are part of its text.
bool IsRunContainer(pugi::xml_node n) {
  // Deleted text (w:del) and the old place of moved text (w:moveFrom) are not listed, so their
  // runs are neither searched nor replaced.
  static constexpr const char* kNames[] = {"w:hyperlink", "w:smartTag", "w:ins",  "w:sdt", "w:sdtContent",
                                           "w:fldSimple", "w:customXml", "w:moveTo", "w:dir", "w:bdo"};
  for (const char* k : kNames)
    if (std::strcmp(n.name(), k) == 0) return true;
  return false;
}

/// Containers of a story whose paragraphs belong to it (not text boxes).
bool IsBlockContainer(pugi::xml_node n) {
  static constexpr const char* kNames[] = {"w:tbl", "w:tr", "w:tc", "w:sdt", "w:sdtContent", "w:customXml"};
  for (const char* k : kNames)
    if (std::strcmp(n.name(), k) == 0) return true;
  return false;
}

// Gathers the runs in document order, looking into the containers but never into a run itself. A
// text box anchored in a run thus adds nothing to the text of the paragraph around it. FoldedText
// and ReplaceInParagraph both start from this list, which keeps their character offsets the same.
void CollectRuns(pugi::xml_node container, std::vector<pugi::xml_node>& runs) {
  for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (IsRun(c))
      runs.push_back(c);
    else if (IsRunContainer(c))
      CollectRuns(c, runs);
  }
}

// Turns UTF-8 into one element per character, so that offsets and lengths in the search count
// characters and a cut never falls inside one.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(Windows1252::NextCodePoint(text, pos));
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Windows1252::AppendUtf8(out, c);
  return out;
}

/// Letters compared without regard to case (the Latin letters of the
/// program's code page).
char32_t Fold(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  // É (0xC9) becomes é (0xE9). 0xD7 is the multiplication sign and has no lower case: 32 further
  // on stands the division sign. One character always gives one character, so offsets in folded
  // text also hold in the unfolded text.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// Stands in the searched text for a character that no tag can match: text
// typed by a replacement, and things that are not text.
constexpr char32_t kUnsearchable = 0xFFFF;

/// One piece of a paragraph's text: a text element, or a single-character
/// element (tab, break).
struct Piece {
  // The run the piece was found in. Splitting a run can move node into another one, so after a
  // split the parent of node is asked instead.
  pugi::xml_node run;
  pugi::xml_node node;
  std::u32string text;
  // Offset of the piece in the paragraph's text as it was first read. It is not adjusted when
  // pieces are cut, which is one reason why replacements run from the last occurrence to the
  // first.
  std::size_t start = 0;
  bool isText = false;
};

/// The character a run's child stands for in the text, or 0 for none.
char32_t CharacterOf(pugi::xml_node c) {
  // Every w:br counts as the same character, a page break included. Children that give 0, such as
  // w:rPr or a drawing, take no place in the text, so a tag is still found when one stands in the
  // middle of it.
  const char* n = c.name();
  if (std::strcmp(n, "w:tab") == 0) return U'\t';
  if (std::strcmp(n, "w:br") == 0 || std::strcmp(n, "w:cr") == 0) return U'\v';
  if (std::strcmp(n, "w:noBreakHyphen") == 0) return U'-';
  return 0;
}

}  // namespace

WordStatus DocxDocument::NeedDocument() const {
  if (!package_.IsOpen()) return WordError{WordErrorNumber::NoDocument, "No document is open"};
  return std::nullopt;
}

// Called by whatever changes the body outside the replacements. The new serial makes the index of
// each story stale, so the next search reads the paragraphs again. Replacements do not call it,
// because they refresh the index entries they touch themselves.
void DocxDocument::Edited() {
  ++serial_;
  package_.MarkChanged(mainPart_);
}

// Finds the next stop strictly to the right of x, in the caller's units (unitsPerTwip of them to a
// twip). Custom stops come first, and default stops count only when none of those lies further on.
// The loop ends at the first match, so tabs must be sorted by position, as ReadLayout leaves them.
DocxDocument::Layout::Stop DocxDocument::Layout::NextTabStop(long long x, bool firstLine,
                                                            long long unitsPerTwip) const {
  long long stop = -1;
  char kind = 'l';
  // With a hanging indent, the left indent itself acts as a stop on the first line, though a
  // custom stop nearer to x still wins over it.
  if (firstLine && firstLineIndent < 0 && leftIndent * unitsPerTwip > x) stop = leftIndent * unitsPerTwip;
  for (const TabStop& t : tabs) {
    const long long at = t.position * unitsPerTwip;
    if (at > x && (stop < 0 || at < stop)) {
      stop = at;
      kind = t.kind;
      break;
    }
  }
  if (stop < 0) {
    const long long step = std::max(1L, defaultTab) * unitsPerTwip;
    // With a step of 720 and one unit to the twip, x = 1000 gives (1 + 1) * 720 = 1440. An x of
    // exactly 720 gives 1440 too, since a tab always has to move on.
    stop = (x / step + 1) * step;
  }
  return {stop, kind};
}

// Any document open before is closed first, so a failed Open leaves none open. A failure to read
// the main part is passed on as it is; NotADocument is given only where the part is missing or was
// read and has no body.
WordStatus DocxDocument::Open(DocxFile file) {
  Close();
  if (WordStatus failure = package_.Open(std::move(file))) return failure;
  const auto main = package_.RelatedParts("", "/officeDocument");
  WordStatus failure;
  pugi::xml_document* xml = main.empty() ? nullptr : package_.Xml(main.front(), &failure);
  pugi::xml_node body = xml ? xml->child("w:document").child("w:body") : pugi::xml_node();
  if (!body) {
    // Close empties the package, and the nodes found so far belong to it, so only the error may be
    // used after this.
    Close();
    if (failure) return failure;
    return WordError{WordErrorNumber::NotADocument, "The file is not a Word document (it has no body)"};
  }
  mainPart_ = main.front();
  body_ = body;
  // Only a direct child of the body is taken, so typing does not start inside a table that opens
  // the document.
  paragraph_ = body.child("w:p");
  if (!paragraph_) {
    pugi::xml_node section = body.child("w:sectPr");
    // The body's own section properties have to stay its last child, so a new paragraph goes in
    // before them.
    paragraph_ = section ? body.insert_child_before("w:p", section) : body.append_child("w:p");
  }
  // The all-ones serial marks a story that is not indexed yet, so its first search builds the
  // index.
  body_story_ = Story{mainPart_, body_, ~std::uint64_t{0}, {}};
  // Drawing ids are unique in the whole package: past the highest one of
  // any story the template has, its headers' and footers' as well as the
  // body's (only text boxes added here bring more).
  std::vector<std::string> stories{mainPart_};
  for (const char* kind : kStoryRelationships)
    for (const std::string& part : package_.RelatedParts(mainPart_, kind)) stories.push_back(part);
  long highest = 0;
  for (const std::string& part : stories) {
    // A story that cannot be read is reported where it is edited.
    if (pugi::xml_document* story = package_.Xml(part))
      for (pugi::xpath_node x : story->select_nodes("//wp:docPr"))
        highest = std::max(highest, std::strtol(x.node().attribute("id").value(), nullptr, 10));
  }
  // With 7 as the highest id found, the next box gets 8; with no drawing at all, the first box
  // gets 1.
  nextShapeId_ = highest + 1;
  return std::nullopt;
}

WordStatus DocxDocument::Save(const std::string& shownPath) {
  if (WordStatus failure = NeedDocument()) return failure;
  return package_.Save(shownPath);
}

void DocxDocument::Close() {
  package_.Close();
  mainPart_.clear();
  // These handles point into XML that the package owned, so they are dropped together with it;
  // used later, they would reach freed nodes.
  body_ = paragraph_ = lastRun_ = ruleParagraph_ = keptParagraph_ = pugi::xml_node();
  body_story_ = Story{};
  header_stories_.clear();
  typedByReplacement_.clear();
  nextShapeId_ = 0;
}

// Appends an empty run that carries the current font_. The properties are appended in the order of
// kRunPropertyOrder without a lookup, so a new one has to be added at its place in that order.
// Only what differs from the default is written, which lets the paragraph's style decide the rest.
pugi::xml_node DocxDocument::NewRun(pugi::xml_node paragraph) {
  pugi::xml_node run = paragraph.append_child("w:r");
  pugi::xml_node rPr = run.append_child("w:rPr");
  if (!font_.name.empty()) SetRunFonts(rPr, font_.name);
  if (font_.bold) rPr.append_child("w:b");
  if (font_.scale != 100)
    rPr.append_child("w:w").append_attribute("w:val").set_value(std::to_string(font_.scale).c_str());
  // Sizes are in half points, so 24 means 12 points. Zero leaves the size to the style.
  if (font_.halfPoints > 0) {
    const std::string size = std::to_string(font_.halfPoints);
    rPr.append_child("w:sz").append_attribute("w:val").set_value(size.c_str());
    rPr.append_child("w:szCs").append_attribute("w:val").set_value(size.c_str());
  }
  if (font_.underline) rPr.append_child("w:u").append_attribute("w:val").set_value("single");
  if (font_.superscript) rPr.append_child("w:vertAlign").append_attribute("w:val").set_value("superscript");
  // A run with nothing to say about its font carries no empty property element.
  if (!rPr.first_child()) run.remove_child(rPr);
  return run;
}

// Writes text into a run as the elements Word uses: characters in w:t, a tab as w:tab, a line end
// or vertical tab as w:br. "a\tb\r\nc" becomes text, tab, text, one break, text. The bytes of a
// multi-byte character are all 0x80 or above, so they pass through unchanged.
void DocxDocument::AppendText(pugi::xml_node run, std::string_view text) {
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    pugi::xml_node last = run.last_child();
    if (last && std::strcmp(last.name(), "w:t") == 0) {
      // Text typed in several calls grows one element instead of adding one for each call.
      std::string joined = last.text().get();
      joined += pending;
      last.text().set(joined.c_str());
    } else {
      pugi::xml_node t = run.append_child("w:t");
      // Without this attribute, spaces at the start or end of the element may be dropped when the
      // document is read.
      t.append_attribute("xml:space").set_value("preserve");
      t.text().set(pending.c_str());
    }
    pending.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      // What was gathered has to be written before the tab or break, or it would land after it.
      flush();
      run.append_child("w:tab");
    } else if (c == 11 || c == '\r' || c == '\n') {
      flush();
      run.append_child("w:br");
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c < 0x20) {
      // Not a character a document can hold.
    } else {
      pending.push_back(static_cast<char>(c));
    }
  }
  flush();
}

WordStatus DocxDocument::TypeText(std::string_view text) {
  if (WordStatus failure = NeedDocument()) return failure;
  if (text.empty()) return std::nullopt;
  Edited();
  // The last run is continued only while it still ends the current paragraph and the font is the
  // same. A text box anchored behind it, for example, makes it no longer the last child, and
  // typing then starts a new run.
  if (!(lastRun_ && lastRun_ == paragraph_.last_child() && lastRunFont_ == font_)) {
    lastRun_ = NewRun(paragraph_);
    lastRunFont_ = font_;
  }
  AppendText(lastRun_, text);
  return std::nullopt;
}

// Starts a new paragraph after the current one and moves there, taking over the paragraph
// properties as Enter does in Word. What belongs to the old paragraph alone is removed from the
// copy: its section end, page break, tracked change, the rule from AddRule and the keep from
// KeepWithNext.
WordStatus DocxDocument::TypeParagraph() {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  pugi::xml_node next = paragraph_.parent().insert_child_after("w:p", paragraph_);
  if (pugi::xml_node pPr = paragraph_.child("w:pPr")) {
    pugi::xml_node copy = next.append_copy(pPr);
    // The section ends with the paragraph that holds its properties, and a
    // rule belongs to the paragraph it was drawn under.
    copy.remove_child("w:sectPr");
    copy.remove_child("w:pPrChange");
    copy.remove_child("w:pageBreakBefore");
    if (paragraph_ == ruleParagraph_) copy.remove_child("w:pBdr");
    if (paragraph_ == keptParagraph_) {
      copy.remove_child("w:keepNext");
      // Kept by its style: the new paragraph is not.
      const std::vector<pugi::xml_node> chain = PropertyChain(next);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (pugi::xml_node keep = it->child("w:keepNext")) {
          // An inherited keep can only be undone by naming it as off. The search stops at the
          // strongest set that names the property, because weaker ones have no effect.
          if (IsOn(keep)) SetAttribute(OrderedChild(copy, "w:keepNext", kParagraphPropertyOrder), "w:val", "0");
          break;
        }
    }
  }
  paragraph_ = next;
  lastRun_ = pugi::xml_node();
  return std::nullopt;
}

WordStatus DocxDocument::InsertPageBreak() {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  paragraph_.append_child("w:r").append_child("w:br").append_attribute("w:type").set_value("page");
  // Text typed next must come after the break, so it gets a run of its own.
  lastRun_ = pugi::xml_node();
  return std::nullopt;
}

// Gives the right indent that a paragraph gets without one of its own: from its style, then the
// styles under that, then the document's defaults, else 0. A paragraph that names no style uses
// the default paragraph style.
long DocxDocument::InheritedRightIndent(pugi::xml_node paragraph) {
  long twips = 0;
  const auto styleParts = package_.RelatedParts(mainPart_, "/styles");
  pugi::xml_document* styles = styleParts.empty() ? nullptr : package_.Xml(styleParts.front());
  if (styles == nullptr) return 0;
  pugi::xml_node root = styles->child("w:styles");
  std::string id = paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value();
  if (id.empty()) {
    for (pugi::xml_node s : root.children("w:style")) {
      const std::string isDefault = s.attribute("w:default").value();
      if (std::string(s.attribute("w:type").value()) == "paragraph" && (isDefault == "1" || isDefault == "true")) {
        id = s.attribute("w:styleId").value();
        break;
      }
    }
  }
  // The style, then the styles it is based on (a bounded walk, so that a
  // loop of styles cannot hold it).
  for (int depth = 0; !id.empty() && depth < 32; ++depth) {
    pugi::xml_node style = root.find_child_by_attribute("w:style", "w:styleId", id.c_str());
    if (!style) break;
    // The walk goes from the paragraph's style down to its base, so the first indent met is the
    // strongest and ends the search.
    if (RightOf(style.child("w:pPr").child("w:ind"), twips)) return twips;
    id = style.child("w:basedOn").attribute("w:val").value();
  }
  if (RightOf(root.child("w:docDefaults").child("w:pPrDefault").child("w:pPr").child("w:ind"), twips)) return twips;
  return 0;
}

WordStatus DocxDocument::RightIndent(long& twips) {
  if (WordStatus failure = NeedDocument()) return failure;
  // An indent set on the paragraph itself wins over any style, even when it is 0.
  if (RightOf(paragraph_.child("w:pPr").child("w:ind"), twips)) return std::nullopt;
  twips = InheritedRightIndent(paragraph_);
  return std::nullopt;
}

WordStatus DocxDocument::SetRightIndent(long twips) {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  pugi::xml_node ind = OrderedChild(ParagraphProperties(paragraph_), "w:ind", kParagraphPropertyOrder);
  // w:end is another name for the same side. Leaving it in would give the paragraph two right
  // indents.
  ind.remove_attribute("w:end");
  SetAttribute(ind, "w:right", std::to_string(twips).c_str());
  return std::nullopt;
}

WordStatus DocxDocument::SetAlignment(Alignment alignment) {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  // Any alignment other than centre or right is written as left, which also overrides a style that
  // says otherwise.
  const char* value = alignment == Alignment::Centre ? "center" : alignment == Alignment::Right ? "right" : "left";
  SetAttribute(OrderedChild(ParagraphProperties(paragraph_), "w:jc", kParagraphPropertyOrder), "w:val", value);
  return std::nullopt;
}

WordStatus DocxDocument::AddRule() {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  pugi::xml_node borders = OrderedChild(ParagraphProperties(paragraph_), "w:pBdr", kParagraphPropertyOrder);
  pugi::xml_node bottom = OrderedChild(borders, "w:bottom", kParagraphBorderOrder);
  bottom.remove_attributes();
  // A single line of eight eighths of a point, black.
  for (auto [name, value] : {std::pair{"w:val", "single"}, {"w:sz", "8"}, {"w:space", "1"}, {"w:color", "000000"}})
    bottom.append_attribute(name).set_value(value);
  // Remembered so that TypeParagraph does not copy the border, which would draw the rule under
  // each following paragraph as well.
  ruleParagraph_ = paragraph_;
  return std::nullopt;
}

namespace {

/// Lays one set of paragraph properties over the layout gathered so far.
void ApplyParagraphProperties(pugi::xml_node pPr, DocxDocument::Layout& layout) {
  if (!pPr) return;
  if (pugi::xml_node ind = pPr.child("w:ind")) {
    // A value is taken only where the attribute is present, so one set by a weaker set of
    // properties stays in force until a stronger one names it.
    for (const char* name : {"w:left", "w:start"})
      if (pugi::xml_attribute a = ind.attribute(name)) layout.leftIndent = Twips(a);
    RightOf(ind, layout.rightIndent);
    if (pugi::xml_attribute a = ind.attribute("w:firstLine")) layout.firstLineIndent = Twips(a);
    // A hanging indent is kept as a negative first line indent: w:hanging of 360 gives -360. Read
    // last, it wins over w:firstLine where both are present.
    if (pugi::xml_attribute a = ind.attribute("w:hanging")) layout.firstLineIndent = -Twips(a);
  }
  if (pugi::xml_node spacing = pPr.child("w:spacing")) {
    if (pugi::xml_attribute a = spacing.attribute("w:line")) {
      const std::string rule = spacing.attribute("w:lineRule").value();
      layout.line = Twips(a);
      layout.lineExact = rule == "exact";
      // Under the automatic rule, w:line counts in 240ths of a line and not in twips, so it gives
      // no fixed height and is stored as 0.
      if (rule.empty() || rule == "auto") layout.line = 0;
    }
  }
  for (pugi::xml_node tab : pPr.child("w:tabs").children("w:tab")) {
    const long position = Twips(tab.attribute("w:pos"));
    const std::string kind = tab.attribute("w:val").value();
    auto& tabs = layout.tabs;
    // A stop replaces an earlier one at the same position, and "clear" only takes that one away. A
    // style's stop at 720 is thus gone once the paragraph clears 720.
    tabs.erase(std::remove_if(tabs.begin(), tabs.end(),
                              [&](const DocxDocument::TabStop& t) { return t.position == position; }),
               tabs.end());
    if (kind == "clear") continue;
    char k = 'l';
    if (kind == "right" || kind == "end") k = 'r';
    if (kind == "center") k = 'c';
    if (kind == "decimal") k = 'd';
    if (kind == "bar") k = 'b';
    tabs.push_back({position, k});
  }
}

}  // namespace

// Gathers page, margins, default tab, first paragraph and font into layout, which starts from its
// defaults, so whatever the document does not state keeps those. Page and margins come from the
// section properties at the end of the body, and the paragraph values from the body's first
// paragraph, not the current one.
WordStatus DocxDocument::ReadLayout(Layout& layout) {
  if (WordStatus failure = NeedDocument()) return failure;
  layout = Layout{};
  pugi::xml_node section = body_.child("w:sectPr");
  if (pugi::xml_node size = section.child("w:pgSz")) {
    if (pugi::xml_attribute a = size.attribute("w:w")) layout.pageWidth = Twips(a);
    if (pugi::xml_attribute a = size.attribute("w:h")) layout.pageHeight = Twips(a);
  }
  if (pugi::xml_node margins = section.child("w:pgMar")) {
    // A negative top or bottom margin is one the text may not push.
    if (pugi::xml_attribute a = margins.attribute("w:top")) layout.marginTop = std::labs(Twips(a));
    if (pugi::xml_attribute a = margins.attribute("w:bottom")) layout.marginBottom = std::labs(Twips(a));
    if (pugi::xml_attribute a = margins.attribute("w:left")) layout.marginLeft = Twips(a);
    if (pugi::xml_attribute a = margins.attribute("w:right")) layout.marginRight = Twips(a);
    if (pugi::xml_attribute a = margins.attribute("w:footer")) layout.footer = std::labs(Twips(a));
  }
  const auto settingsParts = package_.RelatedParts(mainPart_, "/settings");
  if (pugi::xml_document* settings = settingsParts.empty() ? nullptr : package_.Xml(settingsParts.front())) {
    pugi::xml_attribute a = settings->child("w:settings").child("w:defaultTabStop").attribute("w:val");
    if (a && Twips(a) > 0) layout.defaultTab = Twips(a);
  }
  // The first paragraph's properties: the document's defaults, its style
  // from the base up, then its own.
  for (pugi::xml_node properties : PropertyChain(body_.child("w:p"))) ApplyParagraphProperties(properties, layout);
  // NextTabStop stops at the first tab that fits, so the tabs have to be in order of position.
  std::sort(layout.tabs.begin(), layout.tabs.end(),
            [](const TabStop& l, const TabStop& r) { return l.position < r.position; });
  // The font its text takes unless told otherwise.
  for (pugi::xml_node properties : PropertyChain(body_.child("w:p"), true)) {
    pugi::xml_node fonts = properties.child("w:rFonts");
    // w:ascii is read last and wins over w:hAnsi. An attribute that is present but empty does not
    // wipe out an inherited name.
    for (const char* name : {"w:hAnsi", "w:ascii"})
      if (pugi::xml_attribute a = fonts.attribute(name); a && *a.value()) layout.fontName = a.value();
    if (pugi::xml_attribute a = properties.child("w:sz").attribute("w:val"); a && Twips(a) > 0)
      layout.halfPoints = Twips(a);
  }
  return std::nullopt;
}

// Moves the stop at from to to wherever the first paragraph gets it: in its own properties, its
// styles or the defaults. The nodes are changed in place, so a stop held by a style moves for
// every paragraph that uses that style. Without a stop at from, no position changes and the call
// still succeeds.
WordStatus DocxDocument::MoveTabStop(long from, long to) {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  // The stop may be set in the styles as well as in the paragraph.
  for (const std::string& part : package_.RelatedParts(mainPart_, "/styles")) package_.MarkChanged(part);
  for (pugi::xml_node properties : PropertyChain(body_.child("w:p")))
    for (pugi::xml_node tab : properties.child("w:tabs").children("w:tab"))
      if (Twips(tab.attribute("w:pos")) == from && std::string_view(tab.attribute("w:val").value()) != "clear")
        SetAttribute(tab, "w:pos", std::to_string(to).c_str());
  return std::nullopt;
}

// Lists the property sets that apply to a paragraph, weakest first: document defaults, base style
// up to the paragraph's style, then the paragraph's own. With run set it lists the run properties
// instead. The entries are live nodes and not copies, and may be empty where a style has no such
// set; reading an empty node just finds nothing.
std::vector<pugi::xml_node> DocxDocument::PropertyChain(pugi::xml_node paragraph, bool run) {
  const char* kind = run ? "w:rPr" : "w:pPr";
  std::vector<pugi::xml_node> chain;
  const auto styleParts = package_.RelatedParts(mainPart_, "/styles");
  if (pugi::xml_document* styles = styleParts.empty() ? nullptr : package_.Xml(styleParts.front())) {
    pugi::xml_node root = styles->child("w:styles");
    std::string id = paragraph.child("w:pPr").child("w:pStyle").attribute("w:val").value();
    if (id.empty()) {
      for (pugi::xml_node s : root.children("w:style")) {
        const std::string isDefault = s.attribute("w:default").value();
        if (std::string(s.attribute("w:type").value()) == "paragraph" && (isDefault == "1" || isDefault == "true")) {
          id = s.attribute("w:styleId").value();
          break;
        }
      }
    }
    // The style, then the styles it is based on (a bounded walk, so that a
    // loop of styles cannot hold it).
    std::vector<pugi::xml_node> styleChain;
    for (int depth = 0; !id.empty() && depth < 32; ++depth) {
      pugi::xml_node style = root.find_child_by_attribute("w:style", "w:styleId", id.c_str());
      if (!style) break;
      styleChain.push_back(style.child(kind));
      id = style.child("w:basedOn").attribute("w:val").value();
    }
    chain.push_back(root.child("w:docDefaults").child(run ? "w:rPrDefault" : "w:pPrDefault").child(kind));
    // The styles were gathered from the paragraph's own down to the base, so they go in reversed
    // to keep the weakest first.
    chain.insert(chain.end(), styleChain.rbegin(), styleChain.rend());
  }
  // The run properties of a paragraph's own are those of its mark, not of
  // its text.
  if (!run) chain.push_back(paragraph.child("w:pPr"));
  return chain;
}

// Tells whether the paragraph already gets, from any level, lines of exactly this height with no
// space around them and nothing that could move or keep them. Anything that is not certain gives
// false, and SetExactLines then writes the properties out.
bool DocxDocument::HasExactLines(pugi::xml_node paragraph, long lineTwips) {
  const std::vector<pugi::xml_node> chain = PropertyChain(paragraph);
  // The property as the strongest set of properties that names it gives
  // it; an empty node when none does.
  auto strongest = [&](const char* name) {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (pugi::xml_node n = it->child(name)) return n;
    return pugi::xml_node();
  };
  auto spacing = [&](const char* name) {
    // Spacing is settled attribute by attribute: a paragraph may set w:before itself and still
    // take w:line from its style.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if (pugi::xml_attribute a = it->child("w:spacing").attribute(name)) return std::string(a.value());
    return std::string();
  };
  // Switched off where it is named: widow control counts only when named
  // off, since programs differ on what its absence means.
  pugi::xml_node widows = strongest("w:widowControl");
  if (!widows || IsOn(widows) || IsOn(strongest("w:keepNext")) || IsOn(strongest("w:keepLines"))) return false;
  // Lines snap to a grid only where the section draws one.
  const std::string grid = body_.child("w:sectPr").child("w:docGrid").attribute("w:type").value();
  if (!grid.empty() && grid != "default") {
    pugi::xml_node snap = strongest("w:snapToGrid");
    // Where the section has a grid, snapping is on unless it is named as off, and it could change
    // the line height.
    if (!snap || IsOn(snap)) return false;
  }
  auto zeroOrNone = [&](const char* name) {
    const std::string v = spacing(name);
    return v.empty() || std::strtol(v.c_str(), nullptr, 10) == 0;
  };
  auto offOrNone = [&](const char* name) {
    const std::string v = spacing(name);
    return v.empty() || v == "0" || v == "false" || v == "off";
  };
  const std::string line = spacing("w:line");
  return zeroOrNone("w:before") && zeroOrNone("w:after") && zeroOrNone("w:beforeLines") &&
         zeroOrNone("w:afterLines") && offOrNone("w:beforeAutospacing") && offOrNone("w:afterAutospacing") &&
         !line.empty() && std::strtol(line.c_str(), nullptr, 10) == lineTwips && spacing("w:lineRule") == "exact";
}

WordStatus DocxDocument::SetExactLines(long lineTwips) {
  if (WordStatus failure = NeedDocument()) return failure;
  // Rows take their paragraph properties over from this one: what its
  // style already gives them is not written into every one of them.
  if (HasExactLines(paragraph_, lineTwips)) return std::nullopt;
  // Reached only when something has to be written, so a paragraph that already fits neither
  // changes nor makes the indexes stale.
  Edited();
  pugi::xml_node pPr = ParagraphProperties(paragraph_);
  // Each is named as off, not removed, because a style could switch it on. This also undoes an
  // earlier KeepWithNext(true) on the paragraph.
  for (const char* name : {"w:keepNext", "w:keepLines", "w:widowControl", "w:snapToGrid"})
    SetAttribute(OrderedChild(pPr, name, kParagraphPropertyOrder), "w:val", "0");
  pugi::xml_node spacing = OrderedChild(pPr, "w:spacing", kParagraphPropertyOrder);
  spacing.remove_attributes();
  // The height is written in twips, 20 to the point: 240 makes lines of exactly 12 points.
  const std::string line = std::to_string(lineTwips);
  for (auto [name, value] : {std::pair{"w:before", "0"}, {"w:beforeAutospacing", "0"}, {"w:after", "0"},
                             {"w:afterAutospacing", "0"}, {"w:line", line.c_str()}, {"w:lineRule", "exact"}})
    spacing.append_attribute(name).set_value(value);
  return std::nullopt;
}

WordStatus DocxDocument::SetPageBreakBefore(pugi::xml_node paragraph, bool on) {
  if (WordStatus failure = NeedDocument()) return failure;
  // An empty node would take the properties nowhere, so it is refused before anything is marked as
  // edited.
  if (!paragraph) return WordError{WordErrorNumber::NoDocument, "No paragraph to break before"};
  Edited();
  pugi::xml_node pPr = ParagraphProperties(paragraph);
  if (on)
    OrderedChild(pPr, "w:pageBreakBefore", kParagraphPropertyOrder).remove_attributes();
  else
    pPr.remove_child("w:pageBreakBefore");
  return std::nullopt;
}

WordStatus DocxDocument::KeepWithNext(bool on) {
  if (WordStatus failure = NeedDocument()) return failure;
  Edited();
  pugi::xml_node keep = OrderedChild(ParagraphProperties(paragraph_), "w:keepNext", kParagraphPropertyOrder);
  keep.remove_attributes();
  // Written as off and not removed, so that a keep given by the style does not apply.
  if (!on) keep.append_attribute("w:val").set_value("0");
  // Tells TypeParagraph that the keep was asked for this paragraph alone and must not pass to the
  // next.
  keptParagraph_ = on ? paragraph_ : pugi::xml_node();
  return std::nullopt;
}

// Anchors a borderless text box in at.paragraph, at a position measured from the page margins,
// with one right-aligned paragraph holding box.text. The XML is built in the order the schema
// wants, so the appended elements must not be rearranged. The box's text belongs to the box and
// not to the paragraph it is anchored in.
WordStatus DocxDocument::AddTextBox(const Anchor& at, const TextBox& box) {
  if (WordStatus failure = NeedDocument()) return failure;
  if (!at.paragraph) return WordError{WordErrorNumber::NoDocument, "No paragraph to anchor the text box in"};
  Edited();
  const long id = nextShapeId_++;
  // The prefixes of the drawing, declared on the document's root unless it
  // already does.
  pugi::xml_node root = body_.parent();
  for (auto [name, uri] :
       {std::pair{"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
        {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
        {"xmlns:wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"}})
    if (!root.attribute(name)) root.append_attribute(name).set_value(uri);
  // Twips to English metric units: 635 to the twip (12,700 to the point).
  auto emu = [](long twips) { return std::to_string(static_cast<long long>(twips) * 635); };
  pugi::xml_node holder = at.paragraph;
  pugi::xml_node run;
  // A run that is not a direct child of the paragraph cannot be inserted after, so the box then
  // goes behind the properties. With neither, it becomes the first child.
  pugi::xml_node after = at.afterRun && at.afterRun.parent() == holder ? at.afterRun : holder.child("w:pPr");
  // After the boxes anchored there before, so that they keep their order.
  for (pugi::xml_node next = after ? after.next_sibling() : holder.first_child();
       next && next.child("w:drawing").child("wp:anchor"); next = next.next_sibling())
    after = next;
  if (after)
    run = holder.insert_child_after("w:r", after);
  else
    run = holder.prepend_child("w:r");
  pugi::xml_node anchor = run.append_child("w:drawing").append_child("wp:anchor");
  for (auto [name, value] : {std::pair{"distT", "0"}, {"distB", "0"}, {"distL", "0"}, {"distR", "0"},
                             {"simplePos", "0"}, {"relativeHeight", "251659264"}, {"behindDoc", "0"},
                             {"locked", "0"}, {"layoutInCell", "1"}, {"allowOverlap", "1"}})
    anchor.append_attribute(name).set_value(value);
  pugi::xml_node simple = anchor.append_child("wp:simplePos");
  simple.append_attribute("x").set_value("0");
  simple.append_attribute("y").set_value("0");
  pugi::xml_node h = anchor.append_child("wp:positionH");
  h.append_attribute("relativeFrom").set_value("margin");
  // 1,440 twips, one inch, become 914,400 units. The conversion multiplies in long long, so it
  // does not overflow where long has 32 bits.
  h.append_child("wp:posOffset").text().set(emu(box.left).c_str());
  pugi::xml_node v = anchor.append_child("wp:positionV");
  v.append_attribute("relativeFrom").set_value("margin");
  v.append_child("wp:posOffset").text().set(emu(box.top).c_str());
  pugi::xml_node extent = anchor.append_child("wp:extent");
  extent.append_attribute("cx").set_value(emu(box.width).c_str());
  extent.append_attribute("cy").set_value(emu(box.height).c_str());
  pugi::xml_node effect = anchor.append_child("wp:effectExtent");
  for (const char* side : {"l", "t", "r", "b"}) effect.append_attribute(side).set_value("0");
  // No wrapping: the box lies over the page and the text around it does not move.
  anchor.append_child("wp:wrapNone");
  pugi::xml_node docPr = anchor.append_child("wp:docPr");
  docPr.append_attribute("id").set_value(std::to_string(id).c_str());
  docPr.append_attribute("name").set_value(("Text Box " + std::to_string(id)).c_str());
  anchor.append_child("wp:cNvGraphicFramePr");
  pugi::xml_node data = anchor.append_child("a:graphic");
  data = data.append_child("a:graphicData");
  data.append_attribute("uri").set_value("http://schemas.microsoft.com/office/word/2010/wordprocessingShape");
  pugi::xml_node shape = data.append_child("wps:wsp");
  shape.append_child("wps:cNvSpPr").append_attribute("txBox").set_value("1");
  pugi::xml_node spPr = shape.append_child("wps:spPr");
  pugi::xml_node xfrm = spPr.append_child("a:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  off.append_attribute("x").set_value("0");
  off.append_attribute("y").set_value("0");
  pugi::xml_node ext = xfrm.append_child("a:ext");
  // The shape repeats the size given in wp:extent; both are to stay the same.
  ext.append_attribute("cx").set_value(emu(box.width).c_str());
  ext.append_attribute("cy").set_value(emu(box.height).c_str());
  pugi::xml_node geometry = spPr.append_child("a:prstGeom");
  geometry.append_attribute("prst").set_value("rect");
  geometry.append_child("a:avLst");
  spPr.append_child("a:noFill");
  spPr.append_child("a:ln").append_child("a:noFill");
  pugi::xml_node content = shape.append_child("wps:txbx").append_child("w:txbxContent");
  pugi::xml_node paragraph = content.append_child("w:p");
  pugi::xml_node boxParagraph = ParagraphProperties(paragraph);
  // The box's own paragraph: none of the indents and spacing of the style
  // the body's rows have, which the box is too narrow for.
  // (The properties are new, and made in schema order.)
  pugi::xml_node spacing = boxParagraph.append_child("w:spacing");
  for (const char* name : {"w:before", "w:after"}) spacing.append_attribute(name).set_value("0");
  pugi::xml_node ind = boxParagraph.append_child("w:ind");
  for (const char* name : {"w:left", "w:right", "w:firstLine"}) ind.append_attribute(name).set_value("0");
  boxParagraph.append_child("w:jc").append_attribute("w:val").set_value("right");
  // NewRun takes its formatting from font_, so the box's font is put there for one call and the
  // caller's is restored. lastRun_ is not touched, so typing in the body goes on as before.
  const Font saved = font_;
  font_ = Font{box.font, box.halfPoints};
  font_.scale = box.scale;
  AppendText(NewRun(paragraph), box.text);
  font_ = saved;
  pugi::xml_node bodyPr = shape.append_child("wps:bodyPr");
  for (auto [name, value] : {std::pair{"rot", "0"}, {"vert", "horz"}, {"wrap", "square"}, {"lIns", "0"},
                             {"tIns", "0"}, {"rIns", "0"}, {"bIns", "0"}, {"anchor", "t"}, {"anchorCtr", "0"}})
    bodyPr.append_attribute(name).set_value(value);
  // The box keeps the size it was given, whatever the length of its text.
  bodyPr.append_child("a:noAutofit");
  return std::nullopt;
}

// Gives the paragraph's text as searches see it, one element per character. It has to count
// exactly the characters that ReplaceInParagraph puts in its pieces, since the offsets found here
// are used there. Text typed by a replacement keeps its length but becomes unsearchable, so a
// value that looks like a tag is not replaced in turn.
std::u32string DocxDocument::FoldedText(pugi::xml_node paragraph) const {
  std::vector<pugi::xml_node> runs;
  CollectRuns(paragraph, runs);
  std::u32string text;
  for (pugi::xml_node run : runs) {
    const bool typed = typedByReplacement_.count(run.internal_object()) != 0;
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling()) {
      if (std::strcmp(c.name(), "w:t") == 0) {
        std::u32string piece = Decode(c.text().get());
        for (char32_t& ch : piece) ch = typed ? kUnsearchable : Fold(ch);
        text += piece;
      } else if (char32_t ch = CharacterOf(c)) {
        text.push_back(typed ? kUnsearchable : ch);
      }
    }
  }
  return text;
}

void DocxDocument::IndexStory(Story& story) {
  story.paragraphs.clear();
  // Paragraphs in document order: a container's children are walked before
  // the container's next sibling.
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node container) {
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (std::strcmp(c.name(), "w:p") == 0)
        story.paragraphs.push_back({c, FoldedText(c)});
      else if (IsBlockContainer(c))
        walk(c);
    }
  };
  walk(story.root);
  // Marks the index as current until Edited raises the serial again.
  story.serial = serial_;
}

DocxDocument::Story& DocxDocument::HeaderStory(const std::string& part, pugi::xml_node root) {
  for (Story& s : header_stories_)
    if (s.part == part) return s;
  // The vector may move its stories when it grows, so a returned reference holds only until the
  // next call that adds one.
  header_stories_.push_back(Story{part, root, ~std::uint64_t{0}, {}});
  return header_stories_.back();
}

// Replaces each occurrence of find in the body, tables included, regardless of case. make is asked
// for the replacement of each one.
WordStatus DocxDocument::ReplaceInBody(const std::string& find, const ReplacementMaker& make, long* replaced) {
  if (WordStatus failure = NeedDocument()) return failure;
  long count = 0;
  WordStatus failure = Replace(body_story_, Decode(find), make, count);
  if (replaced) *replaced = count;
  if (count > 0) package_.MarkChanged(mainPart_);
  return failure;
}

WordStatus DocxDocument::RemoveTableRows(const std::string& find, long* removed) {
  if (removed) *removed = 0;
  if (WordStatus failure = NeedDocument()) return failure;
  std::u32string folded = Decode(find);
  for (char32_t& c : folded) c = Fold(c);
  if (folded.empty()) return std::nullopt;
  const auto holds = [](pugi::xml_node container, pugi::xml_node node) {
    for (pugi::xml_node n = node; n; n = n.parent())
      if (n == container) return true;
    // Walks up from the node to the root, so a node counts as held by itself, and an empty node is
    // held by nothing.
    return false;
  };
  // The rows to go, outermost first: a row inside one that goes goes with it.
  std::vector<pugi::xml_node> rows;
  std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node container) {
    for (pugi::xml_node c = container.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || !IsBlockContainer(c)) continue;
      if (std::strcmp(c.name(), "w:tr") == 0) {
        std::u32string text;
        // The separator after each paragraph keeps a tag from being found across two of them. The
        // search takes in all paragraphs under the row, nested tables and text boxes as well.
        for (pugi::xpath_node p : c.select_nodes(".//w:p")) text += FoldedText(p.node()) + kUnsearchable;
        // The row with the current paragraph stays, since typing goes on there; rows of tables
        // nested in it are still looked at. The rows are only gathered here and removed later, so
        // the walk never steps on from a removed node.
        if (text.find(folded) != std::u32string::npos && !holds(c, paragraph_)) {
          rows.push_back(c);
          continue;
        }
      }
      walk(c);
    }
  };
  walk(body_);
  for (pugi::xml_node row : rows) {
    // What points into the row is let go before it is.
    for (pugi::xpath_node r : row.select_nodes(".//w:r")) typedByReplacement_.erase(r.node().internal_object());
    if (holds(row, ruleParagraph_)) ruleParagraph_ = pugi::xml_node();
    pugi::xml_node table = row.parent();
    table.remove_child(row);
    // A table without rows is not valid, so it goes together with its last row.
    if (!table.child("w:tr")) {
      pugi::xml_node cell = table.parent();
      cell.remove_child(table);
      // A cell ends with a paragraph.
      if (std::strcmp(cell.name(), "w:tc") == 0 && std::strcmp(cell.last_child().name(), "w:p") != 0)
        cell.append_child("w:p");
    }
  }
  if (!rows.empty()) {
    lastRun_ = pugi::xml_node();
    // Done once for all rows, and only when one was removed.
    Edited();
  }
  if (removed) *removed = static_cast<long>(rows.size());
  return std::nullopt;
}

WordStatus DocxDocument::ReplaceInHeaders(const std::string& find, const ReplacementMaker& make, long* replaced) {
  if (WordStatus failure = NeedDocument()) return failure;
  long total = 0;
  const std::u32string folded = Decode(find);
  for (const std::string& part : package_.RelatedParts(mainPart_, "/header")) {
    WordStatus failure;
    pugi::xml_document* xml = package_.Xml(part, &failure);
    if (xml == nullptr) return failure;
    long count = 0;
    // Each header is a story with its own index, kept in header_stories_, so several searches in a
    // row read its paragraphs only once.
    failure = Replace(HeaderStory(part, xml->document_element()), folded, make, count);
    if (count > 0) package_.MarkChanged(part);
    total += count;
    if (failure) {
      if (replaced) *replaced = total;
      return failure;
    }
  }
  if (replaced) *replaced = total;
  return std::nullopt;
}

// Searches the story's index and changes the paragraphs with a match. Occurrences in one paragraph
// do not overlap: "aa" in "aaaa" is found at 0 and 2. An empty find matches nothing and is not an
// error.
WordStatus DocxDocument::Replace(Story& story, const std::u32string& find, const ReplacementMaker& make, long& replaced) {
  replaced = 0;
  if (find.empty()) return std::nullopt;
  std::u32string folded = find;
  for (char32_t& c : folded) c = Fold(c);
  if (story.serial != serial_) IndexStory(story);
  // A replacement may split or remove the run that typing last used, so typing starts a new one
  // afterwards.
  lastRun_ = pugi::xml_node();
  for (StoryParagraph& entry : story.paragraphs) {
    std::vector<std::size_t> starts;
    for (std::size_t at = entry.folded.find(folded); at != std::u32string::npos;
         at = entry.folded.find(folded, at + folded.size()))
      starts.push_back(at);
    if (starts.empty()) continue;
    WordStatus failure = ReplaceInParagraph(entry.paragraph, folded, starts, make);
    // Read again even after a failure, because some occurrences may already be replaced by then.
    // The paragraph's other offsets would no longer fit.
    entry.folded = FoldedText(entry.paragraph);
    if (failure) return failure;
    replaced += static_cast<long>(starts.size());
  }
  return std::nullopt;
}

// Replaces the occurrences at starts, each find.size() long. Take "Dear [Na" and "me]," in two
// runs and the tag [Name]: s is 5 and e is 11, the first piece keeps "Dear ", the replacement gets
// a run of its own, and the second piece loses 3 characters and keeps ",".
WordStatus DocxDocument::ReplaceInParagraph(pugi::xml_node paragraph, const std::u32string& find,
                                            const std::vector<std::size_t>& starts, const ReplacementMaker& make) {
  std::vector<pugi::xml_node> runs;
  CollectRuns(paragraph, runs);
  std::vector<Piece> pieces;
  std::size_t at = 0;
  for (pugi::xml_node run : runs) {
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling()) {
      Piece piece{run, c, {}, at, false};
      if (std::strcmp(c.name(), "w:t") == 0) {
        piece.text = Decode(c.text().get());
        piece.isText = true;
      } else if (char32_t ch = CharacterOf(c)) {
        piece.text.assign(1, ch);
      } else {
        continue;
      }
      at += piece.text.size();
      pieces.push_back(std::move(piece));
    }
  }
  auto setText = [](pugi::xml_node t, const std::u32string& text) {
    // Cutting can leave a space at the edge of a text that had none there before, and it would be
    // lost without this.
    if (!t.attribute("xml:space")) t.append_attribute("xml:space").set_value("preserve");
    t.text().set(Encode(text).c_str());
  };
  auto hasContent = [](pugi::xml_node run) {
    for (pugi::xml_node c = run.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element && std::strcmp(c.name(), "w:rPr") != 0) return true;
    return false;
  };

  // From the last occurrence to the first, so that the pieces before the
  // one being replaced stay as they were found.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const std::size_t s = *it, e = s + find.size();
    // a becomes the first piece that ends after s, and b the one that reaches e, so a to b are the
    // pieces the tag touches. They are the same piece when the tag lies within one text element.
    std::size_t a = 0;
    while (a < pieces.size() && pieces[a].start + pieces[a].text.size() <= s) ++a;
    std::size_t b = a;
    while (b + 1 < pieces.size() && pieces[b].start + pieces[b].text.size() < e) ++b;
    if (a >= pieces.size()) continue;

    bool bold = false;
    // One bold run under the tag is enough to tell make that it is bold. Only the run's own
    // property is looked at, not its style.
    for (std::size_t i = a; i <= b; ++i) bold = bold || IsOn(pieces[i].run.child("w:rPr").child("w:b"));
    Replacement replacement;
    // Asked before anything is changed for this occurrence, so a failure leaves its tag in place;
    // those further right are already replaced.
    if (WordStatus failure = make(bold, replacement)) return failure;

    pugi::xml_node firstRun = pieces[a].run;
    // The replacement's run: the formatting of the tag's first character.
    pugi::xml_node typed = firstRun.parent().insert_child_after("w:r", firstRun);
    if (pugi::xml_node rPr = firstRun.child("w:rPr")) typed.append_copy(rPr);
    pugi::xml_node typedProperties = RunProperties(typed);
    if (replacement.bold) {
      pugi::xml_node b = OrderedChild(typedProperties, "w:b", kRunPropertyOrder);
      // Without w:val the property is on, even where the copied one was switched off.
      b.remove_attribute("w:val");
    }
    if (!replacement.font.empty()) SetRunFonts(typedProperties, replacement.font);
    if (!typedProperties.first_child()) typed.remove_child(typedProperties);
    AppendText(typed, replacement.text);
    // From now on FoldedText reads this run as unsearchable.
    typedByReplacement_.insert(typed.internal_object());

    // The text of the first piece after the tag, and everything after that
    // piece in its run, moves to a run of its own after the replacement.
    Piece& first = pieces[a];
    // For the tag [x] in "A [x] B", s is 2 and e is 5: lo = 2 keeps "A ", hi = 5 leaves " B" as
    // the rest. When the tag runs on into further pieces, hi is the end of this one and the rest
    // is empty.
    const std::size_t lo = s - first.start;
    const std::size_t hi = std::min(e - first.start, first.text.size());
    std::u32string rest = first.text.substr(hi);
    // The tail takes the first run's formatting, so the text behind the tag looks as before.
    // Pieces of the tag that stood in the same run move here with their nodes still valid.
    pugi::xml_node tail = firstRun.parent().insert_child_after("w:r", typed);
    if (pugi::xml_node rPr = firstRun.child("w:rPr")) tail.append_copy(rPr);
    if (!rest.empty()) {
      pugi::xml_node t = tail.append_child("w:t");
      setText(t, rest);
    }
    while (pugi::xml_node next = first.node.next_sibling()) tail.append_move(next);
    if (first.isText && lo > 0) {
      // The piece is shortened along with its node, because an earlier tag in the same element is
      // still to be found through it.
      first.text.resize(lo);
      setText(first.node, first.text);
    } else {
      firstRun.remove_child(first.node);
      first.text.clear();
    }
    // The tag's other pieces lose the characters it covers.
    for (std::size_t i = a + 1; i <= b; ++i) {
      Piece& p = pieces[i];
      const std::size_t cut = std::min(e - p.start, p.text.size());
      // Asked of the node and not taken from the piece, since the node may have moved to the tail.
      pugi::xml_node run = p.node.parent();
      if (p.isText && cut < p.text.size()) {
        p.text.erase(0, cut);
        setText(p.node, p.text);
      } else {
        run.remove_child(p.node);
        p.text.clear();
      }
      // The tail and the first run are left for the checks after the loop: a later piece may still
      // stand in the tail, and the first run is where the replacement was placed.
      if (run != tail && run != firstRun && !hasContent(run)) run.parent().remove_child(run);
    }
    if (!hasContent(tail)) tail.parent().remove_child(tail);
    if (!hasContent(firstRun)) firstRun.parent().remove_child(firstRun);
  }
  return std::nullopt;
}

// Puts text into each text box of that name in all headers, in place of what it held. The first
// paragraph and the formatting of its first run are kept. Finding no such box in any header is an
// error.
WordStatus DocxDocument::FillHeaderTextBox(const std::string& name, std::string_view text) {
  if (WordStatus failure = NeedDocument()) return failure;
  bool found = false;
  for (const std::string& part : package_.RelatedParts(mainPart_, "/header")) {
    WordStatus failure;
    pugi::xml_document* xml = package_.Xml(part, &failure);
    if (xml == nullptr) return failure;
    // The boxes of that name: a drawing named so (with the picture that
    // older readers show in its place) or a shape of that name.
    std::vector<pugi::xml_node> contents;
    auto boxesUnder = [&](pugi::xml_node holder) {
      for (pugi::xpath_node x : holder.select_nodes(".//w:txbxContent")) contents.push_back(x.node());
    };
    for (pugi::xpath_node x : xml->select_nodes("//wp:docPr")) {
      if (name != x.node().attribute("name").value()) continue;
      pugi::xml_node drawing = x.node().parent();
      boxesUnder(drawing);
      for (pugi::xml_node up = drawing; up; up = up.parent()) {
        if (std::strcmp(up.name(), "mc:AlternateContent") == 0) {
          boxesUnder(up.child("mc:Fallback"));
          break;
        }
      }
    }
    for (pugi::xpath_node x : xml->select_nodes("//v:shape")) {
      if (name == x.node().attribute("id").value()) boxesUnder(x.node());
    }
    // A box can be reached twice, through its drawing and through a shape of the same name.
    // Sorting by address only brings equal nodes together for unique; the order has no other use.
    std::sort(contents.begin(), contents.end(),
              [](pugi::xml_node l, pugi::xml_node r) { return l.internal_object() < r.internal_object(); });
    contents.erase(std::unique(contents.begin(), contents.end()), contents.end());
    for (pugi::xml_node box : contents) {
      found = true;
      pugi::xml_node first = box.child("w:p");
      if (!first) first = box.append_child("w:p");
      while (pugi::xml_node next = first.next_sibling()) box.remove_child(next);
      while (pugi::xml_node prev = first.previous_sibling()) box.remove_child(prev);
      std::vector<pugi::xml_node> runs;
      CollectRuns(first, runs);
      pugi::xml_node rPr = runs.empty() ? pugi::xml_node() : runs.front().child("w:rPr");
      pugi::xml_node run = first.append_child("w:r");
      // Copied while the old runs still exist, since the loop below removes them.
      if (rPr) run.append_copy(rPr);
      for (pugi::xml_node c = first.first_child(); c;) {
        // The sibling is fetched first, because a removed node can no longer lead to it.
        pugi::xml_node next = c.next_sibling();
        if (c != run && std::strcmp(c.name(), "w:pPr") != 0) first.remove_child(c);
        c = next;
      }
      AppendText(run, text);
    }
    if (!contents.empty()) {
      package_.MarkChanged(part);
      for (Story& s : header_stories_)
        if (s.part == part) s.serial = ~std::uint64_t{0};
    }
  }
  if (!found) return WordError{WordErrorNumber::NoSuchShape, "The header holds no text box named \"" + name + "\""};
  return std::nullopt;
}

}  // namespace qv
