/*
 * Gathers a part's other work in three lists, with the bill's budget figures and the part's
 * costs-of-assessment line below them. AddList builds each list from a set of commands that reach
 * the part through part_, which Form_Load sets at each showing. The lists change the part at once,
 * but the budget boxes, the check box and its text are only copied in by Form_Load and written
 * back by Close. The Calculate buttons fill a budget box from the approved budget through
 * BudgetShare, so their result too reaches the bill only with Close.
 */
#include "dialogs/frmOtherWork.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"
#include "dialogs/frmBulkProfitCostsItemEdit.h"
#include "dialogs/frmDisbursementEdit.h"
#include "dialogs/frmTimedWorkEdit.h"
#include "dialogs/mdCaseWorkContext.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/values/mdInputNormalise.h"
#include "services/mdShowModal.h"

namespace qv {

frmOtherWork::frmOtherWork(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmOtherWork"), QStringLiteral("Other Work"), 10935, 8895, parent) {
  LoadAtEveryShowing();
  SetHeader(QStringLiteral("Other Work"), QStringLiteral("Other attendances and disbursements"), 1);
  AddFileSaveMenu();

  // The number of entries of one of the part's lists.
  auto count = [this](auto list) {
    // Wraps a list accessor in a function that counts its entries when called, so it follows part_
    // from one showing to the next and gives 0 without a part. The accessors passed in return by
    // reference (const auto&), which saves copying a whole collection just to count it.
    return [this, list] { return part_ ? static_cast<long>(list(*part_).size()) : 0L; };
  };
  using Part = const clsPROPart&;
  attendances_ = AddList(
      QStringLiteral("bxAttendances"), QStringLiteral("Attendances"), QStringLiteral("sgAttendances"),
      QStringLiteral("cmdAddAttendance"), QStringLiteral("mnuAttendances"), 120, 1320, 10695, 2535,
      {"Attendance", "Attendances", count([](Part p) -> const auto& { return p.OtherWorkAttendancesCollection(); }),
       [this](long position) {
         // As in the other two lists, position 0 means a new entry and passes no item, and
         // positions from 1 on pick one from the part. The kind sets the shared editor to other
         // work.
         frmTimedWorkEdit editor(frmTimedWorkEdit::Kind::OtherWorkAttendance);
         editor.Initialise(position > 0 ? part_->OtherWorkAttendance(position) : nullptr);
         qv::ShowModal(editor);
       },
       [this](long position) { part_->DeleteOtherWorkAttendance(position); }},
      sgAttendances_);
  bulkProfitCosts_ = AddList(
      QStringLiteral("bxBulkProfitCosts"), QStringLiteral("Bulk Profit Costs"), QStringLiteral("sgBulkProfitCosts"),
      QStringLiteral("btnAddBulkProfitCosts"), QStringLiteral("mnuBulkProfitCosts"), 120, 3960, 5280, 1935,
      {"Bulk Profit Costs Item", "Bulk Profit Costs Items", 
       count([](Part p) -> const auto& { return p.OtherWorkBulkProfitCostsItemsCollection(); }),
       [this](long position) {
         frmBulkProfitCostsItemEdit editor(frmBulkProfitCostsItemEdit::Kind::OtherWork);
         editor.Initialise(position > 0 ? part_->OtherWorkBulkProfitCostsItem(position) : nullptr);
         qv::ShowModal(editor);
       },
       [this](long position) { part_->DeleteOtherWorkBulkProfitCostsItem(position); }},
      sgBulkProfitCosts_);
  disbursements_ = AddList(
      QStringLiteral("bxDisbursements"), QStringLiteral("Disbursements"), QStringLiteral("sgDisbursements"),
      QStringLiteral("cmdAddDisbursement"), QStringLiteral("mnuDisbursements"), 5535, 3960, 5280, 1935,
      {"Disbursement", "Disbursements",
       count([](Part p) -> const auto& { return p.OtherWorkDisbursementsCollection(); }),
       [this](long position) {
         frmDisbursementEdit editor(frmDisbursementEdit::Kind::OtherWork);
         editor.Initialise(position > 0 ? part_->OtherWorkDisbursement(position) : nullptr);
         qv::ShowModal(editor);
       },
       [this](long position) { part_->DeleteOtherWorkDisbursement(position); }},
      sgDisbursements_);
  // The popup entries keep the layout's names.
  findChild<QAction*>(QStringLiteral("mnuAttendancesDelete"))->setObjectName(QStringLiteral("mnuAttendanceDelete"));
  // findChild looks the entry up by its name, the menu's name plus "Delete", and the result is
  // used directly. The renaming therefore has to follow the AddList calls that create the menus.
  findChild<QAction*>(QStringLiteral("mnuDisbursementsDelete"))
      ->setObjectName(QStringLiteral("mnuDisbursementDelete"));

  oFrame* bxOptions = AddFrame(Body(), QStringLiteral("bxPrecedentHBOptions"), QStringLiteral("Precedent H Options"),
                               120, 6000, 5280, 2160);
  // One budget line: the box, its label and its permitted range. The property is the name of the
  // clsPROBill field whose range applies, so it has to match the field that Form_Load and Close
  // use for that box.
  auto budgetRow = [&](const char* box, const char* property, const QString& label, const char* labelName,
                       int top) {
    auto* decimal = new oDecimalBox(bxOptions);
    decimal->setObjectName(QString::fromLatin1(box));
    decimal->Range(FieldRangeOf("clsPROBill", property));
    Place(decimal, 2880, top + 105, 1080, 285);
    AddLabel(bxOptions, label, 2880, top + 105, 2700)->setObjectName(QString::fromLatin1(labelName));
    return decimal;
  };
  txtApprovedBudget_ = budgetRow("txtApprovedBudget", "HBApprovedBudget", QStringLiteral("Approved Budget:"), "Label2", 360);
  txtBudgetDrafting_ =
      budgetRow("txtBudgetDrafting", "HBBudgetDrafting", QStringLiteral("Budget Drafting (1% or \u00A31,000):"), "Label1", 900);
  // The two Calculate handlers and Close call BoxesAccepted themselves before they use a figure.
  oTextInputBox::LeftUncheckedFor(AddButton(bxOptions, QStringLiteral("cmdCalculateBudgetDrafting"),
                                            QStringLiteral("Calculate"), 4080, 900,
                                            [this] { CalculateBudgetDrafting(); }));
  txtBudgetProcess_ = budgetRow("txtBudgetProcess", "HBBudgetProcess", QStringLiteral("Budget Process (2%):"), "Label4", 1440);
  oTextInputBox::LeftUncheckedFor(AddButton(bxOptions, QStringLiteral("cmdCalculateBudgetProcess"),
                                            QStringLiteral("Calculate"), 4080, 1440,
                                            [this] { CalculateBudgetProcess(); }));

  // These two controls belong to the part, whereas the budget figures above belong to the bill and
  // are the same whichever part is current.
  chkCostsOfAssessment_ = new oCheckBox(Body());
  chkCostsOfAssessment_->setObjectName(QStringLiteral("chkCostsOfAssessment"));
  Place(chkCostsOfAssessment_, 8400, 6060);
  AddLabel(Body(), QStringLiteral("Include Costs Of Assessment Line:"), 8400, 6060, 2700)
      ->setObjectName(QStringLiteral("Label3"));
  txtCostsOfAssessmentText_ = new oAllPurposeBox(Body());
  txtCostsOfAssessmentText_->setObjectName(QStringLiteral("txtCostsOfAssessmentText"));
  txtCostsOfAssessmentText_->MultiLine(true);
  txtCostsOfAssessmentText_->SpellCheck(true);
  txtCostsOfAssessmentText_->AllowReplacements(false);
  Place(txtCostsOfAssessmentText_, 5655, 6480, 5160, 1680);

  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), 9720, 8280, [this] { Close(); }));
}

