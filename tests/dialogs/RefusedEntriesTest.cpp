// Every editor with a checked box, driven as a person drives it: a value the
// box refuses is typed in, then the command that stores is pressed twice;
// Escape, Cancel and the window's close abandon. The bill (and the
// preferences) must come out byte for byte as they went in.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "CaseWorkFixture.h"
#include "app/ProgramBill.h"
#include "controls/EnhancementPickerRow.h"
#include "controls/SpellCheckTextBox.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oPartyEnhancementsBox.h"
#include "controls/oTextInputBox.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "dialogs/frmBillSetup.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/frmCourtForms.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmEnhancementEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/frmFrontSheetSetup.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmPartEdit.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPartyEdit.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "dialogs/frmSplitParts.h"
#include "dialogs/frmSplitPartyEdit.h"
#include "dialogs/frmSuccessFeeEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "model/entities/clsPROBill.h"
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
  /// What the message says the field takes, where the row looks at it.
  const char* takes = nullptr;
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
      {"part: VAT", [](Bill& b) { return Make<frmPartEdit>([&](auto& e) { e.Initialise(b.part); }); },
       [](frmCaseWorkForm& d) { OpenPanel(d, "oPartSetupSwitcher", 3); }, "txtVATRate", "VAT", {"150", "-1"}, "20",
       "cmdSave", "cmdCancel", "a number from 0.00 to 100.00"},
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
      {"step disbursement: counsel's success-fee VAT", [](Bill& b) {
         auto e = std::make_unique<frmDisbursementEdit>(frmDisbursementEdit::Kind::ChronologyStep);
         e->Initialise(b.step, nullptr);
         return Dialog(std::move(e));
       },
       [](frmCaseWorkForm& d) {
         Describe(d);
         // Counsel charging a success fee, its VAT rate overridden.
         Click(Named<oCheckBox>(d, "chkCounsel")->Box());
         ChooseFromList(Named<QComboBox>(d, "cmbCounsel"), 1);
         Click(Named<oCheckBox>(d, "chkOverrideSuccessFeeVAT")->Box());
       },
       "txtSuccessFeeVATRate", "Override Success Fee VAT", {"150", "-1"}, "5", "cmdSave", "cmdCancel",
       "a number from 0.00 to 100.00"},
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
       "txtItemsBeforeScheduleRequired", "Items Before Schedule Required", {"12abc", "-5", "2.5", "0"}, "20",
       "cmdApply", "cmdCancel", "a whole number from 1 to 2,147,483,647"},
      {"split parts", [](Bill& b) { return Make<frmSplitParts>([&](auto& e) { e.Initialise({b.part}); }); }, {},
       "txtSplitDate", "Split selected parts from", {"00/00/0000", "31/02/2023"}, "1/3/2023", "cmdApplySplit",
       "cmdCancel"},
      {"court forms: fee", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); }, {},
       "txtN252AssessmentFee", "Assessment Fee", {"zz", "-5"}, "100", "cmdClose", nullptr,
       "a number from 0.00 to 999,999,999.99"},
      {"court forms: court time", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); },
       [](frmCaseWorkForm& d) {
         Click(Named<oCheckBox>(d, "chkN258a")->Box());
         auto* forms = Named<oContentSwitcher>(d, "oFormSwitcher");
         for (int i = 0; i < 300 && forms->Opening() != 0; ++i) QTest::qWait(5);
       },
       "txtN258aCourtTime", "Court Time", {"abc"}, "1:30", "cmdClose", nullptr},
      {"preferences", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); }, {}, "txtNarrativeFontSize",
       "Narrative Font Size", {"-5", "0", "abc", "99999"}, "9", "cmdClose", nullptr},
      {"preferences: VAT", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); }, {}, "txtDefaultVATRate",
       "Default VAT Rate", {"-20", "150"}, "20", "cmdClose", nullptr, "a number from 0.00 to 100.00"},
      {"other work", [](Bill&) { return Dialog(std::make_unique<frmOtherWork>()); }, {}, "txtApprovedBudget",
       "Approved Budget", {"abc", "-1000"}, "1000", "cmdClose", nullptr, "a number from 0.00 to 999,999,999.99"},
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
  for (const auto& text : said) {
    EXPECT_NE(text.find(std::string("for ") + row.field + " cannot"), std::string::npos) << text;
    if (row.takes) {
      EXPECT_NE(text.find(std::string("Please enter ") + row.takes + "."), std::string::npos) << text;
    }
  }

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

