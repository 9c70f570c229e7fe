/*
 * Lets the user choose documents, a folder and a template style, and runs the export to Word. The
 * boxes are built from the ExportBoxes table and kept in boxes_ by their ExportBox value, so
 * loading, reading and enabling them all walk the same table. Form_Load copies the bill's stored
 * choices into the controls, Export runs with what the controls show, and Close writes the ticks
 * back. The folder is the exception: SetExportFolder stores it in the bill at once.
 */
#include "dialogs/frmExportToWord.h"

#include <QFrame>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/ProgramBill.h"
#include "controls/ShortenedLineEdit.h"
#include "controls/oCheckBox.h"
#include "controls/oFrame.h"
#include "model/entities/clsPROBill.h"
#include "services/mdGetFolder.h"
#include "services/mdLog.h"
#include "services/mdSetProgress.h"
#include "services/mdShellExecute.h"

namespace qv {
namespace {

// The layout, in twips.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 6960;
constexpr int kDocumentsTop = 1320;
constexpr int kRowPitch = 465;
constexpr int kFirstRow = 360;
// Room for eight rows: 360 + 8 * 465 + 60 = 4140. The positions below follow from it, the settings
// frame at 1320 + 4140 + 120 = 5580 and the buttons at 5580 + 1140 + 120 = 6840, so a ninth row
// needs just the 8 changed.
constexpr int kDocumentsHeight = kFirstRow + 8 * kRowPitch + 60;
constexpr int kSettingsTop = kDocumentsTop + kDocumentsHeight + 120;
constexpr int kSettingsHeight = 1140;
constexpr int kButtonsTop = kSettingsTop + kSettingsHeight + 120;
constexpr int kTickWidth = 255;
// Where the ticks of the three places of a row stand; their labels end
// just before. The window is wider than its first design so that the
// labels fit in the wider faces of this platform, and a label of the third
// place stands clear of the tick before it.
constexpr int kWindowWidth = kFrameWidth + 240;
// Indexed by place together with kLabelWidth, so a row can hold at most three boxes. A label
// reaches left from its tick by its width: the second starts near 4560 - 2250 = 2310, clear of the
// first tick's end at 1920 + 255 = 2175.
constexpr int kTickLeft[] = {1920, 4560, 6600};
constexpr int kLabelWidth[] = {1800, 2250, 1560};

}  // namespace

// The engine is kept by reference and must outlive the dialog; the writers are moved in and owned.
frmExportToWord::frmExportToWord(GenerationEngine& engine, WordWriters writers, QWidget* parent)
    : frmCaseWorkForm(QStringLiteral("frmExportToWord"), QStringLiteral("Export to Word"), kWindowWidth,
                      kButtonsTop + 495 + 120, parent),
      engine_(engine),
      writers_(std::move(writers)) {
  SetHeader(QStringLiteral("Export to Word"), QStringLiteral("Send your choice of documents to a Word Document"), 23);
  oFrame* bxGeneral = AddFrame(Body(), QStringLiteral("bxGeneral"), QStringLiteral("Documents to Export"),
                               kFrameLeft, kDocumentsTop, kFrameWidth, kDocumentsHeight);
  int row = 0;
  int place = 0;
  for (const ExportBoxRow& info : ExportBoxes()) {
    // Counts the boxes within a row and starts again at 0 when the row number changes, so boxes of
    // one row must stand next to each other in the table.
    place = info.row == row ? place + 1 : 0;
    row = info.row;
    const int top = kFirstRow + (row - 1) * kRowPitch;
    if (place == 0 && row >= 6) {
      // Thin grey lines part the lists from the documents above them.
      auto* line = new QFrame(bxGeneral);
      line->setObjectName(QStringLiteral("linRow%1").arg(row));
      line->setStyleSheet(QStringLiteral("background-color: #d4d4d4;"));
      Place(line, 120, top - 105, kFrameWidth - 240, 15);
    }
    auto* box = new oCheckBox(bxGeneral);
    box->setObjectName(QString::fromLatin1(info.control));
    Place(box, kTickLeft[place], top, kTickWidth, 255);
    AddLabel(bxGeneral, QString::fromLatin1(info.label), kTickLeft[place], top, kLabelWidth[place], 255);
    boxes_[static_cast<std::size_t>(info.box)] = box;
  }
  connect(Box(ExportBox::ListOfDibs), &oCheckBox::Click, this, [this](bool ticked) { ListOfDibsClicked(ticked); });
  // The two bases exclude each other. Each handler acts on ticking alone, so clearing the other
  // box does not bounce back.
  connect(Box(ExportBox::BasedOnBill), &oCheckBox::Click, this, [this](bool ticked) {
    if (ticked) Box(ExportBox::BasedOnEstimate)->Checked(false);
  });
  connect(Box(ExportBox::BasedOnEstimate), &oCheckBox::Click, this, [this](bool ticked) {
    if (ticked) Box(ExportBox::BasedOnBill)->Checked(false);
  });
  for (const ExportBoxRow& info : ExportBoxes())
    if (!ExportBoxAvailable(writers_, info.box)) Box(info.box)->Enabled(false);
  // The bases only matter for the List of Dibs, so they start disabled whatever the writers are,
  // and ListOfDibsClicked enables them.
  Box(ExportBox::BasedOnBill)->Enabled(false);
  Box(ExportBox::BasedOnEstimate)->Enabled(false);

  oFrame* bxSettings = AddFrame(Body(), QStringLiteral("bxSettings"), QStringLiteral("Export Settings"), kFrameLeft,
                                kSettingsTop, kFrameWidth, kSettingsHeight);
  // The folder may lie deep: the box shows a path too long for it shortened
  // in its middle, the folder's own name whole where it fits.
  txtExportPath_ = new ShortenedLineEdit(ShortenedLineEdit::Shortening::PathInTheMiddle, bxSettings);
  txtExportPath_->setObjectName(QStringLiteral("txtExportPath"));
  txtExportPath_->setReadOnly(true);
  Place(txtExportPath_, 1920, 360, 2760, 285);
  AddLabel(bxSettings, QStringLiteral("Export to:"), 1920, 360, 1800);
  AddButton(bxSettings, QStringLiteral("cmdExportPathBrowse"), QStringLiteral("Browse..."), 4800, 330,
            [this] { Browse(); }, 915, 345);
  AddButton(bxSettings, QStringLiteral("cmdOpenExportFolder"), QStringLiteral("Open"), 5835, 330,
            [this] { OpenFolder(); }, 735, 345);
  chkUseLinedTemplates_ = new oCheckBox(bxSettings);
  chkUseLinedTemplates_->setObjectName(QStringLiteral("chkUseLinedTemplates"));
  Place(chkUseLinedTemplates_, 1920, 780, kTickWidth, 255);
  AddLabel(bxSettings, QStringLiteral("Use Lined Templates:"), 1920, 780, 1800, 255);

  AddButton(Body(), QStringLiteral("cmdClose"), QStringLiteral("Close"), kWindowWidth - 2430, kButtonsTop, [this] { Close(); });
  AddButton(Body(), QStringLiteral("cmdExport"), QStringLiteral("Export"), kWindowWidth - 1215, kButtonsTop, [this] { Export(); });
}

void frmExportToWord::Form_Load() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  SetExportFolder(bill->ExportPath());
  const ExportTicks ticks = BillExportTicks(*bill);
  for (const ExportBoxRow& info : ExportBoxes())
    Box(info.box)->Checked(ticks[static_cast<std::size_t>(info.box)]);
  chkUseLinedTemplates_->Checked(bill->UseLinedTemplates());
}

