/*
 * Lists the current part's parties with their work and lets the user count calls and letters, open
 * the detail editors, and add, copy, move or delete parties. Form_Load takes the current part,
 * puts the chosen fee earner into a shared counter object and then builds the grid and menus. Grid
 * columns read their figures through that shared object, so a new choice of fee earner needs only
 * a redraw. Mouse and keyboard events lead to the same few methods, which look up the selected
 * party, change it and redraw. Methods that may alter party names also rebuild the Quick Add menu.
 */
#include "dialogs/frmParties.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <limits>
#include <unordered_set>

#include "controls/mdLoadMenuFromCollection.h"
#include "controls/oCustomButton.h"
#include "controls/oFeeEarnerCombo.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/frmPartyCombinedTime.h"
#include "dialogs/frmPartyCorrespondences.h"
#include "dialogs/frmPartyEdit.h"
#include "dialogs/frmPartyList.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/billtools/mdCopyEntriesToPart.h"
#include "model/document/mdCollectionOrder.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCommsCounter.h"
#include "model/entities/clsPROFeeEarner.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROParty.h"
#include "model/values/mdWholeNumberText.h"
#include "services/ProgramContext.h"
#include "services/mdConfirmDelete.h"
#include "services/mdCustomMessages.h"
#include "services/mdFormatTextForMenu.h"
#include "services/mdPlayWav.h"
#include "services/mdShowModal.h"

