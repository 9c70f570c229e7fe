#pragma once

#include <optional>
#include <string>

#include "controls/oTextInputBox.h"
#include "model/entities/mdFieldRanges.h"

namespace qv {

/// A box for amounts, rates and percentages: always two decimals ("0.00"
/// when created). "%" and "£" are dropped, an empty box is 0; text set by
/// the dialog is checked at once. It takes what the program can work with,
/// -999,999,999.99 to 999,999,999.99, or what its field takes (a limit is
/// never negative, a rate of VAT at most 100).
class oDecimalBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oDecimalBox(QWidget* parent = nullptr);
  using oTextInputBox::Text;

  /// What the box's field takes (FieldRangeOf).
  void Range(const FieldRange& range) { range_ = range; }

  bool TextAccepted() const override;
  QString Expected() const override;

 protected:
  bool Check() override;
  bool ChecksTextSetByDialog() const override { return true; }

 private:
  /// The text as the box shows it when it takes it; nothing when refused.
  std::optional<std::string> Normalised(const QString& text) const;

  FieldRange range_ = kAnyAmount;
};

}  // namespace qv
