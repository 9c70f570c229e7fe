#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section clientdetails of the claim form.
/// The client: name, date of birth and case reference.
class clsCL1ClientDetails : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, CaseReferenceNumber, "casereferencenumber")   \
  P(Text, Title, "title")                               \
  P(Text, FirstName, "firstname")                       \
  P(Text, Surname, "surname")                           \
  P(Text, DateOfBirth, "dateofbirth")                   \
  P(Text, MoreThan1Certificate, "morethan1certificate")
  QV_CL1_SECTION(clsCL1ClientDetails, "clientdetails", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
