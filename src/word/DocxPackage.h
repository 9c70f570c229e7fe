#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "word/DocxFile.h"
#include "word/WordError.h"

namespace qv {

/// A Word (.docx) document as a package of parts: opened whole from its
/// file, its XML parts parsed when first asked for, and saved in place.
///
/// Saving packs every part again, in the order the file held them, each with
/// the same fixed time, so that the same content always gives the same bytes;
/// a part that was never changed is written with exactly the bytes it was
/// read with. The new file replaces the old one atomically (a new file in the
/// same folder renamed over it).
class DocxPackage {
 public:
  /// Reads the file at path. Nothing is kept when it fails. A package that
  /// holds more than a thousand parts, a part of more than 8 MB or more
  /// than 16 MB in all, unpacked, is refused as damaged.
  WordStatus Open(const std::string& path) { return Open(DocxFile{path, nullptr, nullptr}); }
  /// As Open, from the file as it is read and saved.
  WordStatus Open(DocxFile file);
  /// Writes the package back to the file it was opened from. A failure
  /// names the document shownPath when given (the document a copy filled
  /// under a name of its own becomes), else that file.
  WordStatus Save(const std::string& shownPath = {});
  /// The package's bytes as Save would write them.
  WordStatus Pack(std::string& bytes);
  /// Drops the package.
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Path() const { return file_.path; }

  /// The names of the parts, in stored order.
  std::vector<std::string> PartNames() const;
  bool HasPart(const std::string& name) const;
  /// The part's bytes as they are now (an XML part that was changed is
  /// serialised); nothing when there is no such part.
  std::optional<std::string> PartBytes(const std::string& name) const;

  /// The part parsed, or nullptr (with the failure in error) when the
  /// package lacks it or it is not well-formed XML.
  pugi::xml_document* Xml(const std::string& name, WordStatus* error = nullptr);
  /// Marks a parsed part as changed, so that saving serialises it.
  void MarkChanged(const std::string& name);

  /// The parts that a part (or the package, for an empty source) relates to
  /// by a relationship whose type ends with typeSuffix (such as
  /// "/officeDocument" or "/header"), in the order of the relationships part;
  /// external targets are left out.
  std::vector<std::string> RelatedParts(const std::string& source, const std::string& typeSuffix);

 private:
  struct Part {
    std::string name;
    std::string bytes;  ///< as read
    std::unique_ptr<pugi::xml_document> xml;
    bool changed = false;
  };
  Part* Find(const std::string& name);
  const Part* Find(const std::string& name) const;
  static std::string Serialise(const pugi::xml_document& xml);

  bool open_ = false;
  DocxFile file_;
  std::vector<Part> parts_;
  std::map<std::string, std::size_t> index_;
};

}  // namespace qv
