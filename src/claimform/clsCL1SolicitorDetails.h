#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section solicitordetails of the claim form.
/// The firm and whom to ask about the claim.
class clsCL1SolicitorDetails : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, AccountNumber, "accountnumber")                     \
  P(Text, RollNumber, "rollnumber")                           \
  P(Text, NameOfFirm, "nameoffirm")                           \
  P(Text, CaseReference, "casereference")                     \
  P(Text, ContactNameForEnquiries, "contactnameforenquiries") \
  P(Text, TelephoneForEnquiries, "telephoneforenquiries")     \
  P(Text, EmailForEnquiries, "emailforenquiries")
  QV_CL1_SECTION(clsCL1SolicitorDetails, "solicitordetails", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
