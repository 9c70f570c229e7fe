#pragma once

#include <array>
#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROSolicitor;
class oAllPurposeBox;
class oTypeAheadBox;

/// The editor of one firm of the solicitors' database: its name and nine
/// further details. Save adds a new firm to the database in memory; the
/// list writes the file when it closes.
class frmSolicitorEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmSolicitorEdit(QWidget* parent = nullptr);

  /// The firm to edit; none makes a new one at Save.
  void Initialise(std::shared_ptr<clsPROSolicitor> solicitor);

  oTypeAheadBox* NameBox() const { return txtSolicitorName_; }
  /// The boxes after the name, from "Address 1:" to "VAT Number:".
  const std::array<oAllPurposeBox*, 9>& DetailBoxes() const { return details_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROSolicitor> solicitor_;
  oTypeAheadBox* txtSolicitorName_;
  std::array<oAllPurposeBox*, 9> details_{};
};

}  // namespace qv
