#pragma once

#include <memory>

#include "generate/GenerationEngine.h"

namespace qv {

class clsPROParty;

/// One section per party of the part being laid out, in the user's order:
/// the attendance block, the communications readouts, the combined time
/// rows, the group rows, the enhancement carriers, the subtotals and the
/// party's disbursements, all as placeholders for the passes to fill.
void PartiesBill(GenerationEngine& g);

/// The parts of one party's section, appended to the bill's list.
void PartyAttendanceItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);
void PartyCommsReadoutItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);
void PartyCombinedTimeItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);
void PartyDisbursementItems(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);

/// The rows that open, close and end a party's attendance block: per fee
/// earner group when the bill is organised by group, otherwise for the
/// inter partes side and, in a 6 Column bill, once more for the CLS side.
void PartyAttendanceHeaders(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);
void PartyAttendanceFooters(GenerationEngine& g, const std::shared_ptr<clsPROParty>& party);
void PartyAttendanceBookends(GenerationEngine& g);

}  // namespace qv
