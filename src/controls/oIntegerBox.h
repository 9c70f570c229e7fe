#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "controls/oTextInputBox.h"

namespace qv {

/// What a field that holds a whole number takes: its reading of the box's
/// text as a whole number (none when the text is not one it takes, such as
/// a fraction for a count) and the smallest and largest value.
struct WholeNumberRule {
  std::optional<std::int32_t> (*read)(std::string_view text) = nullptr;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
};

/// A box for counts ("0" when created): blanks dropped, an empty box is 0,
/// a number kept as typed. Checked only when the user leaves it. A field
/// that holds a whole number gives the box its rule, and the box then
/// refuses what the rule does not take.
class oIntegerBox : public oTextInputBox {
  Q_OBJECT
 public:
  explicit oIntegerBox(QWidget* parent = nullptr);

  void Rule(const WholeNumberRule& rule) { rule_ = rule; }

  bool TextAccepted() const override;
  QString Expected() const override;

 protected:
  bool Check() override;

 private:
  std::optional<WholeNumberRule> rule_;
};

}  // namespace qv
