#pragma once

#include <optional>
#include <string>

#include "word/PlacedDocument.h"

namespace qv {

/// The "Templates" folder beside the program.
std::string TemplatesFolder();

/// The path of a Word template by its name (one of WordTemplateNames).
std::string TemplatePath(const std::string& sTemplate);

/// A copy of a template made for a document: where the copy is filled, and
/// the document it becomes once whole.
struct DocumentCopy {
  std::string copyPath;
  std::string documentPath;
  /// The export folder could not be found: the copy was made on the
  /// desktop, where nobody was asked about the documents it may meet.
  bool onDesktopInstead = false;
};

/// Copies the template for the document sName into the export folder, or,
/// when that is not an existing folder (looked for anew at every copy), onto
/// the user's desktop instead; sName is a name of DocumentExportName, without extension. The
/// copy has a temporary name of the document's own, hidden, beside it
/// ("." name ".docx." process "@" machine "." number ".tmp", as TemporaryPathFor names it): the document itself is
/// not touched until PutDocumentInPlace renames the whole copy over it.
/// When the copy cannot be made (no such template, a folder that cannot be
/// written, in the export folder a folder at the document's name) the user is told, naming the
/// template or document, and the result is empty. Logs "Begin Export Copy
/// Template" and "End Export Copy Template".
std::optional<DocumentCopy> CopyTemplate(const std::string& sTemplate, const std::string& sName,
                                         const std::string& sExportPath);

/// Puts a copy written whole in the document's place, in one rename, and
/// says where. In the export folder an earlier document (or a symbolic link
/// at its name, which is replaced and never followed) is either left as it
/// was or replaced whole. On the desktop instead, nothing is ever replaced:
/// where something has the document's name already, the document takes the
/// first free name of its own ("04 - Bill (2).docx", "04 - Bill (3).docx"
/// and so on), and a file that appears under a name in the meantime is
/// passed over like the rest. When the copy cannot be put in place the user
/// is told, naming the document, the copy is removed and the answer is
/// none.
WordExportResult PutDocumentInPlace(const DocumentCopy& copy);

/// Removes a copy that is not to become the document; the document is left
/// as it was.
void DiscardDocumentCopy(const DocumentCopy& copy);

/// Removes from the folder the temporary files that writing a document of
/// the export left there when the program was ended before it finished:
/// files of the export's own pattern for one of its document names, made
/// by a process that no longer runs. Nothing else is touched.
void RemoveLeftDocumentCopies(const std::string& sFolder);

}  // namespace qv
