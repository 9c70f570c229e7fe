// Every editor with a checked box, driven as a person drives it: a value the
// box refuses is typed in, then the command that stores is pressed twice;
// Escape, Cancel and the window's close abandon. The bill (and the
// preferences) must come out byte for byte as they went in.

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "CaseWorkFixture.h"
#include "app/ProgramBill.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oTextInputBox.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/frmCourtForms.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmEnhancementEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmPartEdit.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "dialogs/frmSplitPartyEdit.h"
#include "dialogs/frmSplitParts.h"
#include "dialogs/frmSuccessFeeEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPRORateSet.h"
#include "model/entities/clsPROSplitParty.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

using namespace testing::input;
using testing::CaseWorkBill;
using Dialog = std::unique_ptr<frmCaseWorkForm>;

/// The case-work bill, with the date its step bears as the date last typed
/// (a date box opening on it writes it back unchanged), and a preferences
/// database.
struct Bill : CaseWorkBill {
  Bill() {
    builder.Bill().LastYearEntered(2013);
    builder.Bill().LastDateEntered("01/02/2013");
    auto set = Preferences().AddRateSet();
    set->Name("Band A");
    splitParty = part->AddSplitParty();
    splitParty->Name("Claimant");
    splitParty->Percent("50.00");
    group = builder.Bill().FeeEarnerGroup(1);
    group->Enhance(true);
    part->LimitByAmount(true);
    part->SuccessFee(true);
    context.messages.shown.clear();
  }
  ~Bill() { CurrentBill().reset(), CurrentPart().reset(); }

  /// What must not change: the bill's text and the preferences'.
  std::string Texts() { return builder.Bill().XMLOutput() + Preferences().XMLOutput(); }

  std::shared_ptr<clsPROSplitParty> splitParty;
  std::shared_ptr<clsPROFeeEarnerGroup> group;
};

/// Opens a panel of a content switcher as a person does: a click on its
/// caption, then the animation runs out.
void OpenPanel(frmCaseWorkForm& dialog, const char* switcher, int panel) {
  auto* accordion = dialog.findChild<oContentSwitcher*>(QString::fromLatin1(switcher));
  ASSERT_NE(accordion, nullptr) << switcher;
  Click(accordion->Panel(panel), QPoint(40, 8));
  for (int i = 0; i < 300 && accordion->Opening() != 0; ++i) QTest::qWait(5);
}

