#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROCaseParty;
class oAllPurposeBox;

/// The editor of one case party of the open bill (a party to the
/// proceedings named on the sheets): its name and category.
class frmCasePartyEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmCasePartyEdit(QWidget* parent = nullptr);

  /// The case party, or none for a new one, added last on Save.
  void Initialise(std::shared_ptr<clsPROCaseParty> caseParty);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oAllPurposeBox* CategoryBox() const { return txtCategory_; }

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROCaseParty> caseParty_;
  oAllPurposeBox* txtName_;
  oAllPurposeBox* txtCategory_;
};

}  // namespace qv
