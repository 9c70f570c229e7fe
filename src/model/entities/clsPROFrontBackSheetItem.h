#pragma once

#include <string>
#include <string_view>

#include "model/document/StoredObject.h"

namespace qv {

/// One line of the front sheet, the CLS schedule front sheet or the back
/// sheet: a styled free text, or a placeholder ("Parties", "VAT Details",
/// "Solicitor Details", "Spacer") filled from the bill when the sheet is
/// made.
class clsPROFrontBackSheetItem : public StoredObject {
#define QV_FIELDS(P)                 \
  P(Whole, OrderID, "orderid")       \
  P(Text, ItemType, "itemtype")      \
  P(Text, StoredText, "text")        \
  P(Bool, Bold, "bold")              \
  P(Bool, Underline, "underline")    \
  P(Bool, Border, "border")          \
  P(Text, Alignment, "alignment")
  QV_STORED_CLASS(clsPROFrontBackSheetItem, "xmlPROFrontBackSheetItem", "frontbacksheetitem",
                  QV_FIELDS)
#undef QV_FIELDS

 public:
  /// The text the line stands for: the stored text of a "Text" line, the
  /// block a placeholder stands for, and the empty text for a spacer or an
  /// unknown kind.
  std::string Text() const;
  /// Writes the stored text, whatever the kind of line.
  void Text(std::string_view value) { StoredText(value); }

  static std::vector<PropertyInfo> DerivedProperties() {
    return {QV_DERIVED(clsPROFrontBackSheetItem, Text, Text)};
  }
};

}  // namespace qv
