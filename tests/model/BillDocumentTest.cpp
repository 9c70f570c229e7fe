#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/entities/clsPROBill.h"
#include "model/document/mdXMLControl.h"
#include "services/mdGetVersionInfo.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::BillBuilder;
using testing::FakeContext;
using testing::TempFolder;

// Writes a file into the folder and gives its path.
std::string Written(const TempFolder& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder / name;
  TempFolder::Put(path, bytes);
  return path;
}

std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names.push_back(c.name());
  return names;
}

constexpr const char* kNotABill =
    "There was a problem opening the selected file. Please ensure that the file is a valid RE1 file and try again";

TEST(BillDocument, NewBillTextHasTheTemplateChildrenOnOneLine) {
  FakeContext ctx;
  clsPROBill bill;
  const std::string text = bill.XMLOutput();
  EXPECT_EQ(text.rfind("<qmrbill><version", 0), 0u) << text.substr(0, 60);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find("<?xml"), std::string::npos);

  const auto names = ChildNames(bill.XMLNode().Raw());
  ASSERT_EQ(names.size(), 138u);
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 4)),
            (std::vector<std::string>{"version", "path", "idcounter", "activitylogitems"}));
  EXPECT_EQ(std::count(names.begin(), names.end(), "partyattendancetypeindicators"), 2);
  EXPECT_EQ(names.back(), "parts");
  EXPECT_EQ(names[names.size() - 2], "certificatesets");
}

TEST(BillDocument, StoredTextsAreCoded) {
  FakeContext ctx;
  clsPROBill bill;
  bill.Version("3.1.7");
  bill.path("C:\\Bills\\a.re1");
  EXPECT_EQ(bill.GetRaw("version"), "3%2E1%2E7");
  EXPECT_EQ(bill.GetRaw("path"), "C%3A%5CBills%5Ca%2Ere1");
  EXPECT_EQ(bill.path(), "C:\\Bills\\a.re1");
}

TEST(BillDocument, BillFileName) {
  FakeContext ctx;
  clsPROBill bill;
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Bills\\Smith v Jones.re1", "Smith v Jones.re1"},
      {"C:/Bills/a.re1", "a.re1"},
      {"", "New RE1 File.re1"},
      {"plain.re1", "plain.re1"},
      {"C:\\Bills\\", ""},
  };
  for (const auto& [path, name] : cases) {
    bill.path(path);
    EXPECT_EQ(bill.BillFileName(), name) << path;
  }
}

TEST(BillDocument, UniqueIDsCountOnFromTheCounter) {
  FakeContext ctx;
  clsPROBill bill;
  EXPECT_EQ(bill.GenerateUniqueID(), "ID1");
  EXPECT_EQ(bill.GenerateUniqueID(), "ID2");
  EXPECT_EQ(bill.GenerateUniqueID(), "ID3");
  EXPECT_EQ(bill.GetRaw("idcounter"), "3");
}

// A counter spoilt by hand never hands out an id the bill already holds.
TEST(BillDocument, SpoiltCounterGoesOnAboveTheHighestIDInTheBill) {
  struct Case {
    const char* counter;
    const char* expected;
  };
  const Case cases[] = {
      {"", "ID8"},       // highest id in the bill is ID7 (a reference)
      {"abc", "ID8"},
      {"3x", "ID8"},     // the leading 3 is below what the bill holds
      {"20x", "ID21"},   // the leading number is above it
      {"5", "ID6"},      // a sound counter is trusted as it stands
  };
  for (const auto& c : cases) {
    FakeContext ctx;
    BillBuilder b;
    auto part = b.Part();                               // ID1
    auto group = b.Group("A");                          // ID2
    auto fe = b.FeeEarner("JS", group);                 // ID3
    part->DefaultFeeEarnerUniqueID("ID7");              // a reference to an id no item holds
    SetElementText(b.Bill().XMLNode().Raw().child("idcounter"), c.counter);
    EXPECT_EQ(b.Bill().GenerateUniqueID(), c.expected) << "counter '" << c.counter << "'";
  }
}

