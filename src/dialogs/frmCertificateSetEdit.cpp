/*
 * Edits a certificate set through two routes with different timing. The signatory waits in its box
 * until StoreEntry, while adding, editing, deleting and loading certificates act on set_ at once.
 * Initialise must run before the grid's commands are used, since it supplies set_, making a
 * detached one for a new entry. On Save a detached set is handed to the current bill, and one
 * already in the bill is only given its signatory.
 */
#include "dialogs/frmCertificateSetEdit.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/ProgramBill.h"
#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCertificateEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/billtools/mdLoadCertificateSet.h"
#include "model/document/mdXMLChildBelongsToParent.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"

namespace qv {

frmCertificateSetEdit::frmCertificateSetEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmCertificateSetEdit"), QStringLiteral("Certificate Set"), 8655, 6975,
                        "Certificate Set", parent) {
  SetHeader(QStringLiteral("Certificate Set"), QStringLiteral("Add certificates to a certificate set"), 5);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Certificate Set"), 120, 1320, 8415, 780);
  txtSignatory_ = new oAllPurposeBox(bxGeneral);
  txtSignatory_->setObjectName(QStringLiteral("txtSignatory"));
  txtSignatory_->SpellCheck(true);
  txtSignatory_->AllowReplacements(true);
  Place(txtSignatory_, 1200, 360, 7035, 285);
  AddLabel(bxGeneral, QStringLiteral("Signatory:*"), 1200, 360);

  oFrame* bxCertificates =
      AddFrame(Body(), QStringLiteral("bxCertificates"), QStringLiteral("Certificates"), 120, 2220, 8415, 3960);
  sgCertificates_ = new oSGrid(bxCertificates);
  sgCertificates_->setObjectName(QStringLiteral("sgCertificates"));
  sgCertificates_->Orderable(true);
  sgCertificates_->SelectLastItemOnNew(false);
  Place(sgCertificates_, 120, 360, 8175, 3000);
  // certificates_ is created further down; the handler reads it through this at the click, by
  // which time it is set. The same holds for the menu that Load pops up.
  AddButton(bxCertificates, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 6000, 3420, [this] {
    certificates_->Add();
  });
  AddButton(bxCertificates, QStringLiteral("cmdLoad"), QStringLiteral("Load"), 7200, 3420,
            [this] { mnuCertificateSets_->popup(QCursor::pos()); });

  // The callbacks read set_ when they are called, not now, so they work on whichever set
  // Initialise puts there. Before that the count is 0. A position of 0 or less opens the
  // certificate editor for a new entry; position 2 opens the second certificate.
  certificates_ = new CaseWorkList(
      sgCertificates_,
      {"Certificate", "Certificates", [this] { return set_ ? set_->CertificatesList().Count() : 0L; },
       [this](long position) {
         frmCertificateEdit editor;
         editor.Initialise(set_, position > 0 ? set_->Certificate(position) : nullptr);
         editor.ShowModal();
       },
       [this](long position) { set_->DeleteCertificate(position); }},
      this);
  certificates_->MakePopupMenu(this, QStringLiteral("mnuCertificates"));

  mnuCertificateSets_ = new QMenu(this);
  mnuCertificateSets_->setObjectName(QStringLiteral("mnuCertificateSets"));
  // The action's data carries the menu position, counted from 1, which LoadStandardSet takes.
  connect(mnuCertificateSets_, &QMenu::triggered, this,
          [this](QAction* action) { LoadStandardSet(action->data().toLongLong()); });

  AddSaveAndCancel(6360, 6360);
}

void frmCertificateSetEdit::Form_Load() {
  // Emptied first, so that without a preferences database no sets from an earlier load remain;
  // LoadStandardSet then refuses every position. The list must match the menu's order, since a
  // position is looked up in it.
  standardSets_.clear();
  if (PreferencesDatabase())
    standardSets_ =
        LoadMenuFromCollection(mnuCertificateSets_, PreferencesDatabase()->CertificateSetsCollection(), "Name", "");
  else
    LoadMenuCaptions(mnuCertificateSets_, {});
}

void frmCertificateSetEdit::Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet) {
  Load();
  // A new entry gets a real but detached set straight away, so certificates can be added to it
  // before Save.
  set_ = certificateSet ? std::move(certificateSet) : std::make_shared<clsPROCertificateSet>();
  txtSignatory_->Text(QString::fromStdString(set_->Signatory()));
  // Must follow the assignment of set_, whose collection the grid is bound to.
  BindGrid();
}

void frmCertificateSetEdit::BindGrid() {
  // Clears what an earlier Initialise left, so that the columns are not added a second time to the
  // same grid.
  sgCertificates_->ClearAll();
  sgCertificates_->ItemCollection(set_->CertificatesCollection());
  sgCertificates_->AddColumn(QStringLiteral("Name"), 0, 0, 25, "Name");
  sgCertificates_->AddColumn(QStringLiteral("Text"), 0, 0, 75, "Text");
  sgCertificates_->Draw();
}

void frmCertificateSetEdit::LoadStandardSet(long position) {
  // Positions count from 1: position 2 reads standardSets_[1]. The upper bound is checked before
  // the index is formed, and a missing set_ ends the call because it is dereferenced below.
  if (!set_ || position < 1 || position > static_cast<long>(standardSets_.size())) return;
  LoadCertificateSet(*set_, *standardSets_[static_cast<std::size_t>(position - 1)]);
  // The edited set is still the same object, so the grid needs only a redraw and no new binding.
  sgCertificates_->Redraw();
}

std::vector<std::string> frmCertificateSetEdit::RequiredTexts() const {
  return {txtSignatory_->Text().toStdString()};
}

void frmCertificateSetEdit::StoreEntry() {
  // Written before the set is handed to the bill, so that the element passed on already holds the
  // signatory.
  set_->Signatory(txtSignatory_->Text().toStdString());
  const auto& bill = CurrentBill();
  // A set whose node already lies under the bill's sets is finished here; adding it again would
  // enter it twice. With no bill open the values stay in the set alone.
  if (!bill || ChildBelongsToParent(set_->XMLNode(), bill->XMLCertificateSetsNode())) return;
  const XmlNode element = set_->XMLNode();
  // set_ is replaced by the set the bill returns, so CertificateSet() gives the bill's own set
  // after a save.
  set_ = bill->AddCertificateSet(&element);
}

}  // namespace qv
