/*
 * Exercises the editors for text replacements, rate sets and certificate sets against a
 * RefDataFolder, which supplies the preferences and records messages as "title: text".
 * Initialise(nullptr) starts a new entry and a non-null argument edits that entry in place. A
 * refused Save leaves the editor open, so the tests correct a box and save the same editor again.
 * Certificates differ from the other values: they go straight into the set the editor holds,
 * without waiting for Save.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "RefDataFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oDecimalBox.h"
#include "controls/oCustomButton.h"
#include "controls/oSGrid.h"
#include "dialogs/frmPreferencesCertificateSetEdit.h"
#include "dialogs/frmPreferencesRateSetEdit.h"
#include "model/entities/clsPROCertificateSet.h"
#include "dialogs/frmReplacementEdit.h"
#include "model/entities/clsPRORateSet.h"

namespace qv {
namespace {

using testing::RefDataFolder;
using Rate = frmPreferencesRateSetEdit::Rate;

// Gives "input=output" for the replacements in collection order, so one comparison shows a change,
// an addition or a reordering.
std::vector<std::string> InputTexts(const clsPROPreferencesDatabase& p) {
  std::vector<std::string> out;
  for (const auto& r : p.ReplacementsCollection()) out.push_back(r->InputText() + "=" + r->OutputText());
  return out;
}

// The case "a b" with no output breaks two rules at once and must report the blank, which fixes
// that check as the earlier one. Uniqueness ignores case, so a new "Abc" clashes with "abc".
TEST(ReplacementEdit, SaveChecksBlanksThenCharactersThenUniquenessIgnoringCase) {
  const std::string kRequired = "Required Fields: Please complete all fields marked with a *";
  const std::string kInvalid = "Invalid Characters: Only alpha-numeric characters are allowed in the Input Text field";
  const std::string kExists =
      "Replacement Exists: The Input Text entered already exists. Please enter a unique Input Text";
  const struct {
    bool editAbc;  // edit the existing "abc" (else a new replacement)
    const char* input;
    const char* output;
    // Points into the strings above, which therefore have to outlive the table.
    const char* message;  // none: saved and closed
  } cases[] = {
      {false, "Abc", "x", kExists.c_str()},
      {true, "ABC", "and so on", nullptr},
      {true, "def", "x", kExists.c_str()},
      {false, "a b", "x", kInvalid.c_str()},
      {false, "a-b", "x", kInvalid.c_str()},
      {false, "caf\xc3\xa9", "x", kInvalid.c_str()},
      {false, "", "x", kRequired.c_str()},
      {false, "a b", "", kRequired.c_str()},
      {false, "pd1", "Line one\nline two", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.editAbc ? "edit " : "new ") + c.input);
    RefDataFolder f;
    auto abc = f.Preferences().AddReplacement();
    abc->InputText("abc");
    abc->OutputText("and so on");
    auto def = f.Preferences().AddReplacement();
    def->InputText("def");
    def->OutputText("defendant");
    const auto before = InputTexts(f.Preferences());
    frmReplacementEdit editor;
    // An entry is not compared with itself, so "abc" may become "ABC", while changing it to "def"
    // clashes with the other one.
    editor.Initialise(c.editAbc ? abc : nullptr);
    editor.show();
    editor.InputTextBox()->setText(QString::fromUtf8(c.input));
    editor.OutputTextBox()->setPlainText(QString::fromUtf8(c.output));
    editor.Save();
    if (c.message) {
      EXPECT_EQ(f.Shown(), (std::vector<std::string>{c.message}));
      EXPECT_TRUE(editor.isVisible());
      EXPECT_EQ(InputTexts(f.Preferences()), before);
    } else {
      EXPECT_TRUE(f.Shown().empty());
      EXPECT_FALSE(editor.isVisible());
      // The two set up above are 1 and 2, so a new one is 3. The input is stored in the case
      // typed.
      const auto& saved = c.editAbc ? abc : f.Preferences().Replacement(3);
      EXPECT_EQ(saved->InputText(), c.input);
    }
  }
}

TEST(ReplacementEdit, OutputLinesAreKeptWithCrLfAndCancelChangesNothing) {
  RefDataFolder f;
  frmReplacementEdit editor;
  editor.Initialise(nullptr);
  editor.show();
  editor.InputTextBox()->setText(QStringLiteral("pd"));
  editor.OutputTextBox()->setPlainText(QStringLiteral("One\ntwo"));
  editor.Cancel();
  EXPECT_TRUE(f.Preferences().ReplacementsCollection().empty());
  // Cancel leaves the boxes filled, so the same editor can still be saved; this shows that the
  // text was there and Cancel did not store it.
  editor.Save();
  ASSERT_EQ(f.Preferences().ReplacementsCollection().size(), 1u);
  // The box works with "\n" and the store with "\r\n"; the second editor checks the way back.
  EXPECT_EQ(f.Preferences().Replacement(1)->OutputText(), "One\r\ntwo");
  frmReplacementEdit again;
  again.Initialise(f.Preferences().Replacement(1));
  EXPECT_EQ(again.OutputTextBox()->toPlainText(), QStringLiteral("One\ntwo"));
}

// Calls and letters out are a tenth of the hourly rate, letters in a twentieth, and the rest equal
// it. Halves of a penny round up: 123.45 gives 12.345, so 12.35, and 6.1725, so 6.17; 0.05 gives
// 0.005, so 0.01, and 0.0025, so 0.00. Text that is no number counts as nought.
TEST(RateSetEdit, CalculateFillsTheOtherRatesExactlyToThePenny) {
  const struct {
    const char* hourly;
    const char* calls;
    const char* lettersIn;
    const char* rest;
  } cases[] = {
      {"180.00", "18.00", "9.00", "180.00"},  {"123.45", "12.35", "6.17", "123.45"},
      {"0.05", "0.01", "0.00", "0.05"},       {"abc", "0.00", "0.00", "0.00"},
      {"250", "25.00", "12.50", "250.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hourly);
    RefDataFolder f;
    frmPreferencesRateSetEdit editor;
    editor.Initialise(nullptr);
    editor.RateBox(Rate::Hourly)->Text(QString::fromLatin1(c.hourly));
    editor.Calculate();
    const auto text = [&](Rate r) { return editor.RateBox(r)->Text().toStdString(); };
    EXPECT_EQ(text(Rate::Calls), c.calls);
    EXPECT_EQ(text(Rate::LettersOut), c.calls);
    EXPECT_EQ(text(Rate::LettersIn), c.lettersIn);
    for (Rate r : {Rate::Advocacy, Rate::Counsel, Rate::TravelAndWaiting}) EXPECT_EQ(text(r), c.rest);
  }
}

TEST(RateSetEdit, SaveNeedsANameAndStoresTheSevenTextsCancelStoresNothing) {
  RefDataFolder f;
  auto existing = f.Preferences().AddRateSet();
  existing->Name("Grade B");
  existing->HourlyRate("150.00");
  existing->CounselRate("75.5");
  {
    frmPreferencesRateSetEdit editor;
    editor.Initialise(existing);
    EXPECT_EQ(editor.NameBox()->Text(), QStringLiteral("Grade B"));
    // The box shows two decimals even where the stored text, "75.5", has one.
    EXPECT_EQ(editor.RateBox(Rate::Counsel)->Text(), QStringLiteral("75.50"));
    editor.RateBox(Rate::Hourly)->Text(QStringLiteral("160"));
    editor.Cancel();
    EXPECT_EQ(existing->HourlyRate(), "150.00");
  }
  frmPreferencesRateSetEdit editor;
  editor.Initialise(nullptr);
  editor.show();
  EXPECT_EQ(editor.RateBox(Rate::TravelAndWaiting)->Text(), QStringLiteral("0.00"));
  editor.Save();
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Required Fields: Please complete all fields marked with a *"}));
  EXPECT_EQ(f.Preferences().RateSetsCollection().size(), 1u);
  editor.NameBox()->Text(QStringLiteral("Grade B"));  // names need not be unique
  editor.RateBox(Rate::Hourly)->Text(QStringLiteral("200"));
  // Fills the other boxes from 200: a tenth is 20.00 and a twentieth 10.00. Without this call they
  // would still hold their starting "0.00".
  editor.Calculate();
  editor.Save();
  ASSERT_EQ(f.Preferences().RateSetsCollection().size(), 2u);
  const auto& added = *f.Preferences().RateSet(2);
  EXPECT_EQ(added.Name(), "Grade B");
  EXPECT_EQ(added.HourlyRate(), "200.00");
  EXPECT_EQ(added.CallsRate(), "20.00");
  EXPECT_EQ(added.LettersInRate(), "10.00");
  EXPECT_EQ(added.TravelAndWaitingRate(), "200.00");
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using testing::RefDataFolder;

// Writes a set as name, order and number of certificates: "Standard#1:2" is first in order and
// holds two.
std::vector<std::string> SetNames(const clsPROPreferencesDatabase& p) {
  std::vector<std::string> out;
  for (const auto& set : p.CertificateSetsCollection())
    out.push_back(set->Name() + "#" + std::to_string(set->OrderID()) + ":" +
                  std::to_string(set->CertificatesCollection().size()));
  return out;
}

// For an existing set the editor works on the stored set itself, so certificates added there
// outlast Cancel, though the new name does not. A new set is held outside the database until Save,
// so Cancel loses it together with its certificates.
TEST(CertificateSetEdit, CertificatesOfAnExistingSetStayAfterCancelThoseOfANewSetDoNot) {
  RefDataFolder f;
  auto existing = f.Preferences().AddCertificateSet();
  existing->Name("Standard");
  {
    frmPreferencesCertificateSetEdit editor;
    editor.Initialise(existing);
    editor.show();
    EXPECT_EQ(editor.NameBox()->Text(), QStringLiteral("Standard"));
    for (const char* name : {"Accuracy", "Interest"}) editor.CertificateSet()->AddCertificate()->Name(name);
    // The certificates were added to the set directly, so the grid has to be told to read it
    // again.
    editor.Grid()->Redraw();
    EXPECT_EQ(editor.Grid()->Rows(), 2);
    editor.NameBox()->Text(QStringLiteral("Renamed"));
    editor.Cancel();
  }
  EXPECT_EQ(SetNames(f.Preferences()), (std::vector<std::string>{"Standard#1:2"}));
  {
    frmPreferencesCertificateSetEdit editor;
    editor.Initialise(nullptr);
    editor.show();
    for (const char* name : {"Accuracy", "Interest"}) editor.CertificateSet()->AddCertificate()->Name(name);
    editor.NameBox()->Text(QStringLiteral("Dropped"));
    editor.Cancel();
  }
  EXPECT_EQ(SetNames(f.Preferences()), (std::vector<std::string>{"Standard#1:2"}));
}

TEST(CertificateSetEdit, ANewSetSavedJoinsLastWithItsCertificates) {
  RefDataFolder f;
  f.Preferences().AddCertificateSet()->Name("First");
  f.Preferences().AddCertificateSet()->Name("Second");
  frmPreferencesCertificateSetEdit editor;
  editor.Initialise(nullptr);
  editor.show();
  EXPECT_TRUE(editor.AddCertificateButton()->Enabled());
  editor.CertificateSet()->AddCertificate()->Name("Accuracy");
  editor.Save();
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Required Fields: Please complete all fields marked with a *"}));
  // The refused set must not have joined the database, although it already holds a certificate.
  EXPECT_EQ(f.Preferences().CertificateSetsCollection().size(), 2u);
  editor.NameBox()->Text(QStringLiteral("Third"));
  editor.Save();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(SetNames(f.Preferences()),
            (std::vector<std::string>{"First#1:0", "Second#2:0", "Third#3:1"}));
  EXPECT_EQ(f.Preferences().CertificateSet(3)->Certificate(1)->Name(), "Accuracy");
}

TEST(CertificateSetEdit, DeleteAsksAboutThisCertificateAndAnEmptyGridIgnoresIt) {
  RefDataFolder f;
  auto set = f.Preferences().AddCertificateSet();
  set->Name("Standard");
  frmPreferencesCertificateSetEdit editor;
  editor.Initialise(set);
  editor.show();
  // With no certificates there is no row to act on, so neither signal may ask a question or open
  // an editor. Rows count from 1, which makes 0 no row.
  emit editor.Grid()->DeletePressed();
  emit editor.Grid()->DoubleClick(0, 0, 0);
  EXPECT_TRUE(f.Shown().empty());
  set->AddCertificate()->Name("Only");
  editor.Grid()->Redraw();
  editor.Grid()->SelectRow(1);
  f.context.messages.answers = {MessageResult::Yes};
  emit editor.Grid()->DeletePressed();
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"Delete?: Are you sure you wish to delete this Certificate?"}));
  EXPECT_TRUE(set->CertificatesCollection().empty());
}

}  // namespace
}  // namespace qv
