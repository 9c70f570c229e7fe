#pragma once

#include <array>

#include "controls/ShortenedLineEdit.h"
#include "dialogs/frmCaseWorkForm.h"
#include "word/mdExportToWord.h"

namespace qv {

class GenerationEngine;
class oCheckBox;

/// The choice of documents to write to Word, where to put them and which
/// templates to use; Export runs the writers, Close stores the ticks in
/// the bill. The ticks and the folder travel with the bill.
class frmExportToWord : public frmCaseWorkForm {
  Q_OBJECT
 public:
  /// `writers` are the documents the program can write; a box whose writer
  /// is missing is offered disabled.
  frmExportToWord(GenerationEngine& engine, WordWriters writers, QWidget* parent = nullptr);

  oCheckBox* Box(ExportBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
  oCheckBox* UseLinedTemplatesBox() const { return chkUseLinedTemplates_; }
  ShortenedLineEdit* ExportPathBox() const { return txtExportPath_; }

  /// The buttons' commands.
  void Browse();
  void OpenFolder();
  void Export();
  void Close();

  /// What the last Export did.
  const ExportToWordOutcome& LastOutcome() const { return lastOutcome_; }

 protected:
  void Form_Load() override;

 private:
  /// Shows a folder and stores it in the bill at once (a trailing "/"
  /// dropped, the desktop for a folder that does not exist).
  void SetExportFolder(const std::string& folder);
  void ListOfDibsClicked(bool ticked);
  ExportTicks Ticks() const;

  GenerationEngine& engine_;
  WordWriters writers_;
  std::array<oCheckBox*, kExportBoxCount> boxes_{};
  oCheckBox* chkUseLinedTemplates_ = nullptr;
  ShortenedLineEdit* txtExportPath_ = nullptr;
  ExportToWordOutcome lastOutcome_;
};

}  // namespace qv
