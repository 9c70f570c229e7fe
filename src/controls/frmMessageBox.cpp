#include "controls/frmMessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include <initializer_list>

#include "controls/MessageText.h"
#include "controls/mdControlLook.h"
#include "controls/oCustomButton.h"
#include "controls/oHeaderBar.h"

namespace qv {

frmMessageBox::frmMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      oHeader_(new oHeaderBar(this)),
      txtMessage_(new MessageText(this)),
      pctButtons_(new QWidget(this)),
      cmdCancel_(new oCustomButton(QStringLiteral("Cancel"), pctButtons_)),
      cmdYes_(new oCustomButton(QStringLiteral("Yes"), pctButtons_)),
      cmdNo_(new oCustomButton(QStringLiteral("No"), pctButtons_)),
      cmdOK_(new oCustomButton(QStringLiteral("OK"), pctButtons_)) {
  setObjectName(QStringLiteral("frmMessageBox"));
  setModal(true);
  setFont(WindowFont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  pctButtons_->setPalette(white);
  pctButtons_->setAutoFillBackground(true);

  const int width = TwipsToPixelsX(6615, this);
  oHeader_->setGeometry(0, 0, width, TwipsToPixelsY(1200, this));
  oHeader_->IconGroup(16);

  // The text is shown as written: never rich text, "&" as itself.
  txtMessage_->setObjectName(QStringLiteral("txtMessage"));
  txtMessage_->setFont(WindowFont());
  txtMessage_->move(TwipsToPixelsX(120, this), TwipsToPixelsY(1320, this));
  txtMessage_->setFixedWidth(TwipsToPixelsX(6330, this));

  pctButtons_->setGeometry(TwipsToPixelsX(120, this), TwipsToPixelsY(1800, this), TwipsToPixelsX(6375, this),
                           TwipsToPixelsY(1215, this));
  const QSize buttonSize(TwipsToPixelsX(1095, this), TwipsToPixelsY(495, this));
  cmdCancel_->setGeometry(QRect(QPoint(0, 0), buttonSize));
  cmdYes_->setGeometry(QRect(QPoint(TwipsToPixelsX(4080, this), 0), buttonSize));
  cmdNo_->setGeometry(QRect(QPoint(TwipsToPixelsX(5280, this), 0), buttonSize));
  cmdOK_->setGeometry(QRect(QPoint(TwipsToPixelsX(5280, this), 0), buttonSize));
  // Tab goes from the text through the buttons shown in the order they
  // stand, left to right, and back to the text.
  setTabOrder(txtMessage_, cmdCancel_);
  setTabOrder(cmdCancel_, cmdYes_);
  setTabOrder(cmdYes_, cmdNo_);
  setTabOrder(cmdNo_, cmdOK_);
  // Where the focus goes decides which button Enter presses.
  const std::initializer_list<QWidget*> controls = {txtMessage_, cmdCancel_, cmdYes_, cmdNo_, cmdOK_};
  for (QWidget* control : controls) control->installEventFilter(this);

  connect(cmdOK_, &oCustomButton::Click, this, [this] { Answer(MessageResult::OK); });
  connect(cmdCancel_, &oCustomButton::Click, this, [this] { Answer(MessageResult::Cancel); });
  connect(cmdYes_, &oCustomButton::Click, this, [this] { Answer(MessageResult::Yes); });
  connect(cmdNo_, &oCustomButton::Click, this, [this] { Answer(MessageResult::No); });
  setFixedWidth(width);
}

void frmMessageBox::Initialise(const QString& text, const QString& title, MessageButtons buttons,
                               MessageCategory category) {
  txtMessage_->Text(text);
  oHeader_->Caption(title);
  oHeader_->SubCaption(QString());
  setWindowTitle(title);

  const bool ok = buttons == MessageButtons::OK || buttons == MessageButtons::OKCancel;
  cmdOK_->setVisible(ok);
  cmdCancel_->setVisible(buttons == MessageButtons::OKCancel || buttons == MessageButtons::YesNoCancel);
  cmdYes_->setVisible(!ok);
  cmdNo_->setVisible(!ok);
  EnterPresses(nullptr);

  switch (category) {
    case MessageCategory::Error: oHeader_->IconGroup(6); break;
    case MessageCategory::Notice: oHeader_->IconGroup(12); break;
    case MessageCategory::Question: oHeader_->IconGroup(16); break;
  }

  // The buttons stand 240 twips below the text, however long it is.
  const int stripTop = txtMessage_->y() + txtMessage_->height() + TwipsToPixelsY(240, this);
  pctButtons_->move(pctButtons_->x(), stripTop);
  for (auto* button : {cmdCancel_, cmdYes_, cmdNo_, cmdOK_}) button->move(button->x(), 0);
  setFixedHeight(stripTop + cmdOK_->height() + TwipsToPixelsY(240, this));
}

void frmMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus starts in the text, so that Ctrl+A and Ctrl+C copy it at
  // once; Enter still presses Yes or OK, and Tab goes on to the buttons
  // shown, in tab order.
  txtMessage_->setFocus(Qt::OtherFocusReason);
}

void frmMessageBox::EnterPresses(oCustomButton* focused) {
  oCustomButton* pressed = focused && focused->isVisibleTo(this) ? focused
                           : cmdOK_->isVisibleTo(this)           ? cmdOK_
                                                                 : cmdYes_;
  pressed->Default(true);
  for (auto* button : {cmdCancel_, cmdYes_, cmdNo_, cmdOK_}) button->Highlighted(button == pressed);
}

bool frmMessageBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) EnterPresses(qobject_cast<oCustomButton*>(watched));
  return QDialog::eventFilter(watched, event);
}

void frmMessageBox::Answer(MessageResult result) {
  oResponse = result;
  answered_ = true;
  accept();
}

void frmMessageBox::keyPressEvent(QKeyEvent* event) {
  // Escape presses no button; Enter reaches the default button through the
  // button's own routing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmMessageBox::closeEvent(QCloseEvent* event) {
  // Only the buttons close the box.
  if (!answered_) event->ignore();
}

}  // namespace qv
