// The front, CLS schedule front and back sheets, and the certificates, as
// the documents read once written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/entities/clsPROCaseParty.h"
#include "model/entities/clsPROCertificate.h"
#include "model/entities/clsPROCertificateSet.h"
#include "model/entities/clsPROFrontBackSheetItem.h"
#include "model/entities/clsPROPart.h"
#include "word/WordWriterFixture.h"
#include "word/mdExportWordCertificates.h"
#include "word/mdExportWordSheets.h"

namespace qv {
namespace {

using testing::WordWriterFixture;
using Writer = WordExportResult (*)(GenerationEngine&, const std::shared_ptr<clsPROBill>&);

// Ties a sheet's file name to the function that writes it and the bill method that adds a line to
// it, so one test body can run over several sheets. The three must belong to the same sheet, or
// lines would be added to one and another read.
struct SheetWriter {
  const char* document;
  Writer write;
  std::shared_ptr<clsPROFrontBackSheetItem> (clsPROBill::*add)();
};

// The tables below hold pointers to these three constants, which live as long as the program.
const SheetWriter kFront{"03 - Front Sheet", ExportWordFrontSheet, &clsPROBill::AddFrontSheetItem};
const SheetWriter kCLS{"05 - CLS Schedule Front Sheet", ExportWordCLSScheduleFrontSheet,
                       &clsPROBill::AddCLSScheduleFrontSheetItem};
const SheetWriter kBack{"10 - Back Sheet", ExportWordBackSheet, &clsPROBill::AddBackSheetItem};

/// A line of the sheet, added last.
std::shared_ptr<clsPROFrontBackSheetItem> Line(WordWriterFixture& f, const SheetWriter& sheet,
                                               const std::string& type, const std::string& text = "") {
  // The brackets are needed: a call binds tighter than the pointer-to-member operator. The new
  // item is returned so that a test can go on to set its alignment, border or order.
  auto item = (f.b.Bill().*sheet.add)();
  item->ItemType(type);
  item->Text(text);
  return item;
}

// Writes one sheet and returns its dump, expecting success and no message. The file name comes
// from the same record as the writer, so the two cannot drift apart in a test.
std::string Written(WordWriterFixture& f, const SheetWriter& sheet) {
  EXPECT_TRUE(sheet.write(f.g, f.b.Shared())) << sheet.document;
  EXPECT_EQ(f.Shown(), "");
  return f.Dump(sheet.document);
}

// The court line, and "Claim No. " two tab stops in on the line below,
// after the bill's header where the sheet has one.
TEST(WordSheets, HeaderLines) {
  // The front and back sheets both print the bill's front sheet header, followed by a blank line,
  // and an empty header leaves neither behind. The CLS schedule sheet ignores the header even when
  // it is set. A line end inside the header becomes a line break in the same bold paragraph.
  const struct {
    const SheetWriter* sheet;
    const char* header;
    const char* claimNumber;
    const char* dump;
  } cases[] = {
      {&kFront, "", "", "[b]County Court[/]\n[left ri=0] →→[b]Claim No. [/]\n"},
      {&kFront, "Bill of Costs", "AB1",
       "[b]Bill of Costs[/]\n\n[left ri=0] [b]County Court[/]\n[left ri=0] →→[b]Claim No. AB1[/]\n"},
      {&kBack, "", "AB1", "[b]County Court[/]\n[left ri=0] →→[b]Claim No. AB1[/]\n"},
      {&kBack, "Line one\r\nLine two", "",
       "[b]Line one↵Line two[/]\n\n[left ri=0] [b]County Court[/]\n[left ri=0] →→[b]Claim No. [/]\n"},
      {&kCLS, "Bill of Costs", "AB1", "[b]County Court[/]\n[left ri=0] →→[b]Claim No. AB1[/]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sheet->document) + " / " + c.header);
    WordWriterFixture f;
    // Set for every sheet, the CLS schedule sheet included, to prove that it leaves the header
    // out.
    f.b.Bill().FrontSheetHeader(c.header);
    f.b.Bill().Court("County Court");
    f.b.Bill().ClaimNumber(c.claimNumber);
    EXPECT_EQ(Written(f, *c.sheet), c.dump);
  }
}

// What a sheet starts with when the court is "Court" and the bill has no header and no claim
// number. Tests that put this before their expected text must set up the bill that way.
constexpr const char* kHeaderLines = "[b]Court[/]\n[left ri=0] →→[b]Claim No. [/]\n";

// Each kind of line of the front sheet, composed from the bill.
TEST(WordSheets, LinesByKind) {
  // Each case gives just what follows the header lines. The items are compared with their blank
  // lines and alignments, so a change in spacing fails here too.
  const struct {
    const char* name;
    std::function<void(WordWriterFixture&)> setUp;
    const char* lines;  // after the header lines
  } cases[] = {
      {"no lines", [](WordWriterFixture&) {}, ""},
      {"parties: none", [](WordWriterFixture& f) { Line(f, kFront, "Parties"); },
       "[left ri=0] \n[left ri=0] [b]B E T W E E N[/]\n"},
      {"parties: one, no \"and\"",
       [](WordWriterFixture& f) {
         // A single party is printed with the name centred and the category at the right, and no
         // "and" follows. The "and" stands between parties, not after each one.
         auto a = f.b.Bill().AddCaseParty();
         a->Name("Ann Smith");
         a->Category("Claimant");
         Line(f, kFront, "Parties");
       },
       "[left ri=0] \n[left ri=0] [b]B E T W E E N[/]\n[left ri=0] \n[center ri=0] [b]Ann Smith[/]\n"
       "[right ri=0] [b u]Claimant[/]\n"},
      {"parties: two, by OrderID",
       [](WordWriterFixture& f) {
         // Bob is added first but numbered 2, so Ann must come out above him.
         auto b = f.b.Bill().AddCaseParty();
         b->Name("Bob Jones");
         b->Category("Defendant");
         auto a = f.b.Bill().AddCaseParty();
         a->Name("Ann Smith");
         a->Category("Claimant");
         a->OrderID(1);
         b->OrderID(2);
         Line(f, kFront, "Parties");
       },
       "[left ri=0] \n[left ri=0] [b]B E T W E E N[/]\n[left ri=0] \n[center ri=0] [b]Ann Smith[/]\n"
       "[right ri=0] [b u]Claimant[/]\n[right ri=0] \n[center ri=0] and\n[left ri=0] \n[left ri=0] \n"
       "[center ri=0] [b]Bob Jones[/]\n[right ri=0] [b u]Defendant[/]\n"},
      {"VAT details: no solicitor, nothing at all",
       [](WordWriterFixture& f) {
         // The part has no solicitor, so the line adds nothing, not even the blank line that comes
         // before other items.
         f.b.Part("Costs");
         Line(f, kFront, "VAT Details");
       },
       ""},
      {"VAT details: one solicitor",
       [](WordWriterFixture& f) {
         // With one solicitor the number follows the label directly and the name is left out. The
         // trailing line break is inside the bold text.
         auto part = f.b.Part("Costs");
         part->SolicitorName("Smith & Co");
         part->SolicitorVATNumber("123 4567 89");
         Line(f, kFront, "VAT Details");
       },
       "[left ri=0] \n[left ri=0] [b]VAT Registration No: 123 4567 89↵[/]\n"},
      {"VAT details: two solicitors",
       [](WordWriterFixture& f) {
         // With two solicitors the label turns plural and each number is given with its
         // solicitor's name, in the order of the parts.
         auto one = f.b.Part("One");
         one->SolicitorName("Smith & Co");
         one->SolicitorVATNumber("111");
         auto two = f.b.Part("Two");
         two->SolicitorName("Jones LLP");
         two->SolicitorVATNumber("222");
         Line(f, kFront, "VAT Details");
       },
       "[left ri=0] \n[left ri=0] [b]VAT Registration Nos: ↵Smith & Co - 111↵Jones LLP - 222↵[/]\n"},
      {"solicitor details: the last part's, filled lines only",
       [](WordWriterFixture& f) {
         // The details are taken from the last part, so the first part's name must not appear.
         // Address lines without a value leave no gap, and the DX and the reference get their
         // labels.
         f.b.Part("One")->SolicitorName("Not This One");
         auto last = f.b.Part("Two");
         last->SolicitorName("Smith & Co");
         last->SolicitorAddress1("1 High Street");
         last->SolicitorPostcode("AB1 2CD");
         last->SolicitorDX("DX 100");
         last->SolicitorReference("JS/1");
         Line(f, kFront, "Solicitor Details");
       },
       "[left ri=0] \n[right ri=0] Smith & Co↵1 High Street↵AB1 2CD↵DX: DX 100↵Ref: JS/1\n"},
      {"spacer, and a kind the sheets do not know",
       [](WordWriterFixture& f) {
         // The two items together give two empty paragraphs. The text of the unknown kind is not
         // printed, and the export does not fail on it.
         Line(f, kFront, "Spacer");
         Line(f, kFront, "Picture", "ignored");
       },
       "[left ri=0] \n[left ri=0] \n"},
      {"text: its own alignment, bold and underline; an unknown alignment is left",
       [](WordWriterFixture& f) {
         // The blank paragraph ahead of the second item still has the right alignment of the item
         // above it, while the item itself comes out at the left because "Middle" is not
         // recognised. Its wording is printed like any other text, although it reads as a prompt.
         auto right = Line(f, kFront, "Text", "Right bold");
         right->Alignment("Right");
         right->Bold(true);
         auto odd = Line(f, kFront, "Text", "Double-click here to edit this item's text...");
         odd->Alignment("Middle");
         odd->Underline(true);
       },
       "[left ri=0] \n[right ri=0] [b]Right bold[/]\n[right ri=0] \n"
       "[left ri=0] [u]Double-click here to edit this item's text...[/]\n"},
      {"lines by OrderID; a number without a line is passed over",
       [](WordWriterFixture& f) {
         // Two lines carry the numbers 1 and 3, and nothing has number 2. The expected sheet holds
         // "first" alone; the line numbered 3 is not written.
         auto second = Line(f, kFront, "Text", "second");
         auto first = Line(f, kFront, "Text", "first");
         first->OrderID(1);
         second->OrderID(3);
       },
       "[left ri=0] \n[left ri=0] first\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    // Needed for the shared header lines to match; the cases themselves never set the court.
    f.b.Bill().Court("Court");
    c.setUp(f);
    EXPECT_EQ(Written(f, kFront), std::string(kHeaderLines) + c.lines);
  }
}

// A bordered text line between two rules: Word's own on the front sheet, em
// dashes on the others.
TEST(WordSheets, BorderedTextIsFramedBySheet) {
  // An em dash takes three bytes in UTF-8, so the 43 dashes make a string of 129 bytes.
  const std::string dashes43 = [] {
    std::string s;
    for (int i = 0; i < 43; ++i) s += "\xE2\x80\x94";
    return s;
  }();
  // Substrings count bytes: 21 dashes are 63 bytes, and a length that is not a multiple of three
  // would cut a character in half.
  const std::string dashes21 = dashes43.substr(0, 21 * 3);
  // The rule depends on the sheet: 43 dashes on the CLS schedule front sheet, 21 on the back
  // sheet, and Word's own rule on the front sheet.
  const struct {
    const SheetWriter* sheet;
    std::string rule;
  } cases[] = {
      {&kFront, "  [rule]"},
      {&kCLS, dashes43},
      {&kBack, dashes21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet->document);
    WordWriterFixture f;
    f.b.Bill().Court("Court");
    auto item = Line(f, *c.sheet, "Text", "Framed");
    // The border adds a centred rule above and below, each parted from the text by a blank
    // paragraph. The text keeps its own alignment.
    item->Border(true);
    item->Alignment("Left");
    EXPECT_EQ(Written(f, *c.sheet), std::string(kHeaderLines) + "[left ri=0] \n[center ri=0] " + c.rule +
                                        "\n[center ri=0] \n[left ri=0] Framed\n[left ri=0] \n[center ri=0] " +
                                        c.rule + "\n");
  }
}

// Each sheet logs, shows its progress and resets it; the bill is left as it was.
TEST(WordSheets, RunLogsAndLeavesTheBill) {
  // The name in the log is the sheet's title without the number that its file name starts with.
  const struct {
    const SheetWriter* sheet;
    const char* name;
  } cases[] = {{&kFront, "Front Sheet"}, {&kCLS, "CLS Schedule Front Sheet"}, {&kBack, "Back Sheet"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    Line(f, *c.sheet, "Parties");
    // The bill's XML is taken after the line is added and compared after the export, so anything
    // the writer changed in the bill would show.
    const std::string before = f.b.Bill().XMLNode().Xml();
    Written(f, *c.sheet);
    EXPECT_EQ(f.b.Bill().XMLNode().Xml(), before);
    EXPECT_EQ(f.fake.progress.text, "");
    // The log goes straight to copying the template: writing a sheet involves no bill generation.
    EXPECT_EQ(f.LogLines(), std::string("Begin Word Export ") + c.name +
                                "\nBegin Export Copy Template\nEnd Export Copy Template\nEnd Word Export " + c.name +
                                "\n");
  }
}

// The narrative block ends the front sheet when the bill puts it there, and
// only the front sheet.
TEST(WordSheets, NarrativeOnTheFrontSheetOnly) {
  // The narrative appears when two things hold: the flag is on and the sheet is the front sheet.
  // An empty narrative then adds nothing, not even its blank line.
  const struct {
    const char* name;
    bool onFrontSheet;
    const char* narrative;
    const SheetWriter* sheet;
    const char* after;  // the header lines
  } cases[] = {
      {"front sheet", true, "The claim arose\r\nfrom a contract.", &kFront,
       "[left ri=0] \n[left ri=0] The claim arose↵from a contract.\n"},
      {"front sheet, empty narrative and no rates", true, "", &kFront, ""},
      {"in the bill instead", false, "The claim.", &kFront, ""},
      {"never the back sheet", true, "The claim.", &kBack, ""},
      {"never the CLS schedule front sheet", true, "The claim.", &kCLS, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    f.b.Bill().Court("Court");
    f.b.Bill().NarrativeOnFrontSheet(c.onFrontSheet);
    f.b.Bill().Narrative(c.narrative);
    // With the rates turned off, the block consists of the narrative alone, and an empty narrative
    // leaves it empty.
    f.b.Bill().IncludeRatesApplied(false);
    EXPECT_EQ(Written(f, *c.sheet), std::string(kHeaderLines) + c.after);
  }
}

// The three flags put the rates into the front sheet's narrative block, which is where the
// oversized rate has to be worked with.
TEST(WordSheets, ARateTooLargeForTheNarrativeBlockIsReported) {
  WordWriterFixture f;
  f.b.Bill().NarrativeOnFrontSheet(true);
  f.b.Bill().IncludeRatesApplied(true);
  f.b.Bill().RatesAppliedInPartHeader(false);
  auto part = f.b.Part("Costs");
  // The rate has twenty digits, more than the export can handle as money. It is accepted when the
  // group is made and reported when the sheet is written.
  auto fe = f.b.FeeEarner("JS", f.b.Group("A", "Partner", "99999999999999999999"));
  f.b.Attendance(f.b.Step(part, "12/03/2011"), fe, "01:00");
  EXPECT_FALSE(ExportWordFrontSheet(f.g, f.b.Shared()));
  // One message is expected, and the next line reads it by index. The test checks the result, the
  // message and the progress, and says nothing about a file left in the folder.
  ASSERT_EQ(f.fake.messages.shown.size(), 1u);
  EXPECT_EQ(f.fake.messages.shown[0].text,
            "The Front Sheet has not been written whole: the bill holds a rate too large to work with.");
  EXPECT_EQ(f.fake.progress.text, "");
}

/// A certificate set of the bill with certificates of these names (each
/// worded "Wording of " and its name).
std::shared_ptr<clsPROCertificateSet> Set(WordWriterFixture& f, const std::string& name,
                                          const std::string& signatory, std::vector<std::string> certificates) {
  // Returned so that a case can set the order afterwards. An empty list of names gives a set
  // without certificates, which one of the cases below relies on.
  auto set = f.b.Bill().AddCertificateSet();
  set->Name(name);
  set->Signatory(signatory);
  for (const auto& c : certificates) {
    auto certificate = set->AddCertificate();
    certificate->Name(c);
    certificate->Text("Wording of " + c);
  }
  return set;
}

// The lengths follow from the pattern. "Signed" has 6 characters and 49 pairs of a dot and a space
// make 98, so 104 in all. "Dated" has 5 and 24 pairs make 48, so 53.
TEST(WordCertificates, SignatureLineIsSignedAndFortyNineDots) {
  const std::string line = kCertificateSignatureLine;
  EXPECT_EQ(line.size(), 104u);
  EXPECT_EQ(line.substr(0, 6), "Signed");
  // Starts right after the word and moves a pair at a time; both lines must end in a space for the
  // last pair to match.
  for (std::size_t i = 6; i < line.size(); i += 2) EXPECT_EQ(line.substr(i, 2), ". ") << i;
  const std::string date = kCertificateDateLine;
  EXPECT_EQ(date.size(), 53u);
  EXPECT_EQ(date.substr(0, 5), "Dated");
  for (std::size_t i = 5; i < date.size(); i += 2) EXPECT_EQ(date.substr(i, 2), ". ") << i;
}

// A page a set, each certificate's name in bold above its wording, the
// signature line in bold, the signatory plain below and the date line after
// a blank line; never the set names.
TEST(WordCertificates, SetsOnPagesOfTheirOwn) {
  // The trailing underscore is needed because "signed" is a C++ keyword.
  const std::string signed_ = std::string("[b]") + kCertificateSignatureLine + "[/]";
  // Begins with the newline that ends the signatory's line and has none at its own end, because
  // either a newline or a page break may follow the date line.
  const std::string dated = std::string("\n[left ri=0] \n[left ri=0] [b]") + kCertificateDateLine + "[/]";
  // The expected dumps are std::string here, not plain literals, since they are put together from
  // the two lines above.
  const struct {
    const char* name;
    std::function<void(WordWriterFixture&)> setUp;
    std::string dump;
  } cases[] = {
      {"one set of two certificates",
       [](WordWriterFixture& f) { Set(f, "Set name", "A Partner", {"First", "Second"}); },
       "\n[left ri=0] [b]First[/]\n[left ri=0] Wording of First\n[left ri=0] \n[left ri=0] [b]Second[/]\n"
       "[left ri=0] Wording of Second\n[left ri=0] \n[left ri=0] \n[left ri=0] \n[left ri=0] " +
           signed_ + "\n[left ri=0] A Partner" + dated + "\n"},
      {"a set without certificates keeps its signature; an empty signatory an empty line",
       [](WordWriterFixture& f) { Set(f, "Empty", "", {}); },
       "\n[left ri=0] \n[left ri=0] " + signed_ + "\n[left ri=0] " + dated + "\n"},
      {"two sets: a break between, none after the last; by OrderID",
       [](WordWriterFixture& f) {
         // The sets are added in reverse and then numbered, so OrderID must decide the pages. The
         // page break comes directly after the first set's date line, and the second set ends
         // without one.
         auto second = Set(f, "Two", "Second Signatory", {"B"});
         auto first = Set(f, "One", "First Signatory", {"A"});
         first->OrderID(1);
         second->OrderID(2);
       },
       "\n[left ri=0] [b]A[/]\n[left ri=0] Wording of A\n[left ri=0] \n[left ri=0] \n[left ri=0] \n[left ri=0] " +
           signed_ + "\n[left ri=0] First Signatory" + dated + "[page]\n[left ri=0] [b]B[/]\n[left ri=0] Wording of B\n"
           "[left ri=0] \n[left ri=0] \n[left ri=0] \n[left ri=0] " + signed_ + "\n[left ri=0] Second Signatory" +
           dated + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordWriterFixture f;
    c.setUp(f);
    EXPECT_TRUE(ExportWordCertificates(f.g, f.b.Shared()));
    EXPECT_EQ(f.Shown(), "");
    EXPECT_EQ(f.Dump("09 - Certificates"), c.dump);
    EXPECT_EQ(f.fake.progress.text, "");
  }
}

// A bill without certificate sets is no error: the export returns true and the document stays
// equal to its template, with no signature or date line added. The log is the same as for a normal
// run.
TEST(WordCertificates, NoSetsLeavesTheTemplatesCopy) {
  WordWriterFixture f;
  EXPECT_TRUE(ExportWordCertificates(f.g, f.b.Shared()));
  EXPECT_EQ(f.Dump("09 - Certificates"), WordWriterFixture::Template("Certificates"));
  EXPECT_EQ(f.LogLines(),
            "Begin Word Export Certificates\nBegin Export Copy Template\nEnd Export Copy Template\n"
            "End Word Export Certificates\n");
}

}  // namespace
}  // namespace qv
