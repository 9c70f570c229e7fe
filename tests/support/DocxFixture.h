/*
 * Builds a small Word package from strings and writes it as a zip archive. A test fills in the
 * fields, then Write asks Parts for the XML of each part and stores the results under their
 * package names. The fields go into the XML exactly as given, so they must already be well formed
 * and escaped, and may only use the namespace prefixes declared here. Nothing is cached: changing
 * a field and writing again gives a new document.
 */
#pragma once

#include <zip.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::testing {

/// Small Word (.docx) documents made for tests: a body and, when given,
/// headers, each as the XML inside its root element.
struct DocxFixture {
  // Starts with a space because it is appended straight to a root element's name. mc:Ignorable
  // names a prefix, so wps has to stay declared along with it.
  static constexpr const char* kNamespaces =
      " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
      " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
      " xmlns:v=\"urn:schemas-microsoft-com:vml\""
      " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      " mc:Ignorable=\"wps\"";

  /// The body's content before the section properties.
  std::string body = "<w:p/>";
  /// The header parts' content, in order.
  std::vector<std::string> headers;
  /// The paragraph style "Normal"'s paragraph properties, when given.
  std::string normalParagraph;
  /// The tab stops of the Normal style (twips), as the tabbed templates have.
  std::vector<int> tabs = {1000, 6500, 8000, 9500};
  /// The section's page size and margins.
  std::string page =
      "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1080\" w:bottom=\"1440\" "
      "w:left=\"1080\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/>";

  /// The parts as named in the package.
  std::map<std::string, std::string> Parts() const {
    // Content types, relationships and header references are gathered side by side, because a
    // header is found only when all three agree on its name and id.
    std::map<std::string, std::string> parts;
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>";
    // Targets here are relative to the word folder, unlike the package's own relationships below,
    // which name word/document.xml from the root.
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdS\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>";
    std::string sectionHeaders;
    // Numbers start at 1: with two headers, the first becomes header1.xml, id rIdH1, type
    // "default", and the second header2.xml, id rIdH2, type "first". The id in the section's
    // reference must equal the one in the relationships.
    for (std::size_t i = 0; i < headers.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      types += "<Override PartName=\"/word/header" + n +
               ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
      rels += "<Relationship Id=\"rIdH" + n +
              "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" Target=\"header" +
              n + ".xml\"/>";
      sectionHeaders += "<w:headerReference w:type=\"" + std::string(i == 0 ? "default" : "first") +
                        "\" r:id=\"rIdH" + n + "\"/>";
      parts["word/header" + n + ".xml"] =
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr" + std::string(kNamespaces) + ">" +
          headers[i] + "</w:hdr>";
    }
    // Closed only now, since the loop adds an entry to both lists for each header.
    types += "</Types>";
    rels += "</Relationships>";
    std::string tabStops;
    // Positions are in twips, 1440 to the inch, so the stop at 1000 lies about 0.69 inches in.
    for (int t : tabs) tabStops += "<w:tab w:val=\"left\" w:pos=\"" + std::to_string(t) + "\"/>";
    parts["[Content_Types].xml"] = types;
    parts["_rels/.rels"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    parts["word/_rels/document.xml.rels"] = rels;
    // Normal is marked as the default style, so paragraphs that name no style get these tab stops.
    // The extra properties land after the tabs; the schema fixes the order of paragraph
    // properties, so they should be ones that may follow tabs, such as spacing, indents or
    // alignment.
    parts["word/styles.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:styles" + std::string(kNamespaces) +
        "><w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:pPr><w:tabs>" + tabStops + "</w:tabs>" + normalParagraph + "</w:pPr></w:style></w:styles>";
    // The section properties close the body, and header references come before page size and
    // margins, as the schema orders them.
    parts["word/document.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document" + std::string(kNamespaces) +
        "><w:body>" + body + "<w:sectPr>" + sectionHeaders + page + "</w:sectPr></w:body></w:document>";
    return parts;
  }

  /// Writes the document to path: the content types first, then the rest.
  void Write(const std::string& path) const {
    int code = 0;
    // Truncating drops whatever an existing file at the path held, so no part of an earlier
    // document stays in the archive.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("cannot create " + path);
    // Has to live until zip_close: libzip is given pointers into these strings, does not copy
    // them, and reads them only when the archive is closed.
    const auto parts = Parts();
    auto add = [&](const std::string& name, const std::string& bytes) {
      // The final 0 tells libzip not to free the bytes, which belong to the map.
      zip_source_t* s = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
      if (s == nullptr || zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_UTF_8) < 0)
        throw std::runtime_error("cannot add " + name);
    };
    add("[Content_Types].xml", parts.at("[Content_Types].xml"));
    // The content types are passed over here because adding a name twice without the overwrite
    // flag fails.
    for (const auto& [name, bytes] : parts)
      if (name != "[Content_Types].xml") add(name, bytes);
    // The file is really written here, so a problem such as a full disk may show only at this
    // point.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path);
  }
};

/// A paragraph of plain runs, for bodies and headers.
inline std::string Paragraph(const std::string& runs) { return "<w:p>" + runs + "</w:p>"; }
/// A run of text, with run properties when given.
inline std::string TextRun(const std::string& text, const std::string& properties = "") {
  // Run properties must come before the text in a run. Preserving space keeps leading and trailing
  // blanks, which Word would otherwise drop. The text is not escaped, so an ampersand has to be
  // passed as an entity.
  return "<w:r>" + (properties.empty() ? "" : "<w:rPr>" + properties + "</w:rPr>") +
         "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

}  // namespace qv::testing
