#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section communications of the claim form.
/// Which communications carry an enhancement, and which one.
class clsCL1Communications : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Bool, EnhanceLettersOut, "enhancelettersout")                         \
  P(Text, LettersOutEnhancementUniqueID, "lettersoutenhancementuniqueid") \
  P(Bool, EnhanceLettersIn, "enhancelettersin")                           \
  P(Text, LettersInEnhancementUniqueID, "lettersinenhancementuniqueid")   \
  P(Bool, EnhanceCalls, "enhancecalls")                                   \
  P(Text, CallsEnhancementUniqueID, "callsenhancementuniqueid")
  QV_CL1_SECTION(clsCL1Communications, "communications", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
