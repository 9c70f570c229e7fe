#pragma once

#include <array>
#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPRORateSet;
class oAllPurposeBox;
class oDecimalBox;

/// The editor of one standard rate set of the preferences: a name and the
/// seven rates. Calculate fills the other six from the hourly rate. Save
/// changes the preferences in memory; the preferences dialog writes the
/// file when it closes.
class frmPreferencesRateSetEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  /// The rates in the order they are stored: hourly, calls, letters in,
  /// letters out, advocacy, counsel, travel and waiting.
  enum Rate { Hourly, Calls, LettersIn, LettersOut, Advocacy, Counsel, TravelAndWaiting, kRateCount };

  explicit frmPreferencesRateSetEdit(QWidget* parent = nullptr);

  /// The set to edit; none makes a new one at Save.
  void Initialise(std::shared_ptr<clsPRORateSet> rateSet);

  oAllPurposeBox* NameBox() const { return txtName_; }
  oDecimalBox* RateBox(Rate rate) const { return rates_[static_cast<std::size_t>(rate)]; }

  /// Fills the other rates from the hourly rate: calls and letters out a
  /// tenth of it, letters in a twentieth, the rest the hourly rate itself,
  /// each to the penny.
  void Calculate();

 protected:
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  std::shared_ptr<clsPRORateSet> rateSet_;
  oAllPurposeBox* txtName_;
  std::array<oDecimalBox*, kRateCount> rates_{};
};

}  // namespace qv
