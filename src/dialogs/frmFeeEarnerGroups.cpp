/*
 * Shows the current bill's fee-earner groups, its fee earners and the chosen group's rates in
 * three grids, and runs the commands on them. Form_Load fills the grids and rate menus; after that
 * a selection among the groups goes to ShowGroupsRates, which sets shownGroup_, the group whose
 * rate sets are edited or copied into. The grids' item data serves as a position counted from 1 in
 * the matching list, and handlers check it before use. Editors run modally, and the grids affected
 * are redrawn afterwards.
 */
#include "dialogs/frmFeeEarnerGroups.h"

#include <QAction>
#include <QMenu>

#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/frmFeeEarnerEdit.h"
#include "dialogs/frmFeeEarnerGroupEdit.h"
#include "dialogs/frmFeeEarnerGroupRateSetEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/entities/clsPRORateSet.h"
#include "model/billtools/mdUniqueIDInUseInBill.h"
#include "services/mdConfirmDelete.h"
#include "services/mdCustomMessages.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

constexpr const char* kCannotDelete = "Cannot Delete";

// Combined times recorded on any of the fee earner's communications
// counters. Such a counter may count no calls or letters, yet deleting the
// fee earner would drop the times with it.
bool HasCombinedTimes(const clsPROBill& bill, const std::string& feeEarnerID) {
  // Walks every party of every part. A party without a counter for this fee earner is passed over,
  // and the first counter with a non-empty combined time settles the answer.
  for (const auto& part : bill.PartsCollection())
    for (const auto& party : part->PartiesCollection())
      if (const auto counter = party->CommsCounterByFeeEarnerUniqueID(feeEarnerID))
        if (!counter->CombinedTime().empty()) return true;
  return false;
}

// Only tells the user; the deletion is stopped by the caller's own return after this call.
bool Refused(const std::string& kind) {
  ShowCustomMessage("This " + kind + " is in use. Please remove all uses of it before deleting", kCannotDelete,
                    MessageButtons::OK, MessageCategory::Notice);
  return true;
}

// Positions count from 1: a list of three accepts 1, 2 and 3, and an empty list accepts none.
// Handlers call this before they fetch an item by position.
template <class T>
bool IsPosition(long position, const std::vector<std::shared_ptr<T>>& list) {
  return position >= 1 && position <= static_cast<long>(list.size());
}

}  // namespace

