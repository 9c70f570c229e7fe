#pragma once

#include <memory>

namespace qv {

class clsPROPart;
class clsPROChronologyStep;

/// The destination part's first step whose date text equals the source
/// step's exactly, or a new step with the source's date and descriptions
/// (no items), numbered last.
std::shared_ptr<clsPROChronologyStep> GenerateChronologyStepByDate(const clsPROChronologyStep& oSourceStep,
                                                                   clsPROPart& oDestinationPart);

}  // namespace qv
