/*
 * Checks how work rows on a bill get their figures and wording once they have been laid out. The
 * fixture builds one part with a priced fee earner group, a fee earner and a party. Each test puts
 * hand-made rows in a holder, runs the completion pass for that kind of row, and compares either
 * fields or the dumped text. Creation and completion are separate steps, so a row's flags can be
 * altered between them, as the last test does.
 */
#include "generate/mdExportGenerateCompleteWorkRows.h"

#include <string>

#include "GenerationFixture.h"
#include "generate/ExportItemTypes.h"
#include "generate/mdExportGenerateItemCreationFunctions.h"
#include "model/entities/clsPROAttendance.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

class CompleteWorkRowsTest : public testing::GenerationTest {
 protected:
  void SetUp() override {
    part = builder.Part("Costs");
    // Group A's hourly rate prices half an hour at 120.00 x 0.5 = 60.00, and the rows of this
    // group are expected to come out marked CLS.
    group = builder.Group("A", "Partner", "120.00", true);
    auto rates = group->RateSetByPartUniqueID(part->UniqueID());
    rates->CallsRate("12.00");
    rates->LettersInRate("6.00");
    rates->LettersOutRate("12.00");
    feeEarner = builder.FeeEarner("JS", group);
    party = builder.Party(part, "Claimant");
    LayingOut(part);
  }

  std::shared_ptr<clsPROPart> part;
  std::shared_ptr<clsPROFeeEarnerGroup> group;
  std::shared_ptr<clsPROFeeEarner> feeEarner;
  std::shared_ptr<clsPROParty> party;
};

TEST_F(CompleteWorkRowsTest, PartyAttendanceTypes) {
  // The table fixes an order of precedence. Other wins whatever else is set; next, with separate
  // off, the type is TimedAttendances; then a letter out beats a telephone call, as the third case
  // shows; with no flag set the result is PersonalAttendances.
  struct Case {
    bool telephone, letterOut, other, separate;
    std::int32_t type;
  } cases[] = {
      {false, false, false, true, PartyAttendanceType::PersonalAttendances},
      {true, false, false, true, PartyAttendanceType::TimedTelephoneAttendances},
      {true, true, false, true, PartyAttendanceType::TimedLettersOut},
      {false, true, false, false, PartyAttendanceType::TimedAttendances},
      {true, false, true, false, PartyAttendanceType::OtherAttendances},
      {false, false, true, true, PartyAttendanceType::OtherAttendances},
  };
  auto attendance = builder.Attendance(party, feeEarner, "00:30", "Meeting");
  for (const auto& c : cases) {
    attendance->TimedTelephoneAttendance(c.telephone);
    attendance->TimedLetterOut(c.letterOut);
    attendance->Other(c.other);
    builder.Bill().SeparatePartyAttendanceTypes(c.separate);
    // A new holder and row per case keep the type set for one case from leaking into the next,
    // since the attendance itself is reused.
    clsPROExportItemHolder list;
    list.AddItem(NewItemPartyAttendance(engine, party, attendance));
    CompletePartyAttendances(engine, list, ExportDocument::Bill);
    const auto& row = *list.Item(1);
    EXPECT_EQ(row.PartyAttendanceType, c.type) << c.type;
    EXPECT_EQ(row.ProfitCosts.ToText(4), "60.0000");
    EXPECT_EQ(row.TTime, "00:30");
    EXPECT_TRUE(row.CLS);
  }
}

TEST_F(CompleteWorkRowsTest, CommunicationsReadouts) {
  auto counter = party->CommsCounterByFeeEarnerUniqueID(feeEarner->UniqueID());
  // Zero calls still give a readout with its text, but without time or profit costs. Three letters
  // in give 3 x 6.00 = 18.00 and nine minutes; two letters out give 2 x 12.00 = 24.00 and twelve
  // minutes.
  counter->Calls(0);
  counter->LettersIn(3);
  counter->LettersOut(2);
  clsPROExportItemHolder list;
  list.AddItem(NewItemCommsReadout(engine, party, group, CommsType::TelephoneCalls));
  list.AddItem(NewItemCommsReadout(engine, party, group, CommsType::LettersIn));
  list.AddItem(NewItemCommsReadout(engine, party, group, CommsType::LettersOut));
  // Without a group the row gets no text, time, money or CLS mark, and the pass must cope with the
  // null.
  list.AddItem(NewItemCommsReadout(engine, party, nullptr, CommsType::LettersOut));
  list.AddItem(NewItemCombinedCommsReadout(engine, party, group));
  CompleteCommsReadouts(engine, list, ExportDocument::Bill);
  CompleteCombinedCommsReadouts(engine, list, ExportDocument::Bill);
  EXPECT_EQ(Dump(list),
            "22 itCommsReadout ct=1 CLS NoRowBefore grp=\"A\" party=\"Claimant\" text=\"0 Telephone Calls (A)\"\n"
            "22 itCommsReadout ct=2 CLS NoRowBefore grp=\"A\" party=\"Claimant\" text=\"3 Letters In (A)\" "
            "time=\"00:09\" PC=18.0000\n"
            "22 itCommsReadout ct=3 CLS NoRowBefore grp=\"A\" party=\"Claimant\" text=\"2 Letters Out (A)\" "
            "time=\"00:12\" PC=24.0000\n"
            "22 itCommsReadout ct=3 NoRowBefore party=\"Claimant\"\n"
            "23 itCombinedCommsReadout grp=\"A\" party=\"Claimant\"\n");

  // The combined row stayed blank in the dump above because this setting was off. Completing the
  // same list again now fills it: 2 out + 3 in = 5 letters, and 24.00 + 18.00 = 42.00.
  builder.Bill().CombineCommunications(true);
  CompleteCombinedCommsReadouts(engine, list, ExportDocument::Bill);
  EXPECT_EQ(testing::DumpExportItem(*list.Item(5)),
            "23 itCombinedCommsReadout CLS grp=\"A\" party=\"Claimant\" "
            "text=\"Routine Letters Out and Letters In - 5 (2 + 3) (A)\" PC=42.0000");
}

TEST_F(CompleteWorkRowsTest, AnAttendanceWithoutAGroup) {
  auto attendance = builder.Attendance(builder.Step(part, "01/01/2010"), nullptr, "01:00", "Advice");
  attendance->TravelAndWaiting(true);
  clsPROExportItemHolder list;
  auto row = NewItemAttendance(engine, attendance, false);
  // CLS is set beforehand to prove that completion clears it when there is no group to justify it,
  // while Hide has to survive. The text and time are still filled in, but no profit costs.
  row->CLS = true;
  row->Hide = true;
  list.AddItem(row);
  CompleteAttendances(engine, list, ExportDocument::Bill);
  EXPECT_EQ(Dump(list), "7 itAttendance TW Hide att=\"Advice\" text=\"Advice 1 hr\" time=\"01:00\"\n");
}

}  // namespace
}  // namespace qv
