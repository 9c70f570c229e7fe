#pragma once

#include <QDialog>

#include "preview/PreviewSearch.h"

class QLabel;

namespace qv {

class PreviewController;
class oAllPurposeBox;
class oCustomButton;
class oHeaderBar;
class oFrame;

/// Finds a word or phrase in the preview on screen and steps through the
/// cells holding it. Modeless, owned by the main window; closing it takes
/// the marks (and the shading) off the grid.
class frmPreviewSearch : public QDialog {
  Q_OBJECT

 public:
  frmPreviewSearch(PreviewController& preview, QWidget* owner = nullptr);

  /// The search term: the general text box on one line, spell-checked,
  /// without typing replacements.
  oAllPurposeBox* SearchBox() const { return txtSearch_; }
  oCustomButton* NextButton() const { return cmdNext_; }
  oCustomButton* PreviousButton() const { return cmdPrevious_; }
  oCustomButton* CloseButton() const { return cmdClose_; }
  QLabel* Readout() const { return lblReadout_; }
  PreviewSearch& Search() { return search_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SearchChanged();
  void Step(bool next);

  PreviewController& preview_;
  PreviewSearch search_;
  oHeaderBar* oHeader_ = nullptr;
  oFrame* bxGeneral_ = nullptr;
  oAllPurposeBox* txtSearch_ = nullptr;
  oCustomButton* cmdClose_ = nullptr;
  oCustomButton* cmdPrevious_ = nullptr;
  oCustomButton* cmdNext_ = nullptr;
  QLabel* lblReadout_ = nullptr;
};

}  // namespace qv
