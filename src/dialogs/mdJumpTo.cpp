#include "dialogs/mdJumpTo.h"

#include "services/mdShowModal.h"
#include "services/mdUnloadAndShowModal.h"

namespace qv {

namespace {

// One thread, one chain at a time: the dialogs are modal.
int chainsRunning = 0;
IModalDialog* nextInChain = nullptr;

}  // namespace

void ShowModalChain(IModalDialog& first) {
  ++chainsRunning;
  IModalDialog* const outerNext = nextInChain;
  nextInChain = nullptr;
  IModalDialog* dialog = &first;
  while (dialog) {
    ShowModal(*dialog);
    dialog = nextInChain;
    nextInChain = nullptr;
  }
  nextInChain = outerNext;
  --chainsRunning;
}

void JumpTo(IModalDialog& from, IModalDialog& to) {
  if (chainsRunning == 0) {
    UnloadAndShowModal(from, to);
    return;
  }
  nextInChain = &to;
  from.Unload();
}

}  // namespace qv
