#include "controls/oTimeSpentBox.h"

#include <QEvent>
#include <QLineEdit>

#include "app/ProgramBill.h"
#include "controls/oCustomButton.h"
#include "controls/oTimeBox.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdTimeFormatting.h"

namespace qv {

// Places in pixels (15 twips each): the box over the button, 41 x 19 each.
oTimeSpentBox::oTimeSpentBox(QWidget* parent) : QWidget(parent) {
  txtTime_ = new oTimeBox(this);
  txtTime_->setObjectName(QStringLiteral("txtTime"));
  txtTime_->setGeometry(0, 0, 41, 19);
  cmdStartStop_ = new oCustomButton(QStringLiteral("Start"), this);
  cmdStartStop_->setObjectName(QStringLiteral("cmdStartStop"));
  cmdStartStop_->setGeometry(0, 19, 41, 19);
  setFixedSize(cmdStartStop_->x() + cmdStartStop_->width(), cmdStartStop_->y() + cmdStartStop_->height());

  tmrTimer_.setInterval(60000);
  connect(&tmrTimer_, &QTimer::timeout, this, &oTimeSpentBox::Tick);
  connect(cmdStartStop_, &oCustomButton::Click, this, [this] {
    if (Running()) StopTimer();
    else StartTimer();
  });
  txtTime_->TextBox()->installEventFilter(this);
}

void oTimeSpentBox::StartTimer() {
  txtTime_->Enabled(false);
  tmrTimer_.start();
  cmdStartStop_->Caption(QStringLiteral("Stop"));
}

void oTimeSpentBox::StopTimer() {
  txtTime_->Enabled(true);
  tmrTimer_.stop();
  cmdStartStop_->Caption(QStringLiteral("Start"));
}

QString oTimeSpentBox::TimeSpent() const { return txtTime_->Text(); }

void oTimeSpentBox::TimeSpent(const QString& value) {
  if (txtTime_->TextBox()->hasFocus()) return;  // the user is typing
  txtTime_->Text(value);
}

void oTimeSpentBox::Tick() {
  const std::string text = txtTime_->Text().toStdString();
  if (text.find(':') != std::string::npos) {
    txtTime_->Text(QString::fromStdString(MinutesToTime(static_cast<std::int64_t>(TimeToMinutes(text)) + 1)));
  } else {
    // An unreadable time starts the clock again from nothing.
    txtTime_->Text(QStringLiteral("0"));
    txtTime_->ForceFormat();
  }
  StoreInBill();
}

void oTimeSpentBox::StoreInBill() {
  if (const auto& bill = CurrentBill()) bill->TimeSpent(txtTime_->Text().toStdString());
}

bool oTimeSpentBox::eventFilter(QObject* watched, QEvent* event) {
  // A time typed by the user goes into the bill when the user leaves the
  // box, and only when the box accepts it: a refused text must not wipe
  // the time kept in the bill.
  if (watched == txtTime_->TextBox() && event->type() == QEvent::FocusOut && txtTime_->ForceFormat())
    StoreInBill();
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
