/*
 * Shows the current part's chronology steps in a grid and carries out adding, editing, deleting,
 * copying and moving them. The constructor builds the controls once and ties the list's commands
 * to part_, which stays empty until Form_Load fetches the current part. Form_Load then refills the
 * two part menus and binds the grid to that part's steps. Copying and moving take the grid's
 * selected items to the part held by the chosen menu entry and redraw the grid afterwards.
 */
#include "dialogs/frmChronology.h"

#include <QAction>
#include <QMenu>

#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmChronologyStepEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "services/mdShowModal.h"

namespace qv {

frmChronology::frmChronology(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmChronology"), QStringLiteral("Chronology"), 10920, 7530, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Chronology"), QStringLiteral("Create and edit chronological steps"), 3);
  AddFileSaveMenu();

  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Chronology"), 120, 1320, 10695, 5535);
  sgChronology_ = new oSGrid(bxGeneral);
  sgChronology_->setObjectName(QStringLiteral("sgChronology"));
  sgChronology_->Orderable(true);
  sgChronology_->MultiSelect(true);
  sgChronology_->SelectLastItemOnNew(true);
  Place(sgChronology_, 120, 360, 9855, 5055);

  CaseWorkList::Commands commands;
  commands.singularNoun = "Chronology Step";
  commands.pluralNoun = "Chronology Steps";
  // Read at each call, so the commands can be wired before a part is known; without a part the
  // list counts as empty.
  commands.count = [this] { return part_ ? static_cast<long>(part_->ChronologyStepsCollection().size()) : 0L; };
  commands.openEditor = [this](long position) {
    frmChronologyStepEdit editor;
    // Positions count from 1 and 0 asks for a new step: position 3 edits the third step, while 0
    // passes null and the editor makes its own.
    editor.Initialise(position > 0 ? part_->ChronologyStep(position) : nullptr);
    ::qv::ShowModal(editor);
  };
  commands.deleteAt = [this](long position) { part_->DeleteChronologyStep(position); };
  list_ = new CaseWorkList(sgChronology_, std::move(commands), this);
  list_->QuietWithoutSelection(true);

  mnuChronology_ = list_->MakePopupMenu(this, QStringLiteral("mnuChronology"));
  // The list's own menu starts with its Delete entry. It must be fetched before the submenus go
  // in, because afterwards the first action is a submenu.
  QAction* del = mnuChronology_->actions().front();
  del->setObjectName(QStringLiteral("mnuDelete"));
  mnuCopyToPart_ = new QMenu(QStringLiteral("Copy to Part"), mnuChronology_);
  mnuCopyToPart_->setObjectName(QStringLiteral("mnuCopyToPart"));
  mnuMoveToPart_ = new QMenu(QStringLiteral("Move to Part"), mnuChronology_);
  mnuMoveToPart_->setObjectName(QStringLiteral("mnuMoveToPart"));
  // Inserting before Delete each time gives the order Copy to Part, Move to Part, separator,
  // Delete.
  mnuChronology_->insertMenu(del, mnuCopyToPart_);
  mnuChronology_->insertMenu(del, mnuMoveToPart_);
  mnuChronology_->insertSeparator(del);

  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 10080, 360, [this] {
    if (part_) list_->Add();
  }, 495, 495);
  AddJumpTo(CaseWorkJumpTargets(CaseWorkDialog::Chronology), 6960);
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 9720, 6960, [this] { Unload(); });
}

void frmChronology::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::Chronology, [] { return std::make_unique<frmChronology>(); });
}

void frmChronology::Form_Load() {
  sgChronology_->ClearAll();
  // The old rows are cleared and both menus refilled before the test for a part, so nothing of the
  // previous showing remains when there is no current part.
  part_ = CurrentPart();
  LoadPartMenu(mnuCopyToPart_, CopyOrMove::Copy);
  LoadPartMenu(mnuMoveToPart_, CopyOrMove::Move);
  if (!part_) return;
  sgChronology_->ItemCollection(part_->ChronologyStepsCollection());
  sgChronology_->AddColumn(QStringLiteral("Date"), 2, 1, 15, "DDate");
  // Hidden: the rows' date order.
  sgChronology_->AddColumn(QStringLiteral("DateSerial"), 2, 1, 0, "DDateSerial", false, false, false, 0, true, 100,
                           false);
  sgChronology_->AddColumn(QStringLiteral("Description"), 0, 0, 25, "Description");
  sgChronology_->AddColumn(QStringLiteral("Disbursements"), 0, 0, 15, "DisbursementsReadout");
  sgChronology_->AddColumn(QStringLiteral("Attendances"), 0, 0, 15, "AttendancesReadout");
  sgChronology_->AddColumn(QStringLiteral("Success Fees"), 0, 0, 15, "SuccessFeesReadout");
  sgChronology_->AddColumn(QStringLiteral("Bulk Profit Costs"), 0, 0, 15, "BulkProfitCostsItemsReadout");
  sgChronology_->Draw();
}

// Fills one menu with the bill's parts and connects each usable entry to a copy or a move. Without
// a bill it loads from an empty list.
void frmChronology::LoadPartMenu(QMenu* menu, CopyOrMove how) {
  const auto& bill = CurrentBill();
  static const std::vector<std::shared_ptr<clsPROPart>> kNoParts;
  const auto parts =
      LoadMenuFromCollection(menu, bill ? bill->PartsCollection() : kNoParts, "InternalDescription", "OrderID");
  // Each entry holds its part itself, whatever the parts' numbers.
  for (QAction* entry : menu->actions()) {
    // The entry's number is its place in the returned parts, counted from 1: an entry with 2 takes
    // parts[1]. Entries whose number falls outside the list are left unconnected.
    const int position = entry->data().toInt();
    if (position < 1 || position > static_cast<int>(parts.size())) continue;
    const std::shared_ptr<clsPROPart> target = parts[static_cast<std::size_t>(position - 1)];
    // The shared pointer is captured by value, so the part lives as long as the connection does.
    connect(entry, &QAction::triggered, this, [this, target, how] { CopyOrMoveSelected(target, how); });
  }
}

// Does nothing until a part has been loaded or when no target is given, since both are
// dereferenced below.
void frmChronology::CopyOrMoveSelected(const std::shared_ptr<clsPROPart>& target, CopyOrMove how) {
  if (!part_ || !target) return;
  CopyEntriesToPart(PartEntryKind::ChronologyStep, *part_, sgChronology_->SelectedItemCollection(), *target, how);
  sgChronology_->Redraw();
}

}  // namespace qv
