#pragma once

#include <functional>
#include <memory>

#include "dialogs/frmCaseWorkEditor.h"

namespace qv {

class clsPROAttendance;
class clsPROChronologyStep;
class clsPRODocumentsItem;
class clsPROParty;
class oAllPurposeBox;
class oCheckBox;
class oDateBox;
class oEnhancementsBox;
class oFeeEarnerCombo;
class oFrame;
class oTimeBox;

/// The four editors of one piece of timed work by one fee earner. They
/// differ only by the table of their kinds (window name, size, which
/// controls they show and where, the required description, the default
/// TTA tick); the controls and rules are the same.
class frmTimedWorkEdit : public frmCaseWorkEditor {
  Q_OBJECT
 public:
  enum class Kind {
    ChronologyStepAttendance,  ///< frmChronologyStepAttendanceEdit
    PartyAttendance,           ///< frmPartyAttendanceEdit
    OtherWorkAttendance,       ///< frmOtherWorkAttendanceEdit
    DocumentsItem,             ///< frmDocumentsItemEdit
  };

  explicit frmTimedWorkEdit(Kind kind, QWidget* parent = nullptr);
  ~frmTimedWorkEdit() override;

  /// An attendance of a chronology step (none: a new one, added to the step
  /// on Save).
  void Initialise(std::shared_ptr<clsPROChronologyStep> step, std::shared_ptr<clsPROAttendance> attendance);
  /// An attendance of a party (none: a new one, added to the party on Save).
  void Initialise(std::shared_ptr<clsPROParty> party, std::shared_ptr<clsPROAttendance> attendance);
  /// An attendance of the current part's other work (none: a new one).
  void Initialise(std::shared_ptr<clsPROAttendance> attendance);
  /// A documents item of the current part (none: a new one).
  void Initialise(std::shared_ptr<clsPRODocumentsItem> item);

  Kind EditorKind() const { return kind_; }

  // The controls (null where the kind has none).
  oFeeEarnerCombo* FeeEarnerPicker() const { return cmbFeeEarner_; }
  oDateBox* DateBox() const { return txtDate_; }
  oAllPurposeBox* DescriptionBox() const { return txtDescription_; }
  oTimeBox* TimeBox() const { return txtTime_; }
  oCheckBox* TravelAndWaitingCheck() const { return chkTravelAndWaiting_; }
  oCheckBox* CounselCheck() const { return chkCounsel_; }
  oCheckBox* AdvocacyCheck() const { return chkAdvocacy_; }
  oCheckBox* TimedTelephoneAttendanceCheck() const { return chkTimedTelephoneAttendance_; }
  oCheckBox* TimedLetterOutCheck() const { return chkTimedLetterOut_; }
  oCheckBox* OtherCheck() const { return chkOther_; }
  oCheckBox* EstimatedCheck() const { return chkEstimated_; }
  oCheckBox* PartClaimedCheck() const { return chkPartClaimed_; }
  oCheckBox* BillFeeCheck() const { return chkBillFee_; }
  oCheckBox* NotOtherwiseClaimedCheck() const { return chkNotOtherwiseClaimed_; }
  oEnhancementsBox* Enhancements() const { return oEnhancements_; }
  oAllPurposeBox* NotesBox() const { return txtNotes_; }

 protected:
  void Form_Load() override;
  /// The fee earner's function keys choose the fee earner wherever the
  /// focus is in the editor.
  void keyPressEvent(QKeyEvent* event) override;
  std::vector<std::string> RequiredTexts() const override;
  void StoreEntry() override;

 private:
  struct Layout;
  static const Layout& LayoutOf(Kind kind);

  oCheckBox* AddTick(QWidget* parent, const QString& name, const QString& label, int left, int top,
                     int labelWidth);
  /// Ticking one tick of a group clears the others; clearing changes nothing.
  void MakeExclusive(std::initializer_list<oCheckBox*> group);

  template <class Entry>
  void Fill(const Entry& entry);
  template <class Entry>
  void Store(Entry& entry) const;

  Kind kind_;
  std::shared_ptr<clsPROAttendance> attendance_;
  std::shared_ptr<clsPRODocumentsItem> documentsItem_;
  /// Makes the new entry on Save.
  std::function<std::shared_ptr<clsPROAttendance>()> addAttendance_;

  oFrame* bxGeneral_ = nullptr;
  oFeeEarnerCombo* cmbFeeEarner_ = nullptr;
  oDateBox* txtDate_ = nullptr;
  oAllPurposeBox* txtDescription_ = nullptr;
  oTimeBox* txtTime_ = nullptr;
  oCheckBox* chkTravelAndWaiting_ = nullptr;
  oCheckBox* chkCounsel_ = nullptr;
  oCheckBox* chkAdvocacy_ = nullptr;
  oCheckBox* chkTimedTelephoneAttendance_ = nullptr;
  oCheckBox* chkTimedLetterOut_ = nullptr;
  oCheckBox* chkOther_ = nullptr;
  oCheckBox* chkEstimated_ = nullptr;
  oCheckBox* chkPartClaimed_ = nullptr;
  oCheckBox* chkBillFee_ = nullptr;
  oCheckBox* chkNotOtherwiseClaimed_ = nullptr;
  oEnhancementsBox* oEnhancements_ = nullptr;
  oAllPurposeBox* txtNotes_ = nullptr;
};

}  // namespace qv
