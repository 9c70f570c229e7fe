#pragma once

// Drives that take fewer bytes than they are given: one that takes none and
// gives no error (write and pwrite answer 0), and one that takes a few at a
// time. The program's own write and pwrite (MisplacingDrive.cpp) ask them
// first, for every write made in the process; only writes of plain files at
// or under a chosen path are answered so, so that the test program's other
// writes (its output, the pipes of its children) are made as asked.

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

/// For the program's own write and pwrite: how many of the size bytes
/// written to fd the drive takes (0: none, the write answered 0 without
/// being made), where a SilentDrive or a ShortDrive lives and fd is a plain
/// file at or under its path; else none, the write made as asked.
std::optional<std::size_t> TakenByTheDrive(int fd, std::size_t size);

}  // namespace qv::testing
