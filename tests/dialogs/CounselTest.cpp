/*
 * Checks the counsel list, the editor for one counsel and the counsel box inside the disbursement
 * editor. The tests work on the current bill of a CaseWorkBill, which starts with three counsel.
 * Edits go through the editor's controls, and Save() or Cancel() decides whether they reach the
 * bill. Where one window opens another, the script for the inner one is queued with WhenShown
 * before the opening call.
 */
#include <QComboBox>
#include <gtest/gtest.h>

#include "CaseWorkFixture.h"
#include "ModalScript.h"
#include "controls/PickerList.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCounsel.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

// Returns the entries in list order, so a comparison covers both which types are offered and their
// sequence.
QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

TEST(Counsel, TypesHeldByOtherCounselAreNotOffered) {
  struct Case {
    std::vector<std::string> types;  // of the bill's counsel, in order
    int edited;                      // from 1; 0: a new counsel
    QStringList offered;
    QString shown;
  } cases[] = {
      {{"Leading"}, 1, {"None", "Leading", "Junior"}, "Leading"},
      {{"Leading"}, 0, {"None", "Junior"}, "None"},
      {{"Leading", "Junior"}, 2, {"None", "Junior"}, "Junior"},
      {{"Leading", "Leading"}, 1, {"None", "Junior"}, "None"},
      {{"", "Junior"}, 1, {"None", "Leading"}, "None"},
  };
  // A type is withheld if another counsel holds it, while the edited counsel's own type stays on
  // offer. With two "Leading" counsel, the first finds the type taken by the second, so the list
  // falls back to "None", and saving writes that "None" over the old value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offered.join(QLatin1Char(',')).toStdString());
    // The fixture's own counsel would hold types of their own, so they are removed first. Deleting
    // number 1 until the collection is empty works because the rest move up each time.
    CaseWorkBill b;
    while (!b.builder.Bill().CounselCollection().empty()) b.builder.Bill().DeleteCounsel(1);
    for (const auto& type : c.types) b.AddCounsel("Counsel", false, false)->HBCounselType(type);
    const auto counsel = c.edited ? b.builder.Bill().Counsel(c.edited) : nullptr;
    frmCounselEdit editor;
    editor.Initialise(CurrentBill(), counsel);
    EXPECT_EQ(Entries(editor.CounselTypeList()), c.offered);
    EXPECT_EQ(editor.CounselTypeList()->currentText(), c.shown);
    EXPECT_EQ(editor.YearsSinceCalledList()->count(), 13);
    // For a new counsel only the offered types are of interest; there is no object to compare
    // after a save.
    if (!counsel) continue;
    editor.Save();
    EXPECT_EQ(counsel->HBCounselType(), c.shown.toStdString());
    EXPECT_EQ(counsel->HBYearsSinceCalled(), "None");
  }
}

TEST(Counsel, EditorSavesAllFieldsAndRequiresAName) {
  CaseWorkBill b;
  const auto before = b.builder.Bill().CounselCollection().size();
  frmCounselEdit editor;
  editor.Initialise(CurrentBill(), nullptr);
  EXPECT_EQ(editor.windowTitle(), "Quorvel Pro : Counsel");
  EXPECT_FALSE(editor.SuccessFeeRateBox()->isEnabled());
  // With no name given, Save() shows a message and adds nothing, and the same editor can then be
  // filled in and saved.
  editor.Save();
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
  EXPECT_EQ(b.builder.Bill().CounselCollection().size(), before);

  // A single space is enough to count as a name, and it is stored untrimmed, as "Name= " in the
  // dump below shows.
  editor.NameBox()->Text(QStringLiteral(" "));
  editor.VATCheck()->Checked(true);
  editor.SuccessFeeCheck()->Checked(true);
  EXPECT_TRUE(editor.SuccessFeeRateBox()->isEnabled());
  editor.SuccessFeeRateBox()->Text(QStringLiteral("25"));
  editor.YearsSinceCalledList()->setCurrentText(QStringLiteral("11+"));
  editor.HourlyRateBox()->Text(QStringLiteral("300"));
  editor.Save();
  ASSERT_EQ(b.builder.Bill().CounselCollection().size(), before + 1);
  const auto& added = b.builder.Bill().CounselCollection().back();
  // The comparison starts at "Name=" and leaves out whatever the dump prints before it. Amounts
  // come back with two decimals: "25" is stored as 25.00 and "300" as 300.00.
  EXPECT_EQ(testing::Dump(*added).substr(testing::Dump(*added).find("Name=")),
            "Name= \nVAT=True\nSuccessFee=True\nSuccessFeeRate=25.00\nHBCounselType=None\n"
            "HBYearsSinceCalled=11+\nHBHourlyRate=300.00\n");
}

