#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "preview/mdPreviewKinds.h"
#include "services/ServiceInterfaces.h"

class QAction;
class QFileDialog;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace qv {

class clsCL1Form;
class oCustomButton;
class oFooterBar;
class oFrame;
class oHeaderBar;
class TimerGate;
class ScopedFileCommandHooks;
enum class CaseWorkDialog;

/// The program's one main window: the header with the bill's path, the bill
/// and part option buttons, the part selector, the preview pane, the footer
/// and the menus. It holds no bill data of its own: it re-reads the open
/// bill whenever it becomes active again.
///
/// The preview plugs in through SetPreviewWidget (the pane's grid),
/// PreviewCommand (runs a preview by its kind) and the Preview menu's
/// actions, one for each row of PreviewKinds, which stay disabled until a
/// command is set for them. The window alone keeps which preview is on
/// screen; the preview's commands and its refresh are told it.
class frmMain : public QMainWindow {
  Q_OBJECT

 public:
  /// Lets the user choose a file: a save dialog when `save`, else an open
  /// dialog; the empty text when cancelled.
  using FileChooser = std::function<QString(bool save)>;

  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // ------------------------------------------------------------ start-up
  /// Puts the window's services in force: the file commands' hooks (save
  /// dialog, refresh, clock, preference defaults). Done once the databases
  /// exist.
  void InstallFileCommandHooks();
  /// What start-up does after the databases exist: deletes old backups,
  /// then opens the bill of the command line (its text with every double
  /// quote removed) or starts a new one, and lowers the preview pane.
  void LoadStartingBill(const QString& commandLine);

  // ------------------------------------------------------------ refreshes
  /// Header sub-caption, window caption and footer clock.
  void UpdateInfo();
  /// Everything the window shows of the bill, after a dialog or a file
  /// command: UpdateInfo, the part selector (a newly added part becomes
  /// current), the backup timer and the preview on screen.
  void Form_Activate();
  void LoadPartSelector();
  void RecordPartUniqueIDs();
  /// Select Part item n (1 to 9): the selector's entry n - 1.
  void SelectPart(int n);

  // ------------------------------------------------------------ file menu
  void mnuNew_Click();
  void mnuNewFromTemplate_Click();
  void mnuOpen_Click();
  void mnuSave_Click();
  void mnuSaveAs_Click();
  /// Lets the user pick a ".re1" file and opens it; with fromTemplate the
  /// opened bill loses its path so that it is saved as a new file.
  void OpenBill(bool fromTemplate);
  /// The save dialog of the file commands: asks for a path (and before
  /// overwriting) and stores it in the bill; false when cancelled.
  bool ShowSaveAsDialog();
  /// Sets up a file dialog of the file commands: the bill filter, the
  /// default extension, and the program's own overwrite question.
  static void SetUpFileDialog(QFileDialog& dialog, bool save);
  /// File > Quorvel CL1: writes the bill as a claim form, or reads a claim
  /// form into a new bill (then shows the bill's preview).
  void mnuExportCL1_Click();
  void mnuImportCL1_Click();
  /// Sets up a file dialog of the claim-form commands: the ".cl1" filter
  /// and default extension, and the program's own overwrite question.
  static void SetUpCL1FileDialog(QFileDialog& dialog, bool save);
  /// Replaces the file dialogs (tests script them).
  void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }

  // ------------------------------------------------------------ preview slot
  /// The preview on screen.
  PreviewKind PreviewType() const { return previewType_; }
  void PreviewType(PreviewKind kind) { previewType_ = kind; }
  /// The grey pane in which the preview's grid sits.
  QWidget* PreviewPane() const { return pctPreview_; }
  /// Puts the preview's grid into the pane (the window lays it out).
  void SetPreviewWidget(QWidget* widget);
  QWidget* PreviewWidget() const { return previewWidget_; }
  /// Runs a preview by its kind; set by the preview. The window's own
  /// commands call RunPreview, which makes the kind the one on screen and
  /// runs the command when one is set. Setting it enables the Preview
  /// menu's commands (the preview may disable those it cannot draw yet).
  /// Previews run as busy work.
  void SetPreviewCommand(std::function<void(PreviewKind)> command);
  void RunPreview(PreviewKind kind);
  /// Re-runs the preview on screen, given its kind, at each activation; set
  /// by the preview.
  void SetRefreshPreview(std::function<void(PreviewKind)> refresh) { refreshPreview_ = std::move(refresh); }
  /// Clears the preview grid and lets go of what the preview keeps of the
  /// bill (before a file command replaces the bill, and after File > Open);
  /// set by the preview.
  void SetClearPreview(std::function<void()> clear) { clearPreview_ = std::move(clear); }
  /// The large grey status text shown while a preview is made.
  void ShowPreviewStatus(const QString& text);
  void HidePreviewStatus();
  QLabel* PreviewStatusLabel() const { return lblPreviewStatus_; }
  /// Pane raised over the option boxes (true) or below them.
  void ExpandPreview(bool expanded);
  bool PreviewExpanded() const { return previewExpanded_; }

