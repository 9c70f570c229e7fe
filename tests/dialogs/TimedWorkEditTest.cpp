/*
 * Opens the timed work editor for attendances on a chronology step, on a party and on other work,
 * and for documents items, then checks what its boxes show and what a save leaves in the bill.
 * Initialise takes the item to edit, and a null item means a new one, which joins the bill only
 * when Save accepts it. The step and party kinds are also told their owner, while the other two
 * add to the current part. Most tests start from a fresh CaseWorkBill, whose fee earners, step,
 * party and part they read back afterwards.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oTimeBox.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using Kind = frmTimedWorkEdit::Kind;

// The ticks of the party attendance editor, as a word: T&W, Counsel,
// Advocacy, TTA, TLO, Other ("100100": T&W and TTA).
std::string Ticks(const frmTimedWorkEdit& e) {
  // The order of the boxes fixes the place of each digit. Needs a party attendance editor: the
  // step editor's TTA box, for one, is null and could not be read here.
  std::string out;
  for (oCheckBox* box : {e.TravelAndWaitingCheck(), e.CounselCheck(), e.AdvocacyCheck(),
                         e.TimedTelephoneAttendanceCheck(), e.TimedLetterOutCheck(), e.OtherCheck()})
    out += box->Checked() ? '1' : '0';
  return out;
}

// Any letter not listed falls to Other, so a mistyped step would tick that box and not fail by
// itself.
oCheckBox* TickNamed(const frmTimedWorkEdit& e, char name) {
  switch (name) {
    case 'W': return e.TravelAndWaitingCheck();
    case 'C': return e.CounselCheck();
    case 'A': return e.AdvocacyCheck();
    case 'T': return e.TimedTelephoneAttendanceCheck();
    case 'L': return e.TimedLetterOutCheck();
    default: return e.OtherCheck();
  }
}

TEST(TimedWorkEdit, TicksOfAGroupExcludeOneAnother) {
  // Steps: a tick's letter (W T&W, C Counsel, A Advocacy, T TTA, L TLO,
  // O Other), "+" ticks it and "-" clears it.
  struct Case {
    const char* steps;
    const char* ticks;
  } cases[] = {
      {"+W+C", "010000"},      // Counsel after Travel and Waiting leaves Counsel alone
      {"+W+C-C", "000000"},    // clearing it leaves none
      {"+W+T+L", "100010"},    // TLO clears TTA and Other, not Travel and Waiting
      {"+O+A-W", "001001"},    // clearing one that is clear changes nothing
      {"+C+T+W+O", "100001"},
  };
  // There are two groups, T&W, Counsel and Advocacy in one and TTA, TLO and Other in the other,
  // and a tick clears only its own group. So +C+T+W+O goes 010000, 010100, 100100, 100001.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    CaseWorkBill b;
    frmTimedWorkEdit editor(Kind::PartyAttendance);
    // No TTA preference is set in this bill, so a new attendance starts with every box clear and
    // the steps alone decide the result.
    editor.Initialise(b.party, nullptr);
    // Each step is two characters, sign then letter. The string must have an even length, or the
    // stride of two would jump over its terminator.
    for (const char* s = c.steps; *s; s += 2) TickNamed(editor, s[1])->Checked(s[0] == '+');
    EXPECT_EQ(Ticks(editor), c.ticks);
  }
}

TEST(TimedWorkEdit, TicksStoredTogetherOpenAsTheLaterOneAndSaveSo) {
  CaseWorkBill b;
  auto attendance = b.builder.Attendance(b.party, b.fe1, "00:30", "Call");
  // Set on the stored attendance itself, where nothing keeps the ticks apart: two from each group
  // are on at once, which the editor could not produce.
  attendance->Counsel(true);
  attendance->Advocacy(true);
  attendance->TimedLetterOut(true);
  attendance->Other(true);
  frmTimedWorkEdit editor(Kind::PartyAttendance);
  editor.Initialise(b.party, attendance);
  // In each group the box further along wins, Advocacy over Counsel and Other over TLO.
  EXPECT_EQ(Ticks(editor), "001001");
  // Saving with no edit writes back what the boxes show, so the two losing flags are cleared in
  // the stored attendance as well.
  editor.Save();
  EXPECT_FALSE(attendance->Counsel());
  EXPECT_TRUE(attendance->Advocacy());
  EXPECT_FALSE(attendance->TimedLetterOut());
  EXPECT_TRUE(attendance->Other());
}

TEST(TimedWorkEdit, PartyAttendancesDefaultToTTAOnlyWhenNew) {
  struct Case {
    const char* preference;
    bool existing;
    bool storedTTA;
    const char* ticks;
  } cases[] = {
      {"True", false, false, "000100"},  // a new one opens with TTA
      {"True", true, false, "000000"},   // an existing one shows its own value
      {"True", true, true, "000100"},
      {"False", false, false, "000000"},
      {"", false, false, "000000"},  // no preferences database yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.preference) + (c.existing ? " existing" : " new"));
    CaseWorkBill b;
    if (*c.preference) b.Preferences().DefaultToTTA(c.preference);
    // Stays null for a new attendance, which is how the editor tells that the default applies.
    std::shared_ptr<clsPROAttendance> attendance;
    if (c.existing) {
      attendance = b.builder.Attendance(b.party, b.fe1, "00:30", "Call");
      attendance->TimedTelephoneAttendance(c.storedTTA);
    }
    frmTimedWorkEdit editor(Kind::PartyAttendance);
    editor.Initialise(b.party, attendance);
    EXPECT_EQ(Ticks(editor), c.ticks);
  }
  // The default belongs to the party editor alone.
  CaseWorkBill b;
  b.Preferences().DefaultToTTA("True");
  frmTimedWorkEdit editor(Kind::ChronologyStepAttendance);
  editor.Initialise(b.step, nullptr);
  // This kind has no TTA box at all, so the preference must neither show nor slip into the saved
  // attendance.
  EXPECT_EQ(editor.TimedTelephoneAttendanceCheck(), nullptr);
  editor.DescriptionBox()->Text(QStringLiteral("Attending"));
  editor.Save();
  EXPECT_FALSE(b.step->Attendance(1)->TimedTelephoneAttendance());
}

TEST(TimedWorkEdit, RequiredDescription) {
  struct Case {
    Kind kind;
    const char* description;
    bool saves;
  } cases[] = {
      {Kind::ChronologyStepAttendance, "", false}, {Kind::ChronologyStepAttendance, "   ", true},
      {Kind::PartyAttendance, "", true},           {Kind::OtherWorkAttendance, "", false},
      {Kind::DocumentsItem, "", false},            {Kind::DocumentsItem, " ", true},
  };
  // Only an empty description is refused; blanks count as filled in. A party attendance may go
  // without one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " '" + c.description + "'");
    CaseWorkBill b;
    frmTimedWorkEdit editor(c.kind);
    switch (c.kind) {
      case Kind::ChronologyStepAttendance: editor.Initialise(b.step, nullptr); break;
      case Kind::PartyAttendance: editor.Initialise(b.party, nullptr); break;
      // These two calls name no owner, so the type of the null pointer is what tells an attendance
      // from a documents item.
      case Kind::OtherWorkAttendance: editor.Initialise(std::shared_ptr<clsPROAttendance>()); break;
      case Kind::DocumentsItem: editor.Initialise(std::shared_ptr<clsPRODocumentsItem>()); break;
    }
    editor.DescriptionBox()->Text(QString::fromLatin1(c.description));
    // Shown first, so that visibility after the click tells whether the editor closed or stayed
    // open.
    editor.show();
    emit editor.SaveButton()->Click();
    // Adds up all four places an item could land: 1 means it was added once and nowhere else, 0
    // that a refused save left nothing behind.
    const std::size_t added = b.step->AttendancesCollection().size() + b.party->AttendancesCollection().size() +
                              b.part->OtherWorkAttendancesCollection().size() +
                              b.part->DocumentsItemsCollection().size();
    EXPECT_EQ(added, c.saves ? 1u : 0u);
    EXPECT_EQ(editor.isVisible(), !c.saves);
    if (c.saves) {
      EXPECT_TRUE(b.context.messages.shown.empty());
    } else {
      ASSERT_EQ(b.context.messages.shown.size(), 1u);
      EXPECT_EQ(b.context.messages.shown[0].text, "Please complete all fields marked with a *");
      EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
      // A refused save must leave the typed text as it was.
      EXPECT_EQ(editor.DescriptionBox()->Text(), QString::fromLatin1(c.description));
    }
  }
}

TEST(TimedWorkEdit, UntouchedTimeSavesAsNoTime) {
  CaseWorkBill b;
  frmTimedWorkEdit editor(Kind::DocumentsItem);
  editor.Initialise(std::shared_ptr<clsPRODocumentsItem>());
  editor.DescriptionBox()->Text(QStringLiteral("Perusing the bundle"));
  editor.Save();
  ASSERT_EQ(b.part->DocumentsItemsCollection().size(), 1u);
  EXPECT_EQ(b.part->DocumentsItem(1)->TTime(), "00:00");
  // Nobody was picked, so the saved item takes the fee earner the picker opened with.
  EXPECT_EQ(b.part->DocumentsItem(1)->FeeEarnerUniqueID(), b.fe1->UniqueID());
}

TEST(TimedWorkEdit, WithoutFeeEarnersOpensAndSavesNone) {
  testing::FakeContext context;
  testing::BillBuilder builder;
  // Builds the bill by hand because CaseWorkBill brings fee earners with it. The current bill and
  // part are set before the editor is made.
  CurrentBill() = builder.Shared();
  auto part = builder.Part("Costs");
  CurrentPart() = part;
  auto step = builder.Step(part, "01/02/2013");
  frmTimedWorkEdit editor(Kind::ChronologyStepAttendance);
  editor.Initialise(step, nullptr);
  EXPECT_EQ(editor.FeeEarnerPicker()->SelectedFeeEarner(), nullptr);
  editor.DescriptionBox()->Text(QStringLiteral("Attending"));
  editor.Save();
  ASSERT_EQ(step->AttendancesCollection().size(), 1u);
  EXPECT_EQ(step->Attendance(1)->FeeEarnerUniqueID(), "");
}

TEST(TimedWorkEdit, AFeeEarnerThatIsGoneLeavesThePickersChoice) {
  CaseWorkBill b;
  auto attendance = b.builder.Attendance(b.party, nullptr, "00:30", "Call");
  // This ID belongs to no fee earner of the bill, so the picker finds no match and stays on its
  // first choice, fe1.
  attendance->FeeEarnerUniqueID("ID999");
  frmTimedWorkEdit editor(Kind::PartyAttendance);
  editor.Initialise(b.party, attendance);
  EXPECT_EQ(editor.FeeEarnerPicker()->SelectedFeeEarner(), b.fe1);
}

TEST(TimedWorkEdit, EnterAndEscapePressNoButton) {
  CaseWorkBill b;
  frmTimedWorkEdit editor(Kind::ChronologyStepAttendance);
  editor.Initialise(b.step, nullptr);
  // With the required box filled, a stray press of Save would go through and add an attendance,
  // which the checks at the end would catch.
  editor.DescriptionBox()->Text(QStringLiteral("Attending"));
  editor.show();
  for (QWidget* target : {static_cast<QWidget*>(&editor), static_cast<QWidget*>(editor.TimeBox()->TextBox()),
                          static_cast<QWidget*>(editor.SaveButton())}) {
    // In a plain QDialog, Escape closes the window and Return or Enter presses the default button.
    // Here all three must do nothing, wherever the key lands.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
      EXPECT_TRUE(editor.isVisible());
    }
  }
  EXPECT_TRUE(b.step->AttendancesCollection().empty());
  EXPECT_TRUE(b.context.messages.shown.empty());
}

// A new attendance opens with the caret in its description; a fee earner's
// function key still chooses the fee earner from there, and the letters
// typed go into the description, not into the picker's search.
TEST(TimedWorkEdit, TheDescriptionTakesTheKeysAndFunctionKeysChooseTheFeeEarner) {
  CaseWorkBill b;
  frmTimedWorkEdit editor(Kind::ChronologyStepAttendance);
  editor.Initialise(b.step, nullptr);
  editor.show();
  // The key helpers below name no widget and type into whatever has the focus, so the window must
  // be active first.
  testing::input::Activate(&editor);
  ASSERT_EQ(editor.FeeEarnerPicker()->SelectedFeeEarner(), b.fe1);
  testing::input::Key(Qt::Key_F2);
  // Nothing clicks into the description beforehand: the text arrives there only if the caret
  // started in it and F2 did not move it away.
  testing::input::Type(QStringLiteral("Attending client"));
  EXPECT_EQ(editor.FeeEarnerPicker()->SelectedFeeEarner(), b.fe2);
  EXPECT_EQ(editor.DescriptionBox()->Text(), QStringLiteral("Attending client"));
  testing::input::Click(editor.SaveButton());
  ASSERT_EQ(b.step->AttendancesCollection().size(), 1u);
  EXPECT_EQ(b.step->Attendance(1)->FeeEarnerUniqueID(), b.fe2->UniqueID());
  EXPECT_EQ(b.step->Attendance(1)->Description(), "Attending client");
}

}  // namespace
}  // namespace qv
