#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/BillBuilder.h"

namespace qv::testing {

/// The benchmarks' large bill: four parts sharing `steps` steps, each of
/// three half-hour attendances and a disbursement, by twenty fee earners in
/// four groups (every other group CLS).
inline void FillLargeBill(BillBuilder& builder, long steps) {
  std::vector<std::shared_ptr<clsPROFeeEarner>> feeEarners;
  for (int g = 0; g < 4; ++g) {
    auto group = builder.Group("G" + std::to_string(g), "", "150.00", g % 2 == 0);
    for (int f = 0; f < 5; ++f) feeEarners.push_back(builder.FeeEarner("F" + std::to_string(g * 5 + f), group));
  }
  for (int p = 0; p < 4; ++p) {
    auto part = builder.Part("Part " + std::to_string(p));
    for (long s = 0; s < steps / 4; ++s) {
      auto step = builder.Step(part, "01/02/2010", "Step");
      for (int a = 0; a < 3; ++a)
        builder.Attendance(step, feeEarners[static_cast<std::size_t>((s + a) % 20)], "00:30", "Work");
      builder.Disbursement(step, "10.00");
    }
  }
}

}  // namespace qv::testing
