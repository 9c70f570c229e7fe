#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;

namespace qv {

class MessageText;

/// The platform's own box for the few plain errors (a file not read or not
/// saved, a registry key, a missing database folder) and notices (a file
/// saved, with what it left beside it): the title in the window's title
/// bar, the platform's error or information icon beside the text, and OK,
/// in the platform's style, as the platform's message box shows them.
/// Enter, Escape and OK close it. It opens with the caret in its text,
/// which, as the program's message box's, can be selected and copied with
/// the keyboard at once, and a path in it breaks only after a "/" (see
/// MessageText).
class PlatformErrorBox : public QDialog {
  Q_OBJECT
 public:
  /// The icon beside the text: the error's, or the information's for a
  /// notice.
  enum class Icon { kError, kNotice };

  PlatformErrorBox(const QString& title, const QString& text, Icon icon = Icon::kError, QWidget* parent = nullptr);

  QLabel* IconPicture() const { return icon_; }
  MessageText* Text() const { return text_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLabel* icon_;
  MessageText* text_;
  QDialogButtonBox* buttons_;
};

}  // namespace qv
