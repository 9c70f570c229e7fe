/*
 * Shows the open bill's parts in a grid and runs the commands that add, edit, split, merge and
 * delete them. The constructor wires buttons, menu entries and grid signals to the command
 * methods, and Form_Load binds the grid to the bill's own collection of parts. Each command
 * fetches the current bill and the grid's selection afresh, changes the bill directly or through
 * another dialog, and ends by redrawing the grid. Commands that remove parts also put the order
 * numbers right before that redraw.
 */
#include "dialogs/frmPartSetup.h"

#include <QAction>
#include <QMenu>

#include "app/ProgramBill.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/document/mdCollectionOrder.h"
#include "model/billtools/mdMergeParts.h"
#include "dialogs/frmPartEdit.h"
#include "dialogs/frmSplitParts.h"
#include "services/mdShowModal.h"
#include "services/mdConfirmDelete.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"

namespace qv {

frmPartSetup::frmPartSetup(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmPartSetup"), QStringLiteral("Part Setup"), 8535, 6615, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Part Setup"), QStringLiteral("Arrange the parts of your bill"), 14);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Parts"), 120, 1320, 8295, 4575);
  sgParts_ = new oSGrid(bxGeneral);
  sgParts_->setObjectName(QStringLiteral("sgParts"));
  sgParts_->Orderable(true);
  sgParts_->MultiSelect(true);
  sgParts_->SelectLastItemOnNew(true);
  Place(sgParts_, 120, 360, 6855, 4095);
  // Position 0 stands for a new part, as the grid's own positions start at 1.
  cmdAdd_ = AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 7080, 360, [this] { EditPart(0); });
  connect(sgParts_, &oSGrid::DoubleClick, this, [this](long, long, long itemData) {
    // A double click below the last row, or Enter, comes with no row selected.
    if (sgParts_->SelectedRow() > 0) EditPart(itemData);
  });
  cmdClose_ = AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 7320, 6000, [this] { close(); });

  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("mnuParts"));
  mnuSplitParts_ = menu->addAction(QStringLiteral("Split Selected Part(s)"));
  mnuSplitParts_->setObjectName(QStringLiteral("mnuSplitParts"));
  mnuMergeParts_ = menu->addAction(QStringLiteral("Merge Selected Parts"));
  mnuMergeParts_->setObjectName(QStringLiteral("mnuMergeParts"));
  menu->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
  mnuDelete_ = menu->addAction(QStringLiteral("Delete"));
  mnuDelete_->setObjectName(QStringLiteral("mnuDelete"));
  // The grid is given the menu by object name, so this text must stay equal to the name set on the
  // menu above.
  sgParts_->PopupMenuName(QStringLiteral("mnuParts"));
  connect(mnuSplitParts_, &QAction::triggered, this, [this] { SplitSelectedParts(); });
  connect(mnuMergeParts_, &QAction::triggered, this, [this] { MergeSelectedParts(); });
  connect(mnuDelete_, &QAction::triggered, this, [this] { DeleteParts(); });
  connect(sgParts_, &oSGrid::DeletePressed, this, [this] { DeleteParts(); });
}

// Columns and rows are cleared first, because loading again would otherwise add the same seven
// columns a second time. Without an open bill the grid is drawn with its headings alone and the
// split stays disabled.
void frmPartSetup::Form_Load() {
  sgParts_->ClearAll();
  sgParts_->AddColumn(QStringLiteral("#"), 2, 2, 5, "OrderID");
  sgParts_->AddColumn(QStringLiteral("Description"), 0, 0, 30, "Description");
  sgParts_->AddColumn(QStringLiteral("Solicitor"), 0, 0, 25, "SolicitorName");
  sgParts_->AddColumn(QStringLiteral("VAT"), 2, 2, 10, "VAT");
  sgParts_->AddColumn(QStringLiteral("SF"), 2, 2, 10, "SuccessFee");
  sgParts_->AddColumn(QStringLiteral("C&C"), 2, 2, 10, "CareAndConduct");
  sgParts_->AddColumn(QStringLiteral("Enh"), 2, 2, 10, "Enhance");
  const auto& bill = CurrentBill();
  if (bill) sgParts_->ItemCollection(bill->PartsCollection());
  sgParts_->Draw();
  // A split by group needs a group; the bill's groups are counted once, here.
  mnuSplitParts_->setEnabled(bill && !bill->FeeEarnerGroupsCollection().empty());
}

