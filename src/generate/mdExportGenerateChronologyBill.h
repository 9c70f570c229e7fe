#pragma once

#include <memory>

#include "generate/GenerationEngine.h"

namespace qv {

class clsPROChronologyStep;
class clsPRODisbursement;

/// The chronology of the part being laid out: a jump link, the heading when
/// the bill shows it, and one section per step in the user's order.
void ChronologyBill(GenerationEngine& g);

/// A step's rows of one kind, in the user's order.
void StepAttendanceItems(GenerationEngine& g, const clsPROChronologyStep& step);
void StepBulkProfitCostsItems(GenerationEngine& g, const clsPROChronologyStep& step);
void StepSuccessFeeItems(GenerationEngine& g, const clsPROChronologyStep& step);
void StepDisbursementItems(GenerationEngine& g, const clsPROChronologyStep& step);

/// After a disbursement's row: counsel's success fee row, when the
/// disbursement is a fee of counsel with a success fee, and its counsel (in
/// the bill) charges one.
void CounselsSuccessFeeItem(GenerationEngine& g, const std::shared_ptr<clsPRODisbursement>& disbursement);

}  // namespace qv
