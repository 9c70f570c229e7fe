/*
 * Checks that the Precedent H section editor touches the bill at Save and not before. Initialise
 * takes the bill and either an existing section or null for a new one. The tests compare the
 * bill's or section's XML before and after, which catches side effects that reading single fields
 * would miss.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseWorkFixture.h"
#include "controls/oAllPurposeBox.h"
#include "controls/oCheckBox.h"
#include "dialogs/frmPrecedentHBSectionEdit.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {
namespace {

using testing::CaseWorkBill;

TEST(PrecedentHBSectionEdit, AddThenCancelLeavesTheBillAsItWas) {
  CaseWorkBill b;
  auto& bill = b.builder.Bill();
  const std::string before = bill.XMLNode().Xml();
  frmPrecedentHBSectionEdit editor;
  editor.Initialise(b.builder.Shared(), nullptr);
  editor.NameBox()->Text(QStringLiteral("Trial"));
  // The editor must not add a section while it is merely open: even if Cancel removed it again,
  // the ID it had used up would show in the XML.
  editor.Cancel();
  EXPECT_TRUE(bill.PrecedentHBSectionsCollection().empty());
  EXPECT_EQ(bill.XMLNode().Xml(), before);  // the unique-ID counter included
  EXPECT_TRUE(b.context.messages.shown.empty());
}

TEST(PrecedentHBSectionEdit, SaveOfANewSectionAddsItLast) {
  CaseWorkBill b;
  auto& bill = b.builder.Bill();
  bill.AddPrecedentHBSection()->Name("Pre-action costs");
  auto probe = bill.AddPrecedentHBSection();  // the ID after it is the one the editor's section takes
  // Drops the "ID" prefix to get the number: if the probe were "ID12", the editor's section would
  // have to be "ID13".
  const long probeNumber = std::stol(probe->UniqueID().substr(2));
  frmPrecedentHBSectionEdit editor;
  editor.Initialise(b.builder.Shared(), nullptr);
  editor.NameBox()->Text(QStringLiteral("Trial"));
  editor.Save();
  ASSERT_EQ(bill.PrecedentHBSectionsCollection().size(), 3u);
  const auto& added = bill.PrecedentHBSection(3);
  EXPECT_EQ(added->Name(), "Trial");
  EXPECT_EQ(added->OrderID(), 3);
  EXPECT_EQ(added->UniqueID(), "ID" + std::to_string(probeNumber + 1));
  const std::string xml = added->XMLNode().Xml();
  // Flags left unticked are written out as "False", not omitted from the XML.
  EXPECT_NE(xml.find("<negotiation>False</negotiation>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<mediation>False</mediation>"), std::string::npos) << xml;
  EXPECT_FALSE(editor.isVisible());
}

TEST(PrecedentHBSectionEdit, TheNameIsRequiredAndEverythingElseIsStoredAsTyped) {
  struct Case {
    std::string name;
    bool stored;
  };
  // A single space passes as a name, since the check refuses an empty text and does not trim.
  for (const Case& c : {Case{"", false}, Case{" ", true}, Case{"Expert reports", true}}) {
    SCOPED_TRACE("name '" + c.name + "'");
    CaseWorkBill b;
    auto& bill = b.builder.Bill();
    frmPrecedentHBSectionEdit editor;
    editor.Initialise(b.builder.Shared(), nullptr);
    editor.NameBox()->Text(QString::fromStdString(c.name));
    // Longer than the box's character allowance of 900, yet stored whole: going over the allowance
    // neither cuts the text nor stops the save.
    const QString long1000(1000, QLatin1Char('a'));
    editor.AssumptionsBox()->Text(long1000);
    editor.ExplanationOfDisbursementsBox()->Text(QStringLiteral("  Experts' fees  "));
    editor.MediationCheck()->Checked(true);
    editor.Save();
    ASSERT_EQ(bill.PrecedentHBSectionsCollection().size(), c.stored ? 1u : 0u);
    if (!c.stored) {
      ASSERT_EQ(b.context.messages.shown.size(), 1u);
      EXPECT_EQ(b.context.messages.shown[0].text, "Please complete all fields marked with a *");
      EXPECT_EQ(b.context.messages.shown[0].title, "Required Fields");
      continue;
    }
    const auto& section = bill.PrecedentHBSection(1);
    EXPECT_EQ(section->Name(), c.name);
    EXPECT_EQ(section->Assumptions(), long1000.toStdString());
    EXPECT_EQ(section->ExplanationOfDisbursements(), "  Experts' fees  ");
    EXPECT_TRUE(section->Mediation());
    EXPECT_FALSE(section->Negotiation());
  }
}

TEST(PrecedentHBSectionEdit, EditingKeepsTheSectionsPlaceAndID) {
  CaseWorkBill b;
  auto& bill = b.builder.Bill();
  auto section = bill.AddPrecedentHBSection();
  section->Name("Disclosure");
  section->Assumptions("Two rounds");
  section->Negotiation(true);
  const std::string before = section->XMLNode().Xml();
  frmPrecedentHBSectionEdit editor;
  editor.Initialise(b.builder.Shared(), section);
  EXPECT_EQ(editor.NameBox()->Text(), QStringLiteral("Disclosure"));
  EXPECT_TRUE(editor.NegotiationCheck()->Checked());
  EXPECT_FALSE(editor.MediationCheck()->Checked());
  // Nothing was changed, so saving must write back identical XML. A lost flag, a new ID or a
  // second section would show in the checks that follow.
  editor.Save();
  EXPECT_EQ(section->XMLNode().Xml(), before);
  EXPECT_EQ(bill.PrecedentHBSectionsCollection().size(), 1u);
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Quorvel Pro : Precedent H Section"));
  EXPECT_EQ(editor.AssumptionsBox()->CharacterAllowance(), 900);
  EXPECT_EQ(editor.ExplanationOfDisbursementsBox()->CharacterAllowance(), 60);
}

}  // namespace
}  // namespace qv
