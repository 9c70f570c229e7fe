#pragma once

#include <memory>

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "11 - List of Parties": a page for each part of the bill, headed "List of
/// Parties: " and the bill's file name, with the part's description and its
/// parties numbered from 1. True when the document was written whole.
bool ExportWordListOfParties(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
