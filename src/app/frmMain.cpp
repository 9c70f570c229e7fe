/*
 * Builds the program's main window and carries out its commands. The constructor makes the
 * controls, registers the dialogs and then builds the menus, whose actions are looked up by name
 * and are also what the option buttons trigger. Many commands end in Form_Activate, which brings
 * the captions, part selector, backup timer, footer and preview up to date. Long work runs inside
 * a BusyScope: while the timer gate is closed, ticks are held and an activation is noted in
 * activationPending_, and EndBusy catches up on both. previewType_ carries the last preview kind
 * to the next refresh.
 */
#include "app/frmMain.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "app/ProgramBill.h"
#include "dialogs/frmBillSetup.h"
#include "dialogs/frmPartSetup.h"
#include "app/TimerGate.h"
#include "app/frmAbout.h"
#include "app/frmActivityLog.h"
#include "app/mdAutoSave.h"
#include "claimform/clsCL1Form.h"
#include "claimform/mdCL1Export.h"
#include "claimform/mdCL1Import.h"
#include "files/mdSaveFile.h"
#include "services/mdCompanyInfo.h"
#include "controls/mdComboboxSelect.h"
#include "controls/mdControlLook.h"
#include "controls/mdFocusFrame.h"
#include "controls/oCustomButton.h"
#include "controls/oFooterBar.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oTimeSpentBox.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPart.h"
#include "model/billtools/mdCheckForBlankItems.h"
#include "dialogs/frmAutoSetSchedules.h"
#include "dialogs/frmPreferences.h"
#include "dialogs/frmSolicitors.h"
#include "app/mdFileHandling.h"
#include "model/billtools/mdGetPartDescription.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/mdAutoDeleteBackups.h"
#include "services/ProgramContext.h"
#include "services/mdLog.h"
#include "services/mdShellExecute.h"
#include "services/mdShowModal.h"
#include "controls/mdDialogOpeners.h"
#include "dialogs/frmCounsel.h"
#include "dialogs/frmCounselEdit.h"
#include "dialogs/frmFeeEarnerGroups.h"
#include "dialogs/frmCourtForms.h"
#include "dialogs/frmFrontSheetSetup.h"
#include "dialogs/frmChronology.h"
#include "dialogs/frmDocuments.h"
#include "dialogs/frmNarrative.h"
#include "dialogs/frmOtherDisbursements.h"
#include "dialogs/frmOtherWork.h"
#include "dialogs/frmParties.h"
#include "dialogs/mdCaseWorkDialogs.h"
#include "dialogs/mdJumpTo.h"
#include "app/mdEnsureBillContainsFeeEarners.h"
#include "services/mdTrimToLength.h"

namespace qv {
namespace {

// Holds the pointer behind MainWindow(). It returns a reference so that the constructor and
// destructor can assign through it.
frmMain*& Slot() {
  static frmMain* window = nullptr;
  return window;
}

// Places and sizes of the layout, in pixels (twips / 15).
constexpr int Px(int twips) { return twips / 15; }
// 1320 twips are 88 pixels and the height is 105, so the boxes end at 193, just above the lowered
// preview pane at 200.
constexpr int kBoxTop = Px(1320);
constexpr int kBoxHeight = Px(1575);
constexpr int kBoxLeft = Px(120);
// An options box's buttons (twips): three to a row, 105 twips apart, with
// 120 twips either side.
constexpr int kButtonWidth = 1215;
constexpr int kButtonPitch = kButtonWidth + 105;
// Comes to 120 + 2 * 1320 + 1215 + 120 = 4095 twips, or 273 pixels.
constexpr int kOptionsWidth = Px(120 + 2 * kButtonPitch + kButtonWidth + 120);
constexpr int kPaneWidth = Px(30000);
constexpr int kPaneTopCollapsed = Px(3000);
// The same as kBoxTop, so a raised preview covers the option boxes instead of starting below them.
constexpr int kPaneTopExpanded = Px(1320);
// Centres the preview widget in the pane: 638 pixels lie to its left, it is 724 wide, and 2000 -
// 638 - 724 leaves 638 to its right. Change these two and kPaneWidth together.
constexpr int kGridLeft = Px(9570);
constexpr int kGridWidth = Px(10860);
constexpr int kButtonHeight = Px(495);
constexpr int kHeaderHeight = Px(1200);
constexpr long kBackupSeconds = 600;
constexpr int kCaptionLength = 50;

// Counts seconds on the local clock since 1970 without a time zone, so it serves for differences
// between two stamps. Going through the day number keeps midnight right: 23:55 to 00:05 the next
// day gives 86400 + 300 - 86100 = 600.
long long SecondsOf(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                      std::chrono::day{static_cast<unsigned>(t.day)}};
  return static_cast<long long>(day.time_since_epoch().count()) * 86400LL + t.hour * 3600LL + t.minute * 60LL +
         t.second;
}

// Adds the case parties' names to the program's name and cuts the whole at 50 characters. The
// fixed start "Quorvel Pro : " takes 14, leaving 36 for the names; a cut caption is 53 long with
// its dots. Line breaks within a name become commas, as a title has one line.
QString ProgramCaption(const clsPROBill& bill) {
  QString caption = QStringLiteral("Quorvel Pro");
  QString names;
  for (const auto& party : bill.CasePartiesCollection()) {
    QString name = QString::fromStdString(party->Name());
    name.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    if (!names.isEmpty()) names += QStringLiteral(" and ");
    names += name;
  }
  if (!bill.CasePartiesCollection().empty()) caption += QStringLiteral(" : ") + names;
  if (caption.size() > kCaptionLength) caption = caption.left(kCaptionLength) + QStringLiteral("...");
  return caption;
}

// The case-work dialog behind a main-window menu item.
std::optional<CaseWorkDialog> CaseWorkDialogOfItem(std::string_view item) {
  // BuildMenus asks this which commands depend on a registered dialog. Items not named here give
  // nullopt and would be disabled there, which is why it passes over some first and enables others
  // again afterwards.
  if (item == "mnuChronology") return CaseWorkDialog::Chronology;
  if (item == "mnuParties") return CaseWorkDialog::Parties;
  if (item == "mnuDocuments") return CaseWorkDialog::Documents;
  if (item == "mnuNarrative") return CaseWorkDialog::Narrative;
  if (item == "mnuOtherWork") return CaseWorkDialog::OtherWork;
  if (item == "mnuOtherDibs") return CaseWorkDialog::OtherDisbursements;
  return std::nullopt;
}

// The case-work dialogs that the window's commands open.
void RegisterCaseWorkDialogs() {
  frmChronology::Register();
  frmDocuments::Register();
  frmOtherWork::Register();
  frmOtherDisbursements::Register();
  frmNarrative::Register();
  frmParties::Register();
}

}  // namespace

