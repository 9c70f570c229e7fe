#pragma once

#include <cstdint>
#include <string_view>

#include "generate/GenerationEngine.h"

namespace qv {

// The rows that frame a part and each section inside it.

/// The part's header: jump link, heading, the extended description and,
/// when the bill asks for it, the rates applied row.
void PartHeaderBill(GenerationEngine& g);
/// The heading over the parties and documents, when the part has either.
void MainItemHeaderBill(GenerationEngine& g);
/// The additional items section that closes the main items.
void MainItemFooterBill(GenerationEngine& g);

/// The inter partes and CLS column headers of a 6 Column bill.
void SixColumnHeaders(GenerationEngine& g, clsPROExportItemHolder& list);
/// The end of a 6 Column block.
void SixColumnBookEnd(GenerationEngine& g, clsPROExportItemHolder& list);
/// One group section start per group, when the bill is organised by group.
void FeeEarnerGroupSectionStartMarkers(GenerationEngine& g, clsPROExportItemHolder& list);
/// The group section ends (inter partes, and CLS in a 6 Column bill), when
/// the bill is organised by group.
void FeeEarnerGroupSectionEndMarkers(GenerationEngine& g, clsPROExportItemHolder& list);
/// The start and end rows of a schedule, per group or per side.
void ScheduleStartMarkers(GenerationEngine& g, std::string_view scheduleID, std::string_view scheduleName,
                          std::int32_t partyAttendanceType);
void ScheduleEndMarkers(GenerationEngine& g, std::string_view scheduleID, std::int32_t partyAttendanceType);

}  // namespace qv