frmFeeEarnerGroups::frmFeeEarnerGroups(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmFeeEarnerGroups"), QStringLiteral("Fee Earners / Rates"), 11655, 8535,
                      parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Fee Earners / Rates"),
            QStringLiteral("Set up fee earners and rates for each individual part of your bill"), 10);

  // The groups' list is wide enough for "CLS Schedule Group" clear of its
  // column's lines in every face beside a group's name; the fee earners'
  // two short columns give up the room.
  oFrame* bxGroups = AddFrame(Body(), QStringLiteral("bxFeeEarnerGroups"), QStringLiteral("Fee Earner Groups"), 120,
                              1320, 7035, 3360);
  sgFeeEarnerGroups_ = new oSGrid(bxGroups);
  sgFeeEarnerGroups_->setObjectName(QStringLiteral("sgFeeEarnerGroups"));
  sgFeeEarnerGroups_->Orderable(true);
  Place(sgFeeEarnerGroups_, 120, 360, 5475, 2880);
  AddButton(bxGroups, QStringLiteral("cmdAddFeeEarnerGroup"), QStringLiteral("Add"), 5820, 360,
            [this] { AddFeeEarnerGroup(); });
  // The button opens a menu rather than acting itself. The menu does not exist yet at this line;
  // the lambda reads the member when clicked, after BuildMenus has set it.
  cmdCreateForEmptyGroups_ = AddButton(bxGroups, QStringLiteral("cmdCreateForEmptyGroups"), QStringLiteral(">>"),
                                       5820, 960, [this] {
                                         // The menu's top left at the button's top right, in the dialog.
                                         const QPoint corner =
                                             cmdCreateForEmptyGroups_->mapTo(this, QPoint(cmdCreateForEmptyGroups_->width(), 0));
                                         mnuFeeEarnerGroups_->popup(mapToGlobal(corner));
                                       },
                                       495, 375);

  oFrame* bxFeeEarners = AddFrame(Body(), QStringLiteral("bxFeeEarners"), QStringLiteral("Fee Earners"), 7275, 1320,
                                  4260, 3360);
  sgFeeEarners_ = new oSGrid(bxFeeEarners);
  sgFeeEarners_->setObjectName(QStringLiteral("sgFeeEarners"));
  sgFeeEarners_->Orderable(true);
  Place(sgFeeEarners_, 120, 360, 2700, 2880);
  // Kept in a member because EnableAddFeeEarner switches it as groups come and go.
  cmdAddFeeEarner_ = AddButton(bxFeeEarners, QStringLiteral("cmdAddFeeEarner"), QStringLiteral("Add"), 3045, 360,
                               [this] { AddFeeEarner(); });

  bxRates_ = AddFrame(Body(), QStringLiteral("bxRates"), QStringLiteral("Rates"), 120, 4800, 11415, 2940);
  sgRateSets_ = new oSGrid(bxRates_);
  sgRateSets_->setObjectName(QStringLiteral("sgRateSets"));
  Place(sgRateSets_, 120, 360, 11175, 2460);

  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 10440, 7920, [this] { Unload(); });

  // Has to follow the creation of the three grids, since BuildMenus gives each of them the name of
  // its popup menu.
  BuildMenus();

  // The editor opens only while a row above 0 is selected; the position itself comes with the
  // signal, and EditFeeEarnerGroup checks it against the list.
  connect(sgFeeEarnerGroups_, &oSGrid::DoubleClick, this, [this](long, long, long itemData) {
    if (sgFeeEarnerGroups_->SelectedRow() > 0) EditFeeEarnerGroup(itemData);
  });
  connect(sgFeeEarnerGroups_, &oSGrid::DeletePressed, this, [this] { DeleteFeeEarnerGroup(); });
  // The row the notice brings, not the grid's selection read back.
  connect(sgFeeEarnerGroups_, &oSGrid::SelectionChange, this,
          [this](long, long itemData) { ShowGroupsRates(itemData); });
  connect(sgFeeEarners_, &oSGrid::DoubleClick, this, [this](long, long, long itemData) {
    if (sgFeeEarners_->SelectedRow() > 0) EditFeeEarner(itemData);
  });
  connect(sgFeeEarners_, &oSGrid::DeletePressed, this, [this] { DeleteFeeEarner(); });
  connect(sgRateSets_, &oSGrid::DoubleClick, this, [this](long, long, long itemData) {
    if (sgRateSets_->SelectedRow() > 0) EditRateSet(itemData);
  });
}

void frmFeeEarnerGroups::BuildMenus() {
  mnuFeeEarnerGroups_ = new QMenu(this);
  mnuFeeEarnerGroups_->setObjectName(QStringLiteral("mnuFeeEarnerGroups"));
  QAction* create = mnuFeeEarnerGroups_->addAction(QStringLiteral("Create Fee Earners for Empty Groups"));
  create->setObjectName(QStringLiteral("mnuCreateForEmptyGroups"));
  connect(create, &QAction::triggered, this, [this] { CreateFeeEarnersForEmptyGroups(); });
  mnuFeeEarnerGroups_->addSeparator();
  QAction* deleteGroup = mnuFeeEarnerGroups_->addAction(QStringLiteral("Delete"));
  deleteGroup->setObjectName(QStringLiteral("mnuFeeEarnerGroupDelete"));
  connect(deleteGroup, &QAction::triggered, this, [this] { DeleteFeeEarnerGroup(); });
  // The grid is given the menu's object name, not a pointer, so the name must be set before this
  // line and the two must agree.
  sgFeeEarnerGroups_->PopupMenuName(mnuFeeEarnerGroups_->objectName());

  mnuFeeEarners_ = new QMenu(this);
  mnuFeeEarners_->setObjectName(QStringLiteral("mnuFeeEarners"));
  QAction* deleteFeeEarner = mnuFeeEarners_->addAction(QStringLiteral("Delete"));
  deleteFeeEarner->setObjectName(QStringLiteral("mnuFeeEarnerDelete"));
  connect(deleteFeeEarner, &QAction::triggered, this, [this] { DeleteFeeEarner(); });
  sgFeeEarners_->PopupMenuName(mnuFeeEarners_->objectName());

  mnuRateSets_ = new QMenu(this);
  mnuRateSets_->setObjectName(QStringLiteral("mnuRateSets"));
  // Both submenus start empty here; FillRateMenus fills them each time the form loads, once a bill
  // is open.
  mnuLoadRateSet_ = mnuRateSets_->addMenu(QStringLiteral("Load Rate Set"));
  mnuLoadRateSet_->setObjectName(QStringLiteral("mnuLoadRateSet"));
  mnuUseRatesFromPart_ = mnuRateSets_->addMenu(QStringLiteral("Use Rates From Part"));
  mnuUseRatesFromPart_->setObjectName(QStringLiteral("mnuUseRatesFromPart"));
  sgRateSets_->PopupMenuName(mnuRateSets_->objectName());
}

