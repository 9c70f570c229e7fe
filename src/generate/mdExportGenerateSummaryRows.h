#pragma once

#include <cstdint>
#include <memory>

#include "generate/GenerationEngine.h"

namespace qv {

class clsPROFeeEarnerGroup;
class clsPROParty;

// The closing rows of a section, appended empty: the money passes fill them
// once every part is laid out, and the clean-up drops those left without
// money.

/// Per group in order: five group summaries (blocks 5, 2, 4, 3, 6) and, with
/// inline enhancements, the group's enhancement rows for each block.
void FeeEarnerGroupSummaries(GenerationEngine& g, clsPROExportItemHolder& list);
/// One group enhancement row per group, then the general enhancement rows.
void EnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list);
/// A group's enhancement row, its CLS schedule group's, and (unless the
/// bill shows enhancements by party) the general enhancement rows.
void IndividualFeeEarnerGroupEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list,
                                                  const std::shared_ptr<clsPROFeeEarnerGroup>& group,
                                                  std::int32_t partyAttendanceType, bool rowBefore,
                                                  bool allowCombination, std::int32_t commsType);
/// Per enhancement of the part in order: a CLS row, then an inter partes row.
void GeneralEnhancementSummaries(GenerationEngine& g, clsPROExportItemHolder& list, std::int32_t partyAttendanceType,
                                 bool rowBefore, std::int32_t commsType,
                                 const std::shared_ptr<clsPROFeeEarnerGroup>& group);
/// The CLS subtotal, then the inter partes one, with no group.
void SubTotals(GenerationEngine& g, clsPROExportItemHolder& list);
/// One subtotal per group, on the group's side.
void FeeEarnerGroupSubTotals(GenerationEngine& g, clsPROExportItemHolder& list);
/// One combined time row per group.
void FeeEarnerGroupCombinedTimeSummaries(GenerationEngine& g, clsPROExportItemHolder& list);
/// Per enhancement of the part: a CLS carrier, then an inter partes one.
void PartySpecificGeneralEnhancements(GenerationEngine& g, clsPROExportItemHolder& list,
                                      const std::shared_ptr<clsPROParty>& party);
/// The readout rows of every party of the part, then of the documents.
void PartySpecificGeneralEnhancementReadouts(GenerationEngine& g, clsPROExportItemHolder& list);
/// Per enhancement of the part: a CLS readout, then an inter partes one.
void PartyEnhancementReadoutItems(GenerationEngine& g, clsPROExportItemHolder& list,
                                  const std::shared_ptr<clsPROParty>& party);
/// A new party "Documents" added to no part, whose OrderID is one past the
/// part's parties, standing for the documents in party-specific rows.
std::shared_ptr<clsPROParty> DocumentsDummyParty(const GenerationEngine& g);
/// The same party, made once for each use in the part and kept for the
/// next runs of the bill (GenerationEngine::MadeParty).
std::shared_ptr<clsPROParty> KeptDocumentsDummyParty(const GenerationEngine& g, int use);
/// The inter partes care and conduct row, then the CLS one.
void CareAndConductBill(GenerationEngine& g, clsPROExportItemHolder& list);

}  // namespace qv
