#pragma once

#include <memory>

namespace qv {

class clsPROBill;

/// The bill that the generation entry points (GenerateBill and the two
/// pipelines that clone its list) lay out, until they take it from their
/// caller: whoever generates puts the bill here first (the preview puts the
/// bill it draws).
inline std::shared_ptr<clsPROBill>& GenerationBill() {
  static std::shared_ptr<clsPROBill> bill;
  return bill;
}

}  // namespace qv
