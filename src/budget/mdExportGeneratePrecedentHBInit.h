#pragma once

#include <memory>

namespace qv {

class GenerationEngine;
class clsPROAttendance;
class clsPROBill;
class clsPRODisbursement;
class clsPRODocumentsItem;
class clsPROHBExportItemHolder;
class clsPROHBExportSection;
class clsPROPart;
class clsPROParty;

/// Builds the costs budget of a bill afresh into the engine's
/// PrecedentHBExportItems: the parties line, every sectioned part's time by
/// fee-earner group and its disbursements by kind into its phase, the
/// counsel's rates and experience, and the expert fee rows (at least 13).
/// Reads the bill and changes nothing in it.
void GeneratePrecedentHB(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

// One entry of a part added into the part's phase slot. The engine has
// taken up the bill (its lookups are that bill's).
void AddAttendanceToSection(const GenerationEngine& g, const clsPROAttendance& attendance,
                            clsPROHBExportSection& section, const clsPROPart& part);
void AddDocumentsItemToSection(const GenerationEngine& g, const clsPRODocumentsItem& item,
                               clsPROHBExportSection& section, const clsPROPart& part);
void AddDisbursementToSection(const GenerationEngine& g, clsPROHBExportItemHolder& model,
                              const clsPRODisbursement& disbursement, clsPROHBExportSection& section,
                              const clsPROPart& part);
void AddPartyCommsToSection(const GenerationEngine& g, const clsPROParty& party, clsPROHBExportSection& section,
                            const clsPROPart& part);

}  // namespace qv
