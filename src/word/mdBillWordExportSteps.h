#pragma once

#include <string>

#include "word/mdWordExportRun.h"

namespace qv {

class clsPROBill;

/// The steps of one of a bill's Word documents with what they all share:
/// the bill's export folder and the bill font of the preferences ("Times
/// New Roman", 11 points, while there are none). The writer adds its list,
/// its checks and its content.
WordExportSteps BillWordExportSteps(const clsPROBill& bill, const std::string& name, const std::string& title,
                                    const std::string& templateName);

}  // namespace qv
