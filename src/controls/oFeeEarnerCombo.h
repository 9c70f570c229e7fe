#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QKeyEvent;

namespace qv {

class PickerList;
class clsPROBill;
class clsPROFeeEarner;
class clsPROPart;

/// Picks one of a bill's fee earners from a drop-down list whose entries
/// carry function-key shortcuts (F1 to F12 with Shift, Control and Alt, for
/// the first 96). The position last chosen is remembered in the bill; a new
/// picker starts there unless the part names a default fee earner.
class oFeeEarnerCombo : public QWidget {
  Q_OBJECT
 public:
  /// Fills the list from the bill's fee earners (none: an empty list); the
  /// part's default fee earner, when it still exists, is selected.
  explicit oFeeEarnerCombo(std::shared_ptr<clsPROBill> bill, std::shared_ptr<clsPROPart> part = nullptr,
                           QWidget* parent = nullptr);

  /// The fee earner selected, or none.
  std::shared_ptr<clsPROFeeEarner> SelectedFeeEarner() const;
  /// Selects the fee earner's entry; without one the selection stays.
  void SelectedFeeEarner(const std::shared_ptr<clsPROFeeEarner>& feeEarner);
  /// The UniqueID of the fee earner selected (empty: none).
  std::string SelectedFeeEarnerUniqueID() const;
  /// Selects by a function key (F1 to F12) and a modifier mask (1 Shift,
  /// 2 Control, 4 Alt). A function key is always consumed: keyCode is set
  /// to 0 whether or not an entry was selected; other keys are left alone.
  void SelectByKeyCode(int& keyCode, int shift);
  /// The same for a key as typed; true when it was a function key, which
  /// the caller then passes no further.
  bool SelectByKey(const QKeyEvent& key);

  /// The shortcut label before the reference at a list position from 1
  /// ("F1 - ", "Shift F1 - " ... none after 96).
  static QString ShortcutLabel(int position);

  PickerList* List() const { return cmbFeeEarner_; }

  QSize sizeHint() const override;

 signals:
  void Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill();

  std::shared_ptr<clsPROBill> bill_;
  std::shared_ptr<clsPROPart> part_;
  PickerList* cmbFeeEarner_;
};

}  // namespace qv
