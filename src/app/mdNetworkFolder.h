#pragma once

#include <string>

namespace qv {

/// True for the file-system types (statfs magic numbers) that lie on
/// another machine: NFS, SMB, CIFS and SMB2, AFS, Coda, NCP, 9P, Ceph.
bool IsNetworkFileSystemType(unsigned long type);

/// True when the folder lies on a network file system (or begins with two
/// backslashes, a share given by server name). A folder whose type cannot
/// be read counts as local.
bool FolderIsOnNetwork(const std::string& folder);

}  // namespace qv
