#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/mdMenuEntriesFromCollection.h"

class QMenu;

namespace qv {

/// Fills a menu with one entry per caption (shown as written: "&&" shows
/// one "&"); entry i carries the data i, from 1. No captions give the one
/// disabled entry "No items available" (data 0).
void LoadMenuCaptions(QMenu* menu, const std::vector<std::string>& captions);

/// Rebuilds a menu of bill objects: one entry per object, captioned with the
/// named property, sorted first by `sortProperty` when it is given. Returns
/// the objects in the menu's order: entry i stands for object i - 1.
template <class T>
std::vector<std::shared_ptr<T>> LoadMenuFromCollection(QMenu* menu, const std::vector<std::shared_ptr<T>>& collection,
                                                       const std::string& captionProperty,
                                                       const std::string& sortProperty) {
  const auto entries = MenuEntriesFromCollection(collection, captionProperty, sortProperty);
  std::vector<std::string> captions;
  std::vector<std::shared_ptr<T>> objects;
  for (const auto& entry : entries) {
    captions.push_back(entry.caption);
    objects.push_back(entry.object);
  }
  LoadMenuCaptions(menu, captions);
  return objects;
}

}  // namespace qv
