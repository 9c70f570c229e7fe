/*
 * Keeps plain text with LF breaks in the document and hands it out with CR LF, so Text() and
 * SelStart() convert both ways and agree on positions. The highlighter underlines words, and the
 * context menu asks the same dictionary about the word under the pointer. Owners hear of keys and
 * menu choices through signals. The dictionary is held by reference and must outlive the box.
 */
#include "controls/SpellCheckTextBox.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

#include "controls/SpellDictionary.h"
#include "controls/SpellHighlighter.h"

namespace qv {

namespace {

QString ToCrLf(QString text) { return text.replace(u'\n', QStringLiteral("\r\n")); }

QString FromAnyBreaks(QString text) {
  // CR LF goes first, since replacing lone CRs before it would turn one break into two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// The virtual-key code of a key: letters, digits and the space key share
// their codes with the platform's; other keys report 0.
int VirtualKeyCode(int key) {
  if (key == Qt::Key_Space || (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return key;
  return 0;
}

}  // namespace

SpellCheckTextBox::SpellCheckTextBox(QWidget* parent) : SpellCheckTextBox(SpellDictionary::Shared(), parent) {}

SpellCheckTextBox::SpellCheckTextBox(SpellDictionary& dictionary, QWidget* parent)
    : QPlainTextEdit(parent), dictionary_(dictionary), highlighter_(new SpellHighlighter(document(), dictionary)) {
  setTabChangesFocus(true);
  document()->setDocumentMargin(2);
  StyleCode(SingleLineStyle);
  connect(this, &QPlainTextEdit::textChanged, this, &SpellCheckTextBox::TextChanged);
}

QString SpellCheckTextBox::Text() const { return ToCrLf(toPlainText()); }

void SpellCheckTextBox::Text(const QString& text) {
  const QString plain = FromAnyBreaks(text);
  // Writing the same text does nothing, since setPlainText() would drop the undo history, move the
  // caret and report a change.
  if (plain == toPlainText()) return;
  setPlainText(plain);
}

int SpellCheckTextBox::SelStart() const {
  // With a selection this is its moving end. In "a\nb" a caret before b stands at 2 and is
  // reported as 3.
  const int position = textCursor().position();
  // Each line break before the caret counts two characters in Text().
  return position + static_cast<int>(toPlainText().left(position).count(u'\n'));
}

void SpellCheckTextBox::SelStart(int position) {
  const QString text = Text();
  position = std::clamp(position, 0, static_cast<int>(text.size()));
  // Takes off one character for each whole CR LF before the position: in "a\r\nb", 3 becomes 2.
  // Position 2, between CR and LF, also becomes 2, the start of the next line.
  const int breaks = static_cast<int>(text.left(position).count(QStringLiteral("\r\n")));
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min(position - breaks, static_cast<int>(toPlainText().size())));
  setTextCursor(cursor);
}

void SpellCheckTextBox::StyleCode(int style) {
  // A value other than MultiLineStyle counts as single-line; breaks already in the text stay.
  style_ = style == MultiLineStyle ? MultiLineStyle : SingleLineStyle;
  const bool multi = style_ == MultiLineStyle;
  setLineWrapMode(multi ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(multi ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool SpellCheckTextBox::SpellCheck() const { return highlighter_->Active(); }

void SpellCheckTextBox::SpellCheck(bool value) { highlighter_->Active(value); }

void SpellCheckTextBox::AddMenuItem(const QString& caption) {
  if (!customItems_.contains(caption)) customItems_.append(caption);
}

void SpellCheckTextBox::MenuItemEnabled(const QString& caption, bool enabled) {
  // Removing first keeps at most one entry per caption. A caption may be disabled before its item
  // is added.
  disabledItems_.removeAll(caption);
  if (!enabled) disabledItems_.append(caption);
}

void SpellCheckTextBox::AddAction(QMenu* menu, const QString& text, bool enabled, const std::function<void()>& run) {
  QAction* action = menu->addAction(text);
  action->setEnabled(enabled);
  // The edit runs first, so a listener to MenuItemChosen finds it already made.
  connect(action, &QAction::triggered, this, [this, text, run] {
    if (run) run();
    emit MenuItemChosen(text);
  });
}

QMenu* SpellCheckTextBox::ContextMenu(const QPoint& position) {
  // Sent before the items are built, so that a MenuItemEnabled() call made in answer shows in this
  // menu.
  emit MenuAboutToShow();
  auto* menu = new QMenu(this);
  if (SpellCheck() && isEnabled()) {
    const QTextCursor at = cursorForPosition(position);
    int start = 0;
    const QString word = SpellHighlighter::WordAt(at.block().text(), at.positionInBlock(), &start);
    if (!word.isEmpty() && !dictionary_.Check(word.toStdString())) {
      const int blockStart = at.block().position();
      const auto suggestions = dictionary_.Suggest(word.toStdString());
      for (std::size_t i = 0; i < suggestions.size() && i < 8; ++i) {
        const QString replacement = QString::fromStdString(suggestions[i]);
        // The word's place is fixed when the menu is built and compared again on choosing, so a
        // place that no longer holds the word is left alone.
        AddAction(menu, replacement, !isReadOnly(), [this, blockStart, start, word, replacement] {
          QTextCursor cursor(document());
          cursor.setPosition(blockStart + start);
          cursor.setPosition(blockStart + start + static_cast<int>(word.size()), QTextCursor::KeepAnchor);
          if (cursor.selectedText() == word) cursor.insertText(replacement);
        });
      }
      if (suggestions.empty()) menu->addAction(tr("(No Suggestions)"))->setEnabled(false);
      AddAction(menu, tr("Add to Dictionary"), true, [this, word] {
        dictionary_.Add(word.toStdString());
        highlighter_->rehighlight();
      });
      menu->addSeparator();
    }
  }
  const bool editable = isEnabled() && !isReadOnly();
  const bool selection = textCursor().hasSelection();
  AddAction(menu, tr("Undo"), editable && document()->isUndoAvailable(), [this] { undo(); });
  menu->addSeparator();
  AddAction(menu, tr("Cut"), editable && selection, [this] { cut(); });
  AddAction(menu, tr("Copy"), isEnabled() && selection, [this] { copy(); });
  AddAction(menu, tr("Paste"), editable && canPaste(), [this] { paste(); });
  AddAction(menu, tr("Delete"), editable && selection, [this] { textCursor().removeSelectedText(); });
  menu->addSeparator();
  AddAction(menu, tr("Select All"), isEnabled() && !toPlainText().isEmpty(), [this] { selectAll(); });
  if (!customItems_.isEmpty()) {
    menu->addSeparator();
    for (const QString& caption : customItems_) {
      QAction* action = menu->addAction(caption);
      action->setEnabled(!disabledItems_.contains(caption));
      // The prefix tells an owner's item from a built-in one: an added "Copy" reports "Custom
      // Copy".
      connect(action, &QAction::triggered, this,
              [this, caption] { emit MenuItemChosen(QStringLiteral("Custom ") + caption); });
    }
  }
  return menu;
}

void SpellCheckTextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = ContextMenu(event->pos());
  // exec() returns once the menu closes, with the chosen action already run, so the menu can then
  // be deleted.
  menu->exec(event->globalPos());
  delete menu;
}

void SpellCheckTextBox::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // An ignored key goes on to the parent widget, so Enter can still reach a dialog's default
  // button.
  if (enter && style_ == SingleLineStyle) {
    // A single-line box takes no line breaks.
    event->ignore();
  } else {
    QPlainTextEdit::keyPressEvent(event);
  }
  // Sent after the edit, so listeners read the new text, and also for the Enter ignored above.
  emit KeyEvent(VirtualKeyCode(event->key()), ShiftMask(event->modifiers()));
}

bool SpellCheckTextBox::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void SpellCheckTextBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  QString text = FromAnyBreaks(source->text());
  // CR LF is one LF by now, so "a\r\nb" arrives as "a b" with a single space.
  if (style_ == SingleLineStyle) text.replace(u'\n', u' ');
  textCursor().insertText(text);
}

}  // namespace qv
