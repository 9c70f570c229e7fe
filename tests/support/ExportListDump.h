#pragma once

#include <string>

#include "generate/clsPROExportItemHolder.h"

namespace qv::testing {

/// One line of text for a row: its kind, the flags that differ from a new
/// row, its texts, its amounts to four places and the model objects it
/// refers to. Fields that hold a new row's value are left out, so that a
/// golden text shows only what a pass set.
std::string DumpExportItem(const clsPROExportItem& row);

/// Every row of a list, one line a row, each line ending "\n".
std::string DumpExportList(const clsPROExportItemHolder& list);

}  // namespace qv::testing
