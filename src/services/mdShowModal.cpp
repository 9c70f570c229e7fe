/*
 * Hands the call straight to the dialog's own ShowModal.
 */
#include "services/mdShowModal.h"

namespace qv {

void ShowModal(IModalDialog& dialog) { dialog.ShowModal(); }

}  // namespace qv
