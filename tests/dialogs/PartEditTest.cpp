/*
 * Exercises the editor for a part, from opening it on a new or an existing part to Save or Cancel.
 * The fixture sets up a bill and fresh databases in a temporary folder, and tests then fill in a
 * part, open the editor on it, work its controls and read the part, the bill or the messages. A
 * new part stays outside the bill until Save, while an existing one is edited in place. Solicitors
 * come from a database of their own and are copied into the part's boxes when picked.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <filesystem>

#include "CaseWorkFixture.h"
#include "dialogs/ModalScript.h"
#include "refdata/ProgramDatabases.h"
#include "refdata/clsPROPreferencesDatabase.h"
#include "refdata/clsPROSolcitiorsDatabase.h"
#include "refdata/mdDatabaseCreation.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oCustomButton.h"
#include "controls/oDecimalBox.h"
#include "controls/oPrecedentHBSectionCombo.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/CaseWorkList.h"
#include "dialogs/frmEnhancementEdit.h"
#include "dialogs/frmEnhancements.h"
#include "dialogs/frmPartEdit.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROPrecedentHBSection.h"
#include "refdata/clsPROSolicitor.h"

namespace qv {
namespace {

using testing::CaseWorkBill;
using testing::Read;
using testing::WhenShown;

// Shared setup: the bill `b` has one part and two fee earners, and the databases live in a folder
// of their own so that a test may write to them or delete them.
struct PartEdit : ::testing::Test {
  PartEdit() {
    // The setting names the temporary folder before the database files are written there and the
    // database objects are made.
    b.context.settings.values[kDatabasePathKey] = databases.Path();
    WriteFreshDatabases(databases.Path());
    b.context.databases.SolicitorsDatabase = std::make_shared<clsPROSolcitiorsDatabase>();
    b.context.databases.PreferencesDatabase = std::make_shared<clsPROPreferencesDatabase>();
    // Set once the new database is in place, so that it lands in the one the tests use. This is
    // the 20.00 that a new part starts with and that a VAT tick brings back.
    PreferencesDatabase()->DefaultVATRate("20.00");
  }
  // Null opens the editor on a new part. The editor is initialised but not shown, which is enough
  // for reading and setting its controls; a test that needs focus or a picture calls show itself.
  // Another call replaces the former editor, so pointers to its controls must be fetched again.
  frmPartEdit& Open(std::shared_ptr<clsPROPart> part) {
    editor = std::make_unique<frmPartEdit>();
    editor->Initialise(std::move(part));
    return *editor;
  }
  clsPROBill& Bill() { return b.builder.Bill(); }
  // Name and postcode tell solicitors apart, and the first address line is built from the name:
  // "Green LLP" gives "1 Green LLP Street". The remaining fields are the same for all, and the
  // further address lines are left unset.
  std::shared_ptr<clsPROSolicitor> AddSolicitor(const std::string& name, const std::string& postcode) {
    auto s = SolicitorsDatabase()->AddSolicitor();
    s->SolicitorName(name);
    s->SolicitorAddress1("1 " + name + " Street");
    s->SolicitorPostcode(postcode);
    s->SolicitorTelephone("0100");
    s->SolicitorFax("0200");
    s->SolicitorDX("DX 1");
    s->SolicitorVATNumber("GB1");
    return s;
  }
  const std::vector<testing::FakeMessages::Shown>& Shown() const { return b.context.messages.shown; }

  CaseWorkBill b;
  testing::TempFolder databases;
  // Declared last and so destroyed first, while the bill and the databases still exist.
  std::unique_ptr<frmPartEdit> editor;
};

// Reads the completer's own model row by row, so the order is kept and empty or repeated entries
// are included. The text is taken from the role after Qt::UserRole, where this box stores it.
QStringList Suggestions(const oTypeAheadBox* box) {
  QStringList out;
  auto* model = box->Completer()->model();
  for (int i = 0; i < model->rowCount(); ++i) out << model->index(i, 0).data(Qt::UserRole + 1).toString();
  return out;
}

TEST_F(PartEdit, ANewPartIsSavedWithItsDefaultsAsTheLastPart) {
  // The bill starts with one part and this makes two, so the new part has to become the third,
  // with OrderID 3.
  b.builder.Part("Second");
  Open(nullptr);
  EXPECT_EQ(Bill().PartsCollection().size(), 2u);  // detached until Save
  // A box is enabled along with its tick: VAT starts ticked, the success fee does not.
  // TotalDamagesRecovered is enabled from the start.
  EXPECT_TRUE(editor->DecimalBox("VATRate")->isEnabled());
  EXPECT_FALSE(editor->DecimalBox("SuccessFeeRate")->isEnabled());
  EXPECT_FALSE(editor->Tick("ApplyCareAndConductToTravelAndWaiting")->Enabled());
  EXPECT_TRUE(editor->DecimalBox("TotalDamagesRecovered")->isEnabled());
  editor->Save();
  ASSERT_EQ(Bill().PartsCollection().size(), 3u);
  // Taken from the end of the collection, as a saved new part is appended after the existing ones.
  const auto& part = *Bill().PartsCollection().back();
  EXPECT_EQ(part.OrderID(), 3);
  EXPECT_FALSE(part.UniqueID().empty());
  EXPECT_TRUE(part.VAT());
  EXPECT_EQ(part.VATRate(), "20.00");
  for (const char* zero : {"SuccessFeeRate", "CareAndConductRate", "LimitAmount", "LimitPercent", "LimitCLSAmount",
                           "LimitCLSProfitCostsPercent", "TotalDamagesRecovered", "LondonWeightingPercent"})
    EXPECT_EQ(Read(part, zero), "0.00") << zero;
  for (const char* unticked : {"SuccessFee", "CareAndConduct", "Enhance", "Split", "IncludeInCLSSchedule",
                               "ShowDateMarkersOnEstimateChronology", "ShowUnknownDateMarkersOnChronology",
                               "LondonWeighting", "LimitByAmount", "DefaultToCLS"})
    EXPECT_EQ(Read(part, unticked), "False") << unticked;
  EXPECT_EQ(part.DefaultFeeEarnerUniqueID(), "");
  EXPECT_EQ(part.PrecedentHBSectionUniqueID(), "");
  EXPECT_EQ(part.HBWorkType(), "Estimated");
  EXPECT_EQ(part.Description(), "");
}

// Each row stores a value, then unticks and reticks. Unticking disables the box and sets it to
// 0.00, and reticking leaves it there, with two exceptions. VAT returns to the default rate, so
// 17.50 becomes 0.00 and then 20.00. The London weighting keeps its 12.50 throughout and is merely
// disabled.
TEST_F(PartEdit, TickRules) {
  const struct {
    const char* tick;
    const char* box;
    const char* stored;
    const char* afterUntick;  // the box's text once unticked
    const char* afterRetick;  // ... and ticked again
  } cases[] = {
      {"VAT", "VATRate", "17.50", "0.00", "20.00"},
      {"SuccessFee", "SuccessFeeRate", "40.00", "0.00", "0.00"},
      {"CareAndConduct", "CareAndConductRate", "15.00", "0.00", "0.00"},
      {"LimitByAmount", "LimitAmount", "1000.00", "0.00", "0.00"},
      {"LimitCLSProfitCostsByPercent", "LimitCLSProfitCostsPercent", "60.00", "0.00", "0.00"},
      {"LondonWeighting", "LondonWeightingPercent", "12.50", "12.50", "12.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tick);
    // Written by property name, with ticks as the text "True", so that one loop serves all the
    // rows. This comes before Open, because the editor shows what the part holds when it is
    // initialised.
    b.part->WriteProperty(c.tick, "True");
    b.part->WriteProperty(c.box, c.stored);
    // Ticked for the sake of the CareAndConduct row, where it must stay ticked while it is
    // disabled.
    b.part->ApplyCareAndConductToTravelAndWaiting(true);
    Open(b.part);
    oCheckBox* tick = editor->Tick(c.tick);
    oDecimalBox* box = editor->DecimalBox(c.box);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->Text().toStdString(), c.stored);
    tick->Checked(false);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->Text().toStdString(), c.afterUntick);
    if (std::string(c.tick) == "CareAndConduct") {
      // The travel-and-waiting tick keeps its state, disabled.
      EXPECT_FALSE(editor->Tick("ApplyCareAndConductToTravelAndWaiting")->Enabled());
      EXPECT_TRUE(editor->Tick("ApplyCareAndConductToTravelAndWaiting")->Checked());
    }
    tick->Checked(true);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->Text().toStdString(), c.afterRetick);
  }
}

TEST_F(PartEdit, StoredValuesAreShownAsTheyAre) {
  // VAT ticked at 0.00 stays 0.00; an unticked limit keeps its amount, in a
  // disabled box, and saves it unchanged.
  b.part->VAT(true);
  b.part->VATRate(std::string_view("0.00"));
  b.part->LimitByPercent(false);
  b.part->LimitPercent(std::string_view("35.00"));
  b.part->HBWorkType("Assessed");
  b.part->SolicitorName("Smith & Co");
  b.part->SolicitorReference("ABC/1");
  Open(b.part);
  EXPECT_EQ(editor->DecimalBox("VATRate")->Text(), "0.00");
  EXPECT_FALSE(editor->DecimalBox("LimitPercent")->isEnabled());
  EXPECT_EQ(editor->DecimalBox("LimitPercent")->Text(), "35.00");
  // The stored "Assessed" comes up as "Estimated", and Save writes that to the part although
  // nobody touched the list.
  EXPECT_EQ(editor->WorkTypeList()->currentText(), "Estimated");
  EXPECT_EQ(editor->SolicitorNameBox()->Text(), "Smith & Co");
  editor->Save();
  EXPECT_EQ(b.part->VATRate(), "0.00");
  EXPECT_EQ(b.part->LimitPercent(), "35.00");
  EXPECT_EQ(b.part->HBWorkType(), "Estimated");
  EXPECT_EQ(b.part->SolicitorReference(), "ABC/1");
  // Saving an existing part updates it in place and adds no second one.
  EXPECT_EQ(Bill().PartsCollection().size(), 1u);
}

TEST_F(PartEdit, DefaultFeeEarnerAndSection) {
  // Fee earners whose OrderIDs have a gap: the list keeps their order and
  // each position maps to the fee earner shown there.
  b.fe1->OrderID(5L);  // JS after AB
  auto section = Bill().AddPrecedentHBSection();
  section->Name("Issue");
  const struct {
    std::string storedFeeEarner, storedSection;
    const char* shownFeeEarner;
    const char* shownSection;
  } cases[] = {
      {b.fe1->UniqueID(), section->UniqueID(), "JS", "Issue"},
      {b.fe2->UniqueID(), "", "AB", "None"},
      {"ID999", "ID998", "None", "None"},  // no longer in the bill
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shownFeeEarner);
    b.part->DefaultFeeEarnerUniqueID(c.storedFeeEarner);
    b.part->PrecedentHBSectionUniqueID(c.storedSection);
    Open(b.part);
    QComboBox* list = editor->DefaultFeeEarnerList();
    // "None" at position 0, then the two fee earners in the order of their OrderIDs.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(1), "AB");
    EXPECT_EQ(list->itemText(2), "JS");
    EXPECT_EQ(list->currentText().toStdString(), c.shownFeeEarner);
    editor->Save();
    const bool known = std::string(c.shownFeeEarner) != "None";
    // An ID the bill does not know is shown as "None" and saved as empty, so opening and saving
    // clears the stale "ID999" from the part. A known ID comes back unchanged.
    EXPECT_EQ(b.part->DefaultFeeEarnerUniqueID(), known ? c.storedFeeEarner : "");
    EXPECT_EQ(b.part->PrecedentHBSectionUniqueID(), std::string(c.shownSection) == "None" ? "" : section->UniqueID());
  }
  Open(b.part);
  // Position 2 is "JS", whose OrderID is 5. Taking the position for an OrderID would miss that fee
  // earner.
  editor->DefaultFeeEarnerList()->setCurrentIndex(2);
  editor->Save();
  EXPECT_EQ(b.part->DefaultFeeEarnerUniqueID(), b.fe1->UniqueID());
}

TEST_F(PartEdit, ReferenceSuggestionsLeaveOutTheEditedPart) {
  b.part->SolicitorReference("OWN");
  // Adds three more parts to the bill, one without a reference and two sharing one, to show that
  // the suggestions are neither filtered nor merged.
  for (const char* reference : {"R1", "", "R1"}) b.builder.Part()->SolicitorReference(reference);
  Open(b.part);
  EXPECT_EQ(Suggestions(editor->SolicitorReferenceBox()), QStringList({"R1", "", "R1"}));
  Open(nullptr);
  // A new part is not in the bill yet, so there is nothing to leave out and "OWN" is offered as
  // well.
  EXPECT_EQ(Suggestions(editor->SolicitorReferenceBox()), QStringList({"OWN", "R1", "", "R1"}));
}

TEST_F(PartEdit, PickingASolicitorFillsTheTenBoxes) {
  AddSolicitor("Brown LLP", "AA1 1AA");
  AddSolicitor("Green LLP", "BB2 2BB");
  b.part->SolicitorReference("REF/9");
  Open(b.part);
  EXPECT_EQ(Suggestions(editor->SolicitorNameBox()), QStringList({"Brown LLP", "Green LLP"}));
  // The next role holds the address shown under the name. Address lines without text are skipped,
  // which leaves the street and the postcode with one CR LF between them.
  EXPECT_EQ(editor->SolicitorNameBox()->Completer()->model()->index(1, 0).data(Qt::UserRole + 2).toString(),
            "1 Green LLP Street\r\nBB2 2BB");
  editor->show();
  // Stands in for a click in the list. Both the name and the number 2 point to the second
  // solicitor.
  emit editor->SolicitorNameBox()->SuggestionPicked({"Green LLP", "", 2L});
  EXPECT_EQ(editor->SolicitorNameBox()->Text(), "Green LLP");
  EXPECT_EQ(editor->TextBox("SolicitorAddress1")->Text(), "1 Green LLP Street");
  EXPECT_EQ(editor->TextBox("SolicitorPostcode")->Text(), "BB2 2BB");
  EXPECT_EQ(editor->TextBox("SolicitorVATNumber")->Text(), "GB1");
  // The reference is the part's own and not the solicitor's, so picking a solicitor leaves it
  // alone.
  EXPECT_EQ(editor->SolicitorReferenceBox()->Text(), "REF/9");
  // The focus moves on to the reference. focusWidget gives the widget that has the focus within
  // this window, so the window need not be the active one.
  EXPECT_EQ(editor->focusWidget(), editor->SolicitorReferenceBox()->TextBox());
  editor->Unload();
}

// The steps are a question if the name is already there, a request to check the details, then the
// write. Names are compared without regard to case, so "BROWN llp" meets "Brown LLP". Cancel at
// the first question or No at the second ends it with nothing added.
TEST_F(PartEdit, SaveToSolicitorsDatabase) {
  AddSolicitor("Brown LLP", "AA1 1AA");
  const struct {
    const char* name;
    std::vector<MessageResult> answers;
    bool folderGone;
    std::vector<std::string> titles;
    bool added;
  } cases[] = {
      {"BROWN llp", {MessageResult::Cancel}, false, {"Solicitor"}, false},
      {"BROWN llp", {MessageResult::OK, MessageResult::No}, false, {"Solicitor", "Check Details"}, false},
      {"White LLP", {MessageResult::Yes}, false, {"Check Details", "Solicitor Saved"}, true},
      // A failed write says so itself, and nothing claims it saved.
      {"Black LLP", {MessageResult::Yes}, true, {"Check Details", "Folder Error"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b.context.messages.shown.clear();
    // The answers are used in order, one for each question; a case that stops early has no answer
    // for the later ones.
    b.context.messages.answers.assign(c.answers.begin(), c.answers.end());
    // The folder stays gone once removed, so the case that needs this has to remain the last.
    if (c.folderGone) std::filesystem::remove_all(databases.Path());
    Open(b.part);
    editor->SolicitorNameBox()->Text(QString::fromLatin1(c.name));
    editor->TextBox("SolicitorPostcode")->Text("CC3 3CC");
    // Counted afresh in each round, because "White LLP" is still in the database when "Black LLP"
    // is tried.
    const auto before = SolicitorsDatabase()->SolicitorsCollection().size();
    editor->SaveToSolicitorsDatabase();
    std::vector<std::string> titles;
    for (const auto& m : Shown()) titles.push_back(m.title);
    EXPECT_EQ(titles, c.titles);
    // The solicitor is added in memory before the file is written, so the count rises in the
    // folder case too.
    EXPECT_EQ(SolicitorsDatabase()->SolicitorsCollection().size(), before + (c.added ? 1 : 0));
    if (!c.added) continue;
    const auto& added = SolicitorsDatabase()->SolicitorsCollection().back();
    EXPECT_EQ(added->SolicitorName(), c.name);
    EXPECT_EQ(added->SolicitorPostcode(), "CC3 3CC");
    // Offered at once.
    EXPECT_EQ(Suggestions(editor->SolicitorNameBox()).back().toStdString(), c.name);
    if (!c.folderGone) {
      // Text is stored in encoded form, with a plus for the space, so the search has to use
      // "White+LLP".
      EXPECT_NE(testing::TempFolder::Get(databases / "Solicitors Database.qx1")
                    .find("<solicitorname>White+LLP</solicitorname>"),
                std::string::npos);
      // "White LLP" is no duplicate, so the first message is the one that lists the details.
      const std::string& details = Shown()[0].text;
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // that the text begins this way. Address 1 is empty, as the test filled in just the name and
      // the postcode.
      EXPECT_EQ(details.rfind("Please ensure that the following details are correct before continuing...\r\n\r\n"
                              "Name : White LLP\r\nAddress 1 : \r\n",
                              0),
                0u);
      EXPECT_NE(details.find("Postcode : CC3 3CC\r\n"), std::string::npos);
      const std::string end = "VAT Number : \r\n\r\nWould you like to continue?";
      // Compares the tail of the message, cut to the length of the expected ending.
      EXPECT_EQ(details.substr(details.size() - end.size()), end);
    }
  }
}

TEST_F(PartEdit, CancelDropsANewPartWithItsEnhancements) {
  // The new part goes first. Its enhancement must vanish on Cancel, so the existing part still has
  // its original count when its own turn comes.
  for (bool isNew : {true, false}) {
    SCOPED_TRACE(isNew);
    const auto enhancementsBefore = b.part->EnhancementsCollection().size();
    Open(isNew ? nullptr : b.part);
    WhenShown<frmEnhancements>([](frmEnhancements& list) {
      // Queued from within the outer script, while the list is the active window. WhenShown
      // therefore waits for a window other than the list, which is the editor that Add opens.
      WhenShown<frmEnhancementEdit>([](frmEnhancementEdit& edit) {
        edit.NameBox()->Text("Novelty");
        edit.Save();
      });
      // Add returns after the inner script has saved and closed the editor, so the list can be
      // unloaded straight after it.
      list.List()->Add();
      list.Unload();
    });
    emit editor->DefineEnhancementsButton()->Click();
    // The enhancement is on the edited part at once, before the part editor is saved or cancelled.
    ASSERT_EQ(editor->Part()->EnhancementsCollection().size(), isNew ? 1u : enhancementsBefore + 1);
    editor->Cancel();
    EXPECT_EQ(Bill().PartsCollection().size(), 1u);
    if (isNew) {
      EXPECT_EQ(b.part->EnhancementsCollection().size(), enhancementsBefore);
      // The bill's whole output is searched, so an enhancement left behind under another part
      // would be found too.
      EXPECT_EQ(Bill().XMLOutput().find("Novelty"), std::string::npos);
    } else {
      // Cancel does not take back what the enhancement dialog already wrote to a part of the bill.
      EXPECT_EQ(b.part->EnhancementsCollection().size(), enhancementsBefore + 1);
    }
  }
}

// Saves a picture of the "Rates" page when QV_SCREENSHOTS names a folder.
TEST_F(PartEdit, RatesScreenshot) {
  const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP();
  b.part->Description("Costs of the claim");
  b.part->SuccessFee(true);
  b.part->SuccessFeeRate(std::string_view("100.00"));
  Open(b.part);
  editor->show();
  editor->Switcher()->SwitchTo(3);
  // Moves the page animation on by hand instead of waiting for its timer, and gives up after 200
  // steps so that a stuck one cannot hang the run.
  for (int i = 0; i < 200 && editor->Switcher()->Opening() != 0; ++i) editor->Switcher()->Tick();
  // Lets pending layout and paint events run, so that the picture shows the finished page.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  editor->grab().save(folder + "/part-rates.png");
  editor->Unload();
}

}  // namespace
}  // namespace qv
