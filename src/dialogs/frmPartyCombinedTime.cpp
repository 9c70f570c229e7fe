/*
 * Edits the combined times of one communications counter as text: Initialise puts the counter's
 * text into the time input, and StoreEntry writes the input's text back to that same counter.
 */
#include "dialogs/frmPartyCombinedTime.h"

#include "controls/oFrame.h"
#include "controls/oTimeMultiInput.h"
#include "model/entities/clsPROCommsCounter.h"

namespace qv {

frmPartyCombinedTime::frmPartyCombinedTime(QWidget* parent)
    : frmCaseWorkEditor(QStringLiteral("frmPartyCombinedTime"), QStringLiteral("Combined Time"), 6375, 6255,
                        "Party's Combined Time", parent) {
  SetHeader(QStringLiteral("Combined Time"), QStringLiteral("Combined time for the estimate"), 1);
  oFrame* bxGeneral =
      AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Combined Times"), 120, 1320, 6135, 4215);
  oTimes_ = new oTimeMultiInput(bxGeneral);
  oTimes_->setObjectName(QStringLiteral("oTimes"));
  Place(oTimes_, 120, 360, 5895, 3615);
  AddSaveAndCancel(3960, 5640);
}

void frmPartyCombinedTime::Initialise(std::shared_ptr<clsPROCommsCounter> counter) {
  Load();
  // The counter is shared, not copied, so StoreEntry changes the caller's object; with none, the
  // input is left alone and storing does nothing.
  counter_ = std::move(counter);
  if (counter_) oTimes_->Times(QString::fromStdString(counter_->CombinedTime()));
}

void frmPartyCombinedTime::StoreEntry() {
  if (counter_) counter_->CombinedTime(oTimes_->Times().toStdString());
}

}  // namespace qv
