#pragma once

#include <optional>
#include <string>

#include "controls/oTextInputBox.h"
#include "model/entities/mdFieldRanges.h"

namespace qv {

/// A box for counts ("0" when created): blanks dropped, an empty box is 0,
/// a number kept as typed. Checked only when the user leaves it. A field
/// that holds a whole number gives the box its range, and the box then
/// refuses what the field does not take.
class oIntegerBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oIntegerBox(QWidget* parent = nullptr);

  /// What the box's field takes (FieldRangeOf).
  void Range(const FieldRange& range) { range_ = range; }

  bool TextAccepted() const override;
  QString Expected() const override;

 protected:
  bool Check() override;

 private:
  /// The text as the box keeps it when it takes it; nothing when refused.
  std::optional<std::string> Normalised() const;

  std::optional<FieldRange> range_;
};

}  // namespace qv
