#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "model/document/LinkAnchor.h"
#include "model/document/StoredObject.h"

namespace qv {

/// A generated row's link to a model object: one pointer wide, and owning
/// the object as the std::shared_ptr it is made from would. While any link
/// to an object is left, the object's anchor (LinkAnchor) holds one strong
/// reference to it, so that rows kept after an edit dropped the object from
/// its collection still read it; the last link lets the reference go.
///
/// Used as a std::shared_ptr<T>: made and assigned from one (or null), read
/// through ->, * and get(), tested as a bool, compared with links, owners
/// and null, and turned back into a std::shared_ptr sharing the original
/// owner's count. Links are counted without atomics (see LinkAnchor): a
/// link is made, copied and freed on one thread at a time.
///
/// T needs to be complete only where the link is made from an owner, read
/// or compared with an owner; copying and freeing a link need StoredObject
/// alone.
template <class T>
class ModelLink {
 public:
  ModelLink() noexcept = default;
  ModelLink(std::nullptr_t) noexcept {}
  template <class U>
    requires std::convertible_to<U*, T*>
  ModelLink(const std::shared_ptr<U>& owner)
      : object_(LinkAnchor::Link(owner)) {}
  ModelLink(const ModelLink& other) noexcept : object_(other.object_) {
    if (object_ != nullptr) LinkAnchor::AddLink(object_);
  }
  ModelLink(ModelLink&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~ModelLink() { reset(); }

  ModelLink& operator=(const ModelLink& other) noexcept {
    ModelLink(other).swap(*this);
    return *this;
  }
  ModelLink& operator=(ModelLink&& other) noexcept {
    ModelLink(std::move(other)).swap(*this);
    return *this;
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  ModelLink& operator=(const std::shared_ptr<U>& owner) {
    ModelLink(owner).swap(*this);
    return *this;
  }
  ModelLink& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }

  void reset() noexcept {
    if (StoredObject* object = std::exchange(object_, nullptr)) LinkAnchor::DropLink(object);
  }
  void swap(ModelLink& other) noexcept { std::swap(object_, other.object_); }

  T* get() const noexcept { return static_cast<T*>(object_); }
  /// The object as stored, for what needs no more of it.
  const StoredObject* Object() const noexcept { return object_; }
  T& operator*() const noexcept { return *get(); }
  T* operator->() const noexcept { return get(); }
  explicit operator bool() const noexcept { return object_ != nullptr; }

  /// An owner of the object sharing the count of the owner the first link
  /// to it was made from; null for a null link.
  template <class U>
    requires std::convertible_to<T*, U*>
  operator std::shared_ptr<U>() const {
    if (object_ == nullptr) return nullptr;
    return std::shared_ptr<U>(LinkAnchor::Owner(object_), static_cast<U*>(get()));
  }
  /// The same, named, for where a conversion is not looked for (deduction).
  std::shared_ptr<T> shared() const { return *this; }

  friend bool operator==(const ModelLink& a, const ModelLink& b) noexcept { return a.object_ == b.object_; }
  friend bool operator==(const ModelLink& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }
  template <class U>
  friend bool operator==(const ModelLink& a, const std::shared_ptr<U>& b) noexcept {
    return a.get() == b.get();
  }

 private:
  StoredObject* object_ = nullptr;
};

}  // namespace qv