namespace qv {

namespace {

// Key codes of the grid's KeyDown.
constexpr int kKeyA = 65, kKeyC = 67, kKeyD = 68, kKeyI = 73, kKeyO = 79, kKeyT = 84;
constexpr int kKeyF1 = 112, kKeyF12 = 123;
// Modifier bits.
constexpr int kShiftAlone = 1, kCtrlAlone = 2;

// The grid's columns, from 1.
enum Column { kNumber = 1, kName, kAttendances, kCalls, kLettersIn, kLettersOut, kDisbursements, kCombinedTime };

// Sound files are looked up in the Sounds folder below the program's own folder.
void PlaySound(const char* fileName) {
  PlayWav(ProgramContext::Current().ProgramFolder + "/Sounds/" + fileName);
}

}  // namespace

// The counter made here belongs to no party. It only carries the chosen fee earner's UniqueID to
// the grid columns, and the same object is kept for the life of the window.
frmParties::frmParties(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmParties"), QStringLiteral("Parties"), 11640, 7530, parent),
      chosen_(std::make_shared<clsPROCommsCounter>()) {
  LoadAtEveryShowing();
  AddFileSaveMenu();
  SetHeader(QStringLiteral("Parties"), QStringLiteral("Apply work to parties"), 15);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Parties"), 120, 1320, 11415, 5535);

  cmbFeeEarner_ = new oFeeEarnerCombo(CurrentBill(), CurrentPart(), bxGeneral);
  cmbFeeEarner_->setObjectName(QStringLiteral("cmbFeeEarner"));
  Place(cmbFeeEarner_, 7200, 360, 3375, 315);
  AddLabel(bxGeneral, QStringLiteral("Fee Earner:"), 7200, 375);
  connect(cmbFeeEarner_, &oFeeEarnerCombo::Click, this, [this] { ChosenFeeEarnerChanged(); });

  sgParties_ = new oSGrid(bxGeneral);
  sgParties_->setObjectName(QStringLiteral("sgParties"));
  sgParties_->Orderable(true);
  // One row at a time: the party commands below all work on a single selected party.
  sgParties_->MultiSelect(false);
  sgParties_->SelectLastItemOnNew(false);
  Place(sgParties_, 120, 720, 10455, 4695);
  connect(sgParties_, &oSGrid::DoubleClick, this, &frmParties::OnDoubleClick);
  connect(sgParties_, &oSGrid::KeyDown, this, &frmParties::OnKeyDown);
  connect(sgParties_, &oSGrid::RightClick, this, &frmParties::OnRightClick);
  connect(sgParties_, &oSGrid::TimedKeyPress, this, &frmParties::OnTimedKeyPress);
  connect(sgParties_, &oSGrid::DeletePressed, this, &frmParties::DeleteSelectedParty);

  // The small buttons are wide enough for "Quick" on a line of its own in
  // the widest face that stands in for Tahoma (DejaVu Sans); the grid is
  // wide enough for a party's name of a person's length on one line beside
  // headings that keep clear of their column lines in that face.
  cmdAdd_ = AddButton(bxGeneral, QStringLiteral("cmdAdd"), QStringLiteral("Add"), 10680, 720, [this] { AddParty(); },
                      615, 495);
  // The menu member is read when the button is clicked, so it may be created further down in this
  // constructor.
  cmdQuickAdd_ = AddButton(bxGeneral, QStringLiteral("cmdQuickAdd"), QStringLiteral("Quick Add"), 10680, 1320,
                           [this] { mnuQuickAdd_->popup(QCursor::pos()); }, 615, 495);

  // The grid's right-click menu.
  mnuParties_ = new QMenu(this);
  mnuParties_->setObjectName(QStringLiteral("mnuParties"));
  mnuCopyToPart_ = mnuParties_->addMenu(QStringLiteral("Copy to Part"));
  mnuCopyToPart_->setObjectName(QStringLiteral("mnuCopyToPart"));
  mnuMoveToPart_ = mnuParties_->addMenu(QStringLiteral("Move to Part"));
  mnuMoveToPart_->setObjectName(QStringLiteral("mnuMoveToPart"));
  mnuParties_->addSeparator();
  QAction* del = mnuParties_->addAction(QStringLiteral("Delete"));
  del->setObjectName(QStringLiteral("mnuDelete"));
  connect(del, &QAction::triggered, this, &frmParties::DeleteSelectedParty);
  sgParties_->PopupMenuName(QStringLiteral("mnuParties"));

  // The pop-up of "Quick Add": the names are filled in by LoadQuickAddMenu.
  mnuQuickAdd_ = new QMenu(this);
  mnuQuickAdd_->setObjectName(QStringLiteral("mnuQuickAdd"));
  // Owned by the window: rebuilding the menu clears only the menu's own
  // entries.
  mnuQuickAddNone_ = new QAction(QStringLiteral("No Quick Add Parties"), this);
  mnuQuickAddNone_->setObjectName(QStringLiteral("mnuQuickAddOption"));
  mnuQuickAddNone_->setEnabled(false);
  mnuLoadAllPartiesFromPart_ = new QMenu(QStringLiteral("Load All Parties from Part"), this);
  mnuLoadAllPartiesFromPart_->setObjectName(QStringLiteral("mnuLoadAllPartiesFromPart"));

  // The targets are kept as well as turned into controls, because the keyboard shortcuts look them
  // up later by caption.
  jumpTargets_ = CaseWorkJumpTargets(CaseWorkDialog::Parties);
  AddJumpTo(jumpTargets_, 6960);
  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 10440, 6960, [this] { Unload(); });
}

frmParties::~frmParties() = default;

// Hands over a factory rather than a window, so a new dialog is made each time the factory is
// called.
void frmParties::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::Parties, [] { return std::make_unique<frmParties>(); });
}

// The order matters: DrawGrid needs the part and the fee earner's UniqueID, which its columns use
// to read their figures.
void frmParties::Form_Load() {
  part_ = CurrentPart();
  chosen_->FeeEarnerUniqueID(cmbFeeEarner_->SelectedFeeEarnerUniqueID());
  DrawGrid();
  FillPartMenus();
  LoadQuickAddMenu();
}

