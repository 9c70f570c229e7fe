#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "files/mdFileIO.h"

namespace qv::testing {

/// While it lives, the files in folder answer through the test seam as
/// exFAT (or FAT) through a file system in user space mounted for all users
/// (exfat-fuse with allow_other) answers:
/// - the mount shows every file as root's, open to all (0777), so that
///   only root may set a file's times to a time given ("stamp"), or give
///   it an owner or bits ("chown", "chmod" and "new file access"): EPERM
///   to anyone else;
/// - no file keeps extended attributes ("attributes": ENOTSUP);
/// - there are no second names ("link": EPERM), nor a rename that refuses
///   to replace ("rename": EINVAL; so only for a folder where nothing but
///   such renames are made, as on a desktop that documents go to instead
///   of the export folder).
/// also, where given, is asked first for every step; an error it answers
/// stands.
class UserSpaceExfatForAll {
 public:
  explicit UserSpaceExfatForAll(std::string folder, FileFaultHook also = nullptr)
      : folder_(std::move(folder) + "/"), also_(std::move(also)) {
    SetFileFaultHook([this](std::string_view step, const std::string& path) { return Answer(step, path); });
  }
  ~UserSpaceExfatForAll() { SetFileFaultHook(nullptr); }
  UserSpaceExfatForAll(const UserSpaceExfatForAll&) = delete;
  UserSpaceExfatForAll& operator=(const UserSpaceExfatForAll&) = delete;

 private:
  int Answer(std::string_view step, const std::string& path) const {
    if (also_)
      if (const int e = also_(step, path)) return e;
    // The folder's own path ("new file access" names the folder).
    if (!(path + "/").starts_with(folder_)) return 0;
    if (step == "attributes") return ENOTSUP;
    if (step == "link") return EPERM;
    if (step == "rename") return EINVAL;
    const bool root = ::geteuid() == 0;
    if (!root && (step == "stamp" || step == "chown" || step == "chmod" || step == "new file access")) return EPERM;
    return 0;
  }

  std::string folder_;
  FileFaultHook also_;
};

}  // namespace qv::testing
