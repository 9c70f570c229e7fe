#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <time.h>

namespace qv {

/// A machine's host name as the names of temporary files carry it: in
/// lower case, every character but a letter, a digit or "-" written "_";
/// "_" for none.
std::string FileSafeMachineName(std::string_view hostName);

/// This machine as the names of temporary files carry it.
const std::string& ThisMachineName();

/// This process as the names of temporary files carry it: its process id.
long long ThisProcessNumber();

/// The longest extension a shortened file name keeps (".re1a", ".docx").
inline constexpr std::size_t kLongestKeptExtension = 16;

/// The longest file name taken, in bytes, whatever the file system says:
/// that of nearly every file system a bill is saved on. FAT and exFAT
/// allow 255 characters, and say 1,530 bytes (six to a character) where a
/// name of 255 characters of one byte each is all that really fits.
inline constexpr std::size_t kLongestFileName = 255;

/// The longest file name that folder takes, in bytes: what its file system
/// says, never more than kLongestFileName; kLongestFileName where it does
/// not say.
std::size_t LongestFileNameIn(const std::string& folder);
/// The same, of the folder open as fd (path: where it stands, as said to
/// the user and the test seam).
std::size_t LongestFileNameIn(int fd, const std::string& path);

/// Whether the folder is on a disk of this machine's own, where whoever
/// writes there does it through this machine, sharing its locks (other
/// containers of it included): a local disk's file system, one kept in
/// memory (tmpfs), or one in user space on a block device of this machine
/// (exfat-fuse, ntfs-3g). A network share, another file system in user
/// space (fusefat on an image, sshfs), or one not known here may be
/// written by other machines as well: not.
bool FolderOnOwnDisk(const std::string& folder);

/// As FolderOnOwnDisk, for the folder open as folderFd (found at folder).
bool FolderOnOwnDiskAt(int folderFd, const std::string& folder);

/// The type statfs gives (f_type) for every file system in user space.
inline constexpr unsigned long kFileSystemInUserSpace = 0x65735546;

/// Whether a file system of the type statfs gives (f_type), mounted as
/// the mount table names its type (mountType: "fuseblk", "fuse.sshfs"),
/// is one of this machine's own disks, or kept in its memory, as
/// FolderOnOwnDisk counts them: ext2 to ext4, xfs, btrfs, f2fs, zfs, jfs,
/// tmpfs, ramfs, overlayfs, FAT, exFAT and NTFS through the kernel, and a
/// file system in user space on a block device ("fuseblk"). Any other (a
/// network share, SMB/CIFS or NFS; another file system in user space) is
/// not.
bool IsOwnDiskFileSystem(unsigned long type, std::string_view mountType = {});

/// The type of the file system mounted from the device major:minor, as the
/// mount table in the form of /proc/self/mountinfo gives it (its last
/// mount); empty where none is.
std::string MountTypeIn(std::string_view mountTable, unsigned major, unsigned minor);

/// fileName in at most room bytes: whole where it fits; else its start,
/// cut before a whole character, then "~" and its extension (up to
/// kLongestKeptExtension bytes, the dot included), so that a file of the
/// kind is still known by its name ("Smith v Jones … Bill~.re1"). Whole
/// where not even that fits.
std::string ShortenedFileName(std::string_view fileName, std::size_t room);

/// The path of a new temporary file for the file named fileName in folder,
/// hidden beside it: "." fileName "." process "@" machine "." number ".tmp"
/// (".Smith.re1.4242@office-pc.58301946721.tmp"), the process and the
/// machine as ThisProcessNumber and ThisMachineName give them, and a number
/// of eleven digits drawn at random for each call, so that nobody can take
/// the names a process will use before it does. A file is written whole under such a name
/// and then renamed over its target; a process ended before the rename
/// leaves it behind, for RemoveLeftTemporaryFiles to clear. Where the name
/// would be longer than the folder takes (LongestFileNameIn), fileName is
/// shortened as ShortenedFileName says, so that a file of a long name that
/// may stand there can be written there.
std::string TemporaryPathFor(const std::string& folder, const std::string& fileName);

/// Makes a new temporary file for the file named fileName in folder, under
/// a free name of TemporaryPathFor (its path in path; another is drawn
/// where one is taken), open for
/// writing and private (0600, whatever the umask or the folder's default
/// access list: its writer gives it its access), and holds a lock on it for as long as the descriptor stays
/// open, so that RemoveLeftTemporaryFiles, in this process or any other,
/// leaves it while it is written: close it only once it has been renamed
/// or removed. On a file system that keeps no locks the file is made all
/// the same. The descriptor, or minus the error number.
int CreateTemporaryFile(const std::string& folder, const std::string& fileName, std::string& path);

/// As CreateTemporaryFile, in the folder open as folder (a descriptor, as
/// openat takes it; folderPath is the path it was opened by, which the
/// name's room is asked of), wherever that folder has gone since it was
/// opened; the new file is open for reading as well as writing, and its
/// name, without the folder, is given in name.
int CreateTemporaryFileIn(int folder, const std::string& folderPath, const std::string& fileName, std::string& name);

/// How long after its last change a temporary file counts as left over
/// whoever made it. A save writes and renames its file within seconds, an
/// export's copy lives while its document is built, well within a minute;
/// machines that share a folder may disagree on the time by a few minutes
/// (five is what a Windows domain allows), and a file server stamps the
/// times by its own clock. Fifteen minutes is beyond all of that with room
/// to spare, and what it leaves for longer is a few hidden files.
inline constexpr std::chrono::minutes kLeftTemporaryFileAge{15};

/// Removes from folder the temporary files that were certainly left behind
/// by writes that never finished: plain files named as TemporaryPathFor
/// names them (or so again around such a name: a temporary file itself
/// written through one of its own), for a file name that ours accepts, on
/// which no process holds the lock of CreateTemporaryFile, and which are
/// either unchanged for kLeftTemporaryFileAge or more, or made on this
/// machine by processes that all no longer run.
///
/// Names alone cannot tell machines apart: desktops cloned from one image
/// report the same host name, and a process number of another machine
/// may be one that has ended here, or this process's own. So a file named
/// for ended processes of this machine is removed at once only where the
/// lock settles it: on a file system of this machine's own disks, where
/// every process that can write there shares this machine's locks, and its
/// lock could be taken. In a folder that other machines may share (a
/// network share, a file system in user space), where a lock may not reach
/// the machine that holds it, such a file, as one of another machine or
/// named without a machine (as older versions of the program name them),
/// may be a save under way elsewhere: it is left until it is old. This
/// process counts as ended: what it writes itself, it holds locked. A time
/// ahead of this machine's clock is not age. Nothing else is touched; a
/// folder that cannot be read is left as it is.
void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours);

