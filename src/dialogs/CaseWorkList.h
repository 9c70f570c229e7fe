#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QMenu;

namespace qv {

class oSGrid;

/// The commands that every list of a case-work dialog shares, on one list
/// grid bound to one list of entries:
///
///   - Add (the list's "Add" button) opens the list's editor on a new entry;
///   - a double click on a row, or Enter on the selected row, opens it on
///     the entry at the row's item data (the entry's position in its list);
///   - Delete (the Delete key, or "Delete" on the right-click menu) asks
///     ConfirmDelete and, on Yes, deletes the selected entry (a
///     multi-select list: every selected entry, each at its position at
///     that moment);
///   - after each the grid redraws, which sorts and renumbers an ordered
///     list.
///
/// Nothing is done on a row's item data when no row is selected or when
/// the data names no entry of the list; a multi-select list still asks,
/// and then deletes nothing.
///
/// The dialog sets up the grid's columns and binds its list itself
/// (ItemCollection, AddColumn, Draw) when it loads.
class CaseWorkList : public QObject {
  Q_OBJECT
 public:
  struct Commands {
    /// "Attendance" (a single-select list asks to delete "this" one).
    std::string singularNoun;
    /// "Attendances" (a multi-select list asks to delete "the selected").
    std::string pluralNoun;
    /// The number of entries in the list.
    std::function<long()> count;
    /// Makes, initialises and shows the editor of the entry at a position
    /// from 1, or of a new entry for 0; returns when it has closed.
    std::function<void(long position)> openEditor;
    /// Deletes the entry at a position from 1.
    std::function<void(long position)> deleteAt;
  };

  CaseWorkList(oSGrid* grid, Commands commands, QObject* parent = nullptr);

  /// The hidden right-click menu of the grid, a child of `window` named
  /// `name`, with its entry "Delete"; the dialog may add entries.
  QMenu* MakePopupMenu(QWidget* window, const QString& name);

  /// Single-select lists: a check run on the selected entry's position
  /// before Delete asks anything; true (having said why) keeps the entry.
  void RefuseDelete(std::function<bool(long position)> check) { refuseDelete_ = std::move(check); }
  /// A multi-select list whose Delete with no row selected does nothing,
  /// not even ask.
  void QuietWithoutSelection(bool value) { quietWithoutSelection_ = value; }

  void Add();
  /// Opens the editor on the entry whose position is itemData.
  void Edit(long itemData);
  void Delete();

 private:
  bool IsEntry(long position) const;

  oSGrid* grid_;
  Commands commands_;
  std::function<bool(long position)> refuseDelete_;
  bool quietWithoutSelection_ = false;
};

}  // namespace qv
