// A party's communications counted for one fee earner, generated end to end:
// the three readouts, their combined form and the letters-and-e-mails wording.
#include <string>
#include <vector>

#include "GenerationFixture.h"
#include "generate/mdExportGenerateBillInit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

struct Row {
  std::string text, time, amount;
  bool operator==(const Row&) const = default;
};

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
    for (const auto& counter : party->CommsCountersCollection()) {
      if (counter->FeeEarnerUniqueID() != feeEarner->UniqueID()) continue;
      counter->Calls(5);
      counter->LettersIn(4);
      counter->LettersOut(3);
    }
  }

  /// The visible rows that read as communications.
  std::vector<Row> CommunicationRows() {
    EXPECT_TRUE(GenerateBill(engine, builder.Shared()));
    std::vector<Row> rows;
    for (const auto& item : engine.BillDocument.Items) {
      if (!item->Visible()) continue;
      const std::string& t = item->Text;
      if (t.find("Letters") == std::string::npos && t.find("Telephone Calls") == std::string::npos) continue;
      if (t.find("Timed") != std::string::npos) continue;
      rows.push_back({t, item->TTime, item->ProfitCosts.ToText(4)});
    }
    return rows;
  }

  std::shared_ptr<clsPROPart> part;
};

TEST_F(CommunicationsBillTest, EachKindHasItsReadout) {
  EXPECT_EQ(CommunicationRows(), (std::vector<Row>{{"3 Letters Out (FE)", "00:18", "36.0000"},
                                                   {"4 Letters In (FE)", "00:12", "24.0000"},
                                                   {"5 Telephone Calls (FE)", "00:30", "60.0000"}}));
}

TEST_F(CommunicationsBillTest, CombinedCommunicationsHideTheSingleReadouts) {
  builder.Bill().CombineCommunications(true);
  const std::vector<Row> rows = CommunicationRows();
  ASSERT_EQ(rows.size(), 1u);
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
  EXPECT_EQ(summary->ProfitCosts.ToText(2), "75.00");
  ASSERT_TRUE(enhanced);
  EXPECT_EQ(enhanced->ProfitCosts.ToText(2), "300.00");
  const std::string ending = " (A) Complexity";
  ASSERT_GE(enhanced->Text.size(), ending.size());
  EXPECT_EQ(enhanced->Text.substr(enhanced->Text.size() - ending.size()), ending) << enhanced->Text;
}

}  // namespace
}  // namespace qv
