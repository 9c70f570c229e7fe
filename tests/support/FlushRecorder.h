#pragma once

// The flushes to disk that the program makes, seen as they are made: the
// core tests are linked so that every call of fsync and fdatasync passes
// through FlushRecorder.cpp (-Wl,--wrap), which tells the listener in force
// of it before it flushes. A flush taken out of the program is then missed
// by the tests that follow the order of a save's or an export's steps.

#include <functional>
#include <string>
#include <vector>

namespace qv::testing {

/// Told of each flush to disk as it is made: what is flushed (its path, as
/// the process's open files name it, where this process may read them,
/// else its descriptor) and whether it is a folder.
using FlushListener = std::function<void(const std::string& path, bool folder)>;

/// Puts a listener in force for its lifetime, and the one before back.
class ScopedFlushListener {
 public:
  explicit ScopedFlushListener(FlushListener listener);
  ~ScopedFlushListener();
  ScopedFlushListener(const ScopedFlushListener&) = delete;
  ScopedFlushListener& operator=(const ScopedFlushListener&) = delete;

 private:
  FlushListener previous_;
};

/// The line by which a flush is put among the steps of the test seam that
/// a run passes through ("step path" each, the path without its folder):
/// "fsync" and the file's name, or "fsync folder" and the folder's.
std::string FlushStep(const std::string& path, bool folder);

/// The first flush that the steps of a run (the test seam's, with the
/// flushes among them, FlushStep) leave out, said; empty where there is
/// none. Each file written is flushed before anything is renamed, before
/// any file is written where it stands (one that its flush shows by the
/// name the step "sync" gives it, not a new file hidden under a name of
/// its own), before a file is removed or emptied, and before the run ends;
/// and so is the folder after each rename, before a file is removed or
/// emptied and before the run ends. A step "sync" counts only where the
/// flush of a file follows it before the next step; "sync folder" not at
/// all: the flush of the folder itself does. A power cut after a save
/// reported made, or after its copy went, then finds the file whole, and
/// one during a write where the file stands finds its copy whole, and what
/// was written of the file before in the order it was written.
std::string UnflushedIn(const std::vector<std::string>& steps);

}  // namespace qv::testing
