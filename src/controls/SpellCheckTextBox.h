#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

class QMenu;

namespace qv {

class SpellDictionary;
class SpellHighlighter;

/// A plain text box, single-line or multi-line, that can mark misspelt
/// words while the user types. Its right-click menu offers suggestions for
/// the word under the pointer, adding that word to the user's words, the
/// usual editing items and the items its owner added. Texts pasted or
/// dropped in arrive as plain text (on one line in a single-line box).
class SpellCheckTextBox : public QPlainTextEdit {
  Q_OBJECT
 public:
  /// Styles: several lines or one.
  enum Style { MultiLineStyle = 0, SingleLineStyle = 1 };

  explicit SpellCheckTextBox(QWidget* parent = nullptr);
  SpellCheckTextBox(SpellDictionary& dictionary, QWidget* parent = nullptr);

  /// The text, lines separated by CR LF. Writing accepts CR LF, LF or CR.
  QString Text() const;
  void Text(const QString& text);
  /// The caret, in characters of Text() from 0; writing clears a selection.
  int SelStart() const;
  void SelStart(int position);

  int StyleCode() const { return style_; }
  void StyleCode(int style);
  bool SpellCheck() const;
  void SpellCheck(bool value);

  /// Adds an item to the right-click menu; choosing it reports
  /// "Custom " followed by the caption.
  void AddMenuItem(const QString& caption);
  /// Greys out or restores an added item.
  void MenuItemEnabled(const QString& caption, bool enabled);
  /// The right-click menu as it would show at a point of the text (the
  /// caller owns it). Choosing an item reports it through MenuItemChosen.
  QMenu* ContextMenu(const QPoint& position);

 signals:
  /// A key was pressed and has been handled (virtual-key code, modifier
  /// mask: 1 Shift, 2 Ctrl, 4 Alt).
  void KeyEvent(int keyCode, int shift);
  void TextChanged();
  /// The right-click menu is being made (owners may grey out their items).
  void MenuAboutToShow();
  /// A menu item was chosen, by its text.
  void MenuItemChosen(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  void AddAction(QMenu* menu, const QString& text, bool enabled, const std::function<void()>& run);

  SpellDictionary& dictionary_;
  SpellHighlighter* highlighter_;
  int style_ = SingleLineStyle;
  QStringList customItems_;
  QStringList disabledItems_;
};

}  // namespace qv
