#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "model/mdCollectionOrder.h"

class QMenu;

namespace qv {

class StoredObject;

/// Fills a menu with one entry per object, captioned with the named property
/// (an "&" shows as itself). Entry i (data i, from 1) stands for the i-th
/// object in that order. An empty list gives the one disabled entry "No
/// items available" (data 0).
void LoadMenuFromObjects(QMenu* menu, const std::vector<const StoredObject*>& objects,
                         const std::string& captionProperty);

/// The same for a collection, sorted first by `sortProperty` when that is
/// not empty (whole numbers as numbers, other values as text).
template <class T>
void LoadMenuFromCollection(QMenu* menu, const std::vector<std::shared_ptr<T>>& collection,
                            const std::string& captionProperty, const std::string& sortProperty) {
  const auto ordered = sortProperty.empty() ? collection : SortByProperty(collection, sortProperty);
  std::vector<const StoredObject*> objects;
  objects.reserve(ordered.size());
  for (const auto& item : ordered) objects.push_back(item.get());
  LoadMenuFromObjects(menu, objects, captionProperty);
}

}  // namespace qv
