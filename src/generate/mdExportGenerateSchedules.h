#pragma once

#include <vector>

#include "generate/GenerationEngine.h"
#include "generate/mdExportGeneratePipelineSteps.h"

namespace qv {

/// The passes run over the schedules' list once every schedule is laid out,
/// in order.
const std::vector<GenerationProcedure>& SchedulePasses();

/// Builds the schedules' list from the finished bill list: one schedule per
/// schedule identity, in the order the bill first shows them, with every
/// item the bill moved into it, priced at the bill's rates and summarised by
/// group; a page break between schedules. The bill's document holds both
/// lists.
void Schedules(GenerationEngine& g, GeneratedDocument& document);

}  // namespace qv
