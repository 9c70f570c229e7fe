#pragma once

#include <string>

namespace qv {

/// The check before the case-work lists ("Chronology", "Documents", "Other
/// Work", "Parties") open: true when the open bill has a fee earner; else
/// shows "Fee Earner Required" and answers false. Groups are not counted.
bool EnsureBillContainsFeeEarners(const std::string& sectionName);

}  // namespace qv
