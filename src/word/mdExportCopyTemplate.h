#pragma once

#include <string>

namespace qv {

/// The "Templates" folder beside the program.
std::string TemplatesFolder();

/// The path of a Word template by its name (one of WordTemplateNames).
std::string TemplatePath(const std::string& sTemplate);

/// The folder the documents are written to: the export folder when it is
/// an existing folder, otherwise the user's desktop. Tested anew each time.
std::string ExportFolder(const std::string& sExportPath);

/// Copies the template into the export folder (see ExportFolder) as the
/// document sName (a name of DocumentExportName, without extension),
/// replacing an earlier document of that name, and gives the document's
/// path. The copy is made as a new file in that folder and renamed over the
/// document, so a symbolic link at its name is replaced, never followed, and
/// the document is either the old one or the whole copy. When the copy
/// cannot be made (no such template, a folder that cannot be written, a
/// folder at the document's name) the user is told, naming the template or
/// document, and the result is empty. Logs "Begin Export Copy Template"
/// and "End Export Copy Template".
std::string CopyTemplate(const std::string& sTemplate, const std::string& sName, const std::string& sExportPath);

}  // namespace qv
