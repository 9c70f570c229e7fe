/*
 * Shows the activity log of the bill that was open when the window was made, and can purge it. The
 * constructor lays out the controls and fills the grid through LoadActivityLog; the first
 * showEvent then sets the column widths again. A purge changes the bill itself and redraws the
 * grid.
 */
#include "app/frmActivityLog.h"

#include "app/ProgramBill.h"
#include "controls/mdControlLook.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oSGrid.h"
#include "model/entities/clsPROBill.h"
#include "model/billtools/mdActivityLog.h"
#include "services/mdCustomMessages.h"

namespace qv {

// bill_ shares ownership, so the bill stays alive and the same one is purged while the window is
// open. Members are initialised in the order of their declaration, and bxGeneral_ must come before
// sgActivityLog_, whose parent it is.
frmActivityLog::frmActivityLog(QWidget* parent)
    : frmModalForm(QStringLiteral("frmActivityLog"), parent),
      bill_(CurrentBill()),
      oHeader_(new oHeaderBar(this)),
      bxGeneral_(new oFrame(QStringLiteral("Activity Log"), this)),
      sgActivityLog_(new oSGrid(bxGeneral_)),
      cmdPurge_(new oCustomButton(QStringLiteral("Purge"), this)),
      cmdClose_(new oCustomButton(QStringLiteral("Close"), this)) {
  setWindowTitle(QStringLiteral("Quorvel Pro : Activity Log"));
  setFixedSize(10920 / 15, 7560 / 15);
  oHeader_->setObjectName(QStringLiteral("oHeader"));
  oHeader_->Caption(QStringLiteral("Activity Log"));
  oHeader_->SubCaption(QStringLiteral("The history of this RE1 file"));
  oHeader_->IconGroup(26);
  oHeader_->setGeometry(0, 0, width(), 1200 / 15);
  bxGeneral_->setObjectName(QStringLiteral("bxGeneral"));
  bxGeneral_->CaptionColour(QColor::fromRgb(colours::kAccent));
  bxGeneral_->BackColour(Qt::white);
  bxGeneral_->setGeometry(120 / 15, 1320 / 15, 10695 / 15, 5535 / 15);
  sgActivityLog_->setObjectName(QStringLiteral("sgActivityLog"));
  sgActivityLog_->setGeometry(120 / 15, 360 / 15, 10455 / 15, 5055 / 15);
  sgActivityLog_->Orderable(false);
  sgActivityLog_->MultiSelect(true);
  sgActivityLog_->PopupMenuName(QString());
  sgActivityLog_->SelectLastItemOnNew(false);
  cmdPurge_->setObjectName(QStringLiteral("cmdPurge"));
  cmdPurge_->setGeometry(120 / 15, 6960 / 15, 1095 / 15, 495 / 15);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setGeometry(9720 / 15, 6960 / 15, 1095 / 15, 495 / 15);
  connect(cmdPurge_, &oCustomButton::Click, this, &frmActivityLog::cmdPurge_Click);
  connect(cmdClose_, &oCustomButton::Click, this, &frmActivityLog::cmdClose_Click);
  LoadActivityLog();
}

void frmActivityLog::LoadActivityLog() {
  // Without an open bill the grid is left without columns or items, and cmdPurge_Click likewise
  // does nothing.
  if (!bill_) return;
  sgActivityLog_->ClearAll();
  sgActivityLog_->ItemCollection(bill_->ActivityLogItemsCollection());
  sgActivityLog_->AddColumn(QStringLiteral("Date"), 2, 1, 12, "StampDate");
  sgActivityLog_->AddColumn(QStringLiteral("Time"), 2, 1, 12, "StampTime");
  sgActivityLog_->AddColumn(QStringLiteral("DateSerial"), 2, 1, 0, "Stamp", false, false, false, 0, true, 100,
                            false);
  sgActivityLog_->AddColumn(QStringLiteral("Username"), 2, 1, 12, "Username");
  sgActivityLog_->AddColumn(QStringLiteral("Text"), 0, 0, 64, "Text");
  sgActivityLog_->Draw();
}

void frmActivityLog::showEvent(QShowEvent* event) {
  frmModalForm::showEvent(event);
  // A window can receive more than one show event; the widths are worked out at the first.
  if (shown_) return;
  shown_ = true;
  // The columns take their widths from the grid's size, which a window not
  // yet shown does not have.
  sgActivityLog_->DrawColumns();
  sgActivityLog_->Redraw(false);
}

void frmActivityLog::cmdPurge_Click() {
  if (!bill_) return;
  if (ShowCustomMessage("Are you sure you wish to purge the activity log?", "Purge?", MessageButtons::OKCancel,
                        MessageCategory::Question) == MessageResult::Cancel)
    return;
  // The log is emptied before the new entry is added; the other way round, the record of the purge
  // would be wiped with the rest.
  bill_->ClearActivityLogItems();
  AddActivityLogEntry(*bill_, "Activity Log Purged");
  sgActivityLog_->Redraw();
}

void frmActivityLog::cmdClose_Click() { Unload(); }

}  // namespace qv
