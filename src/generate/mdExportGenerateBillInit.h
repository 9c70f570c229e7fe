#pragma once

#include <vector>

#include "generate/GenerationEngine.h"

namespace qv {

/// One named step of a pipeline: the progress text it shows, the name of the
/// procedure it runs, and the procedure (none for a step not built yet,
/// which then does nothing).
struct GenerationStep {
  const char* text;
  const char* procedure;
  void (*run)(GenerationEngine&);
};

/// One section generator of a part's layout, in the order it runs.
struct SectionGenerator {
  const char* procedure;
  void (*run)(GenerationEngine&);
};

/// The section generators that lay out one part, in order.
const std::vector<SectionGenerator>& BillSectionGenerators();
/// The 53 steps that run over the bill's list after the parts are laid out.
const std::vector<GenerationStep>& BillGenerationSteps();

/// Lays the current bill out in the bill's export list, part by part in the
/// user's order, runs the 53 steps over it and leaves the schedules' list
/// and the bill's totals. Does nothing when the bill (the same bill, with
/// the same text) was generated completely last time. A run that cannot
/// complete (an amount too large for the money type) shows a message,
/// leaves empty lists and zero totals, and makes the next call run again.
/// True when the lists are those of the current bill.
bool GenerateBill(GenerationEngine& g);

/// Sets InterPartesTotal from the last inter partes "Total:" line of the
/// bill summary in the list; 0 when there is none.
void CalculateInterPartesTotal(GenerationEngine& g, const clsPROExportItemHolder& list);

/// Copy the bill summary's running sums of profit costs, disbursements,
/// counsel's fees and the total into the totals of their document.
void UpdateTotalHoldersBill(GenerationEngine& g);
void UpdateTotalHoldersCLSSchedule(GenerationEngine& g);
void UpdateTotalHoldersEstimate(GenerationEngine& g);

}  // namespace qv
