#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section detailsofmonies of the claim form.
/// The value of the monies and the amount recovered.
class clsCL1DetailsOfMonies : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, Value, "value")                     \
  P(Text, AmountRecovered, "amountrecovered")
  QV_CL1_SECTION(clsCL1DetailsOfMonies, "detailsofmonies", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
