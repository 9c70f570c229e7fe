#pragma once

#include <string>

namespace qv {

/// Tells the user that the bill holds an amount, a time or a rate beyond what
/// the program can work with (an overflow_error while generating or
/// previewing): the "Generation Error" message.
void ReportValueTooLarge();
/// The same for a count, a time or another whole number of an entry beyond
/// the program's range: the message names the entry (ValueOutOfRange::Entry).
void ReportValueTooLarge(const std::string& entry);

}  // namespace qv
