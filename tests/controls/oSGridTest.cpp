/*
 * Exercises a grid that shows one row per item of a list and reads its cells from the items' named
 * properties. A test hands a collection to the grid, adds columns and calls Draw; after the items
 * change, Redraw brings the rows up to date. Rows and columns count from 1 in the grid's own calls
 * and from 0 in the Qt model underneath. The item data of a row is its item's place in the list,
 * which can differ from the row number once the grid sorts.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "controls/oSGrid.h"
#include "model/document/IArgumentProperties.h"
#include "model/document/StoredList.h"
#include "model/entities/clsPROCaseParty.h"
#include "model/document/mdXMLControl.h"
#include "support/FakeServices.h"
#include "support/GuiInput.h"

namespace qv {
namespace {

// A list of case parties, the way a container holds one.
class PartyList {
 public:
  PartyList() {
    node_ = LoadXMLRoot("<h><caseparties/></h>", "h");
    list_.Render(node_);
  }
  std::shared_ptr<clsPROCaseParty> Add(const std::string& name, const std::string& category = "") {
    auto p = list_.Add();
    p->Name(name);
    p->Category(category);
    return p;
  }
  void Delete(long index) { list_.Delete(index); }
  // Returns the list's own collection, not a copy: the tests hand it to the grid once, and items
  // added or deleted later appear on the next Redraw without passing it again.
  const std::vector<std::shared_ptr<clsPROCaseParty>>& Items() const { return list_.Collection(); }
  std::vector<long> OrderIDs() const {
    std::vector<long> out;
    for (const auto& p : Items()) out.push_back(p->OrderID());
    return out;
  }

 private:
  XmlNode node_;
  StoredList<clsPROCaseParty> list_{"caseparties"};
};

class GridTest : public ::testing::Test {
 protected:
  GridTest() { grid.resize(400, 300); }

  // A grid over the list with a name and a category column.
  void Bind(bool orderable = false, bool sortByName = false) {
    grid.Orderable(orderable);
    // Clearing first lets Bind be called again on the same grid, as the selection test does for
    // each of its cases, without piling up columns.
    grid.ClearAll();
    grid.ItemCollection(parties.Items());
    grid.AddColumn("Name", 0, 0, 60, "Name", false, false, false, 0, sortByName);
    // The property is written in lower case here and as "Category" elsewhere, and both read the
    // same value, so names match whatever their case.
    grid.AddColumn("Category", 2, 1, 30, "category");
    grid.Draw();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (long r = 1; r <= grid.Rows(); ++r) out.push_back(grid.CellText(r, 1).toStdString());
    return out;
  }
  void Key(int key, const QString& text = {}) {
    // The event goes straight to the inner table view and is handled before sendEvent returns, so
    // the grid needs neither the focus nor a visible window.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid.Grid(), &press);
  }

  // Members are destroyed from last to first, so the grid goes before the list it reads and the
  // fake services go last. Keep this order.
  testing::FakeContext context;
  PartyList parties;
  oSGrid grid;
};

using Texts = std::vector<std::string>;

// The exact stored texts True and False turn into a tick and a cross; a different case or a
// trailing blank leaves plain text. Likewise 01/01/1700 becomes a dash, while the next day is
// shown as stored.
TEST_F(GridTest, CellTextsOfSpecialValues) {
  struct Case {
    const char* stored;
    QString shown;
    bool symbol;
  } cases[] = {
      {"True", QStringLiteral("\u2714"), true},   {"False", QStringLiteral("\u2718"), true},
      {"true", "true", false},                   {"True ", "True ", false},
      {"01/01/1700", "-", false},                {"02/01/1700", "02/01/1700", false},
      {"", "", false},                           {"Smith & Co", "Smith & Co", false},
  };
  for (const Case& c : cases) parties.Add("x", c.stored);
  Bind();
  ASSERT_EQ(grid.Rows(), static_cast<long>(std::size(cases)));
  for (long r = 1; r <= grid.Rows(); ++r) {
    const Case& c = cases[r - 1];
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(grid.CellText(r, 2), c.shown);
    EXPECT_EQ(grid.CellIsSymbol(r, 2), c.symbol);
    EXPECT_EQ(grid.RowItemData(r), r);
  }
}

TEST_F(GridTest, ColumnWidthsAreShareOfUsableWidth) {
  // Grid 398 px = 5970 twips; usable 5670 twips.
  struct Case {
    int percent, pixels;
  } cases[] = {{50, 189}, {60, 227}, {0, 0}, {100, 378}, {10, 38}};
  // Worked through at 15 twips a pixel: 60 percent of 5670 is 3402 twips or 226.8 pixels, rounded
  // to 227, and 10 percent is 567 twips or 37.8 pixels, rounded to 38.
  for (const Case& c : cases) {
    grid.ClearAll();
    grid.AddColumn("A", 0, 0, c.percent, "Name");
    grid.DrawColumns();
    EXPECT_EQ(grid.Grid()->columnWidth(0), c.pixels) << c.percent;
  }
}

TEST_F(GridTest, OrderableGridIsNarrowerByTheArrows) {
  Bind(false);
  const int plain = grid.Grid()->width();
  grid.Orderable(true);
  EXPECT_EQ(grid.Grid()->width(), plain - grid.UpButton()->width());
  // The grid is not shown in this test, so isVisible would be false in either case; isHidden tells
  // whether the arrows' holder was itself hidden.
  EXPECT_FALSE(grid.UpButton()->parentWidget()->isHidden());
}

TEST_F(GridTest, OrderColumnComparesWholeNumbers) {
  // Items go in from 12 down to 1, so the list's order is the reverse of the expected one.
  // Compared as texts, 10, 11 and 12 would come before 2.
  for (int i = 1; i <= 12; ++i) parties.Add("item" + std::to_string(13 - i))->OrderID(13 - i);
  Bind(true);
  Texts expected;
  for (int i = 1; i <= 12; ++i) expected.push_back("item" + std::to_string(i));
  EXPECT_EQ(Names(), expected);
  // With Orderable on, the order number sits in an extra column after the two bound ones: index 2
  // in Qt, column 3 in CellText. It is hidden but can still be read.
  EXPECT_TRUE(grid.Grid()->isColumnHidden(2));
  EXPECT_EQ(grid.CellText(10, 3), "10");
}

TEST_F(GridTest, RedrawRenumbersOrderIDsWithoutGaps) {
  for (long id : {7, 3, 3, 20}) parties.Add("o" + std::to_string(id))->OrderID(id);
  Bind(true);
  EXPECT_EQ(Names(), (Texts{"o3", "o3", "o7", "o20"}));
  // The numbers are in list order, not row order: 7 sorted third and gets 3, the two equal 3s get
  // 1 and 2 in the order they were added, and 20 gets 4.
  EXPECT_EQ(parties.OrderIDs(), (std::vector<long>{3, 1, 2, 4}));
}

TEST_F(GridTest, ArrowsSwapOrderIDsAndMoveTheSelection) {
  for (const char* n : {"a", "b", "c", "d"}) parties.Add(n);
  Bind(true);
  grid.SelectRow(2);
  grid.DownButton()->click();
  EXPECT_EQ(Names(), (Texts{"a", "c", "b", "d"}));
  // Moving b down gives it c's number 3 and c its 2; the items stay where they are in the list.
  // The selection follows b, so the next two clicks on the up arrow take it to row 1.
  EXPECT_EQ(parties.OrderIDs(), (std::vector<long>{1, 3, 2, 4}));
  EXPECT_EQ(grid.SelectedRow(), 3);
  grid.UpButton()->click();
  grid.UpButton()->click();
  EXPECT_EQ(Names(), (Texts{"b", "a", "c", "d"}));
  EXPECT_EQ(grid.SelectedRow(), 1);
}

TEST_F(GridTest, ArrowsAtTheEndsOrWithoutSelectionDoNothing) {
  struct Case {
    long selected;
    bool up;
  } cases[] = {{1, true}, {3, false}, {0, true}, {0, false}};
  for (const Case& c : cases) {
    PartyList list;
    for (const char* n : {"a", "b", "c"}) list.Add(n);
    grid.ClearAll();
    grid.Orderable(true);
    grid.ItemCollection(list.Items());
    grid.AddColumn("Name", 0, 0, 60, "Name");
    grid.Draw();
    // Draw selects the first row, so the selection is cleared for the two cases with row 0, where
    // nothing may be selected.
    grid.Grid()->selectionModel()->clear();
    grid.SelectRow(c.selected);
    (c.up ? grid.UpButton() : grid.DownButton())->click();
    EXPECT_EQ(list.OrderIDs(), (std::vector<long>{1, 2, 3})) << c.selected << c.up;
    EXPECT_EQ(grid.SelectedRow(), c.selected);
  }
}

TEST_F(GridTest, ArrowBetweenRowsOrderedBySortColumnOnlyMovesTheSelection) {
  for (const char* n : {"b", "a", "c"}) parties.Add(n);
  Bind(true, true);
  EXPECT_EQ(Names(), (Texts{"a", "b", "c"}));
  grid.SelectRow(1);
  // The name column outranks the order number, so no swap of numbers could change what is shown.
  // The arrow just moves the selection to the next row.
  grid.DownButton()->click();
  EXPECT_EQ(Names(), (Texts{"a", "b", "c"}));
  EXPECT_EQ(grid.SelectedRow(), 2);
}

// Texts that read as finite numbers come first, by value: 2.5, 9, 10. The words inf and Nan, which
// many number parsers accept, sort among the texts, inf after cherry and before Nan.
TEST_F(GridTest, SortColumnsCompareNumbersAsNumbersAndTextsIgnoringCase) {
  for (const char* n : {"banana", "10", "Nan", "Apple", "9", "inf", "cherry", "2.5"}) parties.Add(n);
  Bind(false, true);
  EXPECT_EQ(Names(), (Texts{"2.5", "9", "10", "Apple", "banana", "cherry", "inf", "Nan"}));
}

TEST_F(GridTest, HiddenColumnReceivesTextsAndSorts) {
  for (const char* c : {"3", "1", "2"}) parties.Add(std::string("n") + c, c);
  grid.ClearAll();
  grid.ItemCollection(parties.Items());
  grid.AddColumn("Name", 0, 0, 60, "Name");
  grid.AddColumn("Key", 0, 0, 0, "Category", false, false, false, 0, true, 100, false);
  grid.Draw();
  EXPECT_TRUE(grid.Grid()->isColumnHidden(1));
  EXPECT_EQ(Names(), (Texts{"n1", "n2", "n3"}));
  EXPECT_EQ(grid.CellText(3, 2), "3");
}

TEST_F(GridTest, SelectionKeepsItsRowNumberAfterARedraw) {
  for (const char* n : {"a", "b", "c"}) parties.Add(n);
  Bind(false, true);
  grid.SelectRow(2);
  parties.Items()[1]->Name("z");  // "b" sorts to the end
  grid.Redraw();
  EXPECT_EQ(Names(), (Texts{"a", "c", "z"}));
  EXPECT_EQ(grid.SelectedRow(), 2);
  // The selection stays on row 2, not on the renamed item: row 2 now shows c, the third in the
  // list, hence item data 3.
  EXPECT_EQ(grid.SelectedItemData(), 3);
}

TEST_F(GridTest, ListWithoutSelectionGetsItsFirstRow) {
  for (const char* n : {"a", "b"}) parties.Add(n);
  Bind();
  EXPECT_EQ(grid.SelectedRow(), 1);
  grid.Grid()->selectionModel()->clear();
  EXPECT_EQ(grid.SelectedItemData(), 0);
  grid.Redraw(false);
  EXPECT_EQ(grid.SelectedRow(), 1);
}

TEST_F(GridTest, DeletingItemsRemovesRowsFromTheEnd) {
  for (const char* n : {"a", "b", "c", "d"}) parties.Add(n);
  Bind();
  grid.SelectRow(4);
  // Items are deleted from the highest index down, since a deletion shifts the later ones. Two
  // rows remain, so the selection on row 4 falls back to the last, row 2.
  parties.Delete(4);
  parties.Delete(1);
  grid.Redraw();
  EXPECT_EQ(Names(), (Texts{"b", "c"}));
  EXPECT_EQ(grid.SelectedRow(), 2);
  parties.Delete(2);
  parties.Delete(1);
  grid.Redraw();
  EXPECT_EQ(grid.Rows(), 0);
  EXPECT_EQ(grid.SelectedItemData(), 0);
}

TEST_F(GridTest, SelectLastItemOnNew) {
  // The user's selection when an item is added, and the row selected then.
  struct Case {
    long clicked;
    long expected;
  } cases[] = {{3, 4}, {1, 1}, {2, 2}};
  // The new row is selected if the user was on the last row; a click on row 1 or 2 is respected
  // and survives the redraw.
  for (const Case& c : cases) {
    PartyList list;
    for (const char* n : {"a", "b", "c"}) list.Add(n);
    oSGrid g;
    g.resize(400, 300);
    g.show();
    g.SelectLastItemOnNew(true);
    g.ItemCollection(list.Items());
    g.AddColumn("Name", 0, 0, 60, "Name");
    g.Draw();
    EXPECT_EQ(g.SelectedRow(), 3) << "a fresh list selects its last row";
    QTableView* view = g.Grid();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(static_cast<int>(c.clicked - 1), 0)).center());
    ASSERT_EQ(g.SelectedRow(), c.clicked);
    list.Add("d");
    g.Redraw();
    EXPECT_EQ(g.SelectedRow(), c.expected) << c.clicked;
  }
}

TEST_F(GridTest, SelectionChangeFollowsTheUser) {
  for (const char* n : {"a", "b", "c"}) parties.Add(n);
  grid.show();
  Bind(false, true);
  QSignalSpy changes(&grid, &oSGrid::SelectionChange);
  Key(Qt::Key_Down);
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][0].value<long>(), 2);
  EXPECT_EQ(changes[0][1].value<long>(), 2);
  // Neither SelectRow nor the redraw that re-sorts a renamed item raises the signal, so the count
  // stays at the one from the Down key.
  grid.SelectRow(3);
  parties.Items()[0]->Name("z");
  grid.Redraw();
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(GridTest, SelectedItemCollectionListsRowsTopToBottom) {
  for (const char* n : {"a", "b", "c", "d"}) parties.Add(n);
  grid.MultiSelect(true);
  Bind();
  auto* sm = grid.Grid()->selectionModel();
  sm->select(grid.Grid()->model()->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  sm->select(grid.Grid()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  std::string names;
  for (const auto& p : grid.SelectedItemCollectionOf<clsPROCaseParty>()) names += p->Name();
  EXPECT_EQ(names, "bd");
}

TEST_F(GridTest, EnterAndDeleteActOnlyOnASelectedRow) {
  for (const char* n : {"a", "b"}) parties.Add(n);
  Bind();
  QSignalSpy doubleClick(&grid, &oSGrid::DoubleClick);
  QSignalSpy deleted(&grid, &oSGrid::DeletePressed);

  grid.Grid()->selectionModel()->clear();
  Key(Qt::Key_Return, "\r");
  Key(Qt::Key_Delete);
  EXPECT_EQ(doubleClick.count(), 0);
  EXPECT_EQ(deleted.count(), 0);

  grid.SelectRow(2);
  Key(Qt::Key_Return, "\r");
  Key(Qt::Key_Delete);
  ASSERT_EQ(doubleClick.count(), 1);
  EXPECT_EQ(doubleClick[0][0].value<long>(), 2);
  EXPECT_EQ(doubleClick[0][2].value<long>(), 2);
  EXPECT_EQ(deleted.count(), 1);
}

TEST_F(GridTest, KeyDownHandlerCanCancelEnterAndDelete) {
  parties.Add("a");
  Bind();
  QSignalSpy doubleClick(&grid, &oSGrid::DoubleClick);
  QSignalSpy deleted(&grid, &oSGrid::DeletePressed);
  std::vector<int> seen;
  QObject::connect(&grid, &oSGrid::KeyDown, [&](int& keyCode, int&, bool&) {
    seen.push_back(keyCode);
    // The handler gets the key code by reference, and setting it to 0 stops the grid from acting
    // on the key. The codes are the Windows ones, 13 for Enter, 46 for Delete and 65 for A, not
    // Qt's.
    keyCode = 0;
  });
  Key(Qt::Key_Return, "\r");
  Key(Qt::Key_Delete);
  Key(Qt::Key_A, "a");
  EXPECT_EQ(seen, (std::vector<int>{13, 46, 65}));
  EXPECT_EQ(doubleClick.count(), 0);
  EXPECT_EQ(deleted.count(), 0);
}

TEST_F(GridTest, TypedCharactersArriveAsOneTimedKeyPressPerRun) {
  parties.Add("a");
  Bind();
  QSignalSpy timed(&grid, &oSGrid::TimedKeyPress);
  Key(Qt::Key_A, "a");
  Key(Qt::Key_B, "b");
  // Both characters fall within one capture, so a single signal carries "ab". The 3000 is an upper
  // limit in milliseconds; wait returns as soon as the signal comes.
  ASSERT_TRUE(timed.wait(3000));
  ASSERT_EQ(timed.count(), 1);
  EXPECT_EQ(timed[0][0].toString(), "ab");

  // A pause longer than the capture lets each run arrive on its own.
  Key(Qt::Key_A, "a");
  ASSERT_TRUE(timed.wait(3000));
  Key(Qt::Key_B, "b");
  ASSERT_TRUE(timed.wait(3000));
  ASSERT_EQ(timed.count(), 3);
  EXPECT_EQ(timed[1][0].toString(), "a");
  EXPECT_EQ(timed[2][0].toString(), "b");
  EXPECT_FALSE(grid.TimedKeyPressCapture().isActive());
}

TEST_F(GridTest, RightClickOverACellRaisesTheEventAndShowsTheMenu) {
  QWidget window;
  grid.setParent(&window);
  auto* menu = new QMenu(&window);
  menu->setObjectName("mnuParties");
  menu->addAction("Delete");
  window.resize(420, 320);
  window.show();
  parties.Add("a");
  Bind();
  grid.PopupMenuName("mnuParties");
  struct Click {
    int shift;
    long row, column;
  };
  std::vector<Click> right;
  QObject::connect(&grid, &oSGrid::RightClick,
                   [&](int shift, long row, long column, bool&) { right.push_back({shift, row, column}); });

  QWidget* viewport = grid.Grid()->viewport();
  const QPoint onCell = grid.Grid()->visualRect(grid.Grid()->model()->index(0, 0)).center();
  // With one item, a point 5 pixels above the viewport's bottom lies below the last row, so there
  // is no cell to report and no menu.
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, QPoint(onCell.x(), viewport->height() - 5));
  EXPECT_TRUE(right.empty());
  EXPECT_FALSE(menu->isVisible());

  QTest::mouseRelease(viewport, Qt::RightButton, Qt::ShiftModifier, onCell);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].shift, 1);
  EXPECT_EQ(right[0].row, 1);
  EXPECT_EQ(right[0].column, 1);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();

  // Directly connected handlers run in the order they were connected and share the bool by
  // reference, so this later one, setting it to false, keeps the menu closed.
  QObject::connect(&grid, &oSGrid::RightClick, [](int, long, long, bool& show) { show = false; });
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, onCell);
  EXPECT_FALSE(menu->isVisible());
  // The window is a local and deletes its children when it goes, but the grid is a member of the
  // fixture, so it must leave the window first.
  grid.setParent(nullptr);
}

TEST_F(GridTest, ProgressShowsOnlyPastTheFirst250Items) {
  struct Case {
    int items;
    long max;
  } cases[] = {{250, 100}, {251, 251}};
  for (const Case& c : cases) {
    // Each case gets its own fake services, so progress values from the case before cannot leak
    // in. The maximum reads 100 with 250 items and the item count with 251; value and text are
    // back at 0 and empty once drawn.
    testing::FakeContext local;
    PartyList list;
    for (int i = 0; i < c.items; ++i) list.Add("p");
    grid.ClearAll();
    grid.ItemCollection(list.Items());
    grid.AddColumn("Name", 0, 0, 60, "Name");
    grid.Draw();
    EXPECT_EQ(local.progress.max, c.max) << c.items;
    EXPECT_EQ(local.progress.value, 0);
    EXPECT_EQ(local.progress.text, "");
  }
}

// A party that also answers a count per category.
class PartyWithCounts : public clsPROCaseParty, public IArgumentProperties {
 public:
  using clsPROCaseParty::clsPROCaseParty;
  std::optional<std::string> ReadPropertyWithArgument(std::string_view name,
                                                      std::string_view argument) const override {
    if (name != "CountFor") return std::nullopt;
    return Name() + " for " + std::string(argument);
  }
};

TEST_F(GridTest, ParameterPropertyIsPassedToTheItem) {
  std::vector<std::shared_ptr<PartyWithCounts>> items{std::make_shared<PartyWithCounts>()};
  items[0]->Name("Ann");
  items[0]->Index(1);
  auto parameter = std::make_shared<clsPROCaseParty>();
  parameter->Category("letters");
  grid.ItemCollection(items);
  grid.AddColumn("Count", 0, 0, 50, "CountFor", false, false, false, 0, false, std::nullopt, true, parameter,
                 "Category");
  grid.Draw();
  EXPECT_EQ(grid.CellText(1, 1), "Ann for letters");
  // The grid holds on to the parameter object and reads its Category at each drawing: after the
  // change a Redraw is enough, with no new column.
  parameter->Category("calls");
  grid.Redraw();
  EXPECT_EQ(grid.CellText(1, 1), "Ann for calls");
}

TEST_F(GridTest, LargeListHasUniformRowsAndNoCellWidgets) {
  constexpr long kItems = 20000;
  std::vector<std::shared_ptr<clsPROCaseParty>> items;
  items.reserve(kItems);
  auto doc = XmlDocument::Create();
  for (long i = 1; i <= kItems; ++i) {
    auto p = std::make_shared<clsPROCaseParty>(doc);
    p->Name("Party " + std::to_string(i));
    p->Index(i);
    items.push_back(p);
  }
  grid.show();
  grid.ItemCollection(items);
  grid.AddColumn("Name", 0, 0, 60, "Name");
  grid.AddColumn("Category", 0, 0, 30, "Category");
  grid.Draw();
  ASSERT_EQ(grid.Rows(), kItems);
  QHeaderView* rows = grid.Grid()->verticalHeader();
  // A fixed resize mode keeps the header from measuring rows one by one, which matters with 20,000
  // of them. The first and last heights stand for the whole list.
  EXPECT_EQ(rows->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(rows->sectionSize(0), rows->sectionSize(kItems - 1));
  EXPECT_EQ(grid.Grid()->indexWidget(grid.Grid()->model()->index(0, 0)), nullptr);
  EXPECT_EQ(grid.CellText(kItems, 1), "Party 20000");
  grid.Grid()->scrollToBottom();
  QApplication::processEvents();
  EXPECT_EQ(grid.Grid()->rowAt(grid.Grid()->viewport()->height() - 1) + 1 <= kItems, true);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(GridBorder, AccentWhileTheGridHasTheFocus) {
  QWidget window;
  auto* grid = new oSGrid(&window);
  auto* other = new QLineEdit(&window);
  other->move(0, 320);
  grid->resize(300, 300);
  window.show();
  window.activateWindow();
  // The focus changes below need an active window. The other field then takes the focus first, so
  // that the test starts from a grid without it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  EXPECT_EQ(grid->BorderColour(), QColor(204, 204, 204));
  grid->Grid()->setFocus();
  EXPECT_EQ(grid->BorderColour(), QColor(0, 114, 188));
  other->setFocus();
  EXPECT_EQ(grid->BorderColour(), QColor(204, 204, 204));
}

TEST_F(GridTest, ClicksAndDoubleClicksReachTheRowUnderTheMouse) {
  for (const char* n : {"a", "b", "c", "d"}) parties.Add(n);
  grid.show();
  Bind();
  QSignalSpy changes(&grid, &oSGrid::SelectionChange);
  QSignalSpy doubles(&grid, &oSGrid::DoubleClick);
  for (long row : {2L, 4L, 1L}) {
    testing::input::ClickRow(grid, row);
    EXPECT_EQ(grid.SelectedRow(), row);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last()[0].value<long>(), row);
  }
  testing::input::DoubleClickRow(grid, 3);
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles[0][0].value<long>(), 3);
  EXPECT_EQ(grid.SelectedRow(), 3);
}

// Whatever moved the selection, a handler of the notice finds the grid's
// selection already on the row it is told of.
TEST_F(GridTest, ASelectionChangeFindsItsRowSelected) {
  for (const char* n : {"a", "b", "c", "d"}) parties.Add(n);
  struct Seen {
    long told, selected, itemData;
    std::string items;
  };
  std::vector<Seen> seen;
  QObject::connect(&grid, &oSGrid::SelectionChange, [&](long row, long) {
    std::string items;
    for (const auto& p : grid.SelectedItemCollectionOf<clsPROCaseParty>()) items += p->Name();
    seen.push_back({row, grid.SelectedRow(), grid.SelectedItemData(), items});
  });
  struct Case {
    const char* what;
    bool multiSelect;
    std::function<void()> input;
    long row;
    std::string items;
  } cases[] = {
      {"a click", false, [&] { testing::input::ClickRow(grid, 3); }, 3, "c"},
      {"a click in a list of many", true, [&] { testing::input::ClickRow(grid, 4); }, 4, "d"},
      {"a click with Shift in a list of many", true,
       [&] { testing::input::ClickRow(grid, 3, Qt::ShiftModifier); }, 3, "abc"},
      {"the Down key", false, [&] { Key(Qt::Key_Down); }, 2, "b"},
  };
  grid.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.MultiSelect(c.multiSelect);
    // Each input runs after a fresh Bind with row 1 selected. That is why Shift and a click on row
    // 3 gives abc, and Down gives row 2, whatever the case before had selected.
    Bind();
    grid.Grid()->setFocus();
    seen.clear();
    c.input();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].told, c.row);
    EXPECT_EQ(seen[0].selected, c.row);
    EXPECT_EQ(seen[0].itemData, c.row);
    EXPECT_EQ(seen[0].items, c.items);
  }
}

// A list of tall rows, drawn while the grid shows or before it is shown,
// shows its selected row once drawn.
TEST_F(GridTest, TheSelectedRowIsInViewOnceDrawn) {
  for (int i = 1; i <= 30; ++i)
    parties.Add(std::to_string(i) +
                ". Attending the client by telephone to discuss the defence, the witness statements of the two "
                "neighbours and the expert's report on the boundary wall");
  for (bool drawnWhileShown : {true, false}) {
    SCOPED_TRACE(drawnWhileShown ? "drawn while shown" : "drawn, then shown");
    oSGrid g;
    g.resize(400, 300);
    if (drawnWhileShown) g.show();
    g.SelectLastItemOnNew(true);
    g.ItemCollection(parties.Items());
    g.AddColumn("Name", 0, 0, 60, "Name");
    g.Draw();
    g.show();
    // Layout and scrolling may be queued until after the grid is shown, so the event loop gets a
    // few turns before the rows are checked.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(g.SelectedRow(), 30);
    EXPECT_TRUE(testing::input::RowInView(g, 30));
    // Row 1 out of view proves that the list really scrolled, rather than all 30 rows fitting in
    // the grid.
    EXPECT_FALSE(testing::input::RowInView(g, 1));
  }
}

}  // namespace
}  // namespace qv
