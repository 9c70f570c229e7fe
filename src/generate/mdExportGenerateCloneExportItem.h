#pragma once

#include "generate/clsPROExportItem.h"

namespace qv {

/// A new row equal to the given one in every member but Hide and Ignore,
/// which are False. Links are shared: the clone refers to the same
/// bill-model objects as its source.
ExportItemPtr CloneExportItem(const clsPROExportItem& source);

}  // namespace qv
