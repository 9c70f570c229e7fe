#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "model/clsPROBill.h"
#include "model/mdFileHandling.h"
#include "model/mdXMLControl.h"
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

TEST(BillDocument, NewBillCommand) {
  FakeContext ctx;
  NewBill(true);
  auto bill = ctx.context.CurrentBill;
  ASSERT_TRUE(bill);
  ASSERT_EQ(bill->PartsCollection().size(), 1u);
  EXPECT_EQ(bill->Part(1)->UniqueID(), "ID1");
  EXPECT_EQ(bill->Part(1)->OrderID(), 1);
  EXPECT_EQ(bill->Part(1)->Description(), "Part 1");
  EXPECT_EQ(bill->Part(1)->VATRate(), "17.50");
  EXPECT_EQ(bill->MainItemHeader(), "Attendances on and communications with Parties:");
  EXPECT_EQ(bill->Version(), GetVersionInfo());
  ASSERT_EQ(bill->PrecedentHBSectionsCollection().size(), 12u);
  for (long i = 1; i <= 12; ++i) {
    EXPECT_EQ(bill->PrecedentHBSection(i)->Name(), kNewBillBudgetSections[i - 1]);
    EXPECT_EQ(bill->PrecedentHBSection(i)->UniqueID(), "ID" + std::to_string(i + 1));
    EXPECT_EQ(bill->PrecedentHBSection(i)->OrderID(), i);
  }
  EXPECT_EQ(std::string(kNewBillBudgetSections[0]), "Pre-action costs");
  EXPECT_EQ(std::string(kNewBillBudgetSections[11]), "Contingent cost B");
  EXPECT_FALSE(IsBillModified());
  EXPECT_EQ(ctx.context.CurrentPart, bill->Part(1));
  EXPECT_EQ(bill->GenerateUniqueID(), "ID14");
  EXPECT_EQ(bill->GenerateUniqueID(), "ID15");
  EXPECT_EQ(bill->GenerateUniqueID(), "ID16");
  EXPECT_EQ(bill->GetRaw("idcounter"), "16");
}

TEST(BillDocument, NewBillTakesThePreferencesDefaults) {
  FakeContext ctx;
  FileCommandHooks hooks;
  hooks.DefaultMainItemHeader = [] { return std::string("Work Done:"); };
  hooks.DefaultVATRate = [] { return std::string("20.00"); };
  int stopped = 0, refreshed = 0;
  hooks.StopTimeSpentClock = [&] { ++stopped; };
  hooks.RefreshMainWindow = [&] { ++refreshed; };
  ScopedFileCommandHooks scope(std::move(hooks));
  NewBill(true);
  EXPECT_EQ(ctx.context.CurrentBill->MainItemHeader(), "Work Done:");
  EXPECT_EQ(ctx.context.CurrentBill->Part(1)->VATRate(), "20.00");
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(refreshed, 1);
}

TEST(BillDocument, NewBillAsksBeforeDroppingAModifiedBill) {
  struct Case {
    MessageResult answer;
    bool replaced;
  };
  // Yes saves first; with no path chosen the save does not happen and the
  // bill stays.
  for (const Case& c : {Case{MessageResult::Cancel, false}, Case{MessageResult::No, true},
                        Case{MessageResult::Yes, false}}) {
    FakeContext ctx;
    FileCommandHooks hooks;
    hooks.ShowSaveAsDialog = [] { return false; };
    ScopedFileCommandHooks scope(std::move(hooks));
    NewBill(true);
    auto first = ctx.context.CurrentBill;
    first->Notes("changed");
    ctx.messages.answers.push_back(c.answer);
    NewBill(false);
    ASSERT_EQ(ctx.messages.shown.size(), 1u);
    EXPECT_EQ(ctx.messages.shown[0].text, "Save changes to this bill before closing?");
    EXPECT_EQ(ctx.messages.shown[0].title, "Save?");
    EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(ctx.context.CurrentBill != first, c.replaced);
  }
}

TEST(BillDocument, SaveAndOpenGiveBackTheBill) {
  FakeContext ctx;
  TempFolder folder;
  NewBill(true);
  auto bill = ctx.context.CurrentBill;
  bill->Notes("Line one\r\nLine two & <three>");
  const std::string path = folder / "a.re1";
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [&] {
    ctx.context.CurrentBill->path(path);
    return true;
  };
  ScopedFileCommandHooks scope(std::move(hooks));
  ASSERT_TRUE(SaveBill(false));
  EXPECT_FALSE(IsBillModified());
  const std::string saved = TempFolder::Get(folder / "a.re1");
  EXPECT_EQ(saved, bill->XMLOutput());

  ASSERT_TRUE(LoadBillFile(path));
  auto opened = ctx.context.CurrentBill;
  ASSERT_NE(opened, bill);
  EXPECT_EQ(opened->Notes(), "Line one\r\nLine two & <three>");
  EXPECT_EQ(opened->path(), path);
  EXPECT_EQ(opened->PrecedentHBSectionsCollection().size(), 12u);
  EXPECT_EQ(ctx.context.CurrentPart, opened->Part(1));
  EXPECT_TRUE(ctx.messages.shown.empty());
}

TEST(BillDocument, FilesThatAreNotBillsGiveTheErrorAndANewBill) {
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
    EXPECT_FALSE(LoadBillFile(path)) << label;
    ASSERT_EQ(ctx.messages.shown.size(), 1u) << label;
    EXPECT_EQ(ctx.messages.shown[0].text, kNotABill);
    EXPECT_EQ(ctx.messages.shown[0].title, "Error");
    EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::OK);
    EXPECT_EQ(ctx.messages.shown[0].category, MessageCategory::Error);
    ASSERT_TRUE(ctx.context.CurrentBill) << label;
    EXPECT_EQ(ctx.context.CurrentBill->PartsCollection().size(), 1u) << label;
    EXPECT_FALSE(IsBillModified()) << label;
  }
}

