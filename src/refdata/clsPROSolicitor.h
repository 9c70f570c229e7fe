#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// One solicitor firm of the solicitors database. It has no order number and
/// no unique ID: it is known by its position in the database.
class clsPROSolicitor : public StoredObject {
#define QV_FIELDS(P)                                  \
  P(Text, SolicitorName, "solicitorname")             \
  P(Text, SolicitorAddress1, "solicitoraddress1")     \
  P(Text, SolicitorAddress2, "solicitoraddress2")     \
  P(Text, SolicitorAddress3, "solicitoraddress3")     \
  P(Text, SolicitorAddress4, "solicitoraddress4")     \
  P(Text, SolicitorPostcode, "solicitorpostcode")     \
  P(Text, SolicitorTelephone, "solicitortelephone")   \
  P(Text, SolicitorFax, "solicitorfax")               \
  P(Text, SolicitorDX, "solicitordx")                 \
  P(Text, SolicitorVATNumber, "solicitorvatnumber")
  QV_STORED_CLASS(clsPROSolicitor, "xmlPROSolicitor", "solicitor", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