// Clears the columns along with the rows, since loading again adds them anew. Without a part the
// grid stays empty, with no headings.
void frmParties::DrawGrid() {
  sgParties_->ClearAll();
  if (!part_) return;
  sgParties_->ItemCollection(part_->PartiesCollection());
  // The readouts are read with the chosen fee earner's UniqueID, so that
  // five columns show that fee earner's figures.
  auto chosenColumn = [this](const QString& caption, int width, const char* property, bool link) {
    // The last arguments name the object and the property whose value is handed to the readout.
    // The column holds on to chosen_ itself, so a later change of its UniqueID shows at the next
    // redraw.
    sgParties_->AddColumn(caption, 2, 1, width, property, false, false, false, 0, false, std::nullopt, true, chosen_,
                          "FeeEarnerUniqueID", link);
  };
  // The short headings and the name give up a little of their room to the
  // longest headings.
  sgParties_->AddColumn(QStringLiteral("#"), 2, 1, 5, "OrderID");
  sgParties_->AddColumn(QStringLiteral("Name"), 0, 0, 19, "Name");
  chosenColumn(QStringLiteral("Attendances"), 13, "AttendancesReadout", true);
  chosenColumn(QStringLiteral("Calls"), 8, "CallsCount", false);
  chosenColumn(QStringLiteral("Letters In"), 11, "LettersInCount", false);
  chosenColumn(QStringLiteral("Letters Out"), 13, "LettersOutCount", false);
  // The party's disbursements, the same whoever is chosen.
  chosenColumn(QStringLiteral("Disbursements"), 15, "DisbursementsReadout", true);
  chosenColumn(QStringLiteral("Combined Time"), 16, "CombinedTimeReadout", true);
  sgParties_->Draw();
}

void frmParties::FillPartMenus() {
  // An empty list that outlives the call, so the reference below has something to refer to when no
  // bill is open.
  static const std::vector<std::shared_ptr<clsPROPart>> kNoParts;
  const auto& bill = CurrentBill();
  const auto& parts = bill ? bill->PartsCollection() : kNoParts;
  // Each entry carries its part: a gap in the parts' numbers names no wrong
  // part.
  const auto fill = [this, &parts](QMenu* menu, const QString& entryName, auto act) {
    // The returned list is in menu order, and each entry's data is its position in that list from
    // 1. Data 3 therefore leads to ordered[2].
    const auto ordered = LoadMenuFromCollection(menu, parts, "InternalDescription", "OrderID");
    for (QAction* entry : menu->actions()) {
      const long i = entry->data().toLongLong();
      // Entries whose data is no position in the list are left without an action.
      if (i < 1 || i > static_cast<long>(ordered.size())) continue;
      entry->setObjectName(entryName);
      // The part is captured by shared pointer, so the entry goes on naming the same part even if
      // the parts are later reordered.
      connect(entry, &QAction::triggered, this, [act, part = ordered[static_cast<std::size_t>(i - 1)]] { act(part); });
    }
  };
  fill(mnuLoadAllPartiesFromPart_, QStringLiteral("mnuLoadAllPartiesFromPartSelect"),
       [this](const std::shared_ptr<clsPROPart>& part) { LoadAllPartiesFromPart(part); });
  fill(mnuCopyToPart_, QStringLiteral("mnuCopyToPartSelect"),
       [this](const std::shared_ptr<clsPROPart>& part) { CopySelectedParty(part, CopyOrMove::Copy); });
  fill(mnuMoveToPart_, QStringLiteral("mnuMoveToPartSelect"),
       [this](const std::shared_ptr<clsPROPart>& part) { CopySelectedParty(part, CopyOrMove::Move); });
}

// Serves both copy and move; only the last argument differs. A selected party implies that part_
// is set, because PartyAt returns null without a part, so part_ can be dereferenced here.
void frmParties::CopySelectedParty(const std::shared_ptr<clsPROPart>& target, CopyOrMove how) {
  const auto party = SelectedParty();
  if (!party || !target) return;
  // The party goes with its attendances, disbursements, counters and
  // settings; its enhancements are found or made in the target part.
  CopyEntriesToPart(PartEntryKind::Party, *part_, {party}, *target, how);
  sgParties_->Redraw();
}

