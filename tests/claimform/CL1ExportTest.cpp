/*
 * Fills bills in memory, exports them to a claim form and checks the result in the form itself, in
 * the written file and after a trip back through the import. Many tests share the Export fixture:
 * its builder fills the bill, Run exports it, and the form is then read. CountsBill does the same
 * for tests that write raw counts and compare files, and ContentOf turns a form into sets of text
 * so that two forms with different identifiers can be compared. The order matters throughout: the
 * bill is filled first, and the answer to a message box is queued before the export that asks for
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "claimform/ClaimFormSupport.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Export.h"
#include "claimform/mdCL1Import.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"
#include "support/BillBuilder.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;
using testing::TempFolder;

// Each test, and each case of a looped test, makes its own, so the form and the map start empty.
// The fakes are declared first, which has them built before the bill and the form and destroyed
// after both.
struct Export {
  FakeContext fakes;
  BillBuilder b;
  clsCL1Form form;
  CL1ExportIdMap map;
  // Fills form and map in place from the bill as it stands at this moment, so a test must finish
  // the bill before calling it.
  void Run() { ExportCL1(b.Bill(), form, map); }
};

// A group keeps its rates in one rate set per part, found by the part's identifier. The result is
// used without a check, so the group must already have a rate set for that part.
void SetHourlyRate(const std::shared_ptr<clsPROFeeEarnerGroup>& group, const std::shared_ptr<clsPROPart>& part,
                   const std::string& rate) {
  group->RateSetByPartUniqueID(part->UniqueID())->HourlyRate(rate);
}

// The words go wherever they stand and in any letter case, not just at the start. "Within the"
// holds the same letters but has no space after them, and stays whole.
TEST(CL1Export, CourtLosesEveryInThe) {
  struct Case {
    const char* court;
    const char* name;
  };
  // In the second case "In The " goes from the front and "in the " from the middle, which leaves
  // "High Court Strand" with single spaces.
  for (const Case& c : std::vector<Case>{{"IN THE LEEDS COUNTY COURT", "LEEDS COUNTY COURT"},
                                         {"In The High Court in the Strand", "High Court Strand"},
                                         {"IN THE ", ""},
                                         {"Within the", "Within the"},
                                         {"", ""}}) {
    Export t;
    t.b.Bill().Court(c.court);
    t.Run();
    EXPECT_EQ(t.form.CaseInformation->NameOfCourt(), c.name) << c.court;
  }
}

// The items are added in one order and expected in another: the form numbers them by date, and the
// code of each follows from where the bill holds it and from its flags.
TEST(CL1Export, HeaderAndTimeItemsCodesAndDates) {
  Export t;
  auto part = t.b.Part("Part 1");
  auto group = t.b.Group("A", "Partner", "100.00");
  auto fe = t.b.FeeEarner("JS", group);
  t.b.Bill().Notes("Notes");
  t.b.Bill().Narrative("Line 1\r\nLine 2");
  auto step = t.b.Step(part, "15/03/2009");
  // The attendance has no date of its own (01/01/1700), so it takes the step's and comes out as
  // 15/03/09. The advocacy flag makes its code HOT; the next one, under the same step without the
  // flag, is AOT.
  t.b.Attendance(step, fe, "01:00", "Hearing", "01/01/1700")->Advocacy(true);
  t.b.Attendance(step, fe, "00:30", "Two\r\nlines", "01/01/1700");
  auto party = t.b.Party(part, "Client");
  // A party has no date to lend, so this attendance and the one with an empty date both become
  // 31/12/29, the claim form's mark for undated work.
  t.b.Attendance(party, fe, "00:12", "Undated", "01/01/1700");
  t.b.Attendance(party, fe, "00:06", "Counsel", "14/03/2009")->Counsel(true);
  t.b.Attendance(party, fe, "00:06", "Empty date", "");
  t.b.DocumentsItem(part, fe, "00:18", "Perusal", "01/02/2008");
  // An attendance held by the part itself, not by a step or a party, is coded DBL.
  t.b.Attendance(part, fe, "00:24", "Other work", "02/02/2008");
  t.Run();

  EXPECT_EQ(t.form.Version(), "1.1.1");
  EXPECT_EQ(t.form.FormType(), "Claim1");
  EXPECT_EQ(t.form.Notes(), "Notes");
  EXPECT_EQ(t.form.DetailsOfWork->DetailsOfCase(), "Line 1\r\nLine 2");

  // The defaulted comparison covers every field, so a row matches only if its number, date, code,
  // text and time all do.
  struct Row {
    long orderID;
    std::string date, code, description, time;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const auto& item : t.form.ScheduleOfTimeItemsInUserOrder())
    rows.push_back({item->OrderID(), item->dDate(), item->Code(), item->Description(), item->TTime()});
  // Undated rows come last, after those of 2009. Rows with the same date stand in the order in
  // which the bill was given them. The line break in "Two\r\nlines" is kept, unlike that of a
  // disbursement's description.
  const std::vector<Row> expected{{1, "01/02/08", "DOT", "Perusal", "00:18"},
                                  {2, "02/02/08", "DBL", "Other work", "00:24"},
                                  {3, "14/03/09", "ACO", "Counsel", "00:06"},
                                  {4, "15/03/09", "HOT", "Hearing", "01:00"},
                                  {5, "15/03/09", "AOT", "Two\r\nlines", "00:30"},
                                  {6, "31/12/29", "AOT", "Undated", "00:12"},
                                  {7, "31/12/29", "AOT", "Empty date", "00:06"}};
  // A wrong count must end the test here, since the loop below indexes both lists by the same
  // number.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(rows[i] == expected[i]) << i << " " << rows[i].code;
  // One part means one copy of the group and of its fee earner, so every item must point at the
  // form's first fee earner.
  for (const auto& item : t.form.ScheduleOfTimeItemsCollection())
    EXPECT_EQ(item->FeeEarnerUniqueID(), t.form.FeeEarner(1)->UniqueID());
}

// A part shares the copy of the part before it when their rates are the same text; otherwise a new
// copy starts. So 100, 200, 100 makes three copies, the third part not going back to the first's,
// and "100.00" and "100.0" make two although they are equal as numbers.
TEST(CL1Export, GroupCopiesFollowTheRatesOfEachPart) {
  struct Case {
    std::vector<std::string> rates;  // hourly rate per part
    std::size_t groups;
  };
  for (const Case& c : std::vector<Case>{{{"100.00", "200.00", "100.00"}, 3},
                                         {{"100.00", "100.00"}, 1},
                                         {{"100.00", "100.00", "200.00"}, 2},
                                         {{"100.00", "100.0"}, 2}}) {
    Export t;
    std::vector<std::shared_ptr<clsPROPart>> parts;
    // The parts are made before the group because SetHourlyRate needs the group's rate set for
    // each of them.
    for (std::size_t i = 0; i < c.rates.size(); ++i) parts.push_back(t.b.Part());
    auto group = t.b.Group("A");
    auto js = t.b.FeeEarner("JS", group);
    // AB does no work but is copied along with the group, which is why twice as many fee earners
    // as groups are expected.
    auto ab = t.b.FeeEarner("AB", group);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SetHourlyRate(group, parts[i], c.rates[i]);
      auto party = t.b.Party(parts[i], "Client");
      auto counter = party->CommsCounterByFeeEarnerUniqueID(js->UniqueID());
      counter->Calls(1);
      counter->LettersIn(2);
      // The number differs from part to part, so a part that is dropped while another is counted
      // twice changes the total.
      counter->LettersOut(static_cast<long>(i + 1));
      t.b.Attendance(party, js, "00:06");
    }
    t.Run();
    ASSERT_EQ(t.form.FeeEarnerGroupsCollection().size(), c.groups);
    ASSERT_EQ(t.form.FeeEarnersCollection().size(), 2 * c.groups);
    // The counts are spread over the copies of JS, so only their sum can be compared with the
    // bill. AB's copies should add nothing.
    long calls = 0, lettersIn = 0, lettersOut = 0;
    for (const auto& fe : t.form.FeeEarnersCollection()) {
      calls += fe->Calls();
      lettersIn += fe->LettersIn();
      lettersOut += fe->LettersOut();
    }
    // For three parts that is 3 calls, 6 letters in and 1 + 2 + 3 = 6 letters out.
    const long n = static_cast<long>(parts.size());
    EXPECT_EQ(calls, n);
    EXPECT_EQ(lettersIn, 2 * n);
    EXPECT_EQ(lettersOut, n * (n + 1) / 2);
    // Each part's time item points at that part's copy of JS, priced at
    // that part's rate.
    std::multiset<std::string> itemRates, partRates(c.rates.begin(), c.rates.end());
    for (const auto& item : t.form.ScheduleOfTimeItemsCollection()) {
      // The item must find its fee earner through the identifier it carries before the reference
      // can be read.
      ASSERT_TRUE(item->FeeEarner());
      EXPECT_EQ(item->FeeEarner()->Reference(), "JS");
      itemRates.insert(item->FeeEarnerGroup()->HourlyRate());
    }
    // Compared as multisets, so the order of the items does not matter but a rate used by two
    // parts must appear twice.
    EXPECT_EQ(itemRates, partRates);
  }
}

TEST(CL1Export, CounselEnhancementsAndDisbursements) {
  Export t;
  auto part = t.b.Part();
  // This switch overrules the attendance below, which asks to be enhanced and names an
  // enhancement: the exported item has neither the flag nor the identifier.
  part->Enhance(false);
  auto counsel = t.b.Bill().AddCounsel();
  counsel->Name("Mr Y");
  counsel->VAT(true);
  auto enhancement = part->AddEnhancement();
  enhancement->Name("Urgency");
  enhancement->Rate("25");
  auto fe = t.b.FeeEarner("JS", t.b.Group("A"));
  auto party = t.b.Party(part, "Client");
  auto a = t.b.Attendance(party, fe, "00:06");
  a->IncludeInEnhancements(true);
  a->EnhancementUniqueID(enhancement->UniqueID());
  // The line break in the description becomes a single space in the form.
  auto d = t.b.Disbursement(party, "100.00", "20.00", "Counsel's fee\r\nfor the hearing");
  d->Counsel(true);
  // This is the bill's identifier for the counsel. The form gives its own, so the export has to
  // translate it, which is checked against the form's counsel below.
  d->CounselUniqueID(counsel->UniqueID());
  t.Run();

  ASSERT_EQ(t.form.CounselCollection().size(), 1u);
  EXPECT_EQ(t.form.Counsel(1)->Name(), "Mr Y");
  EXPECT_TRUE(t.form.Counsel(1)->VAT());
  ASSERT_EQ(t.form.EnhancementsCollection().size(), 1u);
  EXPECT_EQ(t.form.Enhancement(1)->Name(), "Urgency");
  EXPECT_EQ(t.form.Enhancement(1)->Rate(), "25");
  // The part does not enhance: the item is not included.
  EXPECT_FALSE(t.form.ScheduleOfTimeItem(1)->IncludeInEnhancements());
  EXPECT_EQ(t.form.ScheduleOfTimeItem(1)->EnhancementUniqueID(), "");
  ASSERT_EQ(t.form.DisbursementsCollection().size(), 1u);
  const auto& out = t.form.Disbursement(1);
  EXPECT_EQ(out->Description(), "Counsel's fee for the hearing");
  EXPECT_EQ(out->Amount(), "100.00");
  EXPECT_EQ(out->VAT(), "20.00");
  EXPECT_TRUE(out->Counsel());
  EXPECT_EQ(out->CounselUniqueID(), t.form.Counsel(1)->UniqueID());
  // A party's disbursement has no date to take and is left empty here, not given the 31/12/29 that
  // undated time items get.
  EXPECT_EQ(out->DateOfWork(), "");
}

// The bill holds the cases where the export has to work something out, such as an undated
// attendance under an undated step and a counter, and none of it may be written back.
TEST(CL1Export, LeavesTheBillUnchanged) {
  Export t;
  auto part = t.b.Part();
  auto fe = t.b.FeeEarner("JS", t.b.Group("A", "", "90.00"));
  auto party = t.b.Party(part, "Client");
  party->CommsCounterByFeeEarnerUniqueID(fe->UniqueID())->Calls(4);
  t.b.Attendance(party, fe, "00:06", "x", "03/04/2010");
  t.b.Attendance(t.b.Step(part, "01/01/1700"), fe, "00:06");
  // Taken after the bill is complete, so any difference found later comes from the export alone.
  const std::string before = t.b.Bill().XMLOutput();
  t.Run();
  EXPECT_EQ(t.b.Bill().XMLOutput(), before);
}

// The answer decides only whether the file is opened. The export saves the file and returns true
// for Yes and No alike.
TEST(CL1Export, FileSavedAskedAndOpened) {
  struct Case {
    MessageResult answer;
    bool opened;
  };
  for (const Case& c : std::vector<Case>{{MessageResult::Yes, true}, {MessageResult::No, false}}) {
    Export t;
    TempFolder folder;
    t.b.Part();
    // The \t is a tab character, so the file name holds one, and it must reach the writer and the
    // opener unchanged.
    const std::string path = folder / "tab\there.cl1";
    t.fakes.messages.answers.push_back(c.answer);
    EXPECT_TRUE(ExportCL1File(t.b.Bill(), path, t.form, t.map));
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text, "Export is complete. Would you like to launch the new CL1 file?");
    EXPECT_EQ(t.fakes.messages.shown[0].title, "Export Complete");
    EXPECT_EQ(t.fakes.platform.opened, c.opened ? std::vector<std::string>{path} : std::vector<std::string>{});
    // Read into a new form from the disk, so the check does not rest on what the exporting form
    // still holds in memory.
    clsCL1Form reread;
    EXPECT_TRUE(reread.LoadXML(path));
    EXPECT_EQ(reread.Version(), "1.1.1");
  }
}

/// A bill of one part and one fee earner, with the counters of two parties
/// for them, and where its claim form is written.
struct CountsBill {
  FakeContext fakes;
  BillBuilder b;
  TempFolder folder;
  // Members are initialised in the order they are declared, and each one from here on uses those
  // above it: the part needs the builder, the fee earner's group is made after the part, and the
  // counters need both.
  std::shared_ptr<clsPROPart> part = b.Part("Costs");
  std::shared_ptr<clsPROFeeEarner> fe = b.FeeEarner("AB", b.Group("A", "Partner", "100.00"));
  std::shared_ptr<clsPROCommsCounter> first = b.Party(part, "Claimant")->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
  std::shared_ptr<clsPROCommsCounter> second =
      b.Party(part, "Defendant")->CommsCounterByFeeEarnerUniqueID(fe->UniqueID());
  std::string path = folder / "claim.cl1";
};

// A party's calls and letters are counted in the claim form as the bill
// counts them, a count stored below 0 (by a bill from elsewhere) as none:
// the file written is byte for byte the one written from the bill whose
// counts are stored as the bill reads them, and holds no count below 0. A
// count beyond any count writes no file, and the box names the entry, as
// the bill's generation does.
TEST(CL1Export, CountsAreWrittenAsTheBillCountsThem) {
  // Kept as text, because the test is about what is stored, including numbers that no count can
  // hold.
  struct Counts {
    std::string calls, lettersIn, lettersOut;
  };
  // Each count is raised to 0 before the parties are added together. In the mixed case calls of -5
  // and 5 give 0 + 5 = 5, where adding first would give 0.
  const struct {
    const char* name;
    Counts first, second;          // two parties of one fee earner, as stored
    Counts firstRead, secondRead;  // as the bill reads them
    std::string calls;             // what the form then says of the fee earner's calls
  } cases[] = {
      {"as the program writes them", {"5", "2", "1"}, {"3", "0", "4"}, {"5", "2", "1"}, {"3", "0", "4"}, "8"},
      {"calls below nothing", {"-5", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, "0"},
      {"letters in below nothing", {"0", "-4", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, "0"},
      {"all three below nothing", {"-1", "-2", "-3"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, "0"},
      {"mixed across the two parties", {"-5", "-1", "2"}, {"5", "3", "-2"}, {"0", "0", "2"}, {"5", "3", "0"}, "5"},
      {"the least whole number", {"-2147483648", "0", "0"}, {"7", "0", "0"}, {"0", "0", "0"}, {"7", "0", "0"}, "7"},
      {"the most a count holds", {"2147483647", "0", "0"}, {"0", "0", "0"}, {"2147483647", "0", "0"},
       {"0", "0", "0"}, "2147483647"},
  };
  // Writes the elements directly, past the counter's own setters. They must already exist: pugixml
  // ignores a text set on a missing node, and the case would then test nothing.
  const auto set = [](clsPROCommsCounter& counter, const Counts& counts) {
    pugi::xml_node node = counter.XMLNode().Raw();
    node.child("calls").text().set(counts.calls.c_str());
    node.child("lettersin").text().set(counts.lettersIn.c_str());
    node.child("lettersout").text().set(counts.lettersOut.c_str());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountsBill b;
    // Uses a new form and map each time, so the second export adds nothing to the first. Both
    // write to the same path, so the text is returned before it can be overwritten.
    const auto written = [&] {
      clsCL1Form form;
      CL1ExportIdMap map;
      b.fakes.messages.answers = {MessageResult::No};
      EXPECT_TRUE(ExportCL1File(b.b.Bill(), b.path, form, map));
      return TempFolder::Get(b.path);
    };
    set(*b.first, c.first);
    set(*b.second, c.second);
    // The file must be read back before the next call of written replaces it.
    const std::string stored = written();
    clsCL1Form reread;
    ASSERT_TRUE(reread.LoadXML(b.path));
    ASSERT_EQ(reread.FeeEarnersCollection().size(), 1u);
    // Reads the element's text as it stands in the file, so that a reading getter cannot hide a
    // number below 0.
    EXPECT_EQ(reread.FeeEarner(1)->GetRaw("calls"), c.calls);
    EXPECT_EQ(stored.find("<calls>-"), std::string::npos);
    EXPECT_EQ(stored.find("<lettersin>-"), std::string::npos);
    EXPECT_EQ(stored.find("<lettersout>-"), std::string::npos);
    set(*b.first, c.firstRead);
    set(*b.second, c.secondRead);
    EXPECT_EQ(stored, written());
  }

  // Beyond any count, below nothing or above: no file, and the box of the
  // bill's generation.
  for (const char* beyond : {"-2147483649", "2147483648"}) {
    SCOPED_TRACE(beyond);
    CountsBill b;
    b.first->XMLNode().Raw().child("lettersin").text().set(beyond);
    clsCL1Form form;
    CL1ExportIdMap map;
    // Yes is queued so that an offer to open the file, if it were made, would show up in the list
    // of opened files.
    b.fakes.messages.answers = {MessageResult::Yes};
    EXPECT_FALSE(ExportCL1File(b.b.Bill(), b.path, form, map));
    // The folder is empty, so the export stopped before it left even part of a file.
    EXPECT_EQ(b.folder.Names(), "");
    EXPECT_TRUE(b.fakes.platform.opened.empty());
    ASSERT_EQ(b.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(b.fakes.messages.shown[0].title, "Generation Error");
    EXPECT_EQ(b.fakes.messages.shown[0].text,
              std::string("The bill could not be generated: it holds a number too large to work with.\r\n\r\n"
                          "Part: Costs\r\nParty: Claimant\r\nFee Earner: AB\r\nField: Letters In\r\nText: ") +
                  beyond);
  }
}

// The folder in the path does not exist, so saving fails. Other boxes may appear, but not the one
// offering to open the file, although a Yes is waiting for it.
TEST(CL1Export, UnwritableFileStopsAfterFileNotSaved) {
  Export t;
  t.b.Part();
  t.fakes.messages.answers.push_back(MessageResult::Yes);
  EXPECT_FALSE(ExportCL1File(t.b.Bill(), "/nonexistent-folder/x/claim.cl1", t.form, t.map));
  for (const auto& shown : t.fakes.messages.shown) EXPECT_NE(shown.title, "Export Complete");
  EXPECT_TRUE(t.fakes.platform.opened.empty());
}

// What a claim form says about the work, as sets that do not depend on the
// claim form's own identifiers.
struct FormContent {
  // Multisets keep repeats, so two equal copies of a group still count as two.
  std::multiset<std::string> groups, feeEarners, counsel, enhancements, disbursements, timeItems;
  bool operator==(const FormContent&) const = default;
};

// Joins the fields of each entry into one line of text. Identifiers are replaced by what they
// point to, such as a counsel's name, because each export gives its own.
FormContent ContentOf(const clsCL1Form& form) {
  FormContent c;
  for (const auto& g : form.FeeEarnerGroupsCollection())
    c.groups.insert(g->Reference() + "|" + g->Name() + "|" + g->HourlyRate() + "|" + g->CallsRate() + "|" +
                    g->LettersInRate() + "|" + g->LettersOutRate() + "|" + g->AdvocacyRate() + "|" +
                    g->CounselRate() + "|" + g->TravelAndWaitingRate() + "|" + (g->Enhance() ? "E" : "-") +
                    g->EnhancementRate());
  // A fee earner without a group gets "?" in place of the rate, so a lost link shows as a
  // difference.
  for (const auto& f : form.FeeEarnersCollection())
    c.feeEarners.insert(f->Reference() + "|" + (f->Group() ? f->Group()->HourlyRate() : "?") + "|" +
                        std::to_string(f->Calls()) + "|" + std::to_string(f->LettersIn()) + "|" +
                        std::to_string(f->LettersOut()));
  for (const auto& x : form.CounselCollection()) c.counsel.insert(x->Name() + (x->VAT() ? "|VAT" : ""));
  for (const auto& e : form.EnhancementsCollection()) c.enhancements.insert(e->Name() + "|" + e->Rate());
  // The name is given only if the item is marked as counsel's and its identifier finds one; if
  // either fails the line has "-".
  for (const auto& d : form.DisbursementsCollection()) {
    const auto counsel = form.CounselByUniqueID(d->CounselUniqueID());
    c.disbursements.insert(d->Description() + "|" + d->Amount() + "|" + d->VAT() + "|" +
                           (d->Counsel() && counsel ? counsel->Name() : "-"));
  }
  // The claim is taken to four decimals, so a change smaller than a penny shows. The description
  // is not part of the line.
  for (const auto& i : form.ScheduleOfTimeItemsCollection()) {
    const auto enhancement = form.EnhancementByUniqueID(i->EnhancementUniqueID());
    c.timeItems.insert(i->dDate() + "|" + i->Code() + "|" + i->TTime() + "|" + i->FeeEarnerReference() + "|" +
                       (i->Advocacy() ? "A" : "-") + (i->Counsel() ? "C" : "-") + (i->Travel() ? "T" : "-") +
                       (i->Waiting() ? "W" : "-") + (i->IncludeInEnhancements() ? "E" : "-") + "|" +
                       (enhancement ? enhancement->Name() : "") + "|" + i->Claim().ToText(4));
  }
  return c;
}

// Compares the two claim forms rather than the two bills, since the import arranges the work in
// its own way, for example with all calls and letters under one party.
TEST(CL1RoundTrip, ExportImportExportKeepsTheClaim) {
  FakeContext fakes;
  BillBuilder b;
  auto part = b.Part("Part 1");
  part->Enhance(true);
  auto partner = b.Group("A", "Partner", "200.00", true);
  auto assistant = b.Group("C", "Assistant", "110.00", true);
  for (const auto& set : partner->RateSetsCollection()) {
    set->CallsRate("20.00");
    set->AdvocacyRate("250.00");
    set->TravelAndWaitingRate("90.00");
  }
  // The import stores a percentage with two decimals. A rate entered as "10" would come back as
  // "10.00" and differ as text.
  partner->Enhance(true);
  partner->EnhancementRate("10.00");  // as the program's boxes store them
  auto js = b.FeeEarner("JS", partner);
  auto ab = b.FeeEarner("AB", assistant);
  auto counsel = b.Bill().AddCounsel();
  counsel->Name("Miss X");
  counsel->VAT(true);
  auto complexity = part->AddEnhancement();
  complexity->Name("Complexity");
  complexity->Rate("50.00");
  auto step = b.Step(part, "15/03/2009", "Hearing");
  auto hearing = b.Attendance(step, js, "02:00", "Hearing");
  hearing->Advocacy(true);
  hearing->IncludeInEnhancements(true);
  hearing->EnhancementUniqueID(complexity->UniqueID());
  b.Attendance(step, ab, "00:30", "Waiting")->TravelAndWaiting(true);
  auto fee = b.Disbursement(step, "500.00", "100.00", "Counsel's fee");
  fee->Counsel(true);
  fee->CounselUniqueID(counsel->UniqueID());
  auto client = b.Party(part, "Client");
  b.Attendance(client, js, "00:36", "Conference", "14/03/2009")->Counsel(true);
  b.Attendance(client, ab, "00:12", "Undated call");
  // The import moves these counts to its Communications party, so they must survive as totals for
  // each fee earner.
  client->CommsCounterByFeeEarnerUniqueID(js->UniqueID())->Calls(3);
  client->CommsCounterByFeeEarnerUniqueID(ab->UniqueID())->LettersOut(7);
  b.Disbursement(client, "12.50", "0.00", "Copying\r\ncharges");
  b.DocumentsItem(part, ab, "01:06", "Perusal", "01/02/2009");
  auto courtFee = part->AddOtherDisbursement();
  courtFee->Amount("40.00");
  courtFee->VAT("8.00");
  courtFee->Description("Court fee");

  clsCL1Form first;
  CL1ExportIdMap firstMap;
  ExportCL1(b.Bill(), first, firstMap);

  // A separate bill with one part and no groups yet, so everything in the second form comes from
  // the import.
  BillBuilder imported;
  auto importedPart = imported.Part("Part 1");
  CL1ImportIdMap importMap;
  ImportCL1(first, imported.Bill(), *importedPart, importMap);

  clsCL1Form second;
  CL1ExportIdMap secondMap;
  ExportCL1(imported.Bill(), second, secondMap);

  const FormContent a = ContentOf(first), c = ContentOf(second);
  // Checked list by list, so a failure names the kind of entry that changed.
  EXPECT_EQ(a.groups, c.groups);
  EXPECT_EQ(a.feeEarners, c.feeEarners);
  EXPECT_EQ(a.counsel, c.counsel);
  EXPECT_EQ(a.enhancements, c.enhancements);
  EXPECT_EQ(a.disbursements, c.disbursements);
  EXPECT_EQ(a.timeItems, c.timeItems);
  // The bill has four attendances and one documents item. The number keeps two forms that both
  // lost their items from passing as equal.
  EXPECT_EQ(a.timeItems.size(), 5u);
  // The import puts "IN THE " before the court and the export takes it off again, so the name must
  // not grow.
  EXPECT_EQ(second.CaseInformation->NameOfCourt(), first.CaseInformation->NameOfCourt());
}

}  // namespace
}  // namespace qv
