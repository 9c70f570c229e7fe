#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace qv {

class PickerList;
class clsPROBill;

/// Picks one of a bill's budget sections, or "None" (the empty ID).
class oPrecedentHBSectionCombo : public QWidget {
  Q_OBJECT
 public:
  /// Fills the list from the bill's sections (none: an empty list).
  explicit oPrecedentHBSectionCombo(std::shared_ptr<clsPROBill> bill, QWidget* parent = nullptr);

  std::string SelectedSectionUniqueID() const;
  /// The empty ID, or one naming no section of the bill, changes nothing.
  void SelectedSectionUniqueID(const std::string& uniqueID);

  PickerList* List() const { return cmbSection_; }
  QSize sizeHint() const override;

 signals:
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<clsPROBill> bill_;
  PickerList* cmbSection_;
};

}  // namespace qv
