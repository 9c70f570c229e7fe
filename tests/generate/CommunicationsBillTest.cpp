// A party's communications counted for one fee earner, generated end to end:
// the three readouts, their combined form and the letters-and-e-mails wording.
#include <string>
#include <vector>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateBillInit.h"
#include "generate/mdExportGenerateCLSScheduleInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

// One communications row as the tests see it. The amount is text to four places, and equality by
// member lets whole lists be compared at once.
struct Row {
  std::string text, time, amount;
  bool operator==(const Row&) const = default;
};

// The test library finds this through the namespace of Row and uses it to print rows readably when
// a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "\"" << r.text << "\" " << r.time << " " << r.amount;
}

class CommunicationsBillTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    auto group = builder.Group("FE", "Fee Earner");
    for (const auto& rates : group->RateSetsCollection()) {
      rates->CallsRate("12.00");
      rates->LettersInRate("6.00");
      rates->LettersOutRate("12.00");
    }
    auto feeEarner = builder.FeeEarner("AB", group);
    auto party = builder.Party(part, "Claimant");
    // The counts go to the counter of the one fee earner set up above. They differ from each
    // other, so kinds mixed up with one another would show.
    for (const auto& counter : party->CommsCountersCollection()) {
      if (counter->FeeEarnerUniqueID() != feeEarner->UniqueID()) continue;
      counter->Calls(5);
      counter->LettersIn(4);
      counter->LettersOut(3);
    }
  }

  /// The visible rows that read as communications.
  std::vector<Row> CommunicationRows() {
    // A fatal assertion cannot be used in a function that returns a value, so a failed generation
    // is recorded and the reading goes on.
    EXPECT_TRUE(GenerateBill(engine, builder.Shared()));
    std::vector<Row> rows;
    for (const auto& item : engine.BillDocument.Items) {
      if (!item->Visible()) continue;
      const std::string& t = item->Text;
      // Rows are picked by wording, not by kind, so rows about timed communications, which can
      // contain the same words, have to be dropped by the check that follows.
      if (t.find("Letters") == std::string::npos && t.find("Telephone Calls") == std::string::npos) continue;
      if (t.find("Timed") != std::string::npos) continue;
      rows.push_back({t, item->TTime, item->ProfitCosts.ToText(4)});
    }
    return rows;
  }

  std::shared_ptr<clsPROPart> part;
};

TEST_F(CommunicationsBillTest, EachKindHasItsReadout) {
  // Amounts are count times rate: 3 at 12.00 make 36, 4 at 6.00 make 24 and 5 at 12.00 make 60.
  // The times work out at 6 minutes for a letter out or a call and 3 for a letter in.
  EXPECT_EQ(CommunicationRows(), (std::vector<Row>{{"3 Letters Out (FE)", "00:18", "36.0000"},
                                                   {"4 Letters In (FE)", "00:12", "24.0000"},
                                                   {"5 Telephone Calls (FE)", "00:30", "60.0000"}}));
}

TEST_F(CommunicationsBillTest, CombinedCommunicationsHideTheSingleReadouts) {
  builder.Bill().CombineCommunications(true);
  const std::vector<Row> rows = CommunicationRows();
  ASSERT_EQ(rows.size(), 1u);
  // One row takes the place of three: its text adds 3 + 4 + 5 = 12, and its amount 36 + 24 + 60 =
  // 120.
  EXPECT_EQ(rows[0].text, "Routine Letters Out, Letters In and Telephone Calls - 12 (3 + 4 + 5) (FE)");
  EXPECT_EQ(rows[0].amount, "120.0000");
}

TEST_F(CommunicationsBillTest, LettersAndEmailsWording) {
  builder.Bill().LettersAndEmails(true);
  const std::vector<Row> rows = CommunicationRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].text, "3 Letters / Emails Out (FE)");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Counts as a bill from elsewhere may store them: below nothing, not a
// number or beyond what a count holds, for two fee earners of one group.
// Each generates as the bill whose counts read as the counting keys keep
// them (none below 0), in the bill, its schedules and its CLS schedule, or
// says which entry it cannot work with.
class StoredCountsTest : public testing::GenerationTest {
 protected:
  // Texts rather than numbers, so that a case can store something that is no number or is too
  // large for one.
  struct Counts {
    std::string calls, lettersIn, lettersOut;
  };
  // What one run shows: the rows of each document and the message boxes. Equality takes in the
  // boxes, so two runs with the same rows but different messages differ.
  struct Generated {
    std::vector<Row> bill, schedules, clsSchedule;
    std::string boxes;
    bool operator==(const Generated&) const = default;
  };

