/*
 * Hands a claim-form date to the model's reader of short-year dates.
 */
#include "claimform/mdCL1DateSerial.h"

#include "model/values/mdDateSerial.h"

namespace qv {

std::string CL1DateSerial(std::string_view dDate) { return DateSerialWithShortYears(dDate); }

}  // namespace qv
