#pragma once

#include <string>
#include <vector>

#include "dialogs/frmCaseWorkForm.h"

namespace qv {

class oAllPurposeBox;

/// An editor of one entry of the open bill (an attendance, a disbursement,
/// a success fee ...): a case-work window with Save and Cancel at the
/// bottom right.
///
/// A subclass gives the editor its public Initialise, taking the owner
/// where a new entry needs one and the entry (none for a new entry). It
/// runs Load first, so that the editor's defaults are in place, then fills
/// its controls from an existing entry. It implements:
///   - RequiredTexts: the texts of the boxes the user must fill, in order;
///   - StoreEntry: makes a new entry through its owner when there is none,
///     then writes every control to its property, in the editor's order.
/// Save checks the required texts ("Required Fields" at the first empty
/// one, and the editor stays open), then that no box holds a value it
/// refuses (BoxesAccepted), then the editor's own CheckEntry, stores and
/// closes. Cancel closes at once and writes nothing, whatever the boxes
/// hold. The opener shows the editor with ShowModal and
/// redraws its list when it returns.
class frmCaseWorkEditor : public frmCaseWorkForm {
  Q_OBJECT
 public:
  oCustomButton* SaveButton() const { return cmdSave_; }
  oCustomButton* CancelButton() const { return cmdCancel_; }

  /// The Save and Cancel commands (also the buttons' clicks).
  void Save();
  void Cancel();

 protected:
  /// The left of an editor's column of fields (twips), where its first
  /// boxes and ticks stand: their labels, "Description:*" the widest, end
  /// just before it and keep a few pixels from the frame's line in the
  /// widest face that stands in for Tahoma (DejaVu Sans).
  static constexpr int kFieldsLeft = 1215;

  /// `cancelNoun` names the entry for the cancel check.
  frmCaseWorkEditor(const QString& formName, const QString& title, int width, int height, std::string cancelNoun,
                    QWidget* parent = nullptr);

  /// Cancel and Save side by side; Cancel at `cancelLeft`, Save 1200 twips
  /// to its right.
  void AddSaveAndCancel(int cancelLeft, int top);

  /// A description or notes box: several lines, spell checking and the
  /// typing replacements on.
  static oAllPurposeBox* MakeTextBox(QWidget* parent, const QString& name);

  /// The note that the cancel check shows with the noun (none unless set).
  void CancelNote(std::string note) { cancelNote_ = std::move(note); }

  virtual std::vector<std::string> RequiredTexts() const { return {}; }
  /// Checks the controls' values after the required texts; false (having
  /// marked the box at fault) keeps the editor open with nothing written.
  virtual bool CheckEntry() { return true; }
  virtual void StoreEntry() = 0;

 private:
  std::string cancelNoun_;
  std::string cancelNote_;
  oCustomButton* cmdSave_ = nullptr;
  oCustomButton* cmdCancel_ = nullptr;
};

}  // namespace qv
