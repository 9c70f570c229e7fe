// The tags of the two budget documents and their values, worked out without
// writing a document.
#include <functional>
#include <tuple>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "budget/clsPROHBExportItemHolder.h"
#include "budget/mdExportGeneratePrecedentHBInit.h"
#include "budget/mdExportWordPrecedentH.h"
#include "budget/mdExportWordPrecedentHB.h"
#include "generate/GenerationFixture.h"
#include "model/entities/clsPROBill.h"
#include "model/entities/clsPROCounsel.h"
#include "model/entities/clsPRODisbursement.h"
#include "model/entities/clsPROFeeEarnerGroup.h"
#include "model/entities/clsPROPart.h"
#include "model/entities/clsPROPrecedentHBSection.h"

namespace qv {
namespace {

using List = std::vector<BudgetReplacement>;

// HB and H each run the generation over the builder's current bill and then list that document's
// replacements, so a test finishes changing the bill before it calls them. ByTag turns a list into
// a lookup for the checks that do not depend on order.
class BudgetDocumentListsTest : public testing::GenerationTest {
 protected:
  /// Phases named "Phase 1" on, each with a part of its own.
  void Phases(int count) {
    // Sections are added to whatever the bill already holds and the names start again at Phase 1
    // on each call, so a test calls this once for each builder. A count of 0 adds nothing.
    for (int i = 1; i <= count; ++i) {
      auto section = builder.Bill().AddPrecedentHBSection();
      section->Name("Phase " + std::to_string(i));
      phases.push_back(section);
    }
  }
  // The model stays in the engine after the call, where a test can go on to read it directly.
  List HB() {
    GeneratePrecedentHB(engine, builder.Shared());
    return PrecedentHBReplacements(*engine.PrecedentHBExportItems, builder.Bill());
  }
  List H() {
    GeneratePrecedentHB(engine, builder.Shared());
    return PrecedentHReplacements(*engine.PrecedentHBExportItems, builder.Bill());
  }
  // The order is lost here and a repeated tag would keep only its last entry;
  // EveryTagOnceInTheOrderWritten is the test that shows no tag repeats. The entries are copied,
  // so the list may be a temporary.
  static std::map<std::string, BudgetReplacement> ByTag(const List& list) {
    std::map<std::string, BudgetReplacement> tags;
    for (const auto& r : list) tags[r.tag] = r;
    return tags;
  }

