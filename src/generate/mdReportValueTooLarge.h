#pragma once

#include <stdexcept>
#include <string>

namespace qv {

/// Tells the user that the bill holds an amount, a time or a rate beyond what
/// the program can work with (an overflow_error while generating or
/// previewing): the "Generation Error" message.
void ReportValueTooLarge();
/// The same for a count, a time or another whole number of an entry beyond
/// the program's range: the message names the entry (ValueOutOfRange::Entry).
void ReportValueTooLarge(const std::string& entry);
/// The entry that an overflow names (ValueOutOfRange::Entry,
/// AmountOutOfRange::Entry); empty when it names none.
std::string EntryNamedBy(const std::overflow_error& error);
/// The message for an overflow caught while generating, previewing or
/// exporting: naming the entry when the error names one (ValueOutOfRange,
/// AmountOutOfRange), else the general one.
void ReportValueTooLarge(const std::overflow_error& error);

}  // namespace qv
