/*
 * Lists the current part's documents items in a grid and applies commands to the selected ones.
 * The constructor builds the controls, the grid's command list and the right-click menu once,
 * while Form_Load takes the current part into part_ and fills the grid, submenus, tick box and
 * total from it. Adding, editing and deleting go through list_, whose callbacks work on part_ by
 * position; the menu commands change the selected items directly or hand them to
 * CopyEntriesToPart. Both routes end in Refresh, so the grid and the total time follow the changed
 * items.
 */
#include "dialogs/frmDocuments.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/billtools/mdCopyEntriesToPart.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPRODocumentsItem.h"
#include "model/entities/clsPROEnhancement.h"
#include "model/entities/clsPROPart.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

// Compares shared pointers, so an object counts as held when it is the very same instance, not one
// with equal contents. A null object is never held, even if the list contains a null.
template <class T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& object) {
  return object && std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

frmDocuments::frmDocuments(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmDocuments"), QStringLiteral("Documents"), 10920, 7530, parent) {
  // part_, the columns and the submenus are set up in Form_Load alone, so it has to run again at
  // each showing to pick up a changed current part, bill or set of enhancements.
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Documents"), QStringLiteral("Create and edit document items"), 8);
  AddFileSaveMenu();

  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Documents"), 120, 1320, 10680,
                               5175);
  sgDocuments_ = new oSGrid(bxGeneral);
  sgDocuments_->setObjectName(QStringLiteral("sgDocuments"));
  sgDocuments_->Orderable(true);
  sgDocuments_->MultiSelect(true);
  sgDocuments_->SelectLastItemOnNew(true);
  Place(sgDocuments_, 120, 360, 9840, 4200);
  AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 10080, 360, [this] {
    // The total is not bound to the items, so Refresh has to follow the list's Add to show the new
    // item's time.
    list_->Add();
    Refresh();
  }, 495, 495);

  auto* label1 = AddLabel(bxGeneral, QStringLiteral("Total Estimated Time:"), 1920, 4680, 1800);
  label1->setObjectName(QStringLiteral("Label1"));
  lblTotalEstimatedTime_ = new QLabel(QStringLiteral("00:00"), bxGeneral);
  lblTotalEstimatedTime_->setObjectName(QStringLiteral("lblTotalEstimatedTime"));
  Place(lblTotalEstimatedTime_, 1920, 4680, 1200, 285);

  chkScheduleOfDocuments_ = new oCheckBox(bxGeneral);
  chkScheduleOfDocuments_->setObjectName(QStringLiteral("chkScheduleOfDocuments"));
  Place(chkScheduleOfDocuments_, 9720, 4680);
  auto* label3 = AddLabel(bxGeneral, QStringLiteral("Schedule of Documents:"), 9720, 4680, 1800);
  label3->setObjectName(QStringLiteral("Label3"));
  connect(chkScheduleOfDocuments_, &oCheckBox::Click, this, [this](bool ticked) {
    // Setting the tick from the part while loading writes nothing back.
    if (part_ && !loading_) part_->ScheduleOfDocuments(ticked);
  });

  // The list knows nothing of parts: it gets the nouns for its messages and three callbacks that
  // count, open and delete by position. The count is 0 while there is no part, and the other two
  // use part_ unchecked, so they rely on being called for a loaded part. It must be created before
  // the connections below, because Qt calls slots in the order they were connected and Refresh has
  // to see the result of the list's work.
  list_ = new CaseWorkList(
      sgDocuments_,
      {"Documents Item", "Documents Items",
       [this] { return part_ ? static_cast<long>(part_->DocumentsItemsCollection().size()) : 0L; },
       [this](long position) { OpenEditor(position); },
       [this](long position) { part_->DeleteDocumentsItem(position); }},
      this);
  // After the list's own handling of the grid's keys and double clicks.
  connect(sgDocuments_, &oSGrid::DeletePressed, this, [this] { Refresh(); });
  // Double-clicking may change an item's time through the editor, so the total is read again
  // afterwards.
  connect(sgDocuments_, &oSGrid::DoubleClick, this, [this] { Refresh(); });

  // The right-click menu: the list's Delete comes last.
  mnuDocuments_ = list_->MakePopupMenu(this, QStringLiteral("mnuDocuments"));
  // This must be taken before anything else is inserted, while the list's Delete is still the
  // first action. Each later entry, submenu and separator is inserted in front of del, so they
  // appear in the order of the code below and Delete ends up at the bottom.
  QAction* del = mnuDocuments_->actions().constFirst();
  del->setObjectName(QStringLiteral("mnuDelete"));
  // The list's Delete asks and deletes; the total follows.
  connect(del, &QAction::triggered, this, [this] { Refresh(); });
  // Makes an empty submenu; its entries depend on the part and bill, so Form_Load fills it.
  auto addSubMenu = [&](const char* name, const char* caption) {
    QMenu* sub = new QMenu(QString::fromLatin1(caption), mnuDocuments_);
    sub->setObjectName(QString::fromLatin1(name));
    mnuDocuments_->insertMenu(del, sub);
    return sub;
  };
  // The handler is connected with this as context, so Qt drops the connection when the dialog is
  // destroyed.
  auto addEntry = [&](const char* name, const char* caption, auto onClick) {
    auto* entry = new QAction(QString::fromLatin1(caption), mnuDocuments_);
    entry->setObjectName(QString::fromLatin1(name));
    mnuDocuments_->insertAction(del, entry);
    connect(entry, &QAction::triggered, this, onClick);
  };
  mnuCopyToPart_ = addSubMenu("mnuCopyToPart", "Copy to Part");
  mnuMoveToPart_ = addSubMenu("mnuMoveToPart", "Move to Part");
  mnuDocuments_->insertSeparator(del);
  addEntry("mnuMarkAsEstimated", "Mark as Estimated", [this] { MarkAsEstimated(true); });
  addEntry("mnuMarkAsNonEstimated", "Mark as Non Estimated", [this] { MarkAsEstimated(false); });
  mnuDocuments_->insertSeparator(del);
  mnuSetEnhancementTo_ = addSubMenu("mnuSetEnhancementTo", "Set Enhancement To");
  addEntry("mnuTurnEnhancementOff", "Turn Enhancement Off", [this] { TurnEnhancementOff(false); });
  mnuDocuments_->insertSeparator(del);
  mnuSetCLSScheduleEnhancementTo_ = addSubMenu("mnuSetCLSScheduleEnhancementTo", "Set CLS Schedule Enhancement To");
  addEntry("mnuTurnCLSScheduleEnhancementOff", "Turn CLS Schedule Enhancement Off",
           [this] { TurnEnhancementOff(true); });
  mnuDocuments_->insertSeparator(del);

  AddJumpTo(CaseWorkJumpTargets(CaseWorkDialog::Documents), 6900);
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 9705, 6900, [this] { Unload(); });
}