  // In order of creation, so phases[0] is Phase 1. Clear it whenever the builder is replaced:
  // Phases only appends, and phases[0] would otherwise still be a section of the former bill.
  std::vector<std::shared_ptr<clsPROPrecedentHBSection>> phases;
};

// The lengths do not follow the number of phases, because unused slots keep their tags: Precedent
// H has 1683 entries here with two phases and again in ThirteenExpertRowsWithTheirTypesCut with
// one.
TEST_F(BudgetDocumentListsTest, EveryTagOnceInTheOrderWritten) {
  Phases(2);
  for (const auto& [name, list, count] : {std::tuple{"HB", HB(), 949u}, std::tuple{"H", H(), 1683u}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(list.size(), count);
    std::set<std::string> distinct;
    for (const auto& r : list) distinct.insert(r.tag);
    // A set drops repeats, so its size can equal the list's only if no tag occurs twice.
    EXPECT_EQ(distinct.size(), count);
    // Zeros are hidden everywhere; only boxes are booleans, only money is currency.
    for (const auto& r : list) {
      const BudgetReplaceFlags flags = ReplaceFlags(r.kind);
      EXPECT_TRUE(flags.hideZeroValues);
      EXPECT_EQ(flags.isBoolean, r.kind == BudgetFillKind::Box) << r.tag;
      EXPECT_EQ(flags.isCurrency, r.kind == BudgetFillKind::Money) << r.tag;
    }
  }
  const List hb = HB();
  // Order matters here, so the list is read by index and not through ByTag. Indexes 5 to 8 are {1}
  // to {4}, the boxes the second loop checks.
  const std::vector<std::string> opening = {"{InThe}", "{Parties}", "{ClaimNumber}", "{PartyFilingCostsEstimate}",
                                            "{EOCDated}", "{1}", "{2}", "{3}", "{4}", "{ExcludesOtherSpecify}"};
  for (std::size_t i = 0; i < opening.size(); ++i) EXPECT_EQ(hb[i].tag, opening[i]);
  for (std::size_t i = 5; i < 9; ++i) EXPECT_EQ(hb[i].kind, BudgetFillKind::Box);
  // Each phase's groups follow the phase; the expert rows close Precedent H.
  EXPECT_EQ(hb.back().tag, "{G8S24H}");
  const List h = H();
  const auto tags = ByTag(h);
  // {LCE} and {LCE1} differ only by the slot number, yet one is a text and the other an amount, so
  // a tag has to be matched whole, closing brace included.
  EXPECT_EQ(tags.at("{LCE}").kind, BudgetFillKind::Text);
  EXPECT_EQ(tags.at("{LCE1}").kind, BudgetFillKind::Money);
  // Three more entries follow the total of the thirteenth expert row, {FeeJntT} being the last.
  EXPECT_EQ(h[h.size() - 4].tag, "{FutTot13}");
  EXPECT_EQ(h.back().tag, "{FeeJntT}");
}

TEST_F(BudgetDocumentListsTest, ProgressTextsComeBeforeTheirTags) {
  Phases(1);
  for (const List& list : {HB(), H()}) {
    std::vector<std::string> shown;
    // Entries without a progress text are passed over. What is left is one for the details, one
    // for each of 8 group slots and one for each of 24 phase slots, 33 in all, although the bill
    // has a single phase.
    for (const auto& r : list)
      if (!r.progressText.empty())
        shown.push_back(r.progressText + " " + std::to_string(r.progressValue) + "/" + std::to_string(r.progressMax) +
                        " " + r.tag);
    ASSERT_EQ(shown.size(), 1u + 8u + 24u);
    EXPECT_EQ(shown[0], "Applying details 0/1 {InThe}");
    EXPECT_EQ(shown[1], "Drawing Fee Earner Groups 1/8 {FEGName1}");
    EXPECT_EQ(shown[8], "Drawing Fee Earner Groups 8/8 {FEGName8}");
    // Only the wording and the counts are compared: they take 23 characters for section 1 and 25
    // for section 24, with its two extra digits. The tag that follows is left open.
    EXPECT_EQ(shown[9].substr(0, 23), "Drawing section 1 1/24 ");
    EXPECT_EQ(shown[32].substr(0, 25), "Drawing section 24 24/24 ");
  }
}

TEST_F(BudgetDocumentListsTest, BlankSlotsGiveEmptyValuesAndEmptyBoxes) {
  // Three phases and two groups: slots 4 to 24 and group slots 3 to 8 blank.
  Phases(3);
  phases[0]->Negotiation(true);
  auto part = builder.Part("Work");
  // The section's ID ties the part to its phase, and the work type on the next line makes it
  // incurred, which is why {SI1} is ticked and {SE1} is not further down.
  part->PrecedentHBSectionUniqueID(phases[0]->UniqueID());
  part->HBWorkType("Incurred");
  auto group = builder.Group("A", "Partner", "100.00");
  // Group B has a rate but no time. Its slot is in use all the same, with {GHR2} at 0.0000 and
  // {G2S1H} at 00:00, where a slot without a group gives an empty text. The rate shown is costs
  // over time, so the 50.00 set here does not appear.
  builder.Group("B", "Assistant", "50.00");
  builder.Attendance(part, builder.FeeEarner("JS", group), "01:00");
  const std::set<std::string> boxFamilies = {"SI", "SE", "SN", "SM"};
  for (const auto& [name, list] : {std::pair{"HB", HB()}, std::pair{"H", H()}}) {
    SCOPED_TRACE(name);
    const auto tags = ByTag(list);
    for (long n = 1; n <= 24; ++n) {
      const bool blankPhase = n > 3;
      EXPECT_EQ(tags.at(SlotTag("{SectionName", n)).value, blankPhase ? "" : "Phase " + std::to_string(n));
      for (long g = 1; g <= 8; ++g) {
        const std::string prefix = "{G" + std::to_string(g) + "S" + std::to_string(n);
        for (const auto& r : list) {
          // The length test allows one letter and the closing brace after the prefix. Without it
          // the prefix for group 1 and phase 1 would also take in {G1S10H}, which belongs to phase
          // 10 and is one character longer.
          if (r.tag.rfind(prefix, 0) == 0 && r.tag.size() == prefix.size() + 2 && (blankPhase || g > 2)) {
            EXPECT_EQ(r.value, "") << r.tag;
          }
        }
      }
    }
    for (long g = 1; g <= 8; ++g) {
      EXPECT_EQ(tags.at(SlotTag("{FEGName", g)).value, g == 1 ? "Partner" : g == 2 ? "Assistant" : "");
      EXPECT_EQ(tags.at(SlotTag("{GHR", g)).value, g == 1 ? "100.0000" : g == 2 ? "0.0000" : "");
    }
    // Every text, money and hours tag of a blank phase is empty.
    for (const auto& r : list) {
      // The first number in a tag is read as its phase. The families skipped here either number
      // something else first, such as the group in {G4S1H} or the row in {FeeType4}, or, like
      // {UnusedPhases7}, hold a note just when phases are blank. The length test passes over {1}
      // to {4}.
      const auto digits = r.tag.find_first_of("0123456789");
      if (digits == std::string::npos || r.tag.rfind("{G", 0) == 0 || r.tag.rfind("{Fee", 0) == 0 ||
          r.tag.rfind("{FutTot", 0) == 0 || r.tag.rfind("{FEGName", 0) == 0 || r.tag.rfind("{GHR", 0) == 0 ||
          r.tag.rfind("{UnusedPhases", 0) == 0 || r.tag.size() <= 3)
        continue;
      // stol stops at the first character that is not a digit, so {SectionName12} gives 12.
      const long n = std::stol(r.tag.substr(digits));
      if (n <= 3) continue;
      // A box has no empty state: in a blank phase its value is False, not an empty text.
      if (r.kind == BudgetFillKind::Box)
        EXPECT_EQ(r.value, "False") << r.tag;
      else
        EXPECT_EQ(r.value, "") << r.tag;
    }
  }
  const auto hb = ByTag(HB());
  EXPECT_EQ(hb.at("{SI1}").value, "True");
  EXPECT_EQ(hb.at("{SE1}").value, "False");
  EXPECT_EQ(hb.at("{SN1}").value, "True");
  EXPECT_EQ(hb.at("{SM1}").value, "False");
  EXPECT_EQ(hb.at("{SI2}").value, "False");
  EXPECT_EQ(hb.at("{G1S1H}").value, "01:00");
  EXPECT_EQ(hb.at("{G2S1H}").value, "00:00");
  // The rows of the six groups no bill group fills are left out.
  EXPECT_EQ(UnusedGroupTags(*engine.PrecedentHBExportItems),
            (std::vector<std::string>{"{FEGName3}", "{FEGName4}", "{FEGName5}", "{FEGName6}", "{FEGName7}",
                                      "{FEGName8}"}));
}

// The note appears only when none of a page's six phases is in use. With 7 phases, phase 7 alone
// clears the note for phases 7 to 12, though the other five are blank.
TEST_F(BudgetDocumentListsTest, APageOfSixUnusedPhasesSaysSo) {
  const struct {
    int phases;
    const char* notes[4];  // of the pages of phases 1, 7, 13 and 19
  } cases[] = {
      {0,
       {"Phases 1 to 6 are not used in this budget.", "Phases 7 to 12 are not used in this budget.",
        "Phases 13 to 18 are not used in this budget.", "Phases 19 to 24 are not used in this budget."}},
      {6,
       {"", "Phases 7 to 12 are not used in this budget.", "Phases 13 to 18 are not used in this budget.",
        "Phases 19 to 24 are not used in this budget."}},
      {7, {"", "", "Phases 13 to 18 are not used in this budget.", "Phases 19 to 24 are not used in this budget."}},
      {24, {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    // Each case needs a new bill, or its phases would add to those of the case before: after 0 and
    // 6, the case of 7 would hold 13.
    builder = testing::BillBuilder();
    phases.clear();
    Phases(c.phases);
    for (const auto& [name, list] : {std::pair{"HB", HB()}, std::pair{"H", H()}}) {
      const auto tags = ByTag(list);
      // Pages 0 to 3 give the tag numbers 1, 7, 13 and 19, the first phase of each page.
      for (int page = 0; page < 4; ++page)
        EXPECT_EQ(tags.at(SlotTag("{UnusedPhases", 1 + 6 * page)).value, c.notes[page])
            << name << ", " << c.phases << " phases";
    }
  }
}

// Assumptions are cut to 900 characters in Precedent HB and to 75 in Precedent H, the explanation
// of disbursements to 60 in both. A line break, whether a pair or a single character, becomes one
// space.
TEST_F(BudgetDocumentListsTest, TextsOnOneLineCutToTheirLengths) {
  struct Case {
    const char* what;
    std::string assumptions, explanation;
    std::string hbAssumptions, hAssumptions, explanationShown;
  };
  const std::string thousand(1000, 'a');
  const std::string accented = std::string(80, 'x') + "\xC3\xA9";  // 81 characters, 82 bytes
  // In the third case the space made from the pair is the 75th character, so Precedent H ends in
  // it untrimmed. In the fourth, 74 letters, a two-byte character and a z make 76 characters in 77
  // bytes; Precedent H keeps 75 characters, which are 76 bytes, where a cut at byte 75 would split
  // the accented letter.
  const Case cases[] = {
      {"long", thousand, std::string(70, 'e'), std::string(900, 'a'), std::string(75, 'a'), std::string(60, 'e')},
      {"line breaks", "one\r\ntwo\nthree\rfour", "a\r\nb", "one two three four", "one two three four", "a b"},
      {"a pair is one character", std::string(74, 'x') + "\r\nyz", "", std::string(74, 'x') + " yz",
       std::string(74, 'x') + " ", ""},
      {"characters, not bytes", std::string(74, 'x') + "\xC3\xA9" "z", accented,
       std::string(74, 'x') + "\xC3\xA9" "z", std::string(74, 'x') + "\xC3\xA9", std::string(60, 'x')},
      {"empty", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    builder = testing::BillBuilder();
    phases.clear();
    Phases(1);
    phases[0]->Assumptions(c.assumptions);
    phases[0]->ExplanationOfDisbursements(c.explanation);
    const auto hb = ByTag(HB());
    const auto h = ByTag(H());
    EXPECT_EQ(hb.at("{Assumptions1}").value, c.hbAssumptions.substr(0, 900));
    EXPECT_EQ(h.at("{Assumptions1}").value, c.hAssumptions);
    EXPECT_EQ(hb.at("{DibsExplanation1}").value, c.explanationShown);
    EXPECT_EQ(h.at("{DibsExplanation1}").value, c.explanationShown);
  }
}

// The cases fit 6 plus the whole part of (slot - 1) / 6: slot 12 gives 6 + 1 = 7, slot 13 gives 6
// + 2 = 8 and slot 24 gives 6 + 3 = 9. A blank slot has no pointer, so with 7 phases slot 7 names
// page 7 and slot 8 is empty.
TEST_F(BudgetDocumentListsTest, AssumptionsPointersStepOnAtPhasesSevenThirteenAndNineteen) {
  struct Case {
    int phases;
    long slot;
    const char* pointer;
  } cases[] = {
      {24, 1, "Please see page 6"},  {24, 6, "Please see page 6"},  {24, 7, "Please see page 7"},
      {24, 12, "Please see page 7"}, {24, 13, "Please see page 8"}, {24, 19, "Please see page 9"},
      {24, 24, "Please see page 9"}, {7, 7, "Please see page 7"},   {7, 8, ""},
      {7, 24, ""},
  };
  for (const auto& c : cases) {
    builder = testing::BillBuilder();
    phases.clear();
    Phases(c.phases);
    EXPECT_EQ(ByTag(HB()).at(SlotTag("{SectionAssumptionsPointer", c.slot)).value, c.pointer)
        << c.phases << " phases, slot " << c.slot;
  }
}

TEST_F(BudgetDocumentListsTest, HeaderValuesOfEachDocument) {
  struct Case {
    const char* what;
    // Called with the case's own new bill, after its phase is added and before the document's
    // values are generated.
    std::function<void(clsPROBill&)> set;
    const char* document;
    const char* tag;
    const char* value;
  };
  // The same exclusions give " and interest" in Precedent HB and plain "interest" in Precedent H.
  // Line breaks survive in these header values, while those in a phase's assumptions become
  // spaces.
  const Case cases[] = {
      {"other exclusions", [](clsPROBill& b) { b.HBExcludesOtherSpecify("interest"); }, "HB",
       "{ExcludesOtherSpecify}", " and interest"},
      {"no other exclusions", [](clsPROBill&) {}, "HB", "{ExcludesOtherSpecify}", ""},
      {"other exclusions alone", [](clsPROBill& b) { b.HBExcludesOtherSpecify("interest"); }, "H",
       "{ExcludesOtherSpecify}", "interest"},
      // The form's "Other exclusions:" takes the bill's text as it stands,
      // nothing of its own when there is none.
      {"no other exclusions on the form", [](clsPROBill&) {}, "H", "{ExcludesOtherSpecify}", ""},
      {"blank other exclusions", [](clsPROBill& b) { b.HBExcludesOtherSpecify(" \r\n "); }, "H",
       "{ExcludesOtherSpecify}", " \r\n "},
      {"court with a line break", [](clsPROBill& b) { b.Court("County Court\r\nat Leeds"); }, "HB", "{InThe}",
       "County Court\r\nat Leeds"},
      {"approved budget as held", [](clsPROBill& b) { b.HBApprovedBudget("1500"); }, "H", "{ApprovedBudget}",
       "1500"},
      {"empty approved budget", [](clsPROBill& b) { b.HBApprovedBudget(""); }, "H", "{ApprovedBudget}", ""},
      {"box ticked", [](clsPROBill& b) { b.HBExcludesSuccessFees(true); }, "HB", "{3}", "True"},
      {"box empty", [](clsPROBill&) {}, "HB", "{2}", "False"},
  };
  for (const Case& c : cases) {
    builder = testing::BillBuilder();
    Phases(1);
    c.set(builder.Bill());
    const auto tags = ByTag(std::string(c.document) == "HB" ? HB() : H());
    EXPECT_EQ(tags.at(c.tag).value, c.value) << c.what;
  }
}

TEST_F(BudgetDocumentListsTest, CounselAndTimeFigures) {
  Phases(1);
  std::vector<std::shared_ptr<clsPROPart>> parts;
  // One part of each work type in the same phase, so that a figure shows whether it takes incurred
  // work, estimated work or both.
  for (const char* workType : {"Incurred", "Estimated"}) {
    parts.push_back(builder.Part(workType));
    parts.back()->PrecedentHBSectionUniqueID(phases[0]->UniqueID());
    parts.back()->HBWorkType(workType);
  }
  auto feeEarner = builder.FeeEarner("JS", builder.Group("A", "Partner", "100.00"));
  auto counsel = builder.Bill().AddCounsel();
  counsel->HBCounselType("Leading");
  counsel->HBHourlyRate("300.00");
  for (const auto& part : parts) {
    builder.Attendance(part, feeEarner, part->HBWorkType() == "Incurred" ? "01:00" : "02:30");
    auto fee = builder.Disbursement(builder.Step(part, "01/01/2020"), "100.00");
    // A fee counts as counsel's through this flag together with the ID on the next line, which
    // leads to the counsel's type and hourly rate.
    fee->Counsel(true);
    fee->CounselUniqueID(counsel->UniqueID());
  }
  // 100.00 of incurred fees at 300.00 an hour is a third of an hour, hence 00:20. The group's
  // 01:00 and 02:30 make the phase's 03:30 and, at 100.00 an hour, costs of 100 and 250.
  const auto h = ByTag(H());
  EXPECT_EQ(h.at("{LCRate}").value, "300.0000");
  EXPECT_EQ(h.at("{LCI1}").value, "100.0000");
  EXPECT_EQ(h.at("{LCE1}").value, "100.0000");
  EXPECT_EQ(h.at("{LCT1}").value, "200.0000");
  EXPECT_EQ(h.at("{LCH1}").value, "00:20");  // the incurred fees only
  EXPECT_EQ(h.at("{PCH1}").value, "03:30");  // all the phase's time
  EXPECT_EQ(h.at("{G1S1H}").value, "02:30");  // the group's estimated time
  EXPECT_EQ(h.at("{G1S1I}").value, "100.0000");
  EXPECT_EQ(h.at("{G1S1E}").value, "250.0000");
  // Precedent HB counts both fees, and 200.00 at 300.00 an hour is 00:40. Here {G1S1H} holds
  // incurred and estimated time together, while the same tag in Precedent H holds the estimated
  // time alone. {SecH1} adds the group's and counsel's time: 03:30 + 00:40 = 04:10.
  const auto hb = ByTag(HB());
  EXPECT_EQ(hb.at("{LCHS1}").value, "00:40");
  EXPECT_EQ(hb.at("{G1S1H}").value, "03:30");
  EXPECT_EQ(hb.at("{SecH1}").value, "04:10");
  EXPECT_EQ(hb.at("{JCHS1}").value, "00:00");
}

TEST_F(BudgetDocumentListsTest, ThirteenExpertRowsWithTheirTypesCut) {
  auto section = builder.Bill().AddPrecedentHBSection();
  section->Name("Expert reports");
  auto part = builder.Part("Experts");
  part->PrecedentHBSectionUniqueID(section->UniqueID());
  part->HBWorkType("Estimated");
  auto step = builder.Step(part, "01/01/2020");
  // Amounts run from 100.00 to 1500.00, so a row can be told by its figure. The descriptions must
  // differ, because fees with the same description share one row.
  for (int i = 1; i <= 15; ++i) {
    auto d = builder.Disbursement(step, std::to_string(i) + "00.00", "0.00",
                                  i == 1 ? "Orthopaedic rep" : "Type of fee " + std::to_string(i));
    d->HBDisbursementType("Fees");
    d->HBFutureReport(true);
  }
  const List h = H();
  const auto tags = ByTag(h);
  EXPECT_EQ(h.size(), 1683u);
  // Types are cut to ten characters only when listed. Rows 2 to 13 all read "Type of fe" and still
  // stay separate, since the model keeps the full description as the key.
  EXPECT_EQ(tags.at("{FeeType1}").value, "Orthopaedi");
  EXPECT_EQ(tags.at("{FeeRep1}").value, "100.0000");
  EXPECT_EQ(tags.at("{FeeType13}").value, "Type of fe");
  EXPECT_EQ(tags.at("{FutTot13}").value, "1300.0000");
  EXPECT_EQ(tags.count("{FeeType14}"), 0u);
  // The totals hold every row, written or not.
  EXPECT_EQ(tags.at("{FeeRepT}").value, "12000.0000");

  // Filler rows: an empty type and zero amounts, blank in the document.
  builder = testing::BillBuilder();
  Phases(1);
  // The model names its filler rows Type 1, Type 2 and so on, but the list gives their type as an
  // empty text.
  const auto filler = ByTag(H());
  EXPECT_EQ(filler.at("{FeeType1}").value, "");
  for (const char* tag : {"{FeeInc13}", "{FeeRep13}", "{FeeCon13}", "{FeeJnt13}", "{FutTot13}"})
    EXPECT_EQ(filler.at(tag).value, "0.0000") << tag;
}

}  // namespace
}  // namespace qv
