/*
 * Lets the user choose one of three ways to split the selected parts and runs the matching
 * function on the current bill. A combo box and a content switcher show the same choice and keep
 * each other in step, the first counting from 0 and the second from 1. Initialise supplies the
 * parts, Form_Load sets the first choice, and ApplySplit checks, asks, splits and closes. Nothing
 * in the bill changes before the user has confirmed.
 */
#include "dialogs/frmSplitParts.h"

#include <QComboBox>
#include <QLabel>

#include "app/ProgramBill.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDateBox.h"
#include "controls/oFeeEarnerGroupCombo.h"
#include "controls/oFrame.h"
#include "model/billtools/mdSplitParts.h"
#include "model/entities/clsPROBill.h"
#include "services/mdCustomMessages.h"
#include "services/mdSetProgress.h"

namespace qv {
namespace {
constexpr int kWidth = 6255;
// The panels are narrower than the switcher that shows them: it is 6255 - 480 = 5775 wide, which
// leaves 240 beside a panel.
constexpr int kPanelWidth = 5535;
constexpr int kPanelHeight = 660;
}  // namespace

frmSplitParts::frmSplitParts(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmSplitParts"), QStringLiteral("Split Parts"), kWidth, 5055, parent) {
  SetHeader(QStringLiteral("Split Parts"), QStringLiteral("Split one or more parts"), 14);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Split Options"), 120, 1320, kWidth - 240, 3000);
  cmbSplitBy_ = new QComboBox(bxGeneral);
  cmbSplitBy_->setObjectName(QStringLiteral("cmbSplitBy"));
  Place(cmbSplitBy_, 1560, 360, 2400, 315);
  AddLabel(bxGeneral, QStringLiteral("Split by:"), 1560, 360, 1320);
  oSplitSetup_ = new oContentSwitcher(bxGeneral);
  oSplitSetup_->setObjectName(QStringLiteral("oSplitSetup"));
  oSplitSetup_->IgnoreClicks(true);
  Place(oSplitSetup_, 120, 780, kWidth - 480, 2100);

  auto* pctDate = new QWidget(this);
  pctDate->setObjectName(QStringLiteral("pctDate"));
  pctDate->resize(Px(kPanelWidth), Px(kPanelHeight));
  txtSplitDate_ = new oDateBox(pctDate);
  txtSplitDate_->setObjectName(QStringLiteral("txtSplitDate"));
  txtSplitDate_->ShowTickBox(false);
  Place(txtSplitDate_, 2640, 120, 1320, 285);
  AddLabel(pctDate, QStringLiteral("Split selected parts from:"), 2640, 120, 2400);

  auto* pctCLSIP = new QWidget(this);
  pctCLSIP->setObjectName(QStringLiteral("pctCLSIP"));
  pctCLSIP->resize(Px(kPanelWidth), Px(kPanelHeight));
  auto* none = new QLabel(QStringLiteral("No options required for this selection"), pctCLSIP);
  none->setAlignment(Qt::AlignCenter);
  Place(none, 120, 120, kPanelWidth - 240, 285);

  auto* pctFeeEarnerGroup = new QWidget(this);
  pctFeeEarnerGroup->setObjectName(QStringLiteral("pctFeeEarnerGroup"));
  pctFeeEarnerGroup->resize(Px(kPanelWidth), Px(kPanelHeight));
  // The picker is given the bill that is current when the form is built, whereas ApplySplit asks
  // for the current bill again.
  cmbFeeEarnerGroup_ = new oFeeEarnerGroupCombo(CurrentBill(), pctFeeEarnerGroup);
  cmbFeeEarnerGroup_->setObjectName(QStringLiteral("cmbFeeEarnerGroup"));
  Place(cmbFeeEarnerGroup_, 2640, 120, 1800, 315);
  AddLabel(pctFeeEarnerGroup, QStringLiteral("Fee Earner Group to split:"), 2640, 120, 2400);

  // The order of the panels is a contract with two other places: the items Form_Load puts in the
  // combo box and the cases in ApplySplit. A new way to split must take the same place in all
  // three.
  oSplitSetup_->AddContent(pctDate, QStringLiteral("Date"));
  oSplitSetup_->AddContent(pctCLSIP, QStringLiteral("CLS / Inter Partes"));
  oSplitSetup_->AddContent(pctFeeEarnerGroup, QStringLiteral("Fee Earner Group"));
  // Item 0 opens panel 1, item 1 panel 2 and so on. An emptied combo box reports -1, which has no
  // panel and is skipped. The callback below makes the reverse step; choosing the item that is
  // already current raises no further signal, so the two do not chase each other.
  connect(cmbSplitBy_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) oSplitSetup_->SwitchTo(index + 1);
  });
  // The open panel follows the choice of how to split.
  oSplitSetup_->OpensWith([this](int panel) { cmbSplitBy_->setCurrentIndex(panel - 1); });

  // Cancel closes without a question, since the form has changed nothing in the bill by then.
  auto* cmdCancel = AddButton(Body(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), kWidth - 2415, 4440,
                              [this] { Unload(); });
  oTextInputBox::LeftUncheckedFor(cmdCancel);
  cmdApplySplit_ = AddButton(Body(), QStringLiteral("cmdApplySplit"), QStringLiteral("Apply Split"), kWidth - 1215,
                             4440, [this] { ApplySplit(); });
  oTextInputBox::LeftUncheckedFor(cmdApplySplit_);
}

