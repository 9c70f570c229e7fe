#pragma once

#include <memory>

#include "controls/oTypeAheadBox.h"
#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROCertificate;
class clsPROCertificateSet;
class oAllPurposeBox;

/// The editor of one certificate of a certificate set, the bill's or a
/// standard set of the preferences: a name and its wording. The name box
/// offers the names of every standard certificate; picking one offers to
/// put that certificate's wording in the text box.
class frmCertificateEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmCertificateEdit(QWidget* parent = nullptr);

  /// The set that owns (or will own) the certificate, and the certificate
  /// (none: a new one, appended to the set on Save). The set may belong to
  /// no document yet.
  void Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet,
                  std::shared_ptr<clsPROCertificate> certificate);

  oTypeAheadBox* NameBox() const { return txtName_; }
  oAllPurposeBox* TextBox() const { return txtText_; }

  /// A suggestion of the name box was picked (also the box's signal).
  void SuggestionPicked(const oTypeAheadBox::Suggestion& suggestion);

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROCertificateSet> certificateSet_;
  std::shared_ptr<clsPROCertificate> certificate_;
  oTypeAheadBox* txtName_;
  oAllPurposeBox* txtText_;
};

}  // namespace qv
