#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section caseinformation of the claim form.
/// Dates of the case and the court (without the bill's leading "IN THE").
class clsCL1CaseInformation : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, IssueOfProceedingsDate, "issueofproceedingsdate")         \
  P(Text, DateOfFinalWorkDate, "dateoffinalworkdate")               \
  P(Text, NameOfCourt, "nameofcourt")                               \
  P(Text, EmergencyCertificateDate, "emergencycertificatedate")     \
  P(Text, SubstantiveCertificateDate, "substantivecertificatedate")
  QV_CL1_SECTION(clsCL1CaseInformation, "caseinformation", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
