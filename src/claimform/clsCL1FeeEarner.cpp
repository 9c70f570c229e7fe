/*
 * Resolves a fee earner's group through the form registered for its document, afresh at each call,
 * so a changed GroupUniqueID takes effect at once.
 */
#include "claimform/clsCL1FeeEarner.h"

#include "claimform/clsCL1FeeEarnerGroup.h"
#include "claimform/clsCL1Form.h"

namespace qv {

std::shared_ptr<clsCL1FeeEarnerGroup> clsCL1FeeEarner::Group() const {
  const clsCL1Form* form = clsCL1Form::OfDocument(node_.Document().get());
  return form ? form->FeeEarnerGroupByUniqueID(GroupUniqueID()) : nullptr;
}

std::string clsCL1FeeEarner::GroupReference() const {
  const auto group = Group();
  return group ? group->Reference() : std::string();
}

}  // namespace qv
