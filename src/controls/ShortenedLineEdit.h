#pragma once

#include <QLineEdit>
#include <QString>

namespace qv {

/// A line box for a text that may be longer than the box has room for (a
/// family's name, a folder's path): while the text does not fit, the box
/// shows it shortened with "…", and a pointer resting on it shows the
/// whole text as its tip. A name is shortened at its end; a path in its
/// middle, keeping its last part whole where it fits, else shortening that
/// in its middle too (see ShortenedPath). While the user edits the text
/// (the box has the focus and takes typing) it shows whole, as any line box
/// does; a box that only shows its text is shortened as a label is, focus
/// or not. The text itself (text()) is never shortened.
class ShortenedLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  enum class Shortening { AtTheEnd, PathInTheMiddle };

  explicit ShortenedLineEdit(Shortening shortening, QWidget* parent = nullptr);

  /// The text the box shows: the whole text, or its shortened form.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  /// Where a line box lays out its text: its contents less its margins and
  /// the 2 pixels it keeps either side of its text.
  QRect TextRoom() const;

  Shortening shortening_;
};

}  // namespace qv
