#include "word/mdWordInstalled.h"

#include "word/DocxDocument.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {

bool WordInstalled() {
  for (const std::string& name : WordTemplateNames()) {
    DocxDocument document;
    if (document.Open(TemplatePath(name))) return false;
    document.Close();
  }
  return true;
}

}  // namespace qv
