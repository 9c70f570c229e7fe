#pragma once

#include <array>
#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

class QMenu;

namespace qv {

class clsPRORateSet;
class oDecimalBox;

/// The editor of one rate set of a fee-earner group: the seven rates at
/// which the group's work is priced in one part. The rates may be typed,
/// worked out from the hourly rate (Calculate) or taken from one of the
/// preferences' standard rate sets (Load); Edit Rate Sets opens the
/// preferences on their rate sets page. Nothing reaches the bill until Save.
class frmFeeEarnerGroupRateSetEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  /// The rates in the order of the boxes: hourly, calls, letters in,
  /// letters out, advocacy, counsel, travel and waiting.
  static constexpr int kRates = 7;

  explicit frmFeeEarnerGroupRateSetEdit(QWidget* parent = nullptr);

  void Initialise(std::shared_ptr<clsPRORateSet> rateSet);

  /// Fills the six other boxes from the hourly rate.
  void Calculate();
  /// Opens the preferences on their rate sets page, then rebuilds the Load
  /// menu.
  void EditRateSets();

  oDecimalBox* RateBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  QMenu* LoadMenu() const { return mnuRateSets_; }
  oCustomButton* EditRateSetsButton() const { return cmdEditRateSets_; }

  /// The rates worked out from an hourly rate's text, in the boxes' order,
  /// as two-decimal texts: a tenth for calls and letters out, a twentieth
  /// for letters in, the hourly rate for the rest. Exact; a half penny goes
  /// away from zero.
  static std::array<std::string, kRates> CalculatedRates(const std::string& hourlyText);

 protected:
  void Form_Load() override;
  void StoreEntry() override;

 private:
  void BuildLoadMenu();
  void ShowRates(const clsPRORateSet& rates);

  std::shared_ptr<clsPRORateSet> rateSet_;
  std::array<oDecimalBox*, kRates> boxes_{};
  QMenu* mnuRateSets_;
  oCustomButton* cmdEditRateSets_;
};

}  // namespace qv
