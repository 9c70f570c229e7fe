/*
 * Turns an overflow into an error message for the user. The overload that takes the exception asks
 * EntryNamedBy for the entry at fault, then picks the general wording or the one that names it.
 */
#include "generate/mdReportValueTooLarge.h"

#include "model/values/AmountOutOfRange.h"
#include "model/values/ValueOutOfRange.h"
#include "services/mdCustomMessages.h"

namespace qv {

void ReportValueTooLarge() {
  ShowCustomMessage("The bill could not be generated: it holds an amount, a time or a rate too large to work with.",
                    "Generation Error", MessageButtons::OK, MessageCategory::Error);
}

void ReportValueTooLarge(const std::string& entry) {
  ShowCustomMessage("The bill could not be generated: it holds a number too large to work with.\r\n\r\n" + entry,
                    "Generation Error", MessageButtons::OK, MessageCategory::Error);
}

// Tells the two exception types apart at run time; another kind of overflow_error gives an empty
// string, which selects the general message.
std::string EntryNamedBy(const std::overflow_error& error) {
  if (const auto* value = dynamic_cast<const ValueOutOfRange*>(&error)) return value->Entry();
  if (const auto* amount = dynamic_cast<const AmountOutOfRange*>(&error)) return amount->Entry();
  return {};
}

void ReportValueTooLarge(const std::overflow_error& error) {
  const std::string entry = EntryNamedBy(error);
  if (entry.empty())
    ReportValueTooLarge();
  else
    ReportValueTooLarge(entry);
}

}  // namespace qv
