/*
 * Derives a documents item's date serial from its date text, and lists the item's derived
 * properties.
 */
#include "model/clsPRODocumentsItem.h"

#include "model/mdDateSerial.h"

namespace qv {

std::string clsPRODocumentsItem::DDateSerial() const { return DateSerial(dDate()); }

std::vector<PropertyInfo> clsPRODocumentsItem::DerivedProperties() {
  return {
      QV_DERIVED(clsPRODocumentsItem, Text, DDateSerial),
      QV_DERIVED(clsPRODocumentsItem, Bool, ContainsNotes),
  };
}

}  // namespace qv
