#include "services/mdFileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "services/mdTemporaryFiles.h"

namespace qv {
namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

int Fault(std::string_view step, const std::string& path) {
  auto& hook = Hook();
  return hook ? hook(step, path) : 0;
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes a descriptor once, keeping the first error.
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

int WriteAll(int fd, std::string_view bytes, const std::string& path) {
  std::size_t done = 0;
  std::size_t limit = bytes.size();
  const int injected = Fault("write", path);
  if (injected) limit = bytes.size() / 2;
  while (done < limit) {
    const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return injected;
}

int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return rc;
}

}  // namespace

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

int FileFault(std::string_view step, const std::string& path) { return Fault(step, path); }

FileError MakeFileError(int number) { return {number, std::generic_category().message(number)}; }

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileError> CreateFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return std::nullopt;
  const std::string parent = ParentFolder(path);
  if (parent != path && parent != "." && parent != "/") {
    if (auto e = CreateFolders(parent)) return e;
  }
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return MakeFileError(errno);
  if (!FolderExists(path)) return MakeFileError(ENOTDIR);
  return std::nullopt;
}

namespace {

/// Appends to bytes what the file open as fd holds: from its start when
/// fromStart (its offset left as it is), else from its offset on. An error
/// number, or 0.
int ReadAll(int fd, std::string& bytes, bool fromStart) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = fromStart ? ::pread(fd, buffer, sizeof buffer, at) : ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

/// Reads the whole of the file open as fd into bytes; none of it on failure.
std::optional<FileError> ReadOpenedFile(Descriptor& fd, std::string& bytes) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return MakeFileError(errno);
  if (S_ISDIR(st.st_mode)) return MakeFileError(EISDIR);
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  int e = ReadAll(fd.get(), bytes, false);
  if (const int closed = fd.Close(); e == 0) e = closed;
  if (e == 0) return std::nullopt;
  bytes.clear();
  return MakeFileError(e);
}

}  // namespace

std::optional<FileError> ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (const int e = Fault("read", path)) return MakeFileError(e);
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return MakeFileError(errno);
  return ReadOpenedFile(fd, bytes);
}

std::optional<FileError> ReadWholeOpenFile(int fd, const std::string& path, std::string& bytes) {
  bytes.clear();
  if (const int e = Fault("read", path)) return MakeFileError(e);
  if (const int e = ReadAll(fd, bytes, true)) {
    bytes.clear();
    return MakeFileError(e);
  }
  return std::nullopt;
}

std::optional<FileError> RewriteOpenFile(int fd, const std::string& path, std::string_view bytes) {
  // Written over from the start and then cut to length: a file emptied
  // first is one that some file systems in user space (FAT through
  // fusefat) refuse every write to afterwards, and their drivers may stop
  // answering from then on. Those refuse a cut to the length a file has
  // already, so it is cut only where it is longer.
  if (::lseek(fd, 0, SEEK_SET) != 0) return MakeFileError(errno);
  if (const int e = WriteAll(fd, bytes, path)) return MakeFileError(e);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return MakeFileError(errno);
  if (st.st_size > static_cast<off_t>(bytes.size()) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
    return MakeFileError(errno);
  if (const int e = Fault("sync", path)) return MakeFileError(e);
  if (::fsync(fd) != 0) return MakeFileError(errno);
  return std::nullopt;
}

std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
      target = resolved;
      std::free(resolved);
    }
  }
  // The file to be replaced is looked at once, open, so that a name that
  // goes or comes after that (the safety copy of another save of the same
  // file, removed as that save ends) makes no difference: the open says
  // what may not be written (a folder, a file we may not write, a disk that
  // is read-only), and no file there is none to keep.
  bool exists = false;
  if (Descriptor look(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)); look.get() >= 0) {
    if (const int e = Fault("look", path)) return MakeFileError(e);
    if (::fstat(look.get(), &st) != 0) return MakeFileError(errno);
    exists = true;
    // A file that nobody may write is read-only to us too, even where the
    // folder would let us replace it.
    if ((st.st_mode & 0222) == 0) return MakeFileError(EACCES);
  } else if (errno != ENOENT) {
    return MakeFileError(errno);
  }

  const std::string folder = ParentFolder(target);
  const std::string name = BaseName(target);
  std::string temp;
  if (const int e = Fault("create", path)) return MakeFileError(e);
  // The new file stays locked until it has taken the target's place, so
  // that no clearing of left files, here or on another machine, takes it.
  const int fdNumber = CreateTemporaryFile(folder, name, temp);
  if (fdNumber < 0) return MakeFileError(-fdNumber);
  Descriptor fd(fdNumber);

  auto fail = [&](int e) {
    ::unlink(temp.c_str());
    fd.Close();
    return std::optional<FileError>(MakeFileError(e));
  };

  if (exists) (void)::fchmod(fd.get(), st.st_mode & 07777);
  if (const int e = WriteAll(fd.get(), bytes, path)) return fail(e);
  if (const int e = Fault("sync", path)) return fail(e);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (const int e = Fault("rename", path)) return fail(e);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  // The content was on disk before the rename; a failure to close now is
  // still reported, never passed over.
  if (const int e = fd.Close()) return MakeFileError(e);
  // The rename is only durable once the folder is; a failure here leaves the
  // new content in place, so it is not reported.
  (void)SyncFolder(folder);
  return std::nullopt;
}