// Collects the names offered by Quick Add: first the lines of the preferences, then the names of
// the parties in all the given parts. A name appears once, at its first place. The comparison is
// exact, so "Court" and "court" are two names.
std::vector<std::string> frmParties::QuickAddNames(const std::string& preferenceLines,
                                                   const std::vector<std::shared_ptr<clsPROPart>>& parts) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  const auto add = [&](const std::string& name) {
    if (seen.insert(name).second) names.push_back(name);
  };
  std::size_t start = 0;
  // For "Court\r\n" the first pass takes "Court" and moves start from 0 to 7, the length of the
  // text. The second pass reads an empty line, adds nothing and stops. An empty text ends the same
  // way after one pass.
  while (start <= preferenceLines.size()) {
    const std::size_t end = preferenceLines.find("\r\n", start);
    const std::string line =
        preferenceLines.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A line of blanks is no name; a name is kept as written.
    if (line.find_first_not_of(' ') != std::string::npos) add(line);
    if (end == std::string::npos) break;
    start = end + 2;
  }
  // By OrderID, whatever gaps a file from elsewhere has in the numbers.
  for (const auto& part : SortByProperty(parts, "OrderID"))
    for (const auto& party : SortByProperty(part->PartiesCollection(), "OrderID")) add(party->Name());
  return names;
}

// Rebuilds the whole menu from the preferences and the bill as they are now. It must run after
// each change that can bring in, rename or remove a party name.
void frmParties::LoadQuickAddMenu() {
  mnuQuickAdd_->clear();
  mnuQuickAdd_->addAction(mnuQuickAddNone_);
  const auto& preferences = PreferencesDatabase();
  static const std::vector<std::shared_ptr<clsPROPart>> kNoParts;
  const auto& bill = CurrentBill();
  const auto names =
      QuickAddNames(preferences ? preferences->QuickAddParties() : std::string(), bill ? bill->PartsCollection() : kNoParts);
  int position = 0;
  for (const std::string& name : names) {
    // Only the caption is adapted for display in a menu; the action below keeps the plain name,
    // which is what the new party receives.
    QAction* entry = mnuQuickAdd_->addAction(QString::fromStdString(FormatTextForMenu(name)));
    entry->setObjectName(QStringLiteral("mnuQuickAddOption"));
    entry->setData(++position);
    connect(entry, &QAction::triggered, this, [this, name] { QuickAdd(name); });
  }
  // The disabled entry is put in at every rebuild and shown only when there is no name to offer.
  mnuQuickAddNone_->setVisible(names.empty());
  mnuQuickAdd_->addSeparator();
  mnuQuickAdd_->addMenu(mnuLoadAllPartiesFromPart_);
}

// Changing the UniqueID in the shared object is enough to switch the figures of the fee earner's
// columns; the columns themselves stay as they are.
void frmParties::ChosenFeeEarnerChanged() {
  chosen_->FeeEarnerUniqueID(cmbFeeEarner_->SelectedFeeEarnerUniqueID());
  sgParties_->Redraw();
}

// Turns a grid position from 1 into a party. Null comes back without a part and for a position
// outside the list, so callers need only test the result.
std::shared_ptr<clsPROParty> frmParties::PartyAt(long position) const {
  if (!part_ || position < 1 || position > static_cast<long>(part_->PartiesCollection().size())) return nullptr;
  return part_->Party(position);
}

// The selection is tested first, so that the item data is read only when a row is really selected.
std::shared_ptr<clsPROParty> frmParties::SelectedParty() const {
  if (sgParties_->SelectedItemCollection().empty()) return nullptr;
  return PartyAt(sgParties_->SelectedItemData());
}

// Finds the counter that holds the party's figures for the fee earner in the picker. The result is
// null without a party, without a chosen fee earner, or when the party has no such counter;
// callers then do nothing.
std::shared_ptr<clsPROCommsCounter> frmParties::ChosenCounter(const std::shared_ptr<clsPROParty>& party) const {
  if (!party) return nullptr;
  const std::string id = cmbFeeEarner_->SelectedFeeEarnerUniqueID();
  return id.empty() ? nullptr : party->CommsCounterByFeeEarnerUniqueID(id);
}

// The editor is started without a party, which makes it a new one. The grid is redrawn before the
// last row is selected, so that an added party already has its row.
void frmParties::AddParty() {
  if (!part_) return;
  frmPartyEdit editor;
  editor.Initialise(nullptr);
  ::qv::ShowModal(editor);
  sgParties_->Redraw();
  SelectLastRow();
  LoadQuickAddMenu();
}

