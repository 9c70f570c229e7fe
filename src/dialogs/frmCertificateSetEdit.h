#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

class QMenu;

namespace qv {

class CaseWorkList;
class clsPROCertificateSet;
class oAllPurposeBox;
class oSGrid;

/// The editor of one certificate set of the open bill: its signatory and
/// its certificates. Certificates are added, edited, deleted and loaded
/// from the standard sets of the preferences straight into the set; for a
/// set already in the bill they stay whatever the editor's end. A new set
/// belongs to no document until Save puts it, with its certificates, at
/// the end of the bill's sets; Cancel drops it.
class frmCertificateSetEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmCertificateSetEdit(QWidget* parent = nullptr);

  /// A set of the open bill, or none for a new one.
  void Initialise(std::shared_ptr<clsPROCertificateSet> certificateSet);

  const std::shared_ptr<clsPROCertificateSet>& CertificateSet() const { return set_; }
  oAllPurposeBox* SignatoryBox() const { return txtSignatory_; }
  oSGrid* CertificatesGrid() const { return sgCertificates_; }
  CaseWorkList* Certificates() const { return certificates_; }
  /// The menu of standard sets that "Load" pops up.
  QMenu* StandardSetsMenu() const { return mnuCertificateSets_; }

  /// Copies the certificates of the standard set at a menu position from
  /// 1 into the edited set, after asking whether to remove those it has.
  void LoadStandardSet(long position);

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  void BindGrid();

  std::shared_ptr<clsPROCertificateSet> set_;
  std::vector<std::shared_ptr<clsPROCertificateSet>> standardSets_;
  oAllPurposeBox* txtSignatory_;
  oSGrid* sgCertificates_;
  CaseWorkList* certificates_;
  QMenu* mnuCertificateSets_;
};

}  // namespace qv