void frmFeeEarnerGroups::Form_Load() {
  const auto& bill = CurrentBill();
  // The form may be loaded many times, so whatever an earlier load left is dropped first: the
  // shown group, the caption and the contents of the grids.
  shownGroup_.reset();
  bxRates_->Caption(QStringLiteral("Rates"));

  sgFeeEarnerGroups_->ClearAll();
  sgFeeEarners_->ClearAll();
  sgRateSets_->ClearAll();
  // Without a bill the grids stay empty. FillRateMenus uses the bill without a check of its own,
  // so it must not be reached in that case.
  if (!bill) return;

  sgFeeEarnerGroups_->ItemCollection(bill->FeeEarnerGroupsCollection());
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("Ref"), 2, 1, 15, "Reference");
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("Name"), 0, 0, 35, "Name");
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("CLS"), 2, 1, 10, "CLS");
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("Enh"), 2, 1, 10, "Enhance");
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("Enh %"), 2, 1, 15, "EnhancementRate");
  sgFeeEarnerGroups_->AddColumn(QStringLiteral("CLS Schedule Group"), 2, 1, 15, "CLSScheduleGroupReference");
  sgFeeEarnerGroups_->Draw();
  // Set at each load, because the bill may have gained or lost its groups since the last one.
  EnableAddFeeEarner();

  sgFeeEarners_->ItemCollection(bill->FeeEarnersCollection());
  sgFeeEarners_->AddColumn(QStringLiteral("Ref"), 2, 1, 50, "Reference");
  sgFeeEarners_->AddColumn(QStringLiteral("Group"), 2, 1, 50, "GroupReference");
  sgFeeEarners_->Draw();

  // The rows stand in part order, by a hidden column.
  ClearRates();
  sgRateSets_->AddColumn(QStringLiteral("#"), 2, 1, 5, "PartNumber");
  sgRateSets_->AddColumn(QStringLiteral("Part"), 0, 0, 25, "PartDescription");
  sgRateSets_->AddColumn(QStringLiteral("Hourly"), 2, 1, 10, "HourlyRate");
  sgRateSets_->AddColumn(QStringLiteral("Calls"), 2, 1, 10, "CallsRate");
  sgRateSets_->AddColumn(QStringLiteral("Letters In"), 2, 1, 10, "LettersInRate");
  sgRateSets_->AddColumn(QStringLiteral("Letters Out"), 2, 1, 10, "LettersOutRate");
  sgRateSets_->AddColumn(QStringLiteral("Advocacy"), 2, 1, 10, "AdvocacyRate");
  sgRateSets_->AddColumn(QStringLiteral("Counsel"), 2, 1, 10, "CounselRate");
  sgRateSets_->AddColumn(QStringLiteral("T&W"), 2, 1, 10, "TravelAndWaitingRate");
  sgRateSets_->AddColumn(QString(), 0, 0, 0, "PartNumberForOrdering", false, false, false, 0, true, std::nullopt,
                         false);
  sgRateSets_->Draw();

  FillRateMenus();
  // Comes last, as it needs the groups' grid drawn to read a selection and the rate columns in
  // place to show the sets.
  ShowSelectedGroupsRates();
}

