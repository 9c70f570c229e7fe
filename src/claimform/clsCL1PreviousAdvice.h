#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section previousadvice of the claim form.
/// Legal help given before the certificate. The fields are declared in the
/// order of their elements; the total comes before the date in the template.
class clsCL1PreviousAdvice : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Bool, LegalHelpYes, "legalhelpyes")                                       \
  P(Bool, LegalHelpNo, "legalhelpno")                                         \
  P(Text, TotalCostsIncurred, "totalcostsincurred")                           \
  P(Text, DateLegalHelpFormSigned, "datelegalhelpformsigned")                 \
  P(Bool, InclusiveOfAllSolicitorsYes, "inclusiveofallsolicitorsyes")         \
  P(Bool, InclusiveOfAllSolicitorsNo, "inclusiveofallsolicitorsno")           \
  P(Text, InclusiveOfAllSolicitorsReasons, "inclusiveofallsolicitorsreasons") \
  P(Bool, FurtherClaimsYes, "furtherclaimsyes")                               \
  P(Bool, FurtherClaimsNo, "furtherclaimsno")
  QV_CL1_SECTION(clsCL1PreviousAdvice, "previousadvice", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