// ---------------------------------------------------------------- panels out of sight

/// Keys typed, each checked first: it goes to a control in sight, or to
/// the window itself (nowhere).
void KeysInSight(const std::function<void()>& press) {
  QWidget* target = KeyTarget();
  EXPECT_TRUE(!target || target->isWindow() || InSight(target)) << "a key went to " << PlaceOf(target)
                                                                 << ", which is out of sight";
  press();
}
void TypeInSight(const QString& text) {
  for (QChar c : text) KeysInSight([c] { Type(QString(c)); });
}
void TypeOverInSight(const QString& text) {
  KeysInSight([] { Key(Qt::Key_A, Qt::ControlModifier); });
  KeysInSight([] { Key(Qt::Key_Delete); });
  TypeInSight(text);
}

/// What a control shows: a box's text, a tick's state.
std::string Shown(const QWidget* control) {
  if (const auto* box = qobject_cast<const oTextInputBox*>(control)) return box->Text().toStdString();
  if (const auto* box = qobject_cast<const oAllPurposeBox*>(control)) return box->Text().toStdString();
  if (const auto* tick = qobject_cast<const oCheckBox*>(control)) return tick->Checked() ? "True" : "False";
  ADD_FAILURE() << "no reading of " << control->objectName().toStdString();
  return {};
}

/// A control of a dialog and the stored value it stands for.
struct Field {
  std::function<QWidget*(frmCaseWorkForm&)> control;
  std::function<std::string(Bill&)> stored;
};

Field FieldOf(const char* name, std::function<std::string(Bill&)> stored) {
  return {[name](frmCaseWorkForm& d) { return d.findChild<QWidget*>(QString::fromLatin1(name)); }, std::move(stored)};
}

/// The tick of a party's enhancements row on a page of the party editor.
Field PartyTick(const char* box, std::function<std::string(Bill&)> stored) {
  return {[box](frmCaseWorkForm& d) -> QWidget* {
            auto* enhancements = d.findChild<oPartyEnhancementsBox*>(QString::fromLatin1(box));
            return enhancements ? enhancements->IPRow()->Check() : nullptr;
          },
          std::move(stored)};
}

std::string Flag(bool value) { return value ? "True" : "False"; }

/// One dialog whose panels are stacked in an accordion: what a person does
/// in one panel before turning to another.
struct PanelRow {
  const char* dialog;
  std::function<Dialog(Bill&)> open;
  const char* switcher;
  int from;  // the panel worked in first (opened by its caption unless the first)
  /// The control worked in first (in that panel, or beside the accordion),
  /// how the person puts a value in it, and the values put in turn.
  Field first;
  std::function<void(QWidget* control, const QString& value)> enter;
  std::vector<const char*> values;
  int to;  // the other panel
  /// What is typed as soon as it opens.
  const char* straightOn;
  /// How the person opens it: a click on its caption unless said.
  std::function<void(frmCaseWorkForm&)> turn;
  /// A box of the other panel clicked into and typed over (none: typing
  /// goes on where the focus is); what is typed there.
  Field target;
  const char* typed;
  const char* store;
  const char* cancel;  // none: the window's close abandons
  /// The press of the turn's click takes the focus (a tick, a list).
  bool turnTakesTheFocus = false;
};

void TypeInto(QWidget* control, const QString& value) {
  auto* box = qobject_cast<oTextInputBox*>(control);
  auto* text = qobject_cast<oAllPurposeBox*>(control);
  Click(box ? box->TextBox() : text ? static_cast<QWidget*>(text->TextBox()->viewport()) : control);
  TypeOver(value);
}
void ClickTick(QWidget* tick, const QString&) { Click(qobject_cast<oCheckBox*>(tick)->Box()); }

