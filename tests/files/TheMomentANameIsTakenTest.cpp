// What a file that a write makes gives at the very moment it takes its name,
// not only once the write is done: people who watch the folder and try to
// open the name the instant it is taken open nothing that no guard gives
// them, whatever the write (a Save As, a document, a backup, a colleague's
// save that makes the bill anew); a file moved onto the name after the
// judge looked at what stood there is judged itself before the name is
// taken; and a file at the name that the judge could not hold leaves the
// new file private.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/mdFileAccess.h"
#include "files/mdFileIO.h"
#include "files/mdFileIOInternals.h"
#include "files/mdNamesWritten.h"
#include "files/mdTemporaryFiles.h"
#include "services/mdTextDocumentHandling.h"
#include "support/FakeServices.h"
#include "support/OtherUsers.h"
#include "support/SaveAsRead.h"
#include "support/TempFolder.h"
#include "word/mdExportCopyTemplate.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const User& kWriter = kUserB;
const User& kColleague = kUserA;  // of the team, whose files stand at the names
const User& kOutsider = kUserC;
const User& kMember = kUserD;  // of the team, who may replace any file in its folder

void PutAs(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode) {
  TempFolder::Put(path, content);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

/// The number of the file at path (never following a link), 0 where
/// nothing is there.
ino_t FileNumberAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

/// A child process of the test's, to which it sends messages and which
/// answers them, each a text ended by a NUL: body runs in it, given the end
/// it reads the test's messages from and the one it answers on, and the
/// child ends once body returns. The child ends, too, once the test closes
/// its ends (the next message is then none).
class Child {
 public:
  explicit Child(const std::function<void(int in, int out)>& body) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0) return;
    if (::pipe(fromChild) != 0) {
      ::close(toChild[0]);
      ::close(toChild[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      // The ends the test holds to its other children.
      for (const int end : Ends()) ::close(end);
      body(toChild[0], fromChild[1]);
      _exit(0);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    to_ = toChild[1];
    from_ = fromChild[0];
    Ends().push_back(to_);
    Ends().push_back(from_);
  }
  ~Child() {
    for (int* end : {&to_, &from_}) {
      std::erase(Ends(), *end);
      if (*end >= 0) ::close(*end);
    }
    if (pid_ <= 0) return;
    // Given a while to end, as a child that is stuck is not to stop the tests.
    int status = 0;
    for (int waited = 0; ::waitpid(pid_, &status, WNOHANG) == 0; ++waited) {
      if (waited == 2000) ::kill(pid_, SIGKILL);
      ::usleep(10000);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  /// Sends the message; what the child answers, none where it answered
  /// nothing within a while.
  std::optional<std::string> Ask(const std::string& message) {
    if (!Tell(message)) return std::nullopt;
    return Answer();
  }

  /// Sends the message, to be answered later (Answer): false where it
  /// could not.
  bool Tell(const std::string& message) { return pid_ > 0 && Send(to_, message); }

  /// What the child answers, none where it answered nothing within a
  /// while.
  std::optional<std::string> Answer() { return Next(from_, std::chrono::seconds(20)); }

  /// The next message at in, none where none came within allowed (or the
  /// other end was closed).
  static std::optional<std::string> Next(int in, std::chrono::milliseconds allowed = std::chrono::hours(1)) {
    std::string message;
    for (char c = 0;;) {
      pollfd p{in, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(allowed.count())) <= 0 || ::read(in, &c, 1) != 1) return std::nullopt;
      if (c == '\0') return message;
      message += c;
    }
  }

  /// Sends the message at out: false where it could not.
  static bool Send(int out, const std::string& message) {
    const std::string all = message + '\0';
    for (std::size_t done = 0; done < all.size();) {
      const ssize_t n = ::write(out, all.data() + done, all.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

 private:
  /// The ends that the test holds to its children.
  static std::vector<int>& Ends() {
    static std::vector<int> ends;
    return ends;
  }

  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
};

/// The whole of what the file open as fd holds, from its start.
std::string HeldBy(int fd) {
  std::string bytes;
  char buffer[65536];
  for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

/// What a watcher saw of the name during a write.
struct Watched {
  bool sawItTaken = false;  // the folder told of the name, and another file than before had it then
  std::string opened;       // what they opened, a line each: "read: " and what they read, or "opened for writing"
};

/// Someone who watches the folder for the name, in a child process acting
/// as them, during each write the test tells them of: each time the folder
/// tells of the name (a file renamed or made there, its access changed, a
/// file there written and closed) they try at once, again and again for a
/// short while, to open what has the name for reading (reading it all) and
/// for writing. They tell only what they managed to open (never the file
/// that had the name as the write began), so that a busy machine may keep
/// them from opening what they might, but never has them tell of what they
/// could not open. Once they have tried the file that took the name, they
/// say so with a byte on looked, for a writer who waits for that (see
/// WaitForTheWatchers). Told the write is done, they try the name once
/// more, as the write left it.
class Watcher {
 public:
  Watcher(const User& user, const std::string& folder, const std::string& name, int looked)
      : child_([&](int in, int out) { Watch(user, folder, name, looked, in, out); }) {
    watching_ = child_.Ask("watch") == "watching";
  }

  /// Whether they watch the folder.
  bool Watching() const { return watching_; }

  /// From now on, until Done, a write is made: earlier is the file at the
  /// name as it begins (0: none). False where they did not hear.
  bool Begin(ino_t earlier) { return child_.Ask("begin " + std::to_string(earlier)) == "begun"; }

  /// The write is done: they try the name once more (see Saw).
  void Done() { told_ = child_.Tell("done"); }

  /// What they saw of the write, once it was done.
  Watched Saw() {
    Watched watched;
    const auto told = told_ ? child_.Answer() : std::nullopt;
    if (!told || !told->starts_with("saw ")) {
      watched.opened = "<the watcher told nothing>";
      return watched;
    }
    watched.sawItTaken = told->compare(4, 4, "yes\n") == 0;
    watched.opened = told->substr(told->find('\n') + 1);
    return watched;
  }

 private:
  /// The watch, in the child.
  static void Watch(const User& user, const std::string& folder, const std::string& name, int looked, int in,
                    int out) {
    if (Child::Next(in) != "watch") return;
    if (!Become(user)) {
      Child::Send(out, "could not become the user");
      return;
    }
    const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const uint32_t told = IN_MOVED_TO | IN_CREATE | IN_ATTRIB | IN_CLOSE_WRITE;
    if (events < 0 || ::inotify_add_watch(events, folder.c_str(), told) < 0) {
      Child::Send(out, "could not watch the folder: " + std::string(std::strerror(errno)));
      return;
    }
    if (!Child::Send(out, "watching")) return;
    const std::string path = folder + "/" + name;
    ino_t earlier = 0;
    bool writing = false, saw = false, said = false;
    std::set<std::string> opened;
    // Whether the folder told of the name since it was last asked.
    const auto toldOfTheName = [&] {
      alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
      bool named = false;
      for (ssize_t n; (n = ::read(events, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
          if (event->len > 0 && name == event->name) named = true;
          at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
      return named;
    };
    // Tries to open what has the name, again and again for a short while;
    // whether another file than earlier had it meanwhile.
    const auto tryToOpen = [&] {
      bool another = false;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
      for (int tries = 0; tries < 100 || std::chrono::steady_clock::now() < until; ++tries) {
        const ino_t there = FileNumberAt(path);
        another = another || (there != 0 && there != earlier);
        for (const int flags : {O_RDONLY, O_WRONLY}) {
          const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
          if (fd < 0) continue;
          struct stat st {};
          if (::fstat(fd, &st) == 0 && st.st_ino != earlier)
            opened.insert(flags == O_RDONLY ? "read: " + HeldBy(fd) : std::string("opened for writing"));
          ::close(fd);
        }
      }
      return another;
    };
    const auto atTheName = [&] {
      if (!toldOfTheName() || !writing) return;
      saw = tryToOpen() || saw;
      if (saw && !said) said = ::write(looked, "l", 1) == 1;
    };
    for (;;) {
      pollfd p[2] = {{events, POLLIN, 0}, {in, POLLIN, 0}};
      if (::poll(p, 2, -1) < 0 && errno != EINTR) return;
      atTheName();
      if (p[1].revents == 0) continue;
      const auto message = Child::Next(in);
      if (!message) return;
      if (message->starts_with("begin ")) {
        // What the folder told before the write is not of it.
        (void)toldOfTheName();
        earlier = static_cast<ino_t>(std::stoull(message->substr(6)));
        writing = true;
        saw = said = false;
        opened.clear();
        if (!Child::Send(out, "begun")) return;
      } else if (*message == "done") {
        atTheName();
        writing = false;
        // As the write left it.
        (void)tryToOpen();
        std::string all = saw ? "saw yes\n" : "saw no\n";
        for (const std::string& line : opened) all += line + "\n";
        if (!Child::Send(out, all)) return;
      }
    }
  }

  Child child_;
  bool watching_ = false, told_ = false;
};

/// The writer's side of a watch, while it stands (in the writer's
/// process): once the name is taken by another file than earlier (the one
/// that had it as the write began, 0 for none), at the first step of the
/// file routines after that (a step of their test seam, or a question of
/// who a person is, as a file's access is looked at again), it waits (a
/// while at most) until each of watchers watchers has tried what took the
/// name, so that what the file gives at that moment, before anything that
/// looks at it again may narrow it, is what they meet. A write whose
/// routines take no step between is not waited for.
class WaitForTheWatchers {
 public:
  WaitForTheWatchers(const std::string& target, ino_t earlier, int looked, int watchers) {
    const auto atAStep = [=, waited = std::make_shared<bool>(false)] {
      const ino_t there = *waited ? 0 : FileNumberAt(target);
      if (there == 0 || there == earlier) return;
      *waited = true;
      for (int heard = 0; heard < watchers; ++heard) {
        pollfd p{looked, POLLIN, 0};
        char c = 0;
        if (::poll(&p, 1, 2000) <= 0 || ::read(looked, &c, 1) != 1) break;
      }
    };
    SetFileFaultHook([=](std::string_view, const std::string&) {
      atAStep();
      return 0;
    });
    SetUserGroupsHookForTesting([=](uid_t uid) {
      atAStep();
      return GroupsOfTestUser(uid);
    });
  }
  ~WaitForTheWatchers() {
    SetFileFaultHook(nullptr);
    SetUserGroupsHookForTesting(GroupsOfTestUser);
  }
  WaitForTheWatchers(const WaitForTheWatchers&) = delete;
  WaitForTheWatchers& operator=(const WaitForTheWatchers&) = delete;
};

/// The writes of the tests, each as the program makes it, by the writer.
enum class Write {
  kSaveAs,          // a bill read from the writer's own folder, saved under the name
  kDocument,        // the notes exported into the folder (the template copied, then put in place)
  kBackup,          // a backup of a bill never saved
  kColleaguesSave,  // a save of the bill at the name, read before the write
};

class TheMomentANameIsTaken : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs the superuser";
    folder_ = TeamFolder(dir_);  // drwxrwxr-x root:team, no sticky bit: a file there may be replaced by the team
    ASSERT_FALSE(folder_.empty());
    const std::string probe = folder_ + "/probe";
    TempFolder::Put(probe, "");
    const std::string list = AccessList({{kUserObject, 6, kNobody},
                                         {kNamedUser, 4, kC},
                                         {kGroupObject, 0, kNobody},
                                         {kMask, 4, kNobody},
                                         {kOther, 0, kNobody}});
    if (::setxattr(probe.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
      GTEST_SKIP() << "the file system keeps no access lists";
    fs::remove(probe);
    // The program's folder, with the notes' template; and the writer's own
    // folder, with a bill of theirs.
    fs::create_directories(dir_ / "program/Templates");
    TempFolder::Put(dir_ / "program/Templates/Notes.docx", kTemplate);
    for (const std::string& p : {dir_ / "program", dir_ / "program/Templates"}) ::chmod(p.c_str(), 0755);
    ::chmod((dir_ / "program/Templates/Notes.docx").c_str(), 0644);
    fs::create_directory(dir_ / "writers");
    ASSERT_EQ(::chown((dir_ / "writers").c_str(), kB, kB), 0);
    PutAs(dir_ / "writers/Smith.re1", "the writer's bill", kB, kB, 0600);
  }

  /// Writes as the program makes the write, in this process (a child acting
  /// as the writer): the boxes shown, and "written" where it was made.
  /// read is what the writer read before (a Save As's bill, the bill a
  /// colleague saves).
  std::string WriteNow(Write write, const std::string& target, std::optional<FileIdentity>& read) const {
    FakeContext fake;
    fake.context.ProgramFolder = dir_ / "program";
    bool made = false;
    switch (write) {
      case Write::kSaveAs:
      case Write::kColleaguesSave:
        made = WriteTextDocument(kText, target, false, {}, &read);
        break;
      case Write::kDocument:
        if (const auto copy = CopyTemplate("Notes", fs::path(target).stem().string(), folder_))
          made = PutDocumentInPlace(*copy).has_value();
        break;
      case Write::kBackup:
        made = WriteBackupDocument(kText, target, std::nullopt);
        break;
    }
    return Boxes(fake) + (made ? "written" : "");
  }

  /// What the writer reads before the write.
  std::optional<FileIdentity> ReadBefore(Write write, const std::string& target) const {
    if (write == Write::kSaveAs) return AsRead(dir_ / "writers/Smith.re1");
    if (write == Write::kColleaguesSave) return AsRead(target);
    return std::nullopt;
  }

  static constexpr const char* kText = "the writer's text";
  static constexpr const char* kTemplate = "the notes' template";
  TempFolder dir_{TempFolder::MemoryBacked()};
  std::string folder_;
};

// The writer's write, each time in a team's folder that lets the team
// replace any file in it (or, where said, only a file's owner), watched by
// an outsider and by a member of the team: the instant the name is taken,
// and whenever its access changes, each tries to open it. Where every
// guard of the new file gives them nothing (a Save As or a document over a
// colleague's private file, a backup over the writer's own private file, a
// colleague's save that makes the bill anew in place of a member's private
// file, or where its owner removed it; a Save As over the writer's own
// file that everyone may read, which the save replaces with a file given
// all it has, where a new file of theirs there is private, by their umask
// or by the folder's default access list), neither opens anything, at any
// moment; where it is a file new to its name that everyone may read, both
// read it, and read it whole. Each is written ten times over, to give the
// watchers many chances.
TEST_F(TheMomentANameIsTaken, NobodyWatchingOpensWhatNoGuardGivesThem) {
  const auto aColleaguesPrivateFile = [](const std::string& target) {
    PutAs(target, "the colleague's", kColleague.uid, kTeam, 0600);
  };
  const auto theWritersOwnFile = [](const std::string& target) {
    PutAs(target, "the writer's own", kB, kB, 0644);
  };
  const struct Case {
    const char* what;
    Write write;
    const char* name;
    std::function<void(const std::string& target)> before;     // as the folder is made ready
    std::function<void(const std::string& target)> meanwhile;  // once the writer read what it reads
    bool theyRead;  // whether the watchers may read what is written
    bool ownersOnly = false;        // the folder lets only a file's owner replace it (the sticky bit)
    mode_t umask = 022;             // the writer's
    bool privateByDefault = false;  // the folder's default access list gives a new file there to nobody else
  } cases[] = {
      {"a Save As over a colleague's private file", Write::kSaveAs, "Copy.re1", aColleaguesPrivateFile, nullptr, false},
      {"a document over a colleague's private file", Write::kDocument, "12 - Notes.docx", aColleaguesPrivateFile,
       nullptr, false},
      {"a backup over the writer's own private file", Write::kBackup, "Backup.re1",
       [](const std::string& target) { PutAs(target, "the writer's earlier backup", kB, kB, 0600); }, nullptr,
       false},
      {"a colleague's save that makes the bill anew in place of a member's private file", Write::kColleaguesSave,
       "Smith.re1", [](const std::string& target) { PutAs(target, "the bill", kColleague.uid, kTeam, 0660); },
       [](const std::string& target) {
         const std::string theirs = fs::path(target).parent_path() / "theirs";
         PutAs(theirs, "the member's", kMember.uid, kMember.uid, 0600);
         ASSERT_EQ(::rename(theirs.c_str(), target.c_str()), 0);
       },
       false},
      {"a colleague's save that makes the bill anew where its owner removed it", Write::kColleaguesSave, "Smith.re1",
       [](const std::string& target) { PutAs(target, "the bill", kColleague.uid, kTeam, 0660); },
       [](const std::string& target) { ASSERT_EQ(::unlink(target.c_str()), 0); }, false},
      {"a Save As at a name nothing has, which everyone may read", Write::kSaveAs, "Fresh.re1", nullptr, nullptr,
       true},
      {"a Save As over the writer's own file that everyone may read, in a folder where only a file's owner may "
       "replace it, a new file of theirs there private by their umask",
       Write::kSaveAs, "Copy.re1", theWritersOwnFile, nullptr, false, true, 077},
      {"a Save As over the writer's own file that everyone may read, in a folder where only a file's owner may "
       "replace it, a new file of theirs there private by the folder's default access list",
       Write::kSaveAs, "Copy.re1", theWritersOwnFile, nullptr, false, true, 022, true},
  };
  constexpr int kTimes = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(folder_.c_str(), c.ownersOnly ? 03775 : 0775), 0);
    ASSERT_TRUE(::removexattr(folder_.c_str(), fileio::kDefaultAccessListName) == 0 || errno == ENODATA);
    if (c.privateByDefault) {
      const std::string list =
          AccessList({{kUserObject, 7, kNobody}, {kGroupObject, 0, kNobody}, {kOther, 0, kNobody}});
      ASSERT_EQ(::setxattr(folder_.c_str(), fileio::kDefaultAccessListName, list.data(), list.size(), 0), 0);
    }
    const std::string target = folder_ + "/" + c.name;
    const std::string content = c.write == Write::kDocument ? kTemplate : kText;
    // The writer, and the watchers, each in a child of their own for the
    // ten writes.
    int looked[2];
    ASSERT_EQ(::pipe(looked), 0);
    Child writer([&](int in, int out) {
      ::close(looked[1]);
      if (Child::Next(in) != "become" || !Child::Send(out, Become(kWriter, c.umask) ? "became" : "could not")) return;
      std::optional<FileIdentity> read;
      for (std::optional<std::string> message; (message = Child::Next(in));) {
        if (*message == "read") {
          read = ReadBefore(c.write, target);
          if (!Child::Send(out, "read")) return;
        } else if (*message == "write") {
          // Nothing the watchers said of an earlier write is of this one.
          for (pollfd p{looked[0], POLLIN, 0}; ::poll(&p, 1, 0) > 0;) {
            char l = 0;
            if (::read(looked[0], &l, 1) != 1) break;
          }
          std::string answer;
          {
            const WaitForTheWatchers waiting(target, FileNumberAt(target), looked[0], 2);
            answer = WriteNow(c.write, target, read);
          }
          if (!Child::Send(out, answer)) return;
        }
      }
    });
    ::close(looked[0]);
    ASSERT_EQ(writer.Ask("become"), "became");
    Watcher outsider(kOutsider, folder_, c.name, looked[1]), member(kMember, folder_, c.name, looked[1]);
    ::close(looked[1]);
    ASSERT_TRUE(outsider.Watching() && member.Watching());
    for (int time = 1; time <= kTimes; ++time) {
      SCOPED_TRACE("time " + std::to_string(time));
      for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
      if (c.before) c.before(target);
      ASSERT_EQ(writer.Ask("read"), "read");
      if (c.meanwhile) c.meanwhile(target);
      const ino_t earlier = FileNumberAt(target);
      ASSERT_TRUE(outsider.Begin(earlier) && member.Begin(earlier));
      const auto written = writer.Ask("write");
      outsider.Done();
      member.Done();
      const Watched watched[] = {outsider.Saw(), member.Saw()};
      ASSERT_TRUE(written && written->ends_with("written")) << written.value_or("<the writer told nothing>");
      EXPECT_EQ(Contents(target), content);
      for (const Watched& w : watched) {
        const char* who = &w == &watched[0] ? "the outsider" : "the member";
        EXPECT_TRUE(w.sawItTaken) << who << " was never told of the name as it was taken";
        EXPECT_EQ(w.opened, c.theyRead ? "read: " + content + "\n" : std::string())
            << who << " opened what took the name (once the write was done: " << AccessSaid(target) << ")";
      }
      if (HasFailure()) return;
    }
  }
}

// After the judge looked at what stands at the name (the writer's own file,
// which everyone may read) and opened it, a colleague's file is moved onto
// the name by someone who may change the folder's names: as the judge
// looks (a document, a Save As), or as the new file, given its access, is
// to take the name (a Save As). What took the name is judged itself before
// the name is taken: the colleague's private file is replaced by a file
// that gives the outsider and the member nothing, as it gave them; one that
// nobody may write is never replaced by a Save As, which is refused saying
// so, and stays as it was.
TEST_F(TheMomentANameIsTaken, AFileMovedOntoTheNameAfterTheJudgeLookedIsJudgedItself) {
  const struct {
    const char* what;
    Write write;
    const char* name;
    const char* after;  // a step at the name that comes first (a document's is looked at before its copy is made too)
    const char* step;   // at which the colleague's file is moved onto the name
    mode_t theirs;      // the colleague's file's bits
    bool written;
  } cases[] = {
      {"a document, the colleague's private file moved there as the judge looks", Write::kDocument, "12 - Notes.docx",
       "rename", "look", 0600, true},
      {"a Save As, the colleague's private file moved there as the judge looks", Write::kSaveAs, "Copy.re1", nullptr,
       "look", 0600, true},
      {"a Save As, the colleague's private file moved there as the new file is to take the name", Write::kSaveAs,
       "Copy.re1", nullptr, "rename", 0600, true},
      {"a Save As, the colleague's file that nobody may write moved there as the judge looks", Write::kSaveAs,
       "Copy.re1", nullptr, "look", 0444, false},
      {"a Save As, the colleague's file that nobody may write moved there as the new file is to take the name",
       Write::kSaveAs, "Copy.re1", nullptr, "rename", 0444, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    const std::string target = folder_ + "/" + c.name, theirs = folder_ + "/theirs";
    PutAs(target, "the writer's own", kB, kB, 0644);
    PutAs(theirs, "the colleague's", kColleague.uid, kTeam, c.theirs);
    const std::string said = AsUser(kWriter, [&] {
      std::optional<FileIdentity> read = ReadBefore(c.write, target);
      bool moved = false, came = c.after == nullptr;
      SetFileFaultHook([&](std::string_view step, const std::string& path) {
        if (path != target || moved) return 0;
        if (came && step == c.step) moved = ::rename(theirs.c_str(), target.c_str()) == 0;
        came = came || step == c.after;
        return 0;
      });
      const std::string answer = WriteNow(c.write, target, read);
      SetFileFaultHook(nullptr);
      return std::string(moved ? "moved|" : "not moved|") + answer;
    });
    ASSERT_TRUE(said.starts_with("moved|")) << said;
    EXPECT_FALSE(fs::exists(theirs));
    if (c.written) {
      EXPECT_EQ(said, "moved|written");
      EXPECT_EQ(Contents(target), c.write == Write::kDocument ? kTemplate : kText);
      EXPECT_EQ(OpensAs(kOutsider, target), "-") << AccessSaid(target);
      EXPECT_EQ(OpensAs(kMember, target), "-") << AccessSaid(target);
    } else {
      EXPECT_TRUE(said.starts_with("moved|File Not Saved|")) << said;
      EXPECT_NE(said.find("Copy.re1 is a file of user 40001's that nobody may write. Nothing was written."),
                std::string::npos)
          << said;
      EXPECT_EQ(Contents(target), "the colleague's");
      EXPECT_EQ(AccessSaid(target), "40001:40100 0444");
    }
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path() != target) ADD_FAILURE() << "left: " << entry.path();
  }
}

/// Whether the file open as fd has an access list.
bool HasAccessList(int fd) { return ::fgetxattr(fd, fileio::kAccessListName, nullptr, 0) >= 0; }

// A plain file stands at the name, which the judge could not hold (its
// verdict holds no file of it), so that what it gives cannot be read: a
// file that is to replace it, made private, is left private (0600, no
// access list) as it is given its access, and when its guards are looked at
// again, whatever else guards it: what any new file there gets (the
// folder's default access list, where the file system keeps one, and a
// umask that lets everyone read), the bill it stands for, or both.
TEST(AFileTheJudgeCouldNotHold, LeavesWhatReplacesItPrivate) {
  TempFolder dir;
  const std::string folder = dir / "folder", there = folder + "/there", bill = folder + "/bill";
  fs::create_directory(folder);
  ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
  const std::string defaults = AccessList({{kUserObject, 7, kNobody},
                                           {kNamedUser, 7, kC},
                                           {kGroupObject, 7, kNobody},
                                           {kMask, 7, kNobody},
                                           {kOther, 5, kNobody}});
  (void)::setxattr(folder.c_str(), fileio::kDefaultAccessListName, defaults.data(), defaults.size(), 0);
  TempFolder::Put(there, "what stands there");
  TempFolder::Put(bill, "the bill");
  ASSERT_EQ(::chmod(there.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(bill.c_str(), 0644), 0);
  struct stat st {};
  ASSERT_EQ(::lstat(there.c_str(), &st), 0);
  const fileio::verdict::Replace judged{fileio::NewAccess::kNoMoreThanThere, st, nullptr};
  const fileio::verdict::Replace judgedForTheBill{fileio::NewAccess::kOfTheFileKnown, st, nullptr};
  std::string bytes;
  FileIdentity known;
  ASSERT_EQ(ReadWholeFile(bill, bytes, &known), std::nullopt);
  const fileio::Descriptor billOpen(::open(bill.c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(billOpen.get(), 0);
  const fileio::Folder held{Hold(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), folder};
  ASSERT_TRUE(held.fd);
  const fileio::Place place{held, "there"};
  const struct {
    const char* what;
    fileio::GuardsFor made;
  } cases[] = {
      {"a file new to its name (a Save As, a document)",
       {fileio::Making::kAtTheName, fileio::NewAccess::kNoMoreThanThere, &judged}},
      {"a backup of a bill never saved", {fileio::Making::kBackup, fileio::NewAccess::kNoMoreThanThere, &judged}},
      {"a backup of the bill", {fileio::Making::kBackup, fileio::NewAccess::kNoMoreThanThere, &judged, &known}},
      {"the bill made anew at its name", {fileio::Making::kAtTheName, fileio::NewAccess::kOfTheFileKnown,
                                          &judgedForTheBill, &known}},
      {"the bill's safety copy",
       {fileio::Making::kSafetyCopy, fileio::NewAccess::kNoMoreThanThere, &judged, nullptr, billOpen.get()}},
  };
  // A umask that lets everyone read a new file, as long as the cases run.
  const struct Umask {
    mode_t was = ::umask(022);
    ~Umask() { ::umask(was); }
  } umask;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Made as every write makes its new file: private from its making.
    std::string name;
    const fileio::Descriptor made(CreateTemporaryFileIn(held.get(), folder, "there", name));
    ASSERT_GE(made.get(), 0);
    const fileio::Guards guards = fileio::GuardsOf(c.made);
    for (const bool again : {false, true}) {
      SCOPED_TRACE(again ? "its guards looked at again" : "given its access");
      if (again) fileio::LookAgainAtTheGuards(guards, made.get(), place);
      else fileio::GiveAccessUnder(guards, made.get(), place);
      struct stat now {};
      ASSERT_EQ(::fstat(made.get(), &now), 0);
      char bits[8];
      std::snprintf(bits, sizeof bits, "%04o", now.st_mode & 07777);
      EXPECT_EQ(std::string(bits), "0600");
      EXPECT_FALSE(HasAccessList(made.get()));
    }
    ::unlinkat(held.get(), name.c_str(), 0);
  }
}

}  // namespace
}  // namespace qv
