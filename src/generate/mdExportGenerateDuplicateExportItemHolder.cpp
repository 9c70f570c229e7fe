#include "generate/mdExportGenerateDuplicateExportItemHolder.h"

#include "generate/mdExportGenerateCloneExportItem.h"

namespace qv {

void DuplicateExportItemHolder(const clsPROExportItemHolder& source, clsPROExportItemHolder& destination) {
  const long count = source.ItemCount();  // taken once: the same list may be both
  destination.Reserve(static_cast<std::size_t>(destination.ItemCount() + count));
  for (long i = 1; i <= count; ++i) destination.AddItem(CloneExportItem(*source.Item(i)));
}

}  // namespace qv
