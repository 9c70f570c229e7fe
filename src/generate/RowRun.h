#pragma once

#include <span>

#include "generate/clsPROExportItem.h"

namespace qv {

/// A run of consecutive rows of a list, seen in place.
using RowRun = std::span<const ExportItemPtr>;

}  // namespace qv
