// Digests of texts and of elements' serialised texts.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/TextDigest.h"
#include "model/document/XmlDocument.h"
#include "model/document/mdXMLControl.h"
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

// The digest is made without the serialiser writing the text out: whatever
// an element holds, and however deep, it is the digest of the text the
// serialiser writes for it, and of that element alone.
TEST(TextDigest, AnElementsDigestIsThatOfTheSerialisersTextWhateverItHolds) {
  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  const XmlDocumentPtr doc = XmlDocument::Create();
  pugi::xml_node top = doc->Pugi().append_child("top");
  auto element = [&](const char* name) { return top.append_child(name); };

  std::vector<std::pair<const char*, pugi::xml_node>> cases;
  pugi::xml_node e = element("text");
  e.append_child(pugi::node_pcdata).set_value(everyByte.c_str());
  cases.emplace_back("every byte in a text", e);
  e = element("attribute");
  e.append_attribute("a").set_value(everyByte.c_str());
  e.append_attribute("b").set_value("");
  cases.emplace_back("every byte in an attribute, and an empty one", e);
  e = element("others");
  e.append_child(pugi::node_comment).set_value(" a comment ");
  e.append_child(pugi::node_cdata).set_value("a]]>b <&>");
  e.append_child(pugi::node_pi).set_name("pi");
  e.append_child("empty");
  e.append_child(pugi::node_pcdata).set_value("after");
  cases.emplace_back("a comment, a CDATA section, an instruction, an empty element", e);
  e = element("");
  e.append_child("inside").append_attribute("").set_value("x");
  cases.emplace_back("an element and an attribute without a name", e);
  e = element("siblings");
  e.append_child("first").text().set("1");
  pugi::xml_node middle = e.append_child("middle");
  middle.append_child("child").text().set("2");
  e.append_child("last").text().set("3");
  cases.emplace_back("the middle one of three elements", middle);
  e = element("deep");
  pugi::xml_node inner = e;
  for (int depth = 0; depth < 20000; ++depth) inner = inner.append_child("d");
  inner.text().set("bottom");
  cases.emplace_back("twenty thousand elements deep", e);
  cases.emplace_back("a text alone", top.child("text").first_child());
  cases.emplace_back("all of them", top);

  const XmlNode parsed = LoadXMLRoot(
      "<r><own>a&amp;b&lt;c&#1;\t\r\n&quot;'&gt;</own><mixed>x<g a=\"&lt;&quot;&#9;\"/>y<h>z</h>w</mixed>"
      "<![CDATA[raw]]><!-- c --></r>",
      "r");
  ASSERT_TRUE(parsed);
  cases.emplace_back("texts held by the elements themselves (as parsed)", parsed.Raw());

  for (const auto& [label, node] : cases) {
    const XmlNode handle(node == parsed.Raw() ? parsed.Document() : doc, node);
    EXPECT_EQ(TextDigest::OfElement(handle), TextDigest::Of(SerialiseElement(node))) << label;
  }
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