std::vector<PanelRow> PanelRows() {
  const auto part = [](const char* property) {
    return [property](Bill& b) { return b.part->ReadProperty(property)->text; };
  };
  const auto bill = [](const char* property) {
    return [property](Bill& b) { return b.builder.Bill().ReadProperty(property)->text; };
  };
  const auto preference = [](const char* property) {
    return [property](Bill& b) { return b.Preferences().ReadProperty(property)->text; };
  };
  const auto editPart = [](Bill& b) { return Make<frmPartEdit>([&](auto& e) { e.Initialise(b.part); }); };
  const auto tickLimit = [](QWidget* box, const QString& value) {
    auto* tick = box->window()->findChild<oCheckBox*>(QStringLiteral("chkLimitByAmount"));
    if (!tick->Checked()) Click(tick->Box());
    TypeInto(box, value);
  };
  return {
      {"part editor: a limit, then the VAT rate", editPart, "oPartSetupSwitcher", 4,
       FieldOf("txtLimitAmount", part("LimitAmount")), tickLimit, {"-100", "abc", "250"}, 3, "7", {},
       FieldOf("txtVATRate", part("VATRate")), "17.5", "cmdSave", "cmdCancel"},
      {"part editor: the VAT rate, then the damages", editPart, "oPartSetupSwitcher", 3,
       FieldOf("txtVATRate", part("VATRate")), TypeInto, {"150", "-5", "12"}, 5, "7", {},
       FieldOf("txtTotalDamagesRecovered", part("TotalDamagesRecovered")), "2500", "cmdSave", "cmdCancel"},
      {"preferences", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); }, "oPreferencesSwitcher", 1,
       FieldOf("txtDefaultVATRate", preference("DefaultVATRate")), TypeInto, {"150", "x", "17.5"}, 2, "7", {},
       FieldOf("txtQuickAddParties", preference("QuickAddParties")), "Smith", "cmdClose", nullptr},
      {"preferences: a font size", [](Bill&) { return Dialog(std::make_unique<frmPreferences>()); },
       "oPreferencesSwitcher", 1, FieldOf("txtBillFontSize", preference("BillFontSize")), TypeInto, {"0", "14"}, 2, "7", {},
       FieldOf("txtQuickAddParties", preference("QuickAddParties")), "Jones", "cmdClose", nullptr},
      {"bill setup", [](Bill&) { return Dialog(std::make_unique<frmBillSetup>()); }, "oBillSetupSwitcher", 3,
       FieldOf("txtEstimatedMarker", bill("EstimatedMarker")), TypeInto, {"(E)"}, 5, "7", {},
       FieldOf("txtCLSHeader", bill("CLSHeader")), "CLS WORK", "cmdClose", nullptr},
      {"front and back sheets", [](Bill&) { return Dialog(std::make_unique<frmFrontSheetSetup>()); },
       "oSheetSwitcher", 1, FieldOf("txtClaimNumber", bill("ClaimNumber")), TypeInto, {"HQ12X"}, 2, "7", {}, {}, nullptr,
       "cmdClose", nullptr},
      {"party editor", [](Bill& b) { return Make<frmPartyEdit>([&](auto& e) { e.Initialise(b.party); }); },
       "oEnhancementsSwitcher", 1,
       PartyTick("oCallsEnhancements", [](Bill& b) { return Flag(b.party->EnhanceIPCalls()); }), ClickTick, {""}, 2,
       " ", {}, PartyTick("oLettersInEnhancements", [](Bill& b) { return Flag(b.party->EnhanceIPLettersIn()); }), nullptr,
       "cmdSave", "cmdCancel"},
      {"chronology step editor", [](Bill& b) { return Make<frmChronologyStepEdit>([&](auto& e) { e.Initialise(b.step); }); },
       "oWorkSwitcher", 1, FieldOf("txtDate", [](Bill& b) { return b.step->dDate(); }), TypeInto, {"31/02/2023", "1/3/2023"}, 2,
       "7", {}, {}, "1/3/2023", "cmdSave", "cmdCancel"},
      {"court forms", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); }, "oFormSwitcher", 1,
       FieldOf("txtN252AssessmentFee", bill("N252AssessmentFee")), TypeInto, {"-5", "zz", "30"}, 2, "7",
       [](frmCaseWorkForm& d) { Click(Named<oCheckBox>(d, "chkN258a")->Box()); }, FieldOf("txtN258aFee", bill("N258aFee")),
       "45", "cmdClose", nullptr, true},
      {"court forms, the tick clicked quickly", [](Bill&) { return Dialog(std::make_unique<frmCourtForms>()); },
       "oFormSwitcher", 1, FieldOf("txtN252AssessmentFee", bill("N252AssessmentFee")), TypeInto, {"-5", "30"}, 2, "7",
       [](frmCaseWorkForm& d) { QuickClick(Named<oCheckBox>(d, "chkN258a")->Box()); },
       FieldOf("txtN258aFee", bill("N258aFee")), "45", "cmdClose", nullptr},
      {"split parts", [](Bill& b) { return Make<frmSplitParts>([&](auto& e) { e.Initialise({b.part}); }); },
       "oSplitSetup", 1, FieldOf("txtSplitDate", {}), TypeInto, {"31/02/2023"}, 2, "7",
       [](frmCaseWorkForm& d) { ChooseFromList(Named<QComboBox>(d, "cmbSplitBy"), 1); },
       {}, nullptr, "cmdApplySplit", "cmdCancel", true},
  };
}