frmDocuments::~frmDocuments() = default;

// Registers a factory rather than a dialog, so nothing is built until the registry asks for one.
void frmDocuments::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::Documents, [] { return std::make_unique<frmDocuments>(); });
}

// Takes the part afresh and rebuilds what depends on it. Without a current part it stops once the
// grid is cleared, before any call that needs part_.
void frmDocuments::Form_Load() {
  part_ = CurrentPart();
  // The columns are added again below at each load, so the old ones have to go first.
  sgDocuments_->ClearAll();
  if (!part_) return;
  sgDocuments_->ItemCollection(part_->DocumentsItemsCollection());
  // The numbers just before the field names share out the grid's width and add up to 100: 10 + 0 +
  // 15 + 37 + 10 + 7 + 7 + 7 + 7. Widening one column means taking the same amount from another.
  // DateSerial has 0 and so takes no room.
  sgDocuments_->AddColumn(QStringLiteral("Date"), 2, 1, 10, "DDate");
  sgDocuments_->AddColumn(QStringLiteral("DateSerial"), 2, 1, 0, "DDateSerial", false, false, false, 0, true, 100,
                          false);
  sgDocuments_->AddColumn(QStringLiteral("Fee Earner"), 2, 1, 15, "FeeEarnerReference");
  sgDocuments_->AddColumn(QStringLiteral("Description"), 0, 0, 37, "Description");
  sgDocuments_->AddColumn(QStringLiteral("Time"), 2, 1, 10, "TTime");
  sgDocuments_->AddColumn(QStringLiteral("Est"), 2, 1, 7, "Estimated");
  sgDocuments_->AddColumn(QStringLiteral("NOC"), 2, 1, 7, "NotOtherwiseClaimed");
  sgDocuments_->AddColumn(QStringLiteral("Enh"), 2, 1, 7, "IncludeInEnhancements");
  sgDocuments_->AddColumn(QStringLiteral("Notes"), 2, 1, 7, "ContainsNotes");
  sgDocuments_->Draw();

  // The false and true given here travel into each entry's handler and decide between copy and
  // move, and below between the ordinary and the CLS Schedule enhancement.
  FillPartMenu(mnuCopyToPart_, false);
  FillPartMenu(mnuMoveToPart_, true);
  FillEnhancementMenu(mnuSetEnhancementTo_, false);
  FillEnhancementMenu(mnuSetCLSScheduleEnhancementTo_, true);

  // The Click handler writes to the part whenever loading_ is false, so the flag must enclose the
  // change of the tick and be cleared straight after it.
  loading_ = true;
  chkScheduleOfDocuments_->Checked(part_->ScheduleOfDocuments());
  loading_ = false;
  lblTotalEstimatedTime_->setText(QString::fromStdString(part_->TotalEstimatedTime()));
}

