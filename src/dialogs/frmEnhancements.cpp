/*
 * Keeps the list of one part's enhancements. The constructor wires the grid to a CaseWorkList
 * whose callbacks read part_ when they run, so they can be set up before any part is known.
 * Initialise then supplies the part and fills the grid, and must be called before the list is
 * used. Adding and editing open frmEnhancementEdit on the same part, while deleting first passes a
 * check that the bill no longer uses the enhancement.
 */
#include "dialogs/frmEnhancements.h"

#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmEnhancementEdit.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {

frmEnhancements::frmEnhancements(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmEnhancements"), QStringLiteral("Enhancements"), 6255, 5655, parent) {
  SetHeader(QStringLiteral("Enhancements"), QStringLiteral("Enhancements for the part"), 19);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Enhancements"), 120, 1320, 6015, 3600);
  sgEnhancements_ = new oSGrid(bxGeneral);
  sgEnhancements_->setObjectName(QStringLiteral("sgEnhancements"));
  sgEnhancements_->Orderable(true);
  sgEnhancements_->MultiSelect(false);
  sgEnhancements_->SelectLastItemOnNew(false);
  Place(sgEnhancements_, 120, 360, 4575, 3120);

  CaseWorkList::Commands commands;
  commands.singularNoun = "Enhancement";
  commands.pluralNoun = "Enhancements";
  commands.count = [this] { return part_ ? static_cast<long>(part_->EnhancementsCollection().size()) : 0L; };
  commands.openEditor = [this](long position) {
    frmEnhancementEdit editor;
    // Position 0 passes no enhancement, and the editor then adds a new one to the part when it
    // stores.
    editor.Initialise(part_, position > 0 ? part_->Enhancement(position) : nullptr);
    ::qv::ShowModal(editor);
  };
  commands.deleteAt = [this](long position) { part_->DeleteEnhancement(position); };
  list_ = new CaseWorkList(sgEnhancements_, std::move(commands), this);
  // An enhancement still named in the bill stays, before any question.
  list_->RefuseDelete([this](long position) {
    const clsPROBill* bill = part_->OwnerBill();
    // Returning false lets the deletion go ahead. A part without an owner bill has no bill entries
    // to search, so its enhancements are not held back here.
    if (!bill || !UniqueIDInUseInBill(*bill, part_->Enhancement(position)->UniqueID())) return false;
    ShowCustomMessage("This Enhancement is in use. Please remove all uses of it before deleting", "Cannot Delete",
                      MessageButtons::OK, MessageCategory::Notice);
    return true;
  });
  list_->MakePopupMenu(this, QStringLiteral("mnuEnhancements"));
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 4800, 360, [this] {
    if (part_) list_->Add();
  });
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 5040, 5040, [this] { Unload(); });
}

void frmEnhancements::Initialise(std::shared_ptr<clsPROPart> part) {
  Load();
  part_ = std::move(part);
  // Clearing comes before the null check, so a null part leaves an empty grid rather than the
  // previous part's rows.
  sgEnhancements_->ClearAll();
  if (!part_) return;
  sgEnhancements_->ItemCollection(part_->EnhancementsCollection());
  // The two width shares, 80 and 20, make up 100.
  sgEnhancements_->AddColumn(QStringLiteral("Name"), 0, 0, 80, "Name");
  sgEnhancements_->AddColumn(QStringLiteral("Rate"), 2, 1, 20, "Rate");
  sgEnhancements_->Draw();
}

}  // namespace qv
