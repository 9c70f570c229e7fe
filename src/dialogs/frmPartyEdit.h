#pragma once

#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROParty;
class oAllPurposeBox;
class oCheckBox;
class oContentSwitcher;
class oPartyEnhancementsBox;

/// The editor of one party of the current part: its name, the five flags
/// that give kinds of its attendances a schedule of their own, the heading
/// of its other attendances, and the enhancement of its calls, letters in
/// and letters out on each side (a page of the switcher for each).
///
/// Which schedule ticks can be changed follows the bill's setting
/// SeparatePartyAttendanceTypes: when set, personal attendances, timed
/// telephone attendances and timed letters out each have their own tick and
/// "Schedule of Timed Attendances" is off; when clear, only that tick and
/// "Schedule of Other Attendances" can be changed. A disabled tick shows
/// the stored value and Save writes it back unchanged.
class frmPartyEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  explicit frmPartyEdit(QWidget* parent = nullptr);

  /// The party edited; none: a new party, made in the current part on Save.
  void Initialise(std::shared_ptr<clsPROParty> party);

  /// The party edited or made by Save (none before).
  const std::shared_ptr<clsPROParty>& Party() const { return party_; }

  oAllPurposeBox* NameBox() const { return txtName_; }
  oAllPurposeBox* OtherAttendancesHeaderBox() const { return txtOtherAttendancesHeader_; }
  oCheckBox* PersonalAttendancesCheck() const { return chkScheduleOfPersonalAttendances_; }
  oCheckBox* TimedLettersOutCheck() const { return chkScheduleOfTimedLettersOut_; }
  oCheckBox* TimedTelephoneAttendancesCheck() const { return chkScheduleOfTimedTelephoneAttendances_; }
  oCheckBox* TimedAttendancesCheck() const { return chkScheduleOfTimedAttendances_; }
  oCheckBox* OtherAttendancesCheck() const { return chkScheduleOfOtherAttendances_; }
  oContentSwitcher* EnhancementsSwitcher() const { return oEnhancementsSwitcher_; }
  oPartyEnhancementsBox* CallsEnhancements() const { return oCallsEnhancements_; }
  oPartyEnhancementsBox* LettersInEnhancements() const { return oLettersInEnhancements_; }
  oPartyEnhancementsBox* LettersOutEnhancements() const { return oLettersOutEnhancements_; }

 protected:
  void Form_Load() override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  oCheckBox* AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top);
  QWidget* AddEnhancementsPage(const QString& name, oPartyEnhancementsBox*& box);
  void Fill(const clsPROParty& party);

  std::shared_ptr<clsPROParty> party_;
  oAllPurposeBox* txtName_;
  oCheckBox* chkScheduleOfPersonalAttendances_;
  oCheckBox* chkScheduleOfTimedLettersOut_;
  oCheckBox* chkScheduleOfTimedTelephoneAttendances_;
  oCheckBox* chkScheduleOfTimedAttendances_;
  oCheckBox* chkScheduleOfOtherAttendances_;
  oAllPurposeBox* txtOtherAttendancesHeader_;
  oContentSwitcher* oEnhancementsSwitcher_;
  QWidget* pctCalls_;
  QWidget* pctLettersIn_;
  QWidget* pctLettersOut_;
  oPartyEnhancementsBox* oCallsEnhancements_ = nullptr;
  oPartyEnhancementsBox* oLettersInEnhancements_ = nullptr;
  oPartyEnhancementsBox* oLettersOutEnhancements_ = nullptr;
};

}  // namespace qv