// Fills the two submenus that copy rates into the selected row: one from the preferences' standard
// sets, one from the bill's parts. Needs an open bill.
void frmFeeEarnerGroups::FillRateMenus() {
  static const std::vector<std::shared_ptr<clsPRORateSet>> kNone;
  const auto& prefs = PreferencesDatabase();
  const auto sets = LoadMenuFromCollection(mnuLoadRateSet_, prefs ? prefs->RateSetsCollection() : kNone, "Name", "");
  for (QAction* entry : mnuLoadRateSet_->actions()) {
    // The data is the item's position in the returned list, counted from 1. An entry with any
    // other data, which reads as 0 if it is not a number, gets no action.
    const long i = entry->data().toLongLong();
    if (i < 1 || i > static_cast<long>(sets.size())) continue;
    entry->setObjectName(QStringLiteral("mnuRateSet"));
    connect(entry, &QAction::triggered, this,
            [this, set = sets[static_cast<std::size_t>(i - 1)]] { CopyRatesIntoSelected(*set); });
  }

  const auto& bill = CurrentBill();
  // Uses the list this call returns rather than the bill's own, because the entries' positions
  // refer to it and it need not stand in the same order.
  const auto parts = LoadMenuFromCollection(mnuUseRatesFromPart_, bill->PartsCollection(), "InternalDescription",
                                            "OrderID");
  for (QAction* entry : mnuUseRatesFromPart_->actions()) {
    const long i = entry->data().toLongLong();
    if (i < 1 || i > static_cast<long>(parts.size())) continue;
    entry->setObjectName(QStringLiteral("mnuUseRatesFromPartSelect"));
    // The entry names its part; the source is the shown group's set for it
    // at the moment of the choice.
    connect(entry, &QAction::triggered, this, [this, partID = parts[static_cast<std::size_t>(i - 1)]->UniqueID()] {
      if (!shownGroup_) return;
      // If the shown group has no rate set for that part, the selected row keeps its rates.
      if (const auto source = shownGroup_->RateSetByPartUniqueID(partID)) CopyRatesIntoSelected(*source);
    });
  }
}

// Gives the rates grid a source of zero rows. It neither draws nor touches shownGroup_ or the
// caption, so callers do that themselves.
void frmFeeEarnerGroups::ClearRates() {
  sgRateSets_->ItemCollection(oSGrid::ItemSource{[] { return 0L; }, [](long) { return std::shared_ptr<StoredObject>(); }});
}

// For use after a redraw or an edit, when no selection notice brings the position.
void frmFeeEarnerGroups::ShowSelectedGroupsRates() { ShowGroupsRates(sgFeeEarnerGroups_->SelectedItemData()); }

// Makes the group at this position the shown one and points the rates grid at its sets. With no
// bill, no rows or a position outside the list it returns early and leaves what was shown before,
// so a caller that has removed the group must clear the rates first.
void frmFeeEarnerGroups::ShowGroupsRates(long position) {
  const auto& bill = CurrentBill();
  if (!bill || sgFeeEarnerGroups_->Rows() == 0) return;
  if (!IsPosition(position, bill->FeeEarnerGroupsCollection())) return;
  shownGroup_ = bill->FeeEarnerGroup(position);
  // The grid keeps the two functions below, so they hold the group weakly and do not extend its
  // life. Once the group is gone the count is 0 and the grid has no rows to ask for.
  const std::weak_ptr<clsPROFeeEarnerGroup> group = shownGroup_;
  sgRateSets_->ItemCollection(oSGrid::ItemSource{
      [group] {
        const auto g = group.lock();
        return g ? static_cast<long>(g->RateSetsCollection().size()) : 0L;
      },
      [group](long i) -> std::shared_ptr<StoredObject> {
        const auto g = group.lock();
        return g ? g->RateSet(i) : nullptr;
      }});
  sgRateSets_->Redraw();
  bxRates_->Caption(QStringLiteral("Rates for Group Reference ") + QString::fromStdString(shownGroup_->Reference()));
}

