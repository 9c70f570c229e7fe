#pragma once

#include <memory>

#include "model/document/StoredList.h"
#include "model/document/StoredObject.h"
#include "model/entities/clsPROCertificate.h"

namespace qv {

/// An ordered group of certificates signed by one signatory. A new set has
/// its (empty) list at once, so certificates can be added before any owner
/// holds the set.
class clsPROCertificateSet : public StoredObject {
#define QV_FIELDS(P)               \
  P(Whole, OrderID, "orderid")     \
  P(Text, Name, "name")            \
  P(Text, Signatory, "signatory")
  QV_STORED_CLASS(clsPROCertificateSet, "xmlPROCertificateSet", "certificateset", QV_FIELDS)
#undef QV_FIELDS

 public:
  void LoadElements() override { RenderCertificates(); }

  QV_LIST_MEMBERS(Certificate, Certificates, clsPROCertificate, certificates_)
  /// A new certificate with its template values, last in the set, its
  /// OrderID the new number of certificates.
  std::shared_ptr<clsPROCertificate> AddCertificate() { return certificates_.Add(); }
  /// Removes the certificate at a position from 1; the others keep their
  /// OrderIDs.
  void DeleteCertificate(long index) { certificates_.Delete(index); }

 private:
  StoredList<clsPROCertificate> certificates_{"certificates"};
};

}  // namespace qv
