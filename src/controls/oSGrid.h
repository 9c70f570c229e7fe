#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/document/StoredObject.h"

class QTableView;
class QToolButton;

namespace qv {

class oSGridModel;
class oSGridView;
struct oSGridRow;

/// The list grid of every dialog: shows an ordered list of bill or database
/// objects, one row per object, each column one property read by its name.
///
/// Calling order: ItemCollection, AddColumn for each column, Draw; after any
/// change to the items, Redraw. To show other columns or another list:
/// ClearAll, ItemCollection, AddColumn..., Draw.
///
/// Rows have one height, so a list of tens of thousands of items fills and
/// scrolls at once; short lists (up to kMaxRowsFittedToText rows) have each
/// row fitted to its wrapped text instead.
class oSGrid : public QWidget {
  Q_OBJECT

 public:
  /// The item list: its count and the item at a position from 1.
  struct ItemSource {
    std::function<long()> count;
    std::function<std::shared_ptr<StoredObject>(long)> item;
  };

  static constexpr long kMaxRowsFittedToText = 1000;
  /// Each row ends in a line this many pixels high, drawn over the foot of
  /// its cells: a row fitted to its text is that much taller than the text,
  /// so that the line never covers the last line's descenders.
  static constexpr int kRowLineHeight = 1;
  /// Lists longer than this show their progress while they fill.
  static constexpr long kRowsWithoutProgress = 250;

  explicit oSGrid(QWidget* parent = nullptr);
  ~oSGrid() override;

  /// The user orders the items: a hidden order column and the up and down
  /// arrows.
  bool Orderable() const { return orderable_; }
  void Orderable(bool value);
  /// Name (object name) of the hosting window's menu shown on a right click.
  QString PopupMenuName() const { return popupMenuName_; }
  void PopupMenuName(const QString& value);
  bool SelectLastItemOnNew() const { return selectLastItemOnNew_; }
  void SelectLastItemOnNew(bool value) { selectLastItemOnNew_ = value; }
  bool MultiSelect() const;
  void MultiSelect(bool value);

  /// Forgets the column definitions and removes every row and column.
  void ClearAll();
  /// Binds the caller's list, which must live as long as it stays bound;
  /// the grid reads it at every redraw and writes only OrderID.
  template <class T>
  void ItemCollection(const std::vector<std::shared_ptr<T>>& list) {
    const auto* l = &list;
    ItemCollection(ItemSource{[l] { return static_cast<long>(l->size()); },
                              [l](long i) -> std::shared_ptr<StoredObject> {
                                return (*l)[static_cast<std::size_t>(i - 1)];
                              }});
  }
  /// A temporary list would be gone before the first redraw.
  template <class T>
  void ItemCollection(std::vector<std::shared_ptr<T>>&& list) = delete;
  void ItemCollection(ItemSource source);
  /// Lays out the columns and fills the rows.
  void Draw();
  /// Refills, sorts and fits the rows; with autoScroll the list is scrolled
  /// to the selected row (and a newly added last item selected).
  void Redraw(bool autoScroll = true);
  /// Removes the rows; columns, definitions and the item list stay.
  void Clear();
  /// Appends a column definition; nothing is drawn until DrawColumns.
  /// Alignments: header 0 left, 2 centre; cells 0 left, 1 centre, 2 right.
  /// foreColour is a colour value &HBBGGRR. A parameter property, when
  /// given, is read from parameterObject and passed to the item's property
  /// (items that take one implement IArgumentProperties).
  void AddColumn(const QString& caption, int columnAlignment, int cellAlignment, int widthPercentage,
                 const std::string& propertyName, bool bold = false, bool italic = false,
                 bool underline = false, long foreColour = 0, bool sortBy = false,
                 std::optional<int> sortType = std::nullopt, bool visible = true,
                 std::shared_ptr<StoredObject> parameterObject = nullptr,
                 const std::string& parameterProperty = "", bool hyperlink = false);
  /// Lays the grid's columns out from the definitions: each its share of the
  /// width, except that a column too narrow for its heading, or (at each
  /// Redraw) for the widest word of its cells, takes the room it needs from
  /// the columns with the most to spare.
  void DrawColumns();