void frmExportToWord::SetExportFolder(const std::string& folder) {
  // The box and the bill get the same normalised path, so what is shown is what is stored.
  // Form_Load comes through here too, so opening the dialog can already change the bill's path.
  const std::string shown = NormaliseExportFolder(folder);
  txtExportPath_->setText(QString::fromStdString(shown));
  if (const auto& bill = CurrentBill()) bill->ExportPath(shown);
}

// Ticking makes the bill the default basis. Unticking disables both bases but does not clear their
// ticks here.
void frmExportToWord::ListOfDibsClicked(bool ticked) {
  const bool available = ExportBoxAvailable(writers_, ExportBox::ListOfDibs);
  Box(ExportBox::BasedOnBill)->Enabled(ticked && available);
  Box(ExportBox::BasedOnEstimate)->Enabled(ticked && available);
  if (ticked) Box(ExportBox::BasedOnBill)->Checked(true);
}

ExportTicks frmExportToWord::Ticks() const {
  ExportTicks ticks{};
  for (const ExportBoxRow& info : ExportBoxes()) ticks[static_cast<std::size_t>(info.box)] = Box(info.box)->Checked();
  return ticks;
}

void frmExportToWord::Browse() {
  const std::string folder = GetFolder("Please select a folder to export to...");
  // An empty result means no folder was chosen, and the present one stays.
  if (!folder.empty()) SetExportFolder(folder);
}

void frmExportToWord::OpenFolder() {
  const std::string folder = txtExportPath_->text().toStdString();
  std::error_code error;
  // The overload with an error code reports a failed lookup as false instead of throwing, so a
  // folder that has vanished simply opens nothing.
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) ShellExecuteOpen(folder);
}

// Runs on the choices as they stand on screen, without storing the ticks in the bill.
void frmExportToWord::Export() {
  const auto& bill = CurrentBill();
  if (!bill) return;
  ExportToWordRun run;
  run.engine = &engine_;
  run.bill = bill;
  run.ticks = Ticks();
  run.folder = txtExportPath_->text().toStdString();
  run.useLinedTemplates = chkUseLinedTemplates_->Checked();
  // Copied, not moved, so the dialog can export again.
  run.writers = writers_;
  run.setEnabled = [this](bool enabled) { setEnabled(enabled); };
  // Cleared first, so that a run which throws leaves an empty outcome and not that of the run
  // before.
  lastOutcome_ = {};
  try {
    lastOutcome_ = RunExportToWord(run);
  } catch (const std::exception& error) {
    WriteLog(std::string("Word Export failed: ") + error.what());
  } catch (...) {
    WriteLog("Word Export failed");
  }
  // Whatever happened, the dialog can be used again.
  ResetProgress();
  setEnabled(true);
}

void frmExportToWord::Close() {
  if (const auto& bill = CurrentBill()) {
    // The controls must be read before Unload. The folder needs no storing here, as
    // SetExportFolder has already done it.
    WriteExportTicks(*bill, Ticks());
    bill->UseLinedTemplates(chkUseLinedTemplates_->Checked());
  }
  Unload();
}

}  // namespace qv
