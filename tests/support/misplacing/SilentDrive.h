#pragma once

// Drives that take fewer bytes than they are given: one that takes none and
// gives no error (write and pwrite answer 0), and one that takes a few at a
// time. The program's own write and pwrite (MisplacingDrive.cpp) ask them
// first, for every write made in the process; only writes of plain files at
// or under a chosen path are answered so, so that the test program's other
// writes (its output, the pipes of its children) are made as asked. And a
// drive that checks every read (pread) against who may read the file now.

#include <cstddef>
#include <optional>
#include <string>

namespace qv::testing {

/// While one lives, a write of a plain file at path (a file), or anywhere
/// under it (a folder), takes nothing and is answered 0, as a drive that
/// gives no reason. One lives at a time.
class SilentDrive {
 public:
  explicit SilentDrive(const std::string& path);
  ~SilentDrive();
  SilentDrive(const SilentDrive&) = delete;
  SilentDrive& operator=(const SilentDrive&) = delete;

  /// How many writes it answered 0.
  int Silenced() const;
};

/// While one lives, a write of a plain file at or under path takes at most
/// `most` bytes, and is answered with how many it took, as a write may be.
/// One lives at a time, and not beside a SilentDrive.
class ShortDrive {
 public:
  ShortDrive(const std::string& path, std::size_t most);
  ~ShortDrive();
  ShortDrive(const ShortDrive&) = delete;
  ShortDrive& operator=(const ShortDrive&) = delete;

  /// How many writes it cut short.
  int Shortened() const;
};

/// While one lives, a read (pread) of a plain file at or under path is
/// checked as a network drive's server checks each one, against who may
/// read the file now, through whatever opening it comes: once reading is
/// taken away (TakeReadingAway), each is refused (EACCES). One lives at a
/// time, and not beside a SilentDrive or a ShortDrive.
class ReadCheckingDrive {
 public:
  explicit ReadCheckingDrive(const std::string& path);
  ~ReadCheckingDrive();
  ReadCheckingDrive(const ReadCheckingDrive&) = delete;
  ReadCheckingDrive& operator=(const ReadCheckingDrive&) = delete;

  /// From now on, this user may read none of the files at or under its path.
  void TakeReadingAway();
  /// How many reads it refused.
  int Refused() const;
};

/// For the program's own pread: whether a ReadCheckingDrive refuses a read
/// of fd.
bool ReadRefusedByTheDrive(int fd);

/// For the program's own write and pwrite: how many of the size bytes
/// written to fd the drive takes (0: none, the write answered 0 without
/// being made), where a SilentDrive or a ShortDrive lives and fd is a plain
/// file at or under its path; else none, the write made as asked.
std::optional<std::size_t> TakenByTheDrive(int fd, std::size_t size);

}  // namespace qv::testing