// A value put into a control of one panel (refused by its box, or any), a
// click on another panel's caption, keys typed at once, a click into a box
// of the other panel where it shows, keys typed there, then the command
// that stores: every key goes to a control in sight (or to none), and what
// is stored is what the person saw. A refused box keeps its panel open, in
// sight and pink, and its message is shown.
TEST(RefusedEntries, KeysNeverGoIntoAPanelOutOfSight) {
  for (const PanelRow& row : PanelRows()) {
    for (const char* value : row.values) {
      SCOPED_TRACE(std::string(row.dialog) + ", \"" + value + "\"");
      Bill b;
      const std::string before = b.Texts();
      Dialog dialog = row.open(b);
      dialog->show();
      Activate(dialog.get());
      auto* switcher = Named<oContentSwitcher>(*dialog, row.switcher);
      ASSERT_NE(switcher, nullptr);
      for (int i = 0; i < 300 && switcher->Opening() != 0; ++i) QTest::qWait(5);
      if (row.from != switcher->CurrentPanel()) testing::input::OpenPanel(*switcher, row.from);
      QWidget* first = row.first.control(*dialog);
      ASSERT_NE(first, nullptr);
      row.enter(first, QString::fromLatin1(value));
      auto* firstBox = qobject_cast<oTextInputBox*>(first);
      const bool refused = firstBox && !firstBox->TextAccepted();

      // To the other panel, and straight on typing.
      if (row.turn) {
        row.turn(*dialog);
        for (int i = 0; i < 1000 && switcher->Opening() != 0; ++i) switcher->Tick();
      } else {
        testing::input::OpenPanel(*switcher, row.to);
      }
      QApplication::processEvents();
      if (refused) {
        EXPECT_TRUE(InSight(first)) << "the refused box went out of sight";
        EXPECT_TRUE(firstBox->Refused());
        // A panel that stays open when asked to close says why. (A click
        // whose press takes the focus leaves the box first, which takes the
        // focus back: the click then asks nothing.)
        if (switcher->isAncestorOf(first) && !row.turnTakesTheFocus) {
          EXPECT_FALSE(InvalidEntryMessages(b).empty()) << "nothing said why the panel stays";
        }
      }
      TypeInSight(QString::fromLatin1(row.straightOn));
      QApplication::processEvents();

      // Into a box of the other panel, where a person can click it.
      QWidget* target = row.target.control ? row.target.control(*dialog) : nullptr;
      if (target && row.typed && InSight(target)) {
        auto* box = qobject_cast<oTextInputBox*>(target);
        auto* text = qobject_cast<oAllPurposeBox*>(target);
        Click(box ? box->TextBox() : text ? static_cast<QWidget*>(text->TextBox()->viewport()) : target);
        QApplication::processEvents();
      }
      if (row.typed) TypeOverInSight(QString::fromLatin1(row.typed));
      QApplication::processEvents();

      // The command that stores, its messages answered OK.
      Click(Named<oCustomButton>(*dialog, row.store));
      QApplication::processEvents();
      if (dialog->isVisible()) {
        // Nothing was stored: the person gives up.
        if (row.cancel)
          Click(Named<oCustomButton>(*dialog, row.cancel));
        else
          CloseWindow(dialog.get());
        QApplication::processEvents();
        EXPECT_TRUE(b.Texts() == before) << "stored on a refused command";
      } else {
        for (const Field* field : {&row.first, &row.target}) {
          if (!field->control || !field->stored) continue;
          QWidget* control = field->control(*dialog);
          EXPECT_EQ(field->stored(b), Shown(control)) << control->objectName().toStdString();
        }
      }
      dialog->hide();
    }
  }
}

