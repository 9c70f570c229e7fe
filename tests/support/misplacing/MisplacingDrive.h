#pragma once

// A drive that misplaces a file written again from its start, as FAT
// through fusefat does: the program that links MisplacingDrive.cpp has its
// own write, pwrite and close, which every caller in the process reaches
// and which pass each call on to the platform's (the sanitizers' where
// they are there); while a MisplacingDrive lives, they misplace such
// writes. Only a test program of its own links it, so that no other test
// meets it.

namespace qv::testing {

/// While one lives, a write made again from the start of a file of 4 KB or
/// less (one cluster) that holds something, through an opening that wrote
/// it already (or, where every opening misplaces, through any), lands after
/// what the file holds instead, and is answered as made, whole. Every other
/// write is made as asked. One lives at a time.
class MisplacingDrive {
 public:
  /// Which openings misplace such a write.
  enum class Openings {
    kTheOneThatWrote,  // as fusefat: a new opening of the file writes right
    kEvery,            // a drive that keeps no such rewrite, whatever opens it
  };
  explicit MisplacingDrive(Openings openings = Openings::kTheOneThatWrote);
  ~MisplacingDrive();
  MisplacingDrive(const MisplacingDrive&) = delete;
  MisplacingDrive& operator=(const MisplacingDrive&) = delete;

  /// How many writes it misplaced.
  int Misplaced() const;
};

}  // namespace qv::testing
