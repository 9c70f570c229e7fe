// A colleague's window keeps the bill it read while others change what
// stands at its name and who may read and write it. Whatever the bill's
// owner does to its access meanwhile, the colleague's save never crashes,
// never writes a bill they may no longer write, and never gives the new
// content to a reader the owner took off; a safety copy that a third
// member's save writes where it stands is whole or torn (its first byte a
// NUL), never a mix that opens; and a save whose folder is moved as it runs
// says where the file went.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "model/entities/clsPROBill.h"
#include "files/mdFileIO.h"
#include "files/mdNamesWritten.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const User& kOwner = kUserB;
const User& kColleague = kUserA;
const User& kReviewer = kUserC;  // outside the team, given reading by the bill's access list
const User& kMember = kUserD;    // of the team, who may move files in the team's folder

/// A window of user's in a child process: it reads the bill at path as it
/// is made, and saves to it when told, answering its boxes and "saved"
/// where the save was made ("crashed" where the child ended by a signal).
class Window {
 public:
  Window(const User& user, std::string path, mode_t umask = 022) : path_(std::move(path)) {
    if (::pipe(go_) != 0 || ::pipe(said_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(go_[1]);
      ::close(said_[0]);
      // The other windows' ends, so that each sees its own end closed.
      for (const int end : Ends()) ::close(end);
      if (!Become(user, umask)) _exit(2);
      std::optional<FileIdentity> read = AsRead(path_);
      if (::write(said_[1], read ? "r" : "n", 1) != 1) _exit(3);
      std::string text;
      char buffer[4096];
      for (ssize_t n; (n = ::read(go_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
      FakeContext fake;
      const bool saved = WriteTextDocument(text, path_, false, "Your changes are still in this window.", &read);
      const std::string answer = Boxes(fake) + (saved ? "saved" : "");
      if (::write(said_[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(3);
      _exit(0);
    }
    ::close(go_[0]);
    ::close(said_[1]);
    Ends().push_back(go_[1]);
    Ends().push_back(said_[0]);
    char read = 0;
    read_ = ::read(said_[0], &read, 1) == 1 && read == 'r';
  }
  ~Window() {
    if (child_ > 0 && !saved_) {
      Close(go_[1]);
      Answer();
    }
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Read() const { return read_; }

  /// Saves text as the window that read the bill; what it said.
  std::string Save(const std::string& text) {
    saved_ = true;
    const bool sent = ::write(go_[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    Close(go_[1]);
    return sent ? Answer() : "not sent";
  }

 private:
  /// The ends of the windows' pipes that the test holds.
  static std::vector<int>& Ends() {
    static std::vector<int> ends;
    return ends;
  }
  static void Close(int end) {
    std::erase(Ends(), end);
    ::close(end);
  }

  std::string Answer() {
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(said_[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    Close(said_[0]);
    int status = 0;
    ::waitpid(child_, &status, 0);
    if (WIFSIGNALED(status)) return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    return answer;
  }

  std::string path_;
  int go_[2] = {-1, -1}, said_[2] = {-1, -1};
  pid_t child_ = -1;
  bool read_ = false, saved_ = false;
};

/// Every name in folder with its access and content, a line each: what a
/// refused save must leave as it was.
std::string Snapshot(const std::string& folder) {
  std::vector<std::string> lines;
  for (const auto& entry : fs::directory_iterator(folder))
    lines.push_back(entry.path().filename().string() + " " + Access(entry.path()) + " " + Contents(entry.path()));
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

void PutAs(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode) {
  TempFolder::Put(path, content);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void SetList(const std::string& path, const std::string& list) {
  ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0), 0);
}

/// The owner's save of text, which replaces the bill with a file of theirs.
void OwnersSave(const std::string& bill, const std::string& text) {
  EXPECT_EQ(AsUser(kOwner, [&] {
              FakeContext fake;
              return Boxes(fake) + (SaveAsRead(text, bill) ? "saved" : "not saved");
            }),
            "saved");
}

class SaveAfterAccessChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    folder_ = TeamFolder(dir_);
    ASSERT_FALSE(folder_.empty());
    ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
    bill_ = folder_ + "/Smith.re1";
    const std::string probe = folder_ + "/probe";
    TempFolder::Put(probe, "");
    if (::setxattr(probe.c_str(), "system.posix_acl_access", kColleaguesList.data(), kColleaguesList.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
    fs::remove(probe);
  }

  /// The folder emptied and the bill made anew, the owner's, holding "the
  /// bill", shared with the team by its group, or (byList) with the
  /// colleague alone by its access list.
  void MakeBill(bool byList, const std::string& list = {}) {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    TempFolder::Put(bill_, "the bill");
    ASSERT_EQ(::chown(bill_.c_str(), kB, byList ? kB : kTeam), 0);
    ASSERT_EQ(::chmod(bill_.c_str(), 0660), 0);
    if (byList) SetList(bill_, kColleaguesList);
    if (!list.empty()) SetList(bill_, list);
  }

  /// A file the member makes beside the bill, holding "the member's", moved
  /// by them onto the bill's name: "moved", or "not".
  std::string AMembersFileMovedOntoTheBill() const {
    return AsUser(kMember, [&] {
      const std::string theirs = folder_ + "/theirs";
      const int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      const bool put = fd >= 0 && ::write(fd, "the member's", 12) == 12;
      if (fd >= 0) ::close(fd);
      return std::string(put && ::rename(theirs.c_str(), bill_.c_str()) == 0 ? "moved" : "not");
    });
  }

  // The owner and the colleague read and write; the group (the owner's
  // own) nothing.
  const std::string kColleaguesList = AccessList(
      {{kUserObject, 6, kNobody}, {kNamedUser, 6, kA}, {kGroupObject, 0, kNobody}, {kMask, 6, kNobody},
       {kOther, 0, kNobody}});
  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string folder_, bill_;
};

// The owner takes the colleague's writing away (the bill's bits, the
// colleague's entry of its access list, or its group) after the
// colleague's window read it; then what stands at the name is the bill
// itself, a file of the owner's that their save put there (before or after
// the change), or nothing (the bill removed, or moved away by a member).
// The colleague's save is refused, saying that the owner changed who may
// write the bill, the program going on; nothing in the folder changes.
TEST_F(SaveAfterAccessChanges, AColleagueWhoMayNoLongerWriteTheBillIsRefused) {
  const struct Way {
    const char* what;
    bool byList;
    std::function<void(const std::string&)> narrow;
  } ways[] = {
      {"its bits", false, [](const std::string& path) { ASSERT_EQ(::chmod(path.c_str(), 0600), 0); }},
      {"the colleague's entry", true,
       [](const std::string& path) {
         SetList(path, AccessList({{kUserObject, 6, kNobody}, {kGroupObject, 0, kNobody}, {kOther, 0, kNobody}}));
       }},
      {"its group", false, [](const std::string& path) { ASSERT_EQ(::chown(path.c_str(), kB, kB), 0); }},
  };
  enum class Then { kNothing, kNarrowedThenReplaced, kReplacedThenNarrowed, kRemoved, kMovedAway };
  const struct {
    const char* what;
    Then then;
  } thens[] = {{"the bill itself at its name", Then::kNothing},
               {"the owner's save after the change", Then::kNarrowedThenReplaced},
               {"the change made to the file the owner's save put there", Then::kReplacedThenNarrowed},
               {"the bill removed", Then::kRemoved},
               {"the bill moved away by a member", Then::kMovedAway}};
  for (const Way& way : ways) {
    for (const auto& then : thens) {
      SCOPED_TRACE(std::string("the owner changed ") + way.what + "; then " + then.what);
      MakeBill(way.byList);
      Window window(kColleague, bill_);
      ASSERT_TRUE(window.Read());
      if (then.then != Then::kReplacedThenNarrowed) way.narrow(bill_);
      if (then.then == Then::kNarrowedThenReplaced || then.then == Then::kReplacedThenNarrowed)
        OwnersSave(bill_, "the owner's");
      if (then.then == Then::kReplacedThenNarrowed) way.narrow(bill_);
      if (then.then == Then::kRemoved) {
        ASSERT_EQ(::unlink(bill_.c_str()), 0);
      }
      if (then.then == Then::kMovedAway) {
        ASSERT_EQ(AsUser(kMember, [&] {
                    return std::string(::rename(bill_.c_str(), (folder_ + "/Moved.re1").c_str()) == 0 ? "moved" : "not");
                  }),
                  "moved");
      }
      const std::string before = Snapshot(folder_);
      const std::string said = window.Save("the colleague's");
      EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
      const bool gone = then.then == Then::kRemoved || then.then == Then::kMovedAway;
      EXPECT_NE(said.find(std::string("\r\n\r\nYou may no longer write Smith.re1: its owner, user 40002, has changed "
                                      "who may since you opened it") +
                          (gone ? ", and it no longer stands at its name (it was moved away or removed). Nothing was "
                                  "written."
                                : ". Smith.re1 itself is untouched.")),
                std::string::npos)
          << said;
      EXPECT_NE(said.find("Your changes are still in this window."), std::string::npos) << said;
      EXPECT_EQ(Snapshot(folder_), before);
    }
  }
}

/// The bill's access list as the tests make it: the owner, the team and
/// the reviewer (outside the team) reading.
std::string ReviewerReads() {
  return AccessList({{kUserObject, 6, kNobody},
                     {kNamedUser, 4, kC},
                     {kGroupObject, 6, kNobody},
                     {kMask, 6, kNobody},
                     {kOther, 0, kNobody}});
}

/// The same, the reviewer taken off.
std::string ReviewerTakenOff() {
  return AccessList({{kUserObject, 6, kNobody}, {kGroupObject, 6, kNobody}, {kOther, 0, kNobody}});
}

/// How the owner narrows the bill.
const struct OwnersChange {
  const char* what;
  std::function<bool(const std::string&)> make;  // as the owner
} kOwnersChanges[] = {
    {"its bits to the owner's alone", [](const std::string& path) { return ::chmod(path.c_str(), 0600) == 0; }},
    {"the reviewer taken off",
     [](const std::string& path) {
       const std::string list = ReviewerTakenOff();
       return ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
     }},
    {"its group to the owner's own", [](const std::string& path) { return ::chown(path.c_str(), -1, kB) == 0; }},
};

/// Makes the owner's change to the file at path, as its owner: of people,
/// those it took off (who read the file before it and not after it); none
/// where the owner could not make it (a file that is not theirs).
std::vector<const User*> TakeOff(const OwnersChange& change, const std::string& path,
                                 const std::vector<const User*>& people) {
  std::vector<std::string> could;
  for (const User* p : people) could.push_back(OpensAs(*p, path));
  std::vector<const User*> takenOff;
  if (AsUser(kOwner, [&] { return std::string(change.make(path) ? "y" : "n"); }) != "y") return takenOff;
  for (std::size_t p = 0; p < people.size(); ++p)
    if (could[p].find('r') != std::string::npos && OpensAs(*people[p], path).find('r') == std::string::npos)
      takenOff.push_back(people[p]);
  return takenOff;
}

// A reviewer outside the team reads the bill by its access list. The
// owner takes them off it after the colleague's window read the bill: on
// the bill itself before the owner's save replaces it, on the file their
// save put there, or on the bill that a member then moves away. The
// colleague's save is made, and the reviewer reads none of it; where the
// reviewer was not taken off, they read it as before.
TEST_F(SaveAfterAccessChanges, AReaderTakenOffNeverReadsALaterSave) {
  const std::string reviewerReads = ReviewerReads(), takenOff = ReviewerTakenOff();
  enum class Then { kTakenOffThenReplaced, kReplacedThenTakenOff, kTakenOffThenMovedAway, kReplacedOnly };
  const struct {
    const char* what;
    Then then;
    const char* reviewer;  // how the reviewer may open the bill after the colleague's save
  } cases[] = {{"taken off, then the owner's save", Then::kTakenOffThenReplaced, "-"},
               {"the owner's save, then taken off the file it put there", Then::kReplacedThenTakenOff, "-"},
               {"taken off, then the bill moved away by a member", Then::kTakenOffThenMovedAway, "-"},
               {"not taken off (the owner's save alone)", Then::kReplacedOnly, "r"}};
  for (const mode_t umask : {mode_t{022}, mode_t{077}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("the reviewer ") + c.what + ", the colleague's umask " + (umask == 022 ? "022" : "077"));
      MakeBill(false, reviewerReads);
      ASSERT_EQ(OpensAs(kReviewer, bill_), "r");
      Window window(kColleague, bill_, umask);
      ASSERT_TRUE(window.Read());
      switch (c.then) {
        case Then::kTakenOffThenReplaced:
          SetList(bill_, takenOff);
          OwnersSave(bill_, "the owner's");
          break;
        case Then::kReplacedThenTakenOff:
          OwnersSave(bill_, "the owner's");
          SetList(bill_, takenOff);
          break;
        case Then::kTakenOffThenMovedAway:
          SetList(bill_, takenOff);
          ASSERT_EQ(AsUser(kMember, [&] {
                      return std::string(::rename(bill_.c_str(), (folder_ + "/Moved.re1").c_str()) == 0 ? "moved"
                                                                                                          : "not");
                    }),
                    "moved");
          break;
        case Then::kReplacedOnly:
          OwnersSave(bill_, "the owner's");
          break;
      }
      // A bill moved away is made anew at its name, and the save says so.
      const std::string said = window.Save("the colleague's");
      if (c.then == Then::kTakenOffThenMovedAway) {
        EXPECT_TRUE(said.starts_with("File Saved|The file was saved anew at the following path:")) << said;
        EXPECT_NE(said.find("Smith.re1 was no longer at its name when you saved it: it had been moved to " + folder_ +
                            "/Moved.re1"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(said.ends_with("\nsaved")) << said;
      } else {
        EXPECT_EQ(said, "saved");
      }
      EXPECT_EQ(Contents(bill_), "the colleague's");
      EXPECT_EQ(OpensAs(kReviewer, bill_), c.reviewer);
      // The owner may write the bill; the team keeps what it had, but
      // where nothing stood at the bill's name (who the owner lets read it
      // now cannot be told), no more than a new file of the colleague's
      // there gives.
      EXPECT_EQ(OpensAs(kOwner, bill_), "rw");
      EXPECT_EQ(OpensAs(kMember, bill_),
                c.then != Then::kTakenOffThenMovedAway ? "rw" : umask == 022 ? "r" : "-");
      for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.path() != bill_ && entry.path().filename() != "Moved.re1")
          ADD_FAILURE() << "left: " << entry.path();
    }
  }
}

/// The names in folder (never following a link) that user may open for
/// reading, a line each: what they read of what a save made or left.
std::string WhatReadsIn(const User& user, const std::string& folder) {
  return AsUser(user, [&] {
    std::string readable;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) continue;
      ::close(fd);
      readable += fs::path(name).filename().string() + "\n";
    }
    return readable;
  });
}

// The bill, shared with the team and given to a reviewer by its access
// list, is open in the windows of two colleagues and then of a third. The
// owner saves it and then takes the reviewer off; then what stands at the
// bill's name when the second colleague saves is the first colleague's
// save, the owner's, a file a member moved there, or nothing (the bill
// moved away by a member). Every save is made, and the reviewer reads
// nothing of any of them, nor of anything left beside the bill; the third
// colleague's save after them keeps them off too.
TEST_F(SaveAfterAccessChanges, AReaderTakenOffReadsNoColleaguesSaveWhateverStandsAtTheName) {
  const std::string reviewerReads = ReviewerReads(), takenOff = ReviewerTakenOff();
  enum class There { kAColleaguesSave, kTheOwnersSave, AMembersFile, kNothing };
  const struct {
    const char* what;
    There there;
  } cases[] = {{"the first colleague's save", There::kAColleaguesSave},
               {"the owner's save", There::kTheOwnersSave},
               {"a member's file moved there", There::AMembersFile},
               {"nothing (the bill moved away by a member)", There::kNothing}};
  for (const mode_t umask : {mode_t{022}, mode_t{077}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("at the name: ") + c.what + ", umask " + (umask == 022 ? "022" : "077"));
      MakeBill(false, reviewerReads);
      ASSERT_EQ(OpensAs(kReviewer, bill_), "r");
      Window first(kColleague, bill_, umask), second(kColleague, bill_, umask), third(kMember, bill_, umask);
      ASSERT_TRUE(first.Read() && second.Read() && third.Read());
      OwnersSave(bill_, "the owner's");
      SetList(bill_, takenOff);
      ASSERT_EQ(OpensAs(kReviewer, bill_), "-");
      switch (c.there) {
        case There::kAColleaguesSave:
          EXPECT_EQ(first.Save("the first colleague's"), "saved");
          break;
        case There::kTheOwnersSave:
          break;
        case There::AMembersFile:
          ASSERT_EQ(AMembersFileMovedOntoTheBill(), "moved");
          break;
        case There::kNothing:
          ASSERT_EQ(AsUser(kMember, [&] {
                      return std::string(::rename(bill_.c_str(), (folder_ + "/Moved.re1").c_str()) == 0 ? "moved"
                                                                                                          : "not");
                    }),
                    "moved");
          break;
      }
      // Where no save of the bill stands at its name, the save says it made
      // the bill anew for the colleague and its owner alone.
      const std::string said = second.Save("the second colleague's");
      if (c.there == There::AMembersFile || c.there == There::kNothing) {
        EXPECT_TRUE(said.starts_with("File Saved|The file was saved anew at the following path:")) << said;
        EXPECT_NE(said.find(c.there == There::kNothing ? "the file you opened had been removed"
                                                        : "a file of user 40004's that is no save of it stood there"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("members of group 40100 and everyone else were given nothing of it"), std::string::npos)
            << said;
        EXPECT_TRUE(said.ends_with("\nsaved")) << said;
      } else {
        EXPECT_EQ(said, "saved");
      }
      EXPECT_EQ(Contents(bill_), "the second colleague's");
      EXPECT_EQ(WhatReadsIn(kReviewer, folder_), "");
      EXPECT_EQ(third.Save("the third colleague's"), "saved");
      EXPECT_EQ(Contents(bill_), "the third colleague's");
      EXPECT_EQ(WhatReadsIn(kReviewer, folder_), "");
      // The owner may still write what stands for their bill.
      EXPECT_EQ(OpensAs(kOwner, bill_), "rw");
    }
  }
}

/// What a notice says each of the tests' users but the administrator may do
/// with the file it was shown for, as WhoMay says it ("40001 rw, 40002 r,
/// 40003 -, 40004 -"): its sentence "Now … may read and write it, … may
/// read it, but … may not open it." read as a person reads it, the
/// colleague being "you": a user it names is given what it says of them, a
/// member of a group it names (and not named) what it says of the group,
/// anyone else what it says of everyone else, and nobody anything it does
/// not say. A user outside the team may open nothing in a folder that lets
/// only the team in (outsidersPass false).
std::string AsTheNoticeSaysIt(const std::string& notice, bool outsidersPass) {
  const auto now = notice.find(" Now ");
  if (now == std::string::npos) return "<no sentence of who may>";
  std::string sentence = notice.substr(now + 5, notice.find('.', now) - now - 5);
  if (const auto nobody = sentence.find(", and nobody else may open it"); nobody != std::string::npos)
    sentence.erase(nobody);
  std::map<std::string, std::string> said;  // "40001", "group 40100" or "everyone else": what they may do
  if (const auto but = sentence.find(", but "); but != std::string::npos) {
    std::string keptOut = sentence.substr(but + 6);
    sentence.erase(but);
    if (!keptOut.ends_with(" may not open it")) return "<not read: " + keptOut + ">";
    keptOut.erase(keptOut.size() - 16);
    for (std::size_t at; (at = keptOut.find(" and ")) != std::string::npos;) keptOut.replace(at, 5, ", ");
    for (std::size_t at = 0; at <= keptOut.size();) {
      const std::size_t stop = std::min(keptOut.find(", ", at), keptOut.size());
      const std::string one = keptOut.substr(at, stop - at);
      said[one.starts_with("user ") ? one.substr(5) : one.starts_with("members of ") ? one.substr(11) : one] = "-";
      at = stop + 2;
    }
  }
  for (std::size_t at; (at = sentence.find(", and ")) != std::string::npos;) sentence.replace(at, 6, ", ");
  for (std::size_t from = 0; from <= sentence.size();) {
    const std::size_t end = std::min(sentence.find(", ", from), sentence.size());
    const std::string clause = sentence.substr(from, end - from);
    from = end + 2;
    const auto may = clause.find(" may ");
    if (may == std::string::npos) return "<not read: " + clause + ">";
    const std::string what = clause.substr(may + 5);
    const std::string rights = what == "read and write it" ? "rw"
                               : what == "read it"         ? "r"
                               : what == "write it"        ? "w"
                                                           : "?";
    std::string who = clause.substr(0, may);
    if (who.starts_with("members of ")) {
      said[who.substr(11)] = rights;
      continue;
    }
    if (who == "everyone else") {
      said[who] = rights;
      continue;
    }
    for (std::size_t at = 0; at <= who.size();) {
      const std::size_t stop = std::min(who.find(" and ", at), who.size());
      const std::string one = who.substr(at, stop - at);
      said[one == "you" ? std::to_string(kColleague.uid) : one.starts_with("user ") ? one.substr(5) : one] = rights;
      at = stop + 5;
    }
  }
  std::string all;
  const std::string team = "group " + std::to_string(kTeam);
  for (const User* user : {&kUserA, &kUserB, &kUserC, &kUserD}) {
    const bool inTheTeam = std::find(user->groups.begin(), user->groups.end(), kTeam) != user->groups.end();
    std::string rights = "-";
    if (said.contains(std::to_string(user->uid))) rights = said[std::to_string(user->uid)];
    else if (inTheTeam && said.contains(team)) rights = said[team];
    else if (said.contains("everyone else")) rights = said["everyone else"];
    if (!inTheTeam && !outsidersPass) rights = "-";
    all += (all.empty() ? "" : ", ") + std::to_string(user->uid) + " " + rights;
  }
  return all;
}

// The bill, shared with the team by its group, is open in a colleague's
// window; then its owner removes it, its owner or a member moves it away,
// or a member moves a file of theirs onto its name. The colleague's save
// makes the bill anew at its name, and a notice says so in words that are
// true, every one: what became of the bill (where it went, where it was
// moved), and who may read and write it now, just as the platform lets
// each of the tests' users open it; in a team's folder that everyone else
// may pass through or not, with or without a default access list (one
// that gives the team reading, one that gives it all but keeps a member
// out), whatever the colleague's umask. Where another's save of the bill
// stands at its name (the owner's, a member's), the save is an ordinary
// one, and says nothing.
TEST_F(SaveAfterAccessChanges, ABillMadeAnewSaysWhatBecameOfItAndWhoMayOpenItNow) {
  enum class Then {
    kRemovedByItsOwner,
    kMovedByItsOwner,
    kMovedByAMember,
    kAMembersFileMovedOnto,
    kTheOwnersSave,
    kAMembersSave
  };
  const struct {
    const char* what;
    Then then;
  } thens[] = {{"the bill removed by its owner", Then::kRemovedByItsOwner},
               {"the bill moved away by its owner", Then::kMovedByItsOwner},
               {"the bill moved away by a member", Then::kMovedByAMember},
               {"a member's file moved onto the bill's name", Then::kAMembersFileMovedOnto},
               {"the owner's save", Then::kTheOwnersSave},
               {"a member's save", Then::kAMembersSave}};
  enum class Default { kNone, kTheTeamReads, kAMemberKeptOut };
  const struct {
    const char* what;
    Default list;
  } defaults[] = {{"no default access list", Default::kNone},
                  {"a default list by which the team reads", Default::kTheTeamReads},
                  {"a default list by which the team reads and writes, but for the member", Default::kAMemberKeptOut}};
  const std::string ownersFolder = folder_ + "/Old bills", ownersMoved = ownersFolder + "/Smith.re1",
                    membersMoved = folder_ + "/Moved.re1";
  for (const mode_t folderMode : {mode_t{02775}, mode_t{02770}}) {
    for (const auto& d : defaults) {
      for (const mode_t umask : {mode_t{007}, mode_t{022}, mode_t{077}}) {
        for (const auto& then : thens) {
          // The umask changes what a new file there gets only where the
          // folder has no default list, and the words only where the bill
          // still stands elsewhere; who moved it, or whose save stands at
          // its name, changes neither.
          const bool moved = then.then == Then::kMovedByItsOwner || then.then == Then::kMovedByAMember;
          if (umask != 022 && (d.list != Default::kNone || then.then != Then::kMovedByAMember)) continue;
          if (d.list != Default::kNone && then.then != Then::kMovedByAMember && then.then != Then::kRemovedByItsOwner &&
              then.then != Then::kAMembersFileMovedOnto)
            continue;
          char mode[8];
          std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(folderMode));
          SCOPED_TRACE(std::string(then.what) + "; a folder " + mode + ", " + d.what + ", the colleague's umask 0" +
                       std::to_string(umask >> 6 & 7) + std::to_string(umask >> 3 & 7) + std::to_string(umask & 7));
          ASSERT_EQ(::chmod(folder_.c_str(), folderMode), 0);
          (void)::removexattr(folder_.c_str(), "system.posix_acl_default");
          if (d.list != Default::kNone) {
            const std::string list =
                d.list == Default::kTheTeamReads
                    ? AccessList({{kUserObject, 7, kNobody}, {kGroupObject, 5, kNobody}, {kOther, 0, kNobody}})
                    : AccessList({{kUserObject, 7, kNobody},
                                  {kNamedUser, 0, kD},
                                  {kGroupObject, 7, kNobody},
                                  {kMask, 7, kNobody},
                                  {kOther, 0, kNobody}});
            ASSERT_EQ(::setxattr(folder_.c_str(), "system.posix_acl_default", list.data(), list.size(), 0), 0);
          }
          // The bill as MakeBill makes it, whatever the folder gives a new
          // file: the team reads and writes it by its group.
          MakeBill(false);
          ASSERT_TRUE(::removexattr(bill_.c_str(), "system.posix_acl_access") == 0 || errno == ENODATA);
          ASSERT_EQ(::chmod(bill_.c_str(), 0660), 0);
          Window window(kColleague, bill_, umask);
          ASSERT_TRUE(window.Read());
          std::string whoMayBefore;
          switch (then.then) {
            case Then::kRemovedByItsOwner:
              ASSERT_EQ(AsUser(kOwner, [&] { return std::string(::unlink(bill_.c_str()) == 0 ? "removed" : "not"); }),
                        "removed");
              break;
            case Then::kMovedByItsOwner:
              ASSERT_EQ(AsUser(kOwner, [&] {
                          const bool moved = ::mkdir(ownersFolder.c_str(), 0770) == 0 &&
                                             ::rename(bill_.c_str(), ownersMoved.c_str()) == 0;
                          return std::string(moved ? "moved" : "not");
                        }),
                        "moved");
              break;
            case Then::kMovedByAMember:
              ASSERT_EQ(AsUser(kMember, [&] {
                          return std::string(::rename(bill_.c_str(), membersMoved.c_str()) == 0 ? "moved" : "not");
                        }),
                        "moved");
              break;
            case Then::kAMembersFileMovedOnto:
              ASSERT_EQ(AMembersFileMovedOntoTheBill(), "moved");
              break;
            case Then::kTheOwnersSave:
              OwnersSave(bill_, "the owner's");
              whoMayBefore = WhoMay(bill_);
              break;
            case Then::kAMembersSave: {
              Window members(kMember, bill_);
              ASSERT_TRUE(members.Read());
              EXPECT_EQ(members.Save("the member's"), "saved");
              whoMayBefore = WhoMay(bill_);
              break;
            }
          }
          const std::string said = window.Save("the colleague's");
          EXPECT_EQ(Contents(bill_), "the colleague's");
          if (then.then == Then::kTheOwnersSave || then.then == Then::kAMembersSave) {
            EXPECT_EQ(said, "saved");
            EXPECT_EQ(WhoMay(bill_), whoMayBefore);
            continue;
          }
          // What became of the bill.
          std::string what;
          switch (then.then) {
            case Then::kRemovedByItsOwner:
              what = "the file you opened had been removed (or replaced by another, which was then removed or moved "
                     "away). Your save made it anew there.";
              break;
            case Then::kMovedByItsOwner:
              what = "it had been moved to " + ownersMoved + ", which keeps what it held before. Your save made it "
                     "anew there.";
              break;
            case Then::kMovedByAMember:
              what = "it had been moved to " + membersMoved + ", which keeps what it held before. Your save made it "
                     "anew there.";
              break;
            default:
              what = "a file of user 40004's that is no save of it stood there instead. Your save made it anew "
                     "there, in place of that file.";
              break;
          }
          // Who may read and write it now: the colleague, and the owner as
          // the bill gave them (named where the team is given less); the
          // team no more than the bill gave it, nor than a new file of the
          // colleague's there (where the bill still stands elsewhere: else
          // who the owner lets read it cannot be told, and the team is given
          // nothing), and a member that new file keeps out kept out;
          // everyone else nothing, as the bill gave them.
          const int team = !moved                               ? 0
                           : d.list == Default::kTheTeamReads   ? 4
                           : d.list == Default::kAMemberKeptOut ? 6
                           : umask == 007                       ? 6
                           : umask == 022                       ? 4
                                                                : 0;
          std::string who = team == 6 ? "you may read and write it" : "you and user 40002 may read and write it";
          if (team == 6)
            who += std::string(", and members of group 40100 may read and write it") +
                   (d.list == Default::kAMemberKeptOut ? ", but user 40004 may not open it." : ".");
          if (team == 4) who += ", and members of group 40100 may read it.";
          // The colleague's own now, whoever else it gives something.
          if (team != 0) who += " It is your file now, and user 40002 can no longer change who may read it.";
          if (team == 0)
            who += std::string(", and nobody else may open it: members of group 40100 and everyone else were given "
                               "nothing of it") +
                   (moved ? "" : ", since who user 40002 lets read it now cannot be told") +
                   ". It is your file now, and user 40002 can no longer change who may read it: to share it again, "
                   "give those who should have it access to it.";
          EXPECT_EQ(said, "File Saved|The file was saved anew at the following path:\r\n\r\n" + bill_ +
                              "\r\n\r\nSmith.re1 was no longer at its name when you saved it: " + what + " Now " +
                              who + "\nsaved");
          // Just as the platform lets each open it.
          EXPECT_EQ(WhoMay(bill_), AsTheNoticeSaysIt(said, (folderMode & 05) != 0)) << said;
          // The bill moved away keeps what it held.
          if (then.then == Then::kMovedByItsOwner) {
            EXPECT_EQ(Contents(ownersMoved), "the bill");
          }
          if (then.then == Then::kMovedByAMember) {
            EXPECT_EQ(Contents(membersMoved), "the bill");
          }
        }
      }
    }
  }
}

/// A window of user's whose save stops at its nth step (any step the file
/// routines' test seam is asked for) while the test does what it will
/// (then), and goes on after: it reads the bill at path as it is made,
/// and saves text (the colleague's, where none is given) when told.
class SteppedWindow {
 public:
  /// (failsAfter: every write and every restore after the step fails, as
  /// a drive that fails from then on.)
  SteppedWindow(const User& user, std::string path, int nth, bool failsAfter = false,
                const std::string& text = "the colleague's")
      : path_(std::move(path)) {
    if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(toChild_[1]);
      ::close(fromChild_[0]);
      if (!Become(user)) _exit(2);
      std::optional<FileIdentity> read = AsRead(path_);
      if (::write(fromChild_[1], read ? "r" : "n", 1) != 1) _exit(3);
      char c = 0;
      if (::read(toChild_[0], &c, 1) != 1) _exit(3);
      int steps = 0;
      SetFileFaultHook([&](std::string_view step, const std::string&) {
        char d = 0;
        if (++steps == nth && (::write(fromChild_[1], "x", 1) != 1 || ::read(toChild_[0], &d, 1) != 1)) _exit(4);
        return failsAfter && steps > nth && (step == "write" || step == "restore") ? EIO : 0;
      });
      FakeContext fake;
      const bool saved = WriteTextDocument(text, path_, false, "Your changes are still in this window.", &read);
      SetFileFaultHook(nullptr);
      const std::string answer = Boxes(fake) + (saved ? "saved" : "") + (steps >= nth ? "" : "|no such step");
      if (::write(fromChild_[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(3);
      _exit(0);
    }
    ::close(toChild_[0]);
    ::close(fromChild_[1]);
    char c = 0;
    read_ = ::read(fromChild_[0], &c, 1) == 1 && c == 'r';
  }
  ~SteppedWindow() {
    if (toChild_[1] >= 0) ::close(toChild_[1]);
    if (fromChild_[0] >= 0) ::close(fromChild_[0]);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  SteppedWindow(const SteppedWindow&) = delete;
  SteppedWindow& operator=(const SteppedWindow&) = delete;

  bool Read() const { return read_; }

  /// Saves, doing then at the step; what the window said, and whether the
  /// step came.
  std::string Save(const std::function<void()>& then, bool& stepped) {
    stepped = false;
    if (::write(toChild_[1], "g", 1) != 1) return "not sent";
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fromChild_[0], buffer, sizeof buffer)) > 0;) {
      std::string got(buffer, static_cast<std::size_t>(n));
      if (!stepped && answer.empty() && got.front() == 'x') {
        stepped = true;
        got.erase(0, 1);
        then();
        if (::write(toChild_[1], "d", 1) != 1) return "not sent";
      }
      answer += got;
    }
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    if (WIFSIGNALED(status)) return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    return answer;
  }

 private:
  std::string path_;
  int toChild_[2] = {-1, -1}, fromChild_[2] = {-1, -1};
  pid_t child_ = -1;
  bool read_ = false;
};

// The owner narrows the bill (its bits to their own alone, the reviewer
// taken off its list, or its group to their own) at each step of a
// colleague's save: one written where the bill stands, and one that makes
// the bill anew where the owner's save replaced it or a member moved it
// away. The save is made, or refused saying why; it is never undone while
// the bill is whole, never said to have damaged it; and whoever the change
// took off reads nothing of it, at the bill's name or beside it.
TEST_F(SaveAfterAccessChanges, TheOwnersChangeAtAnyStepOfAColleaguesSaveHolds) {
  const std::string reviewerReads = ReviewerReads();
  enum class Save { kWhereItStands, kAnewOverTheOwners, kAnewWhereMovedAway };
  const struct {
    const char* what;
    Save save;
  } saves[] = {{"written where the bill stands", Save::kWhereItStands},
               {"made anew where the owner's save replaced the bill", Save::kAnewOverTheOwners},
               {"made anew where a member moved the bill away", Save::kAnewWhereMovedAway}};
  const User* people[] = {&kColleague, &kReviewer, &kMember};
  const std::string moved = folder_ + "/Moved.re1";
  for (const auto& save : saves) {
    for (const OwnersChange& change : kOwnersChanges) {
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(std::string("a save ") + save.what + "; the owner changed " + change.what + " at its step " +
                     std::to_string(nth));
        MakeBill(false, reviewerReads);
        SteppedWindow window(kColleague, bill_, nth);
        ASSERT_TRUE(window.Read());
        if (save.save == Save::kAnewOverTheOwners) {
          OwnersSave(bill_, "the owner's");
          SetList(bill_, reviewerReads);
        }
        if (save.save == Save::kAnewWhereMovedAway) {
          ASSERT_EQ(AsUser(kMember, [&] {
                      return std::string(::rename(bill_.c_str(), moved.c_str()) == 0 ? "moved" : "not");
                    }),
                    "moved");
        }
        const std::string before = Contents(bill_);
        // Whom the change takes off: those who read the bill before it and
        // not after it (the owner may change only a file of their own).
        std::vector<const User*> takenOff;
        bool stepped = false;
        const std::string said = window.Save(
            [&] {
              const std::string at = save.save == Save::kAnewWhereMovedAway ? moved : bill_;
              takenOff = TakeOff(change, at, {std::begin(people), std::end(people)});
            },
            stepped);
        if (said.ends_with("|no such step")) break;
        ASSERT_TRUE(stepped) << said;
        EXPECT_EQ(said.find("crashed"), std::string::npos) << said;
        EXPECT_EQ(said.find("may be damaged"), std::string::npos) << said;
        const std::string now = Contents(bill_);
        if (said.ends_with("saved")) {
          EXPECT_EQ(now, "the colleague's");
        } else {
          EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
          EXPECT_EQ(now, before);
        }
        for (const User* p : takenOff) {
          // A bill made anew where the bill was moved away is the
          // colleague's own file, which a change made to the bill after it
          // took the name cannot take from them; a change made before
          // refuses the save. (Where the owner's save stood at the name, a
          // change once the new file had it could not be made: the file
          // there was the colleague's.)
          if (p == &kColleague && said.ends_with("saved") && save.save == Save::kAnewWhereMovedAway) continue;
          EXPECT_EQ(WhatReadsIn(*p, folder_), "") << "user " << p->uid << " was taken off; " << said;
        }
      }
    }
  }
}

// A colleague's save written where the bill stands that fails after the
// owner narrowed the bill, its earlier content not to be written back
// either (the drive fails every write from then on), leaves its safety
// copy beside the bill, holding the bill's earlier content: the copy gives
// nobody the change took off anything, whatever step the change came at.
TEST_F(SaveAfterAccessChanges, ACopyLeftByASaveThatFailedAfterTheOwnersChangeGivesThoseTakenOffNothing) {
  const std::string reviewerReads = ReviewerReads();
  const User* others[] = {&kReviewer, &kMember};
  int leftBeside = 0;
  for (const OwnersChange& change : kOwnersChanges) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string("the owner changed ") + change.what + " at step " + std::to_string(nth));
      MakeBill(false, reviewerReads);
      SteppedWindow window(kColleague, bill_, nth, true);
      ASSERT_TRUE(window.Read());
      std::vector<const User*> takenOff;
      bool stepped = false;
      const std::string said = window.Save(
          [&] {
            takenOff = TakeOff(change, bill_, {std::begin(others), std::end(others)});
          },
          stepped);
      if (said.ends_with("|no such step")) break;
      ASSERT_TRUE(stepped) << said;
      EXPECT_EQ(said.find("crashed"), std::string::npos) << said;
      if (said.find("its earlier content is kept in " + bill_ + "a") != std::string::npos) ++leftBeside;
      for (const User* p : takenOff)
        EXPECT_EQ(WhatReadsIn(*p, folder_), "") << "user " << p->uid << " was taken off; " << said;
    }
  }
  EXPECT_GT(leftBeside, 0) << "no save left its copy beside the bill";
}

/// Every name in folder with its content, a line each: what shows whether a
/// save wrote anything there (its access aside).
std::string WhatIsWritten(const std::string& folder) {
  std::vector<std::string> lines;
  for (const auto& entry : fs::directory_iterator(folder))
    lines.push_back(entry.path().filename().string() + " " + Contents(entry.path()));
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// A colleague's save written where the bill stands is cut short once the
// bill is torn (its first byte a NUL): the bill's earlier content stays
// whole in a copy of the colleague's beside it, given what the bill gave.
// The owner then takes a reader off the bill (the reviewer, or another
// member, by its access list), and the next save, whose window read the
// bill before all this, is cut short too, at each of its steps in turn:
// the colleague's own, the owner's, or the other member's. Once that save
// has begun to write its content, whoever the change took off the bill
// reads nothing beside it either, as the platform answers them.
TEST_F(SaveAfterAccessChanges, ACopyKeptBesideATornBillGivesNoMoreThanTheBillAsItStands) {
  const std::string copy = bill_ + "a";
  const User* people[] = {&kColleague, &kReviewer, &kMember};
  const OwnersChange changes[] = {
      kOwnersChanges[1],
      {"a member taken off",
       [](const std::string& path) {
         const std::string list = AccessList({{kUserObject, 6, kNobody}, {kNamedUser, 4, kC},
                                              {kNamedUser, 0, kD}, {kGroupObject, 6, kNobody},
                                              {kMask, 6, kNobody}, {kOther, 0, kNobody}});
         return ::setxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
       }},
  };
  const struct {
    const char* who;
    const User* user;
  } savers[] = {{"the colleague", &kColleague}, {"the owner", &kOwner}, {"another member", &kMember}};
  int written = 0;
  for (const OwnersChange& change : changes) {
    for (const auto& saver : savers) {
      for (int nth = 1;; ++nth) {
        SCOPED_TRACE(std::string("the owner changed ") + change.what + "; " + saver.who + "'s save cut short at step " +
                     std::to_string(nth));
        MakeBill(false, ReviewerReads());
        std::vector<const User*> takenOff;
        const std::string said = InWindow(
            *saver.user,
            [&](const std::function<void()>& opened) {
              std::optional<FileIdentity> read = AsRead(bill_);
              opened();
              FakeContext fake;
              int steps = 0;
              SetFileFaultHook([&](std::string_view, const std::string&) {
                if (++steps == nth) ::raise(SIGKILL);
                return 0;
              });
              const bool saved = WriteTextDocument(std::string(saver.who) + "'s save", bill_, false, {}, &read);
              SetFileFaultHook(nullptr);
              return Boxes(fake) + (saved ? "saved" : "not saved") + "|no such step";
            },
            [&] {
              const ChildRun torn = InChild([&] {
                if (!Become(kColleague)) return std::string("could not become the user");
                int writes = 0;
                SetFileFaultHook([&](std::string_view step, const std::string& path) {
                  if (step == "write" && path == bill_ && ++writes == 2) ::raise(SIGKILL);
                  return 0;
                });
                FakeContext fake;
                return Boxes(fake) + (SaveAsRead("the colleague's first", bill_, false) ? "saved" : "not saved");
              });
              ASSERT_TRUE(WIFSIGNALED(torn.status)) << torn.answer;
              ASSERT_EQ(Contents(bill_).substr(0, 1), std::string(1, '\0'));
              ASSERT_EQ(Contents(copy), "the bill");
              takenOff = TakeOff(change, bill_, {std::begin(people), std::end(people)});
            });
        if (said.ends_with("|no such step")) break;
        EXPECT_NE(said.find("crashed (signal 9)"), std::string::npos) << said;
        ASSERT_FALSE(takenOff.empty());
        // Whether the save had begun to write its content (into the bill,
        // or into the new file that was to replace it).
        const std::string now = WhatIsWritten(folder_);
        if (now.find("'s save") == std::string::npos) continue;
        ++written;
        for (const User* p : takenOff)
          EXPECT_EQ(WhatReadsIn(*p, folder_), "") << "user " << p->uid << " was taken off; " << said << "\n" << now;
      }
    }
  }
  EXPECT_GT(written, 0) << "no save began to write before it was cut short";
}

// In a team's folder where only a file's owner may replace it, a
// colleague's window read the bill before its owner saved it (their save
// replaced the file): the colleague's save says that the owner saved the
// bill since, that nothing was written, and how to see the owner's save;
// never that anybody remove the bill. Where a member moved another file of
// the owner's onto the bill's name (a folder that lets the team rename
// files), the save says the bill no longer stands at its name; it says the
// owner changed who may write only where they did. Where the bill was
// removed, the box asks nobody to let the colleague write it.
TEST_F(SaveAfterAccessChanges, AColleaguesRefusedSaveSaysWhatHappened) {
  // 1. The owner's save, in a sticky folder.
  {
    SCOPED_TRACE("the owner's save since, in a sticky folder");
    ASSERT_EQ(::chmod(folder_.c_str(), 03775), 0);
    MakeBill(false);
    Window window(kColleague, bill_);
    ASSERT_TRUE(window.Read());
    OwnersSave(bill_, "the owner's");
    const std::string said = window.Save("the colleague's");
    EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
    EXPECT_NE(said.find("user 40002 saved Smith.re1 since you opened it, and this folder lets only user 40002 or an "
                        "administrator replace that save. Nothing was written. To see user 40002's save, open "
                        "Smith.re1 again."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("Your changes are still in this window."), std::string::npos) << said;
    EXPECT_EQ(said.find("to remove"), std::string::npos) << said;
    EXPECT_EQ(Contents(bill_), "the owner's");
    ASSERT_EQ(::chmod(folder_.c_str(), 02775), 0);
  }
  // 2. Another file of the owner's moved onto the bill's name by a member.
  {
    SCOPED_TRACE("another file of the owner's moved onto the bill's name");
    MakeBill(false);
    const std::string shared = folder_ + "/shared.txt";
    PutAs(shared, "the owner's notes", kB, kB, 0644);
    const struct timespec long_ago[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, shared.c_str(), long_ago, 0), 0);
    Window window(kColleague, bill_);
    ASSERT_TRUE(window.Read());
    ASSERT_EQ(AsUser(kMember,
                     [&] { return std::string(::rename(shared.c_str(), bill_.c_str()) == 0 ? "moved" : "not"); }),
              "moved");
    const std::string said = window.Save("the colleague's");
    EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
    EXPECT_NE(said.find("Smith.re1 no longer stands at its name: a file of user 40002's that is no save of "
                        "Smith.re1 since you opened it stands there now. Nothing was written."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("has changed who may"), std::string::npos) << said;
    EXPECT_EQ(Contents(bill_), "the owner's notes");
  }
  // 3. The bill narrowed and then removed.
  {
    SCOPED_TRACE("the bill narrowed, then removed");
    MakeBill(false);
    Window window(kColleague, bill_);
    ASSERT_TRUE(window.Read());
    ASSERT_EQ(::chmod(bill_.c_str(), 0600), 0);
    ASSERT_EQ(::unlink(bill_.c_str()), 0);
    const std::string said = window.Save("the colleague's");
    EXPECT_NE(said.find("it no longer stands at its name (it was moved away or removed). Nothing was written."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("to let you write it"), std::string::npos) << said;
  }
}

/// A bill of the given length whose notes say text, filled with letter.
std::string BillSaying(const std::string& text, char letter, std::size_t length) {
  const std::string start = "<qmrbill><notes>" + text, end = "</notes></qmrbill>";
  return start + std::string(length - start.size() - end.size(), letter) + end;
}

// In a team's folder where only a file's owner may remove it, the
// colleague's save written where the bill stands is cut short once the
// bill is whole and before its safety copy is removed; a third member's
// save, which may not remove that copy, writes the bill's content into it
// where it stands, and fails at each of its writes (at the start, half way
// or at the end of each), or is cut short at each of its steps. The copy
// is then the earlier content whole, the bill's content whole, or torn
// (its first byte a NUL), never a mix of the two (the two of one length,
// so that a mix would read as a bill); and the owner's open of the bill
// asks whether to open it beside a copy only where the copy is whole.
TEST(SaveIntoAnothersCopy, TheCopyIsWholeOrTornAndNeverOfferedAsAMix) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = StickyTeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  const std::string bill = folder + "/Smith.re1", copy = bill + "a";
  const std::string earlier = BillSaying("the earlier content", 'e', 3000),
                    colleagues = BillSaying("the colleague's save", 'c', 3000),
                    thirds = BillSaying("the third member's save", 't', 3000);
  const auto makeTheCut = [&] {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    TempFolder::Put(bill, earlier);
    ASSERT_EQ(::chown(bill.c_str(), kB, kTeam), 0);
    ASSERT_EQ(::chmod(bill.c_str(), 0660), 0);
    // The colleague's save, ended as it was to remove its copy.
    const ChildRun run = InChild([&] {
      if (!Become(kColleague)) return std::string("could not become the user");
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        if (step == "remove" && path == copy) ::raise(SIGKILL);
        return 0;
      });
      FakeContext fake;
      return std::string(SaveAsRead(colleagues, bill) ? "saved" : "refused");
    });
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.answer;
    ASSERT_EQ(Contents(bill), colleagues);
    ASSERT_EQ(Contents(copy), earlier);
  };
  // The third member's save: its nth step at the copy, of the step's name
  // (any, where empty), fails or ends the process.
  const auto thirdsSave = [&](const std::string& stepOf, int nth, bool kill) {
    return InChild([&] {
             if (!Become(kMember)) return std::string("could not become the user");
             int seen = 0;
             SetFileFaultHook([&](std::string_view step, const std::string& path) {
               if (path != copy || (!stepOf.empty() && step != stepOf) || ++seen != nth) return 0;
               if (kill) ::raise(SIGKILL);
               return EIO;
             });
             FakeContext fake;
             return Boxes(fake) + (SaveAsRead(thirds, bill) ? "saved" : "refused");
           }).answer;
  };
  const auto ownersOpen = [&] {
    return AsUser(kOwner, [&] {
      FakeContext fake;
      clsPROBill opened;
      const BillLoadResult result = opened.LoadXML(bill);
      if (result && !result.SaveCutShort) return std::string("opens");
      return std::string(result ? "asks: " : "refuses: ") + result.Reason;
    });
  };
  const auto check = [&](const std::string& how) {
    SCOPED_TRACE(how);
    const std::string now = Contents(copy), itself = Contents(bill);
    const auto torn = [](const std::string& text) { return !text.empty() && text.front() == '\0'; };
    const bool whole = now == earlier || now == colleagues;
    EXPECT_TRUE(whole || now == "<none>" || now.empty() || torn(now))
        << "the copy is a mix of " << now.size() << " bytes: " << now.substr(0, 60);
    EXPECT_TRUE(itself == colleagues || itself == thirds || (torn(itself) && whole))
        << "the bill holds " << itself.size() << " bytes: " << itself.substr(0, 60);
    const std::string opened = ownersOpen();
    if (torn(itself)) {
      EXPECT_TRUE(opened.starts_with("refuses: A save of this bill was cut short")) << opened;
    } else if (whole && now != itself) {
      EXPECT_TRUE(opened.starts_with("asks: ")) << opened;
    } else {
      EXPECT_EQ(opened, "opens");
    }
  };
  for (int nth = 1; nth <= 3; ++nth) {
    makeTheCut();
    const std::string said = thirdsSave("write", nth, false);
    EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
    check("the third member's write " + std::to_string(nth) + " of the copy fails half way");
  }
  for (int nth = 1;; ++nth) {
    makeTheCut();
    const std::string said = thirdsSave({}, nth, true);
    check("the third member's save cut short at its step " + std::to_string(nth) + " at the copy");
    if (said.ends_with("saved") || nth > 20) break;
  }
}

// A member who may rename the folders above the bill's moves the bill's
// folder's parent away, and puts a folder of their own at its name, at each
// step of a save: the save, made in the bill's folder (now elsewhere), is
// never said as a bare "saved": it says where the file it wrote is now, and
// what stands at the path and who put it there. So for a window's save, a
// Save As, a CL1 file and a backup.
TEST(SaveWhileAFolderAboveIsExchanged, TheSaveSaysWhereTheFileWent) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string team = TeamFolder(dir);  // drwxrwxr-x root:team: the member may rename in it
  ASSERT_FALSE(team.empty());
  const std::string office = team + "/office", moved = team + "/moved", bills = office + "/bills";
  enum class Writer { kSave, kSaveAs, kCL1, kBackup };
  const struct {
    const char* what;
    Writer writer;
    const char* name;
  } writers[] = {{"a window's save", Writer::kSave, "Smith.re1"},
                 {"Save As", Writer::kSaveAs, "New.re1"},
                 {"a CL1 file", Writer::kCL1, "Claim.cl1"},
                 {"a backup", Writer::kBackup, "Smith-backup.re1"}};
  for (const auto& w : writers) {
    for (int at = 1;; ++at) {
      SCOPED_TRACE(std::string(w.what) + ", the folder above exchanged at step " + std::to_string(at));
      fs::remove_all(office);
      fs::remove_all(moved);
      fs::create_directories(bills);
      for (const std::string& f : {office, bills}) {
        ASSERT_EQ(::chown(f.c_str(), 0, kTeam), 0);
        ASSERT_EQ(::chmod(f.c_str(), 02775), 0);
      }
      PutAs(bills + "/Smith.re1", "the bill", kB, kTeam, 0660);
      int exchange[2], done[2];
      ASSERT_EQ(::pipe(exchange), 0);
      ASSERT_EQ(::pipe(done), 0);
      const pid_t saver = ::fork();
      ASSERT_GE(saver, 0);
      if (saver == 0) {
        if (!Become(kOwner)) _exit(2);
        std::optional<FileIdentity> read = AsRead(bills + "/Smith.re1");
        int steps = 0;
        SetFileFaultHook([&](std::string_view, const std::string&) {
          char c = 0;
          if (++steps == at && (::write(exchange[1], "x", 1) != 1 || ::read(done[0], &c, 1) != 1)) _exit(4);
          return 0;
        });
        FakeContext fake;
        const std::string path = bills + "/" + w.name;
        bool saved = false;
        switch (w.writer) {
          case Writer::kSave: saved = WriteTextDocument("the text", path, false, {}, &read); break;
          case Writer::kSaveAs: {
            std::optional<FileIdentity> none;
            saved = WriteTextDocument("the text", path, false, {}, &none);
            break;
          }
          case Writer::kCL1: saved = WriteTextDocument("the text", path, false); break;
          case Writer::kBackup: saved = WriteBackupDocument("the text", path, read); break;
        }
        const std::string answer = Boxes(fake) + (saved ? "saved" : "") + (steps >= at ? "" : "|no such step");
        if (::write(exchange[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) _exit(3);
        _exit(0);
      }
      ::close(exchange[1]);
      ::close(done[0]);
      std::string answer;
      char buffer[4096];
      bool exchanged = false;
      for (ssize_t n; (n = ::read(exchange[0], buffer, sizeof buffer)) > 0;) {
        std::string got(buffer, static_cast<std::size_t>(n));
        if (!exchanged && got.front() == 'x') {
          // The member's exchange: the folder above moved away, a folder of
          // theirs in its place.
          exchanged = true;
          got.erase(0, 1);
          EXPECT_EQ(AsUser(kMember, [&] {
                      return std::string(::rename(office.c_str(), moved.c_str()) == 0 && ::mkdir(office.c_str(), 0755) == 0
                                             ? "exchanged"
                                             : "not");
                    }),
                    "exchanged");
          EXPECT_EQ(::write(done[1], "d", 1), 1);
        }
        answer += got;
      }
      ::close(exchange[0]);
      ::close(done[1]);
      int status = 0;
      ::waitpid(saver, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      if (answer.ends_with("|no such step")) break;
      ASSERT_TRUE(exchanged) << answer;
      const std::string now = moved + "/bills/" + w.name;
      if (answer.ends_with("saved")) {
        EXPECT_TRUE(answer.starts_with("File Saved|The file was saved, but the folder it was saved in is no longer "
                                       "at the following path:\r\n\r\n" +
                                       bills + "\r\n\r\n"))
            << answer;
        EXPECT_NE(answer.find("nothing stands at that path now, and " + office + " is a folder of user 40004's"),
                  std::string::npos)
            << answer;
        EXPECT_NE(answer.find("What was written is now at " + now + "."), std::string::npos) << answer;
        EXPECT_EQ(Contents(now), "the text");
      } else {
        // Refused as it began: nothing was written, and the box names the
        // path.
        EXPECT_TRUE(answer.starts_with("File Not Saved|")) << answer;
        EXPECT_EQ(Contents(now), w.writer == Writer::kSave ? "the bill" : "<none>");
      }
      EXPECT_EQ(fs::exists(office + "/" + w.name), false);
      if (HasFailure()) return;
    }
  }
}

// In a folder with the sticky bit owned by another user than the file in
// the way, a refusal names everyone who may remove that file: its owner,
// the folder's owner and an administrator.
TEST(ARefusalInAStickyFolder, NamesEveryoneWhoMayRemoveWhatStandsInTheWay) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = StickyTeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::chown(folder.c_str(), kC, kTeam), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 03775), 0);
  PutAs(folder + "/New.re1", "the member's", kD, kTeam, 0666);
  const std::string said = AsUser(kOwner, [&] {
    FakeContext fake;
    std::optional<FileIdentity> none;
    const bool saved = WriteTextDocument("the owner's", folder + "/New.re1", false, {}, &none);
    return Boxes(fake) + (saved ? "saved" : "");
  });
  EXPECT_NE(said.find("New.re1 is a file of user 40004's, which this folder lets only user 40004, the folder's owner "
                      "user 40003, or an administrator remove or replace. Nothing was written. Please ask user "
                      "40004, the folder's owner user 40003, or an administrator to remove New.re1, or save under "
                      "another name."),
            std::string::npos)
      << said;
  EXPECT_EQ(Contents(folder + "/New.re1"), "the member's");
}

// A look at what stands at a name that fails for another reason than that
// nothing stands there (the folder no longer lets the user look into it,
// as a drive that fails may say) refuses, saying so; it is never taken for
// a name that a new file may take.
TEST(LookAtTheName, ALookThatFailsRefusesAndIsNeverTakenForNothingThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
  TempFolder dir(TempFolder::MemoryBacked());
  const std::string folder = TeamFolder(dir);
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::chown(folder.c_str(), kA, kTeam), 0);
  PutAs(folder + "/Smith.re1", "the bill", kA, kTeam, 0660);
  const std::string said = AsUser(kColleague, [&] {
    fileio::Place place;
    if (fileio::FindPlace(folder + "/Smith.re1", place)) return std::string("not found");
    if (::chmod(folder.c_str(), 0600) != 0) return std::string("not changed");
    const fileio::AtTheName at = fileio::LookAtTheName({place, fileio::NameFor::kFile, folder + "/Smith.re1"});
    const auto refused = fileio::RefusalIn(at);
    if (!refused) return std::string("not refused");
    return std::to_string(refused->number) + " " + refused->description;
  });
  EXPECT_EQ(said, std::to_string(EACCES) + " " + std::generic_category().message(EACCES) +
                      ": what stands at Smith.re1 could not be looked at, so nothing was written.");
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  EXPECT_EQ(Contents(folder + "/Smith.re1"), "the bill");
}

// The owner narrows the bill (its bits to their own alone, the reviewer
// taken off its list, or its group to their own) at each step of their own
// save, which replaces the bill with a new file given all that the bill
// has: a change made to the bill as the new file takes its name narrows
// the new file too. The save is made, or refused saying why; it is never
// said to have damaged the bill; and whoever the change took off reads
// nothing of it, at the bill's name or beside it.
TEST_F(SaveAfterAccessChanges, TheOwnersChangeAtAnyStepOfTheirOwnSaveHolds) {
  const std::string reviewerReads = ReviewerReads();
  const User* people[] = {&kColleague, &kReviewer, &kMember};
  for (const OwnersChange& change : kOwnersChanges) {
    // Whom the change takes off: those who read the bill before it and not
    // after it, as the bill is made.
    std::vector<const User*> takenOff;
    {
      MakeBill(false, reviewerReads);
      takenOff = TakeOff(change, bill_, {std::begin(people), std::end(people)});
      ASSERT_FALSE(takenOff.empty()) << change.what << " took nobody off";
    }
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string("the owner changed ") + change.what + " at step " + std::to_string(nth) +
                   " of their own save");
      MakeBill(false, reviewerReads);
      SteppedWindow window(kOwner, bill_, nth, false, "the owner's");
      ASSERT_TRUE(window.Read());
      bool stepped = false;
      const std::string said = window.Save(
          [&] {
            EXPECT_EQ(AsUser(kOwner, [&] { return std::string(change.make(bill_) ? "y" : "n"); }), "y");
          },
          stepped);
      if (said.ends_with("|no such step")) break;
      ASSERT_TRUE(stepped) << said;
      EXPECT_EQ(said.find("crashed"), std::string::npos) << said;
      EXPECT_EQ(said.find("may be damaged"), std::string::npos) << said;
      if (said.ends_with("saved")) {
        EXPECT_EQ(Contents(bill_), "the owner's");
      } else {
        EXPECT_TRUE(said.starts_with("File Not Saved|")) << said;
        EXPECT_EQ(Contents(bill_), "the bill");
      }
      for (const User* p : takenOff)
        EXPECT_EQ(WhatReadsIn(*p, folder_), "") << "user " << p->uid << " was taken off; " << said;
    }
  }
}

// The owner narrows their bill (its bits to their own alone) after their
// save locked it and before its new file takes the name: the new file has
// the change the moment it has the name, not only once it is looked at
// again after.
TEST_F(SaveAfterAccessChanges, TheOwnersChangeAsTheirSaveBeginsIsInTheNewFileAsItTakesTheName) {
  MakeBill(false);
  ASSERT_EQ(::chmod(bill_.c_str(), 0664), 0);
  const std::string bill = bill_;
  const std::string said = AsUser(kOwner, [&] {
    std::optional<FileIdentity> read = AsRead(bill);
    // What the new file gives at the first step after it took the name.
    std::string atTheName = "never looked at";
    SetFileFaultHook([&](std::string_view step, const std::string&) {
      if (step == "create") (void)::chmod(bill.c_str(), 0600);
      struct stat st {};
      if (atTheName == "never looked at" && read && ::lstat(bill.c_str(), &st) == 0 && st.st_ino != read->inode)
        atTheName = std::to_string(st.st_mode & 0777);
      return 0;
    });
    FakeContext fake;
    const bool saved = WriteTextDocument("the owner's", bill, false, {}, &read);
    SetFileFaultHook(nullptr);
    return Boxes(fake) + (saved ? "saved, " : "not saved, ") + atTheName;
  });
  EXPECT_EQ(said, "saved, " + std::to_string(0600));
  EXPECT_EQ(Contents(bill_), "the owner's");
  EXPECT_EQ(OpensAs(kMember, bill_), "-");
}

}  // namespace
}  // namespace qv
