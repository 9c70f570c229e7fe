#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/mdFileIO.h"

namespace qv {

/// Saves bytes as the whole file at path, so that everyone who could read
/// and write it before can after, with its earlier content kept at
/// safetyCopy while it is written, and what WriteFileAtomically says of a
/// missing file, links and names that are no plain file. The file is
/// looked at once, open, and locked against other saves of it (waiting for
/// one under way, kBusyFileWait at most); where its name leads to another
/// file once the lock is had (another save replaced it meanwhile), it is
/// looked at again. Where the new file has everything that says who may
/// read and write the file (as WriteFileAtomically gives it; on FAT, exFAT
/// and NTFS the mount gives every file the same) and the file has no other
/// name, it is replaced: the safety copy is made (a second name of it where the file
/// system allows), the new content written to a new file, flushed, and
/// renamed over it, so that it holds its earlier content or the new one
/// whole. Else (another user's file, one that keeps a group or an access
/// list this user may not give, one with another name) it is written
/// where it stands: its earlier content is first written whole into the
/// safety copy as a file of its own, flushed to disk, and room for the
/// new content taken; so at any moment the file is whole, or the safety
/// copy holds its earlier content whole. It is written over from its start
/// and cut only where it was longer, and so is its earlier content written
/// back, since FAT through fusefat refuses any other cut. A save that fails leaves the file
/// with its earlier content and removes the safety copy it made; where
/// even the earlier content cannot be written back, the copy stays and the
/// error says where it is (the test seam's step "restore" comes before the
/// earlier content is written back). After a save the safety copy is
/// removed while the file at the name is still locked (the new file,
/// where it was replaced, as it was made), so that it is never a copy
/// that the next save has made (a failure to remove it is returned, the
/// file saved all the same), as is one left beside a file that is no
/// longer there. The safety copy is made to be
/// read and written by those who may read and write the file, as far as
/// this user may give it that; one that another user left is replaced,
/// one that nobody may write stops the save before the file is touched.
/// Where only its owner may replace or remove it (a team's folder with the
/// sticky bit), one that a colleague left is written into, and emptied
/// where it would be removed. A failure of the safety copy names it in the
/// error's path.
std::optional<FileError> SaveFile(const std::string& path, std::string_view bytes, const std::string& safetyCopy);

}  // namespace qv
