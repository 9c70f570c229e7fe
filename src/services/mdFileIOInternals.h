#pragma once

// The parts of the file routines that the save (mdSaveFile) shares with
// them: not for use elsewhere.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "services/mdFileIO.h"

namespace qv::fileio {

/// What the test seam answers for a step (see SetFileFaultHook), or 0.
int Fault(std::string_view step, const std::string& path);

/// The folder of a path ("." for a bare name), and its last name.
std::string ParentFolder(const std::string& path);
std::string BaseName(const std::string& path);

/// Closes a descriptor once, keeping the first error.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

/// The file that a write replaces, as it was looked at once, open: for
/// reading and writing where it may be read, else for writing only; none
/// open where there is no file.
struct Target {
  explicit Target(std::string at) : path(std::move(at)) {}
  ~Target() { Close(); }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  std::string path;
  int fd = -1;
  bool readable = false;
  struct stat st {};
};

/// Cuts the file open as fd (named path) to length. The test seam is asked
/// first, by what the cut does: "empty" (to nothing), "shorten", or "cut"
/// (one that does not make it shorter). An error number, or 0.
int Truncate(int fd, const std::string& path, off_t length);

/// Cuts off what the file open as fd (named path) holds beyond length,
/// where it holds more; a file no longer is left as it is, since FAT
/// through fusefat refuses a cut that does not make a file shorter. An
/// error number, or 0.
int CutOffBeyond(int fd, const std::string& path, off_t length);

/// Takes the lock of saves on the file open as fd: for writing (a save, fd
/// open for writing) or for reading (a read, fd open for reading), waiting
/// while another holds it (kBusyFileWait at most, then EWOULDBLOCK). A
/// file system that keeps no locks is no failure. The lock goes with the
/// descriptor.
int LockForSave(int fd, short type);

/// Gives the new file open as to what the file it replaces (open as from,
/// described by old; path names the write) has that says who may read and
/// write it, as far as this user may give it; true when the new file then
/// has it all, no more.
bool GiveAccess(int from, const struct stat& old, int to, const std::string& path);

/// The file a symbolic link at path names, or path itself.
std::string FollowedLink(const std::string& path);

/// The error of a file held by another for longer than kBusyFileWait.
FileError BusyError(int number);

/// Opens the file to be replaced, once (see its definition). Where
/// othersMayGo, a file that this user may not write but others may is no
/// hindrance: it is replaced, and none is open.
std::optional<FileError> LookAt(Target& target, const std::string& path, bool othersMayGo = false);

/// Makes the new file that is to replace the file at target: its
/// descriptor (its path in temp), or minus the error number.
int CreateReplacement(const std::string& target, const std::string& path, std::string& temp);

/// Writes bytes to the new file open as fd (at temp), flushes it to disk
/// and renames it over target; on failure the new file is removed. Where
/// keepOpen, fd stays open, and the new file locked, for the caller to
/// close.
std::optional<FileError> FinishReplacement(Descriptor& fd, const std::string& temp, const std::string& target,
                                           const std::string& path, std::string_view bytes, bool keepOpen = false);

/// Replaces the file looked at in target (none there, or one open) with
/// bytes, as WriteFileAtomically does.
std::optional<FileError> Replace(Target& target, const std::string& path, std::string_view bytes);

}  // namespace qv::fileio
