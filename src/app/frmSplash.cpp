/*
 * Shows a frameless start-up window, paints its background and title by hand, and hands over to
 * the start-up callback on a one-second timer. The constructor starts the timer; its tick stops it
 * and runs whatever SetStart stored, so the callback must be in place before the first tick, or
 * that tick starts nothing. Typed keys pause the same timer while a database routine runs.
 */
#include "app/frmSplash.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "refdata/mdDatabaseCreation.h"
#include "refdata/mdDatabasePath.h"
#include "services/ProgramContext.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdLog.h"

namespace qv {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      Label1_(new QLabel(QStringLiteral("Loading, please wait"), this)),
      lblVersion_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QStringLiteral("Quorvel Pro : Loading"));
  // This gives 500 by 350 pixels. It comes before the move and the label geometry, which both work
  // from the window's size.
  setFixedSize(7500 / 15, 5250 / 15);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  WriteLog("frmSplash Opened");

  QPalette white = palette();
  white.setColor(QPalette::WindowText, Qt::white);
  QFont big(QStringLiteral("Trebuchet MS"));
  big.setPointSizeF(15.75);
  big.setBold(true);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setFont(big);
  Label1_->setPalette(white);
  Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label1_->setGeometry(20, height() - 110, width() - 40, 36);

  int year = 2026;
  if (IPlatform* platform = ProgramContext::Current().Platform) year = platform->Now().year;
  lblVersion_->setObjectName(QStringLiteral("lblVersion"));
  lblVersion_->setPalette(white);
  lblVersion_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblVersion_->setText(QStringLiteral("Quorvel Pro \u00A9 %1 - Version %2")
                           .arg(year)
                           .arg(QString::fromStdString(GetVersionInfo())));
  lblVersion_->setGeometry(20, height() - 40, width() - 40, 20);

  tmrInit_.setInterval(1000);
  tmrInit_.setSingleShot(false);
  connect(&tmrInit_, &QTimer::timeout, this, &frmSplash::tmrInit_Timer);
  tmrInit_.start();
}

void frmSplash::tmrInit_Timer() {
  // The timer repeats, so it is stopped before the callback; a callback that runs its own event
  // loop would otherwise be entered again a second later.
  tmrInit_.stop();
  if (start_) start_();
}

void frmSplash::KeyTyped(const QString& text) {
  // Read before stop(), which clears it. Keys with no routine also restart the full interval: one
  // typed at 0.9 seconds puts the start-up off to about 1.9.
  const bool wasRunning = tmrInit_.isActive();
  tmrInit_.stop();
  if (text == QStringLiteral("p")) {
    SelectDatabasePath();
  } else if (text == QStringLiteral("r")) {
    ResetDatabasePath();
  } else if (text == QStringLiteral("d")) {
    CreateDatabases();
  }
  // The main window loads one interval after the routine ends (and never
  // when the start-up has already run).
  if (wasRunning) tmrInit_.start();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  KeyTyped(event->text());
  event->accept();
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, width(), height());
  gradient.setColorAt(0, QColor(0x00, 0x1F, 0x5C));
  gradient.setColorAt(1, QColor(0x00, 0x72, 0xBC));
  // Child labels are painted after their parent, so the gradient lies beneath both of them.
  painter.fillRect(rect(), gradient);
  QFont title(QStringLiteral("Trebuchet MS"));
  title.setPointSizeF(30);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::white);
  painter.drawText(QRect(30, 60, width() - 60, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvel Pro"));
}

}  // namespace qv
