// Digests of texts and of elements' serialised texts.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/TextDigest.h"
#include "model/document/XmlDocument.h"
#include "model/entities/clsPROBill.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/LargeBill.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;

// A text of every byte value, long enough to cross several 16-byte blocks.
std::string Bytes(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + 11) % 256);
  return text;
}

TEST(TextDigest, TheDigestDoesNotDependOnHowTheTextIsCut) {
  const std::string text = Bytes(70);
  const std::vector<std::vector<std::size_t>> cuts = {
      {}, {0}, {1}, {7}, {15}, {16}, {17}, {31, 32}, {1, 2, 3}, {8, 24, 40, 56}, {69}, {70}, {5, 5, 21, 64},
  };
  for (const auto& at : cuts) {
    TextDigest::Stream stream;
    std::size_t from = 0;
    for (std::size_t cut : at) {
      stream.Add(std::string_view(text).substr(from, cut - from));
      from = cut;
    }
    stream.Add(std::string_view(text).substr(from));
    EXPECT_EQ(stream.Finish(), TextDigest::Of(text)) << "cut into " << at.size() + 1 << " pieces";
  }
  // One byte at a time.
  TextDigest::Stream stream;
  for (char c : text) stream.Add(&c, 1);
  EXPECT_EQ(stream.Finish(), TextDigest::Of(text));
}

// Every byte of the text counts, in its place: the texts one byte away
// from each other (changed, added, dropped, moved) all differ.
TEST(TextDigest, TextsThatDifferAnywhereHaveDifferentDigests) {
  std::vector<std::string> texts;
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string base = Bytes(length);
    texts.push_back(base);
    texts.push_back(base + '\0');
    for (std::size_t i = 0; i < length; ++i) {
      std::string changed = base;
      changed[i] = static_cast<char>(changed[i] ^ 1);
      texts.push_back(changed);
    }
  }
  const std::string a(16, 'a'), b(16, 'b');
  texts.push_back(a + b);
  texts.push_back(b + a);
  texts.push_back("<x>1</x><y>2</y>");
  texts.push_back("<x>2</x><y>1</y>");

  std::set<std::string> distinct(texts.begin(), texts.end());
  std::vector<TextDigest> digests;
  for (const std::string& text : distinct) digests.push_back(TextDigest::Of(text));
  for (std::size_t i = 0; i < digests.size(); ++i)
    for (std::size_t j = i + 1; j < digests.size(); ++j) ASSERT_NE(digests[i], digests[j]) << i << " " << j;
  EXPECT_EQ(TextDigest::Of("abc").Length(), 3u);
}

// An element's digest is the digest of the text the serialiser writes,
// whatever the content and however large (the serialiser writes a large
// text in pieces of its own size).
TEST(TextDigest, AnElementsDigestIsThatOfItsSerialisedText) {
  FakeContext fakes;
  BillBuilder escaped;
  escaped.Bill().Notes("Fish & chips <\"quoted\"> \xc2\xa3" "5 \xe2\x80\x94 'done'\r\n\ttabbed");
  BillBuilder large;
  testing::FillLargeBill(large, 400);
  const clsPROBill empty;
  const std::pair<const char*, const clsPROBill*> cases[] = {
      {"a new bill", &empty},
      {"escaped and non-ASCII text", &escaped.Bill()},
      {"a large bill", &large.Bill()},
  };
  for (const auto& [label, bill] : cases) {
    const std::string text = bill->XMLOutput();
    EXPECT_EQ(TextDigest::OfElement(bill->XMLNode()), TextDigest::Of(text)) << label;
    EXPECT_EQ(TextDigest::OfElement(bill->XMLNode()).Length(), text.size()) << label;
  }
  EXPECT_GT(large.Bill().XMLOutput().size(), 100000u);
  EXPECT_EQ(TextDigest::OfElement(XmlNode()), TextDigest::Of(""));
}

// The remembered answer follows every write, and belongs to its element.
TEST(TextDigest, AnElementsDigestFollowsWritesAndElements) {
  FakeContext fakes;
  clsPROBill bill, twin;
  const TextDigest before = TextDigest::OfElement(bill.XMLNode());
  bill.Notes("changed");
  const TextDigest changed = TextDigest::OfElement(bill.XMLNode());
  EXPECT_NE(changed, before);
  EXPECT_EQ(changed, TextDigest::Of(bill.XMLOutput()));
  EXPECT_EQ(TextDigest::OfElement(twin.XMLNode()), before) << "another bill of the same text";
  EXPECT_EQ(TextDigest::OfElement(bill.XMLNode()), changed) << "the first bill again";
  bill.Notes("");
  EXPECT_EQ(TextDigest::OfElement(bill.XMLNode()), before) << "changed back";
}

}  // namespace
}  // namespace qv
