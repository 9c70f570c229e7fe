#include "model/clsPROFrontBackSheetItem.h"

namespace qv {

// The stored text shows only for the exact type "Text"; otherwise the result is empty.
std::string clsPROFrontBackSheetItem::Text() const {
  const std::string type = ItemType();
  if (type == "Text") return StoredText();
  return {};
}

}  // namespace qv
