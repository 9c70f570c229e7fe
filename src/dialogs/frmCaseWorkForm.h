#pragma once

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "controls/frmModalForm.h"

class QLabel;
class QMenu;
class QMenuBar;

namespace qv {

class oCustomButton;
class oFrame;
class oHeaderBar;
class oTextInputBox;

/// The window of every case-work dialog, list or editor. Built in code from
/// the layout's twips (1/1440 inch, 15 to a pixel at 96 dots per inch):
///
///   - a fixed size, a title bar without close, minimise or maximise
///     buttons (and no system menu), kept out of the task bar as a dialog,
///     centred on the screen when shown, white, in the window font;
///   - the caption "Quorvel Pro : " and the dialog's title;
///   - the header bar oHeader across the top, 1200 twips high;
///   - frames, labels and buttons placed by AddFrame, AddLabel and
///     AddButton; field labels stand right-aligned to the left of their
///     control and end with ":" (":*" for a field the user should fill);
///   - no default or cancel button: Enter and Escape press nothing;
///   - the log line (the window's name and " Opened") and the dialog's own
///     Form_Load run once, at the first showing or when the dialog calls
///     Load earlier (an editor does so before it fills its controls).
///
/// The dialogs opened from the main window add the menu "File" with
/// "Save" (Ctrl+S) through AddFileSaveMenu; the layout's places are then
/// counted from below the menu bar. The Chronology, Parties, Documents and
/// Narrative dialogs offer one another through AddJumpTo: a menu "Jump To"
/// and buttons at the bottom left, each closing the dialog and showing its
/// target in its place (JumpTo); the main window shows the first of them
/// with ShowModalChain.
class frmCaseWorkForm : public frmModalForm {
  Q_OBJECT
 public:
  /// A dialog that Jump To leads to.
  struct JumpTarget {
    /// The menu entry's and button's caption ("Chronology").
    QString caption;
    QKeySequence shortcut;
    /// The target's window.
    std::function<IModalDialog*()> dialog;
    /// Asked before the button (not the menu entry) jumps; false stays.
    std::function<bool()> buttonCheck;
  };
  /// Pixels of a length in twips.
  static constexpr int Px(int twips) { return twips / 15; }

  /// The header bar and its texts.
  oHeaderBar* Header() const { return oHeader_; }
  /// The window's area below the menu bar, where the layout is placed.
  QWidget* Body() const { return body_; }
  QMenuBar* MenuBar() const { return menuBar_; }

 protected:
  /// `formName` is the window's name (frmChronology, frmPartyAttendanceEdit
  /// ...); `width` and `height` are the window's inner size in twips.
  frmCaseWorkForm(const QString& formName, const QString& title, int width, int height, QWidget* parent = nullptr);

  /// The header bar's caption, sub-caption and icon group.
  void SetHeader(const QString& caption, const QString& subCaption, int iconGroup);
  /// A white frame with an accent caption and no expand/collapse glyph.
  oFrame* AddFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                   int height);
  /// A label right-aligned to end just before `controlLeft`, on the row of a
  /// control at `top` of `height` twips. When the window shows, a label too
  /// narrow for its text in the window's font reaches further left: a label
  /// that wraps until its lines fit its height, any other until its one line
  /// fits.
  QLabel* AddLabel(QWidget* parent, const QString& text, int controlLeft, int top, int width = 1080,
                   int height = 285);
  /// A command button (1095 x 495 twips unless told) raising `onClick`.
  oCustomButton* AddButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           std::function<void()> onClick, int width = 1095, int height = 495);
  /// Places a control at twips within its parent; a width or height of 0
  /// keeps the control's own.
  static void Place(QWidget* control, int left, int top, int width = 0, int height = 0);

  /// The menu "File" > "Save" (Ctrl+S): saves the open bill as the main
  /// window's Save does (a bill without a path asks for one first; a cancel
  /// there saves nothing). The dialog stays open.
  void AddFileSaveMenu();
  /// Adds a top-level menu to the menu bar (made on first use).
  QMenu* AddMenu(const QString& name, const QString& caption);

  /// The menu "Jump To" (mnuJumpTo, entries mnuJumpTo + caption without
  /// blanks) and a button (cmd + caption without blanks) for each target,
  /// in order, at x = 120, 1320, 2520 twips on the row at `buttonsTop`.
  void AddJumpTo(const std::vector<JumpTarget>& targets, int buttonsTop);
  /// Closes this dialog and shows the target in its place.
  void JumpTo(const JumpTarget& target);

  /// A list dialog opened from the main window is one window shown afresh
  /// at each opening: its load step (log line, Form_Load) runs at every
  /// showing, where it rebuilds its content from the bill.
  void LoadAtEveryShowing() { loadAtEveryShowing_ = true; }

  /// For the commands that store the dialog's values (Save, Apply, Close):
  /// true when every enabled input box of the dialog holds a text it takes;
  /// otherwise the first that does not is shown, marked and given the
  /// focus, a message names its field, and the command stores nothing
  /// (BoxesAccepted of mdRefusedBoxes). The second form checks only the
  /// boxes a command reads (Calculate).
  bool BoxesAccepted();
  bool BoxesAccepted(const std::vector<oTextInputBox*>& boxes);
  /// Brings a box into view before it takes the focus: opens the panel of
  /// a content switcher that holds it (through the dialog's own controls
  /// where they choose the panel, oContentSwitcher::OpensWith).
  void RevealBox(oTextInputBox* box);

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void EnsureMenuBar();
  void FitWindow();
  void FitLabels();

  oHeaderBar* oHeader_;
  QWidget* body_;
  QMenuBar* menuBar_ = nullptr;
  std::vector<QPointer<QLabel>> fieldLabels_;
  bool loadAtEveryShowing_ = false;
};

}  // namespace qv
