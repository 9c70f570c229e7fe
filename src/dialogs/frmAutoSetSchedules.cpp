#include "dialogs/frmAutoSetSchedules.h"

#include "app/ProgramBill.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oIntegerBox.h"
#include "model/billtools/mdAutoSetSchedules.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdWholeNumberText.h"

namespace qv {

namespace {

// A schedule is worth having from one entry on; the threshold is a count,
// typed whole.
constexpr FieldRange kThreshold{NumberReading::Count, Money::FromRaw(1 * Money::kScale), kCount.maximum};

}  // namespace

frmAutoSetSchedules::frmAutoSetSchedules(QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmAutoSetSchedules"), QStringLiteral("Auto-set Schedules"), 7095, 2895,
                      parent) {
  SetHeader(QStringLiteral("Auto-set Schedules"),
            QStringLiteral("Analyse the Bill and automatically turn on and off schedules"), 8);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Auto-set Schedules"), 120, 1320, 6855, 855);
  txtItemsBeforeScheduleRequired_ = new oIntegerBox(bxGeneral);
  txtItemsBeforeScheduleRequired_->setObjectName(QStringLiteral("txtItemsBeforeScheduleRequired"));
  txtItemsBeforeScheduleRequired_->Range(kThreshold);
  // The box stands far enough in for its label to keep clear of the
  // frame's line in the widest face.
  Place(txtItemsBeforeScheduleRequired_, 3000, 360, 855, 285);
  AddLabel(bxGeneral, QStringLiteral("Items Before Schedule Required:*"), 3000, 360, 2520);
  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 4680, 2280, [this] { Cancel(); }));
  oTextInputBox::LeftUncheckedFor(
      AddButton(Body(), QStringLiteral("cmdApply"), QStringLiteral("Apply"), 5880, 2280, [this] { Apply(); }));
}

void frmAutoSetSchedules::Form_Load() { txtItemsBeforeScheduleRequired_->Text(QStringLiteral("20")); }

void frmAutoSetSchedules::Apply() {
  Load();
  // What the box refuses ("12abc", 0, -5, 2.5) is named with the range the
  // threshold takes; nothing is switched.
  if (!BoxesAccepted()) return;
  const auto threshold = CountFromText(txtItemsBeforeScheduleRequired_->Text().toStdString());
  if (const auto& bill = CurrentBill(); bill && threshold) AutoSetSchedules(*bill, *threshold);
  Unload();
}

void frmAutoSetSchedules::Cancel() { Unload(); }

}  // namespace qv