template <class T>
T* Named(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

/// Types the description an editor requires before it looks at the boxes.
void Describe(frmCaseWorkForm& dialog) {
  if (auto* description = Named<oAllPurposeBox>(dialog, "txtDescription"))
    ClickAndType(description->TextBox()->viewport(), QStringLiteral("Court fee"));
}

/// One dialog and one box of it.
struct Row {
  const char* dialog;
  std::function<Dialog(Bill&)> open;
  /// What the person does first to reach the box (open its panel, tick its
  /// tick); none when it is in view.
  std::function<void(frmCaseWorkForm&)> reach;
  const char* box;
  /// The name the message gives the field.
  const char* field;
  /// Values the box refuses, and one it takes.
  std::vector<const char*> bad;
  const char* good;
  /// The command that stores, and the one that abandons (none: the window
  /// has no Cancel; its close abandons).
  const char* store;
  const char* cancel;
};

template <class Editor>
Dialog Make(std::function<void(Editor&)> initialise) {
  auto editor = std::make_unique<Editor>();
  initialise(*editor);
  return editor;
}

std::vector<Row> Rows() {
  using TimedKind = frmTimedWorkEdit::Kind;
  return {
      {"group rate set", [](Bill& b) {
         return Make<frmFeeEarnerGroupRateSetEdit>([&](auto& e) { e.Initialise(b.group->RateSet(1)); });
       },
       {}, "txtHourly", "Hourly", {"abc", "999999999999999", "-5"}, "150", "cmdSave", "cmdCancel"},
      {"standard rate set", [](Bill& b) {
         return Make<frmPreferencesRateSetEdit>([&](auto& e) { e.Initialise(b.Preferences().RateSet(1)); });
       },
       {}, "txtHourly", "Hourly", {"abc", "-5"}, "150", "cmdSave", "cmdCancel"},
      {"fee-earner group", [](Bill& b) { return Make<frmFeeEarnerGroupEdit>([&](auto& e) { e.Initialise(b.group); }); },
       {}, "txtEnhancementRate", "Enhance", {"-50"}, "50", "cmdSave", "cmdCancel"},
      {"enhancement", [](Bill& b) { return Make<frmEnhancementEdit>([&](auto& e) { e.Initialise(b.part, b.enh1); }); },
       {}, "txtRate", "Rate", {"-50", "x"}, "30", "cmdSave", "cmdCancel"},
      {"split party", [](Bill& b) {
         return Make<frmSplitPartyEdit>([&](auto& e) { e.Initialise(b.part, b.splitParty); });
       },
       {}, "txtPercent", "Percent", {"150", "-1"}, "40", "cmdSave", "cmdCancel"},
      {"part: limit", [](Bill& b) { return Make<frmPartEdit>([&](auto& e) { e.Initialise(b.part); }); },
       [](frmCaseWorkForm& d) { OpenPanel(d, "oPartSetupSwitcher", 4); }, "txtLimitAmount",
       "Limit Inter Partes by Amount", {"-100"}, "100", "cmdSave", "cmdCancel"},
      {"part: success fee", [](Bill& b) { return Make<frmPartEdit>([&](auto& e) { e.Initialise(b.part); }); },
       [](frmCaseWorkForm& d) { OpenPanel(d, "oPartSetupSwitcher", 3); }, "txtSuccessFeeRate", "Success Fee",
       {"1234", "-1"}, "100", "cmdSave", "cmdCancel"},
      {"counsel", [](Bill& b) {
         return Make<frmCounselEdit>([&](auto& e) { e.Initialise(b.builder.Shared(), b.counselFee); });
       },
       {}, "txtSuccessFeeRate", "Success Fee", {"1234"}, "75", "cmdSave", "cmdCancel"},
      {"step disbursement", [](Bill& b) {
         auto e = std::make_unique<frmDisbursementEdit>(frmDisbursementEdit::Kind::ChronologyStep);
         e->Initialise(b.step, nullptr);
         return Dialog(std::move(e));
       },
       Describe, "txtAmount", "Amount", {"999999999999999", "abc"}, "12.50", "cmdSave", "cmdCancel"},
      {"success fee", [](Bill& b) { return Make<frmSuccessFeeEdit>([&](auto& e) { e.Initialise(b.step, nullptr); }); },
       Describe, "txtBaseCosts", "Base Costs", {"zz"}, "100", "cmdSave", "cmdCancel"},
      {"bulk profit costs", [](Bill& b) {
         auto e = std::make_unique<frmBulkProfitCostsItemEdit>(frmBulkProfitCostsItemEdit::Kind::ChronologyStep);
         e->Initialise(b.step, nullptr);
         return Dialog(std::move(e));
       },
       Describe, "txtAmount", "Amount", {"1e12"}, "100", "cmdSave", "cmdCancel"},
      {"step attendance", [](Bill& b) {
         auto e = std::make_unique<frmTimedWorkEdit>(TimedKind::ChronologyStepAttendance);
         e->Initialise(b.step, nullptr);
         return Dialog(std::move(e));
       },
       Describe, "txtTime", "Time", {"abc", "1:2:3"}, "1:30", "cmdSave", "cmdCancel"},
      {"party attendance", [](Bill& b) {
         auto e = std::make_unique<frmTimedWorkEdit>(TimedKind::PartyAttendance);
         e->Initialise(b.party, nullptr);
         return Dialog(std::move(e));
       },
       {}, "txtDate", "Date", {"31/02/2023", "abc"}, "1/3/2023", "cmdSave", "cmdCancel"},
      {"documents item", [](Bill&) {
         auto e = std::make_unique<frmTimedWorkEdit>(TimedKind::DocumentsItem);
         e->Initialise(std::shared_ptr<clsPRODocumentsItem>());
         return Dialog(std::move(e));
       },
       Describe, "txtTime", "Time", {"abc"}, "0:45", "cmdSave", "cmdCancel"},
      {"chronology step", [](Bill& b) { return Make<frmChronologyStepEdit>([&](auto& e) { e.Initialise(b.step); }); },
       {}, "txtDate", "Date", {"31/02/2023", "00/00/0000"}, "1/3/2023", "cmdSave", "cmdCancel"},
      {"correspondences", [](Bill& b) {
         return Make<frmPartyCorrespondences>(
             [&](auto& e) { e.Initialise(b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID()), 0); });
       },
       {}, "txtCalls", "Calls", {"2.5", "-3", "999999999999999"}, "3", "cmdSave", "cmdCancel"},
      {"combined time", [](Bill& b) {
         return Make<frmPartyCombinedTime>(
             [&](auto& e) { e.Initialise(b.party->CommsCounterByFeeEarnerUniqueID(b.fe1->UniqueID())); });
       },
       {}, "txtTime", "Time", {"abc"}, "0:30", "cmdSave", "cmdCancel"},
      {"auto-set schedules", [](Bill&) { return Dialog(std::make_unique<frmAutoSetSchedules>()); }, {},
       "txtItemsBeforeScheduleRequired", "Items Before Schedule Required", {"12abc"}, "20", "cmdApply", "cmdCancel"},
      {"split parts", [](Bill& b) { return Make<frmSplitParts>([&](auto& e) { e.Initialise({b.part}); }); }, {},
       "txtSplitDate", "Split selected parts from", {"00/00/0000", "31/02/2023"}, "1/3/2023", "cmdApplySplit",
       "cmdCancel"},
      {"court forms: fee", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); }, {},
       "txtN252AssessmentFee", "Assessment Fee", {"zz"}, "100", "cmdClose", nullptr},
      {"court forms: court time", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); },
       [](frmCaseWorkForm& d) {
         Click(Named<oCheckBox>(d, "chkN258a"));
         auto* forms = Named<oContentSwitcher>(d, "oFormSwitcher");
         for (int i = 0; i < 300 && forms->Opening() != 0; ++i) QTest::qWait(5);
       },
       "txtN258aCourtTime", "Court Time", {"abc"}, "1:30", "cmdClose", nullptr},
      {"preferences", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); }, {}, "txtNarrativeFontSize",
       "Narrative Font Size", {"-5", "0", "abc", "99999"}, "9", "cmdClose", nullptr},
      {"preferences: VAT", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); }, {}, "txtDefaultVATRate",
       "Default VAT Rate", {"-20"}, "20", "cmdClose", nullptr},
      {"other work", [](Bill&) { return Dialog(std::make_unique<frmOtherWork>()); }, {}, "txtApprovedBudget",
       "Approved Budget", {"abc"}, "1000", "cmdClose", nullptr},
  };
}

