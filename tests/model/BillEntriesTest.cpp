/*
 * Checks the entries of a bill through the classes that wrap its XML: that templates and declared
 * properties match, that new objects read the template defaults, and that added entries get the
 * right order numbers and ids. Tests build a bill with BillBuilder under a FakeContext, change it
 * through the typed setters, then read it back both through the getters and as raw stored text.
 * The last test joins these parts: it fills a bill, writes it to a temporary file, loads it into a
 * second bill and compares the two texts.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "model/entities/clsPROBill.h"
#include "model/billtools/mdActivityLog.h"
#include "model/document/mdGetResourceData.h"
#include "services/mdTextDocumentHandling.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::BillBuilder;
using testing::FakeContext;

// Names come in document order and repeated names are kept, so the size counts elements rather
// than distinct names. Text and comment nodes are skipped, and a null node gives an empty list.
std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names.push_back(c.name());
  return names;
}

// Every setting of a template has its property, and every property its
// element in the template; the containers are the only children without one.
template <class T>
void ExpectPropertiesCoverTemplate(const std::set<std::string>& containers) {
  const StoredClassInfo& info = T::ClassInfo();
  std::set<std::string> declared;
  // A property may have a null element, meaning it has no stored child of its own; such a property
  // is left out of the comparison.
  for (const auto& p : info.Properties())
    if (p.element) declared.insert(p.element);
  std::set<std::string> inTemplate;
  for (const auto& name : ChildNames(info.TemplateRoot())) {
    inTemplate.insert(name);
    // The idcounter is let through for the bill's sake: it is a plain value, not a container, yet
    // it has no property, and the tests reach it with GetRaw or on the node itself.
    if (containers.count(name) || name == "idcounter") continue;
    EXPECT_TRUE(declared.count(name)) << info.ElementName() << ": no property for " << name;
  }
  // The check also runs the other way: a property naming an element the template lacks fails here.
  // The last loop catches a container name that no longer stands in the template, which the skip
  // above would otherwise hide.
  for (const auto& element : declared) EXPECT_TRUE(inTemplate.count(element)) << info.ElementName() << ": " << element;
  for (const auto& container : containers) EXPECT_TRUE(inTemplate.count(container)) << container;
}

TEST(BillEntries, TemplatesAndProperties) {
  ExpectPropertiesCoverTemplate<clsPROBill>({"activitylogitems", "precedenthbsections", "frontsheetitems",
                                             "clsschedulefrontsheetitems", "backsheetitems", "caseparties",
                                             "feeearnergroups", "feeearners", "counsel", "certificatesets",
                                             "parts"});
  ExpectPropertiesCoverTemplate<clsPROPart>({"chronologysteps", "parties", "documentsitems", "otherdisbursements",
                                             "otherworkattendances", "otherworkdisbursements",
                                             "otherworkbulkprofitcostsitems", "enhancements", "splitparties"});
  ExpectPropertiesCoverTemplate<clsPROParty>({"attendances", "disbursements", "commscounters"});
  ExpectPropertiesCoverTemplate<clsPROFeeEarnerGroup>({"ratesets"});
  ExpectPropertiesCoverTemplate<clsPROFeeEarner>({});
  ExpectPropertiesCoverTemplate<clsPRORateSet>({});
  ExpectPropertiesCoverTemplate<clsPROCommsCounter>({});
  ExpectPropertiesCoverTemplate<clsPROPrecedentHBSection>({});
  // The bill template has 137 distinct child names; taking away the 11 containers listed above and
  // idcounter leaves 125. A new plain setting needs a template child and a property, and changes
  // this number.
  EXPECT_EQ(clsPROBill::ClassInfo().Properties().size(), 125u);
  EXPECT_EQ(ChildNames(clsPROPart::ClassInfo().TemplateRoot()).size(), 62u);
}

// Template defaults as the settings read them, and the stored forms where
// they matter (plain numbers, coded texts).
TEST(BillEntries, NewObjectsReadTheirDefaults) {
  FakeContext ctx;
  clsPROBill bill;
  EXPECT_TRUE(bill.UseLinedTemplates());
  EXPECT_TRUE(bill.DrawPageTotals());
  EXPECT_TRUE(bill.IncludeRatesApplied());
  EXPECT_TRUE(bill.N252());
  EXPECT_TRUE(bill.N258aProvisionallyAssess());
  EXPECT_FALSE(bill.N258a());
  EXPECT_FALSE(bill.PartyAttendanceTypeIndicators());
  EXPECT_EQ(bill.TimeSpent(), "00:00");
  // The getter decodes what GetRaw shows as stored: the colon is held as %3A. A comparison against
  // raw text must use the coded form.
  EXPECT_EQ(bill.GetRaw("timespent"), "00%3A00");
  EXPECT_EQ(bill.BillType(), "3 Column");
  EXPECT_EQ(bill.ColumnOrder(), "VAT - Disbursements - Profit Costs");
  EXPECT_EQ(bill.MainItemHeader(), "Attendances upon and correspondences with parties:");
  EXPECT_EQ(bill.AdditionalItemsHeader(), "Additional Items");
  EXPECT_EQ(bill.NotOtherwiseClaimedMarker(), "(NOC)");
  EXPECT_EQ(bill.EstimatedMarker(), "(E)");
  EXPECT_EQ(bill.PartClaimedMarker(), "(PC)");
  EXPECT_EQ(bill.CLSHeader(), "Payable by CLS Only");
  EXPECT_EQ(bill.InterPartesHeader(), "Payable Inter Partes");
  EXPECT_EQ(bill.Court(), "IN THE");
  EXPECT_EQ(bill.HBApprovedBudget(), "0.00");
  EXPECT_EQ(bill.N258aCourtTime(), "0:00");
  EXPECT_EQ(bill.N252AssessmentFee(), "0.00");
  EXPECT_EQ(bill.DocumentItemFormat(), 0);
  EXPECT_EQ(bill.LastYearEntered(), 0);
  // The counter holds the last number given out, so a new bill starts at 0 and its first id is
  // ID1.
  EXPECT_EQ(bill.GetRaw("idcounter"), "0");

  // Writing the first of the two same-named elements only.
  bill.PartyAttendanceTypeIndicators(true);
  // The template holds this element twice. child() finds the first and next_sibling() with the
  // same name finds the second, which must keep its False when the property is written.
  pugi::xml_node first = bill.XMLNode().Raw().child("partyattendancetypeindicators");
  EXPECT_STREQ(first.text().get(), "True");
  EXPECT_STREQ(first.next_sibling("partyattendancetypeindicators").text().get(), "False");

  clsPROPart part;
  EXPECT_EQ(part.OrderID(), 0);
  EXPECT_EQ(part.UniqueID(), "");
  EXPECT_TRUE(part.VAT());
  EXPECT_EQ(part.VATRate(), "0.00");
  // A default keeps the plain form it has in the template until the setter writes it. After
  // VATRate("17.50") the dot is stored as %2E, so both forms occur in files and the getter has to
  // read either.
  EXPECT_EQ(part.GetRaw("vatrate"), "0.00");
  EXPECT_TRUE(part.IncludeInCLSSchedule());
  EXPECT_TRUE(part.ShowDateMarkersOnEstimateChronology());
  EXPECT_TRUE(part.ShowUnknownDateMarkersOnChronology());
  EXPECT_TRUE(part.ScheduleOfDocuments());
  EXPECT_EQ(part.LondonWeightingPercent(), "12.5");
  EXPECT_EQ(part.HBWorkType(), "Estimated");
  EXPECT_EQ(part.CostsOfAssessmentText(), "Costs of Assessment");
  // A space is stored as a plus sign, not as %20.
  EXPECT_EQ(part.GetRaw("costsofassessmenttext"), "Costs+of+Assessment");
  part.VATRate("17.50");
  EXPECT_EQ(part.GetRaw("vatrate"), "17%2E50");
  EXPECT_EQ(part.VATRate(), "17.50");
  EXPECT_TRUE(part.ChronologyStepsCollection().empty());
  EXPECT_TRUE(part.EnhancementsCollection().empty());
  EXPECT_TRUE(part.SplitPartiesCollection().empty());

  clsPROParty party;
  EXPECT_EQ(party.OtherAttendancesHeader(), "Other Attendances");
  clsPRORateSet set;
  EXPECT_EQ(set.TravelAndWaitingRate(), "0.00");
  clsPROPrecedentHBSection section;
  EXPECT_FALSE(section.Negotiation());
  EXPECT_FALSE(section.Mediation());
}

TEST(BillEntries, AddChronologyStepSetsTheOrderOfAnAdoptedElement) {
  FakeContext ctx;
  BillBuilder b;
  auto part = b.Part();
  b.Step(part, "01/02/2010");
  b.Step(part, "02/02/2010");
  // The step is made on the bill's own document but is not yet in any part, as an editor holds a
  // new step before it is accepted.
  clsPROChronologyStep held(b.Bill().Document());
  held.OrderID(7L);
  held.Description("Held by the editor");
  // Passing the node hands over that very element instead of making a fresh one. Two steps are
  // already there, so the 7 it carried is overwritten with 3 while its description stays.
  auto step = part->AddChronologyStep(&held.XMLNode());
  EXPECT_EQ(step->OrderID(), 3);
  EXPECT_EQ(held.OrderID(), 3);  // the editor's object wraps the same element
  EXPECT_EQ(part->ChronologyStep(3)->Description(), "Held by the editor");
}

TEST(BillEntries, EnhancementsDrawTheirIDsFromTheirBill) {
  FakeContext ctx;
  BillBuilder b;
  SetElementText(b.Bill().XMLNode().Raw().child("idcounter"), "41");
  clsPROPart detached(b.Bill().Document());  // a new part in the part dialog
  // The detached part is not in the bill's list of parts, yet its enhancement still takes the next
  // number of the bill that owns the document: 41 becomes 42.
  auto e1 = detached.AddEnhancement();
  EXPECT_EQ(e1->UniqueID(), "ID42");
  EXPECT_EQ(e1->OrderID(), 1);
  EXPECT_EQ(b.Bill().GetRaw("idcounter"), "42");
  auto part = b.Part();
  // The number jumps from 42 to 44 because the part added just before took ID43.
  EXPECT_EQ(part->AddEnhancement()->UniqueID(), "ID44");
  EXPECT_EQ(part->EnhancementByUniqueID("ID44"), part->Enhancement(1));
  // An empty id matches nothing, and the lookup is case sensitive, so "id44" does not find ID44.
  EXPECT_FALSE(part->EnhancementByUniqueID(""));
  EXPECT_FALSE(part->EnhancementByUniqueID("id44"));
}

TEST(BillEntries, PartyReadouts) {
  FakeContext ctx;
  BillBuilder b;
  auto g = b.Group("A");
  auto f1 = b.FeeEarner("F1", g);
  auto f2 = b.FeeEarner("F2", g);
  auto part = b.Part();
  auto party = b.Party(part, "Claimant");
  EXPECT_EQ(party->DisbursementsReadout(), "0.00");
  EXPECT_EQ(party->AttendancesReadout(f1->UniqueID()), "00:00");
  b.Attendance(party, f1, "01:00");
  b.Attendance(party, f2, "02:00");
  b.Attendance(party, f1, "00:35");
  // 01:00 and 00:35 make 01:35; the 02:00 of the other fee earner stays out. An unknown id gives
  // 00:00 rather than an error.
  EXPECT_EQ(party->AttendancesReadout(f1->UniqueID()), "01:35");
  EXPECT_EQ(party->AttendancesReadout("ID999"), "00:00");
  b.Disbursement(party, "0.10");
  b.Disbursement(party, "0.20");
  EXPECT_EQ(party->DisbursementsReadout(), "0.30");
  b.Disbursement(party, "100.00", "17.50");
  // The second amount of a disbursement counts too: 0.30 + 100.00 + 17.50 = 117.80.
  EXPECT_EQ(party->DisbursementsReadout(), "117.80");
  // Text that is not a number adds nothing in either field, so one bad entry leaves the total of
  // the others standing.
  b.Disbursement(party, "not money", "x");  // a hand-edited file
  EXPECT_EQ(party->DisbursementsReadout(), "117.80");
  party->CommsCounterByFeeEarnerUniqueID(f1->UniqueID())->Calls(3L);
  EXPECT_EQ(party->CallsCount(f1->UniqueID()), 3);
  EXPECT_EQ(party->CallsCount(f2->UniqueID()), 0);
}

TEST(BillEntries, ActivityLogEntriesAndPurge) {
  FakeContext ctx;
  BillBuilder b;
  for (int i = 0; i < 500; ++i) AddActivityLogEntry(b.Bill(), "Entry " + std::to_string(i));
  ASSERT_EQ(b.Bill().ActivityLogItemsCollection().size(), 500u);
  // Entries are numbered from 1 with the oldest first, so number 500 holds the text made with i =
  // 499.
  EXPECT_EQ(b.Bill().ActivityLogItem(500)->Text(), "Entry 499");
  EXPECT_EQ(b.Bill().ActivityLogItem(1)->Text(), "Entry 0");
  EXPECT_FALSE(b.Bill().ActivityLogItem(1)->Username().empty());
  b.Bill().ClearActivityLogItems();
  EXPECT_TRUE(b.Bill().ActivityLogItemsCollection().empty());
  EXPECT_EQ(ctx.progress.text, "Purging Activity Log");
  // The closing bracket in the search text matters: without it the container tag activitylogitems,
  // which remains after the purge, would match as well.
  EXPECT_EQ(b.Bill().XMLOutput().find("<activitylogitem>"), std::string::npos);
}

// A bill with every kind of entry, written out and read back, gives back
// the same text; only the "Opened" entry is new.
TEST(BillEntries, EveryKindOfEntrySurvivesSavingAndOpening) {
  FakeContext ctx;
  BillBuilder b;
  clsPROBill& bill = b.Bill();
  // The literal is split before the 5 because a hex escape takes in as many hex digits as follow;
  // joined up, \xA35 would be read as one oversized value. The text mixes markup characters,
  // quotes and a two-byte UTF-8 character to try the coding.
  bill.Notes("Notes & <things> \"quoted\" \xC2\xA3" "5");
  AddActivityLogEntry(bill, "Imported");
  bill.AddFrontSheetItem()->StoredText("Front");
  bill.AddCLSScheduleFrontSheetItem()->StoredText("CLS front");
  bill.AddBackSheetItem()->StoredText("Back");
  bill.AddCaseParty()->Name("Claimant");
  auto g = b.Group("A", "Partner", "250.00");
  auto f = b.FeeEarner("JS", g);
  bill.AddCounsel()->Name("Miss Brief");
  bill.AddPrecedentHBSection()->Name("Trial");
  auto set = bill.AddCertificateSet();
  set->Name("Standard");
  set->AddCertificate()->Text("I certify");
  auto part = b.Part("Costs");
  auto step = b.Step(part, "12/03/2011", "Issue");
  b.Attendance(step, f, "01:30", "Court");
  b.Disbursement(step, "100.00", "20.00", "Fee");
  step->AddSuccessFee()->Description("Success");
  step->AddBulkProfitCostsItem()->Amount("50.00");
  auto party = b.Party(part, "Defendant");
  b.Attendance(party, f, "00:12", "Letter");
  b.Disbursement(party, "5.00");
  // The counter is already there because the fee earner was added before this party; a party gets
  // its counters when it is added.
  party->CommsCounter(1)->CombinedTime("00:30,00:15");
  b.DocumentsItem(part, f, "02:00", "Drafting");
  part->AddOtherDisbursement()->Amount("1.00");
  b.Attendance(part, f, "00:06", "Other work");
  part->AddOtherWorkDisbursement()->Amount("2.00");
  part->AddOtherWorkBulkProfitCostsItem()->Amount("3.00");
  part->AddEnhancement()->Name("Urgency");
  part->AddSplitParty()->Name("Second defendant");

  const std::string text = bill.XMLOutput();
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's file.
  const fs::path file = fs::temp_directory_path() / ("qv-every-" + std::to_string(::getpid()) + ".re1");
  ASSERT_TRUE(WriteTextDocument(text, file.string(), false));
  auto opened = std::make_shared<clsPROBill>();
  ASSERT_TRUE(opened->LoadXML(file.string()));
  EXPECT_EQ(opened->Part(1)->ChronologyStep(1)->Attendance(1)->TTime(), "01:30");
  EXPECT_EQ(opened->Part(1)->Party(1)->CommsCounter(1)->CombinedTimeTotal(), "00:45");
  // Opening appends its log entry at the end, so the entry to drop is the one whose number equals
  // the size of the list.
  opened->DeleteActivityLogItem(static_cast<long>(opened->ActivityLogItemsCollection().size()));
  // The compared text was taken while the bill had no path. The path has to be emptied again, or
  // the two texts would differ there.
  opened->path("");
  EXPECT_EQ(opened->XMLOutput(), text);
  fs::remove(file);
}

}  // namespace
}  // namespace qv
