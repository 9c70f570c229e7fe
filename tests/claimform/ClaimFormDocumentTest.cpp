/*
 * Tests the claim form document as callers see it: through its accessors, its lists and the XML it
 * writes. A test either builds a fresh clsCL1Form and changes it, or feeds an XML fragment wrapped
 * by FormText to a LoadedForm, then compares the result with fixed expectations. The tables below
 * describe the template and serve the first test, while the later ones build their own input. Two
 * views of the data recur: the raw coded text stored in the tree, and the decoded value an
 * accessor returns. Lists derived from the main ones are built on load or on request, so they can
 * lag behind an add.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "claimform/clsCL1Form.h"
#include "model/document/mdXMLControl.h"
#include "claimform/ClaimFormSupport.h"

namespace qv {
namespace {

using testing::ChildNames;
using testing::FakeContext;
using testing::FormText;
using testing::LoadedForm;
using testing::TempFolder;

// The root of a form as the sibling product expects it: every child in
// order with its text ("*" marks a list or section, compared by name only).
const std::vector<std::pair<std::string, std::string>> kRootChildren = {
    {"path", ""}, {"version", ""}, {"idcounter", "0"}, {"exportpath", ""}, {"timespent", "00%3A00"},
    {"formtype", "Claim1"}, {"vat", "True"}, {"vatrate", "17.50"},
    {"includepanelmembershipcontsheet", "False"}, {"costsassessedbylsc", "False"},
    {"costsassessedbycourt", "False"}, {"exceptionalcasefunding", "False"}, {"mentalhealth", "False"},
    {"vhcc", "False"}, {"stagenumber", ""}, {"typeofcase", ""}, {"includepage1", "True"},
    {"includepage2", "True"}, {"includepage3", "True"}, {"includepage4", "True"}, {"includepage5", "True"},
    {"includepage6", "True"}, {"includepage7", "True"}, {"includepage8", "True"}, {"includepage9", "True"},
    {"includepage10", "True"}, {"includepage11", "True"}, {"includepage12", "True"},
    {"includepage13", "True"}, {"notes", ""}, {"feeearnergroups", "*"}, {"excludenonadvocacy", "False"},
    {"feeearners", "*"}, {"defaultfeeearnerlistindex", "0"}, {"counsel", "*"}, {"enhancements", "*"},
    {"clientdetails", "*"}, {"solicitordetails", "*"}, {"previousadvice", "*"}, {"caseinformation", "*"},
    {"outcomeofcase", "*"}, {"latesubmission", "*"}, {"natureofproceedings", "*"},
    {"actualcostsincurred", "*"}, {"detailsofwork", "*"}, {"fasitems", "*"}, {"scheduleoftimeitems", "*"},
    {"counselunderfgf", "*"}, {"counseloutstandingclaims", "*"}, {"expertinvoices", "*"},
    {"expertsmeetmojstandardyes", "False"}, {"expertsmeetmojstandardno", "False"},
    {"expertsmeetmojstandardreasons", ""}, {"jointinstructions", "*"}, {"disbursements", "*"},
    {"communications", "*"}, {"detailsofmonies", "*"}, {"detailsofcostsawarded", "*"}, {"debtorsdetails", "*"}};

// The lists that must be present but empty in a new form. Each name marked "*" in the root table
// belongs either here or in the section sizes below, so a new list or section needs an entry in
// two tables.
const std::vector<std::string> kLists = {"feeearnergroups", "feeearners", "counsel", "enhancements",
                                         "fasitems", "scheduleoftimeitems", "expertinvoices",
                                         "jointinstructions", "disbursements"};

// How many fields each section of the template has.
const std::vector<std::pair<std::string, std::size_t>> kSectionSizes = {
    {"clientdetails", 6}, {"solicitordetails", 7}, {"previousadvice", 9}, {"caseinformation", 5},
    {"outcomeofcase", 14}, {"latesubmission", 2}, {"natureofproceedings", 10}, {"actualcostsincurred", 32},
    {"detailsofwork", 3}, {"counselunderfgf", 5}, {"counseloutstandingclaims", 2}, {"communications", 6},
    {"detailsofmonies", 2}, {"detailsofcostsawarded", 21}, {"debtorsdetails", 25}};

// The form is written out and parsed again, so the checks cover the text a file would hold and not
// just the tree in memory.
TEST(ClaimFormDocument, NewFormIsTheTemplateWithEmptyLists) {
  FakeContext fakes;
  clsCL1Form form;
  const XmlNode root = LoadXMLRoot(form.XMLOutput(), "qmkform");
  ASSERT_TRUE(root);
  std::vector<std::string> names;
  for (const auto& c : kRootChildren) names.push_back(c.first);
  // Comparing the full name list catches a missing, additional or moved child. The later checks
  // rely on it, because pugixml answers a missing child with a null node instead of an error.
  EXPECT_EQ(ChildNames(root.Raw()), names);
  for (const auto& [name, text] : kRootChildren) {
    const pugi::xml_node child = root.Raw().child(name.c_str());
    // The text compared here is the stored, coded form: timespent holds "00%3A00", while
    // TimeSpent() further down returns "00:00".
    if (text != "*") {
      EXPECT_STREQ(child.text().get(), text.c_str()) << name;
    }
  }
  // A null first child means the list is empty, but an absent list would give the same answer;
  // that the list exists follows from the name comparison above.
  for (const auto& list : kLists) EXPECT_FALSE(root.Raw().child(list.c_str()).first_child()) << list;
  for (const auto& [section, size] : kSectionSizes)
    EXPECT_EQ(ChildNames(root.Raw().child(section.c_str())).size(), size) << section;
  const pugi::xml_node fgf = root.Raw().child("counselunderfgf");
  EXPECT_EQ(ChildNames(fgf), (std::vector<std::string>{"namesofcounsel", "outstandingclaimsyes",
                                                       "outstandingclaimsno", "escapedyes", "escapedno"}));
  EXPECT_EQ(fakes.progress.text, "");
  EXPECT_EQ(form.TimeSpent(), "00:00");
  // The template stores this rate with a plain dot, although the setter writes a dot as %2E.
  // Reading has to accept both spellings.
  EXPECT_EQ(form.VATRate(), "17.50");
  EXPECT_TRUE(form.VAT());
  EXPECT_FALSE(form.ExcludeNonAdvocacy());
}

// Two numberings run side by side. Groups, counsel, fee earners and enhancements take their unique
// ID from one counter shared by the whole form, while the order ID starts at 1 in each list.
TEST(ClaimFormDocument, AddsDrawUniqueIDsFromOneCounterAndNumberTheirOwnList) {
  FakeContext fakes;
  clsCL1Form form;
  EXPECT_EQ(form.AddFeeEarnerGroup()->UniqueID(), "ID1");
  EXPECT_EQ(form.AddCounsel()->UniqueID(), "ID2");
  EXPECT_EQ(form.AddFeeEarner()->UniqueID(), "ID3");
  // The counter holds the last number given out, not the next one: it reads 3 after ID3, and the
  // following add gets ID4.
  EXPECT_EQ(form.GetRaw("idcounter"), "3");
  EXPECT_EQ(form.FeeEarnerGroup(1)->OrderID(), 1);
  EXPECT_EQ(form.Counsel(1)->OrderID(), 1);
  EXPECT_EQ(form.FeeEarner(1)->OrderID(), 1);
  EXPECT_EQ(form.AddEnhancement()->UniqueID(), "ID4");

  // Held through the common base type, since the loop needs only raw element access and these five
  // item types differ.
  const std::vector<std::shared_ptr<StoredObject>> plain = {form.AddFASItem(), form.AddScheduleOfTimeItem(),
                                                            form.AddExpertInvoice(), form.AddJointInstruction(),
                                                            form.AddDisbursement()};
  for (const auto& item : plain) {
    EXPECT_EQ(item->GetRaw("orderid"), "1");
    // These kinds have no uniqueid element at all, so adding them must leave the counter at 4, as
    // checked after the loop.
    EXPECT_FALSE(item->XMLNode().SelectChild("uniqueid"));
  }
  EXPECT_EQ(form.GetRaw("idcounter"), "4");
  // The adds went into the document.
  const XmlNode root = LoadXMLRoot(form.XMLOutput(), "qmkform");
  // The list element and its items are both called counsel, hence the doubled child("counsel") on
  // the next line.
  EXPECT_EQ(ChildNames(root.Raw().child("counsel")), std::vector<std::string>{"counsel"});
  EXPECT_STREQ(root.Raw().child("counsel").child("counsel").child("uniqueid").text().get(), "ID2");
}

// A new item's order ID is the list's size plus one, not the highest ID plus one. With 2 and 3
// left after the delete, the add gives 2 + 1 = 3, so two items now share order ID 3.
TEST(ClaimFormDocument, DeleteLeavesGapsAndTheNextAddRepeatsAnOrderID) {
  FakeContext fakes;
  clsCL1Form form;
  for (int i = 0; i < 3; ++i) form.AddDisbursement()->Description("d" + std::to_string(i + 1));
  form.DeleteDisbursement(1);
  ASSERT_EQ(form.DisbursementsCollection().size(), 2u);
  EXPECT_EQ(form.Disbursement(1)->OrderID(), 2);
  EXPECT_EQ(form.Disbursement(2)->OrderID(), 3);
  // Index is the current position and closes up after a delete, whereas OrderID keeps the value
  // the item was given.
  EXPECT_EQ(form.Disbursement(1)->Index(), 1);
  EXPECT_EQ(form.Disbursement(2)->Index(), 2);
  EXPECT_EQ(form.AddDisbursement()->OrderID(), 3);

  // Positions outside the list give nothing and delete nothing.
  for (long position : {0L, -1L, 4L, 100L}) {
    // Positions count from 1. The list holds three items here, so 0 and 4 are the nearest
    // positions outside it on either side.
    EXPECT_EQ(form.Disbursement(position), nullptr) << position;
    form.DeleteDisbursement(position);
    EXPECT_EQ(form.DisbursementsCollection().size(), 3u) << position;
  }
  // The item with order ID 1 was the one deleted. Looking up by order ID finds nothing, although
  // position 1 is still filled.
  EXPECT_EQ(form.DisbursementByOrderID(1), nullptr);
  EXPECT_EQ(form.CounselDisbursement(1), nullptr);
  EXPECT_EQ(form.AdditionalInformationItem(1), nullptr);

  // The derived lists, rebuilt, hold each item once in (OrderID, document) order.
  form.SeparateCounselAndNonCounselDisbursements();
  // The rebuilt list must break the tie on order ID 3: "d3" comes before the later add, which has
  // an empty description because none was set.
  std::vector<std::string> order;
  for (const auto& d : form.NonCounselDisbursementsCollection()) order.push_back(d->Description());
  EXPECT_EQ(order, (std::vector<std::string>{"d2", "d3", ""}));
}

// Time items with the order IDs given, in document order, described by
// their position in the file ("t1", "t2"…).
std::string TimeItems(const std::vector<std::string>& orderIDs) {
  // The order IDs are inserted as given, which lets a case pass an empty or non-numeric one. For
  // {"3", "1"} the result is t1 with order ID 3, then t2 with order ID 1.
  std::string items;
  for (std::size_t i = 0; i < orderIDs.size(); ++i)
    items += "<scheduleoftimeitem><orderid>" + orderIDs[i] + "</orderid><description>t" + std::to_string(i + 1) +
             "</description></scheduleoftimeitem>";
  return "<scheduleoftimeitems>" + items + "</scheduleoftimeitems>";
}

// The main list keeps document order, while the derived lists sort by order ID and keep document
// order among equals. For {"2", "1", "2"}, t2 comes first with 1, then t1 and t3, which both have
// 2.
TEST(ClaimFormDocument, DerivedListsTakeEachItemOnceInUserOrder) {
  struct Case {
    std::vector<std::string> orderIDs;
    std::vector<std::string> exported;
  };
  const std::vector<Case> cases = {
      {{"3", "1", "2"}, {"t2", "t3", "t1"}},
      {{"1", "2", "3"}, {"t1", "t2", "t3"}},
      {{"2", "5"}, {"t1", "t2"}},              // a gap
      {{"2", "1", "2"}, {"t2", "t1", "t3"}},   // a repeat: document order among equals
      {{"", "x", "1"}, {"t1", "t2", "t3"}},    // no number reads 0
  };
  for (const Case& c : cases) {
    // A new form for each case, so that no item or derived list carries over from the one before.
    LoadedForm loaded;
    ASSERT_TRUE(loaded.Load(FormText(TimeItems(c.orderIDs))));
    std::vector<std::string> main, exported, numbers, info;
    for (const auto& t : loaded.form.ScheduleOfTimeItemsCollection()) main.push_back(t->Description());
    for (const auto& t : loaded.form.ScheduleOfTimeItemsForExportCollection()) {
      exported.push_back(t->Description());
      numbers.push_back(std::to_string(t->SOTItemNumber()));
    }
    for (const auto& t : loaded.form.AdditionalInformationItemsCollection()) info.push_back(t->Description());
    std::vector<std::string> documentOrder;
    for (std::size_t i = 0; i < c.orderIDs.size(); ++i) documentOrder.push_back("t" + std::to_string(i + 1));
    EXPECT_EQ(main, documentOrder);
    EXPECT_EQ(exported, c.exported);
    // Both derived lists hold every item here, so one expectation serves for the two.
    EXPECT_EQ(info, c.exported);
    // The item number is the place in the export list, not the order ID: order IDs 2 and 5 are
    // numbered 1 and 2.
    std::vector<std::string> expectedNumbers;
    for (std::size_t i = 0; i < c.exported.size(); ++i) expectedNumbers.push_back(std::to_string(i + 1));
    EXPECT_EQ(numbers, expectedNumbers);
  }
  LoadedForm loaded;
  ASSERT_TRUE(loaded.Load(FormText(TimeItems({"3", "1", "2"}))));
  EXPECT_EQ(loaded.form.ScheduleOfTimeItemByOrderID(1)->Description(), "t2");
  EXPECT_EQ(loaded.form.ScheduleOfTimeItemByOrderID(4), nullptr);
  std::vector<std::string> walk;
  for (const auto& t : loaded.form.ScheduleOfTimeItemsInUserOrder()) walk.push_back(t->Description());
  EXPECT_EQ(walk, (std::vector<std::string>{"t2", "t3", "t1"}));
}

// Non-advocacy items are dropped only if the exclude flag is true and the form type is not exactly
// "Claim1". The flag is read without regard to case, but the form type is case-sensitive, so
// "claim1" counts as another form.
TEST(ClaimFormDocument, ScheduleForExportLeavesOutNonAdvocacyOnlyOnOtherFormsThatAskIt) {
  struct Case {
    std::string formType, exclude;
    std::vector<long> numbers;  // SOTItemNumber of the four items
  };
  // Items in order: advocacy, not, advocacy, not.
  const std::vector<Case> cases = {
      {"Claim1A", "True", {1, 0, 2, 0}}, {"claim1", "True", {1, 0, 2, 0}}, {"Claim1", "True", {1, 2, 3, 4}},
      {"Claim1A", "False", {1, 2, 3, 4}}, {"Claim1A", "true", {1, 0, 2, 0}},
  };
  for (const Case& c : cases) {
    std::string items;
    for (int i = 1; i <= 4; ++i)
      items += "<scheduleoftimeitem><orderid>" + std::to_string(i) + "</orderid><advocacy>" +
               (i % 2 ? "True" : "False") + "</advocacy></scheduleoftimeitem>";
    LoadedForm loaded;
    ASSERT_TRUE(loaded.Load(FormText("<formtype>" + c.formType + "</formtype><excludenonadvocacy>" + c.exclude +
                                     "</excludenonadvocacy><scheduleoftimeitems>" + items +
                                     "</scheduleoftimeitems>")));
    std::vector<long> numbers;
    // Read through the main list, which still holds the items left out of the export; those carry
    // the number 0.
    for (const auto& t : loaded.form.ScheduleOfTimeItemsCollection()) numbers.push_back(t->SOTItemNumber());
    EXPECT_EQ(numbers, c.numbers) << c.formType << " " << c.exclude;
    // The export list must be as long as the count of non-zero numbers, so {1, 0, 2, 0} requires
    // two items.
    EXPECT_EQ(loaded.form.ScheduleOfTimeItemsForExportCollection().size(),
              static_cast<std::size_t>(std::count_if(c.numbers.begin(), c.numbers.end(), [](long n) { return n; })));
  }
}

// An item can be in both bolt-on lists or in neither. A description puts it among the payments,
// and a travel reason or a distance puts it among the travel ones. Item 2 has a description and a
// distance and appears in both; item 3 has only the claimed flag and appears in neither.
TEST(ClaimFormDocument, FASAndDisbursementListsSplitByTheirFields) {
  LoadedForm loaded;
  ASSERT_TRUE(loaded.Load(FormText(
      "<fasitems>"
      "<fasitem><orderid>1</orderid><exceptionaltravelreason>far</exceptionaltravelreason></fasitem>"
      "<fasitem><orderid>2</orderid><boltondescription>b</boltondescription>"
      "<exceptionaltraveldistance>9</exceptionaltraveldistance></fasitem>"
      "<fasitem><orderid>3</orderid><boltonclaimed>True</boltonclaimed></fasitem>"
      "</fasitems><disbursements>"
      "<disbursement><orderid>2</orderid><counsel>True</counsel></disbursement>"
      "<disbursement><orderid>1</orderid><counsel>False</counsel></disbursement>"
      "<disbursement><orderid>3</orderid><counsel>TRUE</counsel></disbursement>"
      "</disbursements>")));
  // Generic because the collections hold different item types that all offer OrderID().
  auto orderIDs = [](const auto& items) {
    std::vector<long> ids;
    for (const auto& i : items) ids.push_back(i->OrderID());
    return ids;
  };
  EXPECT_EQ(orderIDs(loaded.form.FASBoltOnPaymentsCollection()), std::vector<long>{2});
  EXPECT_EQ(orderIDs(loaded.form.FASTravelBoltOnsCollection()), (std::vector<long>{1, 2}));
  // "TRUE" counts as true, so items 2 and 3 are counsel's, and position 2 in this list is the item
  // with order ID 3.
  EXPECT_EQ(orderIDs(loaded.form.CounselDisbursementsCollection()), (std::vector<long>{2, 3}));
  EXPECT_EQ(orderIDs(loaded.form.NonCounselDisbursementsCollection()), std::vector<long>{1});
  EXPECT_EQ(loaded.form.CounselDisbursement(2)->OrderID(), 3);
  // Adding an item and setting its flag changes the main list at once but not the derived ones.
  // They stay at two until rebuilt, for instance by SeparateCounselAndNonCounselDisbursements().
  loaded.form.AddDisbursement()->Counsel(true);
  EXPECT_EQ(loaded.form.CounselDisbursementsCollection().size(), 2u);
  EXPECT_EQ(loaded.form.DisbursementsCollection().size(), 4u);
}

// Loading appends whatever the template has and the file lacks, at the end and in template order.
// Elements already there keep their place and text, known or not.
TEST(ClaimFormDocument, LoadingCompletesTheRootSectionsAndItemsKeepingUnknownElements) {
  LoadedForm loaded;
  // The template's root without notes, counselunderfgf and debtorsdetails.
  clsCL1Form fresh;
  const XmlNode root = LoadXMLRoot(fresh.XMLOutput(), "qmkform");
  for (const char* name : {"notes", "counselunderfgf", "debtorsdetails"}) root.Raw().remove_child(name);
  // A pugixml node is a handle into the tree, so edits through this copy change the document that
  // is loaded below.
  pugi::xml_node outcome = root.Raw().child("outcomeofcase");
  outcome.remove_child("result");
  outcome.remove_child("costs");
  outcome.child("stageofcaseend").text().set("7");
  outcome.append_child("extra").text().set("kept");
  root.Raw().child("fasitems").append_child("fasitem").append_child("orderid").text().set("1");
  root.Raw().child("fasitems").child("fasitem").append_child("ddate").text().set("25/12/2008");
  root.Raw().child("fasitems").child("fasitem").append_child("typeofcase").text().set("4");
  root.Raw().append_child("unknown").text().set("u");
  ASSERT_TRUE(loaded.Load(root.Xml()));

  const XmlNode saved = LoadXMLRoot(loaded.form.XMLOutput(), "qmkform");
  const auto names = ChildNames(saved.Raw());
  // The template has 59 root children. Removing three and adding "unknown" leaves 57, and loading
  // puts the three back, which makes 60.
  ASSERT_EQ(names.size(), 60u);
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"unknown", "notes", "counselunderfgf", "debtorsdetails"}));
  EXPECT_EQ(ChildNames(saved.Raw().child("debtorsdetails")).size(), 25u);

  const auto outcomeNames = ChildNames(saved.Raw().child("outcomeofcase"));
  EXPECT_EQ(std::vector<std::string>(outcomeNames.end() - 3, outcomeNames.end()),
            (std::vector<std::string>{"extra", "result", "costs"}));
  EXPECT_EQ(loaded.form.OutcomeOfCase->StageOfCaseEnd(), 7);
  // Elements that loading had to add read as their defaults, 0 and false, while the 7 written
  // above survives.
  EXPECT_EQ(loaded.form.OutcomeOfCase->Result(), 0);
  EXPECT_FALSE(loaded.form.OutcomeOfCase->Costs());
  EXPECT_STREQ(saved.Raw().child("outcomeofcase").child("extra").text().get(), "kept");

  const auto fasNames = ChildNames(saved.Raw().child("fasitems").child("fasitem"));
  // The item came with three fields and is completed to 16. The three stay in front in their
  // unusual order, and levelofcourt is the first one added.
  ASSERT_EQ(fasNames.size(), 16u);
  EXPECT_EQ(std::vector<std::string>(fasNames.begin(), fasNames.begin() + 4),
            (std::vector<std::string>{"orderid", "ddate", "typeofcase", "levelofcourt"}));
  EXPECT_EQ(loaded.form.FASItem(1)->DDateSerial(), "20081225");
}

// A section object outlives a load: the form points it at the new document instead of replacing
// it, so a pointer taken earlier stays usable and shows the new values.
TEST(ClaimFormDocument, SectionsFollowEachLoad) {
  LoadedForm loaded;
  const auto first = loaded.form.CaseInformation;
  ASSERT_TRUE(loaded.Load(FormText("<caseinformation><nameofcourt>High+Court</nameofcourt></caseinformation>")));
  EXPECT_EQ(loaded.form.CaseInformation, first);
  EXPECT_EQ(loaded.form.CaseInformation->NameOfCourt(), "High Court");
  ASSERT_TRUE(loaded.Load(FormText("<caseinformation><nameofcourt>Crown</nameofcourt></caseinformation>")));
  EXPECT_EQ(loaded.form.CaseInformation->NameOfCourt(), "Crown");
  // The file had no such element; the accessor gives empty text because loading completes the
  // section.
  EXPECT_EQ(loaded.form.CaseInformation->DateOfFinalWorkDate(), "");
}

// Unique IDs are matched with case, and only within the list asked. ID1 exists but belongs to the
// counsel, so the group lookup returns null.
TEST(ClaimFormDocument, LookupByUniqueIDIsExact) {
  FakeContext fakes;
  clsCL1Form form;
  form.AddCounsel();
  const auto group = form.AddFeeEarnerGroup();
  EXPECT_EQ(form.FeeEarnerGroupByUniqueID("ID2"), group);
  EXPECT_EQ(form.FeeEarnerGroupByUniqueID("id2"), nullptr);
  EXPECT_EQ(form.FeeEarnerGroupByUniqueID("ID1"), nullptr);
  EXPECT_EQ(form.CounselByUniqueID("ID1"), form.Counsel(1));
}

// Both slash styles separate folders, and a name without a separator is returned whole. An empty
// path gives a fixed default name.
TEST(ClaimFormDocument, FormFileNameIsTheLastPartOfThePath) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:/Claims/claim.cl1", "claim.cl1"}, {"C:\\Claims\\claim.cl1", "claim.cl1"}, {"claim.cl1", "claim.cl1"},
      {"/home/user/a b.cl1", "a b.cl1"},    {"", "New RE1 File.re1"}};
  FakeContext fakes;
  clsCL1Form form;
  for (const auto& [path, name] : cases) {
    form.path(path);
    EXPECT_EQ(form.FormFileName(), name) << path;
  }
}

TEST(ClaimFormDocument, HeaderValuesAreCodedInTheDocument) {
  FakeContext fakes;
  clsCL1Form form;
  form.VATRate("17.5");
  EXPECT_EQ(form.GetRaw("vatrate"), "17%2E5");
  EXPECT_EQ(form.VATRate(), "17.5");
  form.Notes("Costs £1,000 – café");
  // A space becomes "+", and other special characters become % with their Windows-1252 byte: £ is
  // A3, the en dash 96 and é E9. The "1" after %A3 is the first digit of 1,000, not part of the
  // code.
  EXPECT_EQ(form.GetRaw("notes"), "Costs+%A31%2C000+%96+caf%E9");
  EXPECT_EQ(form.Notes(), "Costs £1,000 – café");
  form.DefaultFeeEarnerListIndex(-3);
  // The minus sign is stored as it is, unlike the dot and the comma above.
  EXPECT_EQ(form.GetRaw("defaultfeeearnerlistindex"), "-3");
  form.IncludePage12(false);
  EXPECT_EQ(form.GetRaw("includepage12"), "False");
  form.ExpertsMeetMOJStandardYes(true);
  EXPECT_FALSE(form.ExpertsMeetMOJStandardNo());
}

// Whatever the reason for the failure, LoadXML returns false, calls the callback once and shows
// one error box. The first case is well-formed XML, so it is refused for its root element and not
// by the parser.
TEST(ClaimFormDocument, AFileThatIsNoClaimFormFailsWithTheMessage) {
  const std::string kMessage =
      "There was a problem opening the selected file. Please ensure that the file is a valid CL1 file and try "
      "again";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a bill", "<qmrbill><version>1</version></qmrbill>"},
      {"an empty file", ""},
      {"malformed", "<qmkform><notes></qmkform>"},
      {"text", "not xml at all"},
  };
  for (const auto& [what, text] : cases) {
    LoadedForm loaded;
    int newBills = 0;
    const std::string file = loaded.folder / "claim.re1";
    TempFolder::Put(file, text);
    EXPECT_FALSE(loaded.form.LoadXML(file, [&] { ++newBills; })) << what;
    EXPECT_EQ(newBills, 1) << what;
    // Stops the test here if no box was shown, since the next lines index into the list.
    ASSERT_EQ(loaded.fakes.messages.shown.size(), 1u) << what;
    EXPECT_EQ(loaded.fakes.messages.shown[0].text, kMessage);
    EXPECT_EQ(loaded.fakes.messages.shown[0].title, "Error");
    EXPECT_EQ(loaded.fakes.messages.shown[0].category, MessageCategory::Error);
    // The form has no document now; nothing it offers fails.
    EXPECT_EQ(loaded.form.XMLOutput(), "");
    EXPECT_EQ(loaded.form.AddFeeEarner(), nullptr);
    EXPECT_EQ(loaded.form.FormType(), "");
  }
  // A file that cannot be read: its own box first, then the same.
  LoadedForm loaded;
  // The callback is optional and left out here. An unreadable file gives two boxes, so the general
  // message is the second.
  EXPECT_FALSE(loaded.form.LoadXML(loaded.folder / "missing.cl1"));
  ASSERT_EQ(loaded.fakes.messages.shown.size(), 2u);
  EXPECT_EQ(loaded.fakes.messages.shown[1].title, "Error");
}

// Fills a form with at least one item in each list, saves it, loads it and saves it again. Equal
// files show that loading neither adds to nor reorders a form this class wrote.
TEST(ClaimFormDocument, LoadAndSaveGiveTheFileBackElementForElement) {
  FakeContext fakes;
  TempFolder folder;
  clsCL1Form form;
  form.Notes("Line one\r\nline two");
  form.FormType("Claim1A");
  form.CaseInformation->NameOfCourt("County Court at Leeds");
  form.DebtorsDetails->Employed(true);
  auto group = form.AddFeeEarnerGroup();
  group->HourlyRate("55.00");
  auto fe = form.AddFeeEarner();
  // Items are linked by unique ID: the fee earner names its group, and the time item names its fee
  // earner. The amounts checked after the reload depend on both links surviving the file.
  fe->GroupUniqueID(group->UniqueID());
  fe->Calls(4);
  auto item = form.AddScheduleOfTimeItem();
  item->FeeEarnerUniqueID(fe->UniqueID());
  item->dDate("05/03/08");
  item->TTime("01:30");
  item->TypeOfCase(2);
  form.AddFASItem()->RateForUnits("52.50");
  form.AddExpertInvoice()->NetAmount("100.00");
  form.AddJointInstruction()->PercentApportioned("50");
  form.AddDisbursement()->Counsel(true);
  form.AddEnhancement()->Rate("15.00");
  form.AddCounsel()->Name("Ms Smith QC");
  const std::string first = folder / "first.cl1";
  const std::string second = folder / "second.cl1";
  ASSERT_TRUE(form.SaveXML(first));

  clsCL1Form reloaded;
  ASSERT_TRUE(reloaded.LoadXML(first));
  ASSERT_TRUE(reloaded.SaveXML(second));
  EXPECT_EQ(TempFolder::Get(second), TempFolder::Get(first));
  EXPECT_EQ(reloaded.XMLOutput(), form.XMLOutput());
  // The time item has no rate of its own set: 01:30 is 1.5 hours, and 1.5 times the group's 55.00
  // is 82.50, written as 8250 with two decimals.
  EXPECT_EQ(reloaded.ScheduleOfTimeItem(1)->BasicClaim(), Money::FromDecimal(8250, 2));
  // The group reports the 4 calls set on the fee earner that belongs to it.
  EXPECT_EQ(reloaded.FeeEarnerGroup(1)->Calls(), 4);
  // XML parsing turns a literal CR LF into a single LF, so the break survives only because the
  // text is coded before it is stored.
  EXPECT_EQ(reloaded.Notes(), "Line one\r\nline two");
  // The file is plain ASCII: every text is coded.
  const std::string bytes = TempFolder::Get(first);
  // The cast matters where char is signed: a byte above 127 would be negative there and would pass
  // the comparison.
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
  EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
}

}  // namespace
}  // namespace qv