TEST(BillDocument, FilesThatAreNotBillsAreReportedNotShown) {
  const std::pair<const char*, const char*> cases[] = {
      {"empty", ""},
      {"other root", "<qmkform><version></version></qmkform>"},
      {"malformed", "<qmrbill><version></qmrbill>"},
      {"text", "hello"},
  };
  for (const auto& [label, content] : cases) {
    FakeContext ctx;
    TempFolder folder;
    const std::string path = Written(folder, "x.re1", content);
    clsPROBill bill;
    const BillLoadResult result = bill.LoadXML(path);
    EXPECT_FALSE(result) << label;
    EXPECT_EQ(result.Reason, kNotABill) << label;
    EXPECT_TRUE(ctx.messages.shown.empty()) << label;
    EXPECT_FALSE(bill.XMLNode()) << label;
    EXPECT_TRUE(bill.ActivityLogItemsCollection().empty()) << label;
  }
}

// A bill beside a safety copy that a save of it left, holding other content
// (left by a save written where the bill stands, cut short part way), says
// where its earlier content is kept: one that does not open says first
// that a save was cut short and where the earlier content is whole; one
// that does, in the question asked before it is shown, that it is whole as
// the later save left it. Nothing is restored from the copy. A copy
// that holds nothing or exactly what the bill holds, a second name of the
// bill itself, a file of two names, and a link are not spoken of.
TEST(BillDocument, ABillBesideACopyASaveCutShortLeftSaysWhereItsEarlierContentIsKept) {
  const std::string torn = "<qmrbill><notes>Torn", tornBill = "<qmrbill><notes>Torn</notes></qmrbill>";
  const struct {
    const char* what;
    std::function<void(const std::string& bill, const std::string& copy)> leave;
    bool spoken;
  } cases[] = {
      {"a copy with the earlier content", [](const std::string&, const std::string& copy) {
         TempFolder::Put(copy, "<qmrbill><notes>Earlier</notes></qmrbill>");
       }, true},
      {"a copy with the bill's own content", [](const std::string& bill, const std::string& copy) {
         TempFolder::Put(copy, TempFolder::Get(bill));
       }, false},
      {"an emptied copy", [](const std::string&, const std::string& copy) { TempFolder::Put(copy, ""); }, false},
      {"a second name of the bill", [](const std::string& bill, const std::string& copy) {
         ASSERT_EQ(::link(bill.c_str(), copy.c_str()), 0);
       }, false},
      {"a file of two names", [](const std::string& bill, const std::string& copy) {
         const std::string other = bill + ".other";
         TempFolder::Put(other, "<qmrbill><notes>Elsewhere</notes></qmrbill>");
         ASSERT_EQ(::link(other.c_str(), copy.c_str()), 0);
       }, false},
      {"a link to a bill", [](const std::string& bill, const std::string& copy) {
         const std::string other = bill + ".other";
         TempFolder::Put(other, "<qmrbill><notes>Elsewhere</notes></qmrbill>");
         ASSERT_EQ(::symlink(other.c_str(), copy.c_str()), 0);
       }, false},
      {"no copy", [](const std::string&, const std::string&) {}, false},
  };
  for (const auto& c : cases) {
    for (const bool parses : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (parses ? ", the bill torn so that it opens" : ", the bill not opening"));
      FakeContext ctx;
      TempFolder folder;
      const std::string path = Written(folder, "Smith.re1", parses ? tornBill : torn);
      c.leave(path, path + "a");
      const std::string copy = TempFolder::Get(path + "a");
      clsPROBill bill;
      const BillLoadResult result = bill.LoadXML(path);
      EXPECT_EQ(result.Loaded, parses);
      EXPECT_EQ(result.SaveCutShort, parses && c.spoken);
      // The copy's path on a line of its own, so that it is never broken;
      // what was cut short and where the earlier content is, first.
      const std::string where = ":\r\n\r\n" + path + "a\r\n\r\n";
      if (!parses) {
        EXPECT_EQ(result.Reason, c.spoken ? "A save of this bill was cut short part way, so the bill is not whole. "
                                            "Its earlier content is kept whole in its safety copy, which that save "
                                            "left beside it" +
                                                where +
                                                "To open it, copy that file under a name ending in \".re1\" and "
                                                "open the copy."
                                          : std::string(kNotABill));
      } else {
        EXPECT_EQ(result.Reason, c.spoken ? "A save of this bill was cut short once it had written the bill: the "
                                            "bill is whole as that save left it, and its safety copy, which that "
                                            "save left beside it, holds the bill's earlier content" +
                                                where +
                                                "To open the earlier content, copy that file under a name ending in "
                                                "\".re1\" and open the copy. Saving the bill clears its safety "
                                                "copy.\r\n\r\nWould you like to open the bill as it stands?"
                                          : "");
        EXPECT_EQ(bill.Notes(), "Torn");
      }
      EXPECT_EQ(TempFolder::Get(path), parses ? tornBill : torn) << "the bill is left as it is";
      EXPECT_EQ(TempFolder::Get(path + "a"), copy) << "the copy is left as it is";
      EXPECT_TRUE(ctx.messages.shown.empty());
    }
  }
}

