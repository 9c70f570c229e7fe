/*
 * Runs the add, edit and delete commands of one grid through functions handed in by the dialog, so
 * the kind of entry stays unknown here. Positions count from 1 and are checked against the current
 * count before an entry is edited or deleted. A multi-select list asks once and then works through
 * its items; a single-select list checks the position and any refusal before it asks.
 */
#include "dialogs/CaseWorkList.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "controls/oSGrid.h"
#include "services/mdConfirmDelete.h"

namespace qv {

CaseWorkList::CaseWorkList(oSGrid* grid, Commands commands, QObject* parent)
    : QObject(parent), grid_(grid), commands_(std::move(commands)) {
  connect(grid_, &oSGrid::DoubleClick, this, [this](long, long, long itemData) {
    // A double click below the last row comes with no row selected.
    if (grid_->SelectedRow() > 0) Edit(itemData);
  });
  connect(grid_, &oSGrid::DeletePressed, this, [this] { Delete(); });
}

QMenu* CaseWorkList::MakePopupMenu(QWidget* window, const QString& name) {
  auto* menu = new QMenu(window);
  menu->setObjectName(name);
  QAction* del = menu->addAction(QStringLiteral("Delete"));
  del->setObjectName(name + QStringLiteral("Delete"));
  connect(del, &QAction::triggered, this, [this] { Delete(); });
  grid_->PopupMenuName(name);
  return menu;
}

bool CaseWorkList::IsEntry(long position) const {
  // Without a count function no position is accepted.
  return position >= 1 && commands_.count && position <= commands_.count();
}

void CaseWorkList::Add() {
  // openEditor returns only when the editor has closed, so the redraw below already shows the new
  // entry.
  if (commands_.openEditor) commands_.openEditor(0);
  grid_->Redraw();
}

void CaseWorkList::Edit(long itemData) {
  if (!IsEntry(itemData)) return;
  if (commands_.openEditor) commands_.openEditor(itemData);
  grid_->Redraw();
}

void CaseWorkList::Delete() {
  if (grid_->MultiSelect()) {
    if (quietWithoutSelection_ && grid_->SelectedItemCollection().empty()) return;
    if (!ConfirmDelete(commands_.pluralNoun, true)) return;
    // Each deletion renumbers the rest, so each item's position is read
    // when its turn comes.
    for (const auto& item : grid_->SelectedItemCollection()) {
      const long position = item->Index();
      if (IsEntry(position) && commands_.deleteAt) commands_.deleteAt(position);
    }
  } else {
    const long position = grid_->SelectedItemData();
    if (grid_->SelectedRow() <= 0 || !IsEntry(position)) return;
    // Runs before the question, so the user is not asked to confirm a deletion that is then
    // refused.
    if (refuseDelete_ && refuseDelete_(position)) return;
    if (!ConfirmDelete(commands_.singularNoun, false)) return;
    if (commands_.deleteAt) commands_.deleteAt(position);
  }
  grid_->Redraw();
}

}  // namespace qv