// Stores the parts for ApplySplit, which does nothing while the list is empty. Their order
// matters, as the first one has a special role there.
void frmSplitParts::Initialise(std::vector<std::shared_ptr<clsPROPart>> selectedParts) {
  selectedParts_ = std::move(selectedParts);
}

void frmSplitParts::Form_Load() {
  cmbFeeEarnerGroup_->ReadSettings();
  // Clearing and refilling would otherwise report changes of the current item and switch panels
  // half way through. Clearing first also keeps a second load from doubling the three items.
  cmbSplitBy_->blockSignals(true);
  cmbSplitBy_->clear();
  cmbSplitBy_->addItems(
      {QStringLiteral("Date"), QStringLiteral("CLS / Inter Partes"), QStringLiteral("Fee Earner Group")});
  cmbSplitBy_->setCurrentIndex(0);
  cmbSplitBy_->blockSignals(false);
  // The switcher heard nothing while the signals were blocked, so the panel of the first item is
  // opened by hand.
  oSplitSetup_->SwitchTo(1);
}

// The tests come before the question, so the user is not asked to confirm a split that could not
// run. The date is tested just for the split by date; a bad date left in a hidden panel does not
// stop the other two.
void frmSplitParts::ApplySplit() {
  const auto& bill = CurrentBill();
  // The new part takes its VAT from the first selected part: without one
  // there is nothing to split.
  if (!bill || selectedParts_.empty()) return;
  // A split date the box refuses splits nothing.
  if (cmbSplitBy_->currentIndex() == 0 && !BoxesAccepted({txtSplitDate_})) return;
  // Any answer but Yes returns with the form open and the parts untouched.
  if (ShowCustomMessage("Any changes made during splitting can not be undone. Continue?", "Split Part",
                        MessageButtons::YesNo, MessageCategory::Question) != MessageResult::Yes)
    return;
  // The cases follow the combo box's items: 0 is the date, 1 the CLS / Inter Partes split, and the
  // default covers item 2, the fee earner group.
  switch (cmbSplitBy_->currentIndex()) {
    case 0:
      SplitByDate(*bill, selectedParts_, txtSplitDate_->Text().toStdString());
      break;
    case 1:
      SplitByCLSInterPartes(*bill, selectedParts_);
      break;
    default:
      SplitByFeeEarnerGroup(*bill, selectedParts_, cmbFeeEarnerGroup_->SelectedFeeEarnerGroupUniqueID());
      break;
  }
  ResetProgress();
  ShowCustomMessage("A new part has been created at the end of your bill.", "Split Complete", MessageButtons::OK,
                    MessageCategory::Notice);
  Unload();
}

}  // namespace qv