TEST(Counsel, UntickingTheSuccessFeeClearsItsRate) {
  CaseWorkBill b;
  b.counselFee->SuccessFeeRate("40.00");
  frmCounselEdit editor;
  editor.Initialise(CurrentBill(), b.counselFee);
  EXPECT_TRUE(editor.SuccessFeeRateBox()->isEnabled());
  EXPECT_EQ(editor.SuccessFeeRateBox()->Text(), "40.00");
  // Removing the tick disables the rate box and resets it to 0.00, but only in the editor. After
  // Cancel() the counsel still has 40.00.
  editor.SuccessFeeCheck()->Checked(false);
  EXPECT_FALSE(editor.SuccessFeeRateBox()->isEnabled());
  EXPECT_EQ(editor.SuccessFeeRateBox()->Text(), "0.00");
  editor.Cancel();
  EXPECT_EQ(b.counselFee->SuccessFeeRate(), "40.00");
}

TEST(Counsel, CounselNamedByADisbursementIsNotDeleted) {
  CaseWorkBill b;
  auto disbursement = b.step->AddDisbursement();
  // The disbursement refers to the counsel by UniqueID, and that link is what blocks the deletion.
  disbursement->CounselUniqueID(b.counselVAT->UniqueID());
  // OK answers the refusal for row 1, and Yes answers the question for row 2, which no
  // disbursement uses.
  b.context.messages.answers = {MessageResult::OK, MessageResult::Yes};
  frmCounsel dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Quorvel Pro : Counsel");
  ASSERT_EQ(dialog.CounselGrid()->Rows(), 3);
  dialog.CounselGrid()->SelectRow(1);
  dialog.List()->Delete();
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "Cannot Delete");
  EXPECT_EQ(b.context.messages.shown[0].text, "This Counsel is in use. Please remove all uses of it before deleting");
  EXPECT_EQ(b.builder.Bill().CounselCollection().size(), 3u);

  dialog.CounselGrid()->SelectRow(2);
  dialog.List()->Delete();
  EXPECT_EQ(b.context.messages.shown.back().title, "Delete?");
  EXPECT_EQ(b.builder.Bill().CounselCollection().size(), 2u);
  EXPECT_EQ(dialog.CounselGrid()->Rows(), 2);
}

TEST(Counsel, ListAddsAndEditsThroughTheEditor) {
  CaseWorkBill b;
  frmCounsel dialog;
  dialog.show();
  WhenShown<frmCounselEdit>([](frmCounselEdit& editor) {
    editor.NameBox()->Text(QStringLiteral("Mr New"));
    editor.Save();
  });
  dialog.List()->Add();
  ASSERT_EQ(dialog.CounselGrid()->Rows(), 4);
  EXPECT_EQ(dialog.CounselGrid()->CellText(4, 1), "Mr New");
  WhenShown<frmCounselEdit>([](frmCounselEdit& editor) {
    EXPECT_EQ(editor.NameBox()->Text(), "Mr Fee");
    editor.NameBox()->Text(QStringLiteral("Mr Fee KC"));
    editor.Save();
  });
  dialog.CounselGrid()->SelectRow(2);
  // The signal carries the row's item data as its third argument, so it is read from the same row
  // 2 that was selected.
  emit dialog.CounselGrid()->DoubleClick(2, 1, dialog.CounselGrid()->RowItemData(2));
  EXPECT_EQ(b.counselFee->Name(), "Mr Fee KC");
}

TEST(Counsel, CounselAddedFromADisbursementIsListedAtOnce) {
  CaseWorkBill b;
  // The box can add counsel only while an editor is registered, so this has to come before the
  // disbursement editor is built.
  frmCounselEdit::Register();
  {
    frmDisbursementEdit editor(frmDisbursementEdit::Kind::ChronologyStep);
    editor.Initialise(b.step, nullptr);
    oCounselBox* box = editor.CounselBox();
    EXPECT_TRUE(box->AddButton()->Enabled());
    WhenShown<frmCounselEdit>([](frmCounselEdit& counselEditor) {
      counselEditor.NameBox()->Text(QStringLiteral("Ms Added"));
      counselEditor.Save();
    });
    box->AddCounsel();
    // Three counsel from the fixture plus the new one make four. The combo box counts from 0, so
    // the new entry is at index 3.
    ASSERT_EQ(box->List()->count(), 4);
    EXPECT_EQ(box->List()->itemText(3), "Ms Added");
  }
  // The registration is global and would outlast this test, so it is withdrawn once the
  // disbursement editor is gone.
  RegisterCounselEditor(nullptr);
}

}  // namespace
}  // namespace qv
