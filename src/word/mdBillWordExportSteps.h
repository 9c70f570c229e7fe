#pragma once

#include <string>

#include "word/mdWordExportRun.h"

namespace qv {

class clsPROBill;

/// The steps of one of a bill's Word documents with what they all share:
/// its name (log and progress), title and template, the bill's export
/// folder and the bill font of the preferences ("Times New Roman", 11
/// points, while there are none, or for a font not named or a size below
/// one point). The writer adds its list, its checks and its content.
WordExportSteps BillWordExportSteps(const clsPROBill& bill, const std::string& name, const std::string& title,
                                    const std::string& templateName);

}  // namespace qv