  // The communication rows of a bill whose two counters store the texts
  // given (as written, in a file from elsewhere).
  Generated Generate(const Counts& first, const Counts& second, bool combine) {
    // A bill and, further down, an engine of its own for every call keep one run from reusing what
    // another generated.
    testing::BillBuilder b;
    b.Bill().CombineCommunications(combine);
    auto part = b.Part("Costs");
    part->IncludeInCLSSchedule(true);
    auto group = b.Group("FE", "Fee Earner", "100.00");
    group->CLSScheduleGroupUniqueID(group->UniqueID());
    for (const auto& rates : group->RateSetsCollection()) {
      rates->CallsRate("12.00");
      rates->LettersInRate("6.00");
      rates->LettersOutRate("12.00");
    }
    auto party = b.Party(part, "Claimant");
    // The loop tells the two sets apart by address, not by content, so equal counts still go to
    // different fee earners, the first to AB and the second to CD.
    for (const Counts* counts : {&first, &second}) {
      auto earner = b.FeeEarner(counts == &first ? "AB" : "CD", group);
      pugi::xml_node counter = party->CommsCounterByFeeEarnerUniqueID(earner->UniqueID())->XMLNode().Raw();
      // Written straight into the XML, past the counter's own setters, since the tests are about
      // texts that are already stored.
      counter.child("calls").text().set(counts->calls.c_str());
      counter.child("lettersin").text().set(counts->lettersIn.c_str());
      counter.child("lettersout").text().set(counts->lettersOut.c_str());
    }
    fakes.messages.shown.clear();
    GenerationEngine g;
    Generated out;
    // A failed generation leaves its lists empty. The schedule is tried even so, and boxes is read
    // after both attempts.
    if (GenerateBill(g, b.Shared())) {
      out.bill = Rows(g.BillDocument.Items);
      out.schedules = Rows(g.BillDocument.Schedules);
    }
    if (GenerateCLSSchedule(g, b.Shared())) out.clsSchedule = Rows(g.CLSScheduleDocument.Items);
    out.boxes = testing::Boxes(fakes);
    return out;
  }

  static std::vector<Row> Rows(const clsPROExportItemHolder& list) {
    std::vector<Row> rows;
    for (const auto& item : list) {
      if (!item->Visible() || (item->ItemType != itCommsReadout && item->ItemType != itCombinedCommsReadout)) continue;
      rows.push_back({item->Text, item->TTime, item->ProfitCosts.ToText(4)});
    }
    return rows;
  }
};

// Looks for a minus sign where a count or an amount would begin: at the start of the text, after
// the dash of a combined total, after the opening bracket or after a plus. An ordinary dash does
// not match: Calls - 5 passes, Calls - -5 is caught.
bool ReadsBelowNothing(const Row& row) {
  const std::string& t = row.text;
  return t.rfind('-', 0) == 0 || t.find("- -") != std::string::npos || t.find("(-") != std::string::npos ||
         t.find("+ -") != std::string::npos || row.amount.rfind('-', 0) == 0;
}

