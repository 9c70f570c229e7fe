/*
 * Checks that Word export can work by opening each template in turn and stopping at the first
 * failure, whose description becomes the reason; Word itself is not looked for.
 */
#include "word/mdWordInstalled.h"

#include "word/DocxDocument.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {

std::optional<UnusableTemplate> FirstUnusableTemplate() {
  for (const std::string& name : WordTemplateNames()) {
    DocxDocument document;
    if (const WordStatus failure = document.Open(TemplatePath(name))) return UnusableTemplate{name, failure->description};
    document.Close();
  }
  return std::nullopt;
}

bool WordInstalled() { return !FirstUnusableTemplate(); }

}  // namespace qv
