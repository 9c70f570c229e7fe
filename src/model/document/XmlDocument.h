#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace qv {

class clsPROBill;
class XmlDocument;
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;

/// One XML document: the file of a bill or a database, or the private
/// document of objects made outside any file.
///
/// Besides its top element the document keeps a holder for detached
/// elements: elements made for the document but not yet added to its tree,
/// and elements removed from it. Adding a detached element to a container of
/// the same document is a move, so every object that wraps the element goes
/// on wrapping it; a removed element stays valid for whoever still holds it
/// until the document itself is dropped.
class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
 public:
  static XmlDocumentPtr Create();

  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  pugi::xml_document& Pugi() { return doc_; }
  /// The holder of detached elements (never part of any serialised text).
  pugi::xml_node Detached();

  /// Parses text (UTF-8) as this document's only tree, keeping the text and
  /// parsing it where it stands (its texts point into it). Returns false when
  /// the text is not one well-formed element. No DTD or entity is processed.
  bool Parse(std::string text);

  /// The bill whose document this is; null for any other document (a
  /// database's, or the private one of an object made outside any bill).
  /// The bill sets it when it takes the document and clears it when it lets
  /// it go, so that every object of the bill, attached or detached, finds
  /// the bill it belongs to.
  clsPROBill* OwnerBill() const { return ownerBill_; }
  void OwnerBill(clsPROBill* bill) { ownerBill_ = bill; }

 private:
  XmlDocument() = default;
  pugi::xml_document doc_;
  /// The text the tree was parsed from in place (its texts point into it).
  std::string source_;
  pugi::xml_node detached_;
  clsPROBill* ownerBill_ = nullptr;
};

/// A handle on one element of an XmlDocument; the empty handle is "nothing".
/// Copies share the element. The handle keeps its document alive.
class XmlNode {
 public:
  XmlNode() = default;
  XmlNode(XmlDocumentPtr doc, pugi::xml_node node);

  explicit operator bool() const { return static_cast<bool>(node_); }
  bool IsNothing() const { return !node_; }

  const XmlDocumentPtr& Document() const { return doc_; }
  pugi::xml_node Raw() const { return node_; }

  std::string_view Name() const { return node_.name(); }
  /// The parent element, or nothing for a top element or a detached one.
  XmlNode Parent() const;
  /// The first child element of that exact name, or nothing.
  XmlNode SelectChild(std::string_view name) const;
  /// The element's text.
  std::string Text() const;
  /// Replaces the element's content by the text; an empty text leaves the
  /// element empty.
  void SetText(std::string_view text) const;

  /// Appends child as the last child element. Within one document this moves
  /// the element itself; from another document it appends a deep copy.
  /// Returns the element now in place.
  XmlNode AppendChild(const XmlNode& child) const;
  /// Removes child from this element; it stays valid, detached.
  void RemoveChild(const XmlNode& child) const;
  /// A deep copy, detached, in the same document.
  XmlNode CloneDetached() const;

  /// The element serialised: elements and text only, no declaration, no
  /// white space between elements.
  std::string Xml() const;
  /// The same, written over `out` (whose memory is reused).
  void XmlInto(std::string& out) const;

  friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

 private:
  XmlDocumentPtr doc_;
  pugi::xml_node node_;
};

namespace detail {
inline std::atomic<std::uint64_t> xmlWriteCount{0};
}  // namespace detail

/// The number of writes made so far to any document of the program: every
/// change of an element's text or of its children counts one. Whatever was
/// worked out from a document (a serialised text, a found element) still
/// holds while the number has not moved. Inline: stored objects look at it
/// at every read.
inline std::uint64_t XmlWriteCount() { return detail::xmlWriteCount.load(std::memory_order_relaxed); }
/// Counts one write (every writer of a document calls it).
inline void NoteXmlWrite() { detail::xmlWriteCount.fetch_add(1, std::memory_order_relaxed); }

/// Sets an element's text the way stored values are written (see SetText).
void SetElementText(pugi::xml_node node, std::string_view text);
/// The text of an element: its first text, whether held in the element
/// itself or in a text child; "" when none.
inline const char* ElementText(pugi::xml_node node) { return node.child_value(); }
/// The address of the element a handle stands for (null for none), read
/// without a call into the library: for comparing handles where every read
/// counts.
inline pugi::xml_node_struct* NodeAddress(pugi::xml_node node) {
  static_assert(sizeof(pugi::xml_node) == sizeof(pugi::xml_node_struct*));
  return std::bit_cast<pugi::xml_node_struct*>(node);
}
/// Serialises an element.
std::string SerialiseElement(pugi::xml_node node);
/// The same, written over `out` (whose memory is reused).
void SerialiseElementInto(pugi::xml_node node, std::string& out);
/// Whether a node's name is exactly `name`, reading only as far as the first
/// difference (stored objects check their children's names at every read).
inline bool NodeNameIs(pugi::xml_node node, const char* name) {
  const char* own = node.name();
  while (*own && *own == *name) {
    ++own;
    ++name;
  }
  return *own == *name;
}
/// Finds the first child element of a name, comparing exactly.
pugi::xml_node FirstChildElement(pugi::xml_node node, std::string_view name);

}  // namespace qv
