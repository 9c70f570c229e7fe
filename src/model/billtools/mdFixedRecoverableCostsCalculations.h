#pragma once

#include "model/values/Money.h"

namespace qv {

// Fixed recoverable costs of a part: a fixed sum plus 20% of the damages up
// to 5,000.00 and 15% of the damages above it, held to four decimal places
// (nothing is rounded to pence here).

/// The fixed base: 800.00.
Money FixedBaseCosts();

/// 1000.00 when the damages exceed 5000.00, otherwise 20% of them.
Money DamagesUpTo5000Share(Money damages);

/// 0 when the damages are under 5000.00, otherwise 15% of the excess.
Money DamagesOver5000Share(Money damages);

/// The base costs plus both shares.
Money TotalFixedRecoverableCosts(Money damages);

}  // namespace qv
