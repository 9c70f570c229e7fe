// The file commands: new, open and save of the program's open bill.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "app/ProgramBill.h"
#include "app/mdFileHandling.h"
#include "files/mdSaveFile.h"
#include "model/entities/clsPROBill.h"
#include "model/document/mdXMLControl.h"
#include "services/mdGetVersionInfo.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::FakeContext;

using testing::TempFolder;

// The message text that a file which cannot be read and one which is not a bill have in common.
constexpr const char* kNotABill =
    "There was a problem opening the selected file. Please ensure that the file is a valid RE1 file and try again";

// A new bill hands out its ids from one counter: ID1 to the part, ID2 to ID13 to the twelve budget
// sections, so the next one asked for is ID14.
TEST(FileHandling, NewBillCommand) {
  FakeContext ctx;
  NewBill(true);
  auto bill = CurrentBill();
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
    // Sections are counted from 1 and the name table from 0. Section 1 has name 0 and ID2; section
    // 12 has name 11 and ID13.
    EXPECT_EQ(bill->PrecedentHBSection(i)->Name(), kNewBillBudgetSections[i - 1]);
    EXPECT_EQ(bill->PrecedentHBSection(i)->UniqueID(), "ID" + std::to_string(i + 1));
    EXPECT_EQ(bill->PrecedentHBSection(i)->OrderID(), i);
  }
  // The loop compares the bill with the table, so it would not notice a changed table; these two
  // lines pin its ends.
  EXPECT_EQ(std::string(kNewBillBudgetSections[0]), "Pre-action costs");
  EXPECT_EQ(std::string(kNewBillBudgetSections[11]), "Contingent cost B");
  EXPECT_FALSE(IsBillModified());
  EXPECT_EQ(CurrentPart(), bill->Part(1));
  EXPECT_EQ(bill->GenerateUniqueID(), "ID14");
  EXPECT_EQ(bill->GenerateUniqueID(), "ID15");
  EXPECT_EQ(bill->GenerateUniqueID(), "ID16");
  // The counter holds the last number given out, as text, not the next one.
  EXPECT_EQ(bill->GetRaw("idcounter"), "16");
}

// Asked again and again (as the window does), the answer follows every
// write, the bill made current and its saved text; a value changed and
// changed back is no change.
TEST(FileHandling, ModifiedFollowsWritesTheBillAndTheSavedText) {
  FakeContext ctx;
  NewBill(true);
  const auto bill = CurrentBill();
  const auto other = std::make_shared<clsPROBill>();
  other->Notes("another bill");
  EXPECT_FALSE(IsBillModified());
  // Asked twice without a write in between, so that a repeated answer is checked as well as a
  // first one; the same is done after the change below.
  EXPECT_FALSE(IsBillModified());
  bill->Notes("changed");
  EXPECT_TRUE(IsBillModified());
  EXPECT_TRUE(IsBillModified());
  bill->Notes("");
  EXPECT_FALSE(IsBillModified());
  bill->Part(1)->Description("Costs");
  EXPECT_TRUE(IsBillModified());
  // Makes the bill's present text the one to compare with, as a save would, without writing a
  // file.
  ProgramBill::Current().SavedBillDigest = TextDigest::Of(bill->XMLOutput());
  EXPECT_FALSE(IsBillModified());
  // The digest belongs to the program, not to a bill. The other bill is measured against the first
  // one's text and so counts as modified; putting the first back gives the matching text again.
  CurrentBill() = other;
  EXPECT_TRUE(IsBillModified());
  CurrentBill() = bill;
  EXPECT_FALSE(IsBillModified());
}

// The hooks supply the heading and the VAT rate in place of the built-in ones, and one new bill
// stops the clock once and refreshes the window once.
TEST(FileHandling, NewBillTakesThePreferencesDefaults) {
  FakeContext ctx;
  FileCommandHooks hooks;
  hooks.DefaultMainItemHeader = [] { return std::string("Work Done:"); };
  hooks.DefaultVATRate = [] { return std::string("20.00"); };
  int stopped = 0, refreshed = 0;
  hooks.StopTimeSpentClock = [&] { ++stopped; };
  hooks.RefreshMainWindow = [&] { ++refreshed; };
  // The hooks are moved from here on, so they have to be complete before this line. The counters
  // are captured by reference and must outlive the scope, which their earlier declaration ensures.
  ScopedFileCommandHooks scope(std::move(hooks));
  NewBill(true);
  EXPECT_EQ(CurrentBill()->MainItemHeader(), "Work Done:");
  EXPECT_EQ(CurrentBill()->Part(1)->VATRate(), "20.00");
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(refreshed, 1);
}

