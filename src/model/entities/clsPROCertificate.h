#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// One signed statement of a certificate set: a heading and its wording.
class clsPROCertificate : public StoredObject {
#define QV_FIELDS(P)              \
  P(Whole, OrderID, "orderid")    \
  P(Text, Name, "name")           \
  P(Text, Text, "text")
  QV_STORED_CLASS(clsPROCertificate, "xmlPROCertificate", "certificate", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