TEST_F(StoredCountsTest, CountsBelowNothingReadAsNone) {
  const struct {
    const char* name;
    Counts first, second;          // as stored
    Counts firstKept, secondKept;  // as the counting keys keep them
  } cases[] = {
      {"calls", {"-1", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
      {"letters in", {"0", "-1", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
      {"letters out", {"0", "0", "-1"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
      {"all three", {"-1", "-2", "-3"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
      {"the least whole number", {"-2147483648", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}},
      {"one below, two above", {"5", "-2", "1"}, {"0", "0", "0"}, {"5", "0", "1"}, {"0", "0", "0"}},
      {"a sum above nothing", {"5", "-2", "0"}, {"0", "0", "0"}, {"5", "0", "0"}, {"0", "0", "0"}},
      {"one fee earner below, one above", {"-1", "-1", "-1"}, {"3", "2", "1"}, {"0", "0", "0"}, {"3", "2", "1"}},
      {"both fee earners below", {"-4", "0", "2"}, {"-7", "0", "0"}, {"0", "0", "2"}, {"0", "0", "0"}},
      {"not a number", {"x", "-", "--1"}, {"1", "1", "1"}, {"0", "0", "0"}, {"1", "1", "1"}},
      {"a fraction below nothing", {"-0.4", "-0.6", "-1.5"}, {"1", "1", "1"}, {"0", "0", "0"}, {"1", "1", "1"}},
  };
  for (const bool combine : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (combine ? ", combined" : ", apart"));
      const Generated stored = Generate(c.first, c.second, combine);
      // Numbers below nothing, fractions included, and texts that are no number all read as 0, so
      // both bills must give the same rows and messages. A fee earner below nothing takes nothing
      // off the other's count: -1 beside 3 calls leaves 3.
      EXPECT_EQ(stored, Generate(c.firstKept, c.secondKept, combine));
      EXPECT_EQ(stored.boxes, "");
      for (const auto* rows : {&stored.bill, &stored.schedules, &stored.clsSchedule})
        for (const Row& row : *rows) EXPECT_FALSE(ReadsBelowNothing(row)) << row;
    }
  }
}

// The counts of the report: combined, the kinds counted above nothing alone
// are named and summed; apart, a count below nothing has no row.
TEST_F(StoredCountsTest, TheRowsOfCountsBelowNothing) {
  const Generated combined = Generate({"5", "-2", "0"}, {"0", "0", "0"}, true);
  // 5 calls at 12.00 make 60.00. The -2 letters in are left out rather than taking 12.00 off, and
  // with a single kind left the text has no bracketed sum.
  EXPECT_EQ(combined.bill, (std::vector<Row>{{"Routine Telephone Calls - 5 (FE)", "00:00", "60.0000"}}));
  EXPECT_EQ(combined.clsSchedule, combined.bill);
  EXPECT_EQ(Generate({"-1", "0", "0"}, {"0", "0", "0"}, true).bill, std::vector<Row>{});
  EXPECT_EQ(Generate({"-1", "0", "0"}, {"0", "0", "0"}, false).bill, std::vector<Row>{});
  // Calls of -1 and 2 add up as 0 + 2, giving 2 and 24.00 instead of 1 and 12.00. The 3 letters in
  // give 18.00 and 9 minutes.
  const Generated apart = Generate({"-1", "3", "0"}, {"2", "0", "0"}, false);
  EXPECT_EQ(apart.bill,
            (std::vector<Row>{{"3 Letters In (FE)", "00:09", "18.0000"}, {"2 Telephone Calls (FE)", "00:12", "24.0000"}}));
  EXPECT_EQ(apart.clsSchedule, apart.bill);
}

// A count beyond what the program works with, below nothing as above it,
// is said, naming its entry, and generates nothing.
TEST_F(StoredCountsTest, ACountBeyondTheRangeIsSaid) {
  for (const bool combine : {false, true}) {
    SCOPED_TRACE(combine ? "combined" : "apart");
    // One below the least 32-bit whole number, which the cases above still read as 0. Here the
    // bill is refused instead of the count being read as none.
    const Generated stored = Generate({"0", "-2147483649", "0"}, {"0", "0", "0"}, combine);
    EXPECT_EQ(stored.bill, std::vector<Row>{});
    EXPECT_EQ(stored.boxes.substr(0, stored.boxes.find("\r")),
              "Generation Error|The bill could not be generated: it holds a number too large to work with.");
    EXPECT_NE(stored.boxes.find("Fee Earner: AB\r\nField: Letters In\r\nText: -2147483649\n"), std::string::npos)
        << stored.boxes;
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A general enhancement linked to one attendance, generated end to end.
class GeneralEnhancementBillTest : public testing::GenerationTest {};

TEST_F(GeneralEnhancementBillTest, LinkedAttendanceIsEnhancedAndMarked) {
  auto part = builder.Part("Costs");
  part->Enhance(true);
  auto group = builder.Group("A", "Partner", "200.00");
  auto feeEarner = builder.FeeEarner("JS", group);
  auto step = builder.Step(part, "01/02/2010", "Advice");
  auto attendance = builder.Attendance(step, feeEarner, "01:30", "Attendance on client");
  auto enhancement = part->AddEnhancement();
  enhancement->Name("Complexity");
  enhancement->Rate("25");
  attendance->IncludeInEnhancements(true);
  attendance->EnhancementUniqueID(enhancement->UniqueID());

  ASSERT_TRUE(GenerateBill(engine, builder.Shared()));
  ExportItemPtr summary, enhanced;
  for (const auto& item : engine.BillDocument.Items) {
    if (!item->Visible()) continue;
    if (item->Text == "General Enhancement @ 25% Complexity") summary = item;
    if (item->Text.rfind("Attendance on client", 0) == 0) enhanced = item;
  }
  ASSERT_TRUE(summary) << Dump(engine.BillDocument.Items);
  // 1.5 hours at 200.00 are 300.00, and 25% of that is 75.00. The enhancement has a row of its
  // own, and the attendance keeps its 300.00.
  EXPECT_EQ(summary->ProfitCosts.ToText(2), "75.00");
  ASSERT_TRUE(enhanced);
  EXPECT_EQ(enhanced->ProfitCosts.ToText(2), "300.00");
  const std::string ending = " (A) Complexity";
  // With a shorter text the unsigned subtraction below would wrap round and substr would throw.
  ASSERT_GE(enhanced->Text.size(), ending.size());
  EXPECT_EQ(enhanced->Text.substr(enhanced->Text.size() - ending.size()), ending) << enhanced->Text;
}

}  // namespace
}  // namespace qv
