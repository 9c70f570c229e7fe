#include "generate/mdReportValueTooLarge.h"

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

}  // namespace qv
