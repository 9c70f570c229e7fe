#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROPart;
class oAllPurposeBox;
class oDecimalBox;

/// The editor of a part's entry made of a name (required) and one number
/// taken as the box gives it: an enhancement and its rate, a split party and
/// its percentage. A derived editor names its window and the number, and
/// reads and writes its entry.
class frmPartNamedValueEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  oAllPurposeBox* NameBox() const { return txtName_; }

 protected:
  /// What tells one editor from the other.
  struct Layout {
    const char* formName;     // "frmEnhancementEdit"
    const char* title;        // "Enhancement": caption, frame and noun
    const char* subCaption;   // "Change enhancement settings"
    int iconGroup;
    const char* numberName;   // "txtRate"
    const char* numberLabel;  // "Rate:*"
  };
  frmPartNamedValueEdit(const Layout& layout, QWidget* parent);

  oDecimalBox* NumberBox() const { return txtNumber_; }
  const std::shared_ptr<clsPROPart>& Part() const { return part_; }

  /// Loads the dialog and keeps the part; shows the entry's name and number
  /// when there is an entry.
  void Show(std::shared_ptr<clsPROPart> part, bool hasEntry, const std::string& name, const std::string& number);

  std::vector<std::string> RequiredTexts() const override;

 private:
  std::shared_ptr<clsPROPart> part_;
  oAllPurposeBox* txtName_;
  oDecimalBox* txtNumber_;
};

}  // namespace qv
