#pragma once

#include "generate/clsPROExportItemHolder.h"

namespace qv {

/// Appends to destination a clone of every row of source, in order. The
/// source is not changed; what the destination held stays before the clones.
void DuplicateExportItemHolder(const clsPROExportItemHolder& source, clsPROExportItemHolder& destination);

}  // namespace qv
