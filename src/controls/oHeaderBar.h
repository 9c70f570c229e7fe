#pragma once

#include <QWidget>

class QLabel;

namespace qv {

/// The band across the top of every window: a navy-to-blue background, an
/// icon chosen by number (0 none, 1 to 28), a large caption and a
/// sub-caption, white with a dark grey shadow. Always 1200 twips high.
/// The captions are right-aligned in the room beside the icon, and nothing
/// of them is drawn over it: a caption longer than that room is drawn in a
/// smaller size of its font, never below 8 pt, and one too long even at the
/// smallest shows shortened: a sub-caption (a file's path) in its middle,
/// its last part whole where it fits (see ShortenedPath), a caption at its
/// end.
class oHeaderBar : public QWidget {
  Q_OBJECT
  // Design settings, by their keys.
  Q_PROPERTY(QString Caption READ Caption WRITE Caption)
  Q_PROPERTY(QString SubCaption READ SubCaption WRITE SubCaption)
  Q_PROPERTY(int IconGroup READ IconGroup WRITE IconGroup)
 public:
  static constexpr int kIconGroups = 28;

  explicit oHeaderBar(QWidget* parent = nullptr);

  /// The caption as given, whole however it is shown.
  QString Caption() const;
  void Caption(const QString& caption);
  /// The sub-caption as given, whole however it is shown.
  QString SubCaption() const;
  void SubCaption(const QString& caption);
  int IconGroup() const { return iconGroup_; }
  /// 0 shows no icon; a number outside 0 to 28 shows none either.
  void IconGroup(int group);

  /// The parts, for tests.
  QLabel* CaptionLabel() const { return lblCaption_; }
  QLabel* SubCaptionLabel() const { return lblSubCaption_; }
  QLabel* IconPicture() const { return pctIcon_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();

  QLabel* lblCaptionShadow_;
  QLabel* lblCaption_;
  QLabel* lblSubCaptionShadow_;
  QLabel* lblSubCaption_;
  QLabel* pctIcon_;
  QString caption_;
  QString subCaption_;
  int iconGroup_ = 0;
};

/// The picture of an icon group of the header bar (90 × 75 pixels); a null
/// picture for 0 or a number outside 1 to 28.
QPixmap HeaderIcon(int group);

}  // namespace qv
