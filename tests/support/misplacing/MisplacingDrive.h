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
/// what the file holds instead (or before it, as Lands says), and is
/// answered as made, whole. Every other
/// write is made as asked. A read (pread) through an opening that wrote the
/// file gives what the file holds, or, on a drive that answers so, what
/// was written through that opening, as it was asked, wherever it landed.
/// One lives at a time.
class MisplacingDrive {
 public:
  /// Which openings misplace such a write.
  enum class Openings {
    kTheOneThatWrote,  // as fusefat: a new opening of the file writes right
    kEvery,            // a drive that keeps no such rewrite, whatever opens it
  };
  /// What a read through an opening that wrote the file gives.
  enum class Reads {
    kWhatTheFileHolds,  // as a disk of this machine's
    kWhatItWrote,       // as fusefat may: the file as that opening wrote it, not as it is
  };
  /// Where a misplaced write lands.
  enum class Lands {
    kAfter,   // after what the file holds
    kBefore,  // before it, at the file's start, what the file held moved on after it (as fusefat tears a bill:
              // its first byte, then a NUL, then what it held)
  };
  explicit MisplacingDrive(Openings openings = Openings::kTheOneThatWrote, Reads reads = Reads::kWhatTheFileHolds,
                           Lands lands = Lands::kAfter);
  ~MisplacingDrive();
  MisplacingDrive(const MisplacingDrive&) = delete;
  MisplacingDrive& operator=(const MisplacingDrive&) = delete;

  /// How many writes it misplaced.
  int Misplaced() const;
};

}  // namespace qv::testing
