#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGeneratePipelineSteps.h"

namespace qv {

/// One section generator of a part's layout, in the order it runs.
struct SectionGenerator {
  const char* procedure;
  void (*run)(GenerationEngine&);
};

/// The section generators that lay out one part, in order.
const std::vector<SectionGenerator>& BillSectionGenerators();
/// The 53 steps that run over the bill's list after the parts are laid out.
const std::vector<PipelineStep>& BillGenerationSteps();

/// Lays a bill out in its export list, part by part in the user's order,
/// runs the 53 steps over it and leaves the schedules' list and the bill's
/// totals, in the documents the engine keeps for that bill. Does nothing when
/// the bill (the same bill, with the same text) was generated completely
/// last time. A run that cannot complete (an amount too large for the money
/// type) shows a message, leaves empty lists and zero totals, and makes the
/// next call run again. True when the lists are those of the bill.
bool GenerateBill(GenerationEngine& g, const std::shared_ptr<clsPROBill>& bill);

/// Sets the document's InterPartesTotal from the last inter partes "Total:"
/// line of the bill summary in its rows; 0 when there is none.
void CalculateInterPartesTotal(GenerationEngine& g, GeneratedDocument& document);

}  // namespace qv
