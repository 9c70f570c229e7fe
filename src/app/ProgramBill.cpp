/*
 * Keeps the program's single bill holder, made on first use, and empties it.
 */
#include "app/ProgramBill.h"

#include "model/entities/clsPROBill.h"

namespace qv {

ProgramBill& ProgramBill::Current() {
  static ProgramBill holder;
  return holder;
}

void ProgramBill::Clear() {
  Part.reset();
  Bill.reset();
  SavedBillDigest = {};
}

}  // namespace qv
