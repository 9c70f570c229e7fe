#pragma once

#include <memory>
#include <string>

#include "model/document/TextDigest.h"

namespace qv {

class clsPROBill;
class clsPROPart;

/// The program's open bill: the one bill that the main window shows, the
/// file commands replace and the dialogs work on, with the part chosen in
/// the window's part selector and the digest of the bill's text at the last
/// new, open or save. Only the program holds it; the core works on the bill it is given,
/// or on the bill of the object it is asked about.
class ProgramBill {
 public:
  /// The program's one holder.
  static ProgramBill& Current();

  std::shared_ptr<clsPROBill> Bill;
  std::shared_ptr<clsPROPart> Part;
  /// The digest of the bill's text at the last new, open or save (the text
  /// itself is not kept: it is only ever compared with the bill's text).
  TextDigest SavedBillDigest;

  /// Lets go of the bill, its part and its saved text's digest (tests start clean).
  void Clear();
};

/// Shorthands of the program's holder.
inline std::shared_ptr<clsPROBill>& CurrentBill() { return ProgramBill::Current().Bill; }
inline std::shared_ptr<clsPROPart>& CurrentPart() { return ProgramBill::Current().Part; }

}  // namespace qv
