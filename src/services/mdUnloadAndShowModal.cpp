/*
 * Unloads the first dialog before the second is shown modally.
 */
#include "services/mdUnloadAndShowModal.h"

#include "services/mdShowModal.h"

namespace qv {

void UnloadAndShowModal(IModalDialog& close, IModalDialog& open) {
  close.Unload();
  ShowModal(open);
}

}  // namespace qv
