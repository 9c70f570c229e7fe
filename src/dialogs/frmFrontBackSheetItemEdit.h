#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

class QComboBox;

namespace qv {

class clsPROFrontBackSheetItem;
class oAllPurposeBox;
class oCheckBox;

/// The editor of one "Text" line of a sheet: its wording, bold, underline,
/// border and alignment.
class frmFrontBackSheetItemEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  /// The text a new "Text" line holds until the user writes its own.
  static constexpr const char* kPlaceholder = "Double-click here to edit this item's text...";

  explicit frmFrontBackSheetItemEdit(QWidget* parent = nullptr);

  void Initialise(std::shared_ptr<clsPROFrontBackSheetItem> item);

  oCheckBox* BoldCheck() const { return chkBold_; }
  oCheckBox* UnderlineCheck() const { return chkUnderline_; }
  oCheckBox* BorderCheck() const { return chkBorder_; }
  QComboBox* AlignmentCombo() const { return cmbAlignment_; }
  oAllPurposeBox* TextBox() const { return txtText_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPROFrontBackSheetItem> item_;
  oCheckBox* chkBold_;
  oCheckBox* chkUnderline_;
  oCheckBox* chkBorder_;
  QComboBox* cmbAlignment_;
  oAllPurposeBox* txtText_;
};

}  // namespace qv