frmMain* MainWindow() { return Slot(); }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Quorvel Pro"));
  setFont(WindowFont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  resize(Px(11760), Px(7410));
  // The order matters from here: BuildMenus connects the option buttons that BuildControls makes,
  // and disables the case-work commands whose dialogs are not registered by then.
  BuildControls();
  // The disbursement editors' counsel box adds and edits counsel here.
  frmCounselEdit::Register();
  RegisterCaseWorkDialogs();
  BuildMenus();

  tmrAutoBackup_ = new QTimer(this);
  tmrAutoBackup_->setObjectName(QStringLiteral("tmrAutoBackup"));
  // A tick every 10 seconds just checks the time; kBackupSeconds sets how far apart the backups
  // are. Form_Activate starts and stops the timer by the AutoBackup preference.
  tmrAutoBackup_->setInterval(10000);
  connect(tmrAutoBackup_, &QTimer::timeout, this, &frmMain::tmrAutoBackup_Timer);

  // The timers that wait while a preview or a save runs. The footer and the
  // clock own theirs; the gate only holds their ticks back.
  timerGate_ = std::make_unique<TimerGate>();
  // The action has to do the tick's work itself: the gate swallows the timer event, so no timeout
  // signal follows from it.
  timerGate_->Watch(tmrAutoBackup_, [this] { tmrAutoBackup_Timer(); });
  // The footer and its clock hand out their timers as const, while installing an event filter
  // needs a mutable pointer.
  timerGate_->Watch(const_cast<QTimer*>(&oFooter_->UpdateTimer()), [this] { oFooter_->UpdateInfo(); });
  oTimeSpentBox* clock = oFooter_->TimeSpentTimer();
  timerGate_->Watch(const_cast<QTimer*>(&clock->Timer()), [clock] { clock->Tick(); });

  Slot() = this;
  WriteLog("frmMain Opened");
}

frmMain::~frmMain() {
  // A window made later may have taken the slot, so it is cleared only while it still points to
  // this one.
  if (Slot() == this) Slot() = nullptr;
  RegisterCounselEditor(nullptr);
  // The hooks capture this window, so they are let go while its members still exist.
  fileHooks_.reset();
}

// ---------------------------------------------------------------- layout

void frmMain::BuildControls() {
  central_ = new QWidget(this);
  central_->setObjectName(QStringLiteral("central"));
  central_->setAutoFillBackground(true);
  setCentralWidget(central_);

  oHeader_ = new oHeaderBar(central_);
  oHeader_->setObjectName(QStringLiteral("oHeader"));
  oHeader_->Caption(QStringLiteral("Quorvel Pro"));
  oHeader_->IconGroup(24);

  auto makeBox = [this](const QString& name, const QString& caption, int left, int width) {
    auto* box = new oFrame(caption, central_);
    box->setObjectName(name);
    box->CaptionColour(QColor::fromRgb(colours::kAccent));
    box->BackColour(Qt::white);
    box->ShowExpandCollapseIcon(false);
    box->setGeometry(left, kBoxTop, width, kBoxHeight);
    return box;
  };
  bxBillOptions_ = makeBox(QStringLiteral("bxBillOptions"), QStringLiteral("Bill Options"), kBoxLeft, kOptionsWidth);
  // The left edge and width given here, and the left edge of Part Options, are provisional:
  // LayoutWindow works them out from the window's width.
  bxCurrentPart_ = makeBox(QStringLiteral("bxCurrentPart"), QStringLiteral("Current Part"), Px(3960), Px(3135));
  bxPartOptions_ = makeBox(QStringLiteral("bxPartOptions"), QStringLiteral("Part Options"), Px(7200), kOptionsWidth);

  auto makeButton = [this](oFrame* box, const QString& name, const QString& caption, int left, int top,
                           int width) {
    auto* button = new oCustomButton(caption, box);
    button->setObjectName(name);
    button->setGeometry(Px(left), Px(top), Px(width), kButtonHeight);
    // The name is the key by which BuildMenus pairs the button with its menu item. Renaming a
    // button means changing the table there too, as Button() gives null for a name it does not
    // hold.
    buttons_[name] = button;
    return button;
  };
  // Three buttons to a row, each wide enough for a name of two short words
  // ("Court Forms") on one line in the widest face.
  constexpr int kColumn[] = {120, 120 + kButtonPitch, 120 + 2 * kButtonPitch};
  makeButton(bxBillOptions_, QStringLiteral("cmdBillSetup"), QStringLiteral("Bill Setup"), kColumn[0], 360,
             kButtonWidth);
  makeButton(bxBillOptions_, QStringLiteral("cmdFrontSheets"), QStringLiteral("Front / Back Sheets"), kColumn[1],
             360, kButtonWidth);
  makeButton(bxBillOptions_, QStringLiteral("cmdNarrative"), QStringLiteral("Narrative"), kColumn[2], 360,
             kButtonWidth);
  makeButton(bxBillOptions_, QStringLiteral("cmdFeeEarnerGroups"), QStringLiteral("Fee Earners & Rates"), kColumn[0],
             960, kButtonWidth);
  makeButton(bxBillOptions_, QStringLiteral("cmdCounsel"), QStringLiteral("Counsel"), kColumn[1], 960, kButtonWidth);
  makeButton(bxBillOptions_, QStringLiteral("cmdCourtForms"), QStringLiteral("Court Forms"), kColumn[2], 960,
             kButtonWidth);
  makeButton(bxPartOptions_, QStringLiteral("cmdChronology"), QStringLiteral("Chronology"), kColumn[0], 360,
             kButtonWidth);
  makeButton(bxPartOptions_, QStringLiteral("cmdParties"), QStringLiteral("Parties"), kColumn[1], 360, kButtonWidth);
  makeButton(bxPartOptions_, QStringLiteral("cmdDisbursements"), QStringLiteral("Other Dibs"), kColumn[2], 360,
             kButtonWidth);
  // Spans two columns: 1320 + 1215 = 2535 twips from 120 ends at 2655, which leaves the usual gap
  // of 105 before the third column at 2760.
  makeButton(bxPartOptions_, QStringLiteral("cmdDocuments"), QStringLiteral("Documents"), kColumn[0], 960,
             kButtonPitch + kButtonWidth);
  makeButton(bxPartOptions_, QStringLiteral("cmdOtherWork"), QStringLiteral("Other Work"), kColumn[2], 960,
             kButtonWidth);
  makeButton(bxCurrentPart_, QStringLiteral("cmdPartSetup"), QStringLiteral("Part Setup"), 120, 960, 2895);

  cmbPart_ = new QComboBox(bxCurrentPart_);
  cmbPart_->setObjectName(QStringLiteral("cmbPart"));
  cmbPart_->setEditable(false);
  cmbPart_->setGeometry(Px(120), Px(360), Px(2895), Px(315) + 2);
  ShowFocusFrame(cmbPart_);
  // The user's choice and the window's own setCurrentIndex calls both arrive here, which is how
  // CurrentPart() follows the box. LoadPartSelector blocks the signal while it refills the list.
  connect(cmbPart_, &QComboBox::currentIndexChanged, this, [this](int) { PartSelected(); });
  connect(bxCurrentPart_, &oFrame::Resize, this, &frmMain::LayoutCurrentPart);

  pctPreview_ = new QWidget(central_);
  pctPreview_->setObjectName(QStringLiteral("pctPreview"));
  pctPreview_->setAutoFillBackground(true);
  QPalette grey = pctPreview_->palette();
  grey.setColor(QPalette::Window, QColor::fromRgb(colours::kPaleShadow));
  pctPreview_->setPalette(grey);

  lblPreviewStatus_ = new QLabel(pctPreview_);
  lblPreviewStatus_->setObjectName(QStringLiteral("lblPreviewStatus"));
  lblPreviewStatus_->setAlignment(Qt::AlignCenter);
  lblPreviewStatus_->setTextFormat(Qt::PlainText);
  lblPreviewStatus_->setFont(WindowFont(24));
  lblPreviewStatus_->setAutoFillBackground(true);
  QPalette status = lblPreviewStatus_->palette();
  status.setColor(QPalette::WindowText, QColor::fromRgb(colours::kPaleShadow));
  status.setColor(QPalette::Window, Qt::white);
  lblPreviewStatus_->setPalette(status);
  lblPreviewStatus_->hide();

  udExpand_ = new QToolButton(pctPreview_);
  udExpand_->setObjectName(QStringLiteral("udExpandPreview"));
  udExpand_->setArrowType(Qt::UpArrow);
  udExpand_->setToolTip(QStringLiteral("Raise the preview"));
  connect(udExpand_, &QToolButton::clicked, this, [this] { ExpandPreview(true); });
  udCollapse_ = new QToolButton(pctPreview_);
  udCollapse_->setObjectName(QStringLiteral("udCollapsePreview"));
  udCollapse_->setArrowType(Qt::DownArrow);
  udCollapse_->setToolTip(QStringLiteral("Lower the preview"));
  connect(udCollapse_, &QToolButton::clicked, this, [this] { ExpandPreview(false); });
  for (QToolButton* b : {udExpand_, udCollapse_}) {
    // A click on an arrow leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
  }

  oFooter_ = new oFooterBar(central_);
  oFooter_->setObjectName(QStringLiteral("oFooter"));
  // Has to come last, as it positions the controls made above and uses them without checking for
  // null.
  LayoutWindow();
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutWindow();
}

