/*
 * Lists the open bill's counsel and lets the user add, edit and delete them. The commands capture
 * nothing and ask for the current bill whenever they run, while Form_Load binds the grid to that
 * bill's collection at loading. Before a deletion, a check looks for the counsel's unique ID
 * elsewhere in the bill and refuses if it is used.
 */
#include "dialogs/frmCounsel.h"

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {

frmCounsel::frmCounsel(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmCounsel"), QStringLiteral("Counsel"), 7455, 6135, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Counsel"), QStringLiteral("Create and edit barristers for your bill"), 4);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Counsel"), 120, 1320, 7215, 3960);
  sgCounsel_ = new oSGrid(bxGeneral);
  sgCounsel_->setObjectName(QStringLiteral("sgCounsel"));
  sgCounsel_->Orderable(true);
  Place(sgCounsel_, 120, 360, 5655, 3480);

  CaseWorkList::Commands commands;
  commands.singularNoun = "Counsel";
  commands.pluralNoun = "Counsel";
  commands.count = [] { return CurrentBill() ? static_cast<long>(CurrentBill()->CounselCollection().size()) : 0L; };
  commands.openEditor = [](long position) {
    frmCounselEdit editor;
    // Position 1 edits the first counsel; 0 passes null, and the editor then adds a counsel to the
    // bill on Save.
    editor.Initialise(CurrentBill(), position > 0 ? CurrentBill()->Counsel(position) : nullptr);
    ::qv::ShowModal(editor);
  };
  commands.deleteAt = [](long position) { CurrentBill()->DeleteCounsel(position); };
  list_ = new CaseWorkList(sgCounsel_, std::move(commands), this);
  // A counsel still named in the bill stays, before any question.
  list_->RefuseDelete([](long position) {
    // Returning false lets the deletion go on; returning true stops it, after the message below
    // has told the user why.
    if (!UniqueIDInUseInBill(*CurrentBill(), CurrentBill()->Counsel(position)->UniqueID())) return false;
    ShowCustomMessage("This Counsel is in use. Please remove all uses of it before deleting", "Cannot Delete",
                      MessageButtons::OK, MessageCategory::Notice);
    return true;
  });
  list_->MakePopupMenu(this, QStringLiteral("mnuCounsel"));
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 5940, 360, [this] {
    // The bill is tested here because the editor and delete commands use it without a test of
    // their own.
    if (CurrentBill()) list_->Add();
  });
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 6240, 5520, [this] { Unload(); });
}

void frmCounsel::Form_Load() {
  // Cleared before the test for a bill, so the rows of an earlier bill do not stay on show when
  // none is open.
  sgCounsel_->ClearAll();
  const auto& bill = CurrentBill();
  if (!bill) return;
  sgCounsel_->ItemCollection(bill->CounselCollection());
  sgCounsel_->AddColumn(QStringLiteral("Name"), 0, 0, 40, "Name");
  sgCounsel_->AddColumn(QStringLiteral("VAT"), 2, 1, 20, "VAT");
  sgCounsel_->AddColumn(QStringLiteral("Success Fee"), 2, 1, 20, "SuccessFee");
  sgCounsel_->AddColumn(QStringLiteral("Success Fee %"), 2, 1, 20, "SuccessFeeRate");
  sgCounsel_->Draw();
}

}  // namespace qv
