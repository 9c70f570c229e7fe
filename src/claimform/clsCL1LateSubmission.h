#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section latesubmission of the claim form.
/// Why the claim is submitted late.
class clsCL1LateSubmission : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, dDate, "ddate")             \
  P(Text, Explanation, "explanation")
  QV_CL1_SECTION(clsCL1LateSubmission, "latesubmission", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