TEST(FileHandling, NewBillAsksBeforeDroppingAModifiedBill) {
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
    // With true no question is asked, even if the pass before left a modified bill, so the single
    // message counted below comes from NewBill(false).
    NewBill(true);
    auto first = CurrentBill();
    first->Notes("changed");
    ctx.messages.answers.push_back(c.answer);
    NewBill(false);
    ASSERT_EQ(ctx.messages.shown.size(), 1u);
    EXPECT_EQ(ctx.messages.shown[0].text, "Save changes to this bill before closing?");
    EXPECT_EQ(ctx.messages.shown[0].title, "Save?");
    EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::YesNoCancel);
    // The first bill is still held here, so a new one cannot have the same address and the
    // comparison tells a replaced bill from a kept one.
    EXPECT_EQ(CurrentBill() != first, c.replaced);
  }
}

TEST(FileHandling, SaveAndOpenGiveBackTheBill) {
  FakeContext ctx;
  TempFolder folder;
  NewBill(true);
  auto bill = CurrentBill();
  // A line break of two characters and the signs that XML has to escape: both must come back
  // unchanged from the file.
  bill->Notes("Line one\r\nLine two & <three>");
  const std::string path = (folder / "a.re1");
  FileCommandHooks hooks;
  // Stands in for the dialog, whose part is to put the chosen path on the open bill and answer
  // true. The new bill has no path, so even a plain save comes here.
  hooks.ShowSaveAsDialog = [&] {
    CurrentBill()->path(path);
    return true;
  };
  int refreshes = 0;
  hooks.RefreshMainWindow = [&] { ++refreshes; };
  ScopedFileCommandHooks scope(std::move(hooks));
  ASSERT_TRUE(SaveBill(false));
  EXPECT_FALSE(IsBillModified());
  const std::string saved = TempFolder::Get(folder / "a.re1");
  // The bill's text is taken after the save, so the file must already hold what the save itself
  // changes in the bill, such as its log entry.
  EXPECT_EQ(saved, bill->XMLOutput());

  // Drops what the save may have counted, so that the number below belongs to the load alone.
  refreshes = 0;
  ASSERT_TRUE(LoadBillFile(path));
  EXPECT_EQ(refreshes, 1);  // the window is refreshed once, with the new bill in place
  auto opened = CurrentBill();
  // Loading puts a new object in place and does not refill the old one. Code that keeps a pointer
  // to the bill across a load goes on with the earlier bill.
  ASSERT_NE(opened, bill);
  EXPECT_EQ(opened->Notes(), "Line one\r\nLine two & <three>");
  EXPECT_EQ(opened->path(), path);
  EXPECT_EQ(opened->PrecedentHBSectionsCollection().size(), 12u);
  EXPECT_EQ(CurrentPart(), opened->Part(1));
  EXPECT_TRUE(ctx.messages.shown.empty());
}

TEST(FileHandling, OpenAndSaveAddTheirEntries) {
  FakeContext ctx;
  // The process id in the name keeps test programs that run at the same time from using one
  // another's file.
  const fs::path file = fs::temp_directory_path() / ("qv-entries-" + std::to_string(::getpid()) + ".re1");
  NewBill(true);
  CurrentBill()->path(file.string());
  ASSERT_TRUE(SaveBill(false));
  // A reference to the program's current bill, not a copy of the pointer: after the load below it
  // would name the opened bill, so it is read before that.
  const auto& saved = CurrentBill();
  // Entries are counted from 1, so the size is also the number of the last one.
  EXPECT_EQ(saved->ActivityLogItem(saved->ActivityLogItemsCollection().size())->Text(), "Saved");
  ASSERT_TRUE(LoadBillFile(file.string()));
  const auto& opened = CurrentBill();
  // The first entry was read from the file and the second added by the load, so the entry for a
  // save is in the bill before the file is written.
  ASSERT_EQ(opened->ActivityLogItemsCollection().size(), 2u);
  EXPECT_EQ(opened->ActivityLogItem(1)->Text(), "Saved");
  EXPECT_EQ(opened->ActivityLogItem(2)->Text(), "Opened");
  // Opening is a change of its own (the entry), not counted as modified.
  EXPECT_FALSE(IsBillModified());
  fs::remove(file);
  // Clears a file of the same name with an "a" added too; where there is none, remove answers
  // false and does not throw.
  fs::remove(file.string() + "a");
}

