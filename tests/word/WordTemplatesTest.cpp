// The Word templates as the program ships them: what every writer relies
// on in each (its body, tab stops, page and pitch, header boxes and tags).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/FakeServices.h"
#include "word/DocxPackage.h"
#include "word/mdDocumentExportNames.h"
#include "word/mdWordInstalled.h"

namespace qv {
namespace {

constexpr long kA4Width = 11906, kA4Height = 16838;

std::string TemplateFile(const std::string& name) { return std::string(QV_TEMPLATES_DIR) + "/" + name + ".docx"; }

long Twips(pugi::xml_node node, const char* attribute) { return node.attribute(attribute).as_int(0); }

bool Off(pugi::xml_node property) {
  if (!property) return true;
  const std::string v = property.attribute("w:val").value();
  return v == "0" || v == "false" || v == "off";
}

struct TypedTemplate {
  const char* name;
  int tabStops;
  int moneyFrom;   // the first money stop, 1-based; 0 for none
  int headerBoxes; // "Col1" to "ColN"
  bool sixColumn;  // landscape, the page-total boxes at the body's end
  const char* moneyStop = "decimal";  // right: amounts of two decimals end at it
};

const TypedTemplate kTyped[] = {
    {"Bill 3 Column Lined", 6, 3, 3, false},   {"Bill 3 Column Unlined", 6, 3, 0, false},
    {"Bill 4 Column Lined", 7, 3, 0, false},   {"Bill 4 Column Unlined", 7, 3, 0, false},
    {"Bill 6 Column Lined", 9, 3, 6, true},    {"Bill 6 Column Unlined", 9, 3, 0, true},
    {"CLS Schedule Lined", 6, 3, 3, false},    {"CLS Schedule Unlined", 6, 3, 0, false},
    {"Estimate Lined", 6, 3, 3, false},        {"Estimate Unlined", 6, 3, 0, false},
    {"Schedules", 3, 0, 0, false},             {"Certificates", 0, 0, 0, false},
    {"Front Sheet", 2, 0, 0, false},           {"Back Sheet", 2, 0, 0, false},
    {"List of Parties", 2, 0, 0, false},       {"Notes", 0, 0, 0, false},
    {"Activity Log", 4, 0, 0, false},          {"List of Disbursements", 4, 3, 0, false, "right"},
    {"List of Replacements", 2, 0, 0, false},
};

/// The text boxes of the header parts by name, and the headers' own text.
void HeaderContent(DocxPackage& package, const std::string& main, std::set<std::string>& boxes, std::string& text) {
  for (const std::string& part : package.RelatedParts(main, "/header")) {
    pugi::xml_document* xml = package.Xml(part);
    ASSERT_NE(xml, nullptr) << part;
    for (pugi::xpath_node d : xml->select_nodes("//wp:docPr"))
      if (d.node().parent().select_node(".//w:txbxContent")) boxes.insert(d.node().attribute("name").value());
    for (pugi::xpath_node v : xml->select_nodes("//v:shape[.//w:txbxContent]"))
      boxes.insert(v.node().attribute("id").value());
    for (pugi::xpath_node t : xml->select_nodes("//w:t[not(ancestor::w:txbxContent)]")) text += t.node().text().get();
  }
}

TEST(WordTemplates, TypedTemplatesHoldWhatTheRowsNeed) {
  for (const TypedTemplate& t : kTyped) {
    SCOPED_TRACE(t.name);
    DocxPackage package;
    ASSERT_FALSE(package.Open(TemplateFile(t.name)));
    const auto mains = package.RelatedParts("", "/officeDocument");
    ASSERT_EQ(mains.size(), 1u);
    pugi::xml_document* document = package.Xml(mains[0]);
    ASSERT_NE(document, nullptr);

    // The body: one empty paragraph and the section.
    pugi::xml_node body = document->child("w:document").child("w:body");
    std::vector<std::string> children;
    for (pugi::xml_node c : body.children()) children.push_back(c.name());
    EXPECT_EQ(children, (std::vector<std::string>{"w:p", "w:sectPr"}));
    EXPECT_FALSE(body.child("w:p").child("w:r"));
    EXPECT_FALSE(body.child("w:p").child("w:pPr"));

    // A4: portrait, its body ending no lower than the page-total boxes 715
    // points below the top margin; the six-column bills landscape, their
    // boxes right below the body and clear of the footer.
    pugi::xml_node section = body.child("w:sectPr");
    pugi::xml_node size = section.child("w:pgSz"), margins = section.child("w:pgMar");
    const long width = t.sixColumn ? kA4Height : kA4Width, height = t.sixColumn ? kA4Width : kA4Height;
    EXPECT_EQ(Twips(size, "w:w"), width);
    EXPECT_EQ(Twips(size, "w:h"), height);
    EXPECT_EQ(std::string(size.attribute("w:orient").value()) == "landscape", t.sixColumn);
    const long top = Twips(margins, "w:top"), bottom = Twips(margins, "w:bottom");
    const long measure = width - Twips(margins, "w:left") - Twips(margins, "w:right");
    if (t.sixColumn) {
      EXPECT_LE(height - bottom + 19 * 20, height - Twips(margins, "w:footer") - 280) << "boxes above the footer";
      EXPECT_GT(height - bottom, top + 440 * 20) << "a page of useful height";
    } else {
      EXPECT_LE(kA4Height - bottom, top + 715 * 20);
      EXPECT_GT(kA4Height - bottom, top + 695 * 20) << "a page of useful height";
    }

    // The rows' style: tab stops, exact pitch, no spacing, no widow control
    // or keep options.
    pugi::xml_document* styles = package.Xml("word/styles.xml");
    ASSERT_NE(styles, nullptr);
    pugi::xml_node normal =
        styles->select_node("//w:style[@w:type='paragraph' and @w:default='1']").node().child("w:pPr");
    ASSERT_TRUE(normal);
    pugi::xml_node spacing = normal.child("w:spacing");
    EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact");
    EXPECT_GE(Twips(spacing, "w:line"), 240);
    EXPECT_EQ(Twips(spacing, "w:before"), 0);
    EXPECT_EQ(Twips(spacing, "w:after"), 0);
    EXPECT_TRUE(normal.child("w:widowControl")) << "set off, not left to the default";
    EXPECT_TRUE(Off(normal.child("w:widowControl")));
    EXPECT_TRUE(Off(normal.child("w:keepNext")));
    EXPECT_TRUE(Off(normal.child("w:keepLines")));
    const long rightIndent = Twips(normal.child("w:ind"), "w:right");
    // The six-column bill's text column holds ordinary words whole even
    // when sub-totals narrow it by 50 points: some 45 characters a line
    // beside money columns wide enough for bold totals of tens of millions.
    if (t.sixColumn) {
      EXPECT_GE(measure - rightIndent - Twips(normal.child("w:ind"), "w:left") - 50 * 20, 230 * 20);
    }

    std::vector<std::pair<std::string, long>> stops;
    for (pugi::xml_node tab : normal.child("w:tabs").children("w:tab"))
      stops.emplace_back(tab.attribute("w:val").value(), Twips(tab, "w:pos"));
    ASSERT_EQ(static_cast<int>(stops.size()), t.tabStops);
    for (std::size_t i = 0; i < stops.size(); ++i) {
      SCOPED_TRACE("tab stop " + std::to_string(i + 1));
      EXPECT_GT(stops[i].second, i == 0 ? 0 : stops[i - 1].second) << "in order, none at the margin";
      const bool money = t.moneyFrom > 0 && static_cast<int>(i) + 1 >= t.moneyFrom;
      if (money)
        EXPECT_EQ(stops[i].first, t.moneyStop);
      else
        EXPECT_NE(stops[i].first, "decimal");
      // An amount set at a money stop ends inside the page: its pence and
      // the page total's box (15 pt past the stop) both fit, or it ends at
      // a right stop; the rows' text, which breaks at the right indent,
      // never reaches it.
      if (money) {
        EXPECT_LE(stops[i].second + (stops[i].first == "right" ? 0 : 300), measure);
        EXPECT_GT(stops[i].second, measure - rightIndent);
      }
    }

    // The lined templates' header: the column boxes over the money columns.
    std::set<std::string> boxes;
    std::string headerText;
    HeaderContent(package, mains[0], boxes, headerText);
    std::set<std::string> expected;
    for (int i = 1; i <= t.headerBoxes; ++i) expected.insert("Col" + std::to_string(i));
    EXPECT_EQ(boxes, expected);
    const bool groupTags = t.sixColumn;
    EXPECT_EQ(headerText.find("{{cls header}}") != std::string::npos, groupTags) << headerText;
    EXPECT_EQ(headerText.find("{{inter partes header}}") != std::string::npos, groupTags) << headerText;
  }
}

// The documents a court reads page by page: a page number in the footer,
// below the page-total boxes; the title, the column headings or the group
// headers in the page header.
TEST(WordTemplates, TabbedTemplatesNumberTheirPagesAndHeadTheirColumns) {
  const struct {
    const char* name;
    std::vector<std::string> header;  // texts the page header holds
  } cases[] = {
      {"Bill 3 Column Lined", {}},
      {"Bill 3 Column Unlined", {}},
      // The four columns' own headings, fixed: no heading boxes to fill.
      {"Bill 4 Column Lined", {"AmountAmountclaimedVATallowedVAT"}},
      {"Bill 4 Column Unlined", {"AmountAmountclaimedVATallowedVAT"}},
      {"Bill 6 Column Lined", {"{{cls header}}", "{{inter partes header}}"}},
      {"Bill 6 Column Unlined", {"{{cls header}}", "{{inter partes header}}"}},
      {"CLS Schedule Lined", {"CLS SCHEDULE"}},
      {"CLS Schedule Unlined", {"CLS SCHEDULE"}},
      {"Estimate Lined", {"ESTIMATE OF COSTS"}},
      {"Estimate Unlined", {"ESTIMATE OF COSTS"}},
      {"Schedules", {"Date", "Description", "Time"}},
      {"List of Disbursements", {"No.", "Description", "Disbursement", "VAT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DocxPackage package;
    ASSERT_FALSE(package.Open(TemplateFile(c.name)));
    const std::string main = package.RelatedParts("", "/officeDocument").at(0);
    const auto footers = package.RelatedParts(main, "/footer");
    ASSERT_EQ(footers.size(), 1u);
    pugi::xml_document* footer = package.Xml(footers[0]);
    ASSERT_NE(footer, nullptr);
    std::string text;
    for (pugi::xpath_node t : footer->select_nodes("//w:t")) text += t.node().text().get();
    EXPECT_EQ(text.rfind("Page ", 0), 0u) << text;
    pugi::xpath_node field = footer->select_node("//w:fldSimple");
    ASSERT_TRUE(field);
    EXPECT_STREQ(field.node().attribute("w:instr").value(), " PAGE ");
    // The footer stands below the boxes: 340 twips from the page's foot.
    pugi::xml_node margins = package.Xml(main)->child("w:document").child("w:body").child("w:sectPr").child("w:pgMar");
    EXPECT_EQ(Twips(margins, "w:footer"), 340);
    std::set<std::string> boxes;
    std::string headerText;
    HeaderContent(package, main, boxes, headerText);
    for (const std::string& expected : c.header) EXPECT_NE(headerText.find(expected), std::string::npos) << headerText;
  }
}

struct TagTemplate {
  const char* name;
  std::vector<std::string> tags;  // every tag its writer replaces
};

/// A family's tags: start, the number, end; for each number from 1 to count.
void AddFamily(std::vector<std::string>& tags, const std::string& start, int count, const std::string& end) {
  for (int i = 1; i <= count; ++i) tags.push_back(start + std::to_string(i) + end);
}

/// The tags of the budget writers: the fixed ones, those of the fee-earner
/// groups, of the phases and of each group within each phase.
std::vector<std::string> BudgetTags(std::vector<std::string> fixed, const std::vector<std::string>& groupFamilies,
                                    const std::vector<std::string>& phaseFamilies,
                                    const std::vector<std::string>& groupInPhaseEnds) {
  for (const auto& f : groupFamilies) AddFamily(fixed, "{" + f, 8, "}");
  for (const auto& f : phaseFamilies) AddFamily(fixed, "{" + f, 24, "}");
  for (int g = 1; g <= 8; ++g)
    for (const auto& end : groupInPhaseEnds) AddFamily(fixed, "{G" + std::to_string(g) + "S", 24, end + "}");
  return fixed;
}

std::vector<std::string> PrecedentHTags() {
  auto tags = BudgetTags({"{InThe}", "{Parties}", "{ClaimNumber}", "{PartyFilingCostsEstimate}", "{EOCDated}",
                          "{ExcludesOtherSpecify}", "{IncDbsT}", "{IncCtsT}", "{EsDbsT}", "{EsCtsT}", "{GrandTot}",
                          "{IncTot}", "{EsTot}", "{DbsTot}", "{CtsTot}", "{ApprovedBudget}", "{BudgetDrafting}", "{BudgetProcess}", "{LCE}", "{LCRate}", "{JCE}",
                          "{JCRate}", "{FeeRepT}", "{FeeConT}", "{FeeJntT}", "{UnusedPhases1}", "{UnusedPhases7}",
                          "{UnusedPhases13}", "{UnusedPhases19}"},
                         {"FEGName", "GHR"},
                         {"SectionName", "Assumptions", "DibsExplanation", "FeesI", "FeesE", "FeesT", "DbsI", "DbsE",
                          "DbsT", "LCI", "LCH", "LCE", "LCT", "JCI", "JCH", "JCE", "JCT", "CFI", "CFE", "CFT", "OthI",
                          "OthE", "OthT", "PCIS", "PCH", "PCES", "PCTS", "DbsIT", "DbsET", "DbsTtl", "IncTtl",
                          "EstTtl", "SecTtl"},
                         {"I", "H", "E", "T"});
  for (const char* f : {"FeeType", "FeeInc", "FeeRep", "FeeCon", "FeeJnt", "FutTot"})
    AddFamily(tags, std::string("{") + f, 13, "}");
  return tags;
}

std::vector<std::string> PrecedentHBTags() {
  return BudgetTags({"{InThe}", "{Parties}", "{ClaimNumber}", "{PartyFilingCostsEstimate}", "{EOCDated}", "{1}",
                     "{2}", "{3}", "{4}", "{ExcludesOtherSpecify}", "{GrandTotal}", "{IncTotal}", "{EstTotal}",
                     "{LCExp}", "{LCRate}", "{JCExp}", "{JCRate}", "{UnusedPhases1}", "{UnusedPhases7}",
                     "{UnusedPhases13}", "{UnusedPhases19}"},
                    {"FEGName", "GHR"},
                    {"SI", "SE", "SN", "SM", "SectionName", "Assumptions", "SectionAssumptionsPointer",
                     "DibsExplanation", "Fees", "Dbs", "LCHS", "LCTS", "JCHS", "JCTS", "CFees", "Other", "DbsH",
                     "DbsTotal", "PCH", "PCTotal", "SecH", "SecTotal"},
                    {"T", "H"});
}

TEST(WordTemplates, TheBudgetWritersTagsAreDistinctWhateverTheCase) {
  for (const auto& [tags, count] : {std::pair{PrecedentHTags(), 1683u}, std::pair{PrecedentHBTags(), 949u}}) {
    std::set<std::string> folded;
    for (std::string tag : tags) {
      for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      folded.insert(tag);
    }
    EXPECT_EQ(folded.size(), count);
  }
}

const TagTemplate kTagged[] = {
    {"Precedent H", PrecedentHTags()},
    {"Precedent HB", PrecedentHBTags()},
    {"N252",
     {"{{court}}", "{{paying party address}}", "{{claim number}}", "{{u title}}", "{{upper box}}", "{{l title}}",
      "{{lower box}}", "{{paying party}}", "{{instruments}}", "{{date}}", "{{bill total}}",
      "{{bill total plus court fee}}", "{{bill total plus DCCs}}", "{{dispute date}}", "{{receiving party details}}",
      "{{receiving party DX}}", "{{receiving party reference}}", "{{other parties}}", "{{receiving party}}",
      "{{court address}}"}},
    {"N258a",
     {"{{court}}", "{{claim number}}", "{{u title}}", "{{upper box}}", "{{l title}}", "{{lower box}}",
      "{{court fee}}", "{{signatory}}", "{{court address}}", "{{assessment hearing option}}",
      "{{assessment hearing text}}", "{{1}}", "{{2}}", "{{3}}", "{{4}}", "{{5}}", "{{6}}", "{{7}}"}},
};

/// The tags in a text: "{{...}}" or "{...}".
std::multiset<std::string> TagsIn(const std::string& text) {
  std::multiset<std::string> tags;
  for (std::size_t at = text.find('{'); at != std::string::npos;) {
    const bool doubled = text.compare(at, 2, "{{") == 0;
    const std::size_t end = text.find(doubled ? "}}" : "}", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end + (doubled ? 2 : 1);
    tags.insert(text.substr(at, stop - at));
    at = text.find('{', stop);
  }
  return tags;
}

TEST(WordTemplates, TagDocumentsHoldEveryTagInOneRunOfTheBody) {
  for (const TagTemplate& t : kTagged) {
    SCOPED_TRACE(t.name);
    DocxPackage package;
    ASSERT_FALSE(package.Open(TemplateFile(t.name)));
    const auto mains = package.RelatedParts("", "/officeDocument");
    ASSERT_EQ(mains.size(), 1u);
    pugi::xml_document* document = package.Xml(mains[0]);
    ASSERT_NE(document, nullptr);
    pugi::xml_node section = document->child("w:document").child("w:body").child("w:sectPr");
    EXPECT_EQ(Twips(section.child("w:pgSz"), "w:w"), kA4Width);
    EXPECT_EQ(Twips(section.child("w:pgSz"), "w:h"), kA4Height);

    // Tags whole in the text of one run of the main story, outside text
    // boxes; the story's whole text holds no other tag.
    std::set<std::string> inRuns;
    std::string story;
    for (pugi::xpath_node r : document->select_nodes("//w:body//w:r[not(ancestor::w:txbxContent)]")) {
      std::string text;
      for (pugi::xml_node c : r.node().children())
        if (std::strcmp(c.name(), "w:t") == 0) text += c.text().get();
      story += text;
      for (const std::string& tag : TagsIn(text)) inRuns.insert(tag);
    }
    for (const std::string& tag : t.tags) EXPECT_TRUE(inRuns.count(tag)) << tag << " not whole in one run";
    const std::multiset<std::string> all = TagsIn(story);
    const std::set<std::string> expected(t.tags.begin(), t.tags.end());
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), expected);
    EXPECT_TRUE(package.RelatedParts(mains[0], "/header").empty());
  }
}

TEST(WordTemplates, EveryTemplateIsShipped) {
  testing::FakeContext fake;
  fake.context.ProgramFolder = std::string(QV_TEMPLATES_DIR) + "/..";
  for (const std::string& name : WordTemplateNames()) {
    DocxPackage package;
    ASSERT_FALSE(package.Open(TemplateFile(name))) << name;
    // Packed in a fixed order: the content types first, the rest sorted.
    const auto parts = package.PartNames();
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.front(), "[Content_Types].xml") << name;
    EXPECT_TRUE(std::is_sorted(parts.begin() + 1, parts.end())) << name;
  }
  EXPECT_TRUE(WordInstalled());
}

}  // namespace
}  // namespace qv
