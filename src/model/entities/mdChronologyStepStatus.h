#pragma once

namespace qv {

class clsPROChronologyStep;

/// What kinds of counted item a step holds: 0 none, 1 only non-CLS items,
/// 2 only CLS items, 3 both. Attendances count by their fee earner's
/// group's CLS switch (an attendance whose fee earner or group is not found
/// counts as non-CLS), disbursements by their own CLS switch, success fees
/// as non-CLS; bulk profit-costs items are not counted.
long ChronologyStepStatus(const clsPROChronologyStep& oStep);

}  // namespace qv
