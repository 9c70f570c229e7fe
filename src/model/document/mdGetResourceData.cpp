/*
 * Finds resources in the program's embedded table and keeps the results for the rest of the run,
 * as converted text and as parsed templates. GetTemplateRoot takes its text from GetResourceData,
 * so the first request for a template can fill both caches.
 */
#include "model/document/mdGetResourceData.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "model/document/mdXMLControl.h"
#include "services/EmbeddedResource.h"
#include "services/Windows1252.h"

namespace qv {
namespace {

// Folds only A to Z; every other byte must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

struct ParsedTemplate {
  pugi::xml_document doc;
  pugi::xml_node root;
};

std::map<std::string, std::string, std::less<>>& ResourceCache() {
  static std::map<std::string, std::string, std::less<>> cache;
  return cache;
}

int g_reads = 0;

}  // namespace

int ResourceReadCount() { return g_reads; }

// The cache key keeps the caller's casing while the table search ignores it, so a name asked for
// in two casings is read, counted and stored twice. The returned reference stays good because map
// entries do not move when others are added.
const std::string& GetResourceData(std::string_view name, std::string_view type) {
  std::string key(name);
  key += " - ";
  key += type;
  auto& cache = ResourceCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  for (const EmbeddedResource* r = kEmbeddedResources; r->name; ++r) {
    std::string_view path(r->name);
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) continue;
    std::string_view rtype = path.substr(0, slash);
    std::string_view rname = path.substr(slash + 1);
    // Only the last extension is dropped: "T/a.b.xml" gives type "T" and name "a.b".
    if (const auto dot = rname.rfind('.'); dot != std::string_view::npos) rname = rname.substr(0, dot);
    if (EqualsNoCase(rtype, type) && EqualsNoCase(rname, name)) {
      ++g_reads;
      return cache.emplace(std::move(key), Windows1252::ToUtf8(r->data)).first->second;
    }
  }
  throw std::logic_error("missing resource " + key);
}

pugi::xml_node GetTemplateRoot(std::string_view name, std::string_view type) {
  static std::map<std::string, std::unique_ptr<ParsedTemplate>, std::less<>> parsed;
  std::string key(name);
  key += " - ";
  key += type;
  if (auto it = parsed.find(key); it != parsed.end()) return it->second->root;
  const std::string& text = GetResourceData(name, type);
  auto t = std::make_unique<ParsedTemplate>();
  std::string_view body = TrimTrailingNuls(text);
  // load_buffer parses a copy of its own, so the tree does not point into the cached text.
  if (!t->doc.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8))
    throw std::logic_error("malformed template " + key);
  t->root = t->doc.document_element();
  // Taken before t is moved into the map; the node stays valid because the document itself stays
  // put on the heap.
  pugi::xml_node root = t->root;
  parsed.emplace(std::move(key), std::move(t));
  return root;
}

}  // namespace qv
