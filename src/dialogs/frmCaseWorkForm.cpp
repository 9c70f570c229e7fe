/*
 * Builds and runs the common window of the case-work dialogs: a fixed-size body laid out in twips
 * under an optional menu bar. Subclass constructors place their controls through the Add helpers,
 * which convert to pixels and name each widget. Every change that affects the menu bar ends in
 * FitWindow, which moves the body down and resizes the window. At showing, labels are widened to
 * fit before the window is centred; at hiding, the load step may be reset so that the next showing
 * loads again.
 */
#include "dialogs/frmCaseWorkForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "controls/mdControlLook.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oFrame.h"
#include "controls/oHeaderBar.h"
#include "controls/oTextInputBox.h"
#include "dialogs/mdJumpTo.h"
#include "dialogs/mdRefusedBoxes.h"
#include "app/mdFileHandling.h"

namespace qv {

// The size is that of the body alone: 6135 by 5655 twips gives 409 by 377 pixels. FitWindow runs
// last because it reads body_, and with no menu bar yet the window takes exactly the body's size.
frmCaseWorkForm::frmCaseWorkForm(const QString& formName, const QString& title, int width, int height,
                                 QWidget* parent)
    : frmModalForm(formName, parent) {
  // A dialog's title bar with nothing on it but the caption.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Quorvel Pro : ") + title);
  setSizeGripEnabled(false);
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("Body"));
  body_->setGeometry(0, 0, Px(width), Px(height));
  oHeader_ = new oHeaderBar(body_);
  oHeader_->setObjectName(QStringLiteral("oHeader"));
  oHeader_->setGeometry(0, 0, Px(width), Px(1200));
  FitWindow();
}

void frmCaseWorkForm::SetHeader(const QString& caption, const QString& subCaption, int iconGroup) {
  oHeader_->Caption(caption);
  oHeader_->SubCaption(subCaption);
  oHeader_->IconGroup(iconGroup);
}

oFrame* frmCaseWorkForm::AddFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                                  int width, int height) {
  auto* frame = new oFrame(caption, parent);
  frame->setObjectName(name);
  frame->BackColour(QColor(colours::kWhite));
  frame->CaptionColour(QColor(colours::kAccent));
  frame->ShowExpandCollapseIcon(false);
  Place(frame, left, top, width, height);
  return frame;
}

// With controlLeft 1200 and the default width 1080 the label starts at 1200 - 1080 - 60 = 60
// twips, pixel 4, and is 72 pixels wide. It ends at pixel 76, four pixels short of the control at
// pixel 80.
QLabel* frmCaseWorkForm::AddLabel(QWidget* parent, const QString& text, int controlLeft, int top, int width,
                                  int height) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A small gap between the label's end and its control.
  Place(label, controlLeft - width - 60, top, width, height);
  // Held through QPointer, so a label deleted before the window shows reads as null in FitLabels
  // instead of dangling.
  fieldLabels_.emplace_back(label);
  return label;
}

void frmCaseWorkForm::FitLabels() {
  for (const QPointer<QLabel>& label : fieldLabels_) {
    if (!label) continue;
    // The label keeps its end beside its control and reaches further left
    // (never past its panel's edge) until its text shows whole: on one line,
    // or within its height when it wraps.
    const QRect place = label->geometry();
    // QRect::right() is left + width - 1, so room is the label's end counted from the panel's left
    // edge, and also the widest the label can be. For a label at 4 with width 72 room is 76; a
    // text that needs 90 gets 76 and starts at 0.
    const int room = place.right() + 1;
    int width = place.width();
    // A wrapping label grows a pixel at a time, since its height for a given width depends on
    // where the lines break; it stops at the first width that fits or at room.
    if (label->wordWrap()) {
      while (width < room && label->heightForWidth(width) > place.height()) ++width;
    } else {
      // Taking the larger of the two means a label never shrinks below its laid-out width.
      width = std::max(width, label->sizeHint().width());
    }
    width = std::min(width, room);
    // Starting at room - width keeps the right end where it was, so the gap to the control is
    // unchanged.
    if (width != place.width()) label->setGeometry(room - width, place.top(), width, place.height());
  }
}