void frmParties::SelectLastRow() {
  if (sgParties_->Rows() == 0) return;
  sgParties_->SelectRow(sgParties_->Rows());
  // Focus goes to the grid so that the letter shortcuts work at once on the selected party.
  sgParties_->Grid()->setFocus(Qt::OtherFocusReason);
}

void frmParties::DeleteSelectedParty() {
  if (!SelectedParty()) return;
  if (!ConfirmDelete("Party", false)) return;
  // The party goes with its attendances, disbursements and counters.
  const long position = sgParties_->SelectedItemData();
  // The position is read after the question and checked again, so the deletion uses the selection
  // as it is at that moment.
  if (PartyAt(position)) part_->DeleteParty(position);
  sgParties_->Redraw();
  LoadQuickAddMenu();
}

// Adds a party with nothing but a name, once the user has agreed. The name is not compared with
// the part's parties, so the same name can be added twice.
void frmParties::QuickAdd(const std::string& name) {
  if (!part_) return;
  if (ShowCustomMessage("Add the party '" + name + "'?", "Add Party?", MessageButtons::YesNo,
                        MessageCategory::Question) != MessageResult::Yes)
    return;
  part_->AddParty()->Name(name);
  sgParties_->Redraw();
  SelectLastRow();
  LoadQuickAddMenu();
}

// Takes over names only; attendances, disbursements and counters stay behind, unlike with Copy to
// Part. Names that occur twice in the source are added twice. The Quick Add menu needs no rebuild,
// as it already offers the names of the bill's parties.
void frmParties::LoadAllPartiesFromPart(const std::shared_ptr<clsPROPart>& source) {
  if (!part_ || !source) return;
  // The names are taken first: loading a part into itself adds each once.
  std::vector<std::string> names;
  for (const auto& party : SortByProperty(source->PartiesCollection(), "OrderID")) names.push_back(party->Name());
  for (const std::string& name : names) part_->AddParty()->Name(name);
  sgParties_->Redraw();
}

// The column decides which editor opens. The item data picks the party, but only while a row is
// selected, as a double click can also come from the empty space below the rows.
void frmParties::OnDoubleClick(long, long column, long itemData) {
  if (sgParties_->SelectedRow() <= 0) return;
  const auto party = PartyAt(itemData);
  if (!party) return;
  switch (column) {
    case kNumber:
    case kName: EditParty(party); break;
    case kAttendances: OpenAttendances(party); break;
    case kCalls:
    case kLettersIn:
    // Turns the column into the number of the box to focus: Calls is column 4 and gives 1, Letters
    // In gives 2 and Letters Out gives 3. The three columns must therefore stay next to each other
    // in this order.
    case kLettersOut: OpenCorrespondences(party, static_cast<int>(column - kCalls + 1)); break;
    case kDisbursements: OpenDisbursements(party); break;
    case kCombinedTime: OpenCombinedTime(party); break;
    default: break;
  }
}

// The name may have changed, so the Quick Add menu is rebuilt too; the editors of work and time
// below need only the redraw.
void frmParties::EditParty(const std::shared_ptr<clsPROParty>& party) {
  frmPartyEdit editor;
  editor.Initialise(party);
  ::qv::ShowModal(editor);
  sgParties_->Redraw();
  LoadQuickAddMenu();
}

void frmParties::OpenAttendances(const std::shared_ptr<clsPROParty>& party) {
  frmPartyList list(frmPartyList::Kind::Attendances);
  list.Initialise(party);
  ::qv::ShowModal(list);
  sgParties_->Redraw();
}

void frmParties::OpenDisbursements(const std::shared_ptr<clsPROParty>& party) {
  frmPartyList list(frmPartyList::Kind::Disbursements);
  list.Initialise(party);
  ::qv::ShowModal(list);
  sgParties_->Redraw();
}

void frmParties::OpenCorrespondences(const std::shared_ptr<clsPROParty>& party, int focusBox) {
  // A party without the fee earner's counter (a file from elsewhere) has
  // nothing to edit.
  const auto counter = ChosenCounter(party);
  if (!counter) return;
  frmPartyCorrespondences editor;
  editor.Initialise(counter, focusBox);
  ::qv::ShowModal(editor);
  sgParties_->Redraw();
}