  // ------------------------------------------------------------ busy work
  /// While a preview or a save runs, the backup timer, the clock and the
  /// footer's refresh wait; a tick due meanwhile runs once afterwards.
  void BeginBusy();
  void EndBusy();
  bool Busy() const;
  class BusyScope {
   public:
    explicit BusyScope(frmMain& window) : window_(window) { window_.BeginBusy(); }
    ~BusyScope() { window_.EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    frmMain& window_;
  };

  // ------------------------------------------------------------ backups
  /// One tick of the backup timer: the first only notes the time; a later
  /// one writes a backup once 600 seconds have passed since the last note.
  void tmrAutoBackup_Timer();
  QTimer* AutoBackupTimer() const { return tmrAutoBackup_; }

  // ------------------------------------------------------------ shut-down
  /// What ends the program once the user may go (tests replace it).
  void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }

  // ------------------------------------------------------------ parts
  oHeaderBar* Header() const { return oHeader_; }
  oFooterBar* Footer() const { return oFooter_; }
  QComboBox* PartSelector() const { return cmbPart_; }
  QMenu* PreviewMenu() const { return mnuPreview_; }
  QMenu* SelectPartMenu() const { return mnuSelectPartParent_; }
  /// A menu item or button by its control name ("mnuSave", "cmdCounsel").
  QAction* Action(const QString& name) const;
  oCustomButton* Button(const QString& name) const;
  oFrame* BillOptionsBox() const { return bxBillOptions_; }
  oFrame* CurrentPartBox() const { return bxCurrentPart_; }
  oFrame* PartOptionsBox() const { return bxPartOptions_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  QAction* AddAction(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                     std::function<void()> handler);
  void DisableUntilBuilt(const QString& name);
  void LayoutWindow();
  void LayoutCurrentPart();
  void PartSelected();
  void OpenDocumentation(const std::string& fileName);
  void ShowActivityLog();
  void ShowAbout();
  /// Shows a bill set-up dialog modally, then refreshes the window.
  template <class Dialog>
  void ShowSetUpDialog();
  QString ChooseFile(bool save, void (*setUp)(QFileDialog&, bool) = &frmMain::SetUpFileDialog);
  void ImportCL1();
  void ShowCourtForms();
  /// Opens a case-work dialog (after the fee-earner check where it has
  /// one) and the dialogs it jumps to, then refreshes the window.
  void ShowCaseWorkDialog(CaseWorkDialog which);
  void ShowFrontSheetSetup();
  void StartDeferredTimers();

  oHeaderBar* oHeader_ = nullptr;
  oFooterBar* oFooter_ = nullptr;
  oFrame* bxBillOptions_ = nullptr;
  oFrame* bxCurrentPart_ = nullptr;
  oFrame* bxPartOptions_ = nullptr;
  QComboBox* cmbPart_ = nullptr;
  QWidget* central_ = nullptr;
  QWidget* pctPreview_ = nullptr;
  QWidget* previewWidget_ = nullptr;
  QLabel* lblPreviewStatus_ = nullptr;
  QToolButton* udExpand_ = nullptr;
  QToolButton* udCollapse_ = nullptr;
  QMenu* mnuPreview_ = nullptr;
  QMenu* mnuSelectPartParent_ = nullptr;
  QTimer* tmrAutoBackup_ = nullptr;
  std::unique_ptr<TimerGate> timerGate_;
  std::unique_ptr<ScopedFileCommandHooks> fileHooks_;

  std::map<QString, QAction*> actions_;
  std::map<QString, oCustomButton*> buttons_;

  PreviewKind previewType_ = PreviewKind::PrecedentHB;
  bool previewExpanded_ = false;
  int partSelectorPosition_ = -1;
  std::optional<std::set<std::string>> knownPartUniqueIDs_;
  std::optional<LocalDateTime> lastBackupStamp_;
  bool activating_ = false;
  bool activationPending_ = false;

  FileChooser fileChooser_;
  // The claim form of the last import or export.
  std::shared_ptr<clsCL1Form> claimForm_;
  std::function<void(PreviewKind)> previewCommand_;
  std::function<void(PreviewKind)> refreshPreview_;
  std::function<void()> clearPreview_;
  std::function<void()> endProgram_;
};

/// The main window in force (set while one exists); the dialogs and the
/// preview reach it here.
frmMain* MainWindow();

}  // namespace qv
