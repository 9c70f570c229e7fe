#include "model/document/XmlDocument.h"

#include <cstring>
#include <sstream>

namespace qv {
namespace {

constexpr const char* kDetachedName = "__detached";
// An element's text is kept in the element itself rather than in a child
// of its own, which halves the nodes of a document of stored values. It
// reads and serialises as a text child would; SetElementText replaces it.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

struct StringWriter : pugi::xml_writer {
  explicit StringWriter(std::string& target) : out(target) {}
  std::string& out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

XmlDocumentPtr XmlDocument::Create() {
  return XmlDocumentPtr(new XmlDocument());
}

pugi::xml_node XmlDocument::Detached() {
  if (!detached_) {
    NoteXmlWrite();
    detached_ = doc_.append_child(kDetachedName);
  }
  return detached_;
}

bool XmlDocument::Parse(std::string text) {
  detached_ = pugi::xml_node();
  NoteXmlWrite();
  doc_.reset();
  source_ = std::move(text);
  const pugi::xml_parse_result result =
      doc_.load_buffer_inplace(source_.data(), source_.size(), kParseOptions, pugi::encoding_utf8);
  int elements = 0;
  if (result)
    for (pugi::xml_node n = doc_.first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_element) ++elements;
  if (elements != 1) {
    doc_.reset();
    std::string().swap(source_);
    return false;
  }
  return true;
}

XmlNode::XmlNode(XmlDocumentPtr doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {
  if (!node_) doc_.reset();
}

XmlNode XmlNode::Parent() const {
  if (!node_) return {};
  pugi::xml_node p = node_.parent();
  if (!p || p.type() != pugi::node_element) return {};
  if (std::strcmp(p.name(), kDetachedName) == 0 && p.parent().type() == pugi::node_document)
    return {};
  return XmlNode(doc_, p);
}

namespace {

// Whether a node's name is exactly `name`, reading only as far as the first
// difference (stored objects look up their children by name all the time).
bool NameIs(const char* nodeName, std::string_view name) {
  for (const char c : name) {
    if (*nodeName != c) return false;  // also stops at the end of a shorter name
    ++nodeName;
  }
  return *nodeName == '\0';
}

}  // namespace

pugi::xml_node FirstChildElement(pugi::xml_node node, std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return {};
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && NameIs(c.name(), name)) return c;
  }
  return {};
}

XmlNode XmlNode::SelectChild(std::string_view name) const {
  if (!node_) return {};
  return XmlNode(doc_, FirstChildElement(node_, name));
}

std::string XmlNode::Text() const { return node_ ? std::string(ElementText(node_)) : std::string(); }

void SetElementText(pugi::xml_node node, std::string_view text) {
  NoteXmlWrite();
  while (node.first_child()) node.remove_child(node.first_child());
  if (*node.value()) {
    // A text read from a file is held in the element: replaced there, or
    // taken away for an empty text (which leaves the element empty).
    node.text().set(std::string(text).c_str());
    return;
  }
  if (!text.empty()) {
    node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
  }
}

void XmlNode::SetText(std::string_view text) const {
  if (node_) SetElementText(node_, text);
}

XmlNode XmlNode::AppendChild(const XmlNode& child) const {
  if (!node_ || !child) return {};
  NoteXmlWrite();
  if (child.doc_ == doc_) {
    pugi::xml_node self = node_;
    pugi::xml_node moved = self.append_move(child.node_);
    return XmlNode(doc_, moved);
  }
  pugi::xml_node self = node_;
  return XmlNode(doc_, self.append_copy(child.node_));
}

void XmlNode::RemoveChild(const XmlNode& child) const {
  if (!node_ || !child || child.node_.parent() != node_) return;
  NoteXmlWrite();
  doc_->Detached().append_move(child.node_);
}

XmlNode XmlNode::CloneDetached() const {
  if (!node_) return {};
  NoteXmlWrite();
  return XmlNode(doc_, doc_->Detached().append_copy(node_));
}

void SerialiseElementInto(pugi::xml_node node, std::string& out) {
  // A whole bill is serialised again and again (saving, the modified test,
  // the generation caches) at much the same size: a document's top element
  // starts from the last such size rather than growing from nothing.
  thread_local std::size_t lastTopSize = 0;
  const bool top = node.parent().type() == pugi::node_document;
  out.clear();
  if (top && lastTopSize > 4096) out.reserve(lastTopSize + lastTopSize / 8);
  StringWriter w(out);
  node.print(w, "", pugi::format_raw, pugi::encoding_utf8);
  if (top) lastTopSize = out.size();
}

std::string SerialiseElement(pugi::xml_node node) {
  std::string out;
  SerialiseElementInto(node, out);
  return out;
}

std::string XmlNode::Xml() const { return node_ ? SerialiseElement(node_) : std::string(); }

void XmlNode::XmlInto(std::string& out) const {
  if (node_)
    SerialiseElementInto(node_, out);
  else
    out.clear();
}

}  // namespace qv
