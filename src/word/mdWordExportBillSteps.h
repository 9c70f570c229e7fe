#pragma once

#include <functional>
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

/// Writes a document drawn from one of the bill's export lists through the
/// export run: makeList brings the list up to date (false when it could not
/// be made, which it has reported), then draw writes the opened document.
/// A value beyond what the program works with, met while drawing, is
/// reported. When either happened no document is left that could be taken
/// for the bill's, and the answer is false; otherwise it is the run's.
bool RunBillListExport(WordExportSteps steps, const std::function<bool()>& makeList,
                       const std::function<void(clsMSWord&)>& draw);

}  // namespace qv
