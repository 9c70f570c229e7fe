#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section outcomeofcase of the claim form.
/// How the case ended. Its three dates are elements of its own, apart from
/// those of the same names in the case information.
class clsCL1OutcomeOfCase : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, IssueOfProceedingsDate, "issueofproceedingsdate")         \
  P(Text, EmergencyCertificateDate, "emergencycertificatedate")     \
  P(Text, SubstantiveCertificateDate, "substantivecertificatedate") \
  P(Whole, StageOfCaseEnd, "stageofcaseend")                        \
  P(Whole, HowDidCaseEnd, "howdidcaseend")                          \
  P(Whole, Result, "result")                                        \
  P(Whole, ADRProposed, "adrproposed")                              \
  P(Whole, PublicBenefitsAchieved, "publicbenefitsachieved")        \
  P(Text, DateOfFinalOrder, "dateoffinalorder")                     \
  P(Bool, Costs, "costs")                                           \
  P(Bool, Damages, "damages")                                       \
  P(Bool, Property, "property")                                     \
  P(Bool, WastedCostsOrderYes, "wastedcostsorderyes")               \
  P(Bool, WastedCostsOrderNo, "wastedcostsorderno")
  QV_CL1_SECTION(clsCL1OutcomeOfCase, "outcomeofcase", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
