#pragma once

#include <string>

#include <pugixml.hpp>

#include "model/values/Money.h"

namespace qv {

/// An amount, a rate or a percentage of an entry whose stored text is beyond
/// the range of money. Still a MoneyOverflow, so that whoever guards a sum
/// guards this too; it names the entry as ValueOutOfRange does, so that the
/// user can find and mend it.
class AmountOutOfRange : public MoneyOverflow {
 public:
  /// entry is the entry's element; field is the name of the property
  /// (HourlyRate); text is the stored text as written.
  AmountOutOfRange(pugi::xml_node entry, const std::string& field, const std::string& text);

  /// One line for each of the part, group, party or step, fee earner, field
  /// and text, joined by line breaks.
  const std::string& Entry() const { return entry_; }

 private:
  std::string entry_;
};

}  // namespace qv
