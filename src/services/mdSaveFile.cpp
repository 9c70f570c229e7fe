#include "services/mdSaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "services/mdFileIOInternals.h"

namespace qv {

using namespace fileio;

namespace {

/// True when the entry at path (a link followed) is the file st describes.
bool Names(const std::string& path, const struct stat& st) {
  struct stat now {};
  return ::stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

/// The error e, as one of the safety copy at path: the file at fault, which
/// the user is to be shown.
std::optional<FileError> OfTheCopy(std::optional<FileError> e, const std::string& path) {
  if (e && e->path.empty()) e->path = path;
  return e;
}

/// Writes bytes as the safety copy at path of the file open in bill, by
/// renaming a new file over it: one that may be read and written by whom
/// the file may, as far as this user may give it that (so that the next
/// save, by whoever, can replace it), and by nobody else. A copy that
/// another user left there is replaced (or written into, where the folder
/// lets only its owner replace it), one that nobody may write is not. A
/// failure names the copy.
std::optional<FileError> WriteCopy(const Target& bill, const std::string& path, std::string_view bytes) {
  Target target(path);
  if (auto e = LookAt(target, path, true)) return OfTheCopy(e, path);
  std::string temp;
  const int made = CreateReplacement(target.path, path, temp);
  if (made < 0) return OfTheCopy(MakeFileError(-made), path);
  Descriptor fd(made);
  (void)::fchmod(fd.get(), bill.st.st_mode & 0600);
  (void)GiveAccess(bill.fd, bill.st, fd.get(), path);
  auto e = FinishReplacement(fd, temp, target.path, path, bytes);
  // In a folder where only a file's owner may replace it (a team's folder
  // with the sticky bit), a copy that a colleague's save left there, which
  // it gave the file's group and access, is written into instead.
  if (e && e->number == EPERM && target.fd >= 0 && target.st.st_uid != ::geteuid())
    e = RewriteOpenFile(target.fd, path, bytes);
  return OfTheCopy(e, path);
}

/// Removes the safety copy at path, once a save is done or where its file
/// has gone. One that a colleague's save left in a folder where only its
/// owner may remove it (a team's folder with the sticky bit) is emptied
/// instead: it keeps nothing of the file, and the colleague's next save
/// removes it. A failure names the copy.
std::optional<FileError> RemoveCopy(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  auto e = RemoveFile(path);
  if (e && e->number == EPERM) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid != ::geteuid() &&
        Truncate(fd, path, 0) == 0)
      e.reset();
    if (fd >= 0) ::close(fd);
  }
  return OfTheCopy(e, path);
}

/// Makes the file open in target hold bytes, where it stands, with its
/// earlier content copied into safetyCopy first: a file of its own,
/// written whole and flushed to disk before the file is touched. Where a
/// step fails, the earlier content is written back, and the safety copy
/// removed once it is; where even that fails, the error says where the
/// earlier content is.
std::optional<FileError> SaveInPlace(Target& target, const std::string& path, std::string_view bytes,
                                     const std::string& safetyCopy) {
  if (!target.readable) return MakeFileError(EACCES);
  if (const int e = Fault("copy", safetyCopy)) return OfTheCopy(MakeFileError(e), safetyCopy);
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  // The copy may be read by nobody the file may not be read by.
  if (auto e = WriteCopy(target, safetyCopy, old)) return e;
  const int fd = target.fd;
  auto restore = [&](int number) {
    FileError error = MakeFileError(number);
    bool written = Fault("restore", path) == 0;
    for (std::size_t done = 0; written && done < old.size();) {
      const ssize_t n = ::pwrite(fd, old.data() + done, old.size() - done, static_cast<off_t>(done));
      if (n > 0) done += static_cast<std::size_t>(n);
      else written = n < 0 && errno == EINTR;
    }
    // Cut as the new content was written: only where it is longer.
    if (written && CutOffBeyond(fd, path, static_cast<off_t>(old.size())) == 0 && ::fsync(fd) == 0)
      ::unlink(safetyCopy.c_str());
    else
      error.description += ": the file may be damaged; its earlier content is kept in " + safetyCopy;
    return std::optional<FileError>(error);
  };
  // The room first, beyond what the file has: a disk too full for the
  // new content refuses it before a byte of the file is changed.
  if (bytes.size() > old.size() &&
      ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS) {
    const int e = errno;
    ::unlink(safetyCopy.c_str());
    return MakeFileError(e);
  }
  if (auto e = RewriteOpenFile(fd, path, bytes)) return restore(e->number);
  return std::nullopt;
}

/// The earlier content of the file open in target (named path) at
/// safetyCopy: a second name of it where the file system allows it, else
/// a copy, read through the descriptor that holds the lock.
std::optional<FileError> LinkOrCopy(Target& target, const std::string& path, const std::string& safetyCopy) {
  if (const int e = Fault("copy", safetyCopy)) return OfTheCopy(MakeFileError(e), safetyCopy);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && Fault("link", safetyCopy) == 0 &&
      ::link(path.c_str(), safetyCopy.c_str()) == 0)
    return std::nullopt;
  if (!target.readable) return MakeFileError(EACCES);
  std::string old;
  if (auto e = ReadWholeOpenFile(target.fd, path, old)) return e;
  return WriteCopy(target, safetyCopy, old);
}

