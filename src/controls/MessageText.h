#pragma once

#include <QString>
#include <QTextEdit>

class QMimeData;

namespace qv {

/// The text of a message box, as written (never read as rich text),
/// wrapped between words in the box's width and as tall as its lines. A
/// person can select it with the mouse, or with the keyboard once the
/// caret is in it (a box opens with it there; a click or Tab puts it
/// there), and copy it (Ctrl+C, the menu of a right click, a drag): what
/// is copied is the text as written, whatever its lines. A
/// path in it (a line that begins with "/", as the program writes a file's
/// path, or a path that begins a word inside a sentence) breaks only after
/// a "/", and never so that a line ends with its first "/" alone: never at
/// a space or a "-" of a name where a break after a "/" fits in the line,
/// so that a name reads whole. A path inside a sentence runs on to the
/// sentence's next stop (": ", ", ", "; ", ". ", " (", " but ") or the
/// paragraph's end, since a name may hold spaces. Only a name too long for
/// a line of its own breaks within it, between its words where it can.
class MessageText : public QTextEdit {
  Q_OBJECT

 public:
  explicit MessageText(QWidget* parent = nullptr);

  /// The text as written, its line ends as "\n".
  QString Text() const { return text_; }
  void Text(const QString& text);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  /// Shows the text in lines of the box's width, and makes the box as
  /// tall as they are.
  void LayOut();

  QString text_;
  int laidOutWidth_ = -1;
};

}  // namespace qv