// Reading a file into a bill of its own leaves the open bill alone and shows
// nothing; the file command is the one that tells the user.
TEST(FileHandling, ABillThatFailsToLoadLeavesTheOpenBillAlone) {
  FakeContext ctx;
  TempFolder folder;
  NewBill(true);
  const auto open = CurrentBill();
  const auto part = CurrentPart();
  // A copy, so that a digest changed by the failed load would differ from it below.
  const TextDigest saved = ProgramBill::Current().SavedBillDigest;
  auto other = std::make_shared<clsPROBill>();
  // The version element is never closed, so parsing fails after the root has begun. The failure is
  // told by the answer alone.
  EXPECT_FALSE(other->LoadXML(folder.Write("broken.re1", "<qmrbill><version></qmrbill>")));
  EXPECT_EQ(CurrentBill(), open);
  EXPECT_EQ(CurrentPart(), part);
  EXPECT_EQ(ProgramBill::Current().SavedBillDigest, saved);
  EXPECT_TRUE(ctx.messages.shown.empty());
}

// Four ways not to be a bill: no content, sound XML with another root, a root of the right name
// with broken nesting, and text that is not XML. They end alike, in one error and a new unmodified
// bill, not in the bill that was open before.
TEST(FileHandling, FilesThatAreNotBillsGiveTheErrorAndANewBill) {
  const std::pair<const char*, const char*> cases[] = {
      {"empty", ""},
      {"other root", "<qmkform><version></version></qmkform>"},
      {"malformed", "<qmrbill><version></qmrbill>"},
      {"text", "hello"},
  };
  for (const auto& [label, content] : cases) {
    FakeContext ctx;
    TempFolder folder;
    // The name ends as a bill's does in all the cases, so the refusal comes from the content.
    const std::string path = folder.Write("x.re1", content);
    EXPECT_FALSE(LoadBillFile(path)) << label;
    ASSERT_EQ(ctx.messages.shown.size(), 1u) << label;
    EXPECT_EQ(ctx.messages.shown[0].text, kNotABill);
    EXPECT_EQ(ctx.messages.shown[0].title, "Error");
    EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::OK);
    EXPECT_EQ(ctx.messages.shown[0].category, MessageCategory::Error);
    ASSERT_TRUE(CurrentBill()) << label;
    EXPECT_EQ(CurrentBill()->PartsCollection().size(), 1u) << label;
    EXPECT_FALSE(IsBillModified()) << label;
  }
}

// A file that cannot be read gives two boxes in this order: first the reason from reading, then
// the general one from the load command.
TEST(FileHandling, UnreadableFileShowsTheReadErrorThenTheBillError) {
  FakeContext ctx;
  TempFolder folder;
  EXPECT_FALSE(LoadBillFile((folder / "missing.re1")));
  ASSERT_EQ(ctx.messages.shown.size(), 2u);
  EXPECT_EQ(ctx.messages.shown[0].title, "File Not Read");
  EXPECT_EQ(ctx.messages.shown[1].text, kNotABill);
}

