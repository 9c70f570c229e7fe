#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/mdCollectionOrder.h"
#include "services/mdFormatTextForMenu.h"

namespace qv {

/// The caption of the one, disabled, entry of a menu filled from an empty
/// collection.
inline constexpr const char* kNoMenuItemsCaption = "No items available";

/// One entry of a menu of bill objects: its caption and its object.
template <class T>
struct MenuEntry {
  std::string caption;
  std::shared_ptr<T> object;
};

/// The entries of a menu filled from a collection, in the order in which the
/// menu shows them: the collection's order, or ascending by sortProperty when
/// it is given (a stable sort); each caption is the captionProperty of its
/// object, read by name and made fit for a menu. The menu's click handlers
/// find their object at the same position. An empty result stands for the
/// single disabled entry kNoMenuItemsCaption. The menu itself is the
/// program's.
template <class T>
std::vector<MenuEntry<T>> MenuEntriesFromCollection(const std::vector<std::shared_ptr<T>>& collection,
                                                    const std::string& captionProperty,
                                                    const std::string& sortProperty) {
  const auto ordered = sortProperty.empty() ? collection : SortByProperty(collection, sortProperty);
  std::vector<MenuEntry<T>> entries;
  entries.reserve(ordered.size());
  for (const auto& object : ordered) {
    auto value = object->ReadProperty(captionProperty);
    entries.push_back({FormatTextForMenu(value ? value->text : std::string()), object});
  }
  return entries;
}

}  // namespace qv
