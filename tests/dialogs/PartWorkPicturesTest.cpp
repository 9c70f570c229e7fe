// Pictures of the documents and other work dialogs with some work in them,
// saved when QV_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDecimalBox.h"
#include "dialogs/frmDocuments.h"
#include "dialogs/frmOtherWork.h"
#include "model/entities/clsPROBill.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

// Runs twenty rounds of event processing between showing and grabbing, so that layout and painting
// posted by show() are done before the picture is taken.
void Save(QWidget& dialog, const QString& folder, const char* name) {
  dialog.show();
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  dialog.grab().save(folder + "/" + QString::fromLatin1(name));
}

TEST(PartWorkPictures, DocumentsAndOtherWork) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  // Skips before any bill is built, so an ordinary run without the variable costs nothing and
  // writes no files.
  if (folder.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOTS not set";
  CaseWorkBill b;
  auto letter = b.builder.DocumentsItem(b.part, b.fe1, "00:45", "Considering the defendant's letter of response",
                                        "12/03/2013");
  letter->Estimated(true);
  b.builder.DocumentsItem(b.part, b.fe2, "01:30", "Drafting the witness statement of the claimant", "02/04/2013")
      ->Notes("Second draft after the conference");
  auto report = b.builder.DocumentsItem(b.part, b.fe1, "02:00", "Perusing the medical report", "20/05/2013");
  report->Estimated(true);
  report->IncludeInEnhancements(true);
  report->EnhancementUniqueID(b.enh1->UniqueID());
  // The part is filled in before the dialog is built. The dialog is given no part or bill, so it
  // has to find the open one by itself.
  b.part->ScheduleOfDocuments(true);
  frmDocuments documents;
  Save(documents, folder, "documents.png");

  // One item of each of three kinds: timed work with a fee earner, a disbursement, and a lump sum
  // with an amount but no time.
  auto call = b.part->AddOtherWorkAttendance();
  call->FeeEarnerUniqueID(b.fe1->UniqueID());
  call->Description("Telephone call to the court office about the listing");
  call->TTime("00:12");
  auto fee = b.part->AddOtherWorkDisbursement();
  fee->Description("Court fee on the application");
  fee->Amount("255.00");
  auto lump = b.part->AddOtherWorkBulkProfitCostsItem();
  lump->Description("Agreed costs of the interim application");
  lump->Amount("1250.00");
  // These figures belong to the bill, not the part. 485.00 and 970.00 are 1% and 2% of 48500.00.
  b.builder.Bill().HBApprovedBudget("48500.00");
  b.builder.Bill().HBBudgetDrafting("485.00");
  b.builder.Bill().HBBudgetProcess("970.00");
  b.part->CostsOfAssessment(true);
  frmOtherWork otherWork;
  Save(otherWork, folder, "other-work.png");
}

}  // namespace
}  // namespace qv