// A copy that a save left which is not whole itself (cut short as it was
// written where it stands, its first byte a NUL; or from before saves kept
// their copies whole) is never called whole nor offered as the earlier
// content: the torn bill's box says it does not hold a whole bill, and a
// whole bill beside it opens without a question.
TEST(BillDocument, ACopyThatIsNotWholeIsNotCalledWhole) {
  const std::string whole = "<qmrbill><notes>Whole</notes></qmrbill>";
  for (const std::string& left : {std::string("<qmrbill><notes>Torn"),
                                  std::string("\0qmrbill><notes>Earlier</notes></qmrbill>", 41)}) {
    for (const bool parses : {false, true}) {
      SCOPED_TRACE(std::string(parses ? "the bill whole" : "the bill torn") +
                   (left.front() == '\0' ? ", the copy torn at its first byte" : ", the copy cut"));
      FakeContext ctx;
      TempFolder folder;
      const std::string path = Written(folder, "Smith.re1", parses ? whole : std::string("\0<qmrbill>", 10));
      TempFolder::Put(path + "a", left);
      clsPROBill bill;
      const BillLoadResult result = bill.LoadXML(path);
      EXPECT_EQ(result.Loaded, parses);
      EXPECT_EQ(result.Reason.find("kept whole"), std::string::npos) << result.Reason;
      if (parses) {
        EXPECT_FALSE(result.SaveCutShort);
        EXPECT_EQ(result.Reason, "");
      } else {
        EXPECT_NE(result.Reason.find("does not hold a whole bill"), std::string::npos) << result.Reason;
        EXPECT_NE(result.Reason.find(":\r\n\r\n" + path + "a\r\n\r\n"), std::string::npos) << result.Reason;
      }
    }
  }
}

TEST(BillDocument, OpeningAddsMissingChildrenAfterTheFilesOwnAndKeepsUnknownOnes) {
  FakeContext ctx;
  TempFolder folder;
  const std::string path = Written(folder, 
      "old.re1",
      "<qmrbill><notes>Kept</notes><idcounter>4</idcounter><mystery>x%2Ey</mystery>"
      "<parts><part><orderid>1</orderid><uniqueid>ID1</uniqueid><oddity>1</oddity></part></parts></qmrbill>");
  clsPROBill bill;
  ASSERT_TRUE(bill.LoadXML(path));
  const auto names = ChildNames(bill.XMLNode().Raw());
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(names.begin(), names.begin() + 5)),
            (std::vector<std::string>{"notes", "idcounter", "mystery", "parts", "version"}));
  EXPECT_EQ(std::count(names.begin(), names.end(), "partyattendancetypeindicators"), 1);
  EXPECT_EQ(names.size(), 137u + 1u);  // 137 distinct template names and the unknown one
  EXPECT_EQ(bill.Notes(), "Kept");
  EXPECT_TRUE(bill.DrawPageTotals());
  EXPECT_EQ(bill.Court(), "IN THE");
  ASSERT_EQ(bill.PartsCollection().size(), 1u);
  const auto partNames = ChildNames(bill.Part(1)->XMLNode().Raw());
  EXPECT_EQ(partNames[2], "oddity");
  EXPECT_EQ(partNames.size(), 63u);
  EXPECT_EQ(bill.Part(1)->LondonWeightingPercent(), "12.5");
  EXPECT_EQ(bill.Part(1)->CostsOfAssessmentText(), "Costs of Assessment");
  EXPECT_NE(bill.XMLOutput().find("<mystery>x%2Ey</mystery>"), std::string::npos);
  EXPECT_NE(bill.XMLOutput().find("<oddity>1</oddity>"), std::string::npos);
  EXPECT_EQ(bill.GenerateUniqueID(), "ID5");
}

}  // namespace
}  // namespace qv
