#pragma once

namespace qv {

/// Tells the user that the bill holds an amount, a time or a rate beyond what
/// the program can work with (an overflow_error while generating or
/// previewing): the "Generation Error" message.
void ReportValueTooLarge();

}  // namespace qv
