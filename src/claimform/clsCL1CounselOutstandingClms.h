#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section counseloutstandingclaims of the claim form.
/// Whether counsel has outstanding claims (two independent boxes).
class clsCL1CounselOutstandingClms : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Bool, OutstandingClaimsYes, "outstandingclaimsyes") \
  P(Bool, OutstandingClaimsNo, "outstandingclaimsno")
  QV_CL1_SECTION(clsCL1CounselOutstandingClms, "counseloutstandingclaims", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