// Fills one enhancement submenu and ties each entry to its enhancement. The clsSchedule flag is
// captured with it, so both submenus can share this code.
void frmDocuments::FillEnhancementMenu(QMenu* menu, bool clsSchedule) {
  const auto enhancements = LoadMenuFromCollection(menu, part_->EnhancementsCollection(), "Name", "OrderID");
  const QString name = menu->objectName() + QStringLiteral("Select");
  for (QAction* entry : menu->actions()) {
    // An entry's data is its position counted from 1 in the returned list, so data 1 means
    // enhancements[0] and, with three enhancements, data 3 means enhancements[2]. Data outside 1
    // to 3 would match none of them, and such an entry gets no handler.
    const long i = entry->data().toLongLong();
    if (i < 1 || i > static_cast<long>(enhancements.size())) continue;
    entry->setObjectName(name);
    // The handler holds a shared pointer, not the position, so reordering the part's enhancements
    // cannot redirect it. That pointer also keeps a removed enhancement alive, which is why
    // SetEnhancement checks membership again.
    connect(entry, &QAction::triggered, this, [this, clsSchedule, e = enhancements[static_cast<std::size_t>(i - 1)]] {
      SetEnhancement(e, clsSchedule);
    });
  }
}

// Works like FillEnhancementMenu, with the bill's parts as entries and CopyToPart as the command.
void frmDocuments::FillPartMenu(QMenu* menu, bool move) {
  const auto& bill = CurrentBill();
  const auto parts = LoadMenuFromCollection(menu, bill->PartsCollection(), "InternalDescription", "OrderID");
  const QString name = menu->objectName() + QStringLiteral("Select");
  for (QAction* entry : menu->actions()) {
    const long i = entry->data().toLongLong();
    if (i < 1 || i > static_cast<long>(parts.size())) continue;
    entry->setObjectName(name);
    connect(entry, &QAction::triggered, this,
            [this, move, target = parts[static_cast<std::size_t>(i - 1)]] { CopyToPart(target, move); });
  }
}

void frmDocuments::CopyToPart(const std::shared_ptr<clsPROPart>& target, bool move) {
  const auto& bill = CurrentBill();
  // The menu may still name a part that has since left the bill; copying into it would put items
  // where the bill does not see them.
  if (!part_ || !bill || !Holds(bill->PartsCollection(), target)) return;
  CopyEntriesToPart(PartEntryKind::DocumentsItem, *part_, sgDocuments_->SelectedItemCollection(), *target,
                    move ? CopyOrMove::Move : CopyOrMove::Copy);
  Refresh();
}

void frmDocuments::OpenEditor(long position) {
  frmTimedWorkEdit editor(frmTimedWorkEdit::Kind::DocumentsItem);
  // Positions count from 1. Anything below that gives the editor a null item instead of looking
  // one up in the part.
  editor.Initialise(position > 0 ? part_->DocumentsItem(position) : nullptr);
  qv::ShowModal(editor);
}

void frmDocuments::Refresh() {
  sgDocuments_->Redraw();
  if (part_) lblTotalEstimatedTime_->setText(QString::fromStdString(part_->TotalEstimatedTime()));
}

void frmDocuments::MarkAsEstimated(bool estimated) {
  const std::string question = estimated
                                   ? "Mark all of the selected Documents Items as Estimated Time?"
                                   : "Mark all of the selected Documents Items as Non Estimated Time?";
  // Any answer other than Yes, including closing the box without choosing, leaves the items as
  // they are.
  if (ShowCustomMessage(question, "Estimated Time", MessageButtons::YesNo, MessageCategory::Question) !=
      MessageResult::Yes)
    return;
  for (const auto& item : sgDocuments_->SelectedItemCollectionOf<clsPRODocumentsItem>()) item->Estimated(estimated);
  Refresh();
}

void frmDocuments::SetEnhancement(const std::shared_ptr<clsPROEnhancement>& enhancement, bool clsSchedule) {
  if (!part_ || !Holds(part_->EnhancementsCollection(), enhancement)) return;
  // An item has two separate enhancement links, each a flag with a unique ID. One call sets both
  // halves of one link and leaves the other link alone.
  for (const auto& item : sgDocuments_->SelectedItemCollectionOf<clsPRODocumentsItem>()) {
    if (clsSchedule) {
      item->IncludeInCLSScheduleEnhancements(true);
      item->CLSScheduleEnhancementUniqueID(enhancement->UniqueID());
    } else {
      item->IncludeInEnhancements(true);
      item->EnhancementUniqueID(enhancement->UniqueID());
    }
  }
  Refresh();
}

// The counterpart of SetEnhancement: it clears the flag and the ID together, so no item keeps
// naming an enhancement it no longer uses. That matters because an enhancement still named in the
// bill cannot be deleted.
void frmDocuments::TurnEnhancementOff(bool clsSchedule) {
  for (const auto& item : sgDocuments_->SelectedItemCollectionOf<clsPRODocumentsItem>()) {
    if (clsSchedule) {
      item->IncludeInCLSScheduleEnhancements(false);
      item->CLSScheduleEnhancementUniqueID("");
    } else {
      item->IncludeInEnhancements(false);
      item->EnhancementUniqueID("");
    }
  }
  Refresh();
}

// Gives callers the list's Delete plus the refresh that the menu entry gets through its extra
// connection.
void frmDocuments::Delete() {
  list_->Delete();
  Refresh();
}

}  // namespace qv
