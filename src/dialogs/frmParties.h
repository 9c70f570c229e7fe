#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/frmCaseWorkForm.h"
#include "model/billtools/mdCopyEntriesToPart.h"

class QAction;
class QMenu;

namespace qv {

class clsPROCommsCounter;
class clsPROPart;
class clsPROParty;
class oCustomButton;
class oFeeEarnerCombo;
class oSGrid;

/// The parties of the current part, with one fee earner's figures at a
/// time: the time of the fee earner's attendances on each party, the
/// counts of calls, letters in and letters out, the party's disbursements
/// and the fee earner's combined time. The fee earner is the picker's
/// choice (also by F1 to F12 in the list).
///
/// Fast counting: with a party selected, C, I and O add a call, a letter in
/// or a letter out to the chosen fee earner's counter (with Shift alone
/// they take one off, never below 0), as does a right click on the
/// "Calls", "Letters In" or "Letters Out" column; each count redraws the
/// list in place and plays "Blip.wav" ("Blip Low.wav" counting down) from
/// the "Sounds" folder of the program folder while sounds are on. A, D and
/// T open the party's attendances, disbursements and combined time; Ctrl+C
/// and Ctrl+D jump to the Chronology and Documents dialogs; a typed number
/// selects that row. A party lacking the chosen fee earner's counter (a file
/// from elsewhere) shows blank count cells and is never counted.
///
/// "Quick Add" offers the names kept in the preferences and the names of
/// the parties of every part; "Load All Parties from Part" adds a party of
/// each name of a part's parties. The right-click menu copies or moves a
/// party, with everything recorded on it, to a part.
class frmParties : public frmCaseWorkForm {
  Q_OBJECT
 public:
  explicit frmParties(QWidget* parent = nullptr);
  ~frmParties() override;

  /// Makes the dialog reachable from the main window and through Jump To.
  static void Register();

  /// The quick-add names in the menu's order: the preference lines that are
  /// not blank, then the parties' names of every part (parts and parties in
  /// OrderID order), each name once (compared exactly).
  static std::vector<std::string> QuickAddNames(const std::string& preferenceLines,
                                                const std::vector<std::shared_ptr<clsPROPart>>& parts);

  oSGrid* PartiesGrid() const { return sgParties_; }
  oFeeEarnerCombo* FeeEarnerPicker() const { return cmbFeeEarner_; }
  oCustomButton* AddPartyButton() const { return cmdAdd_; }
  oCustomButton* QuickAddButton() const { return cmdQuickAdd_; }
  QMenu* PartiesMenu() const { return mnuParties_; }
  QMenu* QuickAddMenu() const { return mnuQuickAdd_; }
  QMenu* CopyToPartMenu() const { return mnuCopyToPart_; }
  QMenu* MoveToPartMenu() const { return mnuMoveToPart_; }
  QMenu* LoadAllPartiesFromPartMenu() const { return mnuLoadAllPartiesFromPart_; }

  /// The commands, as their buttons, keys and menu entries run them.
  void AddParty();
  void DeleteSelectedParty();
  void QuickAdd(const std::string& name);
  void LoadAllPartiesFromPart(const std::shared_ptr<clsPROPart>& source);
  /// Copies (or moves) the selected party to the target part.
  void CopySelectedParty(const std::shared_ptr<clsPROPart>& target, CopyOrMove how);
  void LoadQuickAddMenu();

 protected:
  void Form_Load() override;

 private:
  enum class Counter { Calls, LettersIn, LettersOut };

  std::shared_ptr<clsPROParty> PartyAt(long position) const;
  std::shared_ptr<clsPROParty> SelectedParty() const;
  std::shared_ptr<clsPROCommsCounter> ChosenCounter(const std::shared_ptr<clsPROParty>& party) const;
  void ChosenFeeEarnerChanged();
  void DrawGrid();
  void FillPartMenus();

  void OnDoubleClick(long row, long column, long itemData);
  void OnKeyDown(int& keyCode, int& shift, bool& doDefault);
  void OnRightClick(int shift, long row, long column, bool& showPopupMenu);
  void OnTimedKeyPress(const QString& value);
  void Count(Counter which, int step);
  void JumpToCaption(const QString& caption);

  void EditParty(const std::shared_ptr<clsPROParty>& party);
  void OpenAttendances(const std::shared_ptr<clsPROParty>& party);
  void OpenDisbursements(const std::shared_ptr<clsPROParty>& party);
  void OpenCorrespondences(const std::shared_ptr<clsPROParty>& party, int focusBox);
  void OpenCombinedTime(const std::shared_ptr<clsPROParty>& party);
  void SelectLastRow();

  std::shared_ptr<clsPROPart> part_;
  /// Keyed with the chosen fee earner: the argument of the five columns
  /// that show that fee earner's figures.
  std::shared_ptr<clsPROCommsCounter> chosen_;
  std::vector<JumpTarget> jumpTargets_;

  oFeeEarnerCombo* cmbFeeEarner_;
  oSGrid* sgParties_;
  oCustomButton* cmdAdd_;
  oCustomButton* cmdQuickAdd_;
  QMenu* mnuParties_;
  QMenu* mnuCopyToPart_;
  QMenu* mnuMoveToPart_;
  QMenu* mnuQuickAdd_;
  QAction* mnuQuickAddNone_;
  QMenu* mnuLoadAllPartiesFromPart_;
};

}  // namespace qv