oCustomButton* frmCaseWorkForm::AddButton(QWidget* parent, const QString& name, const QString& caption, int left,
                                          int top, std::function<void()> onClick, int width, int height) {
  auto* button = new oCustomButton(caption, parent);
  button->setObjectName(name);
  Place(button, left, top, width, height);
  // With this form as the context object the connection ends with the form. An empty onClick is
  // allowed and makes the button do nothing; calling an empty std::function would throw.
  connect(button, &oCustomButton::Click, this, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  return button;
}

void frmCaseWorkForm::Place(QWidget* control, int left, int top, int width, int height) {
  // The control's own size hint is read now, so texts or fonts that affect it must be set before
  // Place is called with a 0 width or height.
  const QSize own = control->sizeHint();
  control->setGeometry(Px(left), Px(top), width > 0 ? Px(width) : own.width(), height > 0 ? Px(height) : own.height());
}

void frmCaseWorkForm::EnsureMenuBar() {
  if (menuBar_) return;
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  // Keeps the bar inside the window on platforms with a global menu bar, such as macOS, because
  // FitWindow reserves height for it here.
  menuBar_->setNativeMenuBar(false);
  FitWindow();
}

QMenu* frmCaseWorkForm::AddMenu(const QString& name, const QString& caption) {
  EnsureMenuBar();
  QMenu* menu = menuBar_->addMenu(caption);
  menu->setObjectName(name);
  // A new top-level menu can change the bar's size hint, so the body and the window are fitted
  // again after each one.
  FitWindow();
  return menu;
}

void frmCaseWorkForm::AddFileSaveMenu() {
  QMenu* file = AddMenu(QStringLiteral("mnuFile"), QStringLiteral("File"));
  auto* save = file->addAction(QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("mnuSave"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save->setShortcutContext(Qt::WindowShortcut);
  // The shortcut works while the menu bar is closed, as a window's own.
  addAction(save);
  connect(save, &QAction::triggered, this, [] { SaveBill(false); });
}

void frmCaseWorkForm::AddJumpTo(const std::vector<JumpTarget>& targets, int buttonsTop) {
  QMenu* menu = AddMenu(QStringLiteral("mnuJumpTo"), QStringLiteral("Jump To"));
  int left = 120;
  for (const JumpTarget& target : targets) {
    QString name = target.caption;
    name.remove(QLatin1Char(' '));
    QAction* entry = menu->addAction(target.caption);
    entry->setObjectName(QStringLiteral("mnuJumpTo") + name);
    entry->setShortcut(target.shortcut);
    entry->setShortcutContext(Qt::WindowShortcut);
    addAction(entry);
    // The target is captured by copy, since the caller's vector may be gone when the entry is
    // triggered.
    connect(entry, &QAction::triggered, this, [this, target] { JumpTo(target); });
    auto* button = AddButton(Body(), QStringLiteral("cmd") + name, target.caption, left, buttonsTop, [this, target] {
      if (!target.buttonCheck || target.buttonCheck()) JumpTo(target);
    });
    // A dialog that is not reachable is offered disabled.
    if (!target.dialog) {
      entry->setEnabled(false);
      button->Enabled(false);
    }
    left += 1200;
  }
}

// The target's window is asked for only at the moment of the jump. A target that yields null, or
// this very dialog, leaves everything as it is. The qv:: prefix is needed because the member
// JumpTo hides the free function of that name.
void frmCaseWorkForm::JumpTo(const JumpTarget& target) {
  IModalDialog* dialog = target.dialog ? target.dialog() : nullptr;
  if (dialog && dialog != this) qv::JumpTo(*this, *dialog);
}

// The window is the body plus the menu bar: a body of 409 by 377 with a bar 22 pixels high gives a
// window of 409 by 399. Places in the layout stay relative to the body, so no control has to move
// when a menu is added.
void frmCaseWorkForm::FitWindow() {
  const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
  if (menuBar_) menuBar_->setGeometry(0, 0, body_->width(), menuHeight);
  body_->move(0, menuHeight);
  setFixedSize(body_->width(), body_->height() + menuHeight);
}

void frmCaseWorkForm::showEvent(QShowEvent* event) {
  // Done at showing rather than in AddLabel, because word wrap or a font may be set on a label
  // after it was made.
  FitLabels();
  frmModalForm::showEvent(event);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame geometry counts the title bar too, so the window is centred as the user sees it;
    // move also takes the frame's corner.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void frmCaseWorkForm::hideEvent(QHideEvent* event) {
  // Without the reset the load step would stay done, and a dialog that asked for
  // LoadAtEveryShowing would show its old content again.
  if (loadAtEveryShowing_) ResetLoad();
  frmModalForm::hideEvent(event);
}

void frmCaseWorkForm::keyPressEvent(QKeyEvent* event) {
  // No window has a default or a cancel button.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepted here so that the base class does not see the key; QDialog would otherwise reject
    // the dialog on Escape and click a default button on Enter.
    event->accept();
    return;
  }
  frmModalForm::keyPressEvent(event);
}

bool frmCaseWorkForm::BoxesAccepted() { return BoxesAccepted(InputBoxesOf(this)); }

bool frmCaseWorkForm::BoxesAccepted(const std::vector<oTextInputBox*>& boxes) {
  // The free function does the checking and calls back to RevealBox, so a box inside a closed
  // panel can be brought into view. The prefix keeps the call from finding the members of the same
  // name.
  return qv::BoxesAccepted(boxes, [this](oTextInputBox* box) { RevealBox(box); });
}

void frmCaseWorkForm::RevealBox(oTextInputBox* box) {
  // Walks up from the box to this form, so with nested switchers the inner one is told first. A
  // null box ends the walk at once.
  for (QWidget* w = box ? box->parentWidget() : nullptr; w && w != this; w = w->parentWidget())
    if (auto* switcher = qobject_cast<oContentSwitcher*>(w)) switcher->Reveal(box);
}

}  // namespace qv