std::vector<std::string> InvalidEntryMessages(const Bill& b) {
  std::vector<std::string> texts;
  for (const auto& m : b.context.messages.shown)
    if (m.title == "Invalid Entry") texts.push_back(m.text);
  return texts;
}

/// The dialog shown and active, with a value typed into the box as a
/// person types it; the box is returned.
oTextInputBox* OpenAndType(const Row& row, Bill& b, Dialog& dialog, const char* value) {
  dialog = row.open(b);
  dialog->show();
  Activate(dialog.get());
  if (row.reach) row.reach(*dialog);
  auto* box = Named<oTextInputBox>(*dialog, row.box);
  if (!box) return nullptr;
  ClickAndType(box->TextBox(), QString::fromLatin1(value));
  return box;
}

// A value refused, the command that stores pressed twice, Escape, then
// Cancel or the window's close.
void RefuseThenAbandon(const Row& row, const char* bad, bool quick) {
  Bill b;
  const std::string before = b.Texts();
  Dialog dialog;
  oTextInputBox* box = OpenAndType(row, b, dialog, bad);
  ASSERT_NE(box, nullptr);
  auto* store = Named<oCustomButton>(*dialog, row.store);
  ASSERT_NE(store, nullptr);

  for (int press = 1; press <= 2; ++press) {
    quick ? QuickClick(store) : Click(store);
    QApplication::processEvents();
    ASSERT_TRUE(dialog->isVisible()) << "press " << press;
    EXPECT_EQ(QApplication::focusWidget(), box->TextBox()) << "press " << press;
    EXPECT_TRUE(box->Refused());
    EXPECT_TRUE(b.Texts() == before) << "press " << press;
  }
  const auto said = InvalidEntryMessages(b);
  EXPECT_EQ(said.size(), 2u);
  for (const auto& text : said)
    EXPECT_NE(text.find(std::string("for ") + row.field + " cannot"), std::string::npos) << text;

  // Escape presses no button: the dialog stays, and stores nothing.
  Key(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(b.Texts() == before);

  // Cancel, or the window's close, abandons at the first press.
  if (row.cancel && !quick)
    Click(Named<oCustomButton>(*dialog, row.cancel));
  else
    CloseWindow(dialog.get());
  QApplication::processEvents();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(b.Texts() == before);
  dialog->hide();
}

TEST(RefusedEntries, AreNeverStoredAndNeverHoldBackCancel) {
  for (const Row& row : Rows()) {
    for (const char* bad : row.bad) {
      // A person's click, and one whose press and release come together.
      for (const bool quick : {false, true}) {
        SCOPED_TRACE(std::string(row.dialog) + ", " + bad + (quick ? ", quick clicks" : ""));
        RefuseThenAbandon(row, bad, quick);
      }
    }
  }
}

// A command that works a value out from a box works from none it refuses:
// it names the box, as Save does, and writes nothing.
TEST(RefusedEntries, CalculateWorksFromNoRefusedValue) {
  const struct {
    const char* dialog;
    std::function<Dialog(Bill&)> open;
    const char* box;
    const char* bad;
    const char* calculate;
    const char* result;  // the box Calculate fills
    const char* field;
  } cases[] = {
      {"step disbursement",
       [](Bill& b) {
         auto e = std::make_unique<frmDisbursementEdit>(frmDisbursementEdit::Kind::ChronologyStep);
         e->Initialise(b.step, nullptr);
         return Dialog(std::move(e));
       },
       "txtAmount", "999999999999999", "cmdCalculate", "txtVAT", "Amount"},
      {"group rate set",
       [](Bill& b) {
         return Make<frmFeeEarnerGroupRateSetEdit>([&](auto& e) { e.Initialise(b.group->RateSet(1)); });
       },
       "txtHourly", "abc", "cmdCalculate", "txtCalls", "Hourly"},
      {"standard rate set",
       [](Bill& b) {
         return Make<frmPreferencesRateSetEdit>([&](auto& e) { e.Initialise(b.Preferences().RateSet(1)); });
       },
       "txtHourly", "-5", "cmdCalculate", "txtCalls", "Hourly"},
      {"other work", [](Bill&) { return Dialog(std::make_unique<frmOtherWork>()); }, "txtApprovedBudget", "1e12",
       "cmdCalculateBudgetDrafting", "txtBudgetDrafting", "Approved Budget"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    Bill b;
    Dialog dialog = c.open(b);
    dialog->show();
    Activate(dialog.get());
    auto* result = Named<oTextInputBox>(*dialog, c.result);
    ASSERT_NE(result, nullptr);
    const QString before = result->TextBox()->text();
    ClickAndType(Named<oTextInputBox>(*dialog, c.box)->TextBox(), QString::fromLatin1(c.bad));
    Click(Named<oCustomButton>(*dialog, c.calculate));
    QApplication::processEvents();
    EXPECT_EQ(result->TextBox()->text(), before);
    const auto said = InvalidEntryMessages(b);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(std::string("for ") + c.field + " cannot"), std::string::npos) << said[0];
    EXPECT_EQ(QApplication::focusWidget(), Named<oTextInputBox>(*dialog, c.box)->TextBox());
    dialog->hide();
  }
}

// The boxes' check lets every value the field takes through: with a good
// value the command stores without a word about the boxes.
TEST(RefusedEntries, AGoodValuePassesTheCheck) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.dialog);
    Bill b;
    Dialog dialog;
    oTextInputBox* box = OpenAndType(row, b, dialog, row.good);
    ASSERT_NE(box, nullptr);
    Click(Named<oCustomButton>(*dialog, row.store));
    QApplication::processEvents();
    EXPECT_TRUE(InvalidEntryMessages(b).empty());
    EXPECT_FALSE(box->Refused());
    dialog->hide();
  }
}

}  // namespace
}  // namespace qv
