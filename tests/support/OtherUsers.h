#pragma once

// Tests that act as other users (run where the suite runs as the
// superuser): users and a team of plain numbers, which need no entry in the
// system's lists; a child process to act as one of them; team folders;
// access lists and what a file's access is.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "files/mdFileIO.h"
#include "support/TempFolder.h"

namespace qv::testing {

/// What a child process answered, and how it ended.
struct ChildRun {
  bool finished = false;  // within the time allowed
  int status = 0;
  std::string answer;
};

/// Ends a child process, answering text through fd: its status 0 where all
/// of it was written, else 120.
[[noreturn]] inline void AnswerAndEnd(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(120);
    done += static_cast<std::size_t>(n);
  }
  _exit(0);
}

/// Runs fn in a forked child, which answers its text through a pipe; a
/// child still running after the time allowed is killed.
inline ChildRun InChild(const std::function<std::string()>& fn,
                        std::chrono::milliseconds allowed = std::chrono::seconds(20)) {
  ChildRun run;
  int out[2];
  if (::pipe(out) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    AnswerAndEnd(out[1], fn());
  }
  ::close(out[1]);
  const auto until = std::chrono::steady_clock::now() + allowed;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) {
      run.finished = true;
      break;
    }
    run.answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (!run.finished) ::kill(child, SIGKILL);
  ::waitpid(child, &run.status, 0);
  return run;
}

// The users of the tests that act as others, and their team.
constexpr uid_t kA = 40001, kB = 40002, kC = 40003, kD = 40004;
constexpr gid_t kTeam = 40100;

struct User {
  uid_t uid;
  std::vector<gid_t> groups;  // the first is the user's own
};

inline const User kRoot{0, {0}};
inline const User kUserA{kA, {kA, kTeam}};
inline const User kUserB{kB, {kB, kTeam}};
inline const User kUserC{kC, {kC}};
inline const User kUserD{kD, {kD, kTeam}};

/// The groups of the tests' users, as the system's user database would
/// give them (it knows none of them): for SetUserGroupsHookForTesting.
inline std::optional<std::vector<gid_t>> GroupsOfTestUser(uid_t uid) {
  for (const User* user : {&kRoot, &kUserA, &kUserB, &kUserC, &kUserD})
    if (user->uid == uid) return user->groups;
  return std::nullopt;
}

/// The file routines know the tests' users as the user database would,
/// in every test program that acts as them.
inline const bool kTestUsersKnown = (SetUserGroupsHookForTesting(GroupsOfTestUser), true);

/// Makes this process (a child) act as user, with the usual umask or the
/// one given; false where it cannot.
inline bool Become(const User& user, mode_t mask = 022) {
  if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setgid(user.groups[0]) != 0 ||
      ::setuid(user.uid) != 0)
    return false;
  ::umask(mask);
  return true;
}

/// How user may open the file at path, never following a link: "r" where
/// for reading, "w" where for writing, "-" for neither.
inline std::string OpensAs(const User& user, const std::string& path);

/// What fn answers, run as user in a child process.
inline std::string AsUser(const User& user, const std::function<std::string()>& fn) {
  const ChildRun run = InChild([&] {
    if (!Become(user)) return std::string("could not become the user");
    return fn();
  });
  return run.finished ? run.answer : "did not finish";
}

/// Makes each of paths a plain new file of user's (umask mask), as any
/// program of theirs makes one: "made", or "no plain file".
inline std::string MakePlainFilesAs(const User& user, mode_t mask, const std::vector<std::string>& paths) {
  return AsUser(user, [&] {
    ::umask(mask);
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) return std::string("no plain file");
      ::close(fd);
    }
    return std::string("made");
  });
}

inline std::string OpensAs(const User& user, const std::string& path) {
  return AsUser(user, [&] {
    std::string how;
    for (const int flags : {O_RDONLY, O_WRONLY}) {
      const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      how += fd >= 0 ? (flags == O_RDONLY ? "r" : "w") : "";
      if (fd >= 0) ::close(fd);
    }
    return how.empty() ? std::string("-") : how;
  });
}

/// How user may open each of paths, never following a link: "r", "w",
/// "rw" or "-", one answer each, in one child.
inline std::vector<std::string> HowEachOpensFor(const User& user, const std::vector<std::string>& paths) {
  const std::string said = AsUser(user, [&] {
    std::string answers;
    for (const std::string& path : paths) {
      std::string how;
      for (const int flags : {O_RDONLY, O_WRONLY}) {
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        if (fd >= 0) how += flags == O_RDONLY ? "r" : "w";
      }
      answers += (how.empty() ? "-" : how) + "\n";
    }
    return answers;
  });
  std::vector<std::string> answers;
  for (std::size_t at = 0; at < said.size();) {
    const auto end = said.find('\n', at);
    answers.push_back(said.substr(at, end - at));
    at = end == std::string::npos ? said.size() : end + 1;
  }
  return answers;
}

/// What each of the tests' users but the administrator may do with the file
/// at path, by opening it: "40001 rw, 40002 rw, 40003 r, 40004 -".
inline std::string WhoMay(const std::string& path) {
  std::string said;
  for (const User* user : {&kUserA, &kUserB, &kUserC, &kUserD})
    said += (said.empty() ? "" : ", ") + std::to_string(user->uid) + " " + OpensAs(*user, path);
  return said;
}

/// An access list as the platform keeps it (system.posix_acl_access): its
/// entries, each a tag, permissions and a user or group.
inline std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 4);  // the version
  for (const auto& [tag, permissions, id] : entries) {
    put(tag, 2);
    put(permissions, 2);
    put(id, 4);
  }
  return bytes;
}

