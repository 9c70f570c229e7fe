#include "controls/oFooterBar.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <algorithm>

#include "app/ProgramBill.h"
#include "controls/mdControlLook.h"
#include "controls/oProgressBar.h"
#include "controls/oTimeSpentBox.h"
#include "model/entities/clsPROPart.h"
#include "services/mdGetVersionInfo.h"
#include "services/ProgramContext.h"

namespace qv {

namespace {

const QColor kTextColour(0x66, 0x66, 0x66);
/// The room kept between the footer's texts and between the clock and the
/// right edge, in pixels (120 twips).
constexpr int kGap = 8;

QLabel* MakeLabel(QWidget* parent, const char* name, double pointSize, bool bold, QRect place,
                  Qt::Alignment alignment = Qt::AlignLeft) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(WindowFont(pointSize, bold));
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, kTextColour);
  label->setPalette(pal);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setGeometry(place);
  return label;
}

/// The present moment: the platform's clock where the program has one.
QDateTime Now() {
  if (IPlatform* platform = ProgramContext::Current().Platform) {
    const LocalDateTime t = platform->Now();
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
  }
  return QDateTime::currentDateTime();
}

/// A part's name in the footer: its description, or "Part " and its
/// order number when it has none.
QString PartName(const clsPROPart& part) {
  if (const auto internal = part.ReadProperty("InternalDescription"))
    return QString::fromStdString(internal->text);
  const std::string description = part.Description();
  return QString::fromStdString(description.empty() ? "Part " + std::to_string(part.OrderID()) : description);
}

}  // namespace

// Places in pixels (15 twips each).
oFooterBar::oFooterBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("oFooter"));
  setFixedHeight(kHeight);

  pbProgress_ = new oProgressBar(this);
  pbProgress_->setObjectName(QStringLiteral("pbProgress"));
  pbProgress_->setFont(WindowFont(6.75));
  QPalette barPalette = pbProgress_->palette();
  barPalette.setColor(QPalette::Text, kTextColour);
  barPalette.setColor(QPalette::WindowText, kTextColour);
  pbProgress_->setPalette(barPalette);
  pbProgress_->setGeometry(0, 0, width(), 14);

  oTimeSpent_ = new oTimeSpentBox(this);
  oTimeSpent_->setObjectName(QStringLiteral("oTimeSpent"));
  oTimeSpent_->move(0, 18);

  // Wide enough for the longest date and time ("Wednesday, 30 September
  // 2026 | 21:06") in the widest face of the window's list (DejaVu Sans).
  lblDateTime_ = MakeLabel(this, "lblDateTime", 9.75, true, QRect(8, 22, 300, 20));
  lblProgramInfo_ = MakeLabel(this, "lblProgramInfo", 8.25, false, QRect(8, 38, 121, 17));
  lblPartInfo_ = MakeLabel(this, "lblPartInfo", 8.25, false, QRect(144, 22, 100, 15), Qt::AlignRight);
  lblAdditionalInfo_ = MakeLabel(this, "lblAdditionalInfo", 6.75, false, QRect(144, 40, 100, 15), Qt::AlignRight);

  lblProgramInfo_->setText(QStringLiteral("Quorvel Pro v") + QString::fromStdString(GetVersionInfo()));
  UpdateInfo();

  tmrUpdate_.setInterval(1000);
  connect(&tmrUpdate_, &QTimer::timeout, this, &oFooterBar::UpdateInfo);
  tmrUpdate_.start();
  LayoutControls();
}

void oFooterBar::SetAdditionalInfo(const QString& text) { lblAdditionalInfo_->setText(text); }

void oFooterBar::UpdateInfo() {
  const QLocale english(QLocale::English, QLocale::UnitedKingdom);
  const QDateTime now = Now();
  lblDateTime_->setText(english.toString(now.date(), QLocale::LongFormat) + QStringLiteral(" | ") +
                        now.time().toString(QStringLiteral("HH:mm")));
  if (const auto& part = CurrentPart()) partCaption_ = QStringLiteral("Current Part: ") + PartName(*part);
  ShowPartCaption();
}

// The caption stands right-aligned before the clock and never reaches the
// date: what the room beside the date cannot hold is cut at its end with
// "…" (the whole name is in the main window's part selector).
void oFooterBar::ShowPartCaption() {
  const int dateEnd = lblDateTime_->geometry().right() + 1 + kGap;
  const int room = std::max(0, lblPartInfo_->geometry().right() + 1 - std::max(dateEnd, lblPartInfo_->x()));
  const QString shown = QFontMetricsF(lblPartInfo_->font()).elidedText(partCaption_, Qt::ElideRight, room);
  if (lblPartInfo_->text() != shown) lblPartInfo_->setText(shown);
}

void oFooterBar::LayoutControls() {
  const int w = width();
  oTimeSpent_->move(w - oTimeSpent_->width() - kGap, oTimeSpent_->y());
  const int lineWidth = std::max(0, oTimeSpent_->x() - lblPartInfo_->x() - kGap);
  lblPartInfo_->resize(lineWidth, lblPartInfo_->height());
  lblAdditionalInfo_->resize(lineWidth, lblAdditionalInfo_->height());
  pbProgress_->setGeometry(0, 0, w, pbProgress_->height());
  ShowPartCaption();
}

void oFooterBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutControls();
}

}  // namespace qv