/// As RemoveLeftTemporaryFiles, in the folder open as folder (found at
/// folderPath): every name is looked at and removed in that very folder,
/// whatever comes to its path meanwhile.
void RemoveLeftTemporaryFilesIn(int folder, const std::string& folderPath,
                                const std::function<bool(std::string_view fileName)>& ours);

/// As RemoveLeftTemporaryFilesIn, in the folder of the file itself that
/// path leads to, where a link at path (the user's, a chain) leads into
/// another folder than path's own, open as folder: a save through the link
/// makes its new file and the safety copy there. ours is asked of each
/// name with the file's own name there. Nothing is done where path leads
/// into its own folder, or to nothing.
void RemoveLeftTemporaryFilesBesideItself(
    const std::string& path, int folder,
    const std::function<bool(std::string_view fileName, const std::string& itsName)>& ours);

/// Whether a file named name may be the placeholder of the file named
/// target (its own name, or another that the file may take instead).
using PlaceholderNames = std::function<bool(std::string_view name, std::string_view target)>;

/// The time the placeholder of the temporary file named copyName (see
/// RenameWithoutReplacing) is stamped with, where its file system lets it
/// be and keeps it, by which a clearing knows it for one: an even second of
/// the first three weeks of 1990 (UTC), chosen by the name. No file made or
/// changed since then has it, however coarse the times its file system
/// keeps; FAT (every other second, in local time) and exFAT (whole seconds)
/// keep it as it is.
struct timespec PlaceholderStamp(std::string_view copyName);

