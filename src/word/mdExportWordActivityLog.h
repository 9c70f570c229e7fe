#pragma once

#include <memory>

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "13 - Activity Log": the heading "Activity Log: " and the bill's file
/// name, then a line for each entry of the bill's activity log (date, time,
/// user, text) in the order they were made. True when the document was
/// written whole.
bool ExportWordActivityLog(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
