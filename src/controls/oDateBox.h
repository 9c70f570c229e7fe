#pragma once

#include "controls/oTextInputBox.h"

namespace qv {

class oCheckBox;

/// A box for a date typed in the quickest form ("5.3", "5 3", "5-3-14")
/// and shown as dd/mm/yyyy, with a tick box in front: unticked, the item is
/// undated and Text reads "01/01/1700". A date without a year takes the year
/// last typed in any date box of the bill; a new box opens on the date last
/// typed (both kept in the current bill).
class oDateBox : public oTextInputBox {
  Q_OBJECT
  Q_PROPERTY(bool ShowTickBox READ ShowTickBox WRITE ShowTickBox)
 public:
  /// The bill's null date: an undated item.
  static constexpr const char* kNullDate = "01/01/1700";

  explicit oDateBox(QWidget* parent = nullptr);

  bool ShowTickBox() const { return showTickBox_; }
  void ShowTickBox(bool value);
  /// The date shown, or "01/01/1700" when the box is empty.
  QString Text() const;
  /// Puts the date in and checks it; "01/01/1700" unticks the box.
  void Text(const QString& text);

  oCheckBox* TickBox() const { return chkShowDate_; }

  /// An unticked box is always good: the item is undated.
  bool TextAccepted() const override;
  QString Expected() const override;

 protected:
  bool Check() override;
  bool ChecksTextSetByDialog() const override { return true; }
  void resizeEvent(QResizeEvent* event) override;

 private:
  void TickClicked(bool ticked);
  void Layout();

  oCheckBox* chkShowDate_;
  bool showTickBox_ = true;
};

}  // namespace qv
