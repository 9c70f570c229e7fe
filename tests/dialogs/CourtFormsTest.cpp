/*
 * Tests the court forms dialog, which loads its boxes and ticks from the current bill when shown
 * and writes them back on closing. NewBill supplies that bill and a temporary data folder for the
 * log, so it must exist before the dialog is shown. The tests cover the defaults of an empty bill,
 * the pairs of ticks that exclude each other, the suggestions drawn from parts and case parties,
 * and the round trip from bill to dialog and back.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "CaseWorkFixture.h"
#include "controls/oCheckBox.h"
#include "controls/oContentSwitcher.h"
#include "controls/oFrame.h"
#include "controls/oTextInputBox.h"
#include "controls/oTypeAheadBox.h"
#include "dialogs/frmCertificateSets.h"
#include "dialogs/frmCourtForms.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCaseParty.h"

namespace qv {
namespace {

/// A new bill, open, with no parts or case parties.
struct NewBill {
  // The data folder is redirected and logging switched on before a dialog can open, so that
  // Logged() finds the lines in the temporary folder. The bill is shared with the builder, so
  // changes made through Bill() are seen by the dialog.
  NewBill() {
    context.context.DataFolder = folder.Path();
    context.log = true;
    CurrentBill() = builder.Shared();
  }
  clsPROBill& Bill() { return builder.Bill(); }
  // The line break is part of the search, so a longer line that merely begins with the same words
  // does not count.
  bool Logged(const std::string& line) const {
    return testing::TempFolder::Get(folder / "Logs/11-12-2026.txt").find(line + "\r\n") != std::string::npos;
  }
  testing::FakeContext context;
  testing::TempFolder folder;
  testing::BillBuilder builder;
};

// The brackets keep empty suggestions visible: "REF1" followed by an empty entry reads "[REF1][]",
// and no suggestions at all gives an empty string.
std::string Suggestions(const oTypeAheadBox* box) {
  std::string out;
  const QAbstractItemModel* model = box->Completer()->model();
  for (int row = 0; row < model->rowCount(); ++row) out += "[" + model->index(row, 0).data().toString().toStdString() + "]";
  return out;
}

// The cast is unchecked, so the name must be that of an oTextInputBox on the dialog.
QString BoxText(const frmCourtForms& dialog, const char* name) {
  return static_cast<oTextInputBox*>(dialog.Control(QString::fromUtf8(name)))->Text();
}

TEST(CourtForms, ANewBillOpensOnTheN252Panel) {
  NewBill b;
  frmCourtForms dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quorvel Pro : Court Forms"));
  EXPECT_TRUE(dialog.Tick(QStringLiteral("chkN252"))->Checked());
  EXPECT_FALSE(dialog.Tick(QStringLiteral("chkN258a"))->Checked());
  EXPECT_EQ(dialog.FormSwitcher()->CurrentPanel(), 1);
  for (const char* fee : {"txtN252AssessmentFee", "txtN252CourtFeeOnDefaultCostsCertificate",
                          "txtN252FixedCostsOnDefaultCostsCertificate", "txtN258aFee"})
    EXPECT_EQ(BoxText(dialog, fee), QStringLiteral("0.00")) << fee;
  EXPECT_EQ(BoxText(dialog, "txtN258aCourtTime"), QStringLiteral("0:00"));
  EXPECT_TRUE(dialog.Tick(QStringLiteral("chkN258aProvisionallyAssess"))->Checked());
  EXPECT_FALSE(dialog.Tick(QStringLiteral("chkN258aAssessmentHearing"))->Checked());
  // With QV_SCREENSHOT_DIR set, a picture of each panel.
  if (const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !folder.isEmpty()) {
    for (int panel : {1, 2}) {
      dialog.Tick(QString::fromLatin1(panel == 1 ? "chkN252" : "chkN258a"))->Checked(true);
      // Runs the opening animation by hand until the panel is fully open, with a limit of 200
      // steps so that it cannot loop for ever.
      for (int i = 0; i < 200 && dialog.FormSwitcher()->Opening(); ++i) dialog.FormSwitcher()->Tick();
      for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
      dialog.grab().save(folder + QStringLiteral("/court-forms-%1.png").arg(panel));
    }
  }
  dialog.Close();
  EXPECT_TRUE(b.Logged("frmCourtForms Opened"));
}

TEST(CourtForms, EachPairKeepsExactlyOneTicked) {
  struct Case {
    const char* tick;
    bool state;
    const char* partner;
    bool partnerState;
    int panel;
  } cases[] = {
      {"chkN258a", true, "chkN252", false, 2},
      {"chkN252", false, "chkN258a", true, 2},
      {"chkN258aAssessmentHearing", true, "chkN258aProvisionallyAssess", false, 1},
      {"chkN258aProvisionallyAssess", false, "chkN258aAssessmentHearing", true, 1},
  };
  // Each case starts from a fresh bill and dialog, with chkN252 and chkN258aProvisionallyAssess
  // ticked. Unticking one of a pair ticks its partner, so neither pair can end up empty. Only the
  // first pair chooses the panel; the hearing pair leaves it at 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tick);
    NewBill b;
    frmCourtForms dialog;
    dialog.show();
    QTest::mouseClick(dialog.Tick(QString::fromUtf8(c.tick))->Box(), Qt::LeftButton);
    EXPECT_EQ(dialog.Tick(QString::fromUtf8(c.tick))->Checked(), c.state);
    EXPECT_EQ(dialog.Tick(QString::fromUtf8(c.partner))->Checked(), c.partnerState);
    EXPECT_EQ(dialog.FormSwitcher()->CurrentPanel(), c.panel);
  }
  NewBill b;
  frmCourtForms dialog;
  dialog.show();
  // The same rule is checked for ticks set from code instead of by mouse: ticking and unticking
  // chkN258a has to lead back to N252 and its panel.
  dialog.Tick(QStringLiteral("chkN258a"))->Checked(true);
  dialog.Tick(QStringLiteral("chkN258a"))->Checked(false);
  EXPECT_TRUE(dialog.Tick(QStringLiteral("chkN252"))->Checked());
  EXPECT_EQ(dialog.FormSwitcher()->CurrentPanel(), 1);
  QTest::mouseClick(dialog.FormSwitcher()->Panel(2)->CaptionLabel(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(dialog.FormSwitcher()->CurrentPanel(), 1);  // a caption opens nothing
}

TEST(CourtForms, SuggestionsComeFromCasePartiesAndParts) {
  struct Case {
    const char* box;
    std::string without;  // no case parties, two parts
    std::string with;     // Smith (Claimant), Jones (Claimant)
  } cases[] = {
      {"txtN252UpperBoxTitle", "", "[Claimant][Claimant]"},
      {"txtN252PayingParty", "", "[Claimant][Claimant]"},
      {"txtN252ReceivingParty", "", "[Claimant][Claimant]"},
      {"txtN258aSignatory", "", "[Claimant][Claimant]"},
      {"txtN258aLowerBoxParty", "", "[Smith][Jones]"},
      {"txtN252UpperBoxReference", "[REF1][]", "[REF1][]"},
      {"txtN258aLowerBoxReference", "[REF1][]", "[REF1][]"},
      {"txtN252InstrumentsForAssessment", "[an Order][a Notice of Discontinuance][a Notice of Acceptance]",
       "[an Order][a Notice of Discontinuance][a Notice of Acceptance]"},
  };
  for (bool parties : {false, true}) {
    NewBill b;
    // Only part "One" has a reference. Part "Two" still contributes an entry, an empty one, which
    // is why "[REF1][]" is expected.
    b.builder.Part("One")->SolicitorReference("REF1");
    b.builder.Part("Two");
    if (parties) {
      // Numbered with a gap and out of document order, as a file from
      // elsewhere may be.
      auto jones = b.Bill().AddCaseParty();
      jones->Name("Jones");
      jones->Category("Claimant");
      jones->OrderID(5);
      auto smith = b.Bill().AddCaseParty();
      smith->Name("Smith");
      smith->Category("Claimant");
      // Smith is added second but has the lower OrderID, so "[Smith][Jones]" shows that the
      // suggestions follow OrderID. Both have the same category, and the doubled
      // "[Claimant][Claimant]" shows that repeats are kept.
      smith->OrderID(1);
    }
    frmCourtForms dialog;
    dialog.show();
    // References and instruments are expected to be the same in both rounds, as they do not depend
    // on case parties.
    for (const Case& c : cases)
      EXPECT_EQ(Suggestions(dialog.TypeAhead(QString::fromUtf8(c.box))), parties ? c.with : c.without) << c.box;
  }
}

TEST(CourtForms, CloseWritesBackWhatWasLoaded) {
  NewBill b;
  b.Bill().N258a(true);  // by hand: both forms ticked
  b.Bill().N258aAssessmentHearing(true);
  b.Bill().N252PayingParty("Jones");
  b.Bill().N258aTick3(true);
  b.Bill().N258aCourtTime("1:30");
  b.Bill().N252AssessmentFee("12.50");
  // Taken before the dialog touches the bill, with both forms and both hearing options ticked, a
  // state the dialog itself does not allow.
  const std::string before = testing::Dump(b.Bill());
  frmCourtForms dialog;
  dialog.show();
  // With both forms ticked in the bill, N258a wins and its panel opens.
  EXPECT_EQ(dialog.FormSwitcher()->CurrentPanel(), 2);
  dialog.Close();
  // Closing resolves the two double ticks by clearing N252 and N258aProvisionallyAssess. Setting
  // just these two again must reproduce the first dump, which proves that every other value in it
  // came back unchanged.
  b.Bill().N252(true);
  b.Bill().N258aProvisionallyAssess(true);
  EXPECT_EQ(testing::Dump(b.Bill()), before);
  EXPECT_TRUE(b.Bill().N258aAssessmentHearing());
  // Puts the bill back to the state the dialog left, so that the second showing starts with a
  // single tick in each pair.
  b.Bill().N252(false);
  b.Bill().N258aProvisionallyAssess(false);
  dialog.show();
  static_cast<oTypeAheadBox*>(dialog.Control(QStringLiteral("txtN258aSignatory")))->Text(QStringLiteral("A Partner"));
  dialog.Close();
  EXPECT_EQ(b.Bill().N258aSignatory(), "A Partner");
  EXPECT_FALSE(b.Bill().N252());
}

TEST(CourtForms, CertificatesOpensTheSetsList) {
  NewBill b;
  frmCourtForms dialog;
  dialog.show();
  bool shown = false;
  // Queued before ShowCertificates(), which does not return while the list is open. The timer
  // fires inside that modal loop, notes which window is active and closes the list so that the
  // call can end.
  QTimer::singleShot(0, [&shown] {
    auto* list = qobject_cast<frmCertificateSets*>(QApplication::activeModalWidget());
    shown = list != nullptr;
    if (list) list->Close();
  });
  dialog.ShowCertificates();
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace qv