void frmMain::LayoutWindow() {
  // Covers a resize that arrives before BuildControls has made the controls.
  if (!central_) return;
  const int width = central_->width();
  const int height = central_->height();
  oHeader_->setGeometry(0, 0, width, kHeaderHeight);
  oFooter_->setGeometry(0, height - oFooterBar::kHeight, width, oFooterBar::kHeight);
  // The left box's margin of 8 is used for the other gaps too. With a width of 784, Part Options
  // lands at 784 - 273 - 8 = 503 and Current Part starts at 8 + 273 + 8 = 289, which leaves it 503
  // - 8 - 289 = 206 pixels. In a window too narrow for that its width stops at 0.
  bxPartOptions_->move(width - bxPartOptions_->width() - bxBillOptions_->x(), kBoxTop);
  const int currentLeft = bxBillOptions_->x() + bxBillOptions_->width() + bxBillOptions_->x();
  bxCurrentPart_->setGeometry(currentLeft, kBoxTop,
                              std::max(0, bxPartOptions_->x() - bxBillOptions_->x() - currentLeft), kBoxHeight);
  const int paneTop = previewExpanded_ ? kPaneTopExpanded : kPaneTopCollapsed;
  const int paneHeight = std::max(0, height - oFooterBar::kHeight - paneTop);
  // The pane keeps its 2000 pixels and hangs over both edges of a smaller window. At a width of
  // 784 its left is -608, which puts the preview widget at -608 + 638 = 30, with 30 pixels left
  // over on the right as well.
  pctPreview_->setGeometry((width - kPaneWidth) / 2, paneTop, kPaneWidth, paneHeight);
  const int gridHeight = std::max(0, paneHeight - 1);
  if (previewWidget_) previewWidget_->setGeometry(kGridLeft, 1, kGridWidth, gridHeight);
  lblPreviewStatus_->adjustSize();
  lblPreviewStatus_->setGeometry(kGridLeft, std::max(0, (paneHeight - lblPreviewStatus_->height()) / 2),
                                 kGridWidth, lblPreviewStatus_->height());
  const int udLeft = kGridLeft + kGridWidth + 1;
  udExpand_->setGeometry(udLeft, 0, 17, 13);
  udCollapse_->setGeometry(udLeft, 13, 17, 13);
  // Puts the pane beneath the option boxes. ExpandPreview therefore raises it after calling this,
  // not before.
  pctPreview_->lower();
  LayoutCurrentPart();
  update();
}

void frmMain::LayoutCurrentPart() {
  // Repeats the selector's left margin on its right: a box of 206 pixels gives 206 - 2 * 8 = 190.
  // The frame's Resize signal calls this too, so both controls follow a change of the box alone.
  const int width = std::max(0, bxCurrentPart_->width() - 2 * cmbPart_->x());
  cmbPart_->resize(width, cmbPart_->height());
  if (auto* setup = Button(QStringLiteral("cmdPartSetup"))) setup->resize(width, setup->height());
}

// The flag is set before the layout because LayoutWindow reads it to choose the pane's top.
void frmMain::ExpandPreview(bool expanded) {
  previewExpanded_ = expanded;
  LayoutWindow();
  if (expanded) pctPreview_->raise();
}

// Swaps the widget shown in the pane; null leaves the pane without one. The earlier widget is
// hidden, not deleted, and eventFilter stops treating it as the preview because it compares with
// previewWidget_.
void frmMain::SetPreviewWidget(QWidget* widget) {
  if (previewWidget_ && previewWidget_ != widget) previewWidget_->hide();
  previewWidget_ = widget;
  if (widget) {
    // setParent makes the pane the owner and also hides the widget, hence the show below.
    widget->setParent(pctPreview_);
    widget->installEventFilter(this);
    // A scroll area gets its mouse input on the viewport, so the filter is needed on both objects.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(this);
    widget->show();
    // A newly added child is stacked on top, so the two arrows are brought back above it.
    udExpand_->raise();
    udCollapse_->raise();
  }
  LayoutWindow();
}

