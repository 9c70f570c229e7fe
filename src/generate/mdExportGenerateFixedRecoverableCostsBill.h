#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

/// The fixed recoverable costs of the part being laid out, as a section of
/// its own: the damages, the base costs and both shares of the damages, their
/// total as profit costs and, when the part asks for it, the London
/// weighting. A part whose damages recovered read as 0 gets nothing.
void FixedRecoverableCostsBill(GenerationEngine& g);

}  // namespace qv
