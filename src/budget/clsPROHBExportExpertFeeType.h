#pragma once

#include <string>

#include "model/values/Money.h"

namespace qv {

/// One row of expert fees of the budget form: the fees of one description
/// in the expert reports phase.
class clsPROHBExportExpertFeeType {
 public:
  /// The description of the fees gathered; empty in a filler row.
  std::string FeeType;
  Money PastIncurred;
  Money FutureReport;
  Money FutureConference;
  Money FutureJointSTMS;
  /// The three future amounts added up as they are gathered.
  Money TotalFuture;
};

}  // namespace qv