std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to) {
  if (const int e = Fault("copy", to)) return MakeFileError(e);
  std::string bytes;
  if (auto e = ReadWholeFile(from, bytes)) return e;
  return WriteFileAtomically(to, bytes);
}

std::optional<FileError> LinkOrCopyWholeFile(const std::string& from, const std::string& to) {
  if (const int e = Fault("copy", to)) return MakeFileError(e);
  // A symbolic link is copied: a second name of the link would follow the
  // file it names when that is replaced.
  struct stat st {};
  // A file already at to is replaced by a copy, which keeps the rules of
  // replacing a file (one nobody may write stays as it is).
  if (::lstat(from.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::link(from.c_str(), to.c_str()) == 0)
    return std::nullopt;
  return CopyWholeFile(from, to);
}

namespace {

/// True when a second name is refused because the file system has none
/// (FAT and exFAT, some network and FUSE mounts), not because of the name.
bool NoHardLinks(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS; }

/// True when the entry at path is the file st describes.
bool SameFile(const std::string& path, const struct stat& st) {
  struct stat now {};
  return ::lstat(path.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == st.st_dev &&
         now.st_ino == st.st_ino;
}

/// Gives the file the name to where neither a no-replace rename nor a second
/// name can be had: the name is first taken exclusively by an empty file of
/// our own, locked while it stands and stamped with the file's
/// PlaceholderStamp (so that a clearing knows it for ours, should we be
/// ended before the rename), which a plain rename then replaces, and only
/// while it is still ours. An error number, or 0.
int RenameOverPlaceholder(int fromFolder, const std::string& fromName, const std::string& to) {
  struct stat file {};
  if (::fstatat(fromFolder, fromName.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (const int e = Fault("create", to)) return e;
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  struct stat placeholder {};
  if (::fstat(fd, &placeholder) != 0) {
    const int e = errno;
    ::close(fd);
    ::unlink(to.c_str());
    return e;
  }
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // Where the file system keeps no locks, the stamp alone tells.
  (void)::fcntl(fd, F_OFD_SETLK, &lock);
  const struct timespec stamp = PlaceholderStamp(fromName);
  const struct timespec times[2] = {stamp, stamp};
  int e = ::futimens(fd, times) == 0 ? 0 : errno;
  if (e == 0) e = Fault("replace", to);
  if (e == 0 && !SameFile(to, placeholder)) {
    // Whatever took the name from us meanwhile is somebody else's.
    ::close(fd);
    return EEXIST;
  }
  if (e == 0) e = ::renameat(fromFolder, fromName.c_str(), AT_FDCWD, to.c_str()) == 0 ? 0 : errno;
  if (e != 0 && SameFile(to, placeholder)) ::unlink(to.c_str());
  ::close(fd);
  return e;
}

}  // namespace

std::optional<FileError> RenameWithoutReplacing(int fromFolder, const std::string& fromName, const std::string& to) {
  const char* from = fromName.c_str();
  int e = Fault("rename", to);
  if (e == 0) e = ::renameat2(fromFolder, from, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
    // A file system that cannot rename so (a network share, an older
    // kind): a second name is refused alike where something has the name.
    e = Fault("link", to);
    if (e == 0) e = ::linkat(fromFolder, from, AT_FDCWD, to.c_str(), 0) == 0 ? 0 : errno;
    if (e == 0) {
      // The file is to have one name: where the first cannot be removed,
      // the second goes again and the rename has failed.
      e = Fault("unlink", fromName);
      if (e == 0) e = ::unlinkat(fromFolder, from, 0) == 0 || errno == ENOENT ? 0 : errno;
      if (e != 0) ::unlink(to.c_str());
    } else if (NoHardLinks(e)) {
      e = RenameOverPlaceholder(fromFolder, fromName, to);
    }
  }
  if (e != 0) return MakeFileError(e);
  // The new name lasts once the folder is on disk; the file has it either
  // way, so a failure here is not reported.
  (void)SyncFolder(ParentFolder(to));
  return std::nullopt;
}

std::optional<FileError> RemoveFile(const std::string& path) {
  if (const int e = Fault("remove", path)) return MakeFileError(e);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return MakeFileError(errno);
  return std::nullopt;
}

}  // namespace qv