void frmPartSetup::EditPart(long itemData) {
  const auto& bill = CurrentBill();
  if (!bill) return;
  const long count = static_cast<long>(bill->PartsCollection().size());
  // Position 0 passes as a new part. With 3 parts, 1 to 3 pass too, while -1 and 4 are turned away
  // before they reach the bill.
  if (itemData != 0 && (itemData < 1 || itemData > count)) return;
  frmPartEdit editor;
  editor.Initialise(itemData == 0 ? nullptr : bill->Part(itemData));
  ::qv::ShowModal(editor);
  sgParts_->Redraw();
}

// Works on the selection as it stands when the command starts; the split dialog gets those parts
// and does the rest, and the redraw afterwards shows whatever it changed.
void frmPartSetup::SplitSelectedParts() {
  const auto selected = sgParts_->SelectedItemCollectionOf<clsPROPart>();
  // With no part selected there is nothing to split, and nothing is asked.
  if (!CurrentBill() || selected.empty()) return;
  frmSplitParts dialog;
  dialog.Initialise(selected);
  ::qv::ShowModal(dialog);
  sgParts_->Redraw();
}

void frmPartSetup::DeleteParts() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  const auto selected = sgParts_->SelectedItemCollectionOf<clsPROPart>();
  // With no row selected there is nothing to delete, and nothing is asked.
  if (selected.empty()) return;
  // Refuses a selection that covers the whole bill: with 3 parts, selecting 3 stops here, while
  // selecting 2 goes on to the question and leaves one part.
  if (selected.size() >= bill->PartsCollection().size()) {
    ShowCustomMessage("You must have at least 1 part", "Cannot Delete", MessageButtons::OK, MessageCategory::Notice);
    return;
  }
  if (!ConfirmDelete("Parts", true)) return;
  // Each deletion renumbers the rest, so each part's place is read when
  // its turn comes.
  for (const auto& part : sgParts_->SelectedItemCollectionOf<clsPROPart>()) bill->DeletePart(part->Index());
  // The gaps left in the order numbers are closed only once the whole selection is gone.
  ReOrderCustomOrderedCollection(bill->PartsCollection());
  sgParts_->Redraw();
}

// Gathers the selected parts into one new part and deletes each source as soon as it has been
// merged. Nothing in the bill changes until the user has answered Yes.
void frmPartSetup::MergeSelectedParts() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  if (sgParts_->SelectedItemCollectionOf<clsPROPart>().size() < 2) {
    ShowCustomMessage("Please select more than 1 part to merge.", "Merge Parts", MessageButtons::OK,
                      MessageCategory::Error);
    return;
  }
  if (ShowCustomMessage("Any changes made during merging can not be undone. Continue?", "Merge Parts",
                        MessageButtons::YesNo, MessageCategory::Question) != MessageResult::Yes)
    return;
  // The sources are taken before the target is added, so the new part cannot be among the parts
  // that are merged and deleted.
  const auto selected = sgParts_->SelectedItemCollectionOf<clsPROPart>();
  auto target = bill->AddPart();
  // The new part has a single VAT setting and rate, and both come from the first selected part,
  // even where the other sources differ. They are copied now because the loop deletes that part.
  target->VAT(selected.front()->VAT());
  target->VATRate(std::string_view(selected.front()->VATRate()));
  target->Description("New Part Generated by Part Merge");
  // Runs from the last selected part to the first. A part is deleted only after its content has
  // gone into the target, and its place is read at that moment: with places 2 and 4 selected, 4 is
  // merged and deleted, then 2.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    MergeParts(**it, *target);
    bill->DeletePart((*it)->Index());
  }
  ReOrderCustomOrderedCollection(bill->PartsCollection());
  ResetProgress();
  ShowCustomMessage("A new part has been created at the end of your bill. All source parts have been deleted.",
                    "Merge Complete", MessageButtons::OK, MessageCategory::Notice);
  sgParts_->Redraw();
}

}  // namespace qv
