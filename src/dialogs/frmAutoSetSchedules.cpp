#include "dialogs/frmAutoSetSchedules.h"

#include "app/ProgramBill.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "dialogs/mdWholeNumberText.h"
#include "model/entities/clsPROBill.h"
#include "model/billtools/mdAutoSetSchedules.h"
#include "services/mdCustomMessages.h"

namespace qv {

frmAutoSetSchedules::frmAutoSetSchedules(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmAutoSetSchedules"), QStringLiteral("Auto-set Schedules"), 7095, 2895,
                      parent) {
  SetHeader(QStringLiteral("Auto-set Schedules"),
            QStringLiteral("Analyse the Bill and automatically turn on and off schedules"), 8);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Auto-set Schedules"), 120, 1320, 6855, 855);
  txtItemsBeforeScheduleRequired_ = new oIntegerBox(bxGeneral);
  txtItemsBeforeScheduleRequired_->setObjectName(QStringLiteral("txtItemsBeforeScheduleRequired"));
  Place(txtItemsBeforeScheduleRequired_, 2760, 360, 855, 285);
  AddLabel(bxGeneral, QStringLiteral("Items Before Schedule Required:*"), 2760, 360, 2400);
  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 4680, 2280, [this] { Cancel(); }));
  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdApply"), QStringLiteral("Apply"), 5880, 2280, [this] { Apply(); }));
}

void frmAutoSetSchedules::Form_Load() { txtItemsBeforeScheduleRequired_->Text(QStringLiteral("20")); }

void frmAutoSetSchedules::Apply() {
  Load();
  // "12abc" is refused by the box, not read as 12.
  if (!BoxesAccepted()) return;
  const double value = LeadingNumberOf(txtItemsBeforeScheduleRequired_->Text().toStdString());
  if (!(value >= 1)) {
    ShowCustomMessage("Items Before Schedule Required must be greater than zero", "Error", MessageButtons::OK,
                      MessageCategory::Error);
    return;
  }
  // A threshold beyond the whole numbers is as good as the largest one:
  // no schedule reaches it.
  if (const auto& bill = CurrentBill()) AutoSetSchedules(*bill, SaturatedWholeNumber(value));
  Unload();
}

void frmAutoSetSchedules::Cancel() { Unload(); }

}  // namespace qv
