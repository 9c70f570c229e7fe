#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <pugixml.hpp>

namespace qv {

class XmlNode;

/// What is kept of a text to tell later whether another text is the same:
/// its length and a 128-bit hash of its bytes. Two texts of equal digests
/// are taken to be the same text (different texts collide with a chance of
/// about one in 2^128). Digests are never stored: they hold within one run
/// of the program.
class TextDigest {
 public:
  /// Makes a digest a piece at a time: the digest of a text is the same
  /// however the text is cut into pieces.
  class Stream {
   public:
    void Add(const void* data, std::size_t size);
    void Add(std::string_view piece) { Add(piece.data(), piece.size()); }
    /// The digest of everything added so far.
    TextDigest Finish() const;

   private:
    void Block(const unsigned char* block);

    std::uint64_t h1_ = 0;
    std::uint64_t h2_ = 0;
    std::uint64_t length_ = 0;
    unsigned char tail_[16] = {};
    std::size_t tailSize_ = 0;
  };

  /// The digest of a text.
  static TextDigest Of(std::string_view text);
  /// The digest of an element's serialised text (as SerialiseElement
  /// writes it), made while the text is written out: the text itself is
  /// never held. The last answer is remembered while nothing is written to
  /// any document, so that the one bill asked about from several places
  /// (its saved mark, its generation cache) is written out once.
  static TextDigest OfElement(const XmlNode& element);

  /// The length of the text in bytes.
  std::uint64_t Length() const { return length_; }

  friend bool operator==(const TextDigest&, const TextDigest&) = default;

 private:
  std::uint64_t length_ = 0;
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

}  // namespace qv
