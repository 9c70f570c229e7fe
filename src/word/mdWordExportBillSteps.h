#pragma once

#include <string>

#include "word/mdWordExportRun.h"

namespace qv {

class clsPROBill;

/// The steps of a document written from a bill, before its list and
/// content are given: its name (log and progress), title and template, the
/// bill's export folder and the bill font of the preferences ("Times New
/// Roman" 11 when there are none, or no font is named).
WordExportSteps BillWordExportSteps(const clsPROBill& bill, const std::string& name, const std::string& title,
                                    const std::string& templateName);

}  // namespace qv
