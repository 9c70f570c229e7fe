/*
 * Edits one chronology step: three text boxes beside four switchable panels of work. The panels
 * are alike, so the constructor builds them in one loop from kPanelRows, which supplies the names,
 * captions and functions in which they differ. Initialise loads the form, takes or creates the
 * step and draws the grids; the panels' commands then act directly on step_. StoreEntry writes the
 * boxes to the step and adds it to the part if it is not there yet.
 */
#include "dialogs/frmChronologyStepEdit.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "controls/oAllPurposeBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oDateBox.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmSuccessFeeEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/document/mdXMLChildBelongsToParent.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "services/mdShowModal.h"

namespace qv {

using StepPtr = std::shared_ptr<clsPROChronologyStep>;

// What one panel of work differs in.
struct frmChronologyStepEdit::PanelRow {
  // The caption on the panel's entry in the work switcher.
  const char* caption;
  const char* box;     // the panel's picture box
  const char* grid;
  const char* add;     // the Add button, the panel's focus control
  const char* menu;    // the grid's right-click menu
  const char* del;     // its entry "Delete"
  const char* noun;    // of the delete question
  // These members are plain function pointers, so the lambdas in the table can capture nothing and
  // receive the step as an argument. One static table thus serves every editor.
  long (*count)(const clsPROChronologyStep& step);
  /// Opens the item's editor on the item at a position from 1, or on a new
  /// item for 0.
  void (*open)(const StepPtr& step, long position);
  // Positions count from 1, as in open, but 0 has no meaning here.
  void (*remove)(clsPROChronologyStep& step, long position);
  /// Binds the grid to the step's list and defines its columns.
  void (*columns)(oSGrid& grid, const clsPROChronologyStep& step);
};

// The rows must stand in the order of the Panel enum: panels_ and kPanelRows are indexed by the
// same number, and Grid, List and PopupMenu use the enum for it. A row out of place would give
// callers another panel's grid.
const frmChronologyStepEdit::PanelRow frmChronologyStepEdit::kPanelRows[kPanels] = {
    {"Attendances", "pctAttendances", "sgAttendances", "cmdAddAttendance", "mnuAttendances", "mnuAttendanceDelete",
     "Attendance", [](const clsPROChronologyStep& s) { return static_cast<long>(s.AttendancesCollection().size()); },
     [](const StepPtr& s, long position) {
       frmTimedWorkEdit editor(frmTimedWorkEdit::Kind::ChronologyStepAttendance);
       // Position 2 opens the second attendance; 0 passes null for a new one. The step goes along
       // in both cases, so that the editor knows where a new item belongs.
       editor.Initialise(s, position > 0 ? s->Attendance(position) : nullptr);
       ::qv::ShowModal(editor);
     },
     [](clsPROChronologyStep& s, long position) { s.DeleteAttendance(position); },
     [](oSGrid& g, const clsPROChronologyStep& s) {
       // The collection is bound before the columns are defined. The numbers before the field
       // names, 25, 40, 20 and 15, add up to 100, as they do in the other panels, so a new column
       // has to take its share from the rest.
       g.ItemCollection(s.AttendancesCollection());
       g.AddColumn(QStringLiteral("Fee Earner"), 2, 1, 25, "FeeEarnerReference");
       g.AddColumn(QStringLiteral("Description"), 0, 0, 40, "Description");
       g.AddColumn(QStringLiteral("Time"), 2, 1, 20, "TTime");
       g.AddColumn(QStringLiteral("Notes"), 2, 1, 15, "ContainsNotes");
     }},
    {"Disbursements", "pctDisbursements", "sgDisbursements", "cmdAddDisbursement", "mnuDisbursements",
     "mnuDisbursementDelete", "Disbursement",
     [](const clsPROChronologyStep& s) { return static_cast<long>(s.DisbursementsCollection().size()); },
     [](const StepPtr& s, long position) {
       // The disbursement editor serves several kinds of owner; the kind chosen here must match
       // the step passed to Initialise.
       frmDisbursementEdit editor(frmDisbursementEdit::Kind::ChronologyStep);
       editor.Initialise(s, position > 0 ? s->Disbursement(position) : nullptr);
       ::qv::ShowModal(editor);
     },
     [](clsPROChronologyStep& s, long position) { s.DeleteDisbursement(position); },
     [](oSGrid& g, const clsPROChronologyStep& s) {
       g.ItemCollection(s.DisbursementsCollection());
       g.AddColumn(QStringLiteral("Description"), 0, 0, 60, "Description");
       g.AddColumn(QStringLiteral("Amount"), 2, 1, 20, "Amount");
       g.AddColumn(QStringLiteral("VAT"), 2, 1, 20, "VAT");
     }},
    {"Success Fees", "pctSuccessFees", "sgSuccessFees", "cmdAddSuccessFee", "mnuSuccessFees", "mnuSuccessFeeDelete",
     "Success Fee", [](const clsPROChronologyStep& s) { return static_cast<long>(s.SuccessFeesCollection().size()); },
     [](const StepPtr& s, long position) {
       frmSuccessFeeEdit editor;
       editor.Initialise(s, position > 0 ? s->SuccessFee(position) : nullptr);
       ::qv::ShowModal(editor);
     },
     [](clsPROChronologyStep& s, long position) { s.DeleteSuccessFee(position); },
     [](oSGrid& g, const clsPROChronologyStep& s) {
       g.ItemCollection(s.SuccessFeesCollection());
       g.AddColumn(QStringLiteral("Description"), 0, 0, 70, "Description");
       g.AddColumn(QStringLiteral("Base Costs"), 2, 1, 30, "BaseCosts");
     }},
    {"Bulk Profit Costs", "pctBulkProfitCosts", "sgBulkProfitCosts", "cmdAddBulkProfitCosts", "mnuBulkProfitCosts",
     "mnuBulkProfitCostsDelete", "Bulk Profit Costs Item",
     [](const clsPROChronologyStep& s) { return static_cast<long>(s.BulkProfitCostsItemsCollection().size()); },
     [](const StepPtr& s, long position) {
       frmBulkProfitCostsItemEdit editor(frmBulkProfitCostsItemEdit::Kind::ChronologyStep);
       editor.Initialise(s, position > 0 ? s->BulkProfitCostsItem(position) : nullptr);
       ::qv::ShowModal(editor);
     },
     [](clsPROChronologyStep& s, long position) { s.DeleteBulkProfitCostsItem(position); },
     [](oSGrid& g, const clsPROChronologyStep& s) {
       g.ItemCollection(s.BulkProfitCostsItemsCollection());
       g.AddColumn(QStringLiteral("Description"), 0, 0, 70, "Description");
       g.AddColumn(QStringLiteral("Amount"), 2, 1, 30, "Amount");
     }},
};

frmChronologyStepEdit::frmChronologyStepEdit(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmChronologyStepEdit"), QStringLiteral("Chronology Step"), 10935, 7455,
                        "Chronology Step", parent) {
  SetHeader(QStringLiteral("Chronology Step"),
            QStringLiteral("Change settings and apply Disbursements, Attendances and Success Fees"), 3);

  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Chronology Step"), 120, 1320, 4455, 5415);
  txtDate_ = new oDateBox(bxGeneral);
  txtDate_->setObjectName(QStringLiteral("txtDate"));
  txtDate_->ShowTickBox(true);
  Place(txtDate_, 1440, 360, 1695, 285);
  AddLabel(bxGeneral, QStringLiteral("Date:*"), 1440, 360, 1260);
  txtDescription_ = MakeTextBox(bxGeneral, QStringLiteral("txtDescription"));
  Place(txtDescription_, 1440, 840, 2895, 2205);
  AddLabel(bxGeneral, QStringLiteral("Description:"), 1440, 840, 1260);
  txtCLSScheduleDescription_ = MakeTextBox(bxGeneral, QStringLiteral("txtCLSScheduleDescription"));
  Place(txtCLSScheduleDescription_, 1440, 3120, 2895, 525);
  AddLabel(bxGeneral, QStringLiteral("CLS Schedule Description:"), 1440, 3120, 1260, 525)->setWordWrap(true);

  oFrame* bxWork = AddFrame(Body(), QStringLiteral("bxWork"), QStringLiteral("Work"), 4680, 1320, 6135, 5415);
  oWorkSwitcher_ = new oContentSwitcher(bxWork);
  oWorkSwitcher_->setObjectName(QStringLiteral("oWorkSwitcher"));
  oWorkSwitcher_->TakesFocusInstantly(false);
  Place(oWorkSwitcher_, 120, 360, 5895, 4935);

  // Builds each panel's box, grid, list, menu and Add button from its table row. No step exists
  // yet, so the commands look step_ up when they run.
  for (int p = 0; p < kPanels; ++p) {
    const PanelRow& row = kPanelRows[p];
    // A reference, so that the pointers set below land in panels_, where DrawGrids and the
    // accessors find them.
    PanelControls& panel = panels_[p];
    panel.box = new QWidget(this);
    panel.box->setObjectName(QString::fromLatin1(row.box));
    panel.box->hide();  // shown by its panel once the switcher holds it
    // A plain widget does not paint its palette's Window colour as a child unless this is on, so
    // the white set below would not show.
    panel.box->setAutoFillBackground(true);
    QPalette white = panel.box->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel.box->setPalette(white);
    panel.box->resize(Px(5775), Px(3375));
    panel.grid = new oSGrid(panel.box);
    panel.grid->setObjectName(QString::fromLatin1(row.grid));
    panel.grid->Orderable(true);
    panel.grid->MultiSelect(false);
    panel.grid->SelectLastItemOnNew(true);
    Place(panel.grid, 120, 0, 5115, 3375);

    CaseWorkList::Commands commands;
    commands.singularNoun = row.noun;
    // Capturing row by reference is sound because it refers to the static table, not to a local of
    // this loop. The count is 0 until Initialise has set the step.
    commands.count = [this, &row] { return step_ ? row.count(*step_) : 0L; };
    // The step is passed as the shared pointer itself, so the item editor can hold it; the count
    // and delete commands need just a reference.
    commands.openEditor = [this, &row](long position) { row.open(step_, position); };
    commands.deleteAt = [this, &row](long position) { row.remove(*step_, position); };
    panel.list = new CaseWorkList(panel.grid, std::move(commands), this);
    panel.menu = panel.list->MakePopupMenu(this, QString::fromLatin1(row.menu));
    // The popup menu's first action is its Delete entry, which gets the name from the table.
    panel.menu->actions().front()->setObjectName(QString::fromLatin1(row.del));
    // The panel number is captured by value, because p changes with the loop and is gone when the
    // button is pressed. Without a step the button does nothing.
    AddButton(panel.box, QString::fromLatin1(row.add), QStringLiteral("Add"), 5280, 0, [this, p] {
      if (step_) panels_[p].list->Add();
    }, 495, 495);
  }
  AddSaveAndCancel(8520, 6840);
}

frmChronologyStepEdit::~frmChronologyStepEdit() = default;

// Hands the boxes to the switcher in table order. The Add button is passed by object name, so the
// name must be the one given to the button in the constructor.
void frmChronologyStepEdit::Form_Load() {
  for (int p = 0; p < kPanels; ++p)
    oWorkSwitcher_->AddContent(panels_[p].box, QString::fromLatin1(kPanelRows[p].caption),
                               QString::fromLatin1(kPanelRows[p].add));
}

// Loads the form first, so that the controls are ready to be filled. The boxes are written for an
// existing step alone; for a new one they keep what loading left in them.
void frmChronologyStepEdit::Initialise(std::shared_ptr<clsPROChronologyStep> step) {
  Load();
  part_ = CurrentPart();
  if (step) {
    // The argument is empty after this move, so everything below reads from step_.
    step_ = std::move(step);
    txtDate_->Text(QString::fromStdString(step_->dDate()));
    txtDescription_->Text(QString::fromStdString(step_->Description()));
    txtCLSScheduleDescription_->Text(QString::fromStdString(step_->CLSScheduleDescription()));
  } else {
    // Made in the bill's document, outside the part, until Save.
    step_ = std::make_shared<clsPROChronologyStep>(part_ ? part_->XMLNode().Document() : nullptr);
  }
  // Needed for a new step too: its empty lists must be bound to the grids before work can be added
  // to them.
  DrawGrids();
}

// Rebinds all four grids to step_, which must be set, since it is dereferenced. Clearing first
// keeps columns from piling up when the editor is initialised again.
void frmChronologyStepEdit::DrawGrids() {
  for (int p = 0; p < kPanels; ++p) {
    oSGrid* grid = panels_[p].grid;
    grid->ClearAll();
    kPanelRows[p].columns(*grid, *step_);
    grid->Draw();
  }
}

// The date is the one required entry, as the star on its label shows; both descriptions may stay
// empty.
std::vector<std::string> frmChronologyStepEdit::RequiredTexts() const { return {txtDate_->Text().toStdString()}; }

// Copies the boxes to the step. Attendances and other work are not touched here, as the panels
// have already changed the step itself.
void frmChronologyStepEdit::StoreEntry() {
  if (!step_) return;
  step_->dDate(txtDate_->Text().toStdString());
  step_->Description(txtDescription_->Text().toStdString());
  step_->CLSScheduleDescription(txtCLSScheduleDescription_->Text().toStdString());
  // Membership is judged by the XML nodes. A step opened from the part already lies under its
  // steps node and is not added twice; a new one lies outside and is added with the work it has
  // gathered.
  if (part_ && !ChildBelongsToParent(step_->XMLNode(), part_->XMLChronologyStepsNode()))
    part_->AddChronologyStep(&step_->XMLNode());
}

}  // namespace qv
