/*
 * Drives the disbursement editor without a mouse: a test builds a small bill, opens an editor of
 * one kind on a stored disbursement or on none, sets its boxes and lists, and calls its
 * calculation or Save. What is then checked is both what the boxes show and what reached the
 * bill's own objects. Two helpers hide how the kinds differ in owner, so one test body can run
 * over several of them. Bills and editors are built anew for each case, so no ticked box or
 * message carries over.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <clocale>

#include "CaseWorkFixture.h"
#include "controls/PickerList.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCounselBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "dialogs/frmDisbursementEdit.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using Kind = frmDisbursementEdit::Kind;

// The loops over the CLS default and the future flags run on this list, so a kind left out of it
// goes untested there.
constexpr Kind kAllKinds[] = {Kind::ChronologyStep, Kind::Party, Kind::OtherDisbursement, Kind::OtherWork};

// Opens the editor of a kind on a disbursement of its owner (none: new).
void Open(frmDisbursementEdit& editor, CaseWorkBill& b, std::shared_ptr<clsPRODisbursement> d) {
  // Only the step and party editors are told their owner; the other kinds take the disbursement
  // alone. A null one opens the editor for a new entry.
  switch (editor.EditorKind()) {
    case Kind::ChronologyStep: editor.Initialise(b.step, std::move(d)); break;
    case Kind::Party: editor.Initialise(b.party, std::move(d)); break;
    default: editor.Initialise(std::move(d)); break;
  }
}

// A stored disbursement in the list of the kind's owner.
std::shared_ptr<clsPRODisbursement> Stored(Kind kind, CaseWorkBill& b) {
  // There is no default, so a compiler that checks enum switches can point out a kind added later.
  // OtherWork leaves by break so that the function ends in a return.
  switch (kind) {
    case Kind::ChronologyStep: return b.step->AddDisbursement();
    case Kind::Party: return b.party->AddDisbursement();
    case Kind::OtherDisbursement: return b.part->AddOtherDisbursement();
    case Kind::OtherWork: break;
  }
  return b.part->AddOtherWorkDisbursement();
}

// Checks two stages apart: the static function's unrounded product, and the box's text rounded to
// two decimals. For 15.00 at 17.50 these are 2.62500000 and 2.63.
TEST(DisbursementEdit, VATIsTheAmountAtThePartsRateExactly) {
  struct Case {
    const char* amount;
    const char* rate;
    const char* exact;  // the product, every digit
    const char* shown;  // as the VAT box shows it
  } cases[] = {
      {"100.00", "17.50", "17.50000000", "17.50"},
      {"15.00", "17.50", "2.62500000", "2.63"},  // a half goes away from zero
      {"-15.00", "17.50", "-2.62500000", "-2.63"},
      {"100.00", "0.00", "0.00000000", "0.00"},
      {"0.01", "50", "0.005000", "0.01"},
      {"0.03", "15", "0.004500", "0.00"},  // below a half stays below, however near
      {"12.34", "20%", "2.468000", "2.47"},
      {"100.00", "", "0.000000", "0.00"},  // a rate without a number counts as 0
      {"100.00", "17,5", "17.000000", "17.00"},  // "," is no decimal point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.amount) + " at " + c.rate);
    // Compared as text, so trailing zeros count. In these rows the decimals are the amount's plus
    // the rate's plus four: 2 + 2 + 4 = 8 for 15.00 at 17.50, but 2 + 0 + 4 = 6 for 0.01 at 50.
    EXPECT_EQ(frmDisbursementEdit::CalculatedVAT(c.amount, c.rate).value_or("none"), c.exact);
    CaseWorkBill b;
    b.part->VATRate(c.rate);
    frmDisbursementEdit editor(Kind::ChronologyStep);
    Open(editor, b, nullptr);
    editor.AmountBox()->Text(QString::fromLatin1(c.amount));
    // Emitting the signal runs what is connected to the button, with no window shown.
    emit editor.CalculateButton()->Click();
    EXPECT_EQ(editor.VATBox()->Text().toStdString(), c.shown);
  }
  // An amount of twenty digits gives no value at all rather than a wrong number.
  EXPECT_FALSE(frmDisbursementEdit::CalculatedVAT("99999999999999999999", "17.5"));
}

TEST(DisbursementEdit, VATIgnoresTheLocalesDecimalComma) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Copied into a string, because a later setlocale call may overwrite the text this pointer leads
  // to.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // If the locale is not installed, the call changes nothing and the test still covers Qt's
  // default locale.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where the machine has it
  {
    CaseWorkBill b;
    frmDisbursementEdit editor(Kind::Party);
    Open(editor, b, nullptr);
    editor.AmountBox()->Text(QStringLiteral("15.00"));
    editor.Calculate();
    EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("2.63"));
  }
  // Both locales belong to the whole process, so they must be put back for the tests that follow.
  // The checks above are EXPECTs, which do not return early and skip this.
  std::setlocale(LC_ALL, previousC.c_str());
  QLocale::setDefault(previous);
}

TEST(DisbursementEdit, CounselChosenByTheUserRecalculatesTheVAT) {
  CaseWorkBill b;
  // The stored 5.00 is deliberately not the 17.50 that a calculation would give, so recalculating
  // on load would show.
  auto d = b.builder.Disbursement(b.step, "100.00", "5.00", "Counsel's fee");
  d->Counsel(true);
  d->CounselUniqueID(b.counselVAT->UniqueID());
  frmDisbursementEdit editor(Kind::ChronologyStep);
  Open(editor, b, d);
  // Loading the stored counsel leaves the stored VAT.
  EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("5.00"));
  EXPECT_EQ(editor.CounselBox()->CounselUniqueID(), b.counselVAT->UniqueID());
  // Another counsel with VAT: worked out from the amount.
  editor.CounselBox()->List()->SelectItemData(b.counselFee->Index());
  EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("17.50"));
  // A counsel without VAT leaves the box, also a VAT worked for another.
  editor.AmountBox()->Text(QStringLiteral("200.00"));
  editor.CounselBox()->List()->SelectItemData(b.counselNoVAT->Index());
  // At the new amount of 200.00 a recalculation would give 35.00, and clearing would give nothing
  // or zero; 17.50 proves that neither happened.
  EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("17.50"));
  // Unticking and ticking counsel again while one with VAT is chosen.
  editor.CounselBox()->List()->SelectItemData(b.counselVAT->Index());
  EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("35.00"));
  // The box already holds 35.00, so a different value is put in first; otherwise ticking counsel
  // again could do nothing and still pass.
  editor.VATBox()->Text(QStringLiteral("1.00"));
  editor.CounselBox()->CounselCheck()->Checked(false);
  editor.CounselBox()->CounselCheck()->Checked(true);
  EXPECT_EQ(editor.VATBox()->Text(), QStringLiteral("35.00"));
  editor.Save();
  EXPECT_EQ(d->VAT(), "35.00");
  EXPECT_EQ(d->CounselUniqueID(), b.counselVAT->UniqueID());
}

TEST(DisbursementEdit, CLSDefaultsFromThePartForNewOnesOnly) {
  for (Kind kind : kAllKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    CaseWorkBill b;
    b.part->DefaultToCLS(true);
    frmDisbursementEdit fresh(kind);
    Open(fresh, b, nullptr);
    EXPECT_TRUE(fresh.CLSCheck()->Checked());
    frmDisbursementEdit existing(kind);
    // The disbursement is added while the part's default is on and still opens unticked, so the
    // default comes from opening a new entry, not from adding one to the bill.
    Open(existing, b, Stored(kind, b));
    EXPECT_FALSE(existing.CLSCheck()->Checked());
    b.part->DefaultToCLS(false);
    frmDisbursementEdit plain(kind);
    Open(plain, b, nullptr);
    EXPECT_FALSE(plain.CLSCheck()->Checked());
  }
}

TEST(DisbursementEdit, TypeIsOneOfTheListsAndOtherByDefault) {
  struct Case {
    const char* stored;  // null: a new disbursement
    const char* shown;
  } cases[] = {{"Court fees", "Court fees"}, {"Fees", "Fees"}, {"", "Other"}, {"court fees", "Other"},
               {"Expert", "Other"},          {nullptr, "Other"}};
  // Matching is exact, including case: "court fees" is not "Court fees" and falls to "Other".
  // Saving then writes the shown type over the stored one, so "Expert" is replaced as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "new");
    CaseWorkBill b;
    std::shared_ptr<clsPRODisbursement> d;
    if (c.stored) {
      d = b.builder.Disbursement(b.party, "1.00");
      d->HBDisbursementType(c.stored);
    }
    frmDisbursementEdit editor(Kind::Party);
    Open(editor, b, d);
    EXPECT_EQ(editor.TypeList()->count(), 4);
    EXPECT_EQ(editor.TypeList()->currentText().toStdString(), c.shown);
    editor.DescriptionBox()->Text(QStringLiteral("Fee"));
    editor.Save();
    EXPECT_EQ(b.party->Disbursement(1)->HBDisbursementType(), c.shown);
  }
}

TEST(DisbursementEdit, FutureFlagsOpenAndSaveAsStoredInEveryEditor) {
  for (Kind kind : kAllKinds) {
    // Each bit is one flag, so eight rounds cover every combination: 5 sets the report and the
    // joint statements but not the conference, which would reveal two boxes wired crosswise.
    for (int flags = 0; flags < 8; ++flags) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " flags " + std::to_string(flags));
      CaseWorkBill b;
      auto d = Stored(kind, b);
      // Save refuses an empty description, so one is needed for the round trip.
      d->Description("Report");
      d->HBFutureReport((flags & 1) != 0);
      d->HBFutureConference((flags & 2) != 0);
      d->HBFutureJointSTMS((flags & 4) != 0);
      const std::string before = testing::Dump(*d);
      frmDisbursementEdit editor(kind);
      Open(editor, b, d);
      EXPECT_EQ(editor.FutureReportCheck()->Checked(), bool(flags & 1));
      EXPECT_EQ(editor.FutureConferenceCheck()->Checked(), bool(flags & 2));
      EXPECT_EQ(editor.FutureJointSTMSCheck()->Checked(), bool(flags & 4));
      editor.Save();
      // Saved unchanged, only the empty type becomes "Other".
      d->HBDisbursementType("");
      EXPECT_EQ(testing::Dump(*d), before);
    }
  }
}

TEST(DisbursementEdit, EachEditorWritesOnlyItsOwnFlags) {
  struct Case {
    Kind kind;
    bool hasAdditionalLiability, hasBillFee;
  } cases[] = {{Kind::ChronologyStep, true, false},
               {Kind::Party, false, false},
               {Kind::OtherDisbursement, true, false},
               {Kind::OtherWork, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    CaseWorkBill b;
    auto d = Stored(c.kind, b);
    d->Description("Fee");
    // Both flags start true and are unticked wherever the editor has a box. A flag without a box
    // must therefore still be true after Save: both for a party, only the additional liability for
    // other work.
    d->AdditionalLiability(true);
    d->BillFee(true);
    frmDisbursementEdit editor(c.kind);
    Open(editor, b, d);
    EXPECT_EQ(editor.AdditionalLiabilityCheck() != nullptr, c.hasAdditionalLiability);
    EXPECT_EQ(editor.BillFeeCheck() != nullptr, c.hasBillFee);
    if (auto* box = editor.AdditionalLiabilityCheck()) box->Checked(false);
    if (auto* box = editor.BillFeeCheck()) box->Checked(false);
    editor.Save();
    EXPECT_EQ(d->AdditionalLiability(), !c.hasAdditionalLiability);
    EXPECT_EQ(d->BillFee(), !c.hasBillFee);
  }
}

TEST(DisbursementEdit, DescriptionIsRequired) {
  CaseWorkBill b;
  frmDisbursementEdit editor(Kind::OtherDisbursement);
  Open(editor, b, nullptr);
  editor.AmountBox()->Text(QString());
  // Shown first, since a window never shown would not be visible whether or not Save had closed
  // it.
  editor.show();
  editor.Save();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(b.part->OtherDisbursementsCollection().empty());
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
  // A single space is enough: only an empty description is refused.
  editor.DescriptionBox()->Text(QStringLiteral(" "));
  editor.Save();
  ASSERT_EQ(b.part->OtherDisbursementsCollection().size(), 1u);
  // An emptied amount box holds 0.
  EXPECT_EQ(b.part->OtherDisbursement(1)->Amount(), "0.00");
}

}  // namespace
}  // namespace qv
