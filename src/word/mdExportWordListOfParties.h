#pragma once

#include <memory>

#include "word/PlacedDocument.h"

namespace qv {

class GenerationEngine;
class clsPROBill;

/// "11 - List of Parties": a page for each part of the bill, headed "List of
/// Parties: " and the bill's file name, with the part's description and its
/// parties numbered from 1. Where the document was put, when it was written
/// whole.
WordExportResult ExportWordListOfParties(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

}  // namespace qv
