#include "model/billtools/mdLoadCertificateSet.h"

#include "model/document/mdXMLCloneNode.h"
#include "services/mdCustomMessages.h"

namespace qv {

bool LoadCertificateSet(clsPROCertificateSet& target, const clsPROCertificateSet& source) {
  const MessageResult answer =
      ShowCustomMessage("Would you like to remove any existing certificates before loading?",
                        "Remove Existing?", MessageButtons::YesNoCancel, MessageCategory::Question);
  if (answer == MessageResult::Cancel) return false;
  if (answer == MessageResult::Yes)
    for (long i = target.CertificatesList().Count(); i >= 1; --i) target.DeleteCertificate(i);
  // Taken by OrderID 1..n as the standard set's list shows them; a
  // certificate whose number is missing or repeated still comes across once.
  for (const auto& from : source.CertificatesList().InUserOrder()) {
    auto made = target.AddCertificate();
    CloneNode(from->XMLNode(), made->XMLNode());
  }
  return true;
}

}  // namespace qv
