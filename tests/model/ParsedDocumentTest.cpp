// Stored objects over elements of a parsed document.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/document/mdXMLControl.h"
#include "model/entities/clsPROCaseParty.h"

namespace qv {
namespace {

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

}  // namespace
}  // namespace qv
