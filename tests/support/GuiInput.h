#pragma once

// A person at the keyboard and mouse, for the GUI tests: every helper here
// acts through input events only (a click at a row's rectangle in the view's
// viewport, key presses to whichever widget has the focus), never by calling
// a slot or setting a selection in code, so that a test takes the same paths
// a person's clicks and keys take.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "controls/oContentSwitcher.h"
#include "controls/oFrame.h"
#include "controls/oSGrid.h"

namespace qv::testing::input {

/// The widget that takes typed keys now: the focused widget, else the
/// modal window, else the active window.
inline QWidget* KeyTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

/// True when the row (from 0) of the view shows at least in part.
inline bool RowInView(const QAbstractItemView& view, int row, int column = 0) {
  const QModelIndex index = view.model()->index(row, column);
  return index.isValid() && view.viewport()->rect().intersects(view.visualRect(index));
}

/// True when the grid's row (from 1) shows at least in part.
inline bool RowInView(const oSGrid& grid, long row) { return RowInView(*grid.Grid(), static_cast<int>(row - 1)); }

/// True when a person sees at least part of the widget: it is shown and not
/// wholly clipped away by the panels that hold it. (Not visibleRegion(),
/// which leaves out what the widget's own children cover: all of a table,
/// under its viewport.)
inline bool InSight(const QWidget* widget) {
  if (!widget || !widget->isVisible()) return false;
  const QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* holder = widget->parentWidget(); holder && holder != window; holder = holder->parentWidget())
    shown &= QRect(holder->mapTo(window, QPoint(0, 0)), holder->size());
  return !(shown & window->rect()).isEmpty();
}

/// Where a widget stands, for a test's message: its class, then its name
/// and those of the controls and panels that hold it
/// ("QLineEdit/txtDescription/bxGeneral").
inline std::string PlaceOf(const QWidget* widget) {
  if (!widget) return "(none)";
  std::string place = widget->metaObject()->className();
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (!w->objectName().isEmpty()) place += "/" + w->objectName().toStdString();
  return place;
}

/// Makes a window the active one, as a person's first click on it does, so
/// that the focus and the keys go where they would.
inline void Activate(QWidget* window) {
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window did not become active";
}

/// A click on a widget, at its centre unless a point is given. A person's
/// press and release lie apart: what the press sets off (the focus leaving
/// a box, which may take it back) has happened before the release.
inline void Click(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint point = at.isNull() ? widget->rect().center() : at;
  QTest::mousePress(widget, button, modifiers, point);
  QApplication::processEvents();
  QTest::mouseRelease(widget, button, modifiers, point);
}

/// A click whose press and release the program takes in one go, as it does
/// when both arrive while it is busy.
inline void QuickClick(QWidget* widget, QPoint at = {}) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

/// The window closed from its title bar or by the window manager (Alt+F4).
inline void CloseWindow(QWidget* window) {
  QCloseEvent close;
  QApplication::sendEvent(window->windowHandle(), &close);
}

/// A double-click as a mouse sends it: press, release, double-click, release.
inline void DoubleClick(QWidget* widget, QPoint at = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint point = at.isNull() ? widget->rect().center() : at;
  QTest::mousePress(widget, Qt::LeftButton, modifiers, point);
  QTest::mouseRelease(widget, Qt::LeftButton, modifiers, point);
  QTest::mouseDClick(widget, Qt::LeftButton, modifiers, point);
  QTest::mouseRelease(widget, Qt::LeftButton, modifiers, point);
}

/// The centre of a cell's part in view (row and column from 0), in the
/// view's viewport; a cell out of view fails the test, since a person
/// cannot click it.
inline QPoint CellPoint(const QAbstractItemView& view, int row, int column = 0) {
  const QModelIndex index = view.model()->index(row, column);
  EXPECT_TRUE(index.isValid()) << "no cell at row " << row << ", column " << column;
  EXPECT_TRUE(RowInView(view, row, column)) << "row " << row << " is out of view";
  const QRect shown = view.visualRect(index) & view.viewport()->rect();
  return shown.isEmpty() ? view.visualRect(index).center() : shown.center();
}