/// Saves over the file open in target, locked: by a new file renamed over
/// it where the new one can be given everything that says who may read
/// and write it and the file has no other name, else in place; and then
/// removes the safety copy, while the file at the name is still locked,
/// so that the copy is never one that the next save has made meanwhile.
std::optional<FileError> SaveOver(Target& target, const std::string& path, std::string_view bytes,
                                  const std::string& safetyCopy) {
  // A safety copy left as a second name of the file (by a save ended
  // before its rename) is no name of the file's own.
  nlink_t names = target.st.st_nlink;
  if (names > 1 && Names(safetyCopy, target.st)) --names;
  if (names <= 1) {
    std::string temp;
    const int made = CreateReplacement(target.path, path, temp);
    if (made < 0) return MakeFileError(-made);
    Descriptor fd(made);
    if (GiveAccess(target.fd, target.st, fd.get(), path)) {
      if (auto e = LinkOrCopy(target, path, safetyCopy)) {
        ::unlink(temp.c_str());
        return e;
      }
      auto e = FinishReplacement(fd, temp, target.path, path, bytes, true);
      if (e) {
        // Refused, the file is as it was: its copy goes.
        ::unlink(safetyCopy.c_str());
        return e;
      }
      // The new file, the file at the name now, stays locked as it was
      // made (which a save that opens it meanwhile waits for) until its
      // copy is gone.
      e = RemoveCopy(safetyCopy);
      if (const int closed = fd.Close(); closed != 0 && !e) e = MakeFileError(closed);
      return e;
    }
    ::unlink(temp.c_str());
  }
  if (auto e = SaveInPlace(target, path, bytes, safetyCopy)) return e;
  return RemoveCopy(safetyCopy);
}

}  // namespace

std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy) {
  const std::string followed = FollowedLink(path);
  // Another save that took the name while this one waited for the lock
  // sends it to look again: a few times at most, each for a save that ended.
  for (int looks = 0;; ++looks) {
    Target target(followed);
    if (auto e = LookAt(target, path)) return e;
    if (target.fd < 0) {
      if (auto e = Replace(target, path, bytes)) return e;
      // A copy left beside a file of this name that has gone since is
      // nobody's earlier content.
      return RemoveCopy(safetyCopy);
    }
    if (const int e = LockForSave(target.fd, F_WRLCK)) return BusyError(e);
    if (!Names(target.path, target.st)) {
      if (looks < 100) continue;
      return BusyError(EWOULDBLOCK);
    }
    // As it stands now that no other save may change it.
    if (::fstat(target.fd, &target.st) != 0) return MakeFileError(errno);
    return SaveOver(target, path, bytes, safetyCopy);
  }
}

}  // namespace qv

