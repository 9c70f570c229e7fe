#pragma once

#include "generate/GenerationEngine.h"

namespace qv {

/// "Work done on Documents": the part's documents items with their group
/// rows, in a schedule of documents when the part asks for one.
void DocumentsBill(GenerationEngine& g);
/// "Other Disbursements": the part's own list of other disbursements.
void OtherDibsBill(GenerationEngine& g);
/// "Other Work Done": the part's other work attendances, lump sums and
/// disbursements with their closing rows, then the costs of assessment row
/// when the part claims one.
void OtherWorkBill(GenerationEngine& g);

/// The rows of one list of the part being laid out, in the user's order.
void OtherDisbursementItems(GenerationEngine& g);
void OtherWorkAttendanceItems(GenerationEngine& g);
void OtherWorkBulkProfitCostsItems(GenerationEngine& g);
void OtherWorkDisbursementItems(GenerationEngine& g);

}  // namespace qv
