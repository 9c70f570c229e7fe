/*
 * Checks the values that entries work out from their stored text, and how steps and certificate
 * sets keep their lists of items. The tests set properties or adopt a piece of XML, then compare
 * the typed methods with the same values read by name and, in places, with the raw element, where
 * text is stored coded. Two ways of reaching an item run through the list tests: by position in
 * the list and by OrderID, which part company once items are deleted or reordered. The last test
 * copies one certificate set into another, with the user's answer supplied by a fake message
 * service.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/entities/clsPROActivityLogItem.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/values/mdDateSerial.h"
#include "model/billtools/mdLoadCertificateSet.h"
#include "model/document/mdXMLControl.h"
#include "support/FakeServices.h"

namespace qv {
namespace {

// A day/month/year text becomes a yyyymmdd key, and anything that is not a real date becomes "".
// Outer spaces and one-digit days or months are accepted, so "1/2/2011" gives "20110201", but the
// year needs exactly four digits. 29/02/1900 is refused because a century is a leap year only when
// 400 divides it, as it does 2000.
TEST(DateSerial, Table) {
  const struct {
    const char* date;
    const char* key;
  } cases[] = {
      {"12/03/2011", "20110312"}, {"01/01/1700", "17000101"}, {"", ""},
      {"31/12/2010", "20101231"}, {"1/2/2011", "20110201"},  {" 05/06/2012 ", "20120605"},
      {"29/02/2012", "20120229"}, {"29/02/2011", ""},        {"29/02/1900", ""},
      {"29/02/2000", "20000229"}, {"32/01/2011", ""},        {"00/01/2011", ""},
      {"12/13/2011", ""},         {"12/03/11", ""},          {"12-03-2011", ""},
      {"12/03/2011x", ""},        {"abc", ""},               {"/03/2011", ""},
      {"123/03/2011", ""},        {"12/03/20111", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DateSerial(c.date), c.key) << '"' << c.date << '"';
  // Keys sort as dates do because they have a fixed width with the year first: "20101231" comes
  // before "20110101", although the date texts themselves would sort the other way round.
  EXPECT_LT(DateSerial("31/12/2010"), DateSerial("01/01/2011"));
  EXPECT_LT(DateSerial("01/01/1700"), DateSerial("01/01/1900"));
  // The empty key sorts before any real one, so entries without a date come first.
  EXPECT_LT(DateSerial(""), DateSerial("01/01/1700"));
}

TEST(DateSerial, EveryDatedEntryUsesTheSameKey) {
  clsPROChronologyStep step;
  clsPROAttendance attendance;
  clsPRODocumentsItem item;
  // The same three objects take each date in turn, so the last pass also shows that clearing a
  // date clears its key.
  for (const char* d : {"12/03/2011", "01/01/1700", ""}) {
    step.dDate(d);
    attendance.dDate(d);
    item.dDate(d);
    EXPECT_EQ(step.DDateSerial(), DateSerial(d));
    EXPECT_EQ(attendance.ReadProperty("ddateserial")->text, DateSerial(d));
    EXPECT_EQ(item.DDateSerial(), DateSerial(d));
  }
}

// The flags have a fixed precedence: other beats letter out, letter out beats telephone, and none
// of them set means "PA". With both timed flags set the result is "TLO". The bill form wraps the
// marker as " (TLO)", with a leading space so it can follow a description, and is empty for other.
TEST(Attendance, TypeMarkerTable) {
  const struct {
    bool tta, tlo, other;
    const char* list;
    const char* bill;
  } cases[] = {
      {false, false, false, "PA", " (PA)"},  {true, false, false, "TTA", " (TTA)"},
      {false, true, false, "TLO", " (TLO)"}, {true, true, false, "TLO", " (TLO)"},
      {false, false, true, "Other", ""},     {true, false, true, "Other", ""},
      {false, true, true, "Other", ""},      {true, true, true, "Other", ""},
  };
  // One object serves all rows; that works because each row sets all three flags.
  clsPROAttendance a;
  for (const auto& c : cases) {
    a.TimedTelephoneAttendance(c.tta);
    a.TimedLetterOut(c.tlo);
    a.Other(c.other);
    EXPECT_EQ(a.AttendanceTypeMarker(), c.list) << c.tta << c.tlo << c.other;
    EXPECT_EQ(a.AttendanceTypeMarker(true), c.bill) << c.tta << c.tlo << c.other;
    EXPECT_EQ(a.ReadProperty("AttendanceTypeMarker")->text, c.list);
  }
}

TEST(Attendance, StoresEveryFieldUnchecked) {
  clsPROAttendance a;
  a.Advocacy(true);
  a.Counsel(true);  // the editors keep only one; the class keeps both
  EXPECT_TRUE(a.Advocacy());
  EXPECT_TRUE(a.Counsel());
  // The time is neither padded nor checked, so "1:5" does not become "1:05". In the element the
  // colon is coded as %3A.
  a.TTime("1:5");
  EXPECT_EQ(a.TTime(), "1:5");
  EXPECT_EQ(a.XMLNode().SelectChild("ttime").Text(), "1%3A5");
  // Setting the ID leaves the include flag alone, so an entry can hold an ID while the flag still
  // reads False. Code that reads the ID has to test the flag itself.
  a.EnhancementUniqueID("ID9");
  EXPECT_FALSE(a.IncludeInEnhancements());
  EXPECT_EQ(a.EnhancementUniqueID(), "ID9");
  EXPECT_EQ(a.XMLNode().SelectChild("advocacy").Text(), "True");
}

// Notes count as present as soon as the text is not empty. Nothing is trimmed, so one space or a
// bare line break is enough.
TEST(Entries, ContainsNotesTable) {
  const struct {
    const char* notes;
    bool contains;
  } cases[] = {{"", false}, {" ", true}, {"see letter", true}, {"\r\n", true}};
  clsPROAttendance a;
  clsPRODocumentsItem d;
  clsPRODisbursement b;
  for (const auto& c : cases) {
    a.Notes(c.notes);
    d.Notes(c.notes);
    b.Notes(c.notes);
    EXPECT_EQ(a.ContainsNotes(), c.contains) << '"' << c.notes << '"';
    EXPECT_EQ(d.ContainsNotes(), c.contains);
    EXPECT_EQ(b.ReadProperty("ContainsNotes")->text, c.contains ? "True" : "False");
  }
}

// Amounts are kept as typed: "12.5" is not turned into "12.50", though its dot is coded as %2E in
// the element. An empty VAT stays empty and does not fall back to the "0.00" default.
TEST(Disbursement, MoneyPassesAsTextUnchanged) {
  clsPRODisbursement d;
  d.Amount("12.5");
  EXPECT_EQ(d.Amount(), "12.5");
  EXPECT_EQ(d.XMLNode().SelectChild("amount").Text(), "12%2E5");
  d.VAT("");
  EXPECT_EQ(d.VAT(), "");
  EXPECT_TRUE(d.WriteProperty("HBDisbursementType", "Court fees"));
  EXPECT_EQ(d.HBDisbursementType(), "Court fees");
}

// ------------------------------------------------------------------ steps

TEST(ChronologyStep, NewStepHasEmptyListsAndReadouts) {
  // The empty orderid reads as 0. The list elements are there from the start, and a list without
  // items reads out as "" with no stray line breaks.
  clsPROChronologyStep step;
  EXPECT_EQ(step.OrderID(), 0);
  EXPECT_TRUE(step.XMLDisbursementsNode());
  EXPECT_TRUE(step.XMLBulkProfitCostsItemsNode());
  EXPECT_EQ(step.DisbursementsCollection().size(), 0u);
  EXPECT_EQ(step.AttendancesCollection().size(), 0u);
  for (const char* r : {"DisbursementsReadout", "AttendancesReadout", "SuccessFeesReadout",
                        "BulkProfitCostsItemsReadout"})
    EXPECT_EQ(step.ReadProperty(r)->text, "") << r;
}

// Each item prints its description, a line break and its figures, and a blank line parts it from
// the next. A disbursement's VAT follows in brackets, so the court fee, whose VAT was never set,
// shows "100.00 (0.00)".
TEST(ChronologyStep, ReadoutsJoinItemsInOrderIDOrder) {
  clsPROChronologyStep step;
  auto court = step.AddDisbursement();
  court->Description("Court fee");
  court->Amount("100.00");
  auto counsel = step.AddDisbursement();
  counsel->Description("Counsel's fee");
  counsel->Amount("500.00");
  counsel->VAT("100.00");
  EXPECT_EQ(step.DisbursementsReadout(),
            "Court fee\r\n100.00 (0.00)\r\n\r\nCounsel's fee\r\n500.00 (100.00)");

  auto fee = step.AddSuccessFee();
  fee->Description("On costs");
  fee->BaseCosts("1000.00");
  EXPECT_EQ(step.SuccessFeesReadout(), "On costs\r\n1000.00");  // one item: no trailing breaks

  auto bulk = step.AddBulkProfitCostsItem();
  bulk->Description("Lump sum");
  // The amount was not set, so the readout shows the default "0.00".
  EXPECT_EQ(step.BulkProfitCostsItemsReadout(), "Lump sum\r\n0.00");
}

// The elements stand in the order 3, 1, 2, yet the readout runs a, b, c. The item without a time
// gains "0:00" on adoption, and a time is read alike whether its colon was stored plain or as %3A.
TEST(ChronologyStep, AttendancesReadoutFollowsOrderIDNotDocumentOrder) {
  XmlNode el = LoadXMLRoot(
      "<chronologystep><attendances>"
      "<attendance><orderid>3</orderid><description>c</description><ttime>00%3A30</ttime></attendance>"
      "<attendance><orderid>1</orderid><description>a</description><ttime>01:30</ttime></attendance>"
      "<attendance><orderid>2</orderid><description>b</description></attendance>"
      "</attendances></chronologystep>",
      "chronologystep");
  clsPROChronologyStep step(kAdopt, el);
  EXPECT_EQ(step.AttendancesReadout(), "a\r\n01:30\r\n\r\nb\r\n0:00\r\n\r\nc\r\n00:30");
  // AttendanceByOrderID goes by the stored number and finds "a", while Attendance(1) goes by
  // position and finds "c", the first in the document. An unknown OrderID gives a null pointer.
  EXPECT_EQ(step.AttendanceByOrderID(1)->Description(), "a");
  EXPECT_EQ(step.Attendance(1)->Description(), "c");
  EXPECT_EQ(step.AttendanceByOrderID(4), nullptr);
}

// Deleting does not renumber what is left, so 2 and 3 remain. The next item is numbered from the
// count, two items plus one, and gets 3 a second time. OrderIDs can therefore repeat, and the
// readout must list both items with that number instead of looking up one item per number.
TEST(ChronologyStep, AddAfterDeleteLeavesGapAndReadoutShowsEveryItem) {
  clsPROChronologyStep step;
  for (const char* d : {"one", "two", "three"}) step.AddAttendance()->Description(d);
  step.DeleteAttendance(1);
  step.AddAttendance()->Description("four");
  std::vector<long> ids;
  for (const auto& a : step.AttendancesCollection()) ids.push_back(a->OrderID());
  EXPECT_EQ(ids, (std::vector<long>{2, 3, 3}));
  EXPECT_EQ(step.AttendancesReadout(),
            "two\r\n0:00\r\n\r\nthree\r\n0:00\r\n\r\nfour\r\n0:00");
  // Counts the elements themselves, to show that the deletion reached the XML as well as the
  // collection.
  EXPECT_EQ(step.XMLAttendancesNode().Raw().select_nodes("attendance").size(), 3u);
  EXPECT_THROW(step.DeleteAttendance(4), std::out_of_range);
}

// The adopted step lacks two of its four lists, and its disbursement has nothing but an amount.
// Adoption fills in both levels, so later code can rely on each list and each default being
// present.
TEST(ChronologyStep, AdoptingAnOlderStepAddsItsMissingListsAndUpgradesItems) {
  XmlNode el = LoadXMLRoot(
      "<chronologystep><orderid>2</orderid><ddate>12%2F03%2F2011</ddate>"
      "<disbursements><disbursement><amount>5</amount></disbursement></disbursements>"
      "<attendances/></chronologystep>",
      "chronologystep");
  clsPROChronologyStep step(kAdopt, el);
  EXPECT_TRUE(step.XMLSuccessFeesNode());
  EXPECT_TRUE(step.XMLBulkProfitCostsItemsNode());
  EXPECT_EQ(step.dDate(), "12/03/2011");
  EXPECT_EQ(step.DDateSerial(), "20110312");
  ASSERT_EQ(step.DisbursementsCollection().size(), 1u);
  EXPECT_EQ(step.Disbursement(1)->VAT(), "0.00");
  // The missing description leaves an empty first line, and the amount prints as stored, "5" and
  // not "5.00".
  EXPECT_EQ(step.DisbursementsReadout(), "\r\n5 (0.00)");  // OrderID 0: still shown
  // Items added behind the step's back show after LoadElements.
  XmlNode extra = LoadXMLRoot("<successfee><orderid>1</orderid></successfee>", "successfee");
  // Appending to the element does not touch the step's collection, which still has no success fees
  // until LoadElements reads the XML again.
  step.XMLSuccessFeesNode().AppendChild(extra);
  EXPECT_EQ(step.SuccessFeesCollection().size(), 0u);
  step.LoadElements();
  ASSERT_EQ(step.SuccessFeesCollection().size(), 1u);
  EXPECT_EQ(step.SuccessFee(1)->BaseCosts(), "0.00");
  EXPECT_NE(step.XMLOutput().find("<bulkprofitcostsitems"), std::string::npos);
}

// Items live in the step's own element, so placing that element under another parent brings them
// along. The second step is built on the node that AppendChild returns, the one inside the holder.
TEST(ChronologyStep, ItemsAddedToADetachedStepTravelWithIt) {
  clsPROChronologyStep step;
  step.AddDisbursement()->Description("Fee");
  XmlNode holder = LoadXMLRoot("<chronologysteps/>", "chronologysteps");
  XmlNode placed = holder.AppendChild(step.XMLNode());
  clsPROChronologyStep adopted(kAdopt, placed);
  ASSERT_EQ(adopted.DisbursementsCollection().size(), 1u);
  EXPECT_EQ(adopted.Disbursement(1)->Description(), "Fee");
  EXPECT_EQ(adopted.Disbursement(1)->OrderID(), 1);
}

// ------------------------------------------------------------------ certificates

TEST(CertificateSet, AddAndDeleteKeepOrderIDs) {
  clsPROCertificateSet set;
  EXPECT_TRUE(set.CertificatesCollection().empty());
  EXPECT_EQ(set.AddCertificate()->OrderID(), 1);
  set.AddCertificate()->Name("second");
  set.AddCertificate()->Name("third");
  set.DeleteCertificate(2);
  std::vector<long> ids;
  for (const auto& c : set.CertificatesCollection()) ids.push_back(c->OrderID());
  EXPECT_EQ(ids, (std::vector<long>{1, 3}));
  EXPECT_EQ(set.CertificateByOrderID(2), nullptr);
  EXPECT_EQ(set.CertificateByOrderID(3)->Name(), "third");
  EXPECT_EQ(set.Certificate(2)->Index(), 2);
  EXPECT_NE(set.XMLOutput().find("<name>third</name>"), std::string::npos);
}

TEST(CertificateSet, AdoptedSetGainsSignatoryAndRendersCertificates) {
  XmlNode el = LoadXMLRoot(
      "<certificateset><certificates><certificate><orderid>1</orderid><text>I+certify</text>"
      "</certificate></certificates></certificateset>",
      "certificateset");
  clsPROCertificateSet set(kAdopt, el);
  EXPECT_EQ(set.Signatory(), "");
  EXPECT_TRUE(set.XMLNode().SelectChild("signatory"));
  ASSERT_EQ(set.CertificatesCollection().size(), 1u);
  EXPECT_EQ(set.Certificate(1)->Text(), "I certify");
  EXPECT_TRUE(set.Certificate(1)->XMLNode().SelectChild("name"));
}

// ------------------------------------------------------------------ sheet items

TEST(FrontBackSheetItem, TextOfSelfContainedKinds) {
  // Of these types, just the exact spelling "Text" gives back the stored text; "Spacer", "text"
  // and an unknown type read as "".
  const struct {
    const char* type;
    const char* stored;
    const char* text;
  } cases[] = {
      {"Text", "Double-click here to edit this item's text...", "Double-click here to edit this item's text..."},
      {"Text", "", ""},
      {"Spacer", "left over", ""},
      {"text", "lower case", ""},
      {"Nonsense", "x", ""},
  };
  clsPROFrontBackSheetItem item;
  for (const auto& c : cases) {
    item.ItemType(c.type);
    item.Text(c.stored);
    EXPECT_EQ(item.Text(), c.text) << c.type;
    EXPECT_EQ(item.ReadProperty("Text")->text, c.text) << c.type;
    // What was written stays in the element even when the type hides it, so "left over" is still
    // there behind a Spacer.
    EXPECT_EQ(XMLDecodeValue(item.XMLNode().SelectChild("text").Text()), c.stored);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The stamp counts seconds from the start of 01/01/2008, and an empty stamp counts as 0. 5097600
// is 59 whole days, which lands on 29/02/2008. Negative stamps round down to the day before, so -1
// is 23:59:59 on 31/12/2007 and not a negative time. The last two rows are the limits of a signed
// 32-bit number.
TEST(ActivityLogItem, StampDateAndTimeTable) {
  const struct {
    const char* stored;
    const char* date;
    const char* time;
  } cases[] = {
      {"", "01/01/2008", "00:00:00"},
      {"0", "01/01/2008", "00:00:00"},
      {"86399", "01/01/2008", "23:59:59"},
      {"86400", "02/01/2008", "00:00:00"},
      {"5097600", "29/02/2008", "00:00:00"},   // a leap day
      {"31622400", "01/01/2009", "00:00:00"},  // 2008 had 366 days
      {"-1", "31/12/2007", "23:59:59"},        // a clock set before 2008
      {"2147483647", "19/01/2076", "03:14:07"},
      {"-2147483648", "13/12/1939", "20:45:52"},
  };
  clsPROActivityLogItem item;
  for (const auto& c : cases) {
    // Writes the element directly, so the stamp can take any value without depending on the clock.
    item.XMLNode().SelectChild("stamp").SetText(c.stored);
    EXPECT_EQ(item.StampDate(), c.date) << c.stored;
    EXPECT_EQ(item.StampTime(), c.time) << c.stored;
  }
  // The item still holds the last row's stamp, so these reads by name expect the lowest 32-bit
  // value.
  EXPECT_EQ(item.ReadProperty("stampdate")->text, "13/12/1939");
  EXPECT_EQ(item.ReadProperty("StampTime")->text, "20:45:52");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// No keeps the present certificates and adds the new ones after them, Yes removes them first, and
// Cancel changes nothing and returns false. New certificates arrive in the source's OrderID order,
// not in its element order.
TEST(CertificateSet, LoadingAStandardSet) {
  clsPROCertificateSet standard;
  for (const char* n : {"A", "B", "C"}) {
    auto c = standard.AddCertificate();
    c->Name(n);
    c->Text(std::string("text of ") + n);
  }
  standard.Certificate(1)->OrderID(3);  // user order: C, B, A
  // Position 3 is still C, because changing an OrderID does not move an item within the
  // collection.
  standard.Certificate(3)->OrderID(1);
  const struct {
    MessageResult answer;
    bool loaded;
    std::vector<std::string> names;
  } cases[] = {
      {MessageResult::No, true, {"x", "y", "C", "B", "A"}},
      {MessageResult::Yes, true, {"C", "B", "A"}},
      {MessageResult::Cancel, false, {"x", "y"}},
  };
  for (const auto& c : cases) {
    testing::FakeContext fake;
    // The answer has to be queued before the load, which asks its question through the fake
    // message service.
    fake.messages.answers.push_back(c.answer);
    clsPROCertificateSet bill;
    bill.AddCertificate()->Name("x");
    bill.AddCertificate()->Name("y");
    EXPECT_EQ(LoadCertificateSet(bill, standard), c.loaded);
    // Exactly one question must have been asked; stopping here also guards the reads of shown[0]
    // below.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, "Would you like to remove any existing certificates before loading?");
    EXPECT_EQ(fake.messages.shown[0].title, "Remove Existing?");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::YesNoCancel);
    std::vector<std::string> names;
    std::vector<long> ids;
    for (const auto& cert : bill.CertificatesCollection()) {
      names.push_back(cert->Name());
      ids.push_back(cert->OrderID());
    }
    EXPECT_EQ(names, c.names);
    // Numbers must run from 1 without a gap. After No, x and y keep 1 and 2 and the loaded ones
    // become 3, 4 and 5 instead of bringing their own 1, 2 and 3.
    std::vector<long> expectIds;
    for (long i = 1; i <= static_cast<long>(names.size()); ++i) expectIds.push_back(i);
    EXPECT_EQ(ids, expectIds);
    // A has the highest OrderID in the source, so it is loaded last. After Cancel the last one is
    // y, which never had a text.
    EXPECT_EQ(bill.Certificate(static_cast<long>(names.size()))->Text(), c.loaded ? "text of A" : "");
  }
  EXPECT_EQ(standard.CertificatesCollection().size(), 3u);  // the source is untouched
}

}  // namespace
}  // namespace qv
