/*
 * Edits the name and text of one certificate and can fill the text from a standard one. Form_Load
 * numbers the standard certificates from 1 as suggestions, and SuggestionPicked uses that number
 * to find the wording again. Both walk the sets through StandardCertificates, so the numbering
 * depends on its order. Values stay in the boxes until the inherited Save calls StoreEntry, which
 * first creates the certificate if Initialise was given none.
 */
#include "dialogs/frmCertificateEdit.h"

#include "controls/oAllPurposeBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "services/mdCustomMessages.h"
#include "services/mdTrimToLength.h"

namespace qv {

namespace {

/// Every certificate of every standard set, sets and certificates by their
/// position: the suggestion with tag n stands for entry n - 1.
std::vector<std::shared_ptr<clsPROCertificate>> StandardCertificates() {
  std::vector<std::shared_ptr<clsPROCertificate>> out;
  // Without a preferences database the list is empty: the name box then offers nothing, but can
  // still be typed in.
  if (!PreferencesDatabase()) return out;
  for (const auto& set : PreferencesDatabase()->CertificateSetsCollection())
    for (const auto& certificate : set->CertificatesCollection()) out.push_back(certificate);
  return out;
}

}  // namespace

frmCertificateEdit::frmCertificateEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmCertificateEdit"), QStringLiteral("Certificate"), 7935, 5415,
                        "Certificate", parent) {
  SetHeader(QStringLiteral("Certificate"), QStringLiteral("Change settings for a certificate"), 5);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Certificate"), 120, 1320, 7695, 3360);
  txtName_ = new oTypeAheadBox(bxGeneral);
  txtName_->setObjectName(QStringLiteral("txtName"));
  Place(txtName_, 1200, 360, 6375, 285);
  AddLabel(bxGeneral, QStringLiteral("Name:*"), 1200, 360);
  txtText_ = MakeTextBox(bxGeneral, QStringLiteral("txtText"));
  Place(txtText_, 1200, 780, 6375, 2400);
  AddLabel(bxGeneral, QStringLiteral("Text:*"), 1200, 780);
  AddSaveAndCancel(5520, 4800);
  connect(txtName_, &oTypeAheadBox::SuggestionPicked, this,
          [this](const oTypeAheadBox::Suggestion& suggestion) { SuggestionPicked(suggestion); });
}

void frmCertificateEdit::Form_Load() {
  // Cleared first so that another run of the load step does not offer each name twice.
  txtName_->ClearSuggestions();
  long n = 0;
  for (const auto& certificate : StandardCertificates()) {
    // Raised before use, so the first certificate gets tag 1, as SuggestionPicked expects.
    ++n;
    txtName_->AddSuggestion(QString::fromStdString(certificate->Name()),
                            QString::fromStdString(TrimToLength(certificate->Text(), 100)), n);
  }
}

void frmCertificateEdit::Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet,
                                    std::shared_ptr<clsPROCertificate> certificate) {
  // Comes before the boxes are filled, so that loading cannot run later over the entry's values.
  Load();
  certificateSet_ = std::move(certificateSet);
  certificate_ = std::move(certificate);
  // With no certificate the boxes keep their loaded state, and the null pointer later tells
  // StoreEntry to make a new one.
  if (!certificate_) return;
  txtName_->Text(QString::fromStdString(certificate_->Name()));
  txtText_->Text(QString::fromStdString(certificate_->Text()));
}

void frmCertificateEdit::SuggestionPicked(const oTypeAheadBox::Suggestion& suggestion) {
  // The tag is optional and is dereferenced below, so a suggestion without one ends here, before
  // the user is asked anything.
  if (!suggestion.tag) return;
  if (ShowCustomMessage("Would you like to add the default text for this certificate?\r\n\r\n"
                        "NOTE: Any existing text will be replaced",
                        "Insert Text?", MessageButtons::YesNo, MessageCategory::Question) != MessageResult::Yes)
    return;
  // Counted afresh: the standard sets are read as they are now.
  const auto certificates = StandardCertificates();
  const long tag = *suggestion.tag;
  // The list may have become shorter since the suggestions were numbered. With three certificates,
  // tag 3 reads index 2, while tag 4 is dropped and the text box stays as it was.
  if (tag < 1 || tag > static_cast<long>(certificates.size())) return;
  txtText_->Text(QString::fromStdString(certificates[static_cast<std::size_t>(tag - 1)]->Text()));
}

// Name first, then text, the order in which the boxes stand and in which the blanks are checked.
std::vector<std::string> frmCertificateEdit::RequiredTexts() const {
  return {txtName_->Text().toStdString(), txtText_->Text().toStdString()};
}

void frmCertificateEdit::StoreEntry() {
  // The new certificate is made only now, after the checks have passed, so a cancelled edit leaves
  // no empty entry in the set. Keeping it in certificate_ means that storing again would write to
  // the same one.
  if (!certificate_) {
    if (!certificateSet_) return;
    certificate_ = certificateSet_->AddCertificate();
  }
  certificate_->Name(txtName_->Text().toStdString());
  certificate_->Text(txtText_->Text().toStdString());
}

}  // namespace qv
