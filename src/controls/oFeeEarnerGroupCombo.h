#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace qv {

class PickerList;
class clsPROBill;

/// Picks one of a bill's fee-earner groups, or none: the empty ID stands
/// for the "None" entry, a disabled picker and a picker without a bill.
class oFeeEarnerGroupCombo : public QWidget {
  Q_OBJECT
  // Design settings, by their keys.
  Q_PROPERTY(bool Enabled READ Enabled WRITE Enabled)
  Q_PROPERTY(bool ShowNoneOption READ ShowNoneOption WRITE ShowNoneOption)
 public:
  /// Created with one empty entry; the list is filled when the design
  /// settings are read (ReadSettings).
  explicit oFeeEarnerGroupCombo(std::shared_ptr<clsPROBill> bill, QWidget* parent = nullptr);

  /// Applies the stored settings as the host loads: Enabled, then
  /// ShowNoneOption, then fills the list and raises Click.
  void ReadSettings(bool enabled = true, bool showNoneOption = false);

  std::string SelectedFeeEarnerGroupUniqueID() const;
  /// The empty ID, or one naming no group of the bill, changes nothing.
  void SelectedFeeEarnerGroupUniqueID(const std::string& uniqueID);
  bool Enabled() const;
  /// With a bill, true selects the first entry and false clears the
  /// selection.
  void Enabled(bool value);
  /// Takes effect at the next filling of the list.
  bool ShowNoneOption() const { return showNoneOption_; }
  void ShowNoneOption(bool value) { showNoneOption_ = value; }

  PickerList* List() const { return cmbFeeEarnerGroup_; }
  QSize sizeHint() const override;

 signals:
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Fill();

  std::shared_ptr<clsPROBill> bill_;
  PickerList* cmbFeeEarnerGroup_;
  bool showNoneOption_ = false;
};

}  // namespace qv