// Puts a message in place of the preview widget until HidePreviewStatus brings it back. repaint()
// draws at once, so the text is seen even when the caller works on without returning to the event
// loop.
void frmMain::ShowPreviewStatus(const QString& text) {
  lblPreviewStatus_->setText(text);
  lblPreviewStatus_->show();
  if (previewWidget_) previewWidget_->hide();
  LayoutWindow();
  repaint();
}

void frmMain::HidePreviewStatus() {
  lblPreviewStatus_->hide();
  if (previewWidget_) previewWidget_->show();
  repaint();
}

// Supplies what the Preview menu runs. BuildMenus leaves those items disabled; a command given
// here enables them, and an empty one disables them again.
void frmMain::SetPreviewCommand(std::function<void(PreviewKind)> command) {
  previewCommand_ = std::move(command);
  for (const PreviewKindRow& row : PreviewKinds())
    Action(QString::fromLatin1(row.menuName))->setEnabled(static_cast<bool>(previewCommand_));
}

// The kind is remembered before the command is checked, so the next refresh by Form_Activate uses
// it even when no command has been set.
void frmMain::RunPreview(PreviewKind kind) {
  previewType_ = kind;
  if (!previewCommand_) return;
  BusyScope busy(*this);
  previewCommand_(kind);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the preview opens the Preview menu where it was made.
  const auto* area = qobject_cast<QAbstractScrollArea*>(previewWidget_);
  const bool onPreview = previewWidget_ && (watched == previewWidget_ || (area && watched == area->viewport()));
  if (onPreview && event->type() == QEvent::ContextMenu) {
    mnuPreview_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- menus

QAction* frmMain::AddAction(QMenu* menu, const QString& name, const QString& caption,
                            const QKeySequence& shortcut, std::function<void()> handler) {
  // An empty handler gives an item that does nothing by itself, as with Export to Word and Search
  // Preview, which BuildMenus then disables. The name is the key for Action(), so a name used
  // twice would replace the earlier entry.
  auto* action = menu->addAction(caption);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  if (handler) connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  actions_[name] = action;
  return action;
}

// Looks the name up among the actions and the buttons and skips whichever is absent. A menu name
// finds no button, so BuildMenus switches off the matching button separately.
void frmMain::DisableUntilBuilt(const QString& name) {
  if (auto* action = Action(name)) action->setEnabled(false);
  if (auto* button = Button(name)) button->Enabled(false);
}

// Builds the menus, then ties the option buttons to their items and settles which commands start
// enabled. Buttons and dialog registrations must already be in place.
void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  AddAction(file, QStringLiteral("mnuNew"), QStringLiteral("New"), QKeySequence(QStringLiteral("Ctrl+N")),
            [this] { mnuNew_Click(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("mnuNewFromTemplate"), QStringLiteral("New From Template..."), {},
            [this] { mnuNewFromTemplate_Click(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("mnuOpen"), QStringLiteral("Open..."), QKeySequence(QStringLiteral("Ctrl+O")),
            [this] { mnuOpen_Click(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("mnuSave"), QStringLiteral("Save"), QKeySequence(QStringLiteral("Ctrl+S")),
            [this] { mnuSave_Click(); });
  AddAction(file, QStringLiteral("mnuSaveAs"), QStringLiteral("Save As..."), {}, [this] { mnuSaveAs_Click(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("mnuExportToWord"), QStringLiteral("Export to Word..."),
            QKeySequence(QStringLiteral("Ctrl+W")), {});
  file->addSeparator();
  QMenu* cl1 = file->addMenu(QStringLiteral("Quorvel CL1"));
  cl1->setObjectName(QStringLiteral("mnuQuorvelCL1"));
  AddAction(cl1, QStringLiteral("mnuExportCL1"), QStringLiteral("Export CL1 File..."), {},
            [this] { mnuExportCL1_Click(); });
  AddAction(cl1, QStringLiteral("mnuImportCL1"), QStringLiteral("Import CL1 File..."), {},
            [this] { mnuImportCL1_Click(); });
  file->addSeparator();
  AddAction(file, QStringLiteral("mnuExit"), QStringLiteral("Exit"), QKeySequence(QStringLiteral("Ctrl+Q")),
            [this] { close(); });

  QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
  tools->setObjectName(QStringLiteral("mnuTools"));
  AddAction(tools, QStringLiteral("mnuSolicitorsDatabase"), QStringLiteral("Solicitors' Database"),
            QKeySequence(QStringLiteral("Ctrl+D")), [this] {
              frmSolicitors dialog;
              ShowModal(dialog);
              Form_Activate();
            });
  AddAction(tools, QStringLiteral("mnuPreferences"), QStringLiteral("Preferences"),
            QKeySequence(QStringLiteral("Ctrl+P")), [this] {
              frmPreferences dialog;
              ShowModal(dialog);
              Form_Activate();
            });
  tools->addSeparator();
  AddAction(tools, QStringLiteral("mnuAutoSetSchedules"), QStringLiteral("Auto-set Schedules"), {}, [this] {
    frmAutoSetSchedules dialog;
    ShowModal(dialog);
    Form_Activate();
  });
  AddAction(tools, QStringLiteral("mnuCheckForBlankItems"), QStringLiteral("Check For Blank Time / Values"), {},
            [] {
              if (const auto& bill = CurrentBill()) CheckForBlankItems(*bill);
            });
  tools->addSeparator();
  AddAction(tools, QStringLiteral("mnuActivityLog"), QStringLiteral("View Activity Log"), {},
            [this] { ShowActivityLog(); });
  tools->addSeparator();
  AddAction(tools, QStringLiteral("mnuSearchPreview"), QStringLiteral("Search Preview"),
            QKeySequence(QStringLiteral("Ctrl+R")), {});

  mnuPreview_ = bar->addMenu(QStringLiteral("Preview"));
  mnuPreview_->setObjectName(QStringLiteral("mnuPreview"));
  for (const PreviewKindRow& row : PreviewKinds()) {
    if (row.startsGroup) mnuPreview_->addSeparator();
    // The kind is copied into the handler, which therefore does not depend on the table row after
    // the loop.
    AddAction(mnuPreview_, QString::fromLatin1(row.menuName), QString::fromLatin1(row.caption),
              row.shortcut ? QKeySequence(QString::fromLatin1(row.shortcut)) : QKeySequence(),
              [this, kind = row.kind] { RunPreview(kind); });
  }
  mnuPreview_->addSeparator();
  QMenu* jumpTo = mnuPreview_->addMenu(QStringLiteral("Jump To"));
  jumpTo->setObjectName(QStringLiteral("mnuPreviewJumpTo"));
  // A submenu does not go through AddAction, so its action is entered by hand; without this
  // Action() and DisableUntilBuilt would not find it.
  actions_[QStringLiteral("mnuPreviewJumpTo")] = jumpTo->menuAction();
  jumpTo->menuAction()->setObjectName(QStringLiteral("mnuPreviewJumpTo"));
  auto* none = jumpTo->addAction(QStringLiteral("No items available"));
  none->setEnabled(false);

  QMenu* bill = bar->addMenu(QStringLiteral("Bill"));
  bill->setObjectName(QStringLiteral("mnuBill"));
  AddAction(bill, QStringLiteral("mnuBillSetup"), QStringLiteral("Bill Setup"), QKeySequence(Qt::Key_F2), [this] {
    frmBillSetup dialog;
    dialog.ShowModal();
    Form_Activate();
  });
  bill->addSeparator();
  AddAction(bill, QStringLiteral("mnuFrontAndBackSheets"), QStringLiteral("Front and Back Sheets"), {},
            [this] { ShowFrontSheetSetup(); });
  AddAction(bill, QStringLiteral("mnuNarrative"), QStringLiteral("Narrative"), QKeySequence(Qt::Key_F3),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::Narrative); });
  AddAction(bill, QStringLiteral("mnuFeeEarnersAndRates"), QStringLiteral("Fee Earners and Rates"),
            QKeySequence(Qt::Key_F4), [this] { ShowSetUpDialog<frmFeeEarnerGroups>(); });
  AddAction(bill, QStringLiteral("mnuCounsel"), QStringLiteral("Counsel"), QKeySequence(Qt::Key_F5),
            [this] { ShowSetUpDialog<frmCounsel>(); });
  AddAction(bill, QStringLiteral("mnuCourtForms"), QStringLiteral("Court Forms"), {}, [this] { ShowCourtForms(); });

  QMenu* part = bar->addMenu(QStringLiteral("Part"));
  part->setObjectName(QStringLiteral("mnuPart"));
  AddAction(part, QStringLiteral("mnuChronology"), QStringLiteral("Chronology"), QKeySequence(Qt::Key_F6),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::Chronology); });
  AddAction(part, QStringLiteral("mnuParties"), QStringLiteral("Parties"), QKeySequence(Qt::Key_F7),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::Parties); });
  AddAction(part, QStringLiteral("mnuDocuments"), QStringLiteral("Documents"), QKeySequence(Qt::Key_F8),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::Documents); });
  part->addSeparator();
  AddAction(part, QStringLiteral("mnuOtherDibs"), QStringLiteral("Other Dibs"), QKeySequence(Qt::Key_F9),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::OtherDisbursements); });
  AddAction(part, QStringLiteral("mnuOtherWork"), QStringLiteral("Other Work"), QKeySequence(Qt::Key_F11),
            [this] { ShowCaseWorkDialog(CaseWorkDialog::OtherWork); });
  part->addSeparator();
  AddAction(part, QStringLiteral("mnuPartSetup"), QStringLiteral("Part Setup"), QKeySequence(Qt::Key_F12), [this] {
    // The part selector then makes a part added by the dialog current.
    RecordPartUniqueIDs();
    frmPartSetup dialog;
    dialog.ShowModal();
    Form_Activate();
  });
  mnuSelectPartParent_ = part->addMenu(QStringLiteral("Select Part"));
  mnuSelectPartParent_->setObjectName(QStringLiteral("mnuSelectPartParent"));
  // The shortcuts run from Ctrl+F1 to Ctrl+F9, so n = 3 is Ctrl+F3. LoadPartSelector later
  // replaces the captions with the parts' descriptions and hides items from the second on that
  // have no part.
  for (int n = 1; n <= 9; ++n) {
    AddAction(mnuSelectPartParent_, QStringLiteral("mnuSelectPart%1").arg(n), QStringLiteral("Part %1").arg(n),
              QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_F1 + n - 1)), [this, n] { SelectPart(n); });
  }

  QMenu* help = bar->addMenu(QStringLiteral("Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  AddAction(help, QStringLiteral("mnuUserGuide"), QStringLiteral("User Guide"), {},
            [this] { OpenDocumentation("Quorvel Pro User Guide.pdf"); });
  AddAction(help, QStringLiteral("mnuKeyboardShortcuts"), QStringLiteral("Keyboard Shortcuts List"), {},
            [this] { OpenDocumentation("Quorvel Pro Keyboard Shortcuts.pdf"); });
  AddAction(help, QStringLiteral("mnuTimeSavingGuide"), QStringLiteral("Time Saving Guide"), {},
            [this] { OpenDocumentation("Quorvel Pro Time Saving Guide.pdf"); });
  AddAction(help, QStringLiteral("mnuPrecedentHHBCompletion"), QStringLiteral("Precedent H Completion"), {},
            [this] { OpenDocumentation("Quorvel Pro Precedent H and HB Completion.pdf"); });
  help->addSeparator();
  AddAction(help, QStringLiteral("mnuMakeASuggestion"), QStringLiteral("Make a Suggestion"), {},
            [] { ShellExecuteOpen(CompanyInfo("ciSuggestionURL")); });
  help->addSeparator();
  AddAction(help, QStringLiteral("mnuAbout"), QStringLiteral("About Quorvel Pro"), {}, [this] { ShowAbout(); });

  // The option buttons run their menu items.
  const std::pair<const char*, const char*> buttonItems[] = {
      {"cmdBillSetup", "mnuBillSetup"},       {"cmdFrontSheets", "mnuFrontAndBackSheets"},
      {"cmdNarrative", "mnuNarrative"},       {"cmdFeeEarnerGroups", "mnuFeeEarnersAndRates"},
      {"cmdCounsel", "mnuCounsel"},           {"cmdCourtForms", "mnuCourtForms"},
      {"cmdChronology", "mnuChronology"},     {"cmdParties", "mnuParties"},
      {"cmdDisbursements", "mnuOtherDibs"},   {"cmdDocuments", "mnuDocuments"},
      {"cmdOtherWork", "mnuOtherWork"},       {"cmdPartSetup", "mnuPartSetup"}};
  for (const auto& [buttonName, itemName] : buttonItems) {
    QAction* item = Action(QString::fromLatin1(itemName));
    oCustomButton* button = Button(QString::fromLatin1(buttonName));
    // Going through the item gives the button and the menu one handler, and an item that is
    // disabled later stops its button too.
    connect(button, &oCustomButton::Click, item, [item] {
      if (item->isEnabled()) item->trigger();
    });
    // A case-work command whose dialog is not registered (as in a window
    // made for a test) is shown disabled rather than doing nothing.
    const std::string_view built = itemName;
    // These four open their dialogs directly rather than through the registered case-work dialogs,
    // so they stay enabled.
    if (built == "mnuBillSetup" || built == "mnuPartSetup" || built == "mnuCourtForms" ||
        built == "mnuFrontAndBackSheets")
      continue;
    if (const auto kind = CaseWorkDialogOfItem(built); kind && CaseWorkDialogRegistered(*kind)) continue;
    DisableUntilBuilt(QString::fromLatin1(itemName));
    button->Enabled(false);
  }
  // The loop above has just disabled these two commands, as they are not case-work items, so they
  // are enabled again here. Both name forms are tried against both maps; a menu name matches an
  // action and a cmd name a button.
  for (const char* name : {"mnuFeeEarnersAndRates", "cmdFeeEarnerGroups", "mnuCounsel", "cmdCounsel"}) {
    if (QAction* item = Action(QString::fromLatin1(name))) item->setEnabled(true);
    if (oCustomButton* button = Button(QString::fromLatin1(name))) button->Enabled(true);
  }
  for (const char* name : {"mnuExportToWord", "mnuSearchPreview", "mnuPreviewJumpTo"})
    DisableUntilBuilt(QString::fromLatin1(name));
  // SetPreviewCommand enables these once there is a command to run.
  for (const PreviewKindRow& row : PreviewKinds()) DisableUntilBuilt(QString::fromLatin1(row.menuName));
}

