#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/StoredObject.h"

namespace qv {

/// One list of a container object: the container element in the document
/// (one child element per item) and, in memory, the collection of wrappers
/// over those items in document order. Positions (Index) count from 1.
template <class T>
class StoredList {
 public:
  using ItemPtr = std::shared_ptr<T>;

  explicit StoredList(const char* containerName) : containerName_(containerName) {}

  const char* ContainerName() const { return containerName_; }
  /// The container element (the XML…Node field of the container object).
  const XmlNode& Node() const { return node_; }

  /// Rebuilds the collection from the container element of owner. Every
  /// child element counts as an item, whatever its name; other nodes are
  /// skipped.
  void Render(const XmlNode& owner) {
    node_ = owner.SelectChild(containerName_);
    items_.clear();
    if (node_) {
      for (pugi::xml_node c = node_.Raw().first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        items_.push_back(std::make_shared<T>(kAdopt, XmlNode(node_.Document(), c)));
      }
    }
    ReIndex();
  }

  const std::vector<ItemPtr>& Collection() const { return items_; }
  long Count() const { return static_cast<long>(items_.size()); }

  /// The item at a position from 1; a position outside the list throws.
  const ItemPtr& Item(long index) const {
    if (index < 1 || index > Count()) throw std::out_of_range("list position out of range");
    return items_[static_cast<std::size_t>(index - 1)];
  }

  /// The first item in document order whose OrderID equals lOrderID.
  ItemPtr ByOrderID(long orderID) const {
    for (const ItemPtr& item : items_)
      if (item->GetWhole("orderid") == orderID) return item;
    return nullptr;
  }

  /// The first item whose UniqueID equals the text exactly.
  ItemPtr ByUniqueID(std::string_view uniqueID) const {
    for (const ItemPtr& item : items_)
      if (item->GetText("uniqueid") == uniqueID) return item;
    return nullptr;
  }

  /// Adds a new item (Add of the list family): a new object, adopting
  /// templateNode when one is given, appended to the container; OrderID is
  /// set to the new count where the kind has one, and UniqueID from
  /// uniqueID where that is given. The caller does any further work.
  ItemPtr Add(const XmlNode* templateNode = nullptr,
              const std::function<std::string()>& uniqueID = nullptr) {
    ItemPtr item;
    if (templateNode && *templateNode) {
      XmlNode placed = node_.AppendChild(*templateNode);
      item = std::make_shared<T>(kAdopt, placed);
    } else {
      item = std::make_shared<T>(node_.Document());
      node_.AppendChild(item->XMLNode());
    }
    items_.push_back(item);
    item->Index(Count());  // the others keep their positions
    if (T::ClassInfo().HasElement("orderid")) item->LetWhole("orderid", Count());
    if (uniqueID) item->LetText("uniqueid", uniqueID());
    return item;
  }

  /// Removes the item at a position from 1; a position outside the list
  /// throws. Other items keep their OrderID.
  void Delete(long index) {
    const ItemPtr item = Item(index);
    node_.RemoveChild(item->XMLNode());
    items_.erase(items_.begin() + (index - 1));
    for (std::size_t i = static_cast<std::size_t>(index - 1); i < items_.size(); ++i)
      items_[i]->Index(static_cast<long>(i + 1));
  }

  /// Removes every item.
  void Clear() {
    for (const ItemPtr& item : items_) node_.RemoveChild(item->XMLNode());
    items_.clear();
  }

  /// The items in the user's order: by OrderID, items that share one in
  /// document order, none dropped where the numbers have gaps.
  std::vector<ItemPtr> InUserOrder() const {
    std::vector<std::pair<long, std::size_t>> keys;
    keys.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) keys.emplace_back(items_[i]->GetWhole("orderid"), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ItemPtr> out;
    out.reserve(items_.size());
    for (const auto& k : keys) out.push_back(items_[k.second]);
    return out;
  }

  void ReIndex() {
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->Index(static_cast<long>(i + 1));
  }

 private:
  const char* containerName_;
  XmlNode node_;
  std::vector<ItemPtr> items_;
};

/// Declares the members of one list of a container, named from the item
/// kind: Render<Plural>, <Plural>Collection, <Singular>(index),
/// <Singular>ByOrderID, <Singular>ByUniqueID and XML<Plural>Node. Add and
/// Delete are written by the container, which knows their extra work.
#define QV_LIST_MEMBERS(Singular, Plural, Type, list)                                      \
  void Render##Plural() { list.Render(node_); }                                            \
  const std::vector<std::shared_ptr<Type>>& Plural##Collection() const {                   \
    return list.Collection();                                                              \
  }                                                                                        \
  const std::shared_ptr<Type>& Singular(long index) const { return list.Item(index); }     \
  std::shared_ptr<Type> Singular##ByOrderID(long orderID) const {                          \
    return list.ByOrderID(orderID);                                                        \
  }                                                                                        \
  std::shared_ptr<Type> Singular##ByUniqueID(std::string_view id) const {                  \
    return list.ByUniqueID(id);                                                            \
  }                                                                                        \
  const ::qv::XmlNode& XML##Plural##Node() const { return list.Node(); }                   \
  ::qv::StoredList<Type>& Plural##List() { return list; }                                  \
  const ::qv::StoredList<Type>& Plural##List() const { return list; }

}  // namespace qv