TEST(FileHandling, NewerFileVersionWarnsAndStillOpens) {
  struct Case {
    std::string version;
    bool warns;
  };
  const std::string program = GetVersionInfo();
  // The program's own version, an older one and an empty one open silently; 99.0.0 warns. The
  // warning does not stop the load, which answers true in all four cases.
  const Case cases[] = {{program, false}, {"99.0.0", true}, {"0.0.1", false}, {"", false}};
  for (const auto& c : cases) {
    FakeContext ctx;
    TempFolder folder;
    clsPROBill bill;
    bill.Version(c.version);
    const std::string path = folder.Write("v.re1", bill.XMLOutput());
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

// The path is part of a bill's text. Loading sets it to where the file was found, while the text
// compared with keeps the path stored in the file, so a moved file differs until that path is put
// back.
TEST(FileHandling, OpeningAMovedFileCountsAsModified) {
  FakeContext ctx;
  TempFolder folder;
  clsPROBill bill;
  bill.path("C:\\elsewhere\\a.re1");
  const std::string path = folder.Write("a.re1", bill.XMLOutput());
  ASSERT_TRUE(LoadBillFile(path));
  EXPECT_TRUE(IsBillModified());
  CurrentBill()->path("C:\\elsewhere\\a.re1");
  EXPECT_FALSE(IsBillModified()) << "the path it was saved with";
}

// The answers are 2 for a newer file, 1 for the same version text and 0 for the rest. So 0 does
// not prove that the file is older: 1.2 against 1.2.0 gives it too.
TEST(FileHandling, CompareVersions) {
  struct Case {
    const char* file;
    const char* program;
    int expected;
  };
  // Parts compare as numbers from the left: 2 is newer than 1.9.9 at the first part, and 1.2.469
  // than 1.2.468 at the third. 1.2.0468 has equal numbers but other text, so it gives 0, not 1.
  // Parts that are not numbers do not count as newer than zeros.
  const Case cases[] = {
      {"1.2.468", "1.2.468", 1}, {"1.3.0", "1.2.468", 2}, {"1.2.100", "1.2.468", 0},
      {"1.2.0468", "1.2.468", 0}, {"2", "1.9.9", 2},       {"", "1.0.0", 0},
      {"1.2.469", "1.2.468", 2},  {"a.b.c", "0.0.0", 0},   {"1.2", "1.2.0", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.file, c.program), c.expected) << c.file << " " << c.program;
}

TEST(FileHandling, ConfirmOverwrite) {
  FakeContext ctx;
  TempFolder folder;
  // A free name is agreed to without a question.
  EXPECT_TRUE(ConfirmOverwrite((folder / "new.re1")));
  EXPECT_TRUE(ctx.messages.shown.empty());
  const std::string existing = folder.Write("old.re1", "x");
  // The answers are used in order, No for the first call and Yes for the second, which the two
  // results below depend on.
  ctx.messages.answers = {MessageResult::No, MessageResult::Yes};
  EXPECT_FALSE(ConfirmOverwrite(existing));
  EXPECT_TRUE(ConfirmOverwrite(existing));
  ASSERT_EQ(ctx.messages.shown.size(), 2u);
  EXPECT_EQ(ctx.messages.shown[0].text, "The chosen file path already exists. Would you like to overwrite it?");
  EXPECT_EQ(ctx.messages.shown[0].title, "Overwrite?");
  EXPECT_EQ(ctx.messages.shown[0].buttons, MessageButtons::YesNo);
}

// Over another user's file in a team's folder, the overwrite question
// says whose it is and what the save would do with it, before the user
// answers: replace it with a file of their own where the folder lets them;
// where only its owner may (the sticky bit), that it cannot be overwritten,
// and no question is asked.
TEST(FileHandling, TheOverwriteQuestionSaysWhatBecomesOfAnothersFile) {
  // Giving a file to another user and acting as one both need root, so the test is skipped for
  // other users.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "a sticky team's folder" : "a team's folder");
    const std::string folder = sticky ? testing::StickyTeamFolder(dir) : testing::TeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/New.re1";
    TempFolder::Put(file, "the member's");
    ASSERT_EQ(::chown(file.c_str(), testing::kD, testing::kD), 0);
    // Only the owner may write to the file, so a save by someone else cannot write over it and has
    // to replace it, which depends on the folder's rights. Set outright, as the umask shapes the
    // mode of a new file.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const std::string asked = testing::AsUser(testing::kUserB, [&] {
      FakeContext ctx;
      // In the sticky folder no question is asked and this answer goes unused; the result is
      // "keep" there because the overwrite is refused.
      ctx.messages.answers = {MessageResult::No};
      const bool overwrite = ConfirmOverwrite(file);
      std::string said;
      for (const auto& m : ctx.messages.shown)
        said += m.title + "|" + m.text + "|" + (m.buttons == MessageButtons::YesNo ? "Yes/No" : "OK") + "\n";
      // Boxes and outcome go back as one text, so that the comparison is made outside the part
      // that runs as the other user.
      return said + (overwrite ? "overwrite" : "keep");
    });
    if (sticky)
      EXPECT_EQ(asked,
                "Overwrite?|The chosen file path already exists, and it cannot be overwritten: New.re1 is a file of "
                "user 40004's, which this folder lets only user 40004 or an administrator remove or replace. Please "
                "ask user 40004 or an administrator to remove New.re1, or choose another name.|OK\nkeep");
    else
      EXPECT_EQ(asked,
                "Overwrite?|The chosen file path already exists: New.re1 is a file of user 40004's. Saving replaces it "
                "with a file of your own, and user 40004's file is then no longer there. Would you like to overwrite "
                "it?|Yes/No\nkeep");
    // Both passes work below the same temporary folder, so the first one's files are cleared
    // before the next begins.
    std::filesystem::remove_all(folder);
  }
}