/// Clicks a cell of a view (row and column from 0).
inline void ClickCell(QAbstractItemView* view, int row, int column = 0,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
  Click(view->viewport(), CellPoint(*view, row, column), button, modifiers);
}

/// Double-clicks a cell of a view (row and column from 0).
inline void DoubleClickCell(QAbstractItemView* view, int row, int column = 0) {
  DoubleClick(view->viewport(), CellPoint(*view, row, column));
}

/// The first column a person can see and click in a grid.
inline int FirstVisibleColumn(const oSGrid& grid) {
  const QAbstractItemView* view = grid.Grid();
  for (int c = 0; c < view->model()->columnCount(); ++c)
    if (view->visualRect(view->model()->index(0, c)).width() > 0) return c;
  return 0;
}

/// Clicks a row of one of the program's grids (rows from 1, as the grid counts).
inline void ClickRow(oSGrid& grid, long row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     Qt::MouseButton button = Qt::LeftButton) {
  ClickCell(grid.Grid(), static_cast<int>(row - 1), FirstVisibleColumn(grid), modifiers, button);
}

/// Double-clicks a row of one of the program's grids (rows from 1).
inline void DoubleClickRow(oSGrid& grid, long row) {
  DoubleClickCell(grid.Grid(), static_cast<int>(row - 1), FirstVisibleColumn(grid));
}

/// Clicks the entry of a menu on screen (a pop-up or one opened from the
/// menu bar), by the entry's object name.
inline void ClickMenuEntry(QMenu& menu, const QString& entry) {
  QAction* action = menu.findChild<QAction*>(entry);
  if (!action)
    for (QAction* a : menu.actions())
      if (a->objectName() == entry) action = a;
  ASSERT_NE(action, nullptr) << "no entry " << entry.toStdString();
  ASSERT_TRUE(menu.isVisible()) << "the menu is not open";
  Click(&menu, menu.actionGeometry(action).center());
}

/// Chooses an entry (from 0) of a drop-down list with the mouse: a click
/// opens the list, and a click on the entry, once the list takes clicks
/// (it passes over a release that comes as quickly as a double click's),
/// chooses it and closes the list.
inline void ChooseFromList(QComboBox* list, int entry) {
  Click(list);
  ASSERT_TRUE(list->view()->isVisible()) << "the list did not open";
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  ClickCell(list->view(), entry);
}

/// Opens a panel (from 1) of an accordion by a click on its caption; its
/// animation is run to its end at once, step by step as its timer would.
inline void OpenPanel(oContentSwitcher& switcher, int index) {
  QWidget* panel = switcher.Panel(index);
  ASSERT_NE(panel, nullptr) << "no panel " << index;
  Click(panel, QPoint(panel->width() / 2, 6));
  for (int step = 0; step < 1000 && switcher.Opening() != 0; ++step) switcher.Tick();
  EXPECT_EQ(switcher.Opening(), 0) << "panel " << index << " did not open";
}

/// One key pressed and released on the focused widget.
inline void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = KeyTarget();
  ASSERT_NE(target, nullptr) << "no widget takes keys";
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

/// Text typed into the focused widget, a key for each character.
inline void Type(const QString& text) {
  for (QChar c : text) {
    QWidget* target = KeyTarget();
    ASSERT_NE(target, nullptr) << "no widget takes keys";
    QTest::keyClick(target, c.toLatin1());
  }
}

/// Tab (or Shift+Tab) to the next (previous) control.
inline void Tab(int times = 1) {
  for (int i = 0; i < times; ++i) Key(Qt::Key_Tab);
}
inline void BackTab(int times = 1) {
  for (int i = 0; i < times; ++i) Key(Qt::Key_Backtab, Qt::ShiftModifier);
}

/// Selects the whole text of the focused box and types over it, as a person
/// does with Ctrl+A and the keys.
inline void TypeOver(const QString& text) {
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  Type(text);
}

/// Clicks a box (putting the focus in it) and types over its text.
inline void ClickAndType(QWidget* box, const QString& text) {
  Click(box);
  TypeOver(text);
}

}  // namespace qv::testing::input
