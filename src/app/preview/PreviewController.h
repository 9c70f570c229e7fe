#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/preview/frmPreviewSearch.h"
#include "generate/GenerationEngine.h"
#include "preview/PreviewCommands.h"
#include "preview/PreviewGrid.h"

class QMenu;
class QTableView;
class QWidget;

namespace qv {

class PreviewTableModel;

/// The preview pane's grid and its commands: holds the preview table, the
/// view that shows it, the generation engine and the Preview menu's
/// commands. The main window gives it its status text, enabling and footer
/// through the hooks below; without them the grid alone is hidden and shown.
class PreviewController : public QObject, public IPreviewHost {
  Q_OBJECT

 public:
  explicit PreviewController(QWidget* viewParent = nullptr);
  ~PreviewController() override;

  QTableView* View() const { return view_; }
  PreviewTableModel* Model() const { return model_; }
  PreviewGrid& Grid() { return grid_; }
  GenerationEngine& Engine() { return engine_; }
  PreviewCommands& Commands() { return commands_; }

  /// Runs the preview command of a kind (None does nothing).
  void Run(PreviewKind kind);
  /// Fills a Jump To menu from the links of the preview on screen; one
  /// disabled "No items available" when there are none.
  void LoadJumpToMenu(QMenu* menu);
  /// Opens the search window (one at a time), owned by the given window.
  void ShowSearch(QWidget* owner);
  frmPreviewSearch* SearchWindow() const { return search_; }
  /// Lets go of all that the previews keep of the bill: empties the grid
  /// and drops the generated documents and the words measured (another bill
  /// takes the open one's place).
  void Clear();

  // Hooks of the main window.
  std::function<void(const QString&)> showStatus;
  std::function<void()> hideStatus;
  std::function<void(bool)> enableWindow;
  std::function<void(const QString&)> setFooter;

  // IPreviewHost
  void ShowPreviewStatus(const std::string& text) override;
  void HidePreviewStatus() override;
  void SetWindowEnabled(bool enabled) override;
  void SetAdditionalInfo(const std::string& text) override;
  void MakeRowVisible(long row) override;
  std::pair<long, long> RowsInView() const override;
  std::shared_ptr<clsPROBill> PreviewBill() const override;

 private:
  void Repainted();

  PreviewGrid grid_;
  GenerationEngine engine_;
  PreviewCommands commands_;
  QTableView* view_ = nullptr;
  PreviewTableModel* model_ = nullptr;
  QPointer<frmPreviewSearch> search_;
};

}  // namespace qv
