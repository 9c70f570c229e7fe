#pragma once

#include "model/entities/clsPROPart.h"

namespace qv {

/// A flag of the part of each row of a list, read once for a run of rows of
/// one part (a list holds long runs of one part, and the bill is not written
/// while it is generated). A row without a part reads false.
template <class Read>
class PartFlagReader {
 public:
  explicit PartFlagReader(Read read) : read_(read) {}

  bool Of(const clsPROPart* part) {
    if (!known_ || part != part_) {
      part_ = part;
      value_ = part && read_(*part);
      known_ = true;
    }
    return value_;
  }

 private:
  Read read_;
  const clsPROPart* part_ = nullptr;
  bool known_ = false;
  bool value_ = false;
};

}  // namespace qv
