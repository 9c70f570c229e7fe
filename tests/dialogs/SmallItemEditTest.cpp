/*
 * Drives the two small item editors without a user: a test initialises an editor with a step or
 * item, sets or reads its boxes, and checks the result on the model. A null item stands for a new
 * entry, and a success fee reaches its step only through Save.
 */
#include <gtest/gtest.h>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDecimalBox.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmSuccessFeeEdit.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using Kind = frmBulkProfitCostsItemEdit::Kind;

TEST(SmallItemEdit, SuccessFeeWithOnlyADescriptionHasNoBaseCosts) {
  CaseWorkBill b;
  frmSuccessFeeEdit editor;
  editor.Initialise(b.step, nullptr);
  editor.Save();
  EXPECT_TRUE(b.step->SuccessFeesCollection().empty());  // the description is required
  // The refused save shows one message and leaves the editor usable, so the same instance can save
  // below.
  EXPECT_EQ(b.context.messages.shown.size(), 1u);
  editor.DescriptionBox()->Text(QStringLiteral("Success fee on costs to trial"));
  editor.Save();
  // ASSERT ends the test if nothing was added, so SuccessFee(1) is not read from an empty
  // collection.
  ASSERT_EQ(b.step->SuccessFeesCollection().size(), 1u);
  EXPECT_EQ(b.step->SuccessFee(1)->BaseCosts(), "0.00");
}

TEST(SmallItemEdit, SuccessFeeGoesIntoAStepNotYetInItsPart) {
  CaseWorkBill b;
  // This step is never added to a part, so saving must work from the step alone.
  auto loose = std::make_shared<clsPROChronologyStep>();
  frmSuccessFeeEdit editor;
  editor.Initialise(loose, nullptr);
  editor.DescriptionBox()->Text(QStringLiteral("Fee"));
  editor.Save();
  EXPECT_EQ(loose->SuccessFeesCollection().size(), 1u);
}

TEST(SmallItemEdit, BulkItemsTakeThePartsCLSDefaultOnlyWhenNew) {
  struct Case {
    Kind kind;
    bool partDefault;
    bool existing;
    bool storedCLS;
    // Expected tick: partDefault for a new item, storedCLS for an existing one. In the second row
    // the default is true but the stored false wins.
    bool ticked;
  } cases[] = {
      {Kind::ChronologyStep, true, false, false, true}, {Kind::ChronologyStep, true, true, false, false},
      {Kind::ChronologyStep, false, true, true, true},  {Kind::ChronologyStep, false, false, false, false},
      {Kind::OtherWork, true, false, false, true},      {Kind::OtherWork, true, true, false, false},
      {Kind::OtherWork, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + (c.existing ? " existing" : " new") +
                 (c.partDefault ? " default CLS" : ""));
    CaseWorkBill b;
    b.part->DefaultToCLS(c.partDefault);
    frmBulkProfitCostsItemEdit editor(c.kind);
    // Stays null for the new cases.
    std::shared_ptr<clsPROBulkProfitCostsItem> item;
    if (c.existing) {
      item = c.kind == Kind::ChronologyStep ? b.step->AddBulkProfitCostsItem()
                                            : b.part->AddOtherWorkBulkProfitCostsItem();
      // Set after creation, so the stored value holds whatever the item started with.
      item->CLS(c.storedCLS);
    }
    if (c.kind == Kind::ChronologyStep)
      editor.Initialise(b.step, item);
    else
      editor.Initialise(item);
    EXPECT_EQ(editor.CLSCheck()->Checked(), c.ticked);
  }
}

}  // namespace
}  // namespace qv
