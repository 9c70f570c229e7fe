#include "model/document/TextDigest.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/XmlDocument.h"

namespace qv {
namespace {

// The hash is MurmurHash3's 128-bit form (x64): 16-byte blocks mixed into
// two 64-bit lanes, the tail and the length folded in at the end.
constexpr std::uint64_t kC1 = 0x87c37b91114253d5ULL;
constexpr std::uint64_t kC2 = 0x4cf5ad432745937fULL;

constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

constexpr std::uint64_t FinalMix(std::uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

// Little-endian eight bytes, whatever the machine.
std::uint64_t Load64(const unsigned char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// What the serialiser writes for each byte of an element's text and of an
// attribute's value, asked of the serialiser itself once, so that the
// digest below is the digest of exactly the text it writes.
struct Escapes {
  struct Text : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
  };
  static std::string Serialised(pugi::xml_node node) {
    Text writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.out;
  }

  std::string text[256];
  std::string attribute[256];
  bool textPlain[256] = {};
  bool attributePlain[256] = {};

  Escapes() {
    for (int b = 1; b < 256; ++b) {
      const char value[2] = {static_cast<char>(b), '\0'};
      pugi::xml_document doc;
      pugi::xml_node e = doc.append_child("e");
      e.append_attribute("a").set_value(value);
      std::string out = Serialised(e);  // <e a="…"/>
      attribute[b] = out.substr(6, out.size() - 9);
      e.remove_attribute("a");
      e.append_child(pugi::node_pcdata).set_value(value);
      out = Serialised(e);  // <e>…</e>
      text[b] = out.substr(3, out.size() - 7);
      textPlain[b] = text[b].size() == 1 && text[b][0] == value[0];
      attributePlain[b] = attribute[b].size() == 1 && attribute[b][0] == value[0];
    }
  }
};

const Escapes& EscapesOfTheSerialiser() {
  static const Escapes escapes;
  return escapes;
}

// Gathers what is written in a buffer of its own and passes it on to the
// digest a buffer at a time.
class DigestSink : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { Put(static_cast<const char*>(data), size); }
  void Put(const char* data, std::size_t size) {
    if (size > sizeof buffer_ - used_) {
      Flush();
      if (size >= sizeof buffer_) {
        stream_.Add(data, size);
        return;
      }
    }
    Copy(buffer_ + used_, data, size);
    used_ += size;
  }
  void Put(std::string_view text) { Put(text.data(), text.size()); }
  // A tag: an opening piece, a name of the length given and a closing
  // piece, each short; a name too long for the buffer goes piece by piece.
  void PutTag(std::string_view open, const char* name, std::size_t length, std::string_view close) {
    const std::size_t size = open.size() + length + close.size();
    if (size > sizeof buffer_) {
      Put(open);
      Put(name, length);
      Put(close);
      return;
    }
    if (size > sizeof buffer_ - used_) Flush();
    char* at = buffer_ + used_;
    for (char c : open) *at++ = c;
    Copy(at, name, length);
    at += length;
    for (char c : close) *at++ = c;
    used_ += size;
  }
  // Copies the few bytes of a name or a run of text (most are under 17)
  // without a call: two copies of a fixed size, which may overlap, reading
  // and writing only within the bytes given.
  static void Copy(char* to, const char* from, std::size_t size) {
    if (size >= 8 && size <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
      for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
    } else {
      std::memcpy(to, from, size);
    }
  }
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  // Writes a text with the serialiser's escapes.
  void PutEscaped(const char* text, const std::string* escapes, const bool* plain) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // The end of the text is no plain byte: each run stops there too.
    for (;;) {
      const unsigned char* run = p;
      while (plain[*p]) ++p;
      if (p != run) Put(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
      if (!*p) return;
      Put(escapes[*p++]);
    }
  }
  void Flush() {
    stream_.Add(buffer_, used_);
    used_ = 0;
  }
  TextDigest Finish() {
    Flush();
    return stream_.Finish();
  }

 private:
  TextDigest::Stream stream_;
  std::size_t used_ = 0;
  char buffer_[1 << 16];
};

// Two ways of reading the nodes the walk below goes through. ByCalls asks
// the library. ByFields reads a node's fields where the library keeps them
// (pugixml's own layout of a node and of an attribute, below), which spares
// the walk a call into the library for each of the millions of reads a whole
// bill takes; it is used only where a check of the library in this very
// process (FieldsReadAsTheLibraryAnswers) found every field where it is
// looked for.
struct ByCalls {
  static bool Is(pugi::xml_node node) { return NodeAddress(node) != nullptr; }
  static bool Is(pugi::xml_attribute attribute) {
    static_assert(sizeof(pugi::xml_attribute) == sizeof(pugi::xml_attribute_struct*));
    return std::bit_cast<pugi::xml_attribute_struct*>(attribute) != nullptr;
  }
  static pugi::xml_node_type Type(pugi::xml_node node) { return node.type(); }
  static const char* Name(pugi::xml_node node) { return node.name(); }
  static const char* Value(pugi::xml_node node) { return node.value(); }
  static pugi::xml_node FirstChild(pugi::xml_node node) { return node.first_child(); }
  static pugi::xml_node NextSibling(pugi::xml_node node) { return node.next_sibling(); }
  static pugi::xml_attribute FirstAttribute(pugi::xml_node node) { return node.first_attribute(); }
  static const char* Name(pugi::xml_attribute attribute) { return attribute.name(); }
  static const char* Value(pugi::xml_attribute attribute) { return attribute.value(); }
  static pugi::xml_attribute Next(pugi::xml_attribute attribute) { return attribute.next_attribute(); }
};

struct ByFields {
  // How the library lays out a node and an attribute; the type of a node is
  // held in the low bits of its header.
  struct Attribute {
    std::uintptr_t header;
    const char* name;
    const char* value;
    Attribute* previous;
    Attribute* next;
  };
  struct Node {
    std::uintptr_t header;
    const char* name;
    const char* value;
    Node* parent;
    Node* firstChild;
    Node* previousSibling;
    Node* nextSibling;
    Attribute* firstAttribute;
  };
  static constexpr std::uintptr_t kTypeMask = 15;

