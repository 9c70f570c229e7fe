/*
 * Declares the section's fields and their element names in one table, from which the macro makes
 * the accessors.
 */
#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section natureofproceedings of the claim form.
/// The kind of proceedings; the kinds are independent flags.
class clsCL1NatureOfProceedings : public clsCL1Section {
// The yes and the no of a question are two flags of their own, and nothing here keeps them apart:
// both may be set, or neither, so a reader has to allow for four states.
#define QV_FIELDS(P) \
  P(Text, DetailsOfCase, "detailsofcase")                             \
  P(Bool, CareAndSupervision, "careandsupervision")                   \
  P(Bool, OtherPubicLawChildren, "otherpubiclawchildren")             \
  P(Bool, PrivateLawChildren, "privatelawchildren")                   \
  P(Bool, Finance, "finance")                                         \
  P(Bool, DomesticAbuse, "domesticabuse")                             \
  P(Bool, OtherProvidersYes, "otherprovidersyes")                     \
  P(Bool, OtherProvidersNo, "otherprovidersno")                       \
  P(Bool, ChangeOfSolicitorHalfFeeYes, "changeofsolicitorhalffeeyes") \
  P(Bool, ChangeOfSolicitorHalfFeeNo, "changeofsolicitorhalffeeno")
  QV_CL1_SECTION(clsCL1NatureOfProceedings, "natureofproceedings", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