TEST(BillDocument, UnreadableFileShowsTheReadErrorThenTheBillError) {
  FakeContext ctx;
  TempFolder folder;
  EXPECT_FALSE(LoadBillFile(folder / "missing.re1"));
  ASSERT_EQ(ctx.messages.shown.size(), 2u);
  EXPECT_EQ(ctx.messages.shown[0].title, "File Not Read");
  EXPECT_EQ(ctx.messages.shown[1].text, kNotABill);
}

TEST(BillDocument, OpeningAddsMissingChildrenAfterTheFilesOwnAndKeepsUnknownOnes) {
  FakeContext ctx;
  TempFolder folder;
  const std::string path = Written(folder, 
      "old.re1",
      "<qmrbill><notes>Kept</notes><idcounter>4</idcounter><mystery>x%2Ey</mystery>"
      "<parts><part><orderid>1</orderid><uniqueid>ID1</uniqueid><oddity>1</oddity></part></parts></qmrbill>");
  ASSERT_TRUE(LoadBillFile(path));
  const auto& bill = *ctx.context.CurrentBill;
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
  EXPECT_EQ(ctx.context.CurrentBill->GenerateUniqueID(), "ID5");
}

TEST(BillDocument, NewerFileVersionWarnsAndStillOpens) {
  struct Case {
    std::string version;
    bool warns;
  };
  const std::string program = GetVersionInfo();
  const Case cases[] = {{program, false}, {"99.0.0", true}, {"0.0.1", false}, {"", false}};
  for (const auto& c : cases) {
    FakeContext ctx;
    TempFolder folder;
    clsPROBill bill;
    bill.Version(c.version);
    const std::string path = Written(folder, "v.re1", bill.XMLOutput());
    EXPECT_TRUE(LoadBillFile(path));
    ASSERT_EQ(ctx.messages.shown.size(), c.warns ? 1u : 0u) << c.version;
    if (c.warns) {
      EXPECT_EQ(ctx.messages.shown[0].title, "Version Error");
      EXPECT_NE(ctx.messages.shown[0].text.find("This file was created in version 99.0.0, you are currently "
                                                "running version " + program),
                std::string::npos);
    }
  }
}

TEST(BillDocument, OpeningAMovedFileCountsAsModified) {
  FakeContext ctx;
  TempFolder folder;
  clsPROBill bill;
  bill.path("C:\\elsewhere\\a.re1");
  const std::string path = Written(folder, "a.re1", bill.XMLOutput());
  ASSERT_TRUE(LoadBillFile(path));
  EXPECT_TRUE(IsBillModified());
}

TEST(BillDocument, CompareVersions) {
  struct Case {
    const char* file;
    const char* program;
    int expected;
  };
  const Case cases[] = {
      {"1.2.468", "1.2.468", 1}, {"1.3.0", "1.2.468", 2}, {"1.2.100", "1.2.468", 0},
      {"1.2.0468", "1.2.468", 0}, {"2", "1.9.9", 2},       {"", "1.0.0", 0},
      {"1.2.469", "1.2.468", 2},  {"a.b.c", "0.0.0", 0},   {"1.2", "1.2.0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.file, c.program), c.expected) << c.file << " " << c.program;
}

TEST(BillDocument, ConfirmOverwrite) {
  FakeContext ctx;
  TempFolder folder;
  EXPECT_TRUE(ConfirmOverwrite(folder / "new.re1"));
  EXPECT_TRUE(ctx.messages.shown.empty());
  const std::string existing = Written(folder, "old.re1", "x");
  ctx.messages.answers = {MessageResult::No, MessageResult::Yes};
  EXPECT_FALSE(ConfirmOverwrite(existing));
  EXPECT_TRUE(ConfirmOverwrite(existing));
  ASSERT_EQ(ctx.messages.shown.size(), 2u);
  EXPECT_EQ(ctx.messages.shown[0].text, "The chosen file path already exists. Would you like to overwrite it?");
  EXPECT_EQ(ctx.messages.shown[0].title, "Overwrite?");
  EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::YesNo);
}

TEST(BillDocument, SaveBillCancelledWritesNothing) {
  FakeContext ctx;
  NewBill(true);
  ctx.context.CurrentBill->Notes("x");
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [] { return false; };
  ScopedFileCommandHooks scope(std::move(hooks));
  EXPECT_FALSE(SaveBill(false));
  EXPECT_TRUE(IsBillModified());
}

// A write that fails is not a success: the bill stays modified and keeps the
// path it had.
TEST(BillDocument, FailedSaveAnswersFalseKeepsPathAndModified) {
  FakeContext ctx;
  TempFolder folder;
  NewBill(true);
  auto bill = ctx.context.CurrentBill;
  bill->path(folder / "first.re1");
  ASSERT_TRUE(SaveBill(false));
  bill->Notes("changed");
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [&] {
    bill->path(folder / "no-such-folder/second.re1");
    return true;
  };
  ScopedFileCommandHooks scope(std::move(hooks));
  EXPECT_FALSE(SaveBill(true));
  EXPECT_EQ(bill->path(), folder / "first.re1");
  EXPECT_TRUE(IsBillModified());
  ASSERT_FALSE(ctx.messages.shown.empty());
  EXPECT_EQ(ctx.messages.shown.back().title, "File Not Saved");
}

}  // namespace
}  // namespace qv
