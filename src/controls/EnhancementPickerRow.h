#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace qv {

class PickerList;
class clsPROPart;
class oCheckBox;

/// One row of the enhancement pickers: a caption, a tick box (include or
/// not) and a list of a part's enhancements, enabled while ticked.
class EnhancementPickerRow : public QObject {
  Q_OBJECT
 public:
  /// Places the row's controls in owner at a top (twips), the caption from
  /// captionLeft, the tick box at checkLeft and the list at listLeft, 1935
  /// twips wide; fills the list from the part's enhancements in the user's
  /// order.
  EnhancementPickerRow(QWidget* owner, const std::shared_ptr<clsPROPart>& part, const QString& caption,
                       int top, int captionLeft, int checkLeft, int listLeft);

  bool Include() const;
  void Include(bool value);
  /// Empty while unticked or while nothing is selected.
  std::string EnhancementUniqueID() const;
  /// The empty ID, or one naming no enhancement of the part, changes nothing.
  void EnhancementUniqueID(const std::string& uniqueID);

  oCheckBox* Check() const { return check_; }
  PickerList* List() const { return list_; }
  QLabel* Caption() const { return caption_; }

 private:
  void OnTicked(bool value);

  std::shared_ptr<clsPROPart> part_;
  QLabel* caption_;
  oCheckBox* check_;
  PickerList* list_;
};

}  // namespace qv