  static const Node* Of(pugi::xml_node node) { return reinterpret_cast<const Node*>(NodeAddress(node)); }
  static const Attribute* Of(pugi::xml_attribute attribute) {
    return reinterpret_cast<const Attribute*>(std::bit_cast<pugi::xml_attribute_struct*>(attribute));
  }
  static pugi::xml_node Handle(const Node* node) {
    return std::bit_cast<pugi::xml_node>(reinterpret_cast<pugi::xml_node_struct*>(const_cast<Node*>(node)));
  }
  static pugi::xml_attribute Handle(const Attribute* attribute) {
    return std::bit_cast<pugi::xml_attribute>(
        reinterpret_cast<pugi::xml_attribute_struct*>(const_cast<Attribute*>(attribute)));
  }
  static const char* Text(const char* held) { return held ? held : ""; }

  static bool Is(pugi::xml_node node) { return Of(node) != nullptr; }
  static bool Is(pugi::xml_attribute attribute) { return Of(attribute) != nullptr; }
  static pugi::xml_node_type Type(pugi::xml_node node) {
    return static_cast<pugi::xml_node_type>(Of(node)->header & kTypeMask);
  }
  static const char* Name(pugi::xml_node node) { return Text(Of(node)->name); }
  static const char* Value(pugi::xml_node node) { return Text(Of(node)->value); }
  static pugi::xml_node FirstChild(pugi::xml_node node) { return Handle(Of(node)->firstChild); }
  static pugi::xml_node NextSibling(pugi::xml_node node) { return Handle(Of(node)->nextSibling); }
  static pugi::xml_attribute FirstAttribute(pugi::xml_node node) { return Handle(Of(node)->firstAttribute); }
  static const char* Name(pugi::xml_attribute attribute) { return Text(Of(attribute)->name); }
  static const char* Value(pugi::xml_attribute attribute) { return Text(Of(attribute)->value); }
  static pugi::xml_attribute Next(pugi::xml_attribute attribute) { return Handle(Of(attribute)->next); }
};

// Whether every field ByFields reads of every node and attribute of an
// element reads as the library answers for it: node kinds of every sort,
// texts held in an element and in a child, attributes, names and values
// empty and not.
bool FieldsReadAsTheLibraryAnswers() {
  static_assert(sizeof(pugi::xml_node) == sizeof(void*) && sizeof(pugi::xml_attribute) == sizeof(void*));
  static constexpr char kProbe[] =
      "<r a=\"1\" b=\"\"><own>x&amp;y</own><empty/><mixed>t<c k=\"v\"/>u</mixed><!-- c --><![CDATA[d]]>"
      "<?pi v?><last>z</last></r>";
  pugi::xml_document doc;
  if (!doc.load_buffer(kProbe, sizeof kProbe - 1, pugi::parse_default | pugi::parse_embed_pcdata | pugi::parse_pi |
                                                      pugi::parse_comments | pugi::parse_cdata))
    return false;
  pugi::xml_node made = doc.append_child("made");
  made.append_attribute("n").set_value("w");
  made.append_child(pugi::node_pcdata).set_value("text");
  made.append_child(pugi::node_comment).set_value("note");
  made.append_child("child").text().set("1");
  std::vector<pugi::xml_node> nodes;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) nodes.push_back(n);
  for (std::size_t i = 0; i < nodes.size(); ++i)
    for (pugi::xml_node c = nodes[i].first_child(); c; c = c.next_sibling()) nodes.push_back(c);
  nodes.push_back(doc);
  // A text held is the very one the library gives; none held, it gives "".
  auto same = [](const char* held, const char* given) { return held ? held == given : *given == '\0'; };
  bool kinds[16] = {};
  for (pugi::xml_node n : nodes) {
    const ByFields::Node* fields = ByFields::Of(n);
    if (!fields || ByFields::Type(n) != n.type() || !same(fields->name, n.name()) ||
        !same(fields->value, n.value()) || ByFields::FirstChild(n) != n.first_child() ||
        ByFields::NextSibling(n) != n.next_sibling() || ByFields::FirstAttribute(n) != n.first_attribute())
      return false;
    kinds[static_cast<unsigned>(n.type()) & 15] = true;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
      if (!same(ByFields::Of(a)->name, a.name()) || !same(ByFields::Of(a)->value, a.value()) ||
          ByFields::Next(a) != a.next_attribute())
        return false;
  }
  // Every kind the walk tells apart was seen, so that the type bits were
  // read for each of them.
  for (pugi::xml_node_type kind : {pugi::node_document, pugi::node_element, pugi::node_pcdata, pugi::node_cdata,
                                   pugi::node_comment, pugi::node_pi})
    if (!kinds[static_cast<unsigned>(kind)]) return false;
  return true;
}

// Whether the walk below writes an element as the serialiser would: any
// element without a name or with an attribute without one is left to the
// serialiser whole.
template <class Read>
bool NamedThroughout(const char* name, pugi::xml_attribute attributes) {
  if (!*name) return false;
  for (pugi::xml_attribute a = attributes; Read::Is(a); a = Read::Next(a))
    if (!*Read::Name(a)) return false;
  return true;
}

// The digest of the text the serialiser writes for the element (format_raw,
// UTF-8), made without the serialiser's own writing out, which costs many
// times the digest on a whole bill: elements, attributes and texts are
// written here, a run of plain bytes at a time; any other node (a comment,
// a CDATA section) and any element without a name are left to the
// serialiser. The walk goes without recursion, however deep the element:
// the elements it is inside stand on a list of its own, with their names.
template <class Read>
TextDigest DigestOfElement(pugi::xml_node root) {
  DigestSink sink;
  if (!Read::Is(root)) return sink.Finish();
  const Escapes& escapes = EscapesOfTheSerialiser();
  struct Open {
    pugi::xml_node node;
    const char* name;
    std::size_t length;
  };
  std::vector<Open> inside;
  inside.reserve(32);
  pugi::xml_node node = root;
  for (;;) {
    const pugi::xml_node_type type = Read::Type(node);
    if (type == pugi::node_element && NamedThroughout<Read>(Read::Name(node), Read::FirstAttribute(node))) {
      const char* name = Read::Name(node);
      const std::size_t length = std::strlen(name);
      const pugi::xml_attribute attributes = Read::FirstAttribute(node);
      // An element may hold its own text (as parsed) besides children.
      const char* own = Read::Value(node);
      const pugi::xml_node child = Read::FirstChild(node);
      const bool empty = !*own && !Read::Is(child);
      if (Read::Is(attributes)) {
        sink.PutTag("<", name, length, "");
        for (pugi::xml_attribute a = attributes; Read::Is(a); a = Read::Next(a)) {
          const char* attributeName = Read::Name(a);
          sink.PutTag(" ", attributeName, std::strlen(attributeName), "=\"");
          sink.PutEscaped(Read::Value(a), escapes.attribute, escapes.attributePlain);
          sink.Put('"');
        }
        sink.Put(empty ? "/>" : ">");
      } else {
        sink.PutTag("<", name, length, empty ? "/>" : ">");
      }
      if (!empty) {
        if (*own) sink.PutEscaped(own, escapes.text, escapes.textPlain);
        if (Read::Is(child)) {
          inside.push_back({node, name, length});
          node = child;
          continue;
        }
        sink.PutTag("</", name, length, ">");
      }
    } else if (type == pugi::node_pcdata) {
      sink.PutEscaped(Read::Value(node), escapes.text, escapes.textPlain);
    } else {
      sink.Flush();
      node.print(sink, "", pugi::format_raw, pugi::encoding_utf8);
    }
    // On to the next node, closing each element left on the way.
    if (inside.empty()) break;
    pugi::xml_node next = Read::NextSibling(node);
    while (!Read::Is(next)) {
      const Open& left = inside.back();
      sink.PutTag("</", left.name, left.length, ">");
      node = left.node;
      inside.pop_back();
      if (inside.empty()) return sink.Finish();
      next = Read::NextSibling(node);
    }
    node = next;
  }
  return sink.Finish();
}

TextDigest DigestOfAnyElement(pugi::xml_node root) {
  static const bool byFields = FieldsReadAsTheLibraryAnswers();
  return byFields ? DigestOfElement<ByFields>(root) : DigestOfElement<ByCalls>(root);
}

// The last element digested and the count of writes at the time.
struct LastElementDigest {
  std::mutex lock;
  std::weak_ptr<XmlDocument> document;
  pugi::xml_node node;
  std::uint64_t writes = 0;
  bool valid = false;
  TextDigest digest;
};

LastElementDigest& Last() {
  static LastElementDigest last;
  return last;
}

}  // namespace

