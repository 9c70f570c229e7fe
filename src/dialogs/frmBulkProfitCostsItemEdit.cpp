/*
 * Builds the entry form for a fixed profit costs figure and moves its four values between the
 * controls and an item. The constructor lays out the controls, Initialise fills them from an
 * existing item, and StoreEntry writes them back. A null item_ marks a new entry, whose item is
 * created only when StoreEntry runs, so an entry that is never stored leaves its owner unchanged.
 */
#include "dialogs/frmBulkProfitCostsItemEdit.h"

#include <QLabel>

#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oFrame.h"
#include "dialogs/mdCaseWorkContext.h"
#include "model/entities/clsPROBulkProfitCostsItem.h"
#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"

namespace qv {

frmBulkProfitCostsItemEdit::frmBulkProfitCostsItemEdit(Kind kind, QWidget* parent)
    : frmCaseWorkEditor(kind == Kind::ChronologyStep ? QStringLiteral("frmChronologyStepBulkProfitCostsItemEdit")
                                                     : QStringLiteral("frmOtherWorkBulkProfitCostsItemEdit"),
                        QStringLiteral("Bulk Profit Costs"), 5640, 4665, "Bulk Profit Costs Item", parent),
      kind_(kind) {
  SetHeader(QStringLiteral("Bulk Profit Costs"), QStringLiteral("Enter profit costs as a fixed figure"), 25);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Bulk Profit Costs"), 120, 1320,
                               5400, 2640);
  txtDescription_ = MakeTextBox(bxGeneral, QStringLiteral("txtDescription"));
  Place(txtDescription_, kFieldsLeft, 360, 4065, 1125);
  AddLabel(bxGeneral, QStringLiteral("Description:*"), kFieldsLeft, 360);
  txtAmount_ = new oDecimalBox(bxGeneral);
  txtAmount_->setObjectName(QStringLiteral("txtAmount"));
  // The limits come from the item class's own Amount field, so a change to that field's range
  // reaches this box too.
  txtAmount_->Range(FieldRangeOf("clsPROBulkProfitCostsItem", "Amount"));
  Place(txtAmount_, kFieldsLeft, 1560, 1335, 285);
  AddLabel(bxGeneral, QStringLiteral("Amount:*"), kFieldsLeft, 1560);

  auto tick = [&](const QString& name, const QString& text, int left, int labelWidth) {
    auto* box = new oCheckBox(bxGeneral);
    box->setObjectName(name);
    Place(box, left, 2040);
    QLabel* label = AddLabel(bxGeneral, text, left, 2040, labelWidth, 450);
    label->setWordWrap(true);
    // Centres the label on the tick box: a label 30 high beside a box centred at y 50 is moved to
    // y 35.
    label->move(label->x(), box->geometry().center().y() - label->height() / 2);
    return box;
  };
  chkTravelAndWaiting_ = tick(QStringLiteral("chkTravelAndWaiting"), QStringLiteral("Travel and Waiting:"), kFieldsLeft,
                              1080);
  chkCLS_ = tick(QStringLiteral("chkCLS"), QStringLiteral("CLS:"), 3360, 1200);
  AddSaveAndCancel(3225, 4080);
}

// Presets CLS from the current part, or clears it when there is no part. This matters for a new
// item; an existing one has its own value put in by Initialise.
void frmBulkProfitCostsItemEdit::Form_Load() {
  const auto& part = CurrentPart();
  chkCLS_->Checked(part && part->DefaultToCLS());
}

void frmBulkProfitCostsItemEdit::Initialise(std::shared_ptr<clsPROChronologyStep> step,
                                            std::shared_ptr<clsPROBulkProfitCostsItem> item) {
  // The step must be kept even when an item is given none, because StoreEntry asks it for the new
  // item.
  step_ = std::move(step);
  Initialise(std::move(item));
}

void frmBulkProfitCostsItemEdit::Initialise(std::shared_ptr<clsPROBulkProfitCostsItem> item) {
  // Loading comes before the item's values are set, so that defaults applied on loading cannot
  // overwrite them.
  Load();
  item_ = std::move(item);
  if (!item_) return;
  txtDescription_->Text(QString::fromStdString(item_->Description()));
  txtAmount_->Text(QString::fromStdString(item_->Amount()));
  chkTravelAndWaiting_->Checked(item_->TravelAndWaiting());
  chkCLS_->Checked(item_->CLS());
}

std::vector<std::string> frmBulkProfitCostsItemEdit::RequiredTexts() const {
  return {txtDescription_->Text().toStdString()};
}

void frmBulkProfitCostsItemEdit::StoreEntry() {
  // The created item stays in item_, so storing again updates it and does not add a second one.
  if (!item_) {
    if (kind_ == Kind::ChronologyStep) {
      if (step_) item_ = step_->AddBulkProfitCostsItem();
    } else if (const auto& part = CurrentPart()) {
      item_ = part->AddOtherWorkBulkProfitCostsItem();
    }
    // Without a step or a current part there is no owner to create the item, and nothing is
    // stored.
    if (!item_) return;
  }
  item_->Description(txtDescription_->Text().toStdString());
  item_->Amount(txtAmount_->Text().toStdString());
  item_->TravelAndWaiting(chkTravelAndWaiting_->Checked());
  item_->CLS(chkCLS_->Checked());
}

}  // namespace qv
