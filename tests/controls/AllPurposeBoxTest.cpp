/*
 * Drives a text box with a character counter, typed-word replacements, spell checking and a
 * right-click menu through real key, clipboard and menu events, and reads back its text, caret and
 * counter. The preferences dialog is reached through a registered factory, which the tests swap
 * for one that logs its calls. That registration is global to the process, so ScriptedPreferences
 * undoes it when a test ends. The spelling tests need the en_GB dictionary files on the machine.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "controls/SpellCheckTextBox.h"
#include "controls/SpellDictionary.h"
#include "controls/mdDialogOpeners.h"
#include "controls/oAllPurposeBox.h"
#include "refdata/mdReplacements.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

QString Repeat(int count) { return QString(count, u'x'); }

// With 60 allowed, 54 characters leave 6 on green, 55 leave 5 on orange and 60 leave 0 on red.
// Beyond that the counter shows the excess without a sign, so 63 shows 3. OverRun puts the number
// in brackets whether or not the allowance is used up, and turns the band blue instead of red once
// it is exceeded.
TEST(AllPurposeBox, CounterShowsWhatIsLeftOnItsBand) {
  struct Case {
    int length;
    bool overRun;
    const char* shown;
    QRgb band;
  } cases[] = {
      {54, false, "6", oAllPurposeBox::kGreen},  {56, false, "4", oAllPurposeBox::kOrange},
      {55, false, "5", oAllPurposeBox::kOrange}, {60, false, "0", oAllPurposeBox::kRed},
      {63, false, "3", oAllPurposeBox::kRed},    {63, true, "(3)", oAllPurposeBox::kBlue},
      {50, true, "(10)", oAllPurposeBox::kGreen}, {59, true, "(1)", oAllPurposeBox::kOrange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    oAllPurposeBox box;
    box.CharacterAllowance(60);
    box.OverRun(c.overRun);
    box.Text(Repeat(c.length));
    EXPECT_EQ(box.CounterLabel()->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(box.BandColour(), c.band);
  }
}

TEST(AllPurposeBox, CounterFollowsTypingAndSettings) {
  oAllPurposeBox box;
  box.resize(300, 20);
  box.show();
  box.CharacterAllowance(60);
  box.Text(Repeat(58));
  box.TextBox()->setFocus();
  // Typing past the allowance is not prevented.
  QTest::keyClicks(box.TextBox(), "abcd");
  EXPECT_EQ(box.Text().size(), 62);
  EXPECT_EQ(box.CounterLabel()->text(), QStringLiteral("2"));
  box.OverRun(true);
  EXPECT_EQ(box.CounterLabel()->text(), QStringLiteral("(2)"));
  EXPECT_EQ(box.BandColour(), oAllPurposeBox::kBlue);
  // Line breaks count as characters: CR LF, two each.
  box.MultiLine(true);
  // Four letters and one break make 6, leaving 54. A Qt text document holds a break as a single
  // separator, so its own character count would give 55.
  box.Text(QStringLiteral("ab\r\ncd"));
  EXPECT_EQ(box.Text(), QStringLiteral("ab\r\ncd"));
  EXPECT_EQ(box.CounterLabel()->text(), QStringLiteral("(54)"));
}

TEST(AllPurposeBox, CounterTakesItsPlaceOnlyWithAnAllowance) {
  oAllPurposeBox box;
  box.resize(400, 20);
  box.show();
  EXPECT_EQ(box.TextBox()->width(), 400);
  EXPECT_TRUE(box.CounterLabel()->isHidden());
  box.CharacterAllowance(900);
  EXPECT_LT(box.TextBox()->width(), 400);
  // The counter begins where the text box ends, so the two share the width without overlapping.
  EXPECT_EQ(box.CounterLabel()->x(), box.TextBox()->width());
  EXPECT_EQ(box.CounterLabel()->text(), QStringLiteral("900"));
}

TEST(AllPurposeBox, MultiLineStyle) {
  oAllPurposeBox box;
  EXPECT_FALSE(box.MultiLine());
  box.show();
  box.MultiLine(true);
  // Set twice on purpose: repeating the current style must change nothing.
  box.MultiLine(true);
  EXPECT_TRUE(box.MultiLine());
  box.resize(300, 120);
  EXPECT_EQ(box.TextBox()->height(), 120);
  box.MultiLine(false);
  EXPECT_FALSE(box.MultiLine());
  // Back on a single line the box may settle on a height of its own, so the text box is compared
  // with it and not with 120.
  EXPECT_EQ(box.TextBox()->height(), box.height());
}

// The caret must follow the change in length. After in the, 7 characters with its space, uk and a
// space put it at 10; United Kingdom is 12 longer, so it ends at 22. In the multi-line case the
// break counts as two, giving 3 + 2 + 4 = 9. Teh becomes The, keeping its capital although the
// list is in lower case.
TEST(AllPurposeBox, SpaceKeyAppliesTheReplacements) {
  struct Case {
    bool allow;
    bool multiLine;
    const char* typed;
    const char* before;
    const char* after;
    int caret;
  } cases[] = {
      {true, false, "I saw teh ", "", "I saw the ", 10},
      {true, false, "Teh ", "", "The ", 4},
      {false, false, "I saw teh ", "", "I saw teh ", 10},
      {true, true, "teh ", "teh\r\n", "teh\r\nthe ", 9},
      {true, false, "uk ", "in the ", "in the United Kingdom ", 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    oAllPurposeBox box;
    box.MultiLine(c.multiLine);
    box.AllowReplacements(c.allow);
    // The callback receives the text and caret by reference and edits both in place; the box then
    // has to show what it left there.
    box.Replacements([](long keyCode, std::string& text, long& caret) {
      ApplyReplacements(keyCode, text, caret, {{"teh", "the"}, {"uk", "United Kingdom"}});
    });
    box.resize(300, c.multiLine ? 100 : 20);
    box.show();
    box.Text(QString::fromLatin1(c.before));
    box.TextBox()->setFocus();
    // Puts the caret behind the text just set, so that the typed keys continue it.
    box.TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(box.TextBox(), QString::fromLatin1(c.typed));
    EXPECT_EQ(box.Text(), QString::fromLatin1(c.after));
    EXPECT_EQ(box.TextBox()->SelStart(), c.caret);
  }
}

TEST(AllPurposeBox, SingleLineTakesNoLineBreaksAndPastesPlainText) {
  oAllPurposeBox box;
  box.show();
  box.TextBox()->setFocus();
  QTest::keyClicks(box.TextBox(), "one");
  // Must insert nothing: a break or a space here would show up as a second space between one and
  // two.
  QTest::keyClick(box.TextBox(), Qt::Key_Return);
  auto* mime = new QMimeData;
  // The two forms differ so that the result tells which was pasted: only the plain text starts
  // with a space. Its line break turns into a space as well.
  mime->setHtml(QStringLiteral("<b>two</b><br>three"));
  mime->setText(QStringLiteral(" two\nthree"));
  // The clipboard takes ownership of the data, so the test does not delete it.
  QApplication::clipboard()->setMimeData(mime);
  box.TextBox()->paste();
  EXPECT_EQ(box.Text(), QStringLiteral("one two three"));
}

// A dialog that records how it was shown.
struct FakeDialog : IModalDialog {
  explicit FakeDialog(std::vector<std::string>& log) : log(log) {}
  void ShowModal() override { log.push_back("ShowModal"); }
  void Unload() override { log.push_back("Unload"); }
  // Refers to the log of the test's ScriptedPreferences, which has to outlive the dialog; Unload
  // is written there too.
  std::vector<std::string>& log;
};

// Registers a preferences dialog for the length of a test.
struct ScriptedPreferences {
  ScriptedPreferences() {
    // The factory captures this, so the object must stay where it is and stay registered no longer
    // than it lives.
    RegisterPreferencesDialog([this](int page) -> std::unique_ptr<IModalDialog> {
      log.push_back("page " + std::to_string(page));
      menuOpenWhenAsked = QApplication::activePopupWidget() != nullptr;
      return std::make_unique<FakeDialog>(log);
    });
  }
  // Without this, a later menu would call into a destroyed object, and the test that expects the
  // item to be disabled would find a dialog registered.
  ~ScriptedPreferences() { RegisterPreferencesDialog(nullptr); }
  std::vector<std::string> log;
  bool menuOpenWhenAsked = false;
};

QAction* FindAction(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions())
    if (action->text() == text) return action;
  return nullptr;
}

// Opens the box's right-click menu and chooses an item, as the user would.
void ChooseFromMenu(oAllPurposeBox& box, const QString& item) {
  // An open menu runs its own event loop, so sendEvent below returns only once it has closed. The
  // choice is therefore queued first, and the zero timer fires inside that loop.
  QTimer::singleShot(0, [item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* action = FindAction(menu, item);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // A text edit receives mouse and menu events on its viewport, and the event needs the same point
  // in both local and screen coordinates.
  QWidget* viewport = box.TextBox()->viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(viewport, &event);
}

TEST(AllPurposeBox, EditReplacementsOpensThePreferencesOnceTheMenuHasClosed) {
  ScriptedPreferences preferences;
  oAllPurposeBox box;
  box.resize(300, 20);
  box.show();
  ChooseFromMenu(box, QStringLiteral("Edit Replacements..."));
  // The dialog may open before or after the menu call returns; what matters is that no popup was
  // open at the time.
  EXPECT_TRUE(preferences.log.empty() || !preferences.menuOpenWhenAsked);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !preferences.log.empty(); }, 2000));
  EXPECT_FALSE(preferences.menuOpenWhenAsked);
  EXPECT_EQ(preferences.log, (std::vector<std::string>{"page 3", "ShowModal", "Unload"}));
  EXPECT_FALSE(box.MenuTimer()->isActive());

  // Other items need nothing of the box.
  preferences.log.clear();
  // Select All is enabled only when there is text, and ChooseFromMenu insists on an enabled item.
  box.Text(QStringLiteral("text"));
  ChooseFromMenu(box, QStringLiteral("Select All"));
  // Gives a dialog opened by mistake through a delayed timer the time to appear in the log.
  QTest::qWait(30);
  EXPECT_TRUE(preferences.log.empty());
}

TEST(AllPurposeBox, EditReplacementsIsDisabledUntilThePreferencesDialogExists) {
  oAllPurposeBox box;
  // The menu is built but not shown, and the caller owns it.
  std::unique_ptr<QMenu> menu(box.TextBox()->ContextMenu(QPoint(1, 1)));
  QAction* item = FindAction(menu.get(), QStringLiteral("Edit Replacements..."));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isEnabled());
}

// The ranges of the first line marked as misspelt, as the words they cover.
QStringList MarkedWords(const oAllPurposeBox& box) {
  QStringList words;
  const QTextBlock block = box.TextBox()->document()->firstBlock();
  // These formats belong to the layout and affect display only; the text and its own formatting do
  // not contain the marks.
  for (const auto& range : block.layout()->formats())
    if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
      words.append(block.text().mid(range.start, range.length));
  return words;
}

TEST(AllPurposeBox, SpellCheckMarksMisspeltWordsInBritishEnglish) {
  // Checked first because without a dictionary no word is marked, which would fail below with a
  // misleading message.
  ASSERT_TRUE(SpellDictionary::Shared().Loaded()) << "the en_GB dictionary is not installed";
  oAllPurposeBox box;
  box.Text(QStringLiteral("We organise the colour and recieve a seperate letter about 12th June."));
  EXPECT_TRUE(MarkedWords(box).isEmpty());
  // Switching the check on marks text that is already there, with no edit needed. The British
  // spellings and 12th must stay unmarked.
  box.SpellCheck(true);
  EXPECT_EQ(MarkedWords(box), (QStringList{QStringLiteral("recieve"), QStringLiteral("seperate")}));
  box.SpellCheck(false);
  EXPECT_TRUE(MarkedWords(box).isEmpty());
}

TEST(AllPurposeBox, MenuOffersSuggestionsAndReplacesTheWord) {
  ASSERT_TRUE(SpellDictionary::Shared().Loaded());
  oAllPurposeBox box;
  box.SpellCheck(true);
  box.Text(QStringLiteral("recieve"));
  box.resize(300, 20);
  box.show();
  std::unique_ptr<QMenu> menu(
      box.TextBox()->ContextMenu(box.TextBox()->cursorRect(box.TextBox()->textCursor()).center()));
  QAction* receive = FindAction(menu.get(), QStringLiteral("receive"));
  ASSERT_NE(receive, nullptr);
  receive->trigger();
  EXPECT_EQ(box.Text(), QStringLiteral("receive"));
}

TEST(SpellDictionary, UsersWordsAreKeptInTheirFile) {
  testing::TempFolder folder;
  // The folder named words is not created by the test, so the dictionary has to make it when it
  // saves.
  const std::string personal = folder.Path() + "/words/Personal Dictionary.txt";
  {
    SpellDictionary dictionary("/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic", personal);
    EXPECT_FALSE(dictionary.Check("Quorvel"));
    dictionary.Add("Quorvel");
    EXPECT_TRUE(dictionary.Check("Quorvel"));
  }
  // A second object shares no memory with the first, so it can know the word only from the file.
  SpellDictionary reopened("/usr/share/hunspell/en_GB.aff", "/usr/share/hunspell/en_GB.dic", personal);
  EXPECT_TRUE(reopened.Check("Quorvel"));
  // Without dictionary files every word passes.
  SpellDictionary missing(folder.Path() + "/none.aff", folder.Path() + "/none.dic", "");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_TRUE(missing.Check("recieve"));
}

}  // namespace
}  // namespace qv
