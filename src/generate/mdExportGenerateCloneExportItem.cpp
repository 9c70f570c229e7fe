#include "generate/mdExportGenerateCloneExportItem.h"

namespace qv {

ExportItemPtr CloneExportItem(const clsPROExportItem& source) {
  // Every member the clone properties name is copied as it is (links by
  // reference); the two left out start as on a new row.
  auto clone = std::make_shared<clsPROExportItem>(source);
  clone->Hide = false;
  clone->Ignore = false;
  return clone;
}

}  // namespace qv
