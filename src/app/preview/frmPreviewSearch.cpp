/*
 * Builds a modeless search window of fixed size and ties its controls to a PreviewSearch that
 * works on the controller's grid. Typing hands the term to the search and sets whether the step
 * buttons are enabled; those buttons move the search on or back. The search answers through two
 * callbacks, one scrolling the view to a cell, the other writing the readout. Both are set before
 * the constructor's first SearchChanged, so whatever that call reports has somewhere to go.
 */
#include "app/preview/frmPreviewSearch.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>

#include "app/preview/PreviewController.h"
#include "app/preview/PreviewTableModel.h"
#include "controls/mdControlLook.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "services/mdLog.h"

namespace qv {

namespace {
// 15 twips make a pixel at 96 dots per inch, and the division drops any remainder: Px(6615) is 441
// and Px(2895) is 193.
constexpr int Px(int twips) { return twips / 15; }
}  // namespace

// The controller is kept by reference and its grid goes to the search, so it must outlive this
// window.
frmPreviewSearch::frmPreviewSearch(PreviewController& preview, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      preview_(preview),
      search_(preview.Grid()) {
  setObjectName(QStringLiteral("frmPreviewSearch"));
  setWindowTitle(QStringLiteral("Quorvel Pro : Preview Search"));
  setModal(false);
  setFixedSize(Px(6615), Px(2895));
  setFont(WindowFont());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  oHeader_ = new oHeaderBar(this);
  oHeader_->Caption(QStringLiteral("Preview Search"));
  oHeader_->SubCaption(QStringLiteral("Search for a word or phrase within the current preview"));
  oHeader_->IconGroup(27);
  oHeader_->setGeometry(0, 0, width(), Px(1200));

  bxGeneral_ = new oFrame(QStringLiteral("Preview Search"), this);
  bxGeneral_->BackColour(Qt::white);
  bxGeneral_->CaptionColour(QColor(0x00, 0x72, 0xBC));
  bxGeneral_->ShowExpandCollapseIcon(false);
  bxGeneral_->setGeometry(Px(120), Px(1320), width() - Px(240), Px(900));

  auto* label = new QLabel(QStringLiteral("Search Term:*"), bxGeneral_);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(Px(120), Px(420), Px(1200), Px(315));
  txtSearch_ = new oAllPurposeBox(bxGeneral_);
  txtSearch_->setObjectName(QStringLiteral("txtSearch"));
  txtSearch_->MultiLine(false);
  txtSearch_->SpellCheck(true);
  txtSearch_->AllowReplacements(false);
  // The box keeps its own height and ends 8 pixels short of the frame's edge: the frame is 425
  // wide, the box starts at 96 and is 321 wide.
  txtSearch_->setGeometry(Px(1440), Px(420), bxGeneral_->width() - Px(1560), txtSearch_->height());

  const int buttonsTop = height() - Px(480);
  cmdClose_ = new oCustomButton(QStringLiteral("Close"), this);
  cmdClose_->setGeometry(Px(120), buttonsTop, Px(1215), Px(375));
  cmdNext_ = new oCustomButton(QStringLiteral("Next >>"), this);
  cmdNext_->setGeometry(width() - Px(120) - Px(1215), buttonsTop, Px(1215), Px(375));
  cmdPrevious_ = new oCustomButton(QStringLiteral("<< Previous"), this);
  cmdPrevious_->setGeometry(cmdNext_->x() - Px(60) - Px(1215), buttonsTop, Px(1215), Px(375));
  lblReadout_ = new QLabel(this);
  lblReadout_->setAlignment(Qt::AlignCenter);
  // Fills the gap between Close and Previous with 4 pixels free on each side. QRect's right() is
  // the last pixel inside, so Close, at 8 and 81 wide, gives 88; the readout then starts at 92 and
  // is 171 wide, ending before Previous at 267.
  lblReadout_->setGeometry(cmdClose_->geometry().right() + Px(60), buttonsTop,
                           cmdPrevious_->x() - cmdClose_->geometry().right() - Px(120), Px(375));

  connect(txtSearch_, &oAllPurposeBox::Change, this, [this] { SearchChanged(); });
  connect(cmdNext_, &oCustomButton::Click, this, [this] { Step(true); });
  connect(cmdPrevious_, &oCustomButton::Click, this, [this] { Step(false); });
  connect(cmdClose_, &oCustomButton::Click, this, [this] { close(); });

  search_.OnShowCell([this](long row, long column) {
    QTableView* view = preview_.View();
    // The search counts rows and columns from 1 and the model from 0, so cell (1, 1) is index (0,
    // 0).
    view->scrollTo(preview_.Model()->index(static_cast<int>(row - 1), static_cast<int>(column - 1)));
  });
  search_.OnReadout([this](const std::string& text) { lblReadout_->setText(QString::fromStdString(text)); });

  // Centred across the screen, just below its top edge.
  if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The screen's own origin is added because a second screen need not start at 0.
    move(area.x() + (area.width() - width()) / 2, area.y() + Px(120));
  }
  WriteLog("frmPreviewSearch Opened");
  // Gives the buttons and the search their starting state from the box as it stands before any
  // typing.
  SearchChanged();
}

void frmPreviewSearch::SearchChanged() {
  search_.SetSearchText(txtSearch_->Text().toStdString());
  // Asked after the term is handed over, so that the buttons follow the new term and not the one
  // before it.
  cmdNext_->Enabled(search_.StepButtonsEnabled());
  cmdPrevious_->Enabled(search_.StepButtonsEnabled());
}

void frmPreviewSearch::Step(bool next) {
  if (next) search_.Next();
  else search_.Previous();
}

void frmPreviewSearch::closeEvent(QCloseEvent* event) {
  // The Close button's close() arrives here too, so the search is ended before the dialog handles
  // the event.
  search_.Close();
  QDialog::closeEvent(event);
}

}  // namespace qv