void TextDigest::Stream::Block(const unsigned char* block) {
  std::uint64_t k1 = Load64(block);
  std::uint64_t k2 = Load64(block + 8);
  k1 *= kC1;
  k1 = Rotl(k1, 31);
  k1 *= kC2;
  h1_ ^= k1;
  h1_ = Rotl(h1_, 27);
  h1_ += h2_;
  h1_ = h1_ * 5 + 0x52dce729;
  k2 *= kC2;
  k2 = Rotl(k2, 33);
  k2 *= kC1;
  h2_ ^= k2;
  h2_ = Rotl(h2_, 31);
  h2_ += h1_;
  h2_ = h2_ * 5 + 0x38495ab5;
}

void TextDigest::Stream::Add(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  length_ += size;
  if (tailSize_ > 0) {
    const std::size_t take = std::min(size, sizeof tail_ - tailSize_);
    std::memcpy(tail_ + tailSize_, p, take);
    tailSize_ += take;
    p += take;
    size -= take;
    if (tailSize_ < sizeof tail_) return;
    Block(tail_);
    tailSize_ = 0;
  }
  for (; size >= sizeof tail_; p += sizeof tail_, size -= sizeof tail_) Block(p);
  if (size > 0) std::memcpy(tail_, p, size);
  tailSize_ = size;
}