// Gives null for an unknown name. LoadPartSelector uses the result unchecked and relies on
// BuildMenus having added its nine part items.
QAction* frmMain::Action(const QString& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

oCustomButton* frmMain::Button(const QString& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

void frmMain::OpenDocumentation(const std::string& fileName) {
  // A guide not installed beside the program opens nothing, without a word.
  const std::string path = ProgramContext::Current().ProgramFolder + "/Documentation/" + fileName;
  if (!QFileInfo(QString::fromStdString(path)).isFile()) return;
  ShellExecuteOpen(path);
}

void frmMain::ShowActivityLog() {
  if (!CurrentBill()) return;
  frmActivityLog dialog;
  ShowModal(dialog);
  Form_Activate();
}

void frmMain::ShowFrontSheetSetup() {
  if (!CurrentBill()) return;
  frmFrontSheetSetup dialog;
  ShowModal(dialog);
  Form_Activate();
}

void frmMain::ShowCourtForms() {
  if (!CurrentBill()) return;
  frmCourtForms dialog;
  ShowModal(dialog);
  Form_Activate();
}

// The uses in BuildMenus are in this same file, so the template's body need not be in the header.
template <class Dialog>
void frmMain::ShowSetUpDialog() {
  if (!CurrentBill()) return;
  Dialog dialog;
  ShowModal(dialog);
  Form_Activate();
}

// Opens a case-work dialog if a bill is open and, where the dialog names a section,
// EnsureBillContainsFeeEarners agrees; an empty section skips that check. The window is asked for
// after the checks, so a refusal leaves nothing to release. The release waits until the modal
// chain has returned, since the windows are in use until then.
void frmMain::ShowCaseWorkDialog(CaseWorkDialog which) {
  if (!CurrentBill()) return;
  const std::string section = CaseWorkDialogSection(which);
  if (!section.empty() && !EnsureBillContainsFeeEarners(section)) return;
  IModalDialog* first = CaseWorkDialogWindow(which);
  if (!first) return;
  ShowModalChain(*first);
  ReleaseCaseWorkDialogs();
  Form_Activate();
}

void frmMain::ShowAbout() {
  frmAbout dialog;
  ShowModal(dialog);
}

// ---------------------------------------------------------------- refreshes

bool frmMain::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate) {
    // An activation in the middle of a preview or a save (a message box
    // closed, events let through by the progress display) waits for its end.
    if (timerGate_->IsClosed()) {
      activationPending_ = true;
    } else {
      Form_Activate();
    }
  }
  return handled;
}

