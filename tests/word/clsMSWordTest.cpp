/*
 * Runs a clsMSWord wrapper over small .docx files built in code and compares what it leaves on
 * disk with expected text. In the table-driven tests a DocxFixture is written to a temporary
 * folder, a script drives the wrapper, the document is saved, and DumpDocx turns the saved file
 * into one line of text per paragraph. The failure tests skip that path and look at the messages
 * gathered by FakeContext and at the files' bytes. A script may only call the wrapper between
 * OpenDocument and SaveAndClose, which the shared helper does around it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "files/mdFileIO.h"
#include "support/DocxDump.h"
#include "support/DocxFixture.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "word/DocxPackage.h"
#include "word/clsMSWord.h"
#include "word/mdWordVersion.h"

namespace qv {
namespace {

using testing::DocxDumpOptions;
using testing::DocxFixture;
using testing::DumpDocx;
using testing::FakeContext;
using testing::Paragraph;
using testing::TextRun;
using testing::TempFolder;

/// Writes the fixture, lets the script work on it through a wrapper, saves
/// it and gives the dump.
std::string Written(const DocxFixture& fixture, const std::function<void(clsMSWord&)>& script,
                     const DocxDumpOptions& options = {}) {
  // The folder has to outlive the dump: the result is read back from the saved file, not from the
  // wrapper's memory, so saving is tested along with the edit.
  TempFolder dir;
  const std::string path = dir / "doc.docx";
  fixture.Write(path);
  clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(path);
  script(word);
  // An EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
  // function that returns a string. After a failed save the dump still runs and shows what is on
  // disk.
  EXPECT_TRUE(word.SaveAndClose());
  word.Quit();
  return DumpDocx(path, options);
}

// Each script starts on the default fixture, whose one empty paragraph gives the "\n" that opens
// most of the dumps. A row adds a paragraph of its own, shown with its alignment and right indent.
TEST(MSWordRows, RowsColumnsBreaksAndText) {
  FakeContext fake;
  const struct {
    const char* name;
    std::function<void(clsMSWord&)> script;
    // In the dumps → is a tab, ↵ a line break inside a paragraph, [page] a page break, and [b],
    // [u] and [sup] mark formatting that lasts until [/].
    const char* dump;
  } cases[] = {
      {"a blank line is left out at the top", [](clsMSWord& w) { w.AddRow(true); }, "\n[left ri=0] \n"},
      {"and after a page break",
       [](clsMSWord& w) {
         // The argument of AddRow asks for a blank line before the row. Here the page break comes
         // after the "a", so the row counts as the first on its page and no empty paragraph
         // appears.
         w.SetText("a", false, false, false, false);
         w.PageBreak();
         w.AddRow(true);
       },
       "a[page]\n[left ri=0] \n"},
      {"but not after text",
       [](clsMSWord& w) {
         // The same call as above without the page break: the dump now has an empty paragraph
         // between "a" and the row.
         w.SetText("a", false, false, false, false);
         w.AddRow(true);
       },
       "a\n\n[left ri=0] \n"},
      {"a zero amount types nothing yet counts as text",
       [](clsMSWord& w) {
         // The flags after the text are bold, underline, amount and hide zeros. The zero is
         // hidden, so the first paragraph stays empty, yet the blank line is added as it would be
         // after visible text.
         w.SetText("0", false, false, true, true);
         w.AddRow(true);
       },
       "\n\n[left ri=0] \n"},
      {"columns, amounts and formatting",
       [](clsMSWord& w) {
         w.AddRow(false);
         w.SetText("1", false, false, false, false);
         w.NextColumn();
         w.SetText("Fees", true, true, false, false);
         // Moves by two tabs at once, hence the →→ between "Fees" and the first amount.
         w.MoveColumns(2);
         w.SetText("1234.5", true, false, true, true);
         w.NextColumn();
         w.SetText("-1234.5", false, false, true, true);
         // Moving by zero columns types no tab; the single → after -£1,234.50 comes from the
         // NextColumn that follows.
         w.MoveColumns(0);
         w.NextColumn();
         // Zero is judged after rounding to two decimals: 0.004 would read 0.00, so with hide
         // zeros set nothing is typed.
         w.SetText("0.004", false, false, true, true);
         w.StartSuperScript();
         w.SetText(" [1]", false, false, false, false);
         w.EndSuperScript();
         w.SetText("x", false, false, false, false);
       },
       "\n[left ri=0] 1→[b u]Fees[/]→→[b]£1,234.50[/]→-£1,234.50→[sup] [1][/]x\n"},
      {"a line break stays in the paragraph, a tab becomes a space",
       [](clsMSWord& w) {
         w.AddRow(false);
         // The pair \r\n must give one line break, not two, and the tab inside the text must not
         // reach the document, where it would push the text to another column.
         w.SetText("one\r\ntwo\tthree", false, false, false, false);
       },
       "\n[left ri=0] one↵two three\n"},
      {"alignments; Center is no alignment",
       [](clsMSWord& w) {
         for (const char* a : {"Centre", "Right", "Center", "Left"}) {
           w.AddRow(false);
           // Set first so that a name that is not recognised can be seen: "Center" leaves the row
           // on the right, while "Centre" and "Left" replace the setting.
           w.SetAlignment("Right");
           w.SetAlignment(a);
           w.SetText(a, false, false, false, false);
         }
       },
       "\n[center ri=0] Centre\n[right ri=0] Right\n[right ri=0] Center\n[left ri=0] Left\n"},
      {"a rule belongs to its own paragraph",
       [](clsMSWord& w) {
         w.AddRow(false);
         w.HorizontalLine();
         // A second row shows that the rule is not carried over into the next paragraph, as a
         // border copied with the paragraph's properties would be.
         w.AddRow(false);
         w.SetText("after", false, false, false, false);
       },
       "\n[left ri=0]   [rule]\n[left ri=0] after\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(DocxFixture{}, c.script), c.dump);
  }
  // The fake lives through the whole loop, so this covers every case at once: none of the scripts
  // may have raised an error box.
  EXPECT_TRUE(fake.messages.shown.empty());
  EXPECT_EQ(fake.progress.text, "Opening Word Template");
}

// The state is checked inside the script, while the document is open; the dump that Written
// returns is not used.
TEST(MSWordRows, TabColumnAndTextSinceBreak) {
  FakeContext fake;
  Written(DocxFixture{}, [](clsMSWord& w) {
    EXPECT_FALSE(w.TextSinceBreak());
    w.AddRow(false);
    w.MoveColumns(3);
    w.SetText("a\tb", false, false, false, false);
    // Three columns from MoveColumns and none from the tab within "a\tb", since that tab is typed
    // as a space.
    EXPECT_EQ(w.TabColumn(), 3);
    EXPECT_TRUE(w.TextSinceBreak());
    w.PageBreak();
    EXPECT_FALSE(w.TextSinceBreak());
    // A hidden zero sets the flag too, which is what makes a later AddRow(true) add its blank
    // line.
    w.SetText("0.00", false, false, true, true);
    EXPECT_TRUE(w.TextSinceBreak());
    w.AddRow(false);
    EXPECT_EQ(w.TabColumn(), 0);
  });
}

// The rows' text column: a hanging text indent at 680 twips and a right
// indent that leaves 2,500 twips for the text, room for three words of
// "mmmm" (each 698 twips wide as the pager measures them, a space 56) but
// not four; a stop for an amount beyond it. The rows are written without
// a right indent, their text broken where the indent ends each line.
TEST(MSWordRows, TextBreaksAtTheRowsRightIndentAndAmountsStayOnItsLastLine) {
  // Three words take 3 × 698 + 2 × 56 = 2,206 twips and fit in 2,500; a fourth would make it
  // 2,960. The space at which a line breaks stays at the end of that line, before the ↵.
  FakeContext fake;
  DocxFixture column;
  column.tabs = {680, 5000};
  column.normalParagraph = "<w:ind w:left=\"680\" w:hanging=\"680\" w:right=\"6546\"/>";
  const std::string seven = "mmmm mmmm mmmm mmmm mmmm mmmm mmmm";
  const struct {
    const char* name;
    // Null stands for the plain fixture, which has no right indent.
    const DocxFixture* fixture;
    std::function<void(clsMSWord&)> script;
    const char* dump;
  } cases[] = {
      {"three words a line, the amount on the last", &column,
       [&](clsMSWord& w) {
         w.AddRow(false);
         w.NextColumn();
         w.SetText(seven, false, false, false, false);
         w.NextColumn();
         w.SetText("5", false, false, true, false);
       },
       "\n[left ri=0] →mmmm mmmm mmmm ↵mmmm mmmm mmmm ↵mmmm→£5.00\n"},
      {"50 points in: two words a line, for that row only", &column,
       [&](clsMSWord& w) {
         w.AddRow(false);
         // The indent is given in points and kept in twips: 50 × 20 = 1,000, so 6,546 becomes
         // 7,546 and 1,500 twips are left. Two words take 1,452 and fit, three do not. The next
         // AddRow goes back to the indent of the template.
         w.MoveRightIndent(50);
         EXPECT_EQ(w.RowRightIndent(), 7546);
         w.NextColumn();
         w.SetText(seven, false, false, false, false);
         w.AddRow(false);
         EXPECT_EQ(w.RowRightIndent(), 6546);
         w.NextColumn();
         w.SetText("mmmm mmmm mmmm mmmm", false, false, false, false);
       },
       "\n[left ri=0] →mmmm mmmm ↵mmmm mmmm ↵mmmm mmmm ↵mmmm\n[left ri=0] →mmmm mmmm mmmm ↵mmmm\n"},
      {"a text typed in pieces breaks as a whole", &column,
       [&](clsMSWord& w) {
         w.AddRow(false);
         w.NextColumn();
         w.SetText("mmmm mmmm", false, false, false, false);
         w.SetText(" mmmm", true, false, false, false);
         // Each piece would fit on a line alone. Together the first three words use 2,206 twips,
         // and what is left of the 2,500 is too narrow for "[12]", so the width must be summed
         // across calls and across the change to bold.
         w.SetText(" [12]", false, false, false, false);
       },
       "\n[left ri=0] →mmmm mmmm[b] mmmm[/] ↵[12]\n"},
      {"a word longer than a line breaks where it overflows", &column,
       [&](clsMSWord& w) {
         w.AddRow(false);
         w.NextColumn();
         // With no space to break at, the word is cut between letters. At about 174.5 twips an
         // "m", fourteen take 2,443 and fit; the fifteenth would pass 2,500, so two go to the next
         // line.
         w.SetText("mmmmmmmmmmmmmmmm", false, false, false, false);
       },
       "\n[left ri=0] →mmmmmmmmmmmmmm↵mm\n"},
      {"a line break of the text starts a line of its own", &column,
       [&](clsMSWord& w) {
         w.AddRow(false);
         w.NextColumn();
         // The measured width starts again after the typed line break: the three words before it
         // fill one line, and the four after it break after their third.
         w.SetText("mmmm mmmm mmmm\r\nmmmm mmmm mmmm mmmm", false, false, false, false);
       },
       "\n[left ri=0] →mmmm mmmm mmmm↵mmmm mmmm mmmm ↵mmmm\n"},
      {"without a right indent the text is left whole", nullptr,
       [&](clsMSWord& w) {
         w.AddRow(false);
         w.NextColumn();
         w.SetText(seven, false, false, false, false);
       },
       "\n[left ri=0] →mmmm mmmm mmmm mmmm mmmm mmmm mmmm\n"},
  };
  const DocxFixture plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.fixture ? *c.fixture : plain, c.script), c.dump);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST(MSWordRows, RunsCarryTheBillFont) {
  FakeContext fake;
  // The second dump option adds font and size to each run. Both runs must name the font given to
  // the constructor, so the bill's text does not depend on the template's default.
  EXPECT_EQ(Written(
                DocxFixture{},
                [](clsMSWord& w) {
                  w.AddRow(false);
                  w.SetText("Fees", true, false, false, false);
                  w.SetText(" due", false, false, false, false);
                },
                {"body", true}),
            "\n[left ri=0] [b font=Liberation Serif sz=11]Fees[/][font=Liberation Serif sz=11] due[/]\n");
}

/// The document of a tag in a sentence, after one DoReplace.
std::string Replaced(const std::string& body, const std::function<void(clsMSWord&)>& script) {
  DocxFixture fixture;
  fixture.body = body;
  return Written(fixture, script, {"body", true});
}

// The tag stands twice, in other cases than the one searched for and once in bold, so each line of
// the table also checks that case is ignored, that both places are filled and that each keeps its
// own formatting. An empty or hidden value leaves one space in place of the tag, and an amount is
// formatted without the pound sign that SetText adds.
TEST(MSWordReplace, ValuesAndFlags) {
  FakeContext fake;
  const std::string body = Paragraph(TextRun("Due: {Amount}.") + TextRun(" {amount}", "<w:b/>"));
  const struct {
    const char* value;
    // A boolean value is put in the symbol font even when it is neither "True" nor "False", as
    // "Yes" shows. A blank amount reads 0.00 unless zeros are hidden, and "00:00" counts as zero
    // as well.
    bool isBoolean, isCurrency, hideZeros;
    const char* dump;
  } cases[] = {
      {"", false, false, false, "Due:  .[b]  [/]\n"},
      {"0.00", false, false, true, "Due:  .[b]  [/]\n"},
      {"0", false, false, true, "Due:  .[b]  [/]\n"},
      {"00:00", false, false, true, "Due:  .[b]  [/]\n"},
      {"0", false, false, false, "Due: 0.[b] 0[/]\n"},
      {"True", true, false, false, "Due: [font=Segoe UI Symbol]☑[/].[b] [/][b font=Segoe UI Symbol]☑[/]\n"},
      {"False", true, false, false, "Due: [font=Segoe UI Symbol]☐[/].[b] [/][b font=Segoe UI Symbol]☐[/]\n"},
      {"Yes", true, false, false, "Due: [font=Segoe UI Symbol]Yes[/].[b] [/][b font=Segoe UI Symbol]Yes[/]\n"},
      {" ", false, true, false, "Due: 0.00.[b] 0.00[/]\n"},
      {"", false, true, true, "Due:  .[b]  [/]\n"},
      {"1234.5", false, true, true, "Due: 1,234.50.[b] 1,234.50[/]\n"},
      {"-1234.5", false, true, true, "Due: -1,234.50.[b] -1,234.50[/]\n"},
      {"one\r\ntwo\tthree", false, false, false, "Due: one↵two three.[b] one↵two three[/]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Replaced(body, [&](clsMSWord& w) { w.DoReplace("{AMOUNT}", c.value, c.isBoolean, c.isCurrency, c.hideZeros); }),
              c.dump);
  }
  EXPECT_TRUE(fake.messages.shown.empty());
}

// The search works on a paragraph's joined text, so a tag may begin in one run and end in another.
// In the first case "Smith" takes the underline of the run holding the "{" and the bold of the
// middle run, and the text around the tag keeps its formatting.
TEST(MSWordReplace, WhereTagsAreFound) {
  FakeContext fake;
  const struct {
    const char* name;
    std::string body;
    const char* dump;
  } cases[] = {
      {"over three runs, with the first character's formatting and bold as found",
       Paragraph(TextRun("Dear {Cl", "<w:u w:val=\"single\"/>") + TextRun("ientNa", "<w:b/>") + TextRun("me}, hello")),
       "[u]Dear [/][b u]Smith[/], hello\n"},
      {"twice in one run", Paragraph(TextRun("{ClientName} and {CLIENTNAME}")), "Smith and Smith\n"},
      {"in a table cell",
       "<w:tbl><w:tr><w:tc><w:p>" + TextRun("To {ClientName}") + "</w:p></w:tc></w:tr></w:tbl><w:p/>",
       "[cell] To Smith\n\n"},
      {"not in a text box",
       Paragraph(TextRun("{ClientName}") +
                 "<w:r><w:pict><v:shape id=\"Box\"><v:textbox><w:txbxContent><w:p>" + TextRun("{ClientName}") +
                 "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"),
       "Smith{box Box: {ClientName}}\n"},
      {"nowhere", Paragraph(TextRun("{Other}")), "{Other}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocxFixture fixture;
    fixture.body = c.body;
    EXPECT_EQ(Written(fixture, [](clsMSWord& w) { w.DoReplace("{clientname}", "Smith", false, false, false); }),
              c.dump);
  }
}

/// A table of rows, each of cells given as their paragraphs' runs.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
  std::string xml = "<w:tbl>";
  for (const auto& row : rows) {
    xml += "<w:tr>";
    // Cells are passed as XML, not as plain text, which is how one of them can hold an inner
    // table.
    for (const auto& cell : row) xml += "<w:tc>" + Paragraph(cell) + "</w:tc>";
    xml += "</w:tr>";
  }
  return xml + "</w:tbl>";
}

TEST(MSWordRows, RowsHoldingATextAreLeftOut) {
  FakeContext fake;
  DocxFixture fixture;
  fixture.body = Paragraph(TextRun("Groups")) +
                 Table({{TextRun("{G1} incurred"), TextRun("1")},
                        {TextRun("{g1}") + TextRun(" hours"), TextRun("2")},  // any case
                        {TextRun("{G"), TextRun("1} split over runs")},        // over runs, not over cells
                        {TextRun("{G") + TextRun("1}") + TextRun(" split over runs"), TextRun("5")},
                        {TextRun("{G10} total"), TextRun("3")},
                        {TextRun("Counsel"), "<w:tbl><w:tr><w:tc>" + Paragraph(TextRun("{G1} inner")) +
                                                 "</w:tc></w:tr></w:tbl>"}}) +
                 Paragraph(TextRun("Between")) + Table({{TextRun("{G1} alone")}}) + Paragraph(TextRun("End {G10}"));
  EXPECT_EQ(Written(fixture,
                    [](clsMSWord& w) {
                      // Four rows of the first table go: both plain matches, the one split over
                      // runs in a single cell, and the "Counsel" row, whose match lies in its
                      // inner table. "{G10}" stays because the closing brace is part of the text
                      // searched for, and "{G" and "1}" in two cells never join up.
                      w.DeleteRowsWith("{G1}");
                      // What is left is found as before.
                      w.DoReplace("{G10}", "Trainee", false, false, false);
                    }),
            "Groups\n[cell] {G\n[cell] 1} split over runs\n[cell] Trainee total\n[cell] 3\nBetween\nEnd Trainee\n");
}

TEST(MSWordReplace, TypedValuesAreNeverSearchedAgain) {
  FakeContext fake;
  DocxFixture fixture;
  fixture.body = Paragraph(TextRun("{A} / {B} / {A}"));
  EXPECT_EQ(Written(fixture,
                    [](clsMSWord& w) {
                      // The first call fills both {A} tags with text that contains {A} again. The
                      // later calls for {C} and {A} must find nothing, or a value that happens to
                      // look like a tag would be changed by the next replacement.
                      w.DoReplace("{A}", "<{A}>", false, false, false);
                      w.DoReplace("{B}", "[{A}{C}]", false, false, false);
                      w.DoReplace("{C}", "c", false, false, false);
                      w.DoReplace("{A}", "again", false, false, false);
                    }),
            "<{A}> / [{A}{C}] / <{A}>\n");
}

TEST(MSWordReplace, AnAbsentTagChangesNothingAndUntouchedPartsKeepTheirBytes) {
  FakeContext fake;
  TempFolder dir;
  DocxFixture fixture;
  fixture.body = Paragraph(TextRun("{A}"));
  fixture.headers = {Paragraph(TextRun("{A}"))};
  fixture.Write(dir / "a.docx");
  fixture.Write(dir / "b.docx");
  const auto parts = fixture.Parts();
  // Two equal files get the same edits and must come out equal byte for byte, so nothing that
  // varies between runs, such as the time of saving, may enter the package.
  for (const char* name : {"a.docx", "b.docx"}) {
    clsMSWord word("Liberation Serif", 11);
    word.OpenDocument(dir / name);
    word.DoReplace("{Missing}", "x", false, false, false);
    word.DoReplace("{A}", "value", false, false, false);
    EXPECT_TRUE(word.SaveAndClose());
  }
  EXPECT_EQ(TempFolder::Get(dir / "a.docx"), TempFolder::Get(dir / "b.docx"));
  DocxPackage package;
  // Open gives back an error when it fails, so false means the package was read.
  ASSERT_FALSE(package.Open(dir / "a.docx"));
  EXPECT_EQ(package.PartNames().front(), "[Content_Types].xml");
  for (const auto& [name, bytes] : parts) {
    // The body is the one part meant to change. The header also holds {A} and must keep its bytes,
    // because DoReplace works on the body alone.
    if (name == "word/document.xml") continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(package.PartBytes(name), bytes);
  }
  EXPECT_EQ(DumpDocx(dir / "a.docx"), "value\n");
}

TEST(MSWordHeader, ReplacesInEveryHeaderAndFillsTextBoxes) {
  FakeContext fake;
  // One box stored twice, as Word does it: a drawing named by its docPr and a fallback picture
  // named by its shape id. The second paragraph and the second run are there to be removed when
  // the box is filled.
  const std::string drawingBox =
      "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"Col1\"/>"
      "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" +
      TextRun("Heading", "<w:b/>") + TextRun(" more") + "</w:p><w:p>" + TextRun("old") +
      "</w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing>"
      "</mc:Choice><mc:Fallback><w:pict><v:shape id=\"Col1\"><v:textbox><w:txbxContent><w:p>" +
      TextRun("Heading", "<w:b/>") + "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
      "</mc:AlternateContent></w:r>";
  DocxFixture fixture;
  fixture.body = Paragraph(TextRun("{Ref}"));
  fixture.headers = {Paragraph(TextRun("Ref: {Ref}") + drawingBox), Paragraph(TextRun("{REF} {Total}"))};
  TempFolder dir;
  fixture.Write(dir / "doc.docx");
  clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(dir / "doc.docx");
  word.DoReplaceWithinHeader("{Ref}", "AB/1");
  // A zero is hidden here without a flag: the tag becomes a space, so the second header ends in
  // two.
  word.DoReplaceWithinHeader("{Total}", "0.00");
  // The new text replaces all of the box's paragraphs, takes the bold of its first run and keeps
  // the first paragraph, with \r\n as a line break in it.
  word.EditHeaderTextbox("Col1", "Profit\r\nCosts");
  ASSERT_TRUE(word.SaveAndClose());
  EXPECT_EQ(DumpDocx(dir / "doc.docx", {"headers"}),
            "== word/header1.xml\nRef: AB/1{box Col1: [b]Profit↵Costs[/]}\n"
            "== word/header2.xml\nAB/1  \n");
  // The picture that older readers show in the drawing's place is filled too.
  DocxPackage package;
  ASSERT_FALSE(package.Open(dir / "doc.docx"));
  const std::string header = package.PartBytes("word/header1.xml").value_or("");
  EXPECT_EQ(header.find("old"), std::string::npos);
  // The search starts at the fallback, since the dump lists the box only once and would not show
  // an unfilled copy.
  EXPECT_NE(header.find("Profit", header.find("mc:Fallback")), std::string::npos);
  // Header replacement leaves the same tag in the body alone.
  EXPECT_EQ(DumpDocx(dir / "doc.docx"), "{Ref}\n");
  EXPECT_TRUE(fake.messages.shown.empty());
}

TEST(MSWordHeader, ReplacingTwiceInTheSameHeaderFindsTheTemplateTextOnly) {
  FakeContext fake;
  DocxFixture fixture;
  fixture.headers = {Paragraph(TextRun("{A} {B}"))};
  EXPECT_EQ(Written(fixture,
                    [](clsMSWord& w) {
                      // The {B} typed here must survive the next call, which may only fill the {B}
                      // that the header came with.
                      w.DoReplaceWithinHeader("{A}", "{B}");
                      w.DoReplaceWithinHeader("{B}", "b");
                    },
                    {"headers"}),
            "== word/header1.xml\n{B} b\n");
}

// After its first error a wrapper shows no more boxes, but goes on working: the later text is
// typed and saved, and SaveAndClose returns false to report that something went wrong.
TEST(MSWordFailures, OneBoxPerWrapper) {
  FakeContext fake;
  TempFolder dir;
  DocxFixture{}.Write(dir / "doc.docx");
  {
    clsMSWord word("Liberation Serif", 11);
    word.OpenDocument(dir / "doc.docx");
    word.SetText("not an amount", false, false, true, true);
    // Fails too, as the second wrapper below shows with the same call, but is silent here because
    // the box for this wrapper has been used.
    word.EditHeaderTextbox("Col9", "x");
    word.SetText("typed", false, false, false, false);
    EXPECT_FALSE(word.SaveAndClose());
  }
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  const auto& box = fake.messages.shown[0];
  EXPECT_EQ(box.title, "Word Automation Error");
  EXPECT_EQ(box.category, MessageCategory::Error);
  EXPECT_EQ(box.buttons, MessageButtons::OK);
  EXPECT_NE(box.text.find("support@example.org, stating the following details:\r\n\r\nError Number: 13\r\n"
                          "Error Description: Type mismatch"),
            std::string::npos)
      << box.text;
  EXPECT_NE(box.text.find("\r\nSubroutine: SetText"), std::string::npos) << box.text;
  EXPECT_EQ(DumpDocx(dir / "doc.docx"), "typed\n");

  // The limit is kept by each wrapper, not shared: a new one reports its own first error, which
  // brings the total to two.
  clsMSWord next("Liberation Serif", 11);
  next.OpenDocument(dir / "doc.docx");
  next.EditHeaderTextbox("Col9", "x");
  ASSERT_EQ(fake.messages.shown.size(), 2u);
  EXPECT_NE(fake.messages.shown[1].text.find("Subroutine: EditHeaderTextbox"), std::string::npos);
}

// With no document open, the calls that follow must neither crash nor show a box of their own. The
// empty folder at the end shows that saving did not create the missing file.
TEST(MSWordFailures, AMissingDocumentFailsOnceAndIsNotReportedWritten) {
  FakeContext fake;
  TempFolder dir;
  clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(dir / "missing.docx");
  word.AddRow(true);
  word.SetText("x", false, false, false, false);
  word.DoReplace("{A}", "x", false, false, false);
  word.DoReplaceWithinHeader("{A}", "x");
  word.PageBreak();
  EXPECT_FALSE(word.SaveAndClose());
  word.Quit();
  ASSERT_EQ(fake.messages.shown.size(), 1u);
  EXPECT_NE(fake.messages.shown[0].text.find("Subroutine: OpenDocument"), std::string::npos);
  EXPECT_EQ(dir.Names(), "");
}

TEST(MSWordFailures, NotADocumentAndAFailedSave) {
  FakeContext fake;
  TempFolder dir;
  TempFolder::Put(dir / "text.docx", "plain text");
  clsMSWord notWord("Liberation Serif", 11);
  notWord.OpenDocument(dir / "text.docx");
  // The failed opening is the first box; the save must return false and leave the foreign file's
  // bytes as they were.
  EXPECT_FALSE(notWord.SaveAndClose());
  EXPECT_EQ(TempFolder::Get(dir / "text.docx"), "plain text");

  DocxFixture{}.Write(dir / "doc.docx");
  const std::string before = TempFolder::Get(dir / "doc.docx");
  clsMSWord word("Liberation Serif", 11);
  word.OpenDocument(dir / "doc.docx");
  word.SetText("lost", false, false, false, false);
  // Returning 0 lets a file step go on; 28 makes the rename fail and comes back as the error
  // number in the box. The document on disk must then still be the old one, without "lost".
  SetFileFaultHook([](std::string_view step, const std::string&) { return step == "rename" ? 28 : 0; });
  EXPECT_FALSE(word.SaveAndClose());
  // The hook is set outside this test's objects, so it has to be cleared before other files are
  // written.
  SetFileFaultHook(nullptr);
  EXPECT_EQ(TempFolder::Get(dir / "doc.docx"), before);
  ASSERT_EQ(fake.messages.shown.size(), 2u);
  EXPECT_NE(fake.messages.shown[1].text.find("Error Number: 28\r\n"), std::string::npos);
  EXPECT_NE(fake.messages.shown[1].text.find("Subroutine: SaveAndClose"), std::string::npos);
}

// Only listed numbers have a name; 14.0, 6.0 and an empty number all give "Unknown", as does a
// wrapper that has opened no document.
TEST(MSWordVersion, Names) {
  const struct {
    const char* number;
    const char* name;
  } cases[] = {{"7.0", "97"},    {"8.0", "98"},      {"9.0", "2000"},    {"10.0", "2002"}, {"11.0", "2003"},
               {"12.0", "2007"}, {"14.0", "Unknown"}, {"6.0", "Unknown"}, {"", "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(WordVersionName(c.number), c.name) << c.number;
  FakeContext fake;
  EXPECT_EQ(clsMSWord("Liberation Serif", 11).VersionString(), "Unknown");
}

}  // namespace
}  // namespace qv
