/*
 * Tests the editor of one certificate, the editor of a certificate set and the list of a bill's
 * sets. A new certificate or set stays outside its owner until Save, and typed values are dropped
 * by Cancel, whereas a certificate deleted in the set editor's grid is gone at once. Standard sets
 * live in the preferences: the certificate editor suggests their texts, and the set editor copies
 * their certificates into the set being edited. Questions take their replies from
 * messages.answers, which must be filled before the action that asks.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QMenu>
#include <QTableView>
#include <QTimer>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oTypeAheadBox.h"
#include "controls/oSGrid.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmCertificateEdit.h"
#include "dialogs/frmCertificateSetEdit.h"
#include "dialogs/frmCertificateSets.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCertificateSet.h"
#include "refdata/clsPROPreferencesDatabase.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

/// Adds a standard set of the preferences holding the certificates given
/// as name and text.
std::shared_ptr<clsPROCertificateSet> AddStandardSet(
    CaseWorkBill& b, const std::string& name, const std::vector<std::pair<std::string, std::string>>& certificates) {
  // Has to come before the messages are cleared, because the first call makes the database and
  // with it the message. Tests that count messages therefore add their standard sets first.
  clsPROPreferencesDatabase& preferences = b.Preferences();
  b.context.messages.shown.clear();  // a new database says its file was not read
  auto set = preferences.AddCertificateSet();
  set->Name(name);
  for (const auto& [certificateName, text] : certificates) {
    auto certificate = set->AddCertificate();
    certificate->Name(certificateName);
    certificate->Text(text);
  }
  return set;
}

/// The name box's suggestions as shown, one a line.
std::string Suggestions(const frmCertificateEdit& editor) {
  std::string out;
  const QAbstractItemModel* model = editor.NameBox()->Completer()->model();
  // A suggestion holds the name and the text on two lines; the break is shown as " | " so that
  // each suggestion stays on one line of the result.
  for (int row = 0; row < model->rowCount(); ++row)
    out += model->index(row, 0).data().toString().replace(QChar(u'\n'), QStringLiteral(" | ")).toStdString() + "\n";
  return out;
}

/// Picks the name box's suggestion at a row from 0, as the user's click
/// on it does.
void Pick(frmCertificateEdit& editor, int row) {
  // Goes by row and not by text, since two standard certificates may share a name and only the row
  // tells them apart.
  QCompleter* completer = editor.NameBox()->Completer();
  emit completer->activated(completer->model()->index(row, 0));
}

TEST(CertificateEdit, OffersEveryStandardCertificateWithItsTextCut) {
  CaseWorkBill b;
  // With 120 characters this is over the limit for suggestions: the list shows the first 100
  // followed by "...".
  const std::string longText(120, 'x');
  AddStandardSet(b, "Standard", {{"Accuracy", "I certify the bill is accurate."}, {"Interest", longText}});
  // Repeats a name from the first set. Both must be offered, in the order of the sets, without
  // being merged.
  AddStandardSet(b, "Other", {{"Accuracy", "Second wording."}});
  frmCertificateEdit editor;
  // A null certificate means a new one is to be made.
  editor.Initialise(std::make_shared<clsPROCertificateSet>(), nullptr);
  EXPECT_EQ(Suggestions(editor), "Accuracy | I certify the bill is accurate.\n"
                                 "Interest | " + std::string(100, 'x') + "...\n"
                                 "Accuracy | Second wording.\n");
}

TEST(CertificateEdit, PickingAsksBeforeCopyingTheWholeText) {
  const std::string longText(120, 'x');
  // Row 2 is the second "Accuracy", so a lookup by name would wrongly bring "First wording.". Row
  // 1 is shown cut at 100 characters, yet all 120 must be copied.
  struct Case {
    int row;
    MessageResult answer;
    std::string text;
  } cases[] = {
      {2, MessageResult::Yes, "Second wording."},  // the second of one name
      {1, MessageResult::Yes, longText},           // copied whole
      {0, MessageResult::No, "Typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CaseWorkBill b;
    AddStandardSet(b, "Standard", {{"Accuracy", "First wording."}, {"Interest", longText}});
    AddStandardSet(b, "Other", {{"Accuracy", "Second wording."}});
    frmCertificateEdit editor;
    editor.Initialise(std::make_shared<clsPROCertificateSet>(), nullptr);
    // Text is already in the box, so that answering No can be seen to keep it and Yes to replace
    // it.
    editor.TextBox()->Text(QStringLiteral("Typed"));
    b.context.messages.answers = {c.answer};
    Pick(editor, c.row);
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    EXPECT_EQ(b.context.messages.shown[0].title, "Insert Text?");
    EXPECT_EQ(b.context.messages.shown[0].text,
              "Would you like to add the default text for this certificate?\r\n\r\n"
              "NOTE: Any existing text will be replaced");
    EXPECT_EQ(editor.TextBox()->Text().toStdString(), c.text);
  }
}

TEST(CertificateEdit, SaveNeedsNameAndTextAndAppendsANewCertificate) {
  CaseWorkBill b;
  auto set = std::make_shared<clsPROCertificateSet>();  // a set not yet in the bill
  // An entry already in the set makes it visible that the new one is appended and numbered 2.
  set->AddCertificate()->Name("First");
  // The rows build on each other, as one editor and one set serve them all. The two refusals add a
  // notice each and leave the count at 1; the third round saves, so the count becomes 2 and the
  // notices stay at 2.
  struct Case {
    const char* name;
    const char* text;
    std::size_t count;
    std::size_t notices;
  } cases[] = {{"", "Text", 1, 1}, {"Name", "", 1, 2}, {"Name", "Text", 2, 2}};
  frmCertificateEdit editor;
  editor.Initialise(set, nullptr);
  for (const Case& c : cases) {
    editor.NameBox()->Text(QString::fromUtf8(c.name));
    editor.TextBox()->Text(QString::fromUtf8(c.text));
    editor.Save();
    EXPECT_EQ(set->CertificatesCollection().size(), c.count) << c.name << "/" << c.text;
    EXPECT_EQ(b.context.messages.shown.size(), c.notices);
  }
  EXPECT_EQ(b.context.messages.shown.back().title, "Required Fields");
  EXPECT_EQ(set->Certificate(2)->Name(), "Name");
  EXPECT_EQ(set->Certificate(2)->Text(), "Text");
  EXPECT_EQ(set->Certificate(2)->OrderID(), 2);
}

TEST(CertificateEdit, EditsAnExistingCertificateAndCancelWritesNothing) {
  CaseWorkBill b;
  auto set = std::make_shared<clsPROCertificateSet>();
  auto certificate = set->AddCertificate();
  certificate->Name("Old");
  certificate->Text("Old text");
  {
    frmCertificateEdit editor;
    editor.Initialise(set, certificate);
    EXPECT_EQ(editor.NameBox()->Text(), QStringLiteral("Old"));
    EXPECT_EQ(editor.TextBox()->Text(), QStringLiteral("Old text"));
    editor.NameBox()->Text(QStringLiteral("Changed"));
    editor.Cancel();
  }
  // The typed name was only in the box: the certificate is written on Save, so there is nothing
  // for Cancel to undo.
  EXPECT_EQ(certificate->Name(), "Old");
  {
    frmCertificateEdit editor;
    editor.Initialise(set, nullptr);
    editor.NameBox()->Text(QStringLiteral("New"));
    editor.TextBox()->Text(QStringLiteral("New text"));
    editor.Cancel();
  }
  // The certificate for a null argument was not added either, although both its boxes were filled.
  EXPECT_EQ(set->CertificatesCollection().size(), 1u);
  frmCertificateEdit editor;
  editor.Initialise(set, certificate);
  editor.TextBox()->Text(QStringLiteral("New text"));
  editor.Save();
  EXPECT_EQ(certificate->Text(), "New text");
  // Saving an existing certificate writes into the same object and does not append a second one.
  EXPECT_EQ(set->CertificatesCollection().size(), 1u);
  // One line for each of the three editors, although the test doesn't call show on them.
  EXPECT_EQ(b.LogLines("frmCertificateEdit Opened"), 3);
}

/// The names of a set's certificates in list order, joined.
std::string Names(const clsPROCertificateSet& set) {
  std::string out;
  for (const auto& certificate : set.CertificatesCollection()) out += certificate->Name();
  return out;
}

TEST(CertificateSetEdit, ANewSetJoinsTheBillOnlyOnSave) {
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "cancelled");
    CaseWorkBill b;
    // A set is already in the bill, so the new one must come second and be numbered 2.
    b.builder.Bill().AddCertificateSet()->Signatory("Existing");
    AddStandardSet(b, "Standard", {{"A", "a"}, {"B", "b"}});
    frmCertificateSetEdit editor;
    editor.Initialise(nullptr);
    // The editor has a set to work on from the start, even though the bill does not know of it
    // yet.
    editor.CertificateSet()->AddCertificate()->Name("Own");
    // No keeps "Own" when the standard set is loaded, which gives "OwnAB" on saving.
    b.context.messages.answers = {MessageResult::No};
    editor.LoadStandardSet(1);
    editor.SignatoryBox()->Text(QStringLiteral("J Smith"));
    if (save)
      editor.Save();
    else
      editor.Cancel();
    const auto& sets = b.builder.Bill().CertificateSetsCollection();
    ASSERT_EQ(sets.size(), save ? 2u : 1u);
    if (!save) continue;
    EXPECT_EQ(sets[1]->Signatory(), "J Smith");
    // Loading copies the certificates but not the standard set's name.
    EXPECT_EQ(sets[1]->Name(), "");
    EXPECT_EQ(sets[1]->OrderID(), 2);
    EXPECT_EQ(Names(*sets[1]), "OwnAB");
  }
}

TEST(CertificateSetEdit, SignatoryIsRequiredButBlanksPass) {
  // Only an exactly empty signatory is refused. Three spaces are accepted and stored as they are,
  // while the refused round leaves "Old" in the set.
  struct Case {
    const char* signatory;
    bool saved;
  } cases[] = {{"", false}, {"   ", true}, {"J Smith", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signatory);
    CaseWorkBill b;
    auto set = b.builder.Bill().AddCertificateSet();
    set->Signatory("Old");
    frmCertificateSetEdit editor;
    editor.Initialise(set);
    EXPECT_EQ(editor.SignatoryBox()->Text(), QStringLiteral("Old"));
    editor.SignatoryBox()->Text(QString::fromUtf8(c.signatory));
    editor.Save();
    EXPECT_EQ(set->Signatory(), c.saved ? c.signatory : "Old");
    EXPECT_EQ(b.context.messages.shown.size(), c.saved ? 0u : 1u);
    if (!c.saved) {
      EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
    }
    // The set was in the bill already, so saving must not add it again.
    EXPECT_EQ(b.builder.Bill().CertificateSetsCollection().size(), 1u);
  }
}

TEST(CertificateSetEdit, CancelKeepsCertificatesDeletedMeanwhile) {
  CaseWorkBill b;
  auto set = b.builder.Bill().AddCertificateSet();
  for (const char* name : {"A", "B", "C"}) set->AddCertificate()->Name(name);
  frmCertificateSetEdit editor;
  editor.Initialise(set);
  editor.show();
  editor.CertificatesGrid()->Grid()->selectionModel()->clear();
  emit editor.CertificatesGrid()->DeletePressed();  // no row: nothing asked
  EXPECT_TRUE(b.context.messages.shown.empty());
  // Row 2 is "B", so "AC" remains.
  editor.CertificatesGrid()->SelectRow(2);
  b.context.messages.answers = {MessageResult::Yes};
  emit editor.CertificatesGrid()->DeletePressed();
  ASSERT_EQ(b.context.messages.shown.size(), 1u);
  EXPECT_EQ(b.context.messages.shown[0].text, "Are you sure you wish to delete this Certificate?");
  editor.SignatoryBox()->Text(QStringLiteral("Changed"));
  // Cancel drops the typed signatory but does not bring back the deleted certificate, as the
  // deletion was made in the bill's own set and not in a copy.
  editor.Cancel();
  EXPECT_EQ(Names(*b.builder.Bill().CertificateSet(1)), "AC");
  // Empty because no signatory was ever stored, so the typed "Changed" has not got through.
  EXPECT_EQ(b.builder.Bill().CertificateSet(1)->Signatory(), "");
}

TEST(CertificateSetEdit, LoadingAStandardSetAsksWhetherToRemoveFirst) {
  // Yes empties the set before loading, No appends after what is there, and Cancel leaves the set
  // as it was and loads nothing.
  struct Case {
    MessageResult answer;
    const char* names;
  } cases[] = {{MessageResult::Yes, "ABC"}, {MessageResult::No, "xyABC"}, {MessageResult::Cancel, "xy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    CaseWorkBill b;
    // Takes the first place, so that loading number 2 proves the right standard set is picked,
    // counting from 1.
    AddStandardSet(b, "Other", {{"Q", "q"}});
    auto standard = AddStandardSet(b, "Standard", {{"A", "a"}, {"B", "b"}, {"C", "c"}});
    auto set = b.builder.Bill().AddCertificateSet();
    for (const char* name : {"x", "y"}) set->AddCertificate()->Name(name);
    frmCertificateSetEdit editor;
    editor.Initialise(set);
    b.context.messages.answers = {c.answer};
    editor.LoadStandardSet(2);
    ASSERT_EQ(b.context.messages.shown.size(), 1u);
    EXPECT_EQ(b.context.messages.shown[0].text, "Would you like to remove any existing certificates before loading?");
    EXPECT_EQ(b.context.messages.shown[0].title, "Remove Existing?");
    EXPECT_EQ(Names(*set), c.names);
    // The names are single letters, so the length of the text is also the number of rows expected.
    EXPECT_EQ(editor.CertificatesGrid()->Rows(), static_cast<long>(std::string(c.names).size()));
    // The numbers must run on without a gap whatever the answer. After No, x and y keep 1 and 2,
    // and the loaded A, B and C become 3, 4 and 5.
    for (long i = 1; i <= set->CertificatesList().Count(); ++i) EXPECT_EQ(set->Certificate(i)->OrderID(), i);
  }
}

TEST(CertificateSetEdit, AStandardSetWithAGapInItsNumbersLoadsWhole) {
  CaseWorkBill b;
  auto standard = AddStandardSet(b, "Standard", {{"A", "a"}, {"B", "b"}, {"C", "c"}});
  // The standard set is now numbered 1, 2, 4. Loading that looked for numbers 1 to 3 would miss
  // "C"; it has to be copied all the same, and receives 3 in the bill's set.
  standard->Certificate(3)->OrderID(4);
  auto set = b.builder.Bill().AddCertificateSet();
  frmCertificateSetEdit editor;
  editor.Initialise(set);
  b.context.messages.answers = {MessageResult::Yes};
  editor.LoadStandardSet(1);
  EXPECT_EQ(Names(*set), "ABC");
  EXPECT_EQ(set->Certificate(3)->Text(), "c");
  EXPECT_EQ(set->Certificate(3)->OrderID(), 3);
}

TEST(CertificateSetEdit, TheLoadMenuListsTheStandardSets) {
  struct Case {
    // Without standard sets the menu holds one disabled entry in their place. With them, the order
    // is that in which they were added, not alphabetical: "Zed" stays before "Alpha".
    std::vector<std::string> sets;
    std::string menu;
  } cases[] = {{{}, "No items available(off)\n"}, {{"Zed", "Alpha"}, "Zed\nAlpha\n"}};
  for (const Case& c : cases) {
    CaseWorkBill b;
    for (const auto& name : c.sets) AddStandardSet(b, name, {});
    frmCertificateSetEdit editor;
    editor.Initialise(nullptr);
    std::string menu;
    for (QAction* action : editor.StandardSetsMenu()->actions())
      menu += action->text().toStdString() + (action->isEnabled() ? "" : "(off)") + "\n";
    EXPECT_EQ(menu, c.menu);
  }
}

TEST(CertificateSets, ListsTheSignatoriesAndAddsThroughTheEditor) {
  CaseWorkBill b;
  b.builder.Bill().AddCertificateSet()->Signatory("First");
  frmCertificateSets list;
  list.show();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Quorvel Pro : Certificates"));
  EXPECT_EQ(list.SetsGrid()->CellText(1, 1), QStringLiteral("First"));
  // Queued before Add, which does not return until the editor is closed. The timer fires in the
  // editor's own event loop, where the editor can be found as the active modal window.
  QTimer::singleShot(0, [] {
    auto* editor = qobject_cast<frmCertificateSetEdit*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    editor->SignatoryBox()->Text(QStringLiteral("Second"));
    editor->Save();
  });
  list.Sets()->Add();
  EXPECT_EQ(list.SetsGrid()->Rows(), 2);
  EXPECT_EQ(list.SetsGrid()->CellText(2, 1), QStringLiteral("Second"));
  // The first set is deleted, so the one added through the editor moves up and becomes number 1.
  list.SetsGrid()->SelectRow(1);
  b.context.messages.answers = {MessageResult::Yes};
  emit list.SetsGrid()->DeletePressed();
  EXPECT_EQ(b.context.messages.shown.back().text, "Are you sure you wish to delete this Certificate Set?");
  ASSERT_EQ(b.builder.Bill().CertificateSetsCollection().size(), 1u);
  EXPECT_EQ(b.builder.Bill().CertificateSet(1)->Signatory(), "Second");
  list.Close();
  EXPECT_EQ(b.LogLines("frmCertificateSets Opened"), 1);
}

}  // namespace
}  // namespace qv
