#pragma once

#include <QString>

#include "controls/frmModalForm.h"

class QLabel;

namespace qv {

class oCustomButton;
class oHeaderBar;

/// The program's version, whether its Word document templates are present,
/// and the maker's support address and web address (each opens on a click).
class frmAbout : public frmModalForm {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  /// The Word status: "Found - Word document templates" when Export to Word
  /// can write its documents (the test it makes before it starts), else
  /// "Not Found".
  static QString WordStatus();

  QLabel* VersionLabel() const { return lblVersion_; }
  QLabel* WordStatusLabel() const { return lblWordStatus_; }
  QLabel* SupportEmailLabel() const { return lblSupportEmail_; }
  QLabel* WebAddressLabel() const { return lblWebAddress_; }
  oCustomButton* CloseButton() const { return cmdClose_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddLabel(const QString& name, const QString& text, int left, int top, int width, Qt::Alignment align);

  oHeaderBar* oHeader_;
  QLabel* lblVersion_;
  QLabel* lblWordStatus_;
  QLabel* lblSupportEmail_;
  QLabel* lblWebAddress_;
  oCustomButton* cmdClose_;
};

}  // namespace qv
