#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "model/document/StoredObject.h"

namespace qv {

/// What keeps a model object alive for the links to it (ModelLink): one
/// strong reference, taken from the owner the first link was made from, and
/// the count of links. Made with the first link to an object, hung on the
/// object, and freed with the last link, which then lets the reference go.
///
/// The count is not atomic: model objects and the rows that link them are
/// made, copied and freed on one thread at a time (the documents under them
/// cannot be shared between threads either).
class LinkAnchor {
 public:
  /// Counts one more link to owner's object and gives the object. The
  /// anchor made for the first link shares owner's count.
  template <class U>
  static StoredObject* Link(const std::shared_ptr<U>& owner) {
    StoredObject* object = owner.get();
    if (object == nullptr) return nullptr;
    if (object->anchor_ != nullptr)
      ++object->anchor_->links_;
    else
      object->anchor_ = new LinkAnchor(std::shared_ptr<StoredObject>(owner, object));
    return object;
  }

  /// Counts one more link to an object that is linked already.
  static void AddLink(StoredObject* object) noexcept { ++object->anchor_->links_; }

  /// Counts one link fewer; the last frees the anchor, and with it the
  /// object when no other owner is left.
  static void DropLink(StoredObject* object) noexcept {
    LinkAnchor* anchor = object->anchor_;
    if (--anchor->links_ != 0) return;
    // The hook is cleared before the reference goes, which may be the last
    // and destroy the object.
    object->anchor_ = nullptr;
    delete anchor;
  }

  /// The strong reference held for the links of a linked object.
  static const std::shared_ptr<StoredObject>& Owner(const StoredObject* object) noexcept {
    return object->anchor_->owner_;
  }

  /// The count of links to an object (0 when none).
  static std::size_t Links(const StoredObject* object) noexcept {
    return object->anchor_ != nullptr ? object->anchor_->links_ : 0;
  }

 private:
  explicit LinkAnchor(std::shared_ptr<StoredObject> owner) : owner_(std::move(owner)) {}

  std::shared_ptr<StoredObject> owner_;
  std::size_t links_ = 1;
};

}  // namespace qv
