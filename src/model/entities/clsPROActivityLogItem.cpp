/*
 * Derives date and time from the one stored stamp at each call.
 */
#include "model/entities/clsPROActivityLogItem.h"

#include "services/mdStamp.h"

namespace qv {

std::string clsPROActivityLogItem::StampDate() const { return StampToDate(Stamp()); }

std::string clsPROActivityLogItem::StampTime() const { return StampToTime(Stamp()); }

}  // namespace qv
