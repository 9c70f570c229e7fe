/*
 * Opens the bill settings dialog on a bill built by CaseWorkBill, drives its controls directly and
 * checks what CloseSetup leaves in the bill. Stored values are set before Open, because the dialog
 * fills its controls from the bill, and a later change to the bill needs another Open to be seen.
 * Messages go to the fixture's context: answers are queued before the action that asks, and the
 * texts shown pile up in messages.shown until a test clears them. The section tests also go
 * through the section editor and the grid, where changes reach the bill without CloseSetup.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <QItemSelectionModel>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/ModalScript.h"
#include "dialogs/frmBillSetup.h"
#include "dialogs/frmPrecedentHBSectionEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::WhenShown;

const std::string kVATFirst = "VAT - Disbursements - Profit Costs";
const std::string kProfitCostsFirst = "Profit Costs - Disbursements - VAT";

QStringList Entries(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

// The order of the members matters: b is built first and destroyed last, so the bill and the fake
// context outlive the dialog that uses them.
struct BillSetup : ::testing::Test {
  // Builds a fresh dialog at each call, so one bill can serve a whole table of cases. The former
  // dialog is destroyed only once the new one has been constructed.
  void Open() {
    dialog = std::make_unique<frmBillSetup>();
    dialog->show();
  }
  clsPROBill& Bill() { return b.builder.Bill(); }
  CaseWorkBill b;
  std::unique_ptr<frmBillSetup> dialog;
};

// The bill type decides how many column orders are on offer, and the order shown is the one
// written back, even where the bill held another.
TEST_F(BillSetup, ColumnOrderFollowsTheBillType) {
  struct Case {
    const char* storedType;
    std::string storedOrder;
    std::vector<const char*> switches;
    std::string shown;
    int entries;
  };
  // "4 Column" offers only the VAT-first order, so a stored profit-costs-first order gives way to
  // it. Switching from "3 Column" to "4 Column" and back brings the second entry back but not the
  // earlier choice, hence VAT first with 2 entries. Going between "6 Column" and "3 Column" keeps
  // the choice, as both offer the two orders. Stored text that matches neither order falls back to
  // VAT first.
  const Case cases[] = {
      {"4 Column", kVATFirst, {}, kVATFirst, 1},
      {"4 Column", kProfitCostsFirst, {}, kVATFirst, 1},
      {"3 Column", kProfitCostsFirst, {}, kProfitCostsFirst, 2},
      {"3 Column", kProfitCostsFirst, {"4 Column"}, kVATFirst, 1},
      {"3 Column", kProfitCostsFirst, {"4 Column", "3 Column"}, kVATFirst, 2},
      {"3 Column", kProfitCostsFirst, {"6 Column", "3 Column", "6 Column"}, kProfitCostsFirst, 2},
      {"6 Column", "something else", {}, kVATFirst, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storedType) + " / " + c.storedOrder);
    Bill().BillType(c.storedType);
    Bill().ColumnOrder(c.storedOrder);
    Open();
    // Each switch is made in turn on the open dialog, because the result depends on the types
    // passed through and not just on the last one.
    for (const char* type : c.switches)
      dialog->BillTypeList()->setCurrentIndex(dialog->BillTypeList()->findText(QString::fromLatin1(type)));
    EXPECT_EQ(dialog->ColumnOrderList()->count(), c.entries);
    EXPECT_EQ(dialog->ColumnOrderList()->currentText().toStdString(), c.shown);
    dialog->CloseSetup();
    // In the second row the bill held profit costs first and now holds VAT first, though no
    // control was touched.
    EXPECT_EQ(Bill().ColumnOrder(), c.shown);
  }
  // The dialog is still the one of the last row, "6 Column", so this checks the two entries and
  // their order.
  EXPECT_EQ(Entries(dialog->ColumnOrderList()),
            (QStringList{QString::fromStdString(kVATFirst), QString::fromStdString(kProfitCostsFirst)}));
}

TEST_F(BillSetup, ParentTicksEnableAndClearTheirChildren) {
  struct Case {
    const char* parent;
    std::vector<const char*> children;
  };
  const Case cases[] = {
      {"IncludeRatesApplied", {"RatesAppliedInPartHeader", "IncludeHourlyRateOnly"}},
      {"OrganiseByFeeEarnerGroup", {"SubTotalByFeeEarnerGroup", "PagePerFeeEarnerGroupOnSchedules"}},
      {"SeparateAdditionalLiabilities", {"ExceptCounselsSuccessFee"}},
      {"SeparatePartyAttendanceTypes", {"OrganiseByCommunicationType"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    // Parent and children are all stored ticked, so that clearing the parent has something to
    // clear.
    Bill().WriteProperty(c.parent, "True");
    for (const char* child : c.children) Bill().WriteProperty(child, "True");
    Open();
    oCheckBox* parent = dialog->Tick(c.parent);
    for (const char* child : c.children) {
      EXPECT_TRUE(dialog->Tick(child)->Checked());
      EXPECT_TRUE(dialog->Tick(child)->Enabled());
    }
    parent->Checked(false);
    for (const char* child : c.children) {
      EXPECT_FALSE(dialog->Tick(child)->Checked());
      EXPECT_FALSE(dialog->Tick(child)->Enabled());
    }
    // Ticking the parent again enables the children but does not bring back their ticks; the user
    // has to set them anew.
    parent->Checked(true);
    for (const char* child : c.children) {
      EXPECT_FALSE(dialog->Tick(child)->Checked());
      EXPECT_TRUE(dialog->Tick(child)->Enabled());
    }
    dialog->CloseSetup();
    // The cleared children are written back as "False" although the parent ends up ticked and they
    // were stored as "True".
    for (const char* child : c.children) EXPECT_EQ(testing::Read(Bill(), child), "False");
    // A parent stored clear leaves its children disabled.
    Bill().WriteProperty(c.parent, "False");
    Open();
    for (const char* child : c.children) EXPECT_FALSE(dialog->Tick(child)->Enabled());
    dialog->CloseSetup();
  }
}

// Both options are stored ticked, a state the dialog doesn't keep: on loading,
// VATOnIndividualItems wins. After that, ticking one clears the other, while clearing one leaves
// the other alone, so neither being ticked is allowed.
TEST_F(BillSetup, AtMostOneVATOptionIsTicked) {
  Bill().VATAsBillItem(true);
  Bill().VATOnIndividualItems(true);
  Open();
  oCheckBox* asItem = dialog->Tick("VATAsBillItem");
  oCheckBox* onItems = dialog->Tick("VATOnIndividualItems");
  EXPECT_FALSE(asItem->Checked());
  EXPECT_TRUE(onItems->Checked());
  asItem->Checked(true);
  EXPECT_FALSE(onItems->Checked());
  asItem->Checked(false);
  EXPECT_FALSE(onItems->Checked());
  onItems->Checked(true);
  dialog->CloseSetup();
  EXPECT_FALSE(Bill().VATAsBillItem());
  EXPECT_TRUE(Bill().VATOnIndividualItems());
}

TEST_F(BillSetup, OnlyAnExactlyEmptyHeaderIsRefused) {
  struct Case {
    const char* property;
    const char* text;
    bool refused;
  };
  const Case cases[] = {{"MainItemHeader", "", true},
                        {"AdditionalItemsHeader", "", true},
                        {"MainItemHeader", "   ", false},
                        {"AdditionalItemsHeader", " ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " '" + c.text + "'");
    // Both headers and the notes are reset in each round, since an accepted round has stored its
    // blanks and "new" in the same bill.
    Bill().MainItemHeader("Main");
    Bill().AdditionalItemsHeader("Additional");
    Bill().Notes("old");
    b.context.messages.shown.clear();
    Open();
    dialog->TextBox(c.property)->Text(QString::fromLatin1(c.text));
    // The notes show whether a refused close wrote anything: they are changed together with the
    // bad header, and must still read "old" afterwards.
    dialog->TextBox("Notes")->Text(QStringLiteral("new"));
    dialog->CloseSetup();
    // A refusal leaves the dialog open so that the user can fill in the header.
    EXPECT_EQ(dialog->isVisible(), c.refused);
    EXPECT_EQ(Bill().Notes(), c.refused ? "old" : "new");
    if (c.refused) {
      ASSERT_EQ(b.context.messages.shown.size(), 1u);
      EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
    } else {
      EXPECT_TRUE(b.context.messages.shown.empty());
      // Blanks are stored as typed, not trimmed: three spaces come back as three spaces.
      EXPECT_EQ(testing::Read(Bill(), c.property), c.text);
    }
  }
}

TEST_F(BillSetup, ClosingUntouchedWritesBackWhatWasLoaded) {
  // Every setting set away from a new bill's value, within the rules.
  Bill().BillType("6 Column");
  // This order survives only with a type that offers it; with "4 Column" it would be replaced on
  // loading and the comparison below would fail.
  Bill().ColumnOrder(kProfitCostsFirst);
  // VATOnIndividualItems is left out because it would clear VATAsBillItem. Child ticks such as
  // IncludeHourlyRateOnly are listed with their parents, without which they would be disabled.
  const char* ticks[] = {"SubTotals", "NarrativeOnFrontSheet", "IncludeRatesApplied", "IncludeHourlyRateOnly",
                         "PartSummaries", "VATAsBillItem", "SeparateAdditionalLiabilities",
                         "ExceptCounselsSuccessFee", "AutoNumberParts", "ShowNotesInBill", "OrganiseByFeeEarnerGroup",
                         "PagePerFeeEarnerGroupOnSchedules", "ShowChronologyHeader", "SeparatePartyAttendanceTypes",
                         "OrganiseByCommunicationType", "InlineEnhancements", "ShowDibsInBold", "HBExcludesVAT",
                         "HBExcludesOther"};
  for (const char* tick : ticks) Bill().WriteProperty(tick, "True");
  Bill().DrawPageTotals(false);
  const char* texts[] = {"AdditionalRatesAppliedDetail", "MainItemHeader", "AdditionalItemsHeader",
                         "NotOtherwiseClaimedMarker", "EstimatedMarker", "PartClaimedMarker", "CLSHeader",
                         "InterPartesHeader", "HBPartyFilingCostEstimate", "HBEstimateOfCostsDated",
                         "HBExcludesOtherSpecify", "Notes"};
  // Each text contains its own property's name, so two boxes wired to each other's property would
  // show up in the comparison.
  for (const char* text : texts) Bill().WriteProperty(text, std::string(text) + " text");
  // Replaces the text from the loop with two lines, to prove that the "\r\n" comes back unchanged
  // from the box.
  Bill().Notes("line one\r\nline two");
  Bill().DocumentItemFormat(1L);
  // Taken before the dialog opens, so that a change made while loading is caught as well as one
  // made on closing.
  const std::string before = testing::Dump(Bill());
  Open();
  EXPECT_TRUE(dialog->DocumentItemFormatOption(1)->isChecked());
  dialog->CloseSetup();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(testing::Dump(Bill()), before);
}

// Saves a picture of the "Bill Layout" page when QV_SCREENSHOTS names a
// folder.
TEST_F(BillSetup, BillLayoutScreenshot) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP();
  Open();
  dialog->Switcher()->SwitchTo(2);
  // Moves the page switch on by hand instead of waiting for a timer. The limit of 200 ticks keeps
  // the loop from running for ever if the page does not finish opening.
  for (int i = 0; i < 200 && dialog->Switcher()->Opening() != 0; ++i) dialog->Switcher()->Tick();
  // Lets pending layout and paint events run before the picture is taken.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  dialog->grab().save(folder + "/bill-layout.png");
}

TEST_F(BillSetup, SectionsAreAddedAndEditedInTheSectionEditor) {
  Open();
  EXPECT_TRUE(dialog->AddSectionButton()->Enabled());
  // The script is set up before the click, because the editor's whole life falls within it: when
  // the signal returns, the section must already be in the bill.
  WhenShown<frmPrecedentHBSectionEdit>([](frmPrecedentHBSectionEdit& editor) {
    editor.NameBox()->Text("Issue");
    editor.Save();
  });
  emit dialog->AddSectionButton()->Click();
  ASSERT_EQ(Bill().PrecedentHBSectionsCollection().size(), 1u);
  oSGrid* grid = dialog->SectionsGrid();
  ASSERT_EQ(grid->Rows(), 1);
  EXPECT_EQ(grid->CellText(1, 1), "Issue");
  // Grid rows and columns count from 1 here, so this is the section just added.
  grid->SelectRow(1);
  WhenShown<frmPrecedentHBSectionEdit>([](frmPrecedentHBSectionEdit& editor) {
    EXPECT_EQ(editor.NameBox()->Text(), "Issue");
    editor.NameBox()->Text("Trial");
    editor.Save();
  });
  emit grid->DoubleClick(1, 1, 1);
  EXPECT_EQ(Bill().PrecedentHBSection(1)->Name(), "Trial");
  EXPECT_EQ(grid->CellText(1, 1), "Trial");
}

TEST_F(BillSetup, ASectionInUseIsNotDeleted) {
  auto used = Bill().AddPrecedentHBSection();
  used->Name("Used");
  auto free = Bill().AddPrecedentHBSection();
  free->Name("Free");
  // The part refers to the section by its unique ID, and that reference is what makes the section
  // count as in use.
  b.part->PrecedentHBSectionUniqueID(used->UniqueID());
  Open();
  oSGrid* grid = dialog->SectionsGrid();
  const long rows = grid->Rows();
  // Finds the row by its text, so the test does not depend on the order in which the grid lists
  // the sections.
  auto select = [&](const char* name) {
    for (long row = 1; row <= grid->Rows(); ++row)
      if (grid->CellText(row, 1) == QString::fromLatin1(name)) grid->SelectRow(row);
  };
  select("Used");
  emit grid->DeletePressed();
  // A single message means the refusal comes instead of the question whether to delete, not after
  // it.
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].title, "Cannot Delete");
  EXPECT_EQ(b.context.messages.shown[0].text,
            "This Section is in use. Please remove all uses of it before deleting");
  EXPECT_EQ(grid->Rows(), rows);

  select("Free");
  // The first trigger is answered No and must leave the rows alone; the second is answered Yes and
  // removes one. The menu command is used here and the Delete key above, so both routes are
  // covered.
  b.context.messages.answers = {MessageResult::No, MessageResult::Yes};
  QAction* del = dialog->findChild<QAction*>(QStringLiteral("mnuDeletePrecedentHBSection"));
  ASSERT_NE(del, nullptr);
  del->trigger();
  EXPECT_EQ(grid->Rows(), rows);
  del->trigger();
  EXPECT_EQ(grid->Rows(), rows - 1);
  EXPECT_EQ(b.context.messages.shown.back().text, "Are you sure you wish to delete this Section?");
  for (const auto& section : Bill().PrecedentHBSectionsCollection()) EXPECT_NE(section->Name(), "Free");
  // With no row selected the Delete key does nothing.
  grid->Grid()->selectionModel()->clear();
  // Earlier messages are still in the list, so the count is compared with its value just before
  // the key.
  const auto shown = b.context.messages.shown.size();
  emit grid->DeletePressed();
  EXPECT_EQ(b.context.messages.shown.size(), shown);
}

}  // namespace
}  // namespace qv
