#pragma once

#include <string>

#include "generate/clsPROExportItemHolder.h"

namespace qv::testing {

/// One line of text for a row: its kind and codes, the flags that differ
/// from a new row, the model objects it refers to (a group or fee earner by
/// its reference, a party, counsel, enhancement or split party by its name,
/// an entry by its description; the part is left out), its texts and its
/// amounts to four places. Fields that hold a new row's value are left out,
/// so that a golden text shows only what was set:
///
///   7 itAttendance Est grp="A" att="Advice" time="01:30" PC=150.0000
std::string DumpExportItem(const clsPROExportItem& row);

/// Every row of a list, one line a row, each line ending "\n".
std::string DumpExportList(const clsPROExportItemHolder& list);

}  // namespace qv::testing
