#pragma once

#include <string>
#include <vector>

namespace qv {

/// The extension of every Word document and template the program writes.
inline constexpr const char* kWordExtension = ".docx";

/// The name of an exported document: the two-digit number of its title in
/// the export order ("01" for "N252" to "15" for "List of Replacements"),
/// " - " and the title, with the extension when asked. A title without a
/// number (the two Precedent titles, any unknown title) stays as it is.
/// Titles are compared exactly, case included.
std::string DocumentExportName(const std::string& sTitle, bool bWithExtension);

/// True when the name (without extension) is one DocumentExportName gives
/// for a title of the export: the only names a document may be written to.
bool IsExportDocumentName(const std::string& sName);

/// Every name (without extension) a document of the export is written to,
/// in the export order, the two Precedent documents last.
std::vector<std::string> ExportDocumentNames();

/// The names of the Word templates, without extension, as the "Templates"
/// folder beside the program holds them.
const std::vector<std::string>& WordTemplateNames();

}  // namespace qv