/// What the placeholder of the temporary file named copyName (see
/// RenameWithoutReplacing) holds where its file system refuses it its
/// stamp or does not keep it, by which a clearing knows it for one: as FAT
/// and exFAT through FUSE mounted for all users do, which show every file
/// as root's and let nobody else set a file's times. A line naming that
/// temporary file, whose name nobody could foretell, so that no file but
/// the placeholder holds it.
std::string PlaceholderContent(std::string_view copyName);

/// The most that a placeholder holds (PlaceholderContent of the longest
/// name).
std::size_t LongestPlaceholderContent();

/// How long after its mark was made a placeholder that was never stamped
/// may have been made (see RenameWithoutReplacing): a moment, but for a
/// driver kept waiting; FAT keeps times to two seconds.
inline constexpr std::chrono::seconds kPlaceholderMarkWindow{10};

/// As RemoveLeftTemporaryFiles; besides, the placeholders of the files that
/// temporary files found there are for (see RenameWithoutReplacing), which
/// a process ended between making one and renaming its file over it leaves
/// under the file's name: a plain file of a name that placeholderOf
/// accepts for the file, on which no process holds a lock, of fcntl's or
/// flock's (where the file system keeps locks), that is either empty and
/// last changed at the very time of the temporary file's PlaceholderStamp,
/// or holds the temporary file's PlaceholderContent and nothing else (where
/// the stamp could not be given); or, one ended before it stamped it or
/// wrote it, an empty plain file of the very name that an empty temporary
/// file (its mark) is for, last changed no earlier than that mark and
/// within kPlaceholderMarkWindow of it. (The name was free once the mark
/// stood, so nothing that had it before is taken for a placeholder.)
/// Whether the temporary file itself is left or still written elsewhere
/// does not matter: a placeholder taken from a writer only sends its file
/// to another name. Any other file is left as it is: an empty one stamped
/// otherwise or changed outside its mark's window, one with any other
/// content. Each is looked at again, open, before it is removed (the test
/// seam FileFault is asked "clear" for it then: an error number leaves
/// it).
void RemoveLeftTemporaryFilesAndPlaceholders(const std::string& folder,
                                             const std::function<bool(std::string_view fileName)>& ours,
                                             const PlaceholderNames& placeholderOf);

/// As RemoveLeftTemporaryFilesAndPlaceholders, in the folder open as
/// folder (found at folderPath), whatever comes to its path meanwhile.
void RemoveLeftTemporaryFilesAndPlaceholdersIn(int folder, const std::string& folderPath,
                                               const std::function<bool(std::string_view fileName)>& ours,
                                               const PlaceholderNames& placeholderOf);

/// Test seam: when set, asked what the file system of a folder says of
/// itself before the platform is: the fact ("name max": the longest name,
/// as pathconf gives it; "own disk": 1 for a disk of this machine's own, 0
/// for a folder other machines may share) for the folder; none for the
/// platform's answer.
using FolderFactHook = std::function<std::optional<long>(std::string_view fact, const std::string& folder)>;
void SetFolderFactHook(FolderFactHook hook);

/// Test seam: when set, called by CreateTemporaryFile and
/// CreateTemporaryFileIn with the path of each temporary file they make
/// (by the folder's path), as soon as it is made and before it is locked:
/// the moment at which a clearing, in this process or another, may still
/// take it.
using TemporaryFileMadeHook = std::function<void(const std::string& path)>;
void SetTemporaryFileMadeHook(TemporaryFileMadeHook hook);

/// Test seam: the machine and process number this process gives itself in
/// the names of temporary files and reads them by, as another machine of
/// the same host name, with process numbers of its own, would; an empty
/// machine for the host name and the process id again.
void SetThisWriterForTesting(std::string machine, long long process);

}  // namespace qv
