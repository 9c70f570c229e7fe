/*
 * Reads a loosely typed date, fills in a missing year and shows the result in full, with a tick
 * box that can leave the item undated. Check does the work: it normalises the text, then records
 * the year and date for the next entry. That memory is shared by the date boxes through the
 * current bill, or through Fallback when no bill is open, so checking one box changes how the next
 * one reads a short date.
 */
#include "controls/oDateBox.h"

#include <QDate>
#include <QLineEdit>

#include "app/ProgramBill.h"
#include "controls/mdControlLook.h"
#include "controls/oCheckBox.h"
#include "model/entities/clsPROBill.h"
#include "model/values/mdInputNormalise.h"
#include "services/ProgramContext.h"

namespace qv {

namespace {

// The year and date last typed are kept in the current bill; with no bill
// open they are kept here for the run.
struct Remembered {
  long year = 0;
  std::string date;
};
Remembered& Fallback() {
  static Remembered remembered;
  return remembered;
}

long LastYearEntered() {
  if (auto& bill = CurrentBill()) return bill->LastYearEntered();
  return Fallback().year;
}
void LastYearEntered(long year) {
  if (auto& bill = CurrentBill()) bill->LastYearEntered(year);
  else Fallback().year = year;
}
std::string LastDateEntered() {
  if (auto& bill = CurrentBill()) return bill->LastDateEntered();
  return Fallback().date;
}
void LastDateEntered(const std::string& date) {
  if (auto& bill = CurrentBill()) bill->LastDateEntered(date);
  else Fallback().date = date;
}

QDate Today() {
  if (auto* platform = ProgramContext::Current().Platform) {
    const LocalDateTime now = platform->Now();
    return QDate(now.year, now.month, now.day);
  }
  return QDate::currentDate();
}

}  // namespace

oDateBox::oDateBox(QWidget* parent) : oTextInputBox(QString(), parent), chkShowDate_(new oCheckBox(this)) {
  chkShowDate_->Checked(true);
  connect(chkShowDate_, &oCheckBox::Click, this, &oDateBox::TickClicked);
  Layout();
  // A new box opens on the date last typed in the bill, or 1 January.
  const std::string last = LastDateEntered();
  Text(QString::fromStdString(last.empty() ? std::string("1.1") : last));
}

void oDateBox::ShowTickBox(bool value) {
  showTickBox_ = value;
  chkShowDate_->setVisible(value);
  Layout();
}

QString oDateBox::Text() const {
  const QString text = oTextInputBox::Text();
  return text.isEmpty() ? QString::fromLatin1(kNullDate) : text;
}

void oDateBox::Text(const QString& text) {
  oTextInputBox::Text(text);
  if (text == QLatin1String(kNullDate)) chkShowDate_->Checked(false);
}

bool oDateBox::TextAccepted() const {
  if (!TextBox()->isEnabled()) return true;
  // The same test as Check makes, but without storing anything: while no year is remembered,
  // today's is used for this call alone.
  const long year = LastYearEntered() != 0 ? LastYearEntered() : Today().year();
  return NormaliseDateText(oTextInputBox::Text().toStdString(), static_cast<int>(year)).has_value();
}

QString oDateBox::Expected() const { return QStringLiteral("a date, the day before the month, such as 31/12/2023"); }

bool oDateBox::Check() {
  if (LastYearEntered() == 0) LastYearEntered(Today().year());
  const auto date = NormaliseDateText(oTextInputBox::Text().toStdString(), static_cast<int>(LastYearEntered()));
  if (!date) {
    // A disabled (unticked) box is never marked.
    if (TextBox()->isEnabled())
      Refuse();
    else
      Accept(oTextInputBox::Text());
    return false;
  }
  Accept(QString::fromStdString(date->text));
  // 1700 is the null date's year. Were it remembered, a "5.3" typed next would land in 1700.
  if (date->year != 1700) LastYearEntered(date->year);
  // The null date is no date to open the next box on.
  if (date->text != kNullDate) LastDateEntered(date->text);
  return true;
}

void oDateBox::TickClicked(bool ticked) {
  // The box is disabled before its text is cleared, because Check does not mark a disabled box as
  // refused. On ticking, it must be enabled before setFocus, as a disabled widget cannot take the
  // focus.
  TextBox()->setEnabled(ticked);
  if (!ticked) {
    oTextInputBox::Text(QString());
    return;
  }
  oTextInputBox::Text(Today().toString(QStringLiteral("dd/MM/yyyy")));
  TextBox()->setFocus(Qt::OtherFocusReason);
}

void oDateBox::Layout() {
  // Centres the tick box: 13 pixels high in a box of 21, it starts at 4. In a box lower than
  // itself it starts at 0.
  const int boxTop = std::max(0, (height() - chkShowDate_->height()) / 2);
  chkShowDate_->move(0, boxTop);
  SetTextLeft(showTickBox_ ? TwipsToPixelsX(360, this) : 0);
}

void oDateBox::resizeEvent(QResizeEvent* event) {
  oTextInputBox::resizeEvent(event);
  Layout();
}

}  // namespace qv
