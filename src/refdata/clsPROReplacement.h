#pragma once

#include "model/document/StoredObject.h"

namespace qv {

/// A typing replacement of the preferences: the short text the user types
/// and the text that stands for it. No order number and no unique ID.
class clsPROReplacement : public StoredObject {
#define QV_FIELDS(P)                 \
  P(Text, InputText, "inputtext")    \
  P(Text, OutputText, "outputtext")
  QV_STORED_CLASS(clsPROReplacement, "xmlPROReplacement", "replacement", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
