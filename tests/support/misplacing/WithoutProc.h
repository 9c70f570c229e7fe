#pragma once

// A machine without /proc, as far as opening files goes: the program that
// links WithoutProc.cpp has open and openat of its own (and their other
// names), which every caller in the process reaches and which pass each
// call on to the platform's (the sanitizers' where they are there); while a
// WithoutProc lives, they refuse to open a descriptor's entry in /proc.

namespace qv::testing {

/// While one lives, opening any path that begins with "/proc/self/fd/"
/// fails (ENOENT), as where no /proc is mounted; every other opening is
/// made as asked. One lives at a time.
class WithoutProc {
 public:
  WithoutProc();
  ~WithoutProc();
  WithoutProc(const WithoutProc&) = delete;
  WithoutProc& operator=(const WithoutProc&) = delete;

  /// How many openings it refused.
  int Refused() const;
};

}  // namespace qv::testing
