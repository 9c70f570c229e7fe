/*
 * Builds the About window from pairs of labels and reacts to clicks on its two addresses. The
 * constructor places the labels through AddLabel, which takes twips. The support and web labels
 * are plain QLabels styled as links; the window is their event filter and passes the clicked
 * label's text to ShellExecuteOpen.
 */
#include "app/frmAbout.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "services/mdCompanyInfo.h"
#include "controls/oCustomButton.h"
#include "controls/oHeaderBar.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdShellExecute.h"
#include "word/mdWordInstalled.h"

namespace qv {

namespace {

/// The height of a row of a label and its value, in pixels.
constexpr int kRowHeight = 16;

}  // namespace

QString frmAbout::WordStatus() {
  return WordInstalled() ? QStringLiteral("Found - Word document templates") : QStringLiteral("Not Found");
}

// Positions and widths come in twips, 15 to a pixel: 2280, 1320 is placed at 152, 88. A width of 0
// asks for the text's own width, while the captions get 1815 / 15 = 121 pixels from 16 and so end
// together at 137.
QLabel* frmAbout::AddLabel(const QString& name, const QString& text, int left, int top, int width,
                           Qt::Alignment align) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  // Keeps characters that look like markup from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align | Qt::AlignVCenter);
  label->move(left / 15, top / 15);
  // A label and its value share their row's height, so that their texts,
  // centred in it, stand on one line.
  label->resize(width > 0 ? width / 15 : label->sizeHint().width(), kRowHeight);
  return label;
}

frmAbout::frmAbout(QWidget* parent) : frmModalForm(QStringLiteral("frmAbout"), parent), oHeader_(new oHeaderBar(this)) {
  setWindowTitle(QStringLiteral("Quorvel Pro : About"));
  setFixedSize(6480 / 15, 3960 / 15);
  oHeader_->setObjectName(QStringLiteral("oHeader"));
  oHeader_->Caption(QStringLiteral("About Quorvel Pro"));
  oHeader_->SubCaption(QStringLiteral("General and System Information"));
  oHeader_->IconGroup(24);
  oHeader_->setGeometry(0, 0, width(), 1200 / 15);

  const QString status = WordStatus();
  AddLabel(QStringLiteral("Label1"), QStringLiteral("Version:"), 240, 1320, 1815, Qt::AlignRight);
  lblVersion_ = AddLabel(QStringLiteral("lblVersion"),
                         QStringLiteral("Quorvel Pro ") + QString::fromStdString(GetVersionInfo()), 2280, 1320, 0,
                         Qt::AlignLeft);
  AddLabel(QStringLiteral("Label2"), QStringLiteral("MS Word Status:"), 240, 1560, 1815, Qt::AlignRight);
  lblWordStatus_ = AddLabel(QStringLiteral("lblWordStatus"), status, 2280, 1560, 0, Qt::AlignLeft);
  // The test is on the wording, so a change to the text in WordStatus has to be made here as well,
  // or the red is lost.
  if (status == QStringLiteral("Not Found")) {
    QPalette red = lblWordStatus_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblWordStatus_->setPalette(red);
  }
  AddLabel(QStringLiteral("Label3"), QStringLiteral("Support Email:"), 240, 2400, 1815, Qt::AlignRight);
  lblSupportEmail_ = AddLabel(QStringLiteral("lblSupportEmail"),
                              QString::fromStdString(CompanyInfo("ciSupportEmail")), 2280, 2400, 0, Qt::AlignLeft);
  AddLabel(QStringLiteral("Label5"), QStringLiteral("Web Address:"), 240, 2640, 1815, Qt::AlignRight);
  lblWebAddress_ = AddLabel(QStringLiteral("lblWebAddress"), QString::fromStdString(CompanyInfo("ciWebsite")), 2280,
                            2640, 0, Qt::AlignLeft);
  for (QLabel* link : {lblSupportEmail_, lblWebAddress_}) {
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    // AddLabel measured the text in the plain font, so the width is taken again after the font has
    // changed.
    link->resize(link->sizeHint().width(), kRowHeight);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
  }

  cmdClose_ = new oCustomButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  cmdClose_->setGeometry(5280 / 15, 3360 / 15, 1095 / 15, 495 / 15);
  connect(cmdClose_, &oCustomButton::Click, this, [this] { Unload(); });
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first because the cast holds only for mouse events.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == lblSupportEmail_) {
      ShellExecuteOpen("mailto:" + lblSupportEmail_->text().toStdString());
      return true;
    }
    if (watched == lblWebAddress_) {
      ShellExecuteOpen(lblWebAddress_->text().toStdString());
      return true;
    }
  }
  return frmModalForm::eventFilter(watched, event);
}

}  // namespace qv