  /// The selected row's item data (its item's Index); 0 when none.
  long SelectedItemData() const;
  /// The items of the selected rows, top to bottom.
  std::vector<std::shared_ptr<StoredObject>> SelectedItemCollection() const;
  template <class T>
  std::vector<std::shared_ptr<T>> SelectedItemCollectionOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& item : SelectedItemCollection())
      if (auto t = std::dynamic_pointer_cast<T>(item)) out.push_back(std::move(t));
    return out;
  }
  /// Selects a row (from 1); a row outside the grid is ignored.
  void SelectRow(long row);
  long Rows() const;

  // What the dialogs and tests see of the inner grid.
  /// The selected row, 0 when none.
  long SelectedRow() const;
  /// The text of a cell (rows and columns from 1) as shown.
  QString CellText(long row, long column) const;
  /// True when the cell shows a tick or a cross.
  bool CellIsSymbol(long row, long column) const;
  long RowItemData(long row) const;
  QTableView* Grid() const;
  QToolButton* UpButton() const { return upButton_; }
  QToolButton* DownButton() const { return downButton_; }
  QColor BorderColour() const { return borderColour_; }
  QTimer& TimedKeyPressCapture() { return tmrTimedKeyPressCapture_; }

 public slots:
  /// The up and down arrows: swap the selected item with its neighbour.
  void MoveSelectedUp();
  void MoveSelectedDown();

 signals:
  /// A cell double-clicked, or Enter pressed on a selected row.
  void DoubleClick(long row, long column, long itemData);
  /// The right button released over a cell; a handler may clear
  /// showPopupMenu.
  void RightClick(int shift, long row, long column, bool& showPopupMenu);
  /// The user moved the selection to another row.
  void SelectionChange(long row, long itemData);
  /// Any key down; handlers may change all three (key code 0 or doDefault
  /// False keeps the key from the grid).
  void KeyDown(int& keyCode, int& shift, bool& doDefault);
  /// Delete pressed with a row selected.
  void DeletePressed();
  /// 500 ms after the last of a run of typed characters.
  void TimedKeyPress(const QString& value);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct ColumnDefinition {
    QString caption;
    int columnAlignment = 0;
    int cellAlignment = 0;
    int widthPercentage = 0;
    std::string propertyName;
    bool bold = false, italic = false, underline = false;
    long foreColour = 0;
    bool sortBy = false;
    std::optional<int> sortType;
    bool visible = true;
    std::shared_ptr<StoredObject> parameterObject;
    std::string parameterProperty;
    bool hyperlink = false;
  };

  friend class oSGridView;
  void HandleKeyPress(QKeyEvent* event);
  void CaptureCharacters(const QString& characters);
  void OnTimedKeyPressCapture();
  /// Runs a mouse event of the inner grid, telling of a move of the
  /// selection only when the grid has selected the new row.
  void RunMouseInput(const std::function<void()>& input);
  void OnCurrentRowChanged(int row);
  void LayoutControls();
  std::shared_ptr<StoredObject> ItemAt(long position) const;
  std::vector<oSGridRow> FillRows() const;
  void SortRows(std::vector<oSGridRow>& rows) const;
  void RenumberOrderIDs(std::vector<oSGridRow>& rows) const;
  void FitRowHeights();
  void FitColumns();
  void ScrollAndSelect();
  /// Scrolls a row (from 1) into view.
  void ScrollToRow(long row);
  void MoveSelected(int step);

  oSGridModel* model_;
  oSGridView* grid_;
  QWidget* upDown_;
  QToolButton* upButton_;
  QToolButton* downButton_;
  QTimer tmrTimedKeyPressCapture_;
  QString capturedText_;
  std::vector<ColumnDefinition> columns_;
  /// Each column's share of the width and what its heading needs (0 for a
  /// hidden column), in pixels, as DrawColumns found them.
  std::vector<int> shareWidths_;
  std::vector<int> headingWidths_;
  std::optional<ItemSource> items_;
  bool orderable_ = false;
  bool orderColumnDrawn_ = false;
  QString popupMenuName_;
  bool selectLastItemOnNew_ = false;
  bool lastRowSelected_ = true;
  bool selectingByCode_ = false;
  bool inMouseInput_ = false;
  /// The last scrolling redraw came while the grid was hidden.
  bool scrollToSelectedOnShow_ = false;
  /// The row made current during the mouse event being handled; 0 for none.
  long movedToRow_ = 0;
  long countAtLastScrollingRedraw_ = 0;
  int uniformRowHeight_ = 0;
  QColor borderColour_;
};

}  // namespace qv
