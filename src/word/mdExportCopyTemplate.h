#pragma once

#include <optional>
#include <string>

namespace qv {

/// The "Templates" folder beside the program.
std::string TemplatesFolder();

/// The path of a Word template by its name (one of WordTemplateNames).
std::string TemplatePath(const std::string& sTemplate);

/// The folder the documents are written to: the export folder when it is
/// an existing folder, otherwise the user's desktop. Tested anew each time.
std::string ExportFolder(const std::string& sExportPath);

/// A copy of a template made for a document: where the copy is filled, and
/// the document it becomes once whole.
struct DocumentCopy {
  std::string copyPath;
  std::string documentPath;
};

/// Copies the template into the export folder (see ExportFolder) for the
/// document sName (a name of DocumentExportName, without extension). The
/// copy has a temporary name of the document's own, hidden, beside it
/// ("." name ".docx." process "." number ".tmp"): the document itself is
/// not touched until PutDocumentInPlace renames the whole copy over it.
/// When the copy cannot be made (no such template, a folder that cannot be
/// written, a folder at the document's name) the user is told, naming the
/// template or document, and the result is empty. Logs "Begin Export Copy
/// Template" and "End Export Copy Template".
std::optional<DocumentCopy> CopyTemplate(const std::string& sTemplate, const std::string& sName,
                                         const std::string& sExportPath);

/// Puts a copy written whole in the document's place, in one rename: an
/// earlier document (or a symbolic link at its name, which is replaced and
/// never followed) is either left as it was or replaced whole. True when
/// done; otherwise the user is told, naming the document, and the copy is
/// removed.
bool PutDocumentInPlace(const DocumentCopy& copy);

/// Removes a copy that is not to become the document; the document is left
/// as it was.
void DiscardDocumentCopy(const DocumentCopy& copy);

/// Removes from the folder the temporary files that writing a document of
/// the export left there when the program was ended before it finished:
/// files of the export's own pattern for one of its document names, made
/// by a process that no longer runs. Nothing else is touched.
void RemoveLeftDocumentCopies(const std::string& sFolder);

}  // namespace qv