// Where a link stands at the chosen name, the overwrite question says so,
// whose link it is where it is another's, and which file it leads to and
// whose: that file is what the save replaces (the user's own link to their
// own file; the administrator's to a member's in a team's folder; the
// user's to a member's where only its owner may replace it, which cannot
// be overwritten; the user's to a device or to a member's folder, which
// cannot be overwritten either, each sentence begun with a capital).
TEST(FileHandling, TheOverwriteQuestionSaysWhereALinkAtTheNameLeads) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const struct {
    const char* name;
    bool sticky;
    const char* file;       // what the link leads to
    uid_t fileOwner;
    uid_t linkOwner;
    const char* asked;      // with <to> for the path it leads to
  } cases[] = {
      {"the user's own link to their own file", false, "Brown.re1", testing::kB, testing::kB,
       "Overwrite?|The chosen file path already exists: Draft.re1 is a link to <to>, a file of yours. Saving writes "
       "over Brown.re1 (the link stays), and what Brown.re1 holds now is then no longer there. Would you like to "
       "overwrite it?|Yes/No"},
      {"the administrator's link to a member's file", false, "Notes.re1", testing::kD, 0,
       "Overwrite?|The chosen file path already exists: Draft.re1 is a link of root's to <to>, a file of user "
       "40004's. Saving replaces it with a file of your own, and user 40004's file is then no longer there. Would you "
       "like to overwrite it?|Yes/No"},
      {"the user's link to a member's file that only they may replace", true, "Notes.re1", testing::kD, testing::kB,
       "Overwrite?|The chosen file path already exists, and it cannot be overwritten: Draft.re1 is a link to <to>. "
       "Notes.re1 is a file of user 40004's, which this folder lets only user 40004 or an administrator remove or "
       "replace. Please ask user 40004 or an administrator to remove Notes.re1, or choose another name.|OK"},
      {"the user's link to a device", false, "/dev/null", 0, testing::kB,
       "Overwrite?|The chosen file path already exists, and it cannot be overwritten: Draft.re1 is a link to <to>. "
       "This is a device of root's, not a file. Please choose another name.|OK"},
      {"the user's link to a member's folder", false, "Folder", testing::kD, testing::kB,
       "Overwrite?|The chosen file path already exists, and it cannot be overwritten: Draft.re1 is a link to <to>. "
       "This is a folder of user 40004's. Please choose another name.|OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = c.sticky ? testing::StickyTeamFolder(dir) : testing::TeamFolder(dir);
    ASSERT_FALSE(folder.empty());
    // The kind of target is read from the table's name: a leading slash means the device, which
    // exists already, and "Folder" means a directory to make. Other names become files.
    const bool device = c.file[0] == '/', aFolder = std::string(c.file) == "Folder";
    // The message names the resolved path, so the folder is resolved here as well; the link is
    // left unresolved because it is what the user chose.
    const std::string to = device ? std::string(c.file) : fs::canonical(folder).string() + "/" + c.file,
                      link = folder + "/Draft.re1";
    if (aFolder) {
      ASSERT_TRUE(fs::create_directory(to));
      ASSERT_EQ(::chown(to.c_str(), c.fileOwner, c.fileOwner), 0);
    } else if (!device) {
      TempFolder::Put(to, "what it holds");
      // The user's own file gets the team's group. A member's file gets the member's own, so the
      // group write bit set below gives the team no right to it.
      ASSERT_EQ(::chown(to.c_str(), c.fileOwner, c.fileOwner == testing::kB ? testing::kTeam : c.fileOwner), 0);
      ASSERT_EQ(::chmod(to.c_str(), 0664), 0);
    }
    // The link holds the name as the table gives it. A relative one is looked up from the link's
    // own folder, not from the working directory.
    ASSERT_EQ(::symlink(c.file, link.c_str()), 0);
    // Changes the owner of the link itself; chown would follow it and change the target, even the
    // device.
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    const std::string asked = testing::AsUser(testing::kUserB, [&] {
      FakeContext ctx;
      ctx.messages.answers = {MessageResult::No};
      const bool overwrite = ConfirmOverwrite(link);
      std::string said;
      for (const auto& m : ctx.messages.shown)
        said += m.title + "|" + m.text + "|" + (m.buttons == MessageButtons::YesNo ? "Yes/No" : "OK") + "\n";
      return said + (overwrite ? "overwrite" : "keep");
    });
    std::string expected = c.asked;
    // Each expected text must hold the mark once: without it find gives npos and replace throws.
    expected.replace(expected.find("<to>"), 4, to);
    EXPECT_EQ(asked, expected + "\nkeep");
    if (!device && !aFolder) {
      // Asking must not touch the target, whatever the answer is going to be.
      EXPECT_EQ(TempFolder::Get(to), "what it holds");
    }
    fs::remove_all(folder);
  }
}

