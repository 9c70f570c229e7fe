#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "files/mdFileIO.h"

namespace qv::testing {

/// While it lives, the files that the program writes answer through the
/// test seam as FAT through fusefat (FAT in user space) answers:
/// - no owner, group, bits or extended attributes of a file's own: the
///   mount gives every file the same, a new one too, and a change of owner
///   is not implemented ("chown": ENOSYS; "attributes": ENOTSUP; a file
///   made private here takes the bits it is given, as the mount shows it
///   with the bits of every file);
/// - no second names ("link": EPERM);
/// - a cut that does not make the file shorter is refused ("cut": EPERM);
/// - a file once cut to nothing takes no write after ("empty", then
///   "write": EIO, until something else takes its name);
/// - a read through a descriptor open for writing, after a write through
///   it, gives wrong bytes ("read back" after "write" since the file was
///   last opened: EIO).
/// also, where given, is asked first for every step; an error it answers
/// stands.
class UserSpaceFat {
 public:
  explicit UserSpaceFat(FileFaultHook also = nullptr) : also_(std::move(also)) {
    SetFileFaultHook([this](std::string_view step, const std::string& path) { return Answer(step, path); });
  }
  ~UserSpaceFat() { SetFileFaultHook(nullptr); }
  UserSpaceFat(const UserSpaceFat&) = delete;
  UserSpaceFat& operator=(const UserSpaceFat&) = delete;

 private:
  int Answer(std::string_view step, const std::string& path) {
    if (also_)
      if (const int e = also_(step, path)) return e;
    if (step == "chown") return ENOSYS;
    if (step == "attributes") return ENOTSUP;
    if (step == "link" || step == "cut") return EPERM;
    if (step == "empty") emptied_[path] = true;
    if (step == "rename") emptied_.erase(path);
    if (step == "open") written_.erase(path);
    if (step == "write") {
      if (emptied_[path]) return EIO;
      written_[path] = true;
    }
    if (step == "read back" && written_[path]) return EIO;
    return 0;
  }

  FileFaultHook also_;
  std::map<std::string, bool> emptied_, written_;
};

}  // namespace qv::testing
