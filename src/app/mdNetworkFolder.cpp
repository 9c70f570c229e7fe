/*
 * Tells whether a folder lies on another machine by matching the number statfs reports for its
 * file system against a fixed list.
 */
#include "app/mdNetworkFolder.h"

#include <sys/vfs.h>

namespace qv {

bool IsNetworkFileSystemType(unsigned long type) {
  switch (type) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x5346414FUL:  // AFS
    case 0x6B414653UL:  // kAFS
    case 0x73757245UL:  // Coda
    case 0x564CUL:      // NCP
    case 0x01021997UL:  // 9P
    case 0x00C36400UL:  // Ceph
      return true;
    default:
      return false;
  }
}

bool FolderIsOnNetwork(const std::string& folder) {
  if (folder.rfind("\\\\", 0) == 0) return true;
  struct statfs info {};
  if (::statfs(folder.c_str(), &info) != 0) return false;
  // Cutting to 32 bits first drops a sign extension, so 0xFF534D42 still matches its case where
  // f_type is signed.
  return IsNetworkFileSystemType(static_cast<unsigned long>(static_cast<unsigned int>(info.f_type)));
}

}  // namespace qv