// Refreshes the header, title and clock without the part selector or the preview, which
// Form_Activate adds. A modified bill that has no path yet shows as "New RE1 File*". The two
// captions are set only when they differ.
void frmMain::UpdateInfo() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  QString sub = bill->path().empty() ? QStringLiteral("New RE1 File") : QString::fromStdString(bill->path());
  if (IsBillModified()) sub += QStringLiteral("*");
  if (oHeader_->SubCaption() != sub) oHeader_->SubCaption(sub);
  const QString caption = ProgramCaption(*bill);
  if (windowTitle() != caption) setWindowTitle(caption);
  oFooter_->TimeSpentTimer()->TimeSpent(QString::fromStdString(bill->TimeSpent()));
}

// Brings the whole window in line with the current bill. activating_ turns away a second call made
// while the first is under way, such as one caused by events that the preview refresh lets
// through.
void frmMain::Form_Activate() {
  if (activating_ || !CurrentBill()) return;
  activating_ = true;
  UpdateInfo();
  LoadPartSelector();
  const auto& bill = CurrentBill();
  // Selects a part that has appeared since the identifiers were last recorded. With A and B known
  // and A, B, C in the bill, i = 2 is new and the entry holding 3 is chosen; with several new ones
  // the last wins. Before the first recording there is nothing to compare with, so no part counts
  // as new.
  if (knownPartUniqueIDs_) {
    const auto& parts = bill->PartsCollection();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (!knownPartUniqueIDs_->count(parts[i]->UniqueID()))
        ComboboxSelectByItemData(cmbPart_, static_cast<long>(i + 1));
    }
  }
  const auto& preferences = PreferencesDatabase();
  const bool backup = preferences && preferences->AutoBackup();
  // start() on a running timer begins its interval afresh, so without the test frequent
  // activations would keep putting off the tick.
  if (backup && !tmrAutoBackup_->isActive()) tmrAutoBackup_->start();
  if (!backup) tmrAutoBackup_->stop();
  // Must follow the comparison above; recorded earlier, the new part would already be known and
  // would not be selected.
  RecordPartUniqueIDs();
  oFooter_->UpdateInfo();
  // An activation that arrives during this refresh is noted as pending. When the scope ends,
  // EndBusy calls Form_Activate, which returns at once because activating_ is still set, so a
  // refresh cannot set off another without end.
  if (refreshPreview_) {
    BusyScope busy(*this);
    refreshPreview_(previewType_);
  }
  activating_ = false;
}

