#include "services/mdLog.h"

namespace qv {

// The day's log file comes with the log service; until then nothing is logged.
void WriteLog(const std::string&) {}

}  // namespace qv