// A fee earner can be added only when the bill has at least one group to put it in.
void frmFeeEarnerGroups::EnableAddFeeEarner() {
  const auto& bill = CurrentBill();
  cmdAddFeeEarner_->Enabled(bill && !bill->FeeEarnerGroupsCollection().empty());
}

// ---------------------------------------------------------------- groups

void frmFeeEarnerGroups::AddFeeEarnerGroup() {
  {
    frmFeeEarnerGroupEdit editor;
    // Null asks for a new group, which the editor adds to the bill when it stores its entry.
    editor.Initialise(nullptr);
    ::qv::ShowModal(editor);
  }
  sgFeeEarnerGroups_->Redraw();
  // The first group added to an empty list gets its rates shown here, and the next line then
  // enables the fee earners' Add button.
  ShowSelectedGroupsRates();
  EnableAddFeeEarner();
}

void frmFeeEarnerGroups::EditFeeEarnerGroup(long itemData) {
  const auto& bill = CurrentBill();
  if (!bill || !IsPosition(itemData, bill->FeeEarnerGroupsCollection())) return;
  {
    frmFeeEarnerGroupEdit editor;
    editor.Initialise(bill->FeeEarnerGroup(itemData));
    ::qv::ShowModal(editor);
  }
  sgFeeEarnerGroups_->Redraw();
  // Needed even if the same group stays selected: the rates caption contains its reference, which
  // may just have been changed.
  ShowSelectedGroupsRates();
  EnableAddFeeEarner();
  // The fee earners' Group column shows the groups' references.
  sgFeeEarners_->Redraw();
}

// Deletes the selected group, reached from the grid's delete notice and from the popup menu.
// Because the menu also opens from the >> button, there may be no selection, which the check below
// catches.
void frmFeeEarnerGroups::DeleteFeeEarnerGroup() {
  const auto& bill = CurrentBill();
  const long position = sgFeeEarnerGroups_->SelectedItemData();
  if (!bill || sgFeeEarnerGroups_->SelectedRow() <= 0 || !IsPosition(position, bill->FeeEarnerGroupsCollection()))
    return;
  // Tested before the confirmation, so the user is not asked to confirm a deletion that would then
  // be refused.
  if (UniqueIDInUseInBill(*bill, bill->FeeEarnerGroup(position)->UniqueID())) {
    Refused("Fee Earner Group");
    return;
  }
  if (!ConfirmDelete("Fee Earner Group", false)) return;
  bill->DeleteFeeEarnerGroup(position);
  sgFeeEarnerGroups_->Redraw();
  // Cleared by hand, because ShowSelectedGroupsRates changes nothing when no group is left. After
  // the only group is deleted, this is what leaves an empty rates grid under the plain caption
  // "Rates".
  shownGroup_.reset();
  ClearRates();
  sgRateSets_->Redraw();
  bxRates_->Caption(QStringLiteral("Rates"));
  ShowSelectedGroupsRates();
  EnableAddFeeEarner();
}

// Works in two passes: the first gathers the references of groups without fee earners for the
// question, the second creates one fee earner for each such group after a Yes.
void frmFeeEarnerGroups::CreateFeeEarnersForEmptyGroups() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  std::string references;
  for (const auto& group : bill->FeeEarnerGroupsCollection()) {
    if (!group->FeeEarnersCollection().empty()) continue;
    // The separator goes before every reference but the first, so groups A and B give "A, B".
    if (!references.empty()) references += ", ";
    references += group->Reference();
  }
  if (references.empty()) {
    ShowCustomMessage("No Fee Earners were created", "No Empty Groups", MessageButtons::OK, MessageCategory::Notice);
    return;
  }
  const std::string question =
      "Fee Earners will be created for the following groups\r\n\r\n" + references + "\r\n\r\nContinue?";
  // Any answer but Yes, closing the box included, ends here with the bill unchanged.
  if (ShowCustomMessage(question, "Continue?", MessageButtons::YesNo, MessageCategory::Question) !=
      MessageResult::Yes)
    return;
  // A copy: adding fee earners leaves the group list as it is, but the
  // loop must not see a group filled on the way as empty or not.
  const auto groups = bill->FeeEarnerGroupsCollection();
  for (const auto& group : groups) {
    if (!group->FeeEarnersCollection().empty()) continue;
    // The new fee earner takes the group's reference as its own and is tied to the group by unique
    // ID. A group with reference "A" thus gets a fee earner "A".
    const auto feeEarner = bill->AddFeeEarner();
    feeEarner->Reference(group->Reference());
    feeEarner->GroupUniqueID(group->UniqueID());
  }
  sgFeeEarners_->Redraw();
}

