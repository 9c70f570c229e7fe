/*
 * Shows the current part's other disbursements in one grid and leaves adding, editing and deleting
 * to a CaseWorkList built once in the constructor. Its commands go through part_, which Form_Load
 * sets anew at each showing, so the same list object serves whichever part is current. The edit
 * and delete commands rely on part_ being set, while the count gives 0 without a part.
 */
#include "dialogs/frmOtherDisbursements.h"

#include <QAction>
#include <QMenu>

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROPart.h"
#include "services/mdShowModal.h"

namespace qv {

frmOtherDisbursements::frmOtherDisbursements(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmOtherDisbursements"), QStringLiteral("Other Disbursements"), 10935, 6255,
                      parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Other Disbursements"), QStringLiteral("Edit the disbursements for a part"), 7);
  AddFileSaveMenu();

  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Other Disbursements"), 120, 1320,
                               10695, 4200);
  sgDisbursements_ = new oSGrid(bxGeneral);
  sgDisbursements_->setObjectName(QStringLiteral("sgDisbursements"));
  sgDisbursements_->Orderable(true);
  sgDisbursements_->SelectLastItemOnNew(true);
  Place(sgDisbursements_, 120, 360, 9855, 3720);

  list_ = new CaseWorkList(
      sgDisbursements_,
      {"Disbursement", "Disbursements",
       [this] { return part_ ? static_cast<long>(part_->OtherDisbursementsCollection().size()) : 0L; },
       [this](long position) {
         // Position 0 asks for a new disbursement and passes no item; from 1 on it is the place in
         // the part's list.
         frmDisbursementEdit editor(frmDisbursementEdit::Kind::OtherDisbursement);
         editor.Initialise(position > 0 ? part_->OtherDisbursement(position) : nullptr);
         qv::ShowModal(editor);
       },
       [this](long position) { part_->DeleteOtherDisbursement(position); }},
      this);
  QMenu* popup = list_->MakePopupMenu(this, QStringLiteral("mnuDisbursements"));
  // The first entry is taken to be Delete, so it must stay first in the menu for this name to land
  // on it.
  popup->actions().constFirst()->setObjectName(QStringLiteral("mnuDelete"));
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 10080, 360, [this] { list_->Add(); }, 495,
            495);

  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 9720, 5640, [this] { Unload(); });
}

frmOtherDisbursements::~frmOtherDisbursements() = default;

void frmOtherDisbursements::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::OtherDisbursements, [] { return std::make_unique<frmOtherDisbursements>(); });
}

void frmOtherDisbursements::Form_Load() {
  part_ = CurrentPart();
  // Emptied before the test for a part, so that without one the grid does not go on showing the
  // last part's entries.
  sgDisbursements_->ClearAll();
  if (!part_) return;
  sgDisbursements_->ItemCollection(part_->OtherDisbursementsCollection());
  // The column widths total 100: 64 for the description and 12 for each of the three others.
  sgDisbursements_->AddColumn(QStringLiteral("Description"), 0, 0, 64, "Description");
  sgDisbursements_->AddColumn(QStringLiteral("Amount"), 2, 1, 12, "Amount");
  sgDisbursements_->AddColumn(QStringLiteral("VAT"), 2, 1, 12, "VAT");
  sgDisbursements_->AddColumn(QStringLiteral("Add Liab"), 2, 1, 12, "AdditionalLiability");
  sgDisbursements_->Draw();
}

}  // namespace qv
