/*
 * Edits a named set of certificates held in the preferences. Initialise takes an existing set or
 * starts an empty one, so the grid and its commands have a set to work on from then on. Deleting a
 * certificate changes that set at once, whereas the name waits in its box for StoreEntry.
 * StoreEntry also decides, from where the set's XML node lies, whether the set still has to be
 * added to the preferences.
 */
#include "dialogs/frmPreferencesCertificateSetEdit.h"

#include "dialogs/frmCertificateEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/document/mdXMLChildBelongsToParent.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdReplacements.h"

namespace qv {

frmPreferencesCertificateSetEdit::frmPreferencesCertificateSetEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPreferencesCertificateSetEdit"), QStringLiteral("Certificate Set"), 9735,
                        6855, "Certificate Set", parent) {
  SetHeader(QStringLiteral("Certificate Set"), QStringLiteral("Add certificates to a certificate set"), 5);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Certificate Set"), 120, 1320, 9495, 765);
  txtName_ = new oAllPurposeBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtName_->MultiLine(false);
  txtName_->SpellCheck(true);
  txtName_->AllowReplacements(true);
  txtName_->Replacements([](long keyCode, std::string& text, long& caret) { ApplyReplacements(keyCode, text, caret); });
  Place(txtName_, 1200, 360, 8055, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);

  oFrame* bxWork = AddFrame(Body(), QStringLiteral("bxWork"), QStringLiteral("Certificates"), 120, 2205, 9495, 3450);
  sgCertificates_ = new oSGrid(bxWork);
  sgCertificates_->setObjectName(QStringLiteral("sgCertificates"));
  sgCertificates_->Orderable(true);
  sgCertificates_->MultiSelect(false);
  Place(sgCertificates_, 120, 360, 8055, 2970);
  list_ = new CaseWorkList(sgCertificates_,
                           {"Certificate", "Certificates",
                            [this] {
                              // The suffix matters: both returns must have type long for the
                              // lambda's return type to be deduced, and a plain 0 would be an int.
                              if (!certificateSet_) return 0L;
                              return static_cast<long>(certificateSet_->CertificatesCollection().size());
                            },
                            [this](long position) {
                              if (!certificateSet_) return;
                              frmCertificateEdit editor;
                              // The set goes along with the certificate because position 0 means a
                              // new one, for which null is passed; position 2 would pass the
                              // second certificate.
                              editor.Initialise(certificateSet_,
                                                position > 0 ? certificateSet_->Certificate(position) : nullptr);
                              editor.ShowModal();
                            },
                            [this](long position) {
                              if (certificateSet_) certificateSet_->DeleteCertificate(position);
                            }},
                           this);
  list_->MakePopupMenu(this, QStringLiteral("mnuCertificates"));
  cmdAdd_ = AddButton(bxWork, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 8280, 360, [this] { list_->Add(); });
  AddSaveAndCancel(7320, 6240);
}

void frmPreferencesCertificateSetEdit::Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet) {
  Load();
  // A null argument asks for a new set. An empty one is made at once, so certificates can be added
  // before the set has been stored, but it does not belong to the preferences yet.
  certificateSet_ = std::move(certificateSet);
  if (certificateSet_)
    txtName_->Text(QString::fromStdString(certificateSet_->Name()));
  else
    certificateSet_ = std::make_shared<clsPROCertificateSet>();
  // The grid is bound only after the fallback above, when certificateSet_ can no longer be null.
  sgCertificates_->ClearAll();
  sgCertificates_->ItemCollection(certificateSet_->CertificatesCollection());
  sgCertificates_->AddColumn(QStringLiteral("Name"), 0, 0, 25, "Name");
  sgCertificates_->AddColumn(QStringLiteral("Text"), 0, 0, 75, "Text");
  sgCertificates_->Draw();
}

// Only the name is required; a set may be stored without certificates.
std::vector<std::string> frmPreferencesCertificateSetEdit::RequiredTexts() const {
  return {txtName_->Text().toStdString()};
}

void frmPreferencesCertificateSetEdit::StoreEntry() {
  if (!certificateSet_) return;
  // The name is set before the node is handed on below, so a new set does not join the preferences
  // unnamed.
  certificateSet_->Name(txtName_->Text().toStdString());
  const auto& preferences = PreferencesDatabase();
  // A set whose node already lies under the preferences' certificate sets needs no more than its
  // new name; adding it again would list it twice. Without a database the name is kept on the set
  // alone. For a new set, certificateSet_ is then replaced by the one the preferences return, so
  // later work goes to the stored set and not to the temporary one.
  if (!preferences || ChildBelongsToParent(certificateSet_->XMLNode(), preferences->XMLCertificateSetsNode())) return;
  // A new set joins the preferences with its certificates, last.
  certificateSet_ = preferences->AddCertificateSet(&certificateSet_->XMLNode());
}

}  // namespace qv