// A value stored out of its field's range (a file from elsewhere) is pink
// when the dialog fills its box, but holds no panel open: the dialog opens
// on the panel it chooses, and the value is named when the dialog stores,
// as the value stored, not one entered.
TEST(RefusedEntries, AValueRefusedWhenTheDialogFillsItHoldsNoPanel) {
  {
    SCOPED_TRACE("court forms on the N258a form, with a negative N252 fee");
    Bill b;
    b.builder.Bill().N258a(true);
    b.builder.Bill().N252AssessmentFee("-5.00");
    frmCourtForms dialog;
    dialog.show();
    Activate(&dialog);
    EXPECT_TRUE(dialog.Tick(QStringLiteral("chkN258a"))->Checked());
    EXPECT_EQ(Named<oContentSwitcher>(dialog, "oFormSwitcher")->CurrentPanel(), 2);
    EXPECT_TRUE(b.context.messages.shown.empty());
    // Close names the fee, on its own form's panel.
    Click(Named<oCustomButton>(dialog, "cmdClose"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(InvalidEntryMessages(b), std::vector<std::string>{"The value stored for Assessment Fee cannot be used."
                                                                "\r\n\r\nPlease enter a number from 0.00 to "
                                                                "999,999,999.99."});
    EXPECT_EQ(Named<oContentSwitcher>(dialog, "oFormSwitcher")->CurrentPanel(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Named<oTextInputBox>(dialog, "txtN252AssessmentFee")->TextBox());
    dialog.hide();
  }
  {
    SCOPED_TRACE("preferences opened on its replacements, with a VAT rate above 100");
    Bill b;
    b.Preferences().DefaultVATRate("150.00");
    auto dialog = frmPreferences::OpenOnPage(3);
    auto& window = dynamic_cast<frmPreferences&>(*dialog);
    window.show();
    Activate(&window);
    EXPECT_EQ(window.Switcher()->CurrentPanel(), 3);
    EXPECT_TRUE(b.context.messages.shown.empty());
    window.hide();
  }
  {
    SCOPED_TRACE("the part editor on a part whose VAT rate is 150");
    Bill b;
    b.part->VAT(true);
    b.part->VATRate(std::string_view("150.00"));
    const std::string before = b.Texts();
    frmPartEdit dialog;
    dialog.Initialise(b.part);
    dialog.show();
    Activate(&dialog);
    auto* switcher = Named<oContentSwitcher>(dialog, "oPartSetupSwitcher");
    for (int i = 0; i < 300 && switcher->Opening() != 0; ++i) QTest::qWait(5);
    EXPECT_EQ(switcher->CurrentPanel(), 1);
    EXPECT_TRUE(b.context.messages.shown.empty());
    // Save names the rate as the part holds it, on the Rates page.
    auto* vat = Named<oTextInputBox>(dialog, "txtVATRate");
    const std::string please = "\r\n\r\nPlease enter a number from 0.00 to 100.00.";
    Click(Named<oCustomButton>(dialog, "cmdSave"));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(InvalidEntryMessages(b), std::vector<std::string>{"The value stored for VAT cannot be used." + please});
    EXPECT_EQ(switcher->CurrentPanel(), 3);
    EXPECT_EQ(QApplication::focusWidget(), vat->TextBox());
    // A value the person types is one entered.
    TypeOver(QStringLiteral("-1"));
    Click(Named<oCustomButton>(dialog, "cmdSave"));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(InvalidEntryMessages(b),
              (std::vector<std::string>{"The value stored for VAT cannot be used." + please,
                                        "The value entered for VAT cannot be used." + please}));
    EXPECT_TRUE(b.Texts() == before);
    TypeOver(QStringLiteral("20"));
    Click(Named<oCustomButton>(dialog, "cmdSave"));
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(b.part->VATRate(), "20.00");
  }
}

}  // namespace
}  // namespace qv
