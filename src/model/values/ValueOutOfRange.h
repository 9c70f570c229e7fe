#pragma once

#include <stdexcept>
#include <string>

#include <pugixml.hpp>

namespace qv {

/// The lines that lead the user to a stored value of an entry: the part,
/// the fee-earner group, counsel, party or step (from the part inwards), the
/// entry's fee earner where it has one, the field (its property's name in
/// words) and the text as stored, joined by line breaks.
std::string DescribeStoredEntry(pugi::xml_node entry, const std::string& field, const std::string& text);

/// A count, a time or another whole number of an entry whose stored text is
/// beyond the range the program works with. It names the entry so that the
/// user can find and mend it: the part, the party or step, the fee earner
/// where the entry has one, the field and the text as stored.
class ValueOutOfRange : public std::overflow_error {
 public:
  /// entry is the entry's element; field is the name of the property
  /// (LettersIn); text is the stored text as written.
  ValueOutOfRange(pugi::xml_node entry, const std::string& field, const std::string& text);

  /// One line for each of the part, party or step, fee earner, field and
  /// text, joined by line breaks.
  const std::string& Entry() const { return entry_; }

 private:
  std::string entry_;
};

}  // namespace qv