// The save after a Save As writes only what the user agreed to overwrite:
// where the link at the chosen name was turned to another file after the
// answer, nothing is written, the bill keeps its path and stays modified,
// and the box says where the link leads now.
TEST(FileHandling, ASaveAsWritesNothingWhereTheLinkChosenWasTurnedAfterTheAnswer) {
  FakeContext ctx;
  TempFolder folder;
  // Resolved because the messages are compared with full paths; a temporary folder reached through
  // a link would not match.
  const std::string cases = fs::canonical(folder.Path()).string();
  const std::string draft = folder.Write("Draft.re1", "the draft"), brown = folder.Write("Brown.re1", "Brown's");
  const std::string link = cases + "/Link.re1";
  ASSERT_EQ(::symlink("Draft.re1", link.c_str()), 0);
  NewBill(true);
  auto bill = CurrentBill();
  bill->Notes("changed");
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [&] {
    // ConfirmOverwrite fills this in with what the user was told, and the bill carries it to the
    // save, which compares it with what it finds at the path. All three steps are needed for the
    // save to notice a change.
    WhatWasAgreed agreed;
    ctx.messages.answers = {MessageResult::Yes};
    if (!ConfirmOverwrite(link, &agreed)) return false;
    bill->path(link);
    bill->AgreedToReplace(std::move(agreed));
    // Turned once the user answered.
    EXPECT_EQ(::unlink(link.c_str()), 0);
    // Same link name, other target: the path on the bill still looks right, so a check of the path
    // alone would miss this.
    EXPECT_EQ(::symlink("Brown.re1", link.c_str()), 0);
    return true;
  };
  ScopedFileCommandHooks scope(std::move(hooks));
  EXPECT_FALSE(SaveBill(true));
  EXPECT_EQ(TempFolder::Get(draft), "the draft");
  EXPECT_EQ(TempFolder::Get(brown), "Brown's");
  // The dialog had already put the link's path on the bill. The refused save takes it back to the
  // empty path of a new bill, so a later save does not go to that path unasked.
  EXPECT_EQ(bill->path(), "");
  EXPECT_TRUE(IsBillModified());
  // The question comes first, with the target at that time, then the refusal.
  ASSERT_EQ(ctx.messages.shown.size(), 2u);
  EXPECT_EQ(ctx.messages.shown[0].text,
            "The chosen file path already exists: Link.re1 is a link to " + cases +
                "/Draft.re1, a file of yours. Saving writes over Draft.re1 (the link stays), and what Draft.re1 holds "
                "now is then no longer there. Would you like to overwrite it?");
  EXPECT_EQ(ctx.messages.shown[1].title, "File Not Saved");
  EXPECT_NE(ctx.messages.shown[1].text.find("Link.re1 is a link that leads now to " + cases +
                                            "/Brown.re1, a file of yours, not to " + cases +
                                            "/Draft.re1, a file of yours, which you agreed to overwrite. Nothing was "
                                            "written."),
            std::string::npos)
      << ctx.messages.shown[1].text;

  // Chosen again, the question names the file it leads to now, and Yes
  // writes that.
  FileCommandHooks again;
  // Asks afresh because the earlier agreement was for Draft.re1. Nothing is turned this time, so
  // what was agreed and what is found are the same.
  again.ShowSaveAsDialog = [&] {
    WhatWasAgreed agreed;
    ctx.messages.answers = {MessageResult::Yes};
    if (!ConfirmOverwrite(link, &agreed)) return false;
    bill->path(link);
    bill->AgreedToReplace(std::move(agreed));
    return true;
  };
  // Takes over from the first scope, which is still alive; being declared later, it is destroyed
  // first.
  ScopedFileCommandHooks scopeAgain(std::move(again));
  EXPECT_TRUE(SaveBill(true));
  EXPECT_EQ(TempFolder::Get(draft), "the draft");
  EXPECT_NE(TempFolder::Get(brown).find("changed"), std::string::npos);
  // The save wrote through the link to Brown.re1; a link replaced by a plain file would fail here.
  EXPECT_TRUE(fs::is_symlink(link));
}