// Without a bill an empty set is recorded, which differs from no recording at all: parts that turn
// up after it count as new.
void frmMain::RecordPartUniqueIDs() {
  std::set<std::string> ids;
  if (const auto& bill = CurrentBill())
    for (const auto& part : bill->PartsCollection()) ids.insert(part->UniqueID());
  knownPartUniqueIDs_ = std::move(ids);
}

// Refills the selector and the Select Part menu, then selects an entry so that CurrentPart() is
// set again. What is kept is the position in the list, not the part: position 4 of a list that now
// has three entries falls back to 0.
void frmMain::LoadPartSelector() {
  const auto& bill = CurrentBill();
  const int kept = cmbPart_->currentIndex();
  {
    // clear and addItem change the current index, and without the block PartSelected would set
    // CurrentPart() from a half-filled list.
    QSignalBlocker block(cmbPart_);
    cmbPart_->clear();
    // Starts at 2, so the first item stays visible even when there are no parts.
    for (int n = 2; n <= 9; ++n) Action(QStringLiteral("mnuSelectPart%1").arg(n))->setVisible(false);
    if (bill) {
      // The parts in the user's order; each entry keeps the part's place in
      // the bill's collection.
      const auto& collection = bill->PartsCollection();
      // Maps a part to its place in the collection, counted from 1. For a collection A, B, C shown
      // in the order C, A, B the entries carry 3, 1, 2. A part missing from the collection would
      // get 0, which PartSelected does not accept.
      std::map<const clsPROPart*, long> places;
      for (std::size_t i = 0; i < collection.size(); ++i) places[collection[i].get()] = static_cast<long>(i + 1);
      int n = 0;
      for (const auto& part : bill->PartsList().InUserOrder()) {
        ++n;
        const std::string text = GetPartDescription(*part, true);
        cmbPart_->addItem(QString::fromStdString(text), QVariant::fromValue<qlonglong>(places[part.get()]));
        // Parts after the ninth have no menu item and are reached through the selector alone.
        if (n <= 9) {
          QAction* item = Action(QStringLiteral("mnuSelectPart%1").arg(n));
          item->setText(QString::fromStdString(TrimToLength(text, 30)));
          item->setVisible(true);
        }
      }
    }
    // Done while signals are still blocked, so that the selection at the end is a change of index
    // even when it returns to the same position. Otherwise no signal would come and PartSelected
    // would not run.
    cmbPart_->setCurrentIndex(-1);
  }
  // PartSelected does nothing for an empty list, so the current part is cleared here; it would
  // otherwise still be one from before.
  if (cmbPart_->count() == 0) {
    CurrentPart() = nullptr;
    return;
  }
  cmbPart_->setCurrentIndex(kept > -1 && kept < cmbPart_->count() ? kept : 0);
}

// Takes the position in the user's order, counted from 1. A number beyond the list, such as
// Ctrl+F5 with three parts, is ignored.
void frmMain::SelectPart(int n) {
  if (n >= 1 && n <= cmbPart_->count()) cmbPart_->setCurrentIndex(n - 1);
}

void frmMain::PartSelected() {
  // Turns the selected entry into the current part by the place stored with it, not by its
  // position, as the list is in the user's order. A place outside the collection leaves the
  // current part as it was.
  const auto& bill = CurrentBill();
  const int index = cmbPart_->currentIndex();
  if (!bill || index < 0) return;
  const long place = cmbPart_->itemData(index).toLongLong();
  if (place >= 1 && place <= static_cast<long>(bill->PartsCollection().size()))
    CurrentPart() = bill->Part(place);
  oFooter_->UpdateInfo();
}

// ---------------------------------------------------------------- file commands

void frmMain::InstallFileCommandHooks() {
  // Gives the file commands their ways back into this window. The hooks capture this, and
  // fileHooks_ holds them until the destructor resets it.
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [this] { return ShowSaveAsDialog(); };
  hooks.RefreshMainWindow = [this] { Form_Activate(); };
  hooks.LetGoOfBill = [this] {
    if (clearPreview_) clearPreview_();
  };
  hooks.StopTimeSpentClock = [this] { oFooter_->TimeSpentTimer()->StopTimer(); };
  // The defaults are offered only if a preferences database exists now; the hooks then fetch it
  // anew at each call rather than holding on to this one.
  if (PreferencesDatabase()) {
    hooks.DefaultMainItemHeader = [] { return PreferencesDatabase()->DefaultMainItemHeader(); };
    hooks.DefaultVATRate = [] { return PreferencesDatabase()->DefaultVATRate(); };
  }
  fileHooks_ = std::make_unique<ScopedFileCommandHooks>(std::move(hooks));
}

void frmMain::LoadStartingBill(const QString& commandLine) {
  DeleteOldBackups();
  QString path = commandLine;
  // Quotation marks are removed wherever they stand. If nothing is left, a new bill is started; a
  // relative path is resolved against the working folder.
  path.remove(QLatin1Char('"'));
  if (path.isEmpty()) {
    mnuNew_Click();
  } else {
    // Set before loading, because the refresh that comes with opening previews whatever kind
    // previewType_ holds.
    previewType_ = PreviewKind::FrontSheet;
    // Opening refreshes the window itself, once.
    LoadBillFile(QFileInfo(path).absoluteFilePath().toStdString());
    RunPreview(PreviewKind::FrontSheet);
  }
  ExpandPreview(false);
}

void frmMain::SetUpFileDialog(QFileDialog& dialog, bool save) {
  dialog.setNameFilter(QStringLiteral("Quorvel Pro Files (*.re1)"));
  // A name typed without an extension gets this one: "bill" becomes "bill.re1".
  dialog.setDefaultSuffix(QStringLiteral("re1"));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is the program's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
}

