/*
 * Keeps the times as text rows of a list widget and shows their sum. The rows are the only store:
 * Times reads and writes them directly, and the total is worked out afresh from every row instead
 * of being adjusted. Times typed by the user pass the time box's check before Add appends them,
 * while rows set through Times come in unchecked. Code that changes the rows must call
 * RefreshTotal afterwards, as each method here does.
 */
#include "controls/oTimeMultiInput.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "controls/mdControlLook.h"
#include "controls/oCustomButton.h"
#include "controls/oTimeBox.h"
#include "model/values/mdTimeFormatting.h"
#include "services/mdConfirmDelete.h"

namespace qv {

oTimeMultiInput::oTimeMultiInput(QWidget* parent)
    : QWidget(parent),
      txtTime_(new oTimeBox(this)),
      cmdAdd_(new oCustomButton(QStringLiteral("+"), this)),
      lstTimes_(new QListWidget(this)),
      cmdDeleteAll_(new oCustomButton(QStringLiteral("Delete All"), this)),
      lblTotal_(new QLabel(QStringLiteral("Total : 00:00"), this)),
      mnuTimes_(new QMenu(this)) {
  setFont(WindowFont());
  txtTime_->setObjectName(QStringLiteral("txtTime"));
  lstTimes_->setFont(WindowFont());
  lstTimes_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A list view receives its mouse events on its viewport, so the filter has to sit there and not
  // on the list.
  lstTimes_->viewport()->installEventFilter(this);
  lblTotal_->setTextFormat(Qt::PlainText);
  lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mnuTimes_->addAction(QStringLiteral("Delete"), this, &oTimeMultiInput::DeleteCurrent);

  connect(cmdAdd_, &oCustomButton::Click, this, &oTimeMultiInput::Add);
  connect(cmdDeleteAll_, &oCustomButton::Click, this, &oTimeMultiInput::DeleteAll);
  // Once the time box has had the focus, Enter adds the time typed.
  connect(txtTime_, &oTimeBox::GotFocus, this, [this] { cmdAdd_->Default(true); });
  setTabOrder(txtTime_->TextBox(), cmdAdd_);
  Layout();
}

QString oTimeMultiInput::Times() const {
  QStringList entries;
  for (int i = 0; i < lstTimes_->count(); ++i) entries << lstTimes_->item(i)->text();
  return entries.join(QLatin1Char(','));
}

void oTimeMultiInput::Times(const QString& times) {
  lstTimes_->clear();
  // Splitting an empty string gives one empty part, which would become a blank row.
  if (!times.isEmpty())
    for (const QString& entry : times.split(QLatin1Char(','))) lstTimes_->addItem(entry);
  RefreshTotal();
}

void oTimeMultiInput::Add() {
  // Leaving the time box checks it; then the time is taken only when good.
  cmdAdd_->setFocus(Qt::OtherFocusReason);
  // ForceFormat rewrites as well as checks: a typed "90" already reads as one hour and thirty
  // minutes when Text() is taken below. A refused text adds no row and stays in the box.
  if (txtTime_->ForceFormat()) {
    lstTimes_->addItem(txtTime_->Text());
    RefreshTotal();
    txtTime_->Text(QStringLiteral("00:00"));
  }
  // The focus goes back in both cases, so that the user can type the next time or correct the
  // refused one.
  txtTime_->TextBox()->setFocus(Qt::OtherFocusReason);
}

void oTimeMultiInput::DeleteAll() {
  if (!ConfirmDelete("Combined Time Items", true)) return;
  lstTimes_->clear();
  RefreshTotal();
}

void oTimeMultiInput::DeleteCurrent() {
  const int row = lstTimes_->currentRow();
  if (row < 0) return;
  // takeItem gives up the list's ownership of the item, so it has to be deleted here.
  delete lstTimes_->takeItem(row);
  RefreshTotal();
}

void oTimeMultiInput::RefreshTotal() {
  // The sum is kept in minutes and turned into hours once at the end: 01:30 and 00:45 count as 90
  // + 45 = 135.
  std::int64_t minutes = 0;
  for (int i = 0; i < lstTimes_->count(); ++i) {
    const std::string entry = lstTimes_->item(i)->text().toStdString();
    // Entries the input did not write (no colon) cannot be counted.
    if (entry.find(':') != std::string::npos) minutes += TimeToMinutes(entry);
  }
  lblTotal_->setText(QStringLiteral("Total : ") + QString::fromStdString(MinutesToTime(minutes)));
}

QSize oTimeMultiInput::sizeHint() const { return {TwipsToPixelsX(2700, this), TwipsToPixelsY(3000, this)}; }

void oTimeMultiInput::Layout() {
  const int gap = TwipsToPixelsX(120, this);
  const int buttonWidth = TwipsToPixelsX(495, this);
  const int boxHeight = txtTime_->height();
  cmdAdd_->setGeometry(width() - buttonWidth, 0, buttonWidth, boxHeight);
  // The button is placed first because the box gets the width left of it. The lower bound of 0
  // matters while the control is narrower than the button and the gap.
  txtTime_->setGeometry(0, 0, std::max(0, cmdAdd_->x() - gap), boxHeight);
  const int bottomHeight = TwipsToPixelsY(375, this);
  const int deleteWidth = TwipsToPixelsX(1095, this);
  cmdDeleteAll_->setGeometry(0, height() - bottomHeight, deleteWidth, bottomHeight);
  lblTotal_->setGeometry(deleteWidth + gap, height() - bottomHeight, std::max(0, width() - deleteWidth - gap),
                         bottomHeight);
  const int listTop = boxHeight + TwipsToPixelsY(120, this);
  // The list takes what remains between the top and bottom rows, less a gap of 120 twips on each
  // side, so both rows must have been placed before.
  lstTimes_->setGeometry(0, listTop, width(), std::max(0, cmdDeleteAll_->y() - TwipsToPixelsY(120, this) - listTop));
}

void oTimeMultiInput::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

bool oTimeMultiInput::eventFilter(QObject* watched, QEvent* event) {
  // The right button let go over the list, with an entry selected, offers "Delete".
  if (watched == lstTimes_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && !lstTimes_->selectedItems().isEmpty()) {
      mnuTimes_->popup(mouse->globalPosition().toPoint());
      // Ends the event here, so that the list does not handle the same release as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qv