// The bill has no path, so a plain save asks for one. A dialog left without a choice makes the
// save answer false and keeps the change unsaved.
TEST(FileHandling, SaveBillCancelledWritesNothing) {
  FakeContext ctx;
  NewBill(true);
  CurrentBill()->Notes("x");
  FileCommandHooks hooks;
  hooks.ShowSaveAsDialog = [] { return false; };
  ScopedFileCommandHooks scope(std::move(hooks));
  EXPECT_FALSE(SaveBill(false));
  EXPECT_TRUE(IsBillModified());
}

// A write that fails is not a success: the bill stays modified and is
// exactly as before the attempt (path, version, and no "Saved" entry).
TEST(FileHandling, FailedSaveAnswersFalseAndLeavesTheBillAsItWas) {
  struct Case {
    const char* name;
    bool saveAs;
  } cases[] = {{"save", false}, {"save as", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeContext ctx;
    TempFolder folder;
    NewBill(true);
    auto bill = CurrentBill();
    bill->path((folder / "first.re1"));
    // A save that works comes first, so that the bill has a path to return to and one "Saved"
    // entry to count from.
    ASSERT_TRUE(SaveBill(false));
    ASSERT_EQ(bill->ActivityLogItemsCollection().back()->Text(), "Saved");
    bill->Notes("changed");
    // Differs from the program's version, so a failed save that left the program's own in the bill
    // would show in the text compared below.
    bill->Version("1.0.0");
    // The two cases fail at different points. A plain save starts with the bad path, which then
    // has to stay; in a save as the dialog sets it, and the bill must return to first.re1.
    if (!c.saveAs) bill->path((folder / "no-such-folder/first.re1"));
    const std::string pathBefore = bill->path();
    // Taken after all the changes and right before the attempt, so that a difference found later
    // comes from the failed save.
    const std::string textBefore = bill->XMLOutput();
    const std::size_t entriesBefore = bill->ActivityLogItemsCollection().size();
    FileCommandHooks hooks;
    hooks.ShowSaveAsDialog = [&] {
      bill->path((folder / "no-such-folder/second.re1"));
      return true;
    };
    ScopedFileCommandHooks scope(std::move(hooks));
    EXPECT_FALSE(SaveBill(c.saveAs));
    EXPECT_EQ(bill->path(), pathBefore);
    EXPECT_EQ(bill->XMLOutput(), textBefore);
    EXPECT_EQ(bill->ActivityLogItemsCollection().size(), entriesBefore);
    EXPECT_TRUE(IsBillModified());
    ASSERT_FALSE(ctx.messages.shown.empty());
    // Looks at the last box, so that others shown before it do not matter.
    EXPECT_EQ(ctx.messages.shown.back().title, "File Not Saved");

    // A later save that works records itself once.
    bill->path((folder / "third.re1"));
    ASSERT_TRUE(SaveBill(false));
    // One more than before the failed attempt: an entry left behind by that attempt would make it
    // two.
    EXPECT_EQ(bill->ActivityLogItemsCollection().size(), entriesBefore + 1);
    EXPECT_EQ(bill->ActivityLogItemsCollection().back()->Text(), "Saved");
    EXPECT_FALSE(IsBillModified());
  }
}

}  // namespace
}  // namespace qv