constexpr std::uint32_t kUserObject = 0x01, kNamedUser = 0x02, kGroupObject = 0x04, kNamedGroupEntry = 0x08,
                        kMask = 0x10, kOther = 0x20, kNobody = 0xFFFFFFFF;

/// The extended attributes of a file, "name=value;" each, sorted.
inline std::string Attributes(const std::string& path) {
  std::vector<char> names(65536);
  const ssize_t size = ::listxattr(path.c_str(), names.data(), names.size());
  std::vector<std::string> all;
  for (ssize_t at = 0; at < size;) {
    const std::string name(names.data() + at);
    std::string value(65536, '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    value.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    all.push_back(name + "=" + value + ";");
    at += static_cast<ssize_t>(name.size()) + 1;
  }
  std::sort(all.begin(), all.end());
  std::string joined;
  for (const auto& a : all) joined += a;
  return joined;
}

/// Owner, group, permission bits and extended attributes.
inline std::string Access(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "<none>";
  char bits[8];
  std::snprintf(bits, sizeof bits, "%04o", st.st_mode & 07777);
  return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " + bits + " " + Attributes(path);
}

/// The access of a file, said shortly: owner:group, bits, and the entries
/// of its access list that name users ("u40003:r-"), where it has one.
inline std::string AccessSaid(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "<none>";
  char bits[8];
  std::snprintf(bits, sizeof bits, "%04o", st.st_mode & 07777);
  std::string said = std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " + bits;
  std::string list(4096, '\0');
  const ssize_t n = ::lgetxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size());
  for (ssize_t at = 4; n > 0 && at + 8 <= n; at += 8) {
    const auto get = [&](ssize_t from, int size) {
      std::uint32_t value = 0;
      for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(list[from + i]);
      return value;
    };
    if (get(at, 2) == kNamedUser)
      said += " u" + std::to_string(get(at + 4, 4)) + ":" + std::string(get(at + 2, 2) & 4 ? "r" : "-") +
              (get(at + 2, 2) & 2 ? "w" : "-");
  }
  return said;
}

/// A team's folder in dir, which every user may pass through: writable by
/// the team, without the set-group-ID bit. Empty where it cannot be made so.
inline std::string TeamFolder(const TempFolder& dir) {
  namespace fs = std::filesystem;
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const std::string folder = dir / "team";
  fs::create_directory(folder);
  if (::chown(folder.c_str(), 0, kTeam) != 0 || ::chmod(folder.c_str(), 0775) != 0) return {};
  return folder;
}

/// A team's folder in dir, as TeamFolder makes it, where only a file's
/// owner may remove or replace it (drwxrwsr-t root:team): the sticky bit,
/// and new files given the team's group. Empty where it cannot be made so.
inline std::string StickyTeamFolder(const TempFolder& dir) {
  const std::string folder = TeamFolder(dir);
  if (folder.empty() || ::chmod(folder.c_str(), 03775) != 0) return {};
  return folder;
}

/// The time the tests give the files they put (PutAs), so that a write
/// into one shows.
inline constexpr struct timespec kLongAgo = {1000000000, 0};

/// Puts content at path as a file of uid's, of the group gid, with the
/// bits mode, written long ago (kLongAgo).
inline void PutAs(const std::string& path, const std::string& content, uid_t uid, gid_t gid, mode_t mode) {
  TempFolder::Put(path, content);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  const struct timespec times[2] = {kLongAgo, kLongAgo};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

/// Makes the folder at path (and those above it that are missing), uid's,
/// of the group gid, with the bits mode.
inline void FolderAs(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
  std::filesystem::create_directories(path);
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

/// A window of user's in a child process: window runs there, and calls
/// opened() once it has opened the bill, which returns once the test has
/// done what follows the opening (meanwhile). What window answers.
inline std::string InWindow(const User& user, const std::function<std::string(const std::function<void()>&)>& window,
                     const std::function<void()>& meanwhile) {
  int opened[2], go[2], out[2];
  if (::pipe(opened) != 0 || ::pipe(go) != 0 || ::pipe(out) != 0) return "no pipes";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(opened[0]);
    ::close(go[1]);
    ::close(out[0]);
    std::string answer = "could not become the user";
    if (Become(user))
      answer = window([&] {
        char x = 0;
        if (::write(opened[1], "o", 1) != 1 || ::read(go[0], &x, 1) != 1) _exit(1);
      });
    for (std::size_t done = 0; done < answer.size();) {
      const ssize_t n = ::write(out[1], answer.data() + done, answer.size() - done);
      if (n <= 0) _exit(120);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ::close(opened[1]);
  ::close(go[0]);
  ::close(out[1]);
  char o = 0;
  if (::read(opened[0], &o, 1) == 1) meanwhile();
  (void)!::write(go[1], "g", 1);
  ::close(go[1]);
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(opened[0]);
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) answer += "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  return answer;
}

/// The whole of the file at path, read as it stands, without waiting for
/// any lock; "<none>" where it cannot be read.
inline std::string Contents(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<none>";
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

/// A file's content, owner, group, bits and time of writing, as a line:
/// what a write that never reached it leaves as it was.
inline std::string Whole(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  return Contents(path) + " " + std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
         std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_mtim.tv_sec);
}

/// Makes a link of user's at link, leading to to, or turns it there (a new
/// link renamed over it).
inline std::string LinkAs(const User& user, const std::string& to, const std::string& link) {
  return AsUser(user, [&] {
    const std::string next = link + "-next";
    const bool made = ::symlink(to.c_str(), next.c_str()) == 0 && ::rename(next.c_str(), link.c_str()) == 0;
    return std::string(made ? "linked" : "not linked");
  });
}

}  // namespace qv::testing
