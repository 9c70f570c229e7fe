#include "model/document/TextDigest.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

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
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Passes what the serialiser writes straight into a digest.
struct DigestWriter : pugi::xml_writer {
  TextDigest::Stream stream;
  void write(const void* data, size_t size) override { stream.Add(data, size); }
};

TextDigest DigestOfElement(pugi::xml_node node) {
  DigestWriter writer;
  if (node) node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  return writer.stream.Finish();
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
  last.digest = DigestOfElement(element.Raw());
  last.document = element.Document();
  last.node = element.Raw();
  last.writes = writes;
  last.valid = static_cast<bool>(element.Document());
  return last.digest;
}

}  // namespace qv
