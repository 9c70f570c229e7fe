#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class CaseWorkList;
class clsPROCertificateSet;
class oAllPurposeBox;
class oCustomButton;
class oSGrid;

/// The editor of one standard certificate set of the preferences: its name
/// and its certificates, in the user's order. The certificates change in
/// place as the user works; a new set stays apart from the preferences
/// until Save, so Cancel drops it with its certificates. The preferences
/// dialog writes the file when it closes.
class frmPreferencesCertificateSetEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmPreferencesCertificateSetEdit(QWidget* parent = nullptr);

  /// The set to edit; none makes a new, detached one.
  void Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet);

  /// The set being edited (a new one before it is saved too).
  const std::shared_ptr<clsPROCertificateSet>& CertificateSet() const { return certificateSet_; }
  oAllPurposeBox* NameBox() const { return txtName_; }
  oSGrid* Grid() const { return sgCertificates_; }
  CaseWorkList* List() const { return list_; }
  oCustomButton* AddCertificateButton() const { return cmdAdd_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROCertificateSet> certificateSet_;
  oAllPurposeBox* txtName_;
  oSGrid* sgCertificates_;
  CaseWorkList* list_;
  oCustomButton* cmdAdd_;
};

}  // namespace qv
