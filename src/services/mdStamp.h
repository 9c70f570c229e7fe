#pragma once

#include <string>

#include "services/ServiceInterfaces.h"

namespace qv {

/// The activity-log stamp of a local moment: whole seconds since 1 January
/// 2008 00:00:00, held within the 32-bit range (earlier moments give negative
/// stamps).
long StampOf(const LocalDateTime& t);

/// The stamp of now, as decimal text.
std::string GenerateStamp();

/// "dd/mm/yyyy hh:mm:ss" of a stamp (0 gives 01/01/2008 00:00:00).
std::string StampToDateTime(long stamp);
/// "dd/mm/yyyy" of a stamp.
std::string StampToDate(long stamp);
/// "hh:mm:ss" of a stamp.
std::string StampToTime(long stamp);

/// The moment of a stamp.
LocalDateTime StampToLocalDateTime(long stamp);

}  // namespace qv