// ---------------------------------------------------------------- fee earners

void frmFeeEarnerGroups::AddFeeEarner() {
  {
    frmFeeEarnerEdit editor;
    // Null asks for a new fee earner; the editor creates it when it stores its entry, so a
    // cancelled dialog adds none.
    editor.Initialise(nullptr);
    ::qv::ShowModal(editor);
  }
  sgFeeEarners_->Redraw();
}

void frmFeeEarnerGroups::EditFeeEarner(long itemData) {
  const auto& bill = CurrentBill();
  if (!bill || !IsPosition(itemData, bill->FeeEarnersCollection())) return;
  {
    frmFeeEarnerEdit editor;
    editor.Initialise(bill->FeeEarner(itemData));
    ::qv::ShowModal(editor);
  }
  // Only this grid is redrawn, as neither the groups' columns nor the rates show a fee earner's
  // details.
  sgFeeEarners_->Redraw();
}

void frmFeeEarnerGroups::DeleteFeeEarner() {
  const auto& bill = CurrentBill();
  const long position = sgFeeEarners_->SelectedItemData();
  if (!bill || sgFeeEarners_->SelectedRow() <= 0 || !IsPosition(position, bill->FeeEarnersCollection())) return;
  const std::string id = bill->FeeEarner(position)->UniqueID();
  // Either test is enough to refuse. The second covers combined times on a counter, which the
  // deletion would take with it.
  if (UniqueIDInUseInBill(*bill, id) || HasCombinedTimes(*bill, id)) {
    Refused("Fee Earner");
    return;
  }
  if (!ConfirmDelete("Fee Earner", false)) return;
  bill->DeleteFeeEarner(position);
  sgFeeEarners_->Redraw();
}

// ---------------------------------------------------------------- rates

std::shared_ptr<clsPRORateSet> frmFeeEarnerGroups::SelectedRateSet() const {
  // Gives null unless a group is shown, a row is selected and its position lies within that
  // group's sets. CopyRatesIntoSelected relies on this to do nothing when there is no target.
  if (!shownGroup_ || sgRateSets_->SelectedRow() <= 0) return nullptr;
  const long position = sgRateSets_->SelectedItemData();
  if (!IsPosition(position, shownGroup_->RateSetsCollection())) return nullptr;
  return shownGroup_->RateSet(position);
}

void frmFeeEarnerGroups::EditRateSet(long itemData) {
  // The position refers to the shown group's sets, not to the bill's parts, so it has no meaning
  // without shownGroup_.
  if (!shownGroup_ || !IsPosition(itemData, shownGroup_->RateSetsCollection())) return;
  {
    frmFeeEarnerGroupRateSetEdit editor;
    editor.Initialise(shownGroup_->RateSet(itemData));
    ::qv::ShowModal(editor);
  }
  sgRateSets_->Redraw();
}

// Shared by both rate submenus. The target is looked up at the moment of the choice, so it is the
// row selected then and not the one selected when the menus were filled.
void frmFeeEarnerGroups::CopyRatesIntoSelected(const clsPRORateSet& source) {
  const auto target = SelectedRateSet();
  if (!target) return;
  // The rates go into the existing set; the set itself stays in place as the group's entry for its
  // part.
  target->CopyRatesFrom(source);
  sgRateSets_->Redraw();
}

}  // namespace qv