// Combined time belongs to one fee earner's counter, so nothing opens when the party has none for
// the chosen fee earner.
void frmParties::OpenCombinedTime(const std::shared_ptr<clsPROParty>& party) {
  const auto counter = ChosenCounter(party);
  if (!counter) return;
  frmPartyCombinedTime editor;
  editor.Initialise(counter);
  ::qv::ShowModal(editor);
  sgParties_->Redraw();
}

// Finds the target by its visible caption, so the text must match exactly; an unknown caption does
// nothing.
void frmParties::JumpToCaption(const QString& caption) {
  for (const JumpTarget& target : jumpTargets_)
    if (target.caption == caption) JumpTo(target);
}

// Runs the grid's shortcuts on the selected party; without one, even the jumps and the function
// keys do nothing.
void frmParties::OnKeyDown(int& keyCode, int& shift, bool&) {
  const auto party = SelectedParty();
  if (!party) return;
  // The two Ctrl jumps are tested before the plain letters, because C and D also stand for a call
  // and for the disbursements in the switch below.
  if (shift == kCtrlAlone && keyCode == kKeyC) return JumpToCaption(QStringLiteral("Chronology"));
  if (shift == kCtrlAlone && keyCode == kKeyD) return JumpToCaption(QStringLiteral("Documents"));
  if (keyCode >= kKeyF1 && keyCode <= kKeyF12) {
    // The picker's Click redraws the list.
    cmbFeeEarner_->SelectByKeyCode(keyCode, shift);
    return;
  }
  // Shift alone counts down and everything else counts up: with 3 calls, C gives 4 and Shift+C
  // gives 2. The keys that open an editor ignore the step.
  const int step = shift == kShiftAlone ? -1 : 1;
  switch (keyCode) {
    case kKeyA: OpenAttendances(party); break;
    case kKeyC: Count(Counter::Calls, step); break;
    case kKeyD: OpenDisbursements(party); break;
    case kKeyI: Count(Counter::LettersIn, step); break;
    case kKeyO: Count(Counter::LettersOut, step); break;
    case kKeyT: OpenCombinedTime(party); break;
    default: break;
  }
}

// Reads the chosen counter, moves it by the step, keeps it within bounds and writes it back to the
// same figure. At 0 a step of -1 leaves 0, and the low sound is still played.
void frmParties::Count(Counter which, int step) {
  const auto counter = ChosenCounter(SelectedParty());
  if (!counter) return;
  const long now = which == Counter::Calls       ? counter->Calls()
                   : which == Counter::LettersIn ? counter->LettersIn()
                                                 : counter->LettersOut();
  // Never below 0, nor beyond what a count holds.
  long next = now + step;
  if (next < 0) next = 0;
  if (next > std::numeric_limits<std::int32_t>::max()) next = std::numeric_limits<std::int32_t>::max();
  if (which == Counter::Calls) counter->Calls(next);
  else if (which == Counter::LettersIn) counter->LettersIn(next);
  else counter->LettersOut(next);
  sgParties_->Redraw(false);
  PlaySound(step < 0 ? "Blip Low.wav" : "Blip.wav");
}

// On the three count columns a right click counts instead of opening the menu; with Ctrl alone, or
// on other columns, the menu is left to appear. The clicked row is not read, so the count goes to
// the selected party.
void frmParties::OnRightClick(int shift, long, long column, bool& showPopupMenu) {
  if (shift == kCtrlAlone || column < kCalls || column > kLettersOut) return;
  showPopupMenu = false;
  int keyCode = column == kCalls ? kKeyC : column == kLettersIn ? kKeyI : kKeyO;
  bool doDefault = true;
  OnKeyDown(keyCode, shift, doDefault);
}

// Selects a row by its typed number: "12" goes to row 12 if there are at least 12 rows. A number
// below 1 or beyond the last row leaves the selection alone. The range is checked before the
// conversion, so the value is known to fit.
void frmParties::OnTimedKeyPress(const QString& value) {
  const double number = LeadingNumberOf(value.toStdString());
  if (number < 1 || number > static_cast<double>(sgParties_->Rows())) return;
  sgParties_->SelectRow(static_cast<long>(number));
}

}  // namespace qv
