// The court forms N252 and N258a, as the documents read once written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/entities/clsPROChronologyStep.h"
#include "model/entities/clsPROPart.h"
#include "word/WordWriterFixture.h"
#include "word/mdExportWordN252.h"
#include "word/mdExportWordN258a.h"

namespace qv {
namespace {

using testing::WordWriterFixture;

/// The lines of a dump that contain a text, whole.
std::vector<std::string> LinesWith(const std::string& dump, const std::string& text) {
  // The dump is cut at its newlines and a matching line is kept whole, so a test can search by a
  // short phrase and still compare the full wording. An empty dump, or a phrase that is not found,
  // gives an empty result.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < dump.size()) {
    std::size_t end = dump.find('\n', at);
    // The last line may have no newline. It then runs to the end of the dump, and the step past it
    // below puts the position beyond the size, which ends the loop.
    if (end == std::string::npos) end = dump.size();
    const std::string line = dump.substr(at, end - at);
    if (line.find(text) != std::string::npos) out.push_back(line);
    at = end + 1;
  }
  return out;
}

using Lines = std::vector<std::string>;

// Writes the form and hands back its dump, expecting success and no message on the way. The checks
// are EXPECT because gtest's ASSERT cannot stand in a function that returns a value, so after a
// failed export the dump is still asked for.
std::string N252(WordWriterFixture& f) {
  EXPECT_TRUE(ExportWordN252(f.g, f.b.Shared()));
  EXPECT_EQ(f.Shown(), "");
  return f.Dump("01 - N252");
}

// With nothing filled in, the form is still written: amounts read £0.00 and missing details leave
// gaps of spaces in the sentences.
TEST(WordN252, ANewBill) {
  WordWriterFixture f;
  const std::string dump = N252(f);
  EXPECT_EQ(LinesWith(dump, "bill totals"),
            Lines{"Following   dated   I have prepared my bill of costs for assessment. The bill totals £0.00. If the "
                  "court has to assess the bill, it will also order you to pay the fee for the assessment, which "
                  "brings the total to £0.00."});
  EXPECT_EQ(LinesWith(dump, "a total of"),
            Lines{"If you do not serve points of dispute by that date, I may ask the court for a default costs "
                  "certificate, which would order you to pay the bill together with the fee and fixed costs of the "
                  "certificate, a total of £0.00."});
  // An unset dispute date leaves sixty spaces before the full stop, where a set one is printed
  // without padding.
  EXPECT_EQ(LinesWith(dump, "named above, by"),
            Lines{"If you wish to dispute the bill you must serve points of dispute on me, at the address below, and "
                  "on every other party named above, by " +
                  std::string(60, ' ') +
                  ". Points of dispute must follow the practice direction and be set out in the form it gives."});
  EXPECT_EQ(LinesWith(dump, "Ref: "), (Lines{"[cell] ↵Ref: ", "[cell] ↵Ref: ", "Ref:  "}));
  // This form needs the bill's total, so the log shows a bill generation, with the schedules
  // inside it, before the template is copied.
  EXPECT_EQ(f.LogLines(),
            "Begin Word Export N252\nBegin Bill Generation\nBegin Schedules Generation\nEnd Schedules Generation\n"
            "End Bill Generation\nBegin Export Copy Template\n"
            "End Export Copy Template\nEnd Word Export N252\n");
}

// The two totals start from the same bill of 1,000.00 but add different fees. The assessment total
// is 1,000 + 50 = 1,050.00; the certificate total is 1,000 + 0 + 80 = 1,080.00 and leaves the
// assessment fee out.
TEST(WordN252, TotalsBoxesAndTheReceivingPartysSolicitor) {
  WordWriterFixture f;
  auto part = f.b.Part("Costs");
  part->VAT(false);
  f.b.Disbursement(f.b.Step(part, "12/03/2011", "Issue"), "1000.00", "0.00", "Counsel");
  f.b.Bill().N252AssessmentFee("50.00");
  f.b.Bill().N252CourtFeeOnDefaultCostsCertificate("0.00");
  // An amount without decimals is accepted and counts as 80.00.
  f.b.Bill().N252FixedCostsOnDefaultCostsCertificate("80");
  f.b.Bill().ClaimNumber("0");
  f.b.Bill().N252UpperBoxParty("Ann Smith");
  f.b.Bill().N252UpperBoxAndOthers(true);
  f.b.Bill().N252UpperBoxReference("AS/1");
  // The spaces around the date are trimmed, so the full stop follows the year directly in the
  // sentence checked below.
  f.b.Bill().N252DisputeDate("  1 May 2012 ");
  part->SolicitorName("Smith & Co");
  part->SolicitorAddress1("1 High Street");
  part->SolicitorAddress3("Leeds");
  part->SolicitorPostcode("LS1 1AA");
  const std::string dump = N252(f);
  EXPECT_EQ(LinesWith(dump, "bill totals"),
            Lines{"Following   dated   I have prepared my bill of costs for assessment. The bill totals £1,000.00. If "
                  "the court has to assess the bill, it will also order you to pay the fee for the assessment, which "
                  "brings the total to £1,050.00."});
  EXPECT_NE(dump.find("a total of £1,080.00."), std::string::npos);
  EXPECT_NE(dump.find("named above, by 1 May 2012. Points"), std::string::npos);
  // The reference and "and others" reach the first box alone; the other two "Ref: " lines stay as
  // on a new bill.
  EXPECT_EQ(LinesWith(dump, "Ref: "),
            (Lines{"[cell] Ann Smith and others↵Ref: AS/1", "[cell] ↵Ref: ", "Ref:  "}));
  // The second address line was never set and leaves no empty line between the street and the
  // town.
  EXPECT_EQ(LinesWith(dump, "Smith & Co"), Lines{"Smith & Co↵1 High Street↵Leeds↵LS1 1AA"});
  // A claim number of "0" is blanked to one space.
  EXPECT_EQ(LinesWith(dump, "[cell]  "), Lines{"[cell]  "});
}

// A fee that does not read as money is reported by its name and no form is
// written; the export goes on with the next document.
TEST(WordCourtForms, AFaultyValueWritesNoForm) {
  // Each case spoils one value, names the form to write and gives the part of the message to look
  // for: the field's name in quotes, then the value as entered in brackets.
  const struct {
    const char* name;
    std::function<void(clsPROBill&)> setUp;
    bool n258a;
    const char* field;
  } cases[] = {
      {"assessment fee", [](clsPROBill& b) { b.N252AssessmentFee("abc"); }, false, "\"Assessment Fee\" (\"abc\")"},
      {"certificate fee", [](clsPROBill& b) { b.N252CourtFeeOnDefaultCostsCertificate("1.2.3"); }, false,
       "\"Default Costs Certificate Court Fee\" (\"1.2.3\")"},
      {"fixed costs", [](clsPROBill& b) { b.N252FixedCostsOnDefaultCostsCertificate("£"); }, false,
       "\"Fixed Costs on Default Costs Certificate\" (\"£\")"},
      {"fixed costs beyond the range of money",
       [](clsPROBill& b) {
         // The same figure passes as the court fee. Adding it again as fixed costs brings the sum
         // to 1,800,000,000,000,000, so the message has to name the second field.
         b.N252CourtFeeOnDefaultCostsCertificate("900000000000000");
         b.N252FixedCostsOnDefaultCostsCertificate("900000000000000");
       },
       false, "\"Fixed Costs on Default Costs Certificate\" (\"900000000000000\")"},
      {"N258a fee", [](clsPROBill& b) { b.N258aFee("abc"); }, true, "\"Fee\" (\"abc\")"},
      {"court time without a colon",
       [](clsPROBill& b) {
         // The hearing must be on and the provisional assessment off for the court time to be
         // read. With both on, the same "130" does no harm, as the last case of the N258a texts
         // shows.
         b.N258aProvisionallyAssess(false);
         b.N258aAssessmentHearing(true);
         b.N258aCourtTime("130");
       },
       true, "\"Court Time\" (\"130\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the messages and files of one case out of the counts of
    // the next.
    WordWriterFixture f;
    c.setUp(f.b.Bill());
    EXPECT_FALSE(c.n258a ? ExportWordN258a(f.g, f.b.Shared()) : ExportWordN252(f.g, f.b.Shared()));
    // ASSERT, because the lines below index the first message and would read past an empty list.
    ASSERT_EQ(f.fake.messages.shown.size(), 1u);
    EXPECT_EQ(f.fake.messages.shown[0].title, "Court Form Not Written");
    EXPECT_NE(f.fake.messages.shown[0].text.find(c.field), std::string::npos) << f.fake.messages.shown[0].text;
    EXPECT_EQ(f.exports.Names(), "");
    // The progress text has to be cleared on the failing path too.
    EXPECT_EQ(f.fake.progress.text, "");
  }
}

// The set-up receives the bill alone and runs before the export. The file is read by its own path
// here, with dump options given explicitly, not through the fixture's Dump.
std::string N258a(WordWriterFixture& f, const std::function<void(clsPROBill&)>& setUp) {
  setUp(f.b.Bill());
  EXPECT_TRUE(ExportWordN258a(f.g, f.b.Shared()));
  EXPECT_EQ(f.Shown(), "");
  return testing::DumpDocx(f.exports / "02 - N258a.docx", {"body", true});
}

TEST(WordN258a, TheRequestAndItsHearingText) {
  // These words come just before the part of the sentence that varies, so they find the option's
  // line whoever signs and whichever option is chosen.
  const std::string option = "client, ask the court to ";
  const std::string hearing =
      "I certify that the assisted person/LSC funded client wishes to attend the assessment hearing and I believe "
      "the hearing will take ";
  const struct {
    const char* name;
    std::function<void(clsPROBill&)> setUp;
    Lines requested;  // the option's line and the text's
  } cases[] = {
      {"provisional assessment, one space for the text; no signatory, a line to sign on", [](clsPROBill&) {},
       {"I, " + std::string(40, '.') +
            ", the solicitor for the assisted person/LSC funded client, ask the court to provisionally assess the "
            "bill.",
        " "}},
      {"a hearing of 1:30",
       [](clsPROBill& b) {
         // A new bill already asks for provisional assessment, as the first case shows, so a
         // hearing is requested only once that is turned off.
         b.N258aProvisionallyAssess(false);
         b.N258aAssessmentHearing(true);
         b.N258aCourtTime("1:30");
         b.N258aSignatory("A Partner");
       },
       {"I, A Partner, the solicitor for the assisted person/LSC funded client, ask the court to arrange an "
        "assessment hearing as the assisted person/LSC funded client wishes to be heard.",
        hearing + "1 hr 30 mins."}},
      {"a hearing of no time: room to write it; a signatory of spaces signs on a line",
       [](clsPROBill& b) {
         b.N258aProvisionallyAssess(false);
         b.N258aAssessmentHearing(true);
         // A time of zero is valid but gives nothing to print, so twenty dots leave room to write
         // it by hand. Likewise a signatory of three spaces counts as none and gives the forty
         // dots.
         b.N258aCourtTime("0:00");
         b.N258aSignatory("   ");
       },
       {"I, " + std::string(40, '.') +
            ", the solicitor for the assisted person/LSC funded client, ask the court to arrange an assessment "
            "hearing as the assisted person/LSC funded client wishes to be heard.",
        hearing + std::string(20, '.') + "."}},
      {"both: the provisional texts; the court time is not needed",
       [](clsPROBill& b) {
         b.N258aAssessmentHearing(true);
         b.N258aCourtTime("130");
       },
       {"I, " + std::string(40, '.') +
            ", the solicitor for the assisted person/LSC funded client, ask the court to provisionally assess the "
            "bill.",
        " "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    const std::string dump = N258a(f, c.setUp);
    const Lines options = LinesWith(dump, option);
    // Exactly one line may match, and the index below depends on it.
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0], c.requested[0]);
    // The hearing text stands in the paragraph after the option's.
    const std::size_t at = dump.find(options[0]) + options[0].size() + 1;
    // The position is the start of the option's line plus its length plus one for the newline, so
    // the text taken is the whole next line.
    EXPECT_EQ(dump.substr(at, dump.find('\n', at) - at), c.requested[1]);
  }
}

TEST(WordN258a, TicksFeeAndNoRegeneration) {
  WordWriterFixture f;
  const std::string dump = N258a(f, [](clsPROBill& b) {
    b.N258aTick1(true);
    b.N258aTick3(true);
    // The fee is printed as money: "1234.5" becomes £1,234.50.
    b.N258aFee("1234.5");
    b.ClaimNumber("HQ12X00001");
  });
  std::string ticks;
  // Cutting at the closing mark keeps the font mark and the box and drops the wording beside it.
  // Seven boxes are expected, with the first and third ticked to match the two flags set above.
  for (const std::string& line : LinesWith(dump, "[font=Segoe UI Symbol"))
    ticks += line.substr(0, line.find("[/]")) + "\n";
  // A ticked and an empty ballot box (U+2611, U+2610).
  EXPECT_EQ(ticks,
            "[font=Segoe UI Symbol]☑\n[font=Segoe UI Symbol]☐\n[font=Segoe UI Symbol]☑\n[font=Segoe UI Symbol]☐\n"
            "[font=Segoe UI Symbol]☐\n[font=Segoe UI Symbol]☐\n[font=Segoe UI Symbol]☐\n");
  EXPECT_NE(dump.find("The fee for this request is £1,234.50."), std::string::npos);
  EXPECT_EQ(LinesWith(dump, "HQ12X00001").size(), 1u);
  // Unlike the N252, this form prints no bill total, so writing it must not generate the bill.
  EXPECT_EQ(f.g.BillGenerationCount, 0u);
  EXPECT_EQ(f.LogLines(),
            "Begin Word Export N258A\nBegin Export Copy Template\nEnd Export Copy Template\nEnd Word Export N258A\n");
}

}  // namespace
}  // namespace qv
