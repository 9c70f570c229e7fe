/*
 * Finds a part's chronology step by date, or adds one modelled on a step from another part.
 */
#include "model/billtools/mdGenerateChronologyStepByDate.h"

#include "model/entities/clsPROPart.h"
#include "model/document/mdCollectionOrder.h"

namespace qv {

std::shared_ptr<clsPROChronologyStep> GenerateChronologyStepByDate(const clsPROChronologyStep& oSourceStep,
                                                                   clsPROPart& oDestinationPart) {
  // Dates are matched as text, so one day written in two ways gives two steps.
  const std::string date = oSourceStep.dDate();
  for (const auto& step : oDestinationPart.ChronologyStepsCollection())
    if (step->dDate() == date) return step;

  auto step = oDestinationPart.AddChronologyStep();
  step->dDate(date);
  step->Description(oSourceStep.Description());
  step->CLSScheduleDescription(oSourceStep.CLSScheduleDescription());
  // Runs only after an addition; a step that was found is returned with its descriptions and
  // number untouched.
  ReOrderCustomOrderedCollection(oDestinationPart.ChronologyStepsCollection());
  return step;
}

}  // namespace qv
