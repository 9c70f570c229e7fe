#pragma once

#include "claimform/clsCL1Section.h"

namespace qv {

/// Section detailsofwork of the claim form.
/// The narrative of the case and of the enhancement. Its third element,
/// familyproceedings, is carried with the form and has no property.
class clsCL1DetailsOfWork : public clsCL1Section {
#define QV_FIELDS(P) \
  P(Text, DetailsOfCase, "detailsofcase")               \
  P(Text, DetailsOfEnhancement, "detailsofenhancement")
  QV_CL1_SECTION(clsCL1DetailsOfWork, "detailsofwork", QV_FIELDS)
#undef QV_FIELDS
};

}  // namespace qv