frmOtherWork::~frmOtherWork() = default;

void frmOtherWork::Register() {
  RegisterCaseWorkDialog(CaseWorkDialog::OtherWork, [] { return std::make_unique<frmOtherWork>(); });
}

// Builds one framed list and hands its grid back through the reference. The sizes follow from the
// frame: for the attendances, 10695 by 2535, the grid is 9855 by 2055 and the button starts at
// 10080. With its width of 495 the button ends at 10575, which leaves the same margin of 120 at
// the right as the grid has at the left and at the bottom. The button's lambda holds the list by
// pointer; the list is created with this form as its parent.
CaseWorkList* frmOtherWork::AddList(const QString& frameName, const QString& caption, const QString& gridName,
                                    const QString& addName, const QString& menuName, int left, int top, int width,
                                    int height, CaseWorkList::Commands commands, oSGrid*& grid) {
  oFrame* frame = AddFrame(Body(), frameName, caption, left, top, width, height);
  grid = new oSGrid(frame);
  grid->setObjectName(gridName);
  grid->Orderable(true);
  grid->SelectLastItemOnNew(true);
  Place(grid, 120, 360, width - 840, height - 480);
  auto* list = new CaseWorkList(grid, std::move(commands), this);
  list->MakePopupMenu(this, menuName);
  AddButton(frame, addName, QStringLiteral("Add"), width - 615, 360, [list] { list->Add(); }, 495, 495);
  return list;
}

