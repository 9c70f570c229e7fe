/*
 * Puts eleven editor windows through the same five tests, using a table in which each EditorCase
 * supplies the functions that differ between them. A test makes a new CaseWorkBill, seeds a list,
 * opens an editor on a position in it, changes the controls and emits the click of Save or Cancel.
 * It then reads the stored properties back by name. The change and expected functions of a case
 * belong together: a property named in expected must end with that value, and one not named must
 * keep what it had.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <map>
#include <sstream>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oEnhancementsBox.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oTimeBox.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmSuccessFeeEdit.h"
#include "dialogs/frmTimedWorkEdit.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::Dump;
using testing::Read;

using Entries = std::vector<std::shared_ptr<StoredObject>>;
using Values = std::map<std::string, std::string>;

// Turns a list of a specific entry type into one of base pointers, in the same order. Only the
// pointers are copied, so a change made by an editor is seen through the result.
template <class T>
Entries AsEntries(const std::vector<std::shared_ptr<T>>& list) {
  return Entries(list.begin(), list.end());
}

// Positions count from 1, so 1 gives list[0]. Position 0 gives null, which the editors take as a
// request for a new entry. The upper end is not checked, so the position must lie within the list.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, long position) {
  return position > 0 ? list[static_cast<std::size_t>(position - 1)] : nullptr;
}

// One editor: how it is opened on the entry at a position of its list (0: a
// new entry), its list, how an entry is made and given stored values, what
// the user changes, and what Save must then store.
struct EditorCase {
  // Also the window's object name, the start of its "Opened" log line and the file name of its
  // picture, so it must match the form exactly.
  const char* formName;
  const char* title;
  const char* subCaption;
  int iconGroup;
  // Fifteen twips make a pixel, so a width of 9735 means 649 pixels. The sizes in the table all
  // divide by 15 without a remainder.
  int width, height;  // twips
  // Builds and loads the editor but does not show it; the tests that need it on screen call show
  // themselves.
  std::function<std::unique_ptr<frmCaseWorkEditor>(CaseWorkBill&, long position)> open;
  std::function<Entries(CaseWorkBill&)> list;
  std::function<std::shared_ptr<StoredObject>(CaseWorkBill&)> add;
  std::function<void(StoredObject&, CaseWorkBill&)> seed;
  std::function<void(frmCaseWorkEditor&, CaseWorkBill&)> change;
  // Takes the bill because some values are the unique IDs of that bill's own fee earners, counsel
  // and enhancements.
  std::function<Values(CaseWorkBill&)> expected;
};

// ---- the timed-work editors

using TimedKind = frmTimedWorkEdit::Kind;

// Writes by property name because the timed entries are of different classes. The values differ
// from those ChangeTimed enters, so a control that fails to save shows up.
void SeedTimed(StoredObject& entry, CaseWorkBill& b) {
  entry.WriteProperty("FeeEarnerUniqueID", b.fe1->UniqueID());
  entry.WriteProperty("dDate", "01/02/2013");
  entry.WriteProperty("Description", "Old description");
  entry.WriteProperty("TTime", "00:45");
  entry.WriteProperty("Notes", "Old notes");
  // Both flags start as True so that the change has something to switch off: ChangeTimed never
  // unticks them, yet ExpectedTimed wants both as False for a party attendance.
  if (dynamic_cast<clsPROAttendance*>(&entry)) {
    entry.WriteProperty("TravelAndWaiting", "True");
    entry.WriteProperty("TimedTelephoneAttendance", "True");
  }
}

// One function serves all four kinds of timed work. The controls that only some kinds have are
// tested for null before use, while those used without a test must exist in every kind.
void ChangeTimed(frmCaseWorkEditor& editor, CaseWorkBill& b) {
  auto& e = dynamic_cast<frmTimedWorkEdit&>(editor);
  e.FeeEarnerPicker()->SelectedFeeEarner(b.fe2);
  if (e.DateBox()) e.DateBox()->Text(QStringLiteral("05/03/2014"));
  e.DescriptionBox()->Text(QStringLiteral("New description"));
  e.TimeBox()->Text(QStringLiteral("01:30"));
  e.TimeBox()->ForceFormat();
  if (e.AdvocacyCheck()) e.AdvocacyCheck()->Checked(true);
  if (e.TimedLetterOutCheck()) e.TimedLetterOutCheck()->Checked(true);
  e.EstimatedCheck()->Checked(true);
  e.PartClaimedCheck()->Checked(true);
  if (e.BillFeeCheck()) e.BillFeeCheck()->Checked(true);
  if (e.NotOtherwiseClaimedCheck()) e.NotOtherwiseClaimedCheck()->Checked(true);
  e.Enhancements()->IncludeInEnhancements(true);
  // The two links get different enhancements, so an editor that mixed them up would fail.
  e.Enhancements()->EnhancementUniqueID(b.enh2->UniqueID());
  e.Enhancements()->IncludeInCLSScheduleEnhancements(true);
  e.Enhancements()->CLSScheduleEnhancementUniqueID(b.enh1->UniqueID());
  e.NotesBox()->Text(QStringLiteral("New notes"));
}

// Starts with the values common to all kinds and adds those that belong to one kind. A new control
// needs a line here as well as in ChangeTimed, or the save test reports its property as changed
// without leave.
Values ExpectedTimed(CaseWorkBill& b, TimedKind kind) {
  Values v{{"FeeEarnerUniqueID", b.fe2->UniqueID()},
           {"Description", "New description"},
           {"TTime", "01:30"},
           {"Estimated", "True"},
           {"PartClaimed", "True"},
           {"IncludeInEnhancements", "True"},
           {"EnhancementUniqueID", b.enh2->UniqueID()},
           {"IncludeInCLSScheduleEnhancements", "True"},
           {"CLSScheduleEnhancementUniqueID", b.enh1->UniqueID()},
           {"Notes", "New notes"}};
  // Only these two kinds are expected to store a new date. For the others the date is not listed,
  // so a seeded one has to survive Save.
  if (kind == TimedKind::PartyAttendance || kind == TimedKind::DocumentsItem) v["dDate"] = "05/03/2014";
  if (kind != TimedKind::DocumentsItem) {
    // Nothing sets these two to False directly: ticking Advocacy is what must leave the other
    // types of attendance off.
    v["TravelAndWaiting"] = "False";
    v["Counsel"] = "False";
    v["Advocacy"] = "True";
  }
  if (kind == TimedKind::PartyAttendance) {
    // The same rule for the kind of contact: ticking the timed letter out must leave the telephone
    // and other flags off.
    v["TimedTelephoneAttendance"] = "False";
    v["TimedLetterOut"] = "True";
    v["Other"] = "False";
  }
  if (kind == TimedKind::OtherWorkAttendance) v["BillFee"] = "True";
  if (kind == TimedKind::DocumentsItem) v["NotOtherwiseClaimed"] = "True";
  return v;
}

// Fills in what the timed editors share, so that a caller gives only the name, kind, size and
// access to the list. The kind also decides the captions and the icon group.
EditorCase TimedCase(const char* formName, TimedKind kind, int width, int height,
                     std::function<Entries(CaseWorkBill&)> list,
                     std::function<std::shared_ptr<StoredObject>(CaseWorkBill&)> add,
                     std::function<void(frmTimedWorkEdit&, CaseWorkBill&, long)> initialise) {
  const bool documents = kind == TimedKind::DocumentsItem;
  return {formName,
          documents ? "Document Item" : "Attendance",
          documents ? "Change a document item's settings" : "Change an attendance's settings",
          documents ? 8 : 1,
          width,
          height,
          [kind, initialise](CaseWorkBill& b, long position) -> std::unique_ptr<frmCaseWorkEditor> {
            // The lambda runs long after this function has returned, so it holds copies of kind
            // and initialise instead of references.
            auto editor = std::make_unique<frmTimedWorkEdit>(kind);
            initialise(*editor, b, position);
            return editor;
          },
          std::move(list),
          std::move(add),
          SeedTimed,
          ChangeTimed,
          [kind](CaseWorkBill& b) { return ExpectedTimed(b, kind); }};
}

// ---- the disbursement editors

using DisbursementKind = frmDisbursementEdit::Kind;

// All four kinds of disbursement share one class, so its own setters can be used here. The seeded
// counsel and VAT differ from those chosen later, which shows that both are replaced.
void SeedDisbursement(StoredObject& entry, CaseWorkBill& b) {
  auto& d = dynamic_cast<clsPRODisbursement&>(entry);
  d.Description("Old description");
  d.Amount("10.00");
  d.VAT("1.00");
  d.Counsel(true);
  d.CounselUniqueID(b.counselVAT->UniqueID());
  d.HBDisbursementType("Fees");
  d.Notes("Old notes");
}

// Amounts are entered in a short form, as a user might type them, and must be stored with two
// decimals: 250 becomes 250.00 and 5 becomes 5.00.
void ChangeDisbursement(frmCaseWorkEditor& editor, CaseWorkBill& b) {
  auto& e = dynamic_cast<frmDisbursementEdit&>(editor);
  e.DescriptionBox()->Text(QStringLiteral("New description"));
  e.AmountBox()->Text(QStringLiteral("250"));
  e.CounselBox()->Counsel(true);
  // A counsel with VAT works the VAT out from the amount: 43.75.
  e.CounselBox()->CounselUniqueID(b.counselFee->UniqueID());
  e.CounselBox()->SuccessFee(true);
  e.CounselBox()->OverrideSuccessFeeVAT(true);
  e.CounselBox()->SuccessFeeVATRate(QStringLiteral("5"));
  e.TravelAndWaitingCheck()->Checked(true);
  e.CLSCheck()->Checked(true);
  // Only some kinds have this control and the next one; ExpectedDisbursement names the same kinds.
  if (e.AdditionalLiabilityCheck()) e.AdditionalLiabilityCheck()->Checked(true);
  if (e.BillFeeCheck()) e.BillFeeCheck()->Checked(true);
  e.NotesBox()->Text(QStringLiteral("New notes"));
  // On a list that cannot be edited, Qt selects an entry with this text and changes nothing if
  // there is none, so the text has to be one the list offers.
  e.TypeList()->setCurrentText(QStringLiteral("Court fees"));
  e.FutureReportCheck()->Checked(true);
  e.FutureConferenceCheck()->Checked(true);
  e.FutureJointSTMSCheck()->Checked(true);
}

Values ExpectedDisbursement(CaseWorkBill& b, DisbursementKind kind) {
  Values v{{"Description", "New description"},
           {"Amount", "250.00"},
           {"VAT", "43.75"},
           {"Counsel", "True"},
           {"CounselUniqueID", b.counselFee->UniqueID()},
           {"SuccessFee", "True"},
           {"OverrideSuccessFeeVAT", "True"},
           {"SuccessFeeVATRate", "5.00"},
           {"TravelAndWaiting", "True"},
           {"CLS", "True"},
           {"Notes", "New notes"},
           {"HBDisbursementType", "Court fees"},
           {"HBFutureReport", "True"},
           {"HBFutureConference", "True"},
           {"HBFutureJointSTMS", "True"}};
  // A party disbursement matches neither condition here and keeps to the common values alone.
  if (kind == DisbursementKind::ChronologyStep || kind == DisbursementKind::OtherDisbursement)
    v["AdditionalLiability"] = "True";
  if (kind == DisbursementKind::OtherWork) v["BillFee"] = "True";
  return v;
}

// The counterpart of TimedCase. The captions and icon are the same for all four kinds, so only the
// name, size, list access and Initialise call vary.
EditorCase DisbursementCase(const char* formName, DisbursementKind kind, int width, int height,
                            std::function<Entries(CaseWorkBill&)> list,
                            std::function<std::shared_ptr<StoredObject>(CaseWorkBill&)> add,
                            std::function<void(frmDisbursementEdit&, CaseWorkBill&, long)> initialise) {
  return {formName,
          "Disbursement",
          "Change a disbursement's settings",
          7,
          width,
          height,
          [kind, initialise](CaseWorkBill& b, long position) -> std::unique_ptr<frmCaseWorkEditor> {
            auto editor = std::make_unique<frmDisbursementEdit>(kind);
            initialise(*editor, b, position);
            return editor;
          },
          std::move(list),
          std::move(add),
          SeedDisbursement,
          ChangeDisbursement,
          [kind](CaseWorkBill& b) { return ExpectedDisbursement(b, kind); }};
}

// ---- the small editors

void SeedBulk(StoredObject& entry, CaseWorkBill&) {
  // Shared by both bulk profit costs editors, which differ only in where their list is kept.
  entry.WriteProperty("Description", "Old description");
  entry.WriteProperty("Amount", "12.00");
}

void ChangeBulk(frmCaseWorkEditor& editor, CaseWorkBill&) {
  auto& e = dynamic_cast<frmBulkProfitCostsItemEdit&>(editor);
  e.DescriptionBox()->Text(QStringLiteral("New description"));
  // Typed without decimals; ExpectedBulk wants it stored as 300.00.
  e.AmountBox()->Text(QStringLiteral("300"));
  e.TravelAndWaitingCheck()->Checked(true);
  e.CLSCheck()->Checked(true);
}

Values ExpectedBulk(CaseWorkBill&) {
  return {{"Description", "New description"}, {"Amount", "300.00"}, {"TravelAndWaiting", "True"}, {"CLS", "True"}};
}

// Builds the table anew on each call. No function in it holds on to a bill: each is handed the
// bill of the running test, so a case can be used again with a new one.
std::vector<EditorCase> AllEditors() {
  using B = CaseWorkBill;
  // Entries under a chronology step or a party are opened with that parent as well as the entry. A
  // new entry is passed as null, and then the parent alone says where it belongs. Entries kept
  // directly on the part are opened without a parent.
  return {
      TimedCase(
          "frmChronologyStepAttendanceEdit", TimedKind::ChronologyStepAttendance, 9735, 5895,
          [](B& b) { return AsEntries(b.step->AttendancesCollection()); }, [](B& b) { return b.step->AddAttendance(); },
          [](frmTimedWorkEdit& e, B& b, long p) { e.Initialise(b.step, At(b.step->AttendancesCollection(), p)); }),
      TimedCase(
          "frmPartyAttendanceEdit", TimedKind::PartyAttendance, 9720, 6375,
          [](B& b) { return AsEntries(b.party->AttendancesCollection()); },
          [](B& b) { return b.party->AddAttendance(); },
          [](frmTimedWorkEdit& e, B& b, long p) { e.Initialise(b.party, At(b.party->AttendancesCollection(), p)); }),
      TimedCase(
          "frmOtherWorkAttendanceEdit", TimedKind::OtherWorkAttendance, 9735, 5895,
          [](B& b) { return AsEntries(b.part->OtherWorkAttendancesCollection()); },
          [](B& b) { return b.part->AddOtherWorkAttendance(); },
          [](frmTimedWorkEdit& e, B& b, long p) { e.Initialise(At(b.part->OtherWorkAttendancesCollection(), p)); }),
      TimedCase(
          "frmDocumentsItemEdit", TimedKind::DocumentsItem, 9720, 5775,
          [](B& b) { return AsEntries(b.part->DocumentsItemsCollection()); },
          [](B& b) { return b.part->AddDocumentsItem(); },
          [](frmTimedWorkEdit& e, B& b, long p) { e.Initialise(At(b.part->DocumentsItemsCollection(), p)); }),
      DisbursementCase(
          "frmChronologyStepDisbursementEdit", DisbursementKind::ChronologyStep, 6015, 9480,
          [](B& b) { return AsEntries(b.step->DisbursementsCollection()); },
          [](B& b) { return b.step->AddDisbursement(); },
          [](frmDisbursementEdit& e, B& b, long p) { e.Initialise(b.step, At(b.step->DisbursementsCollection(), p)); }),
      DisbursementCase(
          "frmPartyDisbursementEdit", DisbursementKind::Party, 6015, 9375,
          [](B& b) { return AsEntries(b.party->DisbursementsCollection()); },
          [](B& b) { return b.party->AddDisbursement(); },
          [](frmDisbursementEdit& e, B& b, long p) {
            e.Initialise(b.party, At(b.party->DisbursementsCollection(), p));
          }),
      DisbursementCase(
          "frmOtherDisbursementEdit", DisbursementKind::OtherDisbursement, 6015, 9495,
          [](B& b) { return AsEntries(b.part->OtherDisbursementsCollection()); },
          [](B& b) { return b.part->AddOtherDisbursement(); },
          [](frmDisbursementEdit& e, B& b, long p) { e.Initialise(At(b.part->OtherDisbursementsCollection(), p)); }),
      DisbursementCase(
          "frmOtherWorkDisbursementEdit", DisbursementKind::OtherWork, 6000, 9375,
          [](B& b) { return AsEntries(b.part->OtherWorkDisbursementsCollection()); },
          [](B& b) { return b.part->AddOtherWorkDisbursement(); },
          [](frmDisbursementEdit& e, B& b, long p) {
            e.Initialise(At(b.part->OtherWorkDisbursementsCollection(), p));
          }),
      {"frmChronologyStepSuccessFeeEdit", "Success Fee", "Change settings for a success fee", 17, 5655, 4095,
       [](B& b, long p) -> std::unique_ptr<frmCaseWorkEditor> {
         // The only success fee editor, so its functions are written out here instead of coming
         // from a helper.
         auto editor = std::make_unique<frmSuccessFeeEdit>();
         editor->Initialise(b.step, At(b.step->SuccessFeesCollection(), p));
         return editor;
       },
       [](B& b) { return AsEntries(b.step->SuccessFeesCollection()); }, [](B& b) { return b.step->AddSuccessFee(); },
       [](StoredObject& e, B&) {
         e.WriteProperty("Description", "Old description");
         e.WriteProperty("BaseCosts", "10.00");
       },
       [](frmCaseWorkEditor& editor, B&) {
         auto& e = dynamic_cast<frmSuccessFeeEdit&>(editor);
         e.DescriptionBox()->Text(QStringLiteral("New description"));
         // Stored with two decimals, so 120.5 must come back as 120.50.
         e.BaseCostsBox()->Text(QStringLiteral("120.5"));
       },
       [](B&) { return Values{{"Description", "New description"}, {"BaseCosts", "120.50"}}; }},
      {"frmChronologyStepBulkProfitCostsItemEdit", "Bulk Profit Costs", "Enter profit costs as a fixed figure", 25,
       5640, 4665,
       [](B& b, long p) -> std::unique_ptr<frmCaseWorkEditor> {
         // The same window class serves chronology steps and other work; the kind given here must
         // match the Initialise call that follows.
         auto editor = std::make_unique<frmBulkProfitCostsItemEdit>(frmBulkProfitCostsItemEdit::Kind::ChronologyStep);
         editor->Initialise(b.step, At(b.step->BulkProfitCostsItemsCollection(), p));
         return editor;
       },
       [](B& b) { return AsEntries(b.step->BulkProfitCostsItemsCollection()); },
       [](B& b) { return b.step->AddBulkProfitCostsItem(); }, SeedBulk, ChangeBulk, ExpectedBulk},
      {"frmOtherWorkBulkProfitCostsItemEdit", "Bulk Profit Costs", "Enter profit costs as a fixed figure", 25, 5640,
       4665,
       [](B& b, long p) -> std::unique_ptr<frmCaseWorkEditor> {
         auto editor = std::make_unique<frmBulkProfitCostsItemEdit>(frmBulkProfitCostsItemEdit::Kind::OtherWork);
         editor->Initialise(At(b.part->OtherWorkBulkProfitCostsItemsCollection(), p));
         return editor;
       },
       [](B& b) { return AsEntries(b.part->OtherWorkBulkProfitCostsItemsCollection()); },
       [](B& b) { return b.part->AddOtherWorkBulkProfitCostsItem(); }, SeedBulk, ChangeBulk, ExpectedBulk},
  };
}

// Two stored entries in the editor's list; the first has stored values.
void SeedList(const EditorCase& c, CaseWorkBill& b) {
  // The first entry is the one the tests edit. The second has only a description and shows whether
  // an edit or an added entry disturbs the list, for example a new entry that fails to come third.
  c.seed(*c.add(b), b);
  c.add(b)->WriteProperty("Description", "Second");
}

// Checks Save in two halves: each expected property has its new value, and the remaining stored
// properties read exactly as before.
TEST(EditorRoundTrip, SaveWritesEveryControlAndNothingElse) {
  for (const EditorCase& c : AllEditors()) {
    SCOPED_TRACE(c.formName);
    CaseWorkBill b;
    SeedList(c, b);
    // The pointer is taken before the editor opens, so Save must change this same object and not
    // put another in its place.
    const auto entry = c.list(b)[0];
    const std::string before = Dump(*entry);
    auto editor = c.open(b, 1);
    // The controls are changed before the window is shown, so showing it must not load the stored
    // values again.
    c.change(*editor, b);
    editor->show();
    emit editor->SaveButton()->Click();
    EXPECT_FALSE(editor->isVisible());
    const Values expected = c.expected(b);
    for (const auto& [name, value] : expected) EXPECT_EQ(Read(*entry, name), value) << name;
    // What the editor does not show keeps its stored value.
    std::string unchanged;
    // Builds the remaining properties as name=value lines, the form in which Dump gives them,
    // because the two texts are compared whole. Properties without an element are left out.
    for (const auto& property : entry->Info().Properties()) {
      if (property.element && !expected.count(property.name))
        unchanged += std::string(property.name) + "=" + Read(*entry, property.name) + "\n";
    }
    std::string storedBefore;
    std::istringstream lines(before);
    // Filters the earlier dump in the same way. The name is the text before the first equals sign,
    // so "Notes=Old notes" is dropped when Notes is among the expected values.
    for (std::string line; std::getline(lines, line);)
      if (!expected.count(line.substr(0, line.find('=')))) storedBefore += line + "\n";
    EXPECT_EQ(unchanged, storedBefore);
    // Still two entries: saving an existing one must not add another.
    EXPECT_EQ(c.list(b).size(), 2u);
    EXPECT_EQ(b.LogLines(std::string(c.formName) + " Opened"), 1);
  }
}

// Makes the same changes as the save test but cancels. The whole dump is compared, so a control
// that wrote its value at once instead of waiting for Save would fail here.
TEST(EditorRoundTrip, CancelLeavesTheEntryAsItWas) {
  for (const EditorCase& c : AllEditors()) {
    SCOPED_TRACE(c.formName);
    CaseWorkBill b;
    SeedList(c, b);
    const std::string before = Dump(*c.list(b)[0]);
    auto editor = c.open(b, 1);
    c.change(*editor, b);
    editor->show();
    emit editor->CancelButton()->Click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Dump(*c.list(b)[0]), before);
    EXPECT_EQ(c.list(b).size(), 2u);
  }
}

TEST(EditorRoundTrip, AddThenCancelAddsNothingAndAddThenSaveAppendsLast) {
  for (const EditorCase& c : AllEditors()) {
    SCOPED_TRACE(c.formName);
    CaseWorkBill b;
    SeedList(c, b);
    {
      // The inner block destroys the cancelled editor before the second one opens on the same
      // bill.
      auto editor = c.open(b, 0);
      c.change(*editor, b);
      editor->show();
      emit editor->CancelButton()->Click();
      EXPECT_EQ(c.list(b).size(), 2u);
    }
    auto editor = c.open(b, 0);
    c.change(*editor, b);
    editor->show();
    emit editor->SaveButton()->Click();
    // Stops the test here if nothing was added, because the next line reads the third entry.
    ASSERT_EQ(c.list(b).size(), 3u);
    const auto added = c.list(b)[2];
    EXPECT_EQ(Read(*added, "OrderID"), "3");
    // A new entry must end with the same values as an edited one, including the flags expected as
    // False, although it never had the seeded values.
    for (const auto& [name, value] : c.expected(b)) EXPECT_EQ(Read(*added, name), value) << name;
    // The first entry must still have its old description, which shows that the new values did not
    // go into an existing entry.
    EXPECT_EQ(Read(*c.list(b)[0], "Description"), "Old description");
  }
}

TEST(EditorRoundTrip, WindowsCarryTheirCaptionsHeadersAndSizes) {
  for (const EditorCase& c : AllEditors()) {
    SCOPED_TRACE(c.formName);
    CaseWorkBill b;
    // Opens a new entry on an unseeded bill, because only the window itself is examined.
    auto editor = c.open(b, 0);
    EXPECT_EQ(editor->objectName().toStdString(), c.formName);
    EXPECT_EQ(editor->windowTitle().toStdString(), std::string("Quorvel Pro : ") + c.title);
    EXPECT_EQ(editor->Header()->Caption().toStdString(), c.title);
    EXPECT_EQ(editor->Header()->SubCaption().toStdString(), c.subCaption);
    EXPECT_EQ(editor->Header()->IconGroup(), c.iconGroup);
    EXPECT_EQ(editor->size(), QSize(c.width / 15, c.height / 15));
    // The header runs across the full width at the top and is 80 pixels high.
    EXPECT_EQ(editor->Header()->geometry(), QRect(0, 0, c.width / 15, 80));
    EXPECT_FALSE(editor->windowFlags() & Qt::WindowCloseButtonHint);
    // Either flag alone makes the result non-zero, so both buttons must be absent.
    EXPECT_FALSE(editor->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(editor->windowFlags() & Qt::WindowSystemMenuHint);
    // Every control and label lies wholly inside the window or the frame
    // that holds it.
    for (QWidget* child : editor->findChildren<QWidget*>()) {
      // findChildren goes down through all levels, so the inner parts of composite controls turn
      // up as well. Only widgets placed directly on the body or in a frame are measured.
      QWidget* holder = child->parentWidget();
      if (holder != editor->Body() && !qobject_cast<oFrame*>(holder)) continue;
      // isHidden is true only for widgets hidden on purpose. The window is never shown in this
      // test, so isVisible would be false for every child and nothing would be checked.
      if (child->isHidden()) continue;
      // A child's geometry is given in its parent's coordinates, so it is compared with the
      // parent's own rectangle.
      EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
          << child->objectName().toStdString() << " " << child->metaObject()->className() << " in " << child->parentWidget()->objectName().toStdString();
    }
  }
}

// The editors draw themselves; with QV_SCREENSHOT_DIR set their pictures
// are saved there, to look at.
TEST(EditorRoundTrip, EditorsDrawTheirHeaderAndControls) {
  // Empty when the variable is not set, and then no picture is written; the pixel checks run
  // either way.
  const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  for (const EditorCase& c : AllEditors()) {
    SCOPED_TRACE(c.formName);
    CaseWorkBill b;
    SeedList(c, b);
    auto editor = c.open(b, 1);
    editor->show();
    const QImage picture = editor->grab().toImage();
    // The picture is measured in device pixels, so at a ratio of 2 it is twice the window's size
    // each way. The checks below read fixed places and depend on this: the first at half the width
    // and 40 pixels down, the middle of the 80-pixel header.
    ASSERT_EQ(picture.size(), editor->size() * picture.devicePixelRatio());
    // The header bar is painted, the rest of the window is white.
    EXPECT_NE(picture.pixelColor(picture.width() / 2, 40 * picture.devicePixelRatio()), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(2, picture.height() - 2), QColor(Qt::white));
    // QImage does not create folders, so the one named must already exist.
    if (!folder.isEmpty()) picture.save(folder + QLatin1Char('/') + QString::fromLatin1(c.formName) + ".png");
    // Neither Save nor Cancel is clicked here, so the editor is closed directly.
    editor->Unload();
  }
}

}  // namespace
}  // namespace qv
