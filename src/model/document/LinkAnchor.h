#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "model/document/StoredObject.h"

namespace qv {

/// What keeps a model object alive for the links to it (ModelLink): one
/// strong reference, taken from the owner the first link was made from, and
/// the count of links, both held by the object itself. The first link takes
/// the reference; the last lets it go.
///
/// The count is not atomic: model objects and the rows that link them are
/// made, copied and freed on one thread at a time (the documents under them
/// cannot be shared between threads either).
class LinkAnchor {
 public:
  /// Counts one more link to owner's object and gives the object. The
  /// reference taken for the first link shares owner's count.
  template <class U>
  static StoredObject* Link(const std::shared_ptr<U>& owner) {
    StoredObject* object = owner.get();
    if (object == nullptr) return nullptr;
    if (object->links_++ == 0) object->linkOwner_ = std::shared_ptr<StoredObject>(owner, object);
    return object;
  }

  /// Counts one more link to an object that is linked already.
  static void AddLink(StoredObject* object) noexcept { ++object->links_; }

  /// Counts one link fewer; the last lets the reference go, and with it the
  /// object when no other owner is left.
  static void DropLink(StoredObject* object) noexcept {
    if (--object->links_ != 0) return;
    // Taken out of the object before it goes, as it may be the last
    // reference and destroy the object.
    const std::shared_ptr<StoredObject> last = std::move(object->linkOwner_);
  }

  /// The strong reference held for the links of a linked object.
  static const std::shared_ptr<StoredObject>& Owner(const StoredObject* object) noexcept {
    return object->linkOwner_;
  }

  /// The count of links to an object (0 when none).
  static std::size_t Links(const StoredObject* object) noexcept { return object->links_; }
};

}  // namespace qv