void frmOtherWork::Form_Load() {
  part_ = CurrentPart();
  const auto& bill = CurrentBill();
  // Cleared ahead of the early return, so that no entries of an earlier part remain when there is
  // no part or no bill.
  for (oSGrid* grid : {sgAttendances_, sgDisbursements_, sgBulkProfitCosts_}) grid->ClearAll();
  if (!part_ || !bill) return;

  sgAttendances_->ItemCollection(part_->OtherWorkAttendancesCollection());
  // The widths of each grid total 100, here 15, 61, 12 and 12.
  sgAttendances_->AddColumn(QStringLiteral("Fee Earner"), 2, 1, 15, "FeeEarnerReference");
  sgAttendances_->AddColumn(QStringLiteral("Description"), 0, 0, 61, "Description");
  sgAttendances_->AddColumn(QStringLiteral("Time"), 2, 1, 12, "TTime");
  sgAttendances_->AddColumn(QStringLiteral("Notes"), 2, 1, 12, "ContainsNotes");
  sgAttendances_->Draw();

  sgDisbursements_->ItemCollection(part_->OtherWorkDisbursementsCollection());
  sgDisbursements_->AddColumn(QStringLiteral("Description"), 0, 0, 50, "Description");
  sgDisbursements_->AddColumn(QStringLiteral("Amount"), 2, 1, 25, "Amount");
  sgDisbursements_->AddColumn(QStringLiteral("VAT"), 2, 1, 25, "VAT");
  sgDisbursements_->Draw();

  sgBulkProfitCosts_->ItemCollection(part_->OtherWorkBulkProfitCostsItemsCollection());
  sgBulkProfitCosts_->AddColumn(QStringLiteral("Description"), 0, 0, 75, "Description");
  sgBulkProfitCosts_->AddColumn(QStringLiteral("Amount"), 2, 1, 25, "Amount");
  sgBulkProfitCosts_->Draw();

  txtApprovedBudget_->Text(QString::fromStdString(bill->HBApprovedBudget()));
  txtBudgetDrafting_->Text(QString::fromStdString(bill->HBBudgetDrafting()));
  txtBudgetProcess_->Text(QString::fromStdString(bill->HBBudgetProcess()));
  chkCostsOfAssessment_->Checked(part_->CostsOfAssessment());
  txtCostsOfAssessmentText_->Text(QString::fromStdString(part_->CostsOfAssessmentText()));
}

// Works in whole numbers so that no rounding creeps in, and returns nothing if the text cannot be
// read as a decimal. For 12345.67 at 1 percent, pence is 1234567 and units is the same; dividing
// by 10000 gives 123 with 4567 left over, hence "123.4567". For 50000.00 units is 5000000, the
// remainder is 0 and the result is "500".
std::optional<std::string> frmOtherWork::BudgetShare(const std::string& approvedBudget, int percent) {
  // The box's own reading: two decimals, "£" and grouping allowed.
  const auto normal = NormaliseDecimalText(approvedBudget);
  if (!normal) return std::nullopt;
  const bool negative = !normal->empty() && normal->front() == '-';
  std::int64_t pence = 0;
  // Reading the digits straight past the decimal point gives pence only because the normalised
  // text has two decimals. The sign is skipped here and kept in negative, so pence and the
  // remainder below are not negative.
  for (char c : *normal)
    if (c >= '0' && c <= '9') pence = pence * 10 + (c - '0');
  // Pence times a percentage are ten-thousandths of a pound, exactly.
  const std::int64_t units = pence * percent;
  std::string fraction = std::to_string(units % 10000);
  // Restores the leading zeros that to_string drops: 1.50 at 1 percent gives 150 units, whose
  // remainder "150" becomes "0150" and, once the trailing zero is gone, "015", so the result is
  // "0.015". The remainder is below 10000 and has at most four digits, so the count inserted
  // cannot go below zero.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // The minus sign is left off when the share is zero, which avoids "-0".
  std::string text = (negative && units != 0 ? "-" : "") + std::to_string(units / 10000);
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// Only the approved budget is checked here, so an unacceptable entry in the box about to be filled
// does not block its own replacement. If the budget is refused or cannot be read, the target box
// keeps its text.
void frmOtherWork::CalculateInto(oDecimalBox* box, int percent) {
  if (!BoxesAccepted({txtApprovedBudget_})) return;
  if (const auto share = BudgetShare(txtApprovedBudget_->Text().toStdString(), percent))
    box->Text(QString::fromStdString(*share));
}

void frmOtherWork::CalculateBudgetDrafting() { CalculateInto(txtBudgetDrafting_, 1); }

// An approved budget of 50000.00 gives 10000000 units at 2 percent, shown as "1000".
void frmOtherWork::CalculateBudgetProcess() { CalculateInto(txtBudgetProcess_, 2); }

void frmOtherWork::Close() {
  // A budget figure the box refuses never reaches the bill.
  if (!BoxesAccepted()) return;
  // Reached only with all boxes accepted; a refusal above leaves the dialog open with its entries.
  // Both bill and part are needed, since the values are divided between them, and without either
  // the dialog closes and writes nothing.
  const auto& bill = CurrentBill();
  if (bill && part_) {
    bill->HBApprovedBudget(txtApprovedBudget_->Text().toStdString());
    bill->HBBudgetDrafting(txtBudgetDrafting_->Text().toStdString());
    bill->HBBudgetProcess(txtBudgetProcess_->Text().toStdString());
    part_->CostsOfAssessment(chkCostsOfAssessment_->Checked());
    part_->CostsOfAssessmentText(txtCostsOfAssessmentText_->Text().toStdString());
  }
  Unload();
}

}  // namespace qv
