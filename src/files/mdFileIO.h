#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <time.h>

namespace qv {

/// A failed file operation: the error number of the platform and its text.
struct FileError {
  int number = 0;
  std::string description;
  /// The file at fault where it is another than the one asked for (a
  /// file's safety copy); empty for that one.
  std::string path;
  /// True where the file was written as asked all the same, and what
  /// failed was the clearing of what stands beside it (at path), or its
  /// folder is no longer at its path (savedAt).
  bool saved = false;
  /// Where the file saved is now, where its folder was moved from its path
  /// as the save ended: the description says what stands at the path now.
  std::string savedAt;
  /// True where the file saved was made anew at its name, as it no longer
  /// stood there when the save began (removed, replaced by a file that is
  /// no save of it, or moved away): saved is set, and the description says
  /// what became of it and who may read and write it now.
  bool madeAnew = false;
};

/// The error of an error number, with the platform's text for it.
FileError MakeFileError(int number);

/// Whether e says that the drive took none of the bytes written to it, and
/// nothing more (not that the file may be damaged besides, where its
/// earlier content could not be written back).
bool DriveTookNothing(const FileError& e);

/// A descriptor held open by every copy of what holds it, and closed with
/// the last of them.
using HeldDescriptor = std::shared_ptr<const int>;

/// fd, held (none where it is negative).
HeldDescriptor Hold(int fd);

/// The file that a name led to when it was read or saved: which file it is
/// on its disk, and whose. A save writes into a file only where it is this
/// very file (see SaveFile), and only in the folder it stood in. Who may
/// read and write it is never remembered: it is read from the file held,
/// as it stands, whenever a save needs it.
///
/// The file and its folder are held open for as long as the identity is
/// kept: while they are, no other file or folder can be given their
/// numbers on their disk (a file system frees a number only once nothing
/// holds its file, and one in user space hides a file removed while it is
/// open rather than freeing it), so that nothing put at their names since
/// passes for them, however it was made. Nothing is locked by what is held.
struct FileIdentity {
  std::string path;  // the name it was read from or saved to
  dev_t device = 0;
  ino_t inode = 0;
  uid_t owner = 0;
  HeldDescriptor file;    // the file itself, held open
  HeldDescriptor folder;  // the folder it stood in, held open
  /// Whether this user might write it then, as the platform said: a save
  /// that may not write it now says whether its owner has changed that.
  bool mayWrite = false;
  /// When it was read (as its read began) or saved, by the coarse clock
  /// that file times are kept by: no time the system gives a file later is
  /// earlier (one given just before may be later, at a finer resolution),
  /// so that a file at its name written since is a save made meanwhile.
  struct timespec knownSince {};
  /// Where its folder was then, as the system gave its path (every link on
  /// the way resolved); empty where it could not tell.
  std::string folderWasAt;
  /// The name it stood under in that folder (the last name of path, or,
  /// where path led there through a link, the name the link led to): a
  /// save writes it there or makes it anew at that very name, never under
  /// another.
  std::string name;
  /// When it was last written and how long it was, as the file itself said
  /// as it was known (as its read began, or once saved): its own times, at
  /// their own resolution, never the clock's. The file has been written to
  /// since only where either differs now.
  struct timespec writtenAt {};
  off_t length = 0;
};

/// The identity of the file open as fd, which stood in the folder open as
/// folder under the name name (else the last name of path), read from or
/// saved to path (which may lead there through links; name is kept as its
/// name): both held from now
/// on, through descriptors of their own that keep no lock of fd's. The
/// folder is known from then on, by where it is (and by the folder of
/// path, where that leads to it), to every write of this process for as
/// long as it is held (see HeldFolderNoLongerThere). since, where given, is
/// when it was first opened to be read (else now): its knownSince.
FileIdentity IdentityOf(int fd, int folder, const std::string& path, const struct timespec* since = nullptr,
                        const std::string& name = {});

/// Where the folder at folderPath, or a folder above it on that path, is
/// one at whose path this process holds the folder of a file it read or
/// saved (a FileIdentity: known by where it was, and by the folder of the
/// path it was read or saved by where that led to it), and another folder
/// stands at that path now: the refusal of a write there, saying where the
/// folder held is now and what stands at its path, and whose it is
/// where a folder stands at that very place (not where a link on the way
/// leads elsewhere now). A write into a folder the program holds goes into
/// that folder or nowhere. None else: a folder never known is the user's
/// choice (the folder of a link of the user's own at a file's name is no
/// folder of that file's), and a link on the way is judged as any write
/// judges it.
std::optional<FileError> HeldFolderNoLongerThere(const std::string& folderPath);

/// How long a file that another holds is waited for before the attempt
/// fails (EWOULDBLOCK, saying why): one under a lease (which a file server
/// takes for a client of its own, and is asked to let go as the file is
/// opened), or one that another save is writing.
inline constexpr std::chrono::milliseconds kBusyFileWait{5000};

/// Reads the whole file at path into bytes. The file is never created. A
/// name that is no plain file (a folder: EISDIR; a named pipe, a socket, a
/// device: EINVAL, saying what it is) is refused at once, without waiting
/// on it or opening a device. A save that rewrites the file where it
/// stands (see SaveFile, in mdSaveFile.h) is waited for. Where read is
/// given, it is told which file was read (see FileIdentity).
std::optional<FileError> ReadWholeFile(const std::string& path, std::string& bytes, FileIdentity* read = nullptr);

/// Replaces the file at path with bytes, atomically: the bytes go to a new
/// file in the same folder, which is flushed to disk and then renamed over
/// the target, so that the target holds either its old content or the new
/// one whole, whatever happens. A target without any write permission is
/// refused (EACCES) and left alone, even where the user could replace it.
/// The target is looked at once, as the write begins: one removed after
/// that (by another save of the same file) is no failure, the new file
/// takes the name all the same.
/// A symbolic link is followed where it is this user's own, the folder
/// owner's or the administrator's (any other is refused, naming it): the
/// file it names is replaced; a link that names nothing is itself replaced
/// by the file written. A name that is no plain file is refused, as
/// ReadWholeFile refuses it.
/// The new file, private while it is written, is then given what the
/// folder gives any new file there (its default access list, else the
/// umask's bits), and, where it replaces a file, no more than that file
/// gave anybody: the narrower wins. The path is looked at again once the
/// file is written: where its folder is no longer there, the answer says
/// so (saved, and where the file is now).
std::optional<FileError> WriteFileAtomically(const std::string& path, std::string_view bytes);

/// Writes the whole of bytes to the file open as fd, from its offset: a
/// write interrupted is made again, and one that took nothing ends it (a
/// drive that takes none of the bytes and gives no reason; MakeFileError
/// says so, never that the drive is full, which a drive says itself). An
/// error number, or 0.
int WriteEveryByte(int fd, std::string_view bytes);

/// Copies the file at from to to (replacing it), flushed to disk.
std::optional<FileError> CopyWholeFile(const std::string& from, const std::string& to);

/// Gives the file named fromName in the folder open as fromFolder (a
/// descriptor, as renameat takes it) the name to (a path whose folder is
/// that very folder: every step acts in the folder held, by the last name
/// of to, whatever comes to its path meanwhile), only while nothing is at
/// that name: a file, folder or link there, even one that
/// appears at that moment, is never replaced, and the answer is then
/// EEXIST. On a file system without such a rename, a second name is made
/// and the first removed, which is refused in the same way (where the first
/// name cannot be removed, the second is removed again and the rename
/// fails). On one without second names either (FAT, exFAT), the name is
/// taken first by an empty file of our own, made only where nothing has the
/// name, locked while it stands and stamped with the PlaceholderStamp of
/// fromName, or, where its file system refuses that stamp or does not keep
/// it (FAT and exFAT through FUSE mounted for all users, which show every
/// file as root's and let only root set a file's times), given the
/// PlaceholderContent of fromName instead (by either of which
/// RemoveLeftTemporaryFilesAndPlaceholders knows it, should the process
/// end before the rename), and the file is renamed over that, only while it
/// is still ours. Before it, a mark of it is made (an empty temporary file
/// for the name to, as TemporaryPathFor names it), and only then is the
/// name seen free, so that a placeholder left before its stamp or content
/// is known too; the mark goes once the rename is done or given up, given a
/// byte first where it marks no placeholder of ours (the test seam's step
/// "stamp" comes between the making of the placeholder and its stamp, and
/// its step "write", for to, before the content is written where the stamp
/// failed; its step "drop mark", for the mark, before the mark is removed:
/// a failure there leaves it). The folder is flushed to disk afterwards.
std::optional<FileError> RenameWithoutReplacing(int fromFolder, const std::string& fromName, const std::string& to);

/// Reads the whole of the file open as fd, from its start, into bytes,
/// leaving it open; none of the bytes on failure. path names it for the
/// test seam.
std::optional<FileError> ReadWholeOpenFile(int fd, const std::string& path, std::string& bytes);

/// Makes the file open as fd (for writing) hold bytes and nothing else,
/// flushed to disk, leaving it open: the bytes are written over its start,
/// and what is left of its old content after them cut off. They are
/// written through a new opening of the very file (see CheckFileHolds),
/// where one can be had, and not through fd: a drive may misplace a write
/// made again from a file's start through the opening that wrote it (FAT
/// through fusefat, for a file of one cluster, 4 KB, or less), answering
/// that it went well. The file is then read back through another new
/// opening, as CheckFileHolds reads it: one that holds anything but bytes
/// fails, saying that the drive did not keep what was written. Where it
/// cannot be opened again to be read (a file this user may only write),
/// the write through a new opening stands; where no new opening at all can
/// be had, the file is written through fd and read back through it, where
/// it may be read, which shows what it holds only on a drive that keeps
/// what one opening writes (every file system of the kernel's; ntfs-3g,
/// exfat-fuse): on any other (FAT through fusefat, which may answer that
/// read from what was written) it fails, saying that the file could not be
/// checked (EIO). Where /proc cannot be had (a machine that does not mount
/// it), the new openings are made by the file's name (name, else the last
/// name of path) in the folder held as folder, where given, and only where
/// that name leads to the very file. A failure may leave it with part of
/// the bytes, or with the old content after them. path names it for the
/// test seam.
std::optional<FileError> RewriteOpenFile(int fd, const std::string& path, std::string_view bytes,
                                         const HeldDescriptor& folder = nullptr, const std::string& name = {});

/// Checks that the file open as fd, once written (and flushed) through it
/// or through another opening of it, holds bytes and nothing else, as the
/// drive gives it back: read through a new opening of that very file, made
/// through fd's entry in /proc (never by the file's name, which may lead to
/// another file by now), so that nothing a drive keeps for one opening
/// alone is read. A file that holds anything else fails, saying that the
/// drive did not keep what was written (EIO). Where /proc cannot be had,
/// the new opening is made by the file's last name (of name) in the folder
/// held as folder, where given, only where it leads to the very file; where
/// a new opening is refused for the file's access (its owner took reading
/// away as it was written), or none can be had, the file is read back
/// through fd itself, where it may read; else the failure is that one. What
/// fd reads is taken as what the file holds only on a drive that keeps what
/// one opening writes (as RewriteOpenFile says): elsewhere the file could
/// not be checked, and the answer (EIO) says so.
std::optional<FileError> CheckFileHolds(int fd, std::string_view bytes, const HeldDescriptor& folder = nullptr,
                                        const std::string& name = {});

/// Finds the folder at path, to write in it, and holds it (folder): every
/// folder on the way is judged as a name a save writes is (a link among
/// them is followed only where it is this user's own, the owner's of the
/// folder it stands in, or the administrator's; any other is refused,
/// naming it and whose it is).
std::optional<FileError> HoldFolderToWrite(const std::string& path, HeldDescriptor& folder);

/// The names in the folder open as folder ("." and ".." left out), read
/// through a descriptor of their own; none where it cannot be read.
std::vector<std::string> NamesIn(int folder);

/// Puts the new file open as fd, made private in the folder held as folder
/// under the name fromName, at the name path there by a rename (an
/// exported document): where what stands there may be replaced (nothing; a
/// file or a link of this user's own; or another's where the folder lets
/// this user replace it), the new file is given, as it takes the name, what
/// the folder gives any new file there and, where a file stands there, no
/// more than it gives anybody now; and the rename replaces only what was
/// judged (nothing, where nothing stood there: what came meanwhile is
/// looked at again). Once it has the name, the file it replaced is looked
/// at again and the document narrowed where that narrowed. Else the file
/// is left private, and the refusal says what stands there, whose it
/// is and who may remove it; a rename that fails for another reason
/// answers its error number alone.
std::optional<FileError> PutDocumentAtItsName(int fd, const HeldDescriptor& folder, const std::string& fromName,
                                              const std::string& path);

/// Where an exported document may not take the name path in the folder
/// held as folder by a rename (a folder stands there, or what the folder
/// lets only another user remove), the refusal, saying what stands there,
/// whose it is and who may remove it; else nothing.
std::optional<FileError> DocumentNameRefused(const HeldDescriptor& folder, const std::string& path);

/// As DocumentNameRefused, the folder of path found as HoldFolderToWrite
/// finds it; nothing where it cannot be found.
std::optional<FileError> DocumentNameRefused(const std::string& path);

/// Gives the new file open as fd, made private in the folder held as
/// folder (at folderPath), the access any new file has there: the bits
/// that the umask leaves, or those of the folder's default access list.
void GiveAccessOfANewFile(int fd, const HeldDescriptor& folder, const std::string& folderPath);

/// Deletes the file at path; a path where no file exists is no failure.
std::optional<FileError> RemoveFile(const std::string& path);

/// True when a file (of any kind but a folder) exists at path.
bool FileExists(const std::string& path);
/// True when a folder exists at path.
bool FolderExists(const std::string& path);
/// Creates the folder and its missing parents, each private to the user
/// (0700), as the program's own folders are kept; a folder that stands is
/// left as it is.
std::optional<FileError> CreateFolders(const std::string& path);

/// Test seam: when set, called before each step of the routines above with
/// the step's name ("read", "copy", "look", "create", "write", "sync",
/// "rename", "sync folder", "link", "unlink", "replace", "remove") and the
/// path it works for ("look" reads what the file to be replaced is, once it
/// is open; "sync" flushes a file to disk, and "sync folder" its folder's
/// names, the folder's path given; "unlink" removes the first name after a
/// second was made; "create" also makes the placeholder that "replace"
/// renames over); a non-zero result makes that step
/// fail with that error number. A failing "write" fails after half the bytes
/// have been written. Besides, the steps by which a file system answers
/// otherwise than a disk of this machine's does: "read back" (a read through
/// a descriptor open for writing, after "read"), "empty", "shorten" and
/// "cut" (a cut to nothing, a shorter cut, and one that does not make the
/// file shorter), "chown" and "chmod" (giving a new file the owner, group
/// and bits it lacks), "new file access" (giving a file new to its name,
/// made private, the bits any new file has in its folder, the folder's
/// path given), "attributes" (listing a file's extended attributes:
/// ENOTSUP for a file system that keeps none), "keeps one opening's
/// writes" (whether the drive of a file read back through the opening that
/// wrote it keeps what one opening writes, so that the read shows what the
/// file holds: any error for one not known to, as FAT through fusefat).
/// Others call it too, for steps of their own (see FileFault).
using FileFaultHook = std::function<int(std::string_view step, const std::string& path)>;
void SetFileFaultHook(FileFaultHook hook);

/// Test seam: the hook set now (SetFileFaultHook), to be set again after a
/// step that the test does not count.
FileFaultHook FileFaultHookForTesting();

/// Test seam: how long a file that another holds is waited for, in place
/// of kBusyFileWait. The fault hook (SetFileFaultHook) is asked besides at
/// each attempt to open a file to be read or replaced, as the step "open":
/// an EWOULDBLOCK there is a file held under a lease, and waited for.
void SetBusyFileWaitForTesting(std::chrono::milliseconds wait);

/// Test seam: the groups of a user, where the system's user database does
/// not know the user (the tests' users are plain numbers); nothing where
/// the database is to be asked.
using UserGroupsHook = std::function<std::optional<std::vector<gid_t>>(uid_t uid)>;
void SetUserGroupsHookForTesting(UserGroupsHook hook);

/// What the test seam answers for a step of a routine elsewhere that works
/// on files (0 when none is set): an error number that makes the step fail.
int FileFault(std::string_view step, const std::string& path);

}  // namespace qv