TextDigest TextDigest::Stream::Finish() const {
  std::uint64_t h1 = h1_, h2 = h2_;
  std::uint64_t k1 = 0, k2 = 0;
  for (std::size_t i = tailSize_; i > 8; --i) k2 = (k2 << 8) | tail_[i - 1];
  for (std::size_t i = std::min<std::size_t>(tailSize_, 8); i > 0; --i) k1 = (k1 << 8) | tail_[i - 1];
  if (tailSize_ > 8) {
    k2 *= kC2;
    k2 = Rotl(k2, 33);
    k2 *= kC1;
    h2 ^= k2;
  }
  if (tailSize_ > 0) {
    k1 *= kC1;
    k1 = Rotl(k1, 31);
    k1 *= kC2;
    h1 ^= k1;
  }
  h1 ^= length_;
  h2 ^= length_;
  h1 += h2;
  h2 += h1;
  h1 = FinalMix(h1);
  h2 = FinalMix(h2);
  h1 += h2;
  h2 += h1;
  TextDigest digest;
  digest.length_ = length_;
  digest.high_ = h1;
  digest.low_ = h2;
  return digest;
}

TextDigest TextDigest::Of(std::string_view text) {
  Stream stream;
  stream.Add(text);
  return stream.Finish();
}

TextDigest TextDigest::OfElement(const XmlNode& element) {
  LastElementDigest& last = Last();
  const std::lock_guard<std::mutex> guard(last.lock);
  const std::uint64_t writes = XmlWriteCount();
  if (last.valid && last.writes == writes && last.node == element.Raw() && element.Document() &&
      last.document.lock() == element.Document())
    return last.digest;
  last.digest = DigestOfAnyElement(element.Raw());
  last.document = element.Document();
  last.node = element.Raw();
  last.writes = writes;
  last.valid = static_cast<bool>(element.Document());
  return last.digest;
}

}  // namespace qv
