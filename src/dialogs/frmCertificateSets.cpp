/*
 * Lists the certificate sets of the current bill and opens the set editor to add or change one.
 * The grid is filled in Form_Load, which runs at every showing, while a CaseWorkList carries out
 * the add, edit and delete commands through the callbacks given to it. Nothing here keeps the
 * bill: it is asked for through CurrentBill each time.
 */
#include "dialogs/frmCertificateSets.h"

#include "app/ProgramBill.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCertificateSetEdit.h"
#include "model/entities/clsPROBill.h"

namespace qv {

frmCertificateSets::frmCertificateSets(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmCertificateSets"), QStringLiteral("Certificates"), 6135, 5655, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Certificate Sets"), QStringLiteral("Create certificates and signatories"), 5);
  oFrame* bxSets =
      AddFrame(Body(), QStringLiteral("bxCertificateSets"), QStringLiteral("Certificate Sets"), 120, 1320, 5895, 3600);
  sgCertificateSets_ = new oSGrid(bxSets);
  sgCertificateSets_->setObjectName(QStringLiteral("sgCertificateSets"));
  sgCertificateSets_->Orderable(true);
  sgCertificateSets_->SelectLastItemOnNew(false);
  Place(sgCertificateSets_, 120, 360, 5655, 3120);
  // sets_ is assigned below; the handler looks it up through this only when clicked.
  AddButton(Body(), QStringLiteral("cmdAdd"), QStringLiteral("Add"), 3720, 5040, [this] { sets_->Add(); });
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 4920, 5040, [this] { Close(); });

  // Without a bill the count is 0, and the callbacks for opening and deleting rely on that, as
  // they use the bill without a check whenever a position is given. Position 0 opens the editor
  // with no set, which makes a new one; position 1 is the first set.
  sets_ = new CaseWorkList(
      sgCertificateSets_,
      {"Certificate Set", "Certificate Sets",
       [] { return CurrentBill() ? CurrentBill()->CertificateSetsList().Count() : 0L; },
       [](long position) {
         frmCertificateSetEdit editor;
         editor.Initialise(position > 0 ? CurrentBill()->CertificateSet(position) : nullptr);
         editor.ShowModal();
       },
       [](long position) { CurrentBill()->DeleteCertificateSet(position); }},
      this);
  sets_->MakePopupMenu(this, QStringLiteral("mnuCertificateSets"));
}

void frmCertificateSets::Form_Load() {
  // Cleared before the bill is checked, so with no bill open the grid is left empty instead of
  // showing sets from an earlier showing.
  sgCertificateSets_->ClearAll();
  if (!CurrentBill()) return;
  sgCertificateSets_->ItemCollection(CurrentBill()->CertificateSetsCollection());
  sgCertificateSets_->AddColumn(QStringLiteral("Signatory"), 0, 0, 100, "Signatory");
  sgCertificateSets_->Draw();
}

void frmCertificateSets::Close() { Unload(); }

}  // namespace qv
