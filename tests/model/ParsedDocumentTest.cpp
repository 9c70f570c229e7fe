// Documents parsed from text hold an element's text in the element itself;
// they must read, change and serialise exactly as documents built by writes.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/document/mdXMLControl.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"
#include "services/Windows1252.h"
#include "files/mdFileIO.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

// The text as pugixml serialises it when every text stays a node of its own.
std::string PlainSerialised(const std::string& utf8) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8));
  return SerialiseElement(doc.document_element());
}

struct TextWriteCase {
  const char* element;             // the <v> element as it stands in the file
  const char* read;                // its text as read
  std::vector<const char*> writes; // texts written one after another
  const char* saved;               // the element serialised after them
};

TEST(ParsedDocument, TextsReadFromAFileAreReadAndRewrittenAsWrittenOnes) {
  const std::vector<TextWriteCase> cases = {
      {"<v>Smith</v>", "Smith", {"Jones"}, "<v>Jones</v>"},
      {"<v>Smith</v>", "Smith", {""}, "<v/>"},
      {"<v>Smith</v>", "Smith", {"", "Again"}, "<v>Again</v>"},
      {"<v>Smith</v>", "Smith", {"Longer than the text it replaces"}, "<v>Longer than the text it replaces</v>"},
      {"<v/>", "", {"A+B"}, "<v>A+B</v>"},
      {"<v></v>", "", {""}, "<v/>"},
      {"<v>a&amp;b&lt;c</v>", "a&b<c", {"x&y"}, "<v>x&amp;y</v>"},
      {"<v>x<i>y</i>z</v>", "x", {"w"}, "<v>w</v>"},
      {"<v><![CDATA[c<d]]></v>", "c<d", {"e"}, "<v>e</v>"},
  };
  for (const TextWriteCase& c : cases) {
    SCOPED_TRACE(c.element);
    const XmlNode root = LoadXMLRoot(std::string("<p>") + c.element + "<n>kept</n></p>", "p");
    ASSERT_TRUE(root);
    const XmlNode v = root.SelectChild("v");
    EXPECT_EQ(v.Text(), c.read);
    for (const char* text : c.writes) {
      v.SetText(text);
      EXPECT_EQ(v.Text(), text);
    }
    EXPECT_EQ(root.Xml(), std::string("<p>") + c.saved + "<n>kept</n></p>");
    EXPECT_EQ(root.SelectChild("n").Text(), "kept");
  }
}

// Two wrappers over one element: what one writes, the other reads next.
TEST(ParsedDocument, AWriteThroughOneWrapperIsReadThroughAnother) {
  const XmlNode root =
      LoadXMLRoot("<p><caseparty><name>Smith</name><orderid>4</orderid></caseparty></p>", "p");
  const XmlNode element = root.SelectChild("caseparty");
  clsPROCaseParty reader(kAdopt, element);
  clsPROCaseParty writer(kAdopt, element);
  ASSERT_EQ(reader.Name(), "Smith");
  ASSERT_EQ(reader.OrderID(), 4);

  writer.Name("Jones & Co");
  EXPECT_EQ(reader.Name(), "Jones & Co");
  writer.OrderID(9L);
  EXPECT_EQ(reader.OrderID(), 9);

  // The element itself taken away and made again by the other wrapper.
  writer.XMLNode().RemoveChild(writer.XMLNode().SelectChild("name"));
  EXPECT_EQ(reader.Name(), "");
  writer.Name("Brown");
  EXPECT_EQ(reader.Name(), "Brown");
  writer.Name("");
  EXPECT_EQ(reader.Name(), "");
  EXPECT_EQ(element.SelectChild("name").Xml(), "<name/>");
}

// An opened bill whose counter was spoilt by hand goes on above every ID
// the file holds, references included.
TEST(ParsedDocument, ASpoiltCounterGoesOnAboveTheIDsOfTheFile) {
  testing::FakeContext fakes;
  const XmlNode root = LoadXMLRoot(
      "<qmrbill><idcounter>x</idcounter><feeearners><feeearner><uniqueid>ID12</uniqueid></feeearner>"
      "</feeearners><parts><part><uniqueid>ID7</uniqueid><ref>ID57</ref></part></parts></qmrbill>",
      "qmrbill");
  ASSERT_TRUE(root);
  auto bill = std::make_shared<clsPROBill>();
  bill->XMLNode(root);
  EXPECT_EQ(bill->GenerateUniqueID(), "ID58");
  EXPECT_EQ(bill->GenerateUniqueID(), "ID59");
}

// Files opened and serialised again come back byte for byte: the bills of the
// golden tests and a file with entities, coded values and code-page bytes.
TEST(ParsedDocument, OpenedFilesSerialiseAsTheyStand) {
  testing::TempFolder temp;
  const std::string windows1252 =
      "<qmrbill><version>7</version><name>Caf\xE9 \x80 &amp; &lt;Sons&gt; &quot;q&quot; &#233;</name>"
      "<description>A%2BB+C%25</description><empty/><blank></blank>\r\n  <mixed>a<b>c</b>d</mixed>"
      "<cdata><![CDATA[<raw>]]></cdata><!-- note --><deep><x><y>1</y></x></deep></qmrbill>";
  ASSERT_FALSE(WriteFileAtomically(temp / "coded.re1", windows1252));

  std::vector<std::string> files = {temp / "coded.re1"};
  for (const auto& entry : std::filesystem::directory_iterator(QV_TEST_DATA_DIR "/golden"))
    if (entry.path().extension() == ".re1") files.push_back(entry.path().string());
  ASSERT_GE(files.size(), 2u);

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string bytes;
    ASSERT_FALSE(ReadWholeFile(file, bytes));
    const std::string expected = PlainSerialised(Windows1252::ToUtf8(std::string_view(bytes)));
    const XmlNode opened = LoadXMLRootFrom(ReadTextDocument(file, false), "qmrbill");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.Xml(), expected);
    EXPECT_EQ(opened.CloneDetached().Xml(), expected);
  }
  const XmlNode coded = LoadXMLRootFrom(ReadTextDocument(temp / "coded.re1", false), "qmrbill");
  EXPECT_EQ(coded.SelectChild("name").Text(), "Caf\u00E9 \u20AC & <Sons> \"q\" \u00E9");
  EXPECT_EQ(XMLDecodeValue(coded.SelectChild("description").Text()), "A+B C%");
}

}  // namespace
}  // namespace qv
