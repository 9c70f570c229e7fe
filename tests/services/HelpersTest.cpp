/*
 * Checks the small services the rest of the program leans on: text and dates, stamps, menu
 * captions, dialogs, sounds and folders. Plain conversions are called directly. Those that need
 * the clock, the user name, the preferences or the desktop get them from the program context, so a
 * FakeContext must be alive before they are called. The folder tests also change the environment
 * of the whole process, which the Environment class puts back when a test ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "services/ProgramContext.h"
#include "services/mdDateFunctions.h"
#include "services/mdDesktopFolder.h"
#include "services/mdFormatTextForMenu.h"
#include "services/mdGetFolder.h"
#include "services/mdGetVersionInfo.h"
#include "services/mdLog.h"
#include "files/mdFileIO.h"
#include "model/document/mdMenuEntriesFromCollection.h"
#include "services/mdPlayWav.h"
#include "services/mdProgramFolders.h"
#include "services/mdSelectedOptionBoxIndex.h"
#include "services/mdShellExecute.h"
#include "services/mdShowModal.h"
#include "services/mdStamp.h"
#include "services/mdTextCase.h"
#include "services/mdTrimToLength.h"
#include "services/mdUnloadAndShowModal.h"
#include "services/mdUsername.h"
#include "support/BillBuilder.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

using testing::FakeContext;
using testing::TempFolder;

// The length counts characters, not bytes: three pound signs take six bytes, and a length of 2
// keeps the first four. The dots come on top of the length, so "Chronology" cut to 5 ends up 8
// characters long. Text that just fits gets no dots.
TEST(Helpers, TrimToLength) {
  const struct {
    const char* text;
    long length;
    const char* result;
  } cases[] = {{"Chronology", 10, "Chronology"}, {"Chronology", 5, "Chron..."}, {"", 0, ""},
               {"ab", 0, "..."},                 {"\xC2\xA3\xC2\xA3\xC2\xA3", 2, "\xC2\xA3\xC2\xA3..."}};
  for (const auto& c : cases) EXPECT_EQ(TrimToLength(c.text, c.length), c.result) << c.text << " " << c.length;
}

// Menus take a single ampersand as the mark of a shortcut letter, so each one is doubled to be
// shown. A dash is replaced only when it is the whole caption, which is why "--" stays.
TEST(Helpers, FormatTextForMenu) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {{"Smith & Co", "Smith && Co"}, {"-", "\xE2\x80\x94"}, {"--", "--"}, {"&&", "&&&&"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(FormatTextForMenu(c.text), c.result) << c.text;
}

TEST(Helpers, Dates) {
  // The result is 0 when the first date is earlier, 1 for the same day and 2 when it is later.
  // Times do not count: these two moments are two minutes apart but on different days, and the
  // next two are nine hours apart on the same day.
  EXPECT_EQ(CompareDates({2012, 5, 10, 23, 59, 0}, {2012, 5, 11, 0, 1, 0}), 0);
  EXPECT_EQ(CompareDates({2012, 5, 11, 8, 0, 0}, {2012, 5, 11, 17, 0, 0}), 1);
  EXPECT_EQ(CompareDates({2013, 1, 1, 0, 0, 0}, {2012, 12, 31, 23, 59, 59}), 2);

  // Dates are read day first, so 1/2/2020 is 1st February, and a time after the date is dropped. A
  // day the month does not have gives empty text, as 29/02 does in 2013 but not in the leap year
  // 2012. So does a date that starts with the year.
  const struct {
    const char* date;
    const char* result;
  } cases[] = {{"11/05/2012", "11th May 2012"},  {"23/05/2012", "23rd May 2012"}, {"01/01/2012", "1st January 2012"},
               {"22/03/2013", "22nd March 2013"}, {"1/2/2020 10:30", "1st February 2020"},
               {"29/02/2012", "29th February 2012"}, {"29/02/2013", ""}, {"32/01/2012", ""}, {"", ""},
               {"2012-05-11", ""}};
  for (const auto& c : cases) EXPECT_EQ(LongDateWithOrdinal(c.date), c.result) << c.date;

  // The entry at 0 is only there so that the index equals the day. The 11th, 12th and 13th take
  // "th" although they end in 1, 2 and 3.
  const char* suffixes[32] = {"th", "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th",
                              "th", "th", "th", "th", "th", "th", "th", "th", "th", "th", "st",
                              "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "st"};
  for (long day = 1; day <= 31; ++day) EXPECT_EQ(OrdinalSuffix(day), suffixes[day]) << day;
}

TEST(Helpers, Stamps) {
  // A stamp counts the seconds since the start of 2008, so one full day is 86400 and the second
  // before the start is -1. The largest signed 32-bit number is reached on 19 January 2076.
  const struct {
    LocalDateTime moment;
    long stamp;
    const char* text;
  } cases[] = {
      {{2008, 1, 1, 0, 0, 0}, 0, "01/01/2008 00:00:00"},
      {{2008, 1, 1, 23, 59, 59}, 86399, "01/01/2008 23:59:59"},
      {{2008, 1, 2, 0, 0, 0}, 86400, "02/01/2008 00:00:00"},
      {{2076, 1, 19, 3, 14, 7}, 2147483647, "19/01/2076 03:14:07"},
      {{2007, 12, 31, 23, 59, 59}, -1, "31/12/2007 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StampOf(c.moment), c.stamp) << c.text;
    EXPECT_EQ(StampToDateTime(c.stamp), c.text);
  }
  // Moments past that limit are held at it instead of wrapping round to a negative stamp.
  EXPECT_EQ(StampOf({2100, 1, 1, 0, 0, 0}), 2147483647);
  EXPECT_EQ(StampToDate(86399), "01/01/2008");
  EXPECT_EQ(StampToTime(86399), "23:59:59");

  FakeContext fake;
  fake.platform.now = {2008, 1, 2, 0, 0, 5};
  // One day and five seconds after the start: 86400 + 5, returned as text.
  EXPECT_EQ(GenerateStamp(), "86405");
}

// A name of 24 characters is the longest accepted. One more, or none at all, gives "Unknown" and
// not a shortened name.
TEST(Helpers, Username) {
  FakeContext fake;
  const struct {
    std::string name, result;
  } cases[] = {{"jsmith", "jsmith"}, {std::string(24, 'a'), std::string(24, 'a')},
               {std::string(25, 'a'), "Unknown"}, {"", "Unknown"}};
  for (const auto& c : cases) {
    fake.platform.userName = c.name;
    EXPECT_EQ(GetUsername(), c.result) << c.name;
  }
}

TEST(Helpers, VersionHasThreePlainNumbers) {
  // The whole text must match, so a suffix after the third number fails, and so does a leading
  // zero as in 1.02.3.
  EXPECT_TRUE(std::regex_match(GetVersionInfo(), std::regex("(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)\\.(0|[1-9][0-9]*)")))
      << GetVersionInfo();
}

// The first button that is set wins. No button set, or no buttons at all, gives 0 as well, so a
// caller cannot tell that from the first one being chosen.
TEST(Helpers, SelectedOptionBoxIndex) {
  EXPECT_EQ(SelectedOptionBoxIndex({false, false, false}), 0);
  EXPECT_EQ(SelectedOptionBoxIndex({true, false, false}), 0);
  EXPECT_EQ(SelectedOptionBoxIndex({false, true, true}), 1);
  EXPECT_EQ(SelectedOptionBoxIndex({}), 0);
}

TEST(Helpers, PlatformServices) {
  FakeContext fake;
  PlayWav("/x/Blip.wav");  // preference off: nothing plays
  fake.context.PlaySoundPreference = nullptr;
  PlayWav("/x/Blip.wav");  // no preferences yet: nothing plays
  EXPECT_TRUE(fake.platform.played.empty());

  EXPECT_EQ(GetFolder("Select the backup folder"), "");
  fake.platform.pickedFolder = "/home/u/Backups";
  EXPECT_EQ(GetFolder("Select the backup folder"), "/home/u/Backups");
  // The call that came back without a folder has asked too, hence two prompts.
  EXPECT_EQ(fake.platform.prompts.size(), 2u);
  // The picker starts at the desktop.
  EXPECT_EQ(fake.platform.starts, std::vector<std::string>(2, UserDesktopFolder()));

  EXPECT_TRUE(ShellExecuteOpen("mailto:someone@example.com"));
  fake.platform.openSucceeds = false;
  EXPECT_FALSE(ShellExecuteOpen("/nowhere"));
  // Without a platform the call reports failure and does not reach through the null pointer.
  fake.context.Platform = nullptr;
  EXPECT_FALSE(ShellExecuteOpen("/nowhere"));
}

TEST(Helpers, MenuEntriesFromCollection) {
  FakeContext fake;
  testing::BillBuilder b;
  EXPECT_TRUE(MenuEntriesFromCollection(b.Bill().CasePartiesCollection(), "Name", "OrderID").empty());
  const struct {
    const char* name;
    long orderID;
  } parties[] = {{"Smith & Co", 3}, {"-", 1}, {"Jones", 2}};
  for (const auto& p : parties) {
    auto party = b.Bill().AddCaseParty();
    party->Name(p.name);
    party->OrderID(p.orderID);
  }
  auto captions = [](const auto& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.caption);
    return out;
  };
  const auto& coll = b.Bill().CasePartiesCollection();
  // Order numbers 1, 2 and 3 belong to "-", "Jones" and "Smith & Co", and the captions come out in
  // the form FormatTextForMenu gives.
  const auto sorted = MenuEntriesFromCollection(coll, "Name", "OrderID");
  EXPECT_EQ(captions(sorted), (std::vector<std::string>{"\xE2\x80\x94", "Jones", "Smith && Co"}));
  // Sorting moves the entry but not what it stands for: the third entry still holds the party that
  // was added first.
  EXPECT_EQ(sorted[2].object, coll[0]);
  // An empty name for the sorting property keeps the order of the collection.
  EXPECT_EQ(captions(MenuEntriesFromCollection(coll, "Name", "")),
            (std::vector<std::string>{"Smith && Co", "\xE2\x80\x94", "Jones"}));
}

// The program's one case rule: the letters of Windows-1252, in UTF-8 text.
TEST(Helpers, LowerCaseAndCaselessComparison) {
  // Some literals are split in two because a hex escape swallows every hex digit after it: the C
  // of CLAIR would otherwise become part of \x89. The multiplication sign lies among the accented
  // capitals but is no letter. Shifting it like its neighbours would turn it into a division sign.
  const struct {
    const char* text;
    const char* lower;
  } cases[] = {
      {"Quorvel PRO 12", "quorvel pro 12"},
      {"\xC3\x89" "CLAIR \xC3\x80 LA CR\xC3\x88ME", "\xC3\xA9" "clair \xC3\xA0 la cr\xC3\xA8me"},
      {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"},  // Š Œ Ž Ÿ
      {"\xC3\x97 \xE2\x82\xAC \xCE\x91", "\xC3\x97 \xE2\x82\xAC \xCE\x91"},         // ×, €, Greek kept
      {"A\xFF" "B", "a\xFF" "b"},                                                  // a stray byte kept
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowerCaseText(c.text), c.lower) << c.text;
    EXPECT_TRUE(EqualsIgnoringCase(c.text, c.lower)) << c.text;
  }
  // A shorter text that matches as far as it goes is still unequal, and an accented letter equals
  // its other case but not the bare letter.
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } pairs[] = {{"Index", "iNDEX", true},
               {"Index", "Indexes", false},
               {"True", "Tru", false},
               {"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", true},
               {"\xC3\xA9", "e", false},
               {"\xFE", "\xFF", false},  // two malformed bytes differ
               {"\xFE", "\xFE", true}};
  for (const auto& p : pairs) EXPECT_EQ(EqualsIgnoringCase(p.a, p.b), p.equal) << p.a << " / " << p.b;
}

TEST(Helpers, ShowModalAndJumpTo) {
  // Both dialogs write to the same log, so it records the order of calls across the two. It is
  // held by reference and must outlive them.
  struct Dialog : IModalDialog {
    Dialog(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void ShowModal() override { log.push_back("show " + name); }
    void Unload() override { log.push_back("unload " + name); }
    std::string name;
    std::vector<std::string>& log;
  };
  std::vector<std::string> log;
  Dialog chronology("chronology", log), parties("parties", log);
  ShowModal(chronology);
  // The first dialog must be unloaded before the second is shown, as a modal dialog holds up its
  // caller until it closes.
  UnloadAndShowModal(chronology, parties);
  EXPECT_EQ(log, (std::vector<std::string>{"show chronology", "unload chronology", "show parties"}));
}

// Sets environment variables for one test and restores them.
class Environment {
 public:
  void Set(const char* name, const std::string& value) {
    Remember(name);
    ::setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Remember(name);
    ::unsetenv(name);
  }
  // A variable that did not exist before is removed again, not left behind as an empty one.
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  // Only the first call for a name stores anything. Folders sets XDG_CONFIG_HOME twice, and a
  // second store would put the test's own value back at the end.
  void Remember(const char* name) {
    if (saved_.count(name)) return;
    const char* v = std::getenv(name);
    // The value is copied at once, because the pointer from getenv may not stay valid after the
    // variable is changed.
    saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Helpers, Folders) {
  TempFolder home;
  // Declared after the folder and so destroyed before it: HOME is restored before the folder it
  // names goes away.
  Environment env;
  env.Set("HOME", home.Path());
  env.Unset("XDG_CONFIG_HOME");
  env.Unset("XDG_DATA_HOME");
  env.Unset("XDG_DESKTOP_DIR");
  FakeContext fake;

  EXPECT_EQ(ConfigFolder(), home / ".config/Quorvel/Pro");
  EXPECT_EQ(DataFolder(), home / ".local/share/Quorvel/Pro");
  EXPECT_EQ(LogsFolder(), home / ".local/share/Quorvel/Pro/Logs");
  EXPECT_EQ(DefaultDatabaseFolder(), home / ".local/share/Quorvel/Pro/Databases");
  env.Set("XDG_CONFIG_HOME", home / "cfg");
  // A relative path in an XDG variable counts as not set, so the data folder stays under HOME.
  env.Set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(ConfigFolder(), home / "cfg/Quorvel/Pro");
  EXPECT_EQ(DataFolder(), home / ".local/share/Quorvel/Pro");
  // Once the context names a data folder, the logs go below it, and its trailing slash is not
  // doubled.
  fake.context.DataFolder = "/srv/quorvel/";
  EXPECT_EQ(LogsFolder(), "/srv/quorvel/Logs");

  // The desktop: no desktop folder at all gives the home folder; then
  // ~/Desktop; then the user-dirs file; then the environment.
  EXPECT_EQ(DesktopFolder(), home.Path());
  std::filesystem::create_directory(home / "Desktop");
  EXPECT_EQ(DesktopFolder(), home / "Desktop");
  // The user-dirs file is looked for in the configuration folder, which XDG_CONFIG_HOME has moved
  // to cfg.
  std::filesystem::create_directories(home / "cfg");
  TempFolder::Put(home / "cfg/user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  // The entry wins over the Desktop folder that exists, has $HOME filled in, and is taken although
  // no Schreibtisch folder was made.
  EXPECT_EQ(DesktopFolder(), home / "Schreibtisch");
  env.Set("XDG_DESKTOP_DIR", "/mnt/desk");
  EXPECT_EQ(DesktopFolder(), "/mnt/desk");
}

// The program's own folders are made private, as the XDG Base Directory
// rules ask: the log names every bill read or written. Folders that stand
// are left as they are.
TEST(Helpers, TheProgramsOwnFoldersAreMadePrivate) {
  TempFolder home;
  Environment env;
  env.Set("HOME", home.Path());
  env.Unset("XDG_CONFIG_HOME");
  env.Unset("XDG_DATA_HOME");
  FakeContext fake;
  fake.context.LogPreference = [] { return true; };
  std::filesystem::create_directories(home / ".local");
  // Set outright, since the mode given at creation depends on the mask the tests were started
  // with.
  std::filesystem::permissions(home / ".local", std::filesystem::perms(0755));
  // Under this mask an ordinary new folder would get 0755, so 0700 below can only come from the
  // program's own choice. The mask belongs to the whole process, so the old one is put back before
  // anything is checked.
  const mode_t was = ::umask(022);
  // Writing the log makes the folders on the data side, and the next call those on the
  // configuration side.
  WriteLog("Begin Read Text Document - /bills/Smith.re1");
  EXPECT_FALSE(CreateFolders(ConfigFolder()).has_value());
  ::umask(was);
  const auto mode = [](const std::string& path) {
    // Masking with 07777 drops the file type and leaves the permission bits. A path that cannot be
    // examined gives -1, which equals no mode.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
  };
  EXPECT_EQ(mode(home / ".local"), 0755) << "a folder that stood";
  // The folders made on the way count too, not only the last one of each path.
  for (const std::string& folder : {home / ".local/share", home / ".local/share/Quorvel", DataFolder(), LogsFolder(),
                                   home / ".config", home / ".config/Quorvel", ConfigFolder()})
    EXPECT_EQ(mode(folder), 0700) << folder;
}

TEST(Helpers, TheProgramFolderIsFoundFromTheExecutable) {
  TempFolder root;
  namespace fs = std::filesystem;
  // An installed layout: bin/ and share/quorvel-pro/.
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/quorvel-pro/Templates");
  // There is no Templates folder in usr/bin, so the search goes on to the share folder next to it.
  EXPECT_EQ(ProgramFolderBeside(root / "usr/bin"), root / "usr/share/quorvel-pro");
  // A build tree: the templates beside the executable win.
  fs::create_directories(root / "build/Templates");
  EXPECT_EQ(ProgramFolderBeside(root / "build"), root / "build");
  EXPECT_EQ(ProgramFolderBeside(root / "build/"), root / "build");
  // Neither: the executable's folder.
  fs::create_directories(root / "elsewhere");
  EXPECT_EQ(ProgramFolderBeside(root / "elsewhere"), root / "elsewhere");
}

}  // namespace
}  // namespace qv