// Gives the chosen path, or an empty string when the user cancels. A fileChooser_ that has been
// set answers in place of the dialog; setUp is what makes the same code serve both kinds of file.
QString frmMain::ChooseFile(bool save, void (*setUp)(QFileDialog&, bool)) {
  if (fileChooser_) return fileChooser_(save);
  QFileDialog dialog(this);
  setUp(dialog, save);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void frmMain::SetUpCL1FileDialog(QFileDialog& dialog, bool save) {
  // The common settings come first, as they set the .re1 filter and suffix that the next two lines
  // replace.
  SetUpFileDialog(dialog, save);
  dialog.setNameFilter(QStringLiteral("Quorvel CL1 Files (*.cl1)"));
  dialog.setDefaultSuffix(QStringLiteral("cl1"));
}

void frmMain::mnuExportCL1_Click() {
  WriteLog("Begin CL1 Export");
  claimForm_ = std::make_shared<clsCL1Form>();
  CL1ExportIdMap map;
  const QString name = ChooseFile(true, &frmMain::SetUpCL1FileDialog);
  if (name.isEmpty()) return;
  const std::string path = name.toStdString();
  // ConfirmOverwrite fills this in, and it goes on to the export together with the path it was
  // given for.
  WhatWasAgreed agreed;
  if (!ConfirmOverwrite(path, &agreed)) return;
  {
    BusyScope busy(*this);
    ExportCL1File(*CurrentBill(), path, *claimForm_, map, &agreed);
  }
  Form_Activate();
}

void frmMain::ImportCL1() {
  {
    // A refusal returns from inside the scope, which ends the busy state on the way out, before
    // the file dialog would open.
    BusyScope busy(*this);
    if (!ConfirmSaveChanges()) return;
  }
  WriteLog("Begin CL1 Import");
  const QString name = ChooseFile(false, &frmMain::SetUpCL1FileDialog);
  if (name.isEmpty()) return;
  CL1ImportIdMap map;
  claimForm_ = std::make_shared<clsCL1Form>();
  // The import receives a function that makes the bill rather than a bill, so the current one is
  // not replaced before ImportCL1File calls it.
  const auto newBill = [] {
    NewBill(true);
    return CurrentBill();
  };
  bool imported = false;
  {
    BusyScope busy(*this);
    imported = ImportCL1File(name.toStdString(), newBill, *claimForm_, map);
  }
  // A failed import leaves the clock running and skips the refresh.
  if (!imported) return;
  oFooter_->TimeSpentTimer()->StopTimer();
  Form_Activate();
  WriteLog("End CL1 Import");
}

// The front sheet is what a refresh during the import shows; the bill preview follows at the end.
// ImportCL1 returns nothing, so this also happens after a cancel.
void frmMain::mnuImportCL1_Click() {
  previewType_ = PreviewKind::FrontSheet;
  ImportCL1();
  UpdateInfo();
  RunPreview(PreviewKind::Bill);
}

// Returns false on a cancel or a refused overwrite, before the bill has been touched. The path and
// what was agreed about replacing the file are stored together, for the save that follows.
bool frmMain::ShowSaveAsDialog() {
  const QString name = ChooseFile(true);
  if (name.isEmpty()) return false;
  const std::string path = name.toStdString();
  WhatWasAgreed agreed;
  if (!ConfirmOverwrite(path, &agreed)) return false;
  CurrentBill()->path(path);
  CurrentBill()->AgreedToReplace(std::move(agreed));
  return true;
}

void frmMain::mnuNew_Click() {
  // Chosen before the bill is made, so that a refresh set off by NewBill already shows the front
  // sheet.
  previewType_ = PreviewKind::FrontSheet;
  {
    BusyScope busy(*this);
    NewBill(false);
  }
  UpdateInfo();
  RunPreview(PreviewKind::FrontSheet);
}

// Opens a chosen file after the question about unsaved changes. A refusal there ends it without a
// refresh, while a cancelled file dialog refreshes the window.
void frmMain::OpenBill(bool fromTemplate) {
  {
    BusyScope busy(*this);
    if (!ConfirmSaveChanges()) return;
  }
  const QString name = ChooseFile(false);
  if (name.isEmpty()) {
    Form_Activate();
    return;
  }
  // Opening refreshes the window itself, once.
  LoadBillFile(name.toStdString());
  // A bill made from a template is a new bill: the template's file is not
  // its own to be saved into.
  if (fromTemplate) {
    CurrentBill()->path("");
    CurrentBill()->ForgetTheFileRead();
  }
  if (clearPreview_) clearPreview_();
  oFooter_->TimeSpentTimer()->StopTimer();
}

void frmMain::mnuNewFromTemplate_Click() {
  previewType_ = PreviewKind::FrontSheet;
  OpenBill(true);
  // OpenBill clears the path after loading has refreshed the window, so the header is updated
  // again to show "New RE1 File" instead of the template's path.
  UpdateInfo();
  RunPreview(PreviewKind::FrontSheet);
}

void frmMain::mnuOpen_Click() {
  previewType_ = PreviewKind::FrontSheet;
  OpenBill(false);
  UpdateInfo();
  RunPreview(PreviewKind::FrontSheet);
}

void frmMain::mnuSave_Click() {
  {
    BusyScope busy(*this);
    SaveBill(false);
  }
  UpdateInfo();
}

void frmMain::mnuSaveAs_Click() {
  {
    BusyScope busy(*this);
    SaveBill(true);
  }
  // Shows the path chosen in the dialog and the modified mark as they stand after the save.
  UpdateInfo();
}

// ---------------------------------------------------------------- busy work

void frmMain::BeginBusy() { timerGate_->Close(); }

bool frmMain::Busy() const { return timerGate_->IsClosed(); }

// Scopes nest, so only the end of the outermost one gets past the test below. Open runs the held
// timer actions first; the postponed activation comes after them.
void frmMain::EndBusy() {
  timerGate_->Open();
  if (!timerGate_->IsClosed() && activationPending_) {
    // Cleared before the call, because the preview refresh in Form_Activate has a busy scope of
    // its own and comes back here; with the flag still set it would ask for the activation again.
    activationPending_ = false;
    Form_Activate();
  }
}

// ---------------------------------------------------------------- backups

void frmMain::tmrAutoBackup_Timer() {
  // The first tick only sets the stamp, so no backup is made straight after the start. Later ticks
  // return until 600 seconds have gone by: with a stamp of 10:00:05, the tick at 10:10:05 gives
  // exactly 600 and saves.
  IPlatform* platform = ProgramContext::Current().Platform;
  if (!platform) return;
  const LocalDateTime now = platform->Now();
  if (lastBackupStamp_) {
    if (SecondsOf(now) - SecondsOf(*lastBackupStamp_) < kBackupSeconds) return;
    AutoSave();
    UpdateInfo();
  }
  // Takes the time read at the start of the tick, so the time spent saving counts towards the next
  // interval.
  lastBackupStamp_ = now;
}

// ---------------------------------------------------------------- shut-down

void frmMain::closeEvent(QCloseEvent* event) {
  // The question about unsaved changes is asked inside a busy scope, so ticks and activations wait
  // until it is answered. If the answer is not to go on, the event is ignored and the window stays
  // open.
  bool go = false;
  {
    BusyScope busy(*this);
    go = ConfirmSaveChanges();
  }
  if (!go) {
    event->ignore();
    UpdateInfo();
    return;
  }
  WriteLog("Program Ended\r\n" + std::string(110, '#'));
  event->accept();
  // Runs last, when the close has been accepted and the log has its final entry.
  if (endProgram_) endProgram_();
}

}  // namespace qv
