/*
 * Pins down the child elements and defaults of fourteen stored entry classes. Each class has a
 * table of element names with their decoded defaults, in document order, and the test at the end
 * hands class and table to one shared template function. That function compares a new object with
 * the table, then one adopted from a bare element, and last writes and reads back the stored
 * properties. Adding, removing or moving a child in a class therefore means editing its table in
 * the same place.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROSplitParty.h"
#include "model/entities/clsPROSuccessFee.h"
#include "model/document/mdXMLControl.h"

namespace qv {
namespace {

using Children = std::vector<std::pair<std::string, std::string>>;  // element, decoded default

// Lists the direct child elements in document order, so comparing two lists also compares their
// order. Values are decoded, which lets the tables hold plain text such as "0:00" however the
// element stores it.
Children ChildrenOf(const StoredObject& o) {
  Children out;
  // Text nodes between elements are skipped, and a child without text of its own, such as an empty
  // list element, gives "".
  for (pugi::xml_node c = o.XMLNode().Raw().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.emplace_back(c.name(), XMLDecodeValue(c.child_value()));
  return out;
}

// The last four rows are the step's list elements. They must exist in a new step even with no
// items in them, and their value then reads as "".
const Children kStep = {{"orderid", ""},     {"ddate", ""},       {"description", ""},
                        {"clsscheduledescription", ""},           {"disbursements", ""},
                        {"attendances", ""}, {"successfees", ""}, {"bulkprofitcostsitems", ""}};
// Flags default to the word "False" and the time to "0:00", while IDs, dates and texts start
// empty.
const Children kAttendance = {
    {"orderid", ""},
    {"feeearneruniqueid", ""},
    {"ddate", ""},
    {"description", ""},
    {"ttime", "0:00"},
    {"travelandwaiting", "False"},
    {"counsel", "False"},
    {"advocacy", "False"},
    {"timedtelephoneattendance", "False"},
    {"timedletterout", "False"},
    {"other", "False"},
    {"estimated", "False"},
    {"partclaimed", "False"},
    {"includeinenhancements", "False"},
    {"enhancementuniqueid", ""},
    {"includeinclsscheduleenhancements", "False"},
    {"clsscheduleenhancementuniqueid", ""},
    {"billfee", "False"},
    {"notes", ""}};
// Close to the attendance table but not the same: it has nototherwiseclaimed, and lacks billfee,
// the counsel and advocacy flags and the three attendance type flags.
const Children kDocumentsItem = {{"orderid", ""},
                                 {"feeearneruniqueid", ""},
                                 {"ddate", ""},
                                 {"description", ""},
                                 {"ttime", "0:00"},
                                 {"estimated", "False"},
                                 {"partclaimed", "False"},
                                 {"nototherwiseclaimed", "False"},
                                 {"includeinenhancements", "False"},
                                 {"enhancementuniqueid", ""},
                                 {"includeinclsscheduleenhancements", "False"},
                                 {"clsscheduleenhancementuniqueid", ""},
                                 {"notes", ""}};
// Amounts and the VAT rate start as "0.00" rather than empty, so a new disbursement already shows
// figures.
const Children kDisbursement = {{"orderid", ""},
                                {"travelandwaiting", "False"},
                                {"counsel", "False"},
                                {"counseluniqueid", ""},
                                {"successfee", "False"},
                                {"overridesuccessfeevat", "False"},
                                {"successfeevatrate", "0.00"},
                                {"description", ""},
                                {"amount", "0.00"},
                                {"vat", "0.00"},
                                {"cls", "False"},
                                {"additionalliability", "False"},
                                {"billfee", "False"},
                                {"hbdisbursementtype", ""},
                                {"hbfuturereport", "False"},
                                {"hbfutureconference", "False"},
                                {"hbfuturejointstms", "False"},
                                {"notes", ""}};
const Children kSuccessFee = {{"orderid", ""}, {"description", ""}, {"basecosts", "0.00"}};
const Children kBulk = {{"orderid", ""},
                        {"description", ""},
                        {"amount", "0.00"},
                        {"cls", "False"},
                        {"travelandwaiting", "False"}};
// The hourly rate starts at "0.00", but hbyearssincecalled starts empty, so an unset value can be
// told from a typed 0.
const Children kCounsel = {{"orderid", ""},           {"uniqueid", ""},          {"name", ""},
                           {"vat", "False"},          {"successfee", "False"},   {"successfeerate", "0.00"},
                           {"hbcounseltype", ""},     {"hbyearssincecalled", ""}, {"hbhourlyrate", "0.00"}};
const Children kEnhancement = {{"orderid", ""}, {"uniqueid", ""}, {"name", ""}, {"rate", "0.00"}};
const Children kCaseParty = {{"orderid", ""}, {"name", ""}, {"category", ""}};
const Children kSplitParty = {{"orderid", ""}, {"name", ""}, {"percent", "0.00"}};
// The type and the alignment start with a real choice, "Text" and "Left", not with an empty
// string.
const Children kSheetItem = {{"orderid", ""},      {"itemtype", "Text"}, {"text", ""},
                             {"bold", "False"},    {"underline", "False"}, {"border", "False"},
                             {"alignment", "Left"}};
const Children kCertificateSet = {{"orderid", ""}, {"name", ""}, {"signatory", ""}, {"certificates", ""}};
const Children kCertificate = {{"orderid", ""}, {"name", ""}, {"text", ""}};
// Unlike the other tables, this one has no orderid row.
const Children kActivityLogItem = {{"stamp", ""}, {"username", ""}, {"text", ""}};

// T needs a default constructor, an adopting constructor and a static ClassInfo(). The order of
// the steps matters: the defaults of the new object are checked first, because the last loop
// overwrites them.
template <class T>
void ExpectTemplate(const Children& expected) {
  // The same lines serve all the classes, so the element name is added to a failure message to
  // tell which class it came from.
  SCOPED_TRACE(T::ClassInfo().ElementName());
  // A new object holds every template child, in order, with its default.
  T made;
  EXPECT_EQ(made.XMLNode().Name(), T::ClassInfo().ElementName());
  EXPECT_EQ(ChildrenOf(made), expected);
  // Every stored property reads its default by name.
  for (const PropertyInfo& p : T::ClassInfo().Properties()) {
    // A null element marks a property with no child element behind it, so there is no default to
    // look up.
    if (!p.element) continue;
    auto it = std::find_if(expected.begin(), expected.end(),
                           [&](const auto& c) { return c.first == p.element; });
    // Stops here for a missing row, since the next lines read through the iterator.
    ASSERT_NE(it, expected.end()) << p.name << " has no template element";
    const auto value = made.ReadProperty(p.name);
    ASSERT_TRUE(value) << p.name;
    // An empty element reads as "0" through a whole-number property: orderid is stored as "" but
    // reads "0". Other kinds must read exactly what the table holds.
    const std::string want = p.kind == PropertyKind::Whole && it->second.empty() ? "0" : it->second;
    EXPECT_EQ(value->text, want) << p.name;
  }
  // An element without children gains them all, in template order.
  XmlNode bare = LoadXMLRoot(std::string("<") + T::ClassInfo().ElementName() + "/>",
                             T::ClassInfo().ElementName());
  ASSERT_TRUE(bare);
  T adopted(kAdopt, bare);
  // Starting from an element with no children, adoption alone must produce the same list that a
  // new object has.
  EXPECT_EQ(ChildrenOf(adopted), expected);
  // Every stored property written and read back gives the value, stored coded.
  for (const PropertyInfo& p : T::ClassInfo().Properties()) {
    if (!p.element) continue;
    // The text sample mixes a dot, spaces, brackets, an ampersand, a line break and a two-byte
    // UTF-8 pound sign, to exercise the coding. "True" differs from the "False" defaults, so a
    // write that did nothing would show.
    const char* value = p.kind == PropertyKind::Text ? "1.5 (Smith & Co)\r\n\xC2\xA3" : p.kind == PropertyKind::Bool ? "True" : "12";
    ASSERT_TRUE(made.WriteProperty(p.name, value)) << p.name;
    EXPECT_EQ(made.ReadProperty(p.name)->text, value) << p.name;
    // Looks past the property into the element: text must be there in coded form, the other kinds
    // exactly as written.
    EXPECT_EQ(made.XMLNode().SelectChild(p.element).Text(),
              p.kind == PropertyKind::Text ? XMLEncodeValue(value) : std::string(value))
        << p.name;
  }
}

// A failed ASSERT leaves just the call it happened in, so the remaining classes are still checked.
TEST(EntryTemplates, NewAndAdoptedObjectsHaveEveryTemplateChild) {
  ExpectTemplate<clsPROChronologyStep>(kStep);
  ExpectTemplate<clsPROAttendance>(kAttendance);
  ExpectTemplate<clsPRODocumentsItem>(kDocumentsItem);
  ExpectTemplate<clsPRODisbursement>(kDisbursement);
  ExpectTemplate<clsPROSuccessFee>(kSuccessFee);
  ExpectTemplate<clsPROBulkProfitCostsItem>(kBulk);
  ExpectTemplate<clsPROCounsel>(kCounsel);
  ExpectTemplate<clsPROEnhancement>(kEnhancement);
  ExpectTemplate<clsPROCaseParty>(kCaseParty);
  ExpectTemplate<clsPROSplitParty>(kSplitParty);
  ExpectTemplate<clsPROFrontBackSheetItem>(kSheetItem);
  ExpectTemplate<clsPROCertificateSet>(kCertificateSet);
  ExpectTemplate<clsPROCertificate>(kCertificate);
  ExpectTemplate<clsPROActivityLogItem>(kActivityLogItem);
}

}  // namespace
}  // namespace qv
