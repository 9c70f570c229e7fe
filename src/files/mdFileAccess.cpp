// Who a file gives what: the access entries of files compared, and the
// one rule by which every file that a write makes is given its access.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/mdFileAccess.h"
#include "files/mdFileIOInternals.h"
#include "files/mdNamesWritten.h"

// The rule, stated once (GuardsOf chooses the guards, and GiveAccessUnder
// and LookAgainAtTheGuards give what it allows):
//
// Every file that a write makes is private (0600, no access list) while it
// is written, and as it takes its name gives each person and each group a
// right only where every guard that applies gives it to them at that
// moment, as the platform itself answers "may they read, may they write"
// of each guard (an access list whose mask gives nothing is never read by
// it, and gives nobody what it names). The guards:
//   (a) what any new file of this user's made in the name's folder gets:
//       the folder's default access list, else the bits the umask leaves;
//   (b) the file it replaces at the name, whoever's: it only narrows, never
//       lends (a file another put there gives nobody anything through it);
//   (c) the file it stands for (the bill: the very file read or last
//       saved, held), as it stands now;
//   (d) for a backup, the file at the bill's name now, where another's
//       save put it there in place of the bill.
// Which apply, by what is made:
//   - a file new to its name (a Save As, a new bill's first save, a CL1
//     file, a document, a file written whole): (a), and (b) where a file
//     stands there;
//   - the bill made anew at its own name (a colleague's save where
//     another's save or nothing stands there): (b) and (c), so that access
//     given to the bill by hand survives a save; and (a) where nothing
//     stands there (moved away or removed), since who its owner now lets
//     read it cannot be known;
//   - the bill replaced by a new file given all it has (its owner's save):
//     (b), the bill itself; and (a) where the file at the name is the
//     user's own at a name that is no bill's;
//   - its safety copy: (b) and (c);
//   - a backup: (a), (b), (c) and (d);
//   - a copy of the user's own left beside the bill: (c), which only
//     narrows it; another's that gives somebody more than the bill, made
//     anew as the user's own safety copy: (b) and (c).
// Where who may read the bill now cannot be told (it was replaced or
// removed since it was read, and no save of it stands at its name), nobody
// but the user and the bill's owner is given anything, in the bill made
// anew or a backup.
// Everyone a guard names (its owner, a user of its access list) is judged
// as the person they are, and named in the new file where its groups and
// everyone else's would give them otherwise; the members of each group a
// guard names are given what every guard gives at the least to a member of
// that group whom no guard names; everyone else what every guard gives
// everyone else. The administrator, whom no access keeps out, is nobody's
// concern. The new file's owner, the user, may read and write it; and a
// file at the bill's own name, or its safety copy, gives the bill's owner
// what the bill gives them, so that their save can always clear or replace
// it. What the new file is given, the platform grants as the rule computes
// it: a list is given a mask that keeps it read (or no list, where none is
// needed), and where a file system keeps no list, the bits alone, narrowed
// so that nobody a list would name gets more through them (one whose
// groups cannot be told is given the group's bits, as the platform gives
// them, only as a member of the new file's group, and everyone else's only
// as one of it not: each no more than every guard gives them so). Once the
// file has its name, the guards are read again, and it is narrowed
// wherever one of them narrowed meanwhile: never widened. A change made
// to its access since the write gave it can only be its owner's (or the
// administrator's), and stands.

namespace qv::fileio {

namespace {

/// What the file's group bits give (as its permission bits show them):
/// the mask, where its entries have one, else its group's entry.
std::uint16_t GroupBits(const std::vector<AccessEntry>& entries) {
  std::uint16_t group = 0;
  for (const AccessEntry& e : entries) {
    if (e.tag == kMaskEntry) return e.permissions;
    if (e.tag == kGroupOwnerEntry) group = e.permissions;
  }
  return group;
}

/// The entries as the platform reads them: where the group bits give
/// nothing, it never looks at the access list (the owner is given the
/// owner's bits, a member of the file's group the group's, nothing, and
/// everyone else everyone else's, whomever the list names), and so they
/// stand for the three bits alone.
std::vector<AccessEntry> AsThePlatformReadsThem(std::vector<AccessEntry> entries) {
  if (GroupBits(entries) != 0) return entries;
  std::uint16_t owner = 0, other = 0;
  for (const AccessEntry& e : entries) {
    if (e.tag == kOwnerEntry) owner = e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
  }
  return EntriesOfBits(static_cast<mode_t>(owner << 6 | other));
}

}  // namespace

std::uint16_t PermissionsOf(const std::vector<AccessEntry>& listed, uid_t owner, gid_t group, uid_t uid,
                            const std::vector<gid_t>& groups) {
  const std::vector<AccessEntry> entries = AsThePlatformReadsThem(listed);
  std::uint16_t mask = 07, other = 0, fromGroups = 0;
  bool inAGroup = false;
  for (const AccessEntry& e : entries)
    if (e.tag == kMaskEntry) mask = e.permissions;
  const auto isMember = [&](gid_t g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); };
  for (const AccessEntry& e : entries) {
    if (e.tag == kOwnerEntry && uid == owner) return e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
  }
  for (const AccessEntry& e : entries) {
    if (e.tag == kUserEntry && e.id == uid && uid != owner) return e.permissions & mask;
    if ((e.tag == kGroupOwnerEntry && isMember(group)) || (e.tag == kGroupEntry && isMember(e.id))) {
      fromGroups |= e.permissions & mask;
      inAGroup = true;
    }
  }
  return inAGroup ? fromGroups : other;
}

AccessOfAFile::AccessOfAFile(uid_t owner_, gid_t group_, std::vector<AccessEntry> entries_)
    : owner(owner_), group(group_), entries(AsThePlatformReadsThem(std::move(entries_))) {
  for (const AccessEntry& e : entries)
    if (e.tag == kMaskEntry) mask = e.permissions;
}

bool AccessOfAFile::Names(uid_t uid) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const AccessEntry& e) { return e.tag == kUserEntry && e.id == uid; });
}

std::uint16_t AccessOfAFile::Of(uid_t uid) const {
  // The owner, and a user the entries name, are given what is theirs
  // whatever their groups: nobody is looked up for them.
  for (const AccessEntry& e : entries)
    if ((e.tag == kOwnerEntry && uid == owner) || (e.tag == kUserEntry && e.id == uid && uid != owner))
      return PermissionsOf(entries, owner, group, uid, {});
  return PermissionsOf(entries, owner, group, uid, GroupsOf(uid));
}

std::uint16_t AccessOfAFile::Gives(const AccessEntry& e) const {
  return e.tag == kOwnerEntry || e.tag == kOtherEntry ? e.permissions : e.permissions & mask;
}

AccessOfAFile AccessOfFile(int fd, const std::string& path, const struct stat& st) {
  return AccessOfAFile(st.st_uid, st.st_gid, AccessOf(fd, path, st));
}

namespace {

/// Whether access has an entry of the group g (its own group's, or one
/// that names g): a member of g is given what its entries of groups give,
/// never what it gives everyone else.
bool NamesGroup(const AccessOfAFile& access, gid_t g) {
  if (access.group == g) return true;
  return std::any_of(access.entries.begin(), access.entries.end(),
                     [&](const AccessEntry& e) { return e.tag == kGroupEntry && e.id == g; });
}

/// The most that an entry e of access (of a file that is to stand for
/// file) may give without giving anybody more than file gives them: what
/// file gives the user a user's entry names; to the members of a group
/// that file names, what it gives that group, unless it names them; to
/// anyone else, what file gives at the least to anybody access does not
/// name. Everyone else's entry stands only for those in none of the groups
/// that access names: what file gives a group that access names too does
/// not bound it.
std::uint16_t MostAllowed(const AccessEntry& e, const AccessOfAFile& access, const AccessOfAFile& file) {
  if (e.tag == kUserEntry) return file.Of(e.id);
  // What the file gives at the least to those whom access does not name:
  // anybody (people), and anybody its entries of groups and everyone else
  // may stand for (all).
  std::uint16_t leastOfThePeople = 07, leastOfAll = 07;
  for (const AccessEntry& f : file.entries) {
    // Its own owner is given nothing by its entries of groups and everyone
    // else, whatever file gives them.
    const bool named = f.tag == kOwnerEntry ? file.owner == access.owner || access.Names(file.owner)
                                            : f.tag == kUserEntry && (access.Names(f.id) || f.id == access.owner);
    if (named || f.tag == kMaskEntry) continue;
    if (e.tag == kOtherEntry && ((f.tag == kGroupOwnerEntry && NamesGroup(access, file.group)) ||
                                 (f.tag == kGroupEntry && NamesGroup(access, static_cast<gid_t>(f.id)))))
      continue;
    if (f.tag == kOwnerEntry || f.tag == kUserEntry) leastOfThePeople &= file.Gives(f);
    leastOfAll &= file.Gives(f);
  }
  std::uint16_t allowed = leastOfAll;
  if (e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) {
    // The members of a group that the file names get at least what it
    // gives the group, unless the file names them.
    const gid_t g = e.tag == kGroupOwnerEntry ? access.group : static_cast<gid_t>(e.id);
    for (const AccessEntry& f : file.entries)
      if ((f.tag == kGroupOwnerEntry && file.group == g) || (f.tag == kGroupEntry && f.id == g))
        allowed = file.Gives(f) & leastOfThePeople;
  }
  return allowed;
}

}  // namespace

bool GivesNobodyMore(const AccessOfAFile& access, const AccessOfAFile& file) {
  for (const AccessEntry& e : access.entries) {
    if (e.tag == kOwnerEntry || e.tag == kMaskEntry || access.Gives(e) == 0) continue;
    if ((access.Gives(e) & ~MostAllowed(e, access, file)) != 0) return false;
  }
  return true;
}

namespace {

/// What the access gives the group g's members whom it does not name as
/// users: what its entries of g give, where it has any; else what it gives
/// at the least to a member of no group it names, or of just one.
std::uint16_t LeastToAMemberOf(const AccessOfAFile& access, gid_t g) {
  std::uint16_t ofTheGroup = 0, least = 07;
  bool named = false;
  for (const AccessEntry& e : access.entries) {
    const bool itsGroup = (e.tag == kGroupOwnerEntry && access.group == g) || (e.tag == kGroupEntry && e.id == g);
    if (e.tag == kOtherEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) least &= access.Gives(e);
    if (itsGroup) {
      ofTheGroup |= access.Gives(e);
      named = true;
    }
  }
  return named ? ofTheGroup : least;
}

/// What the access gives everyone whom it names neither as a user nor by a
/// group.
std::uint16_t ToEveryoneElse(const AccessOfAFile& access) {
  for (const AccessEntry& e : access.entries)
    if (e.tag == kOtherEntry) return e.permissions;
  return 0;
}

/// What the access gives the user uid at the least: as the platform decides
/// it where it is their file, it names them, or their groups are known;
/// else the least it gives anybody it does not name.
std::uint16_t LeastToTheUser(const AccessOfAFile& access, uid_t uid) {
  if (uid == access.owner || access.Names(uid) || UserKnown(uid)) return access.Of(uid);
  std::uint16_t least = 07;
  for (const AccessEntry& e : access.entries)
    if (e.tag == kOtherEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) least &= access.Gives(e);
  return least;
}

/// The entries given a mask where they name users or groups: all that the
/// entries of users and groups give, so that it narrows none of them. Where
/// those give nothing, a mask of nothing would keep the platform from
/// reading the list at all (everyone it names would be given everyone
/// else's): the mask is then what everyone else is given, which gives
/// nobody the list names anything, as each of their entries gives nothing;
/// and where everyone else is given nothing too, no list is needed, and
/// the entries of users and groups go.
void MaskAsNeeded(std::vector<AccessEntry>& entries) {
  std::uint16_t groupClass = 0, other = 0;
  bool named = false;
  std::erase_if(entries, [](const AccessEntry& e) { return e.tag == kMaskEntry; });
  for (const AccessEntry& e : entries) {
    if (e.tag == kUserEntry || e.tag == kGroupEntry || e.tag == kGroupOwnerEntry) groupClass |= e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
    named = named || e.tag == kUserEntry || e.tag == kGroupEntry;
  }
  if (!named) return;
  if (groupClass == 0 && other == 0) {
    std::erase_if(entries, [](const AccessEntry& e) { return e.tag == kUserEntry || e.tag == kGroupEntry; });
    return;
  }
  entries.push_back({kMaskEntry, groupClass != 0 ? groupClass : other, kNoId});
}

/// The permission bits that the entries of a new file (of the group
/// group), made under guards, stand for where no access list can be given
/// (a file system that keeps none): the owner's; the group's and everyone
/// else's each narrowed to what every user and group the entries name is
/// given, so that nobody is given through the bits more than the entries
/// give them (those they name would be given the group's or everyone
/// else's). A user whose groups can be told narrows only the bits the
/// platform would judge them by: the group's where they are of the group,
/// else everyone else's. A user whose groups
/// cannot be told (and who keeps nothing of theirs) is judged as the
/// platform judges them by the bits: given the group's where they are of
/// the group, else everyone else's, which the guards bound already, as they
/// bound those of any member of the group and anybody else; only a guard
/// that is their own file, or names them, narrows both to what it gives
/// them. Their single entry, the least under either, would take from the
/// group what every guard gives it.
mode_t BitsWithoutAList(const std::vector<AccessEntry>& entries, const std::vector<AccessOfAFile>& guards,
                        const std::optional<Keeper>& keeper, gid_t fileGroup) {
  std::uint16_t owner = 0, group = 0, other = 0, named = 07, ofTheGroup = 07, notOfIt = 07;
  for (const AccessEntry& e : entries) {
    if (e.tag == kOwnerEntry) owner = e.permissions;
    if (e.tag == kGroupOwnerEntry) group = e.permissions;
    if (e.tag == kOtherEntry) other = e.permissions;
    const uid_t uid = static_cast<uid_t>(e.id);
    if (e.tag == kUserEntry && UserKnown(uid)) {
      const std::vector<gid_t> theirs = GroupsOf(uid);
      (std::find(theirs.begin(), theirs.end(), fileGroup) != theirs.end() ? ofTheGroup : notOfIt) &= e.permissions;
    } else if (e.tag == kUserEntry && !(keeper && keeper->uid == uid)) {
      for (const AccessOfAFile& guard : guards)
        if (uid == guard.owner || guard.Names(uid)) named &= guard.Of(uid);
    } else if (e.tag == kUserEntry || e.tag == kGroupEntry) {
      named &= e.permissions;
    }
  }
  return static_cast<mode_t>(owner << 6 | (group & named & ofTheGroup) << 3 | (other & named & notOfIt));
}

/// What a file is to be given: its access entries, and the permission bits
/// that stand for them where the file system keeps no access list.
struct AccessToGive {
  std::vector<AccessEntry> entries;
  mode_t withoutAList = 0600;
};

/// Gives the file open as to (at place) the access entries: an access list
/// where they need one (they name users or groups), else only the bits they
/// stand for; at no moment more than the one it had or the one it is
/// given. Where the file system keeps no access list, the bits alone, none
/// giving more than the entries do (BitsWithoutAList).
void GiveEntries(int to, const AccessToGive& access, const Place& place) {
  const std::vector<AccessEntry>& entries = access.entries;
  mode_t mode = 0;
  bool listed = false;
  std::uint16_t group = 0, mask = 0;
  for (const AccessEntry& e : entries) {
    if (e.tag == kOwnerEntry) mode |= static_cast<mode_t>(e.permissions) << 6;
    if (e.tag == kGroupOwnerEntry) group = e.permissions;
    if (e.tag == kOtherEntry) mode |= e.permissions;
    if (e.tag == kMaskEntry) {
      mask = e.permissions;
      listed = true;
    }
  }
  mode |= static_cast<mode_t>(listed ? mask : group) << 3;
  // Only where reading or writing changes: a file system that shows every
  // file with the same bits (FAT through FUSE, its search bits too) is not
  // asked again and again for what it cannot give.
  const auto bits = [&] {
    struct stat now {};
    if (::fstat(to, &now) == 0 && (now.st_mode & 07666) != (mode & 07666) && Fault("chmod", place.Path()) == 0)
      (void)::fchmod(to, mode);
  };
  if (listed) {
    // (The test seam's "attributes" answers for a file system that keeps
    // none.)
    if (Fault("attributes", place.Path()) == 0 && SetAccessList(to, AccessListBytes(entries)) == 0) {
      bits();
      return;
    }
    mode = access.withoutAList;
  }
  // The bits first (which, while a list stands, are its mask): the group
  // given no more than it is to have as the list goes.
  bits();
  (void)::fremovexattr(to, kAccessListName);
}

/// The group that a new file made in folder has: the folder's, where it has
/// the set-group-ID bit; else the user's own.
gid_t GroupOfANewFile(const Folder& folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) == 0 && (st.st_mode & S_ISGID) != 0) return st.st_gid;
  return ::getegid();
}

/// The access of the file held as fd, as it stands now: none where it
/// cannot be read whole (an access list that cannot be read is never taken
/// for none).
std::optional<AccessOfAFile> AccessNow(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return std::nullopt;
  std::string bytes(4096, '\0');
  ssize_t size = ::fgetxattr(fd, kAccessListName, bytes.data(), bytes.size());
  // A file only reached (O_PATH) is read through its entry in /proc.
  if (size < 0 && errno == EBADF) {
    const std::string reached = "/proc/self/fd/" + std::to_string(fd);
    size = ::getxattr(reached.c_str(), kAccessListName, bytes.data(), bytes.size());
  }
  if (size < 0) {
    if (errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP) return std::nullopt;
    return AccessOfAFile(st.st_uid, st.st_gid, EntriesOfBits(st.st_mode));
  }
  bytes.resize(static_cast<std::size_t>(size));
  std::vector<AccessEntry> entries;
  if (!ReadAccessList(bytes, entries)) return std::nullopt;
  return AccessOfAFile(st.st_uid, st.st_gid, std::move(entries));
}

/// The entries of a file that gives nobody but its owner anything.
std::vector<AccessEntry> Private() { return EntriesOfBits(0600); }

/// The access that the file open as to (at place; described by now) is to
/// have under guards, each read now, and, where given, no more than current
/// (what it has). None where a guard cannot be read.
std::optional<AccessToGive> EntriesUnder(const Guards& guards, const Place& place, const struct stat& now,
                                         const AccessOfAFile* current) {
  if (guards.cannotBeRead) return std::nullopt;
  std::vector<AccessOfAFile> read;
  std::uint16_t ownersOwn = 06;
  if (guards.aNewFileThere) {
    const AccessOfAFile ofANewFile(::geteuid(), GroupOfANewFile(place.folder), NewFileEntries(place.folder));
    for (const AccessEntry& e : ofANewFile.entries)
      if (e.tag == kOwnerEntry) ownersOwn &= e.permissions;
    read.push_back(ofANewFile);
  }
  std::optional<Keeper> keeper;
  for (const HeldDescriptor* file : {&guards.replaced, &guards.standsFor, &guards.standsForAtItsName}) {
    if (!*file) continue;
    auto access = AccessNow(**file);
    if (!access) return std::nullopt;
    if (file == &guards.standsFor && guards.itsOwnerKeeps) {
      struct stat st {};
      if (::fstat(**file, &st) != 0) return std::nullopt;
      keeper = Keeper{st.st_uid, static_cast<std::uint16_t>((st.st_mode >> 6) & 06)};
    }
    read.push_back(std::move(*access));
  }
  if (guards.nobodyElse) read.emplace_back(now.st_uid, now.st_gid, Private());
  if (current) {
    read.push_back(*current);
    for (const AccessEntry& e : current->entries)
      if (e.tag == kOwnerEntry) ownersOwn &= e.permissions;
    if (keeper) keeper->keeps &= current->Of(keeper->uid);
  }
  // Where the new file is another's (the administrator gave it the owner of
  // the file it stands for), its owner is judged as anyone else.
  if (now.st_uid != ::geteuid()) {
    ownersOwn = 07;
    for (const AccessOfAFile& guard : read) ownersOwn &= LeastToTheUser(guard, now.st_uid);
  }
  if (keeper && keeper->uid == now.st_uid) ownersOwn = keeper->keeps;
  std::vector<AccessEntry> entries = UnderEveryGuard(read, now.st_uid, now.st_gid, ownersOwn, keeper);
  const mode_t withoutAList = BitsWithoutAList(entries, read, keeper, now.st_gid);
  return AccessToGive{std::move(entries), withoutAList};
}

}  // namespace

std::vector<AccessEntry> UnderEveryGuard(const std::vector<AccessOfAFile>& guards, uid_t owner, gid_t group,
                                         std::uint16_t ownersOwn, const std::optional<Keeper>& keeper) {
  // Whom the guards name, and the groups they name (the new file's own
  // among them). The administrator, whom no access keeps out, is nobody's
  // concern.
  std::set<uid_t> people;
  std::set<gid_t> groups{group};
  for (const AccessOfAFile& guard : guards) {
    people.insert(guard.owner);
    groups.insert(guard.group);
    for (const AccessEntry& e : guard.entries) {
      if (e.tag == kUserEntry) people.insert(static_cast<uid_t>(e.id));
      if (e.tag == kGroupEntry) groups.insert(static_cast<gid_t>(e.id));
    }
  }
  if (keeper) people.insert(keeper->uid);
  people.erase(owner);
  people.erase(0);
  const auto underEach = [&](const auto& gives) {
    std::uint16_t least = 07;
    for (const AccessOfAFile& guard : guards) least &= gives(guard);
    return least;
  };
  const std::uint16_t everyoneElse = underEach(ToEveryoneElse);
  std::vector<AccessEntry> entries{
      {kOwnerEntry, ownersOwn, kNoId},
      {kGroupOwnerEntry, underEach([&](const AccessOfAFile& guard) { return LeastToAMemberOf(guard, group); }), kNoId},
      {kOtherEntry, everyoneElse, kNoId}};
  for (const gid_t g : groups) {
    if (g == group) continue;
    const std::uint16_t least = underEach([&](const AccessOfAFile& guard) { return LeastToAMemberOf(guard, g); });
    // A group given nothing, where everyone else is given nothing too,
    // changes nobody's access.
    if (least != 0 || everyoneElse != 0) entries.push_back({kGroupEntry, least, static_cast<std::uint32_t>(g)});
  }
  // Each person a guard names is named where the groups and everyone
  // else's would give them otherwise, or where their groups cannot be
  // told.
  std::vector<AccessEntry> unnamed = entries;
  MaskAsNeeded(unnamed);
  for (const uid_t uid : people) {
    std::uint16_t want = underEach([&](const AccessOfAFile& guard) { return LeastToTheUser(guard, uid); });
    if (keeper && keeper->uid == uid) want = keeper->keeps;
    if (!UserKnown(uid) || PermissionsOf(unnamed, owner, group, uid, GroupsOf(uid)) != want)
      entries.push_back({kUserEntry, want, static_cast<std::uint32_t>(uid)});
  }
  MaskAsNeeded(entries);
  return entries;
}

namespace {

/// The file that stands at the name of the file known now, held, where it
/// is another than the one held (another's save replaced it): a file that
/// stands for the file known gives nobody more than that one either. None
/// where the very file held is there, or nothing is.
HeldDescriptor FileAtItsNameNow(const FileIdentity& known) {
  // Its name in the very folder it stood in, held: whatever the path it was
  // read by leads to now.
  if (!known.folder) return nullptr;
  const std::string name = known.name.empty() ? BaseName(known.path) : known.name;
  // Open to be read where it may be, else only reached: its access is read
  // from it either way.
  int fd = ::openat(*known.folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fd = ::openat(*known.folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  HeldDescriptor there = Hold(fd);
  struct stat st {};
  if (!there || ::fstat(*there, &st) != 0 || !S_ISREG(st.st_mode) || IsTheFileKnown(st, known)) return nullptr;
  return there;
}

/// The file open as fd, held by a descriptor of its own; none where it
/// cannot be.
HeldDescriptor HoldAgain(int fd) { return fd >= 0 ? Hold(::fcntl(fd, F_DUPFD_CLOEXEC, 0)) : nullptr; }

}  // namespace

Guards GuardsOf(const GuardsFor& made) {
  Guards guards;
  const verdict::Replace* there = made.there;
  // (b) What stands there, as the judge held it, where it is a plain file
  // (a link or the like lends and limits nothing); one the judge could not
  // hold is read as nothing, and the new file stays private.
  const auto replacing = [&] {
    if (!there || !S_ISREG(there->st.st_mode)) return;
    guards.replaced = there->file;
    guards.cannotBeRead = !there->file;
  };
  // (c) The file it stands for, as it stands now.
  const auto standingFor = [&](HeldDescriptor file) {
    guards.standsFor = std::move(file);
    guards.cannotBeRead = guards.cannotBeRead || !guards.standsFor;
  };
  switch (made.making) {
    case Making::kAtTheName:
      switch (made.access) {
        case NewAccess::kOfANewFile:
          guards.aNewFileThere = true;
          break;
        case NewAccess::kNoMoreThanThere:
          guards.aNewFileThere = true;
          replacing();
          break;
        case NewAccess::kOfTheFileKnown:
          replacing();
          if (!made.known || !made.known->file) {
            guards.aNewFileThere = true;
            break;
          }
          // The file known made anew at its own name: where no file stands
          // there (moved away or removed), who its owner lets read it now
          // cannot be told, and what a new file there gets guards it too.
          guards.standsFor = made.known->file;
          guards.aNewFileThere = !there || !S_ISREG(there->st.st_mode);
          guards.ownership = Guards::Ownership::kItsOwnerAndGroup;
          guards.itsOwnerKeeps = true;
          guards.nobodyElse =
              NoLongerTold(*made.known, there && there->file ? *there->file : -1, there ? &there->st : nullptr);
          break;
      }
      break;
    case Making::kTheFileReplaced:
      // The file itself, as the judge held it, guards what replaces it (its
      // access is given whole, and narrowed where it narrowed meanwhile).
      guards.replaced = HoldAgain(made.file);
      guards.cannotBeRead = !guards.replaced;
      guards.aNewFileThere = made.atANewName;
      break;
    case Making::kSafetyCopy:
      replacing();
      standingFor(HoldAgain(made.file));
      guards.ownership = Guards::Ownership::kItsOwnerAndGroup;
      guards.itsOwnerKeeps = true;
      break;
    case Making::kBackup: {
      guards.aNewFileThere = true;
      replacing();
      struct stat bill {};
      if (!made.known || !made.known->file || ::fstat(*made.known->file, &bill) != 0 || !S_ISREG(bill.st_mode)) break;
      guards.standsFor = made.known->file;
      // (d) The file at the bill's name now, where another's save put
      // another there.
      guards.standsForAtItsName = FileAtItsNameNow(*made.known);
      guards.ownership = Guards::Ownership::kItsGroup;
      struct stat atItsName {};
      const bool saveThere = guards.standsForAtItsName && ::fstat(*guards.standsForAtItsName, &atItsName) == 0;
      guards.nobodyElse =
          NoLongerTold(*made.known, saveThere ? *guards.standsForAtItsName : -1, saveThere ? &atItsName : nullptr);
      break;
    }
    case Making::kLeftBeside:
      standingFor(HoldAgain(made.file));
      guards.itsOwnerKeeps = true;
      break;
  }
  return guards;
}

namespace {

/// Whether a new file's access there is all that guards the file: nothing
/// it replaces, stands for or cannot read.
bool OnlyANewFilesAccess(const Guards& guards) {
  return guards.aNewFileThere && !guards.replaced && !guards.standsFor && !guards.standsForAtItsName &&
         !guards.cannotBeRead;
}

}  // namespace

void GiveAccessUnder(const Guards& guards, int to, const Place& place) {
  // What a new file has there, exactly, where nothing else guards it.
  if (OnlyANewFilesAccess(guards)) {
    (void)GiveNewFileAccess(to, place.folder);
    return;
  }
  struct stat now {}, file {};
  if (::fstat(to, &now) != 0) return;
  // The owner and group of the file it stands for, where this user may give
  // them: the owner only by the administrator; the group where it is one of
  // theirs, and the folder does not give its own.
  const bool itsFile = guards.standsFor && ::fstat(*guards.standsFor, &file) == 0;
  const bool foldersGroup = [&] {
    struct stat f {};
    return ::fstat(place.folder.get(), &f) == 0 && (f.st_mode & S_ISGID) != 0 && f.st_gid == now.st_gid;
  }();
  if (itsFile && guards.ownership == Guards::Ownership::kItsOwnerAndGroup &&
      (now.st_uid != file.st_uid || now.st_gid != file.st_gid) && Fault("chown", place.Path()) == 0 &&
      ::fchown(to, file.st_uid, file.st_gid) != 0)
    (void)::fchown(to, static_cast<uid_t>(-1), file.st_gid);
  if (itsFile && guards.ownership == Guards::Ownership::kItsGroup && !foldersGroup && now.st_gid != file.st_gid &&
      Fault("chown", place.Path()) == 0)
    (void)::fchown(to, static_cast<uid_t>(-1), file.st_gid);
  if (::fstat(to, &now) != 0) return;
  const auto access = EntriesUnder(guards, place, now, nullptr);
  GiveEntries(to, access ? *access : AccessToGive{Private()}, place);
}

void LookAgainAtTheGuards(const Guards& guards, int to, const Place& place,
                          const std::function<bool()>& stillAsGiven) {
  if (OnlyANewFilesAccess(guards)) return;
  struct stat now {};
  if (::fstat(to, &now) != 0) return;
  const auto current = AccessNow(to);
  const auto access = current ? EntriesUnder(guards, place, now, &*current) : std::nullopt;
  const AccessToGive wanted = access ? *access : AccessToGive{Private()};
  // What it is to have is never more than it has (it is read as a guard
  // too): where what it has gives nobody more than that, it is left as it
  // was written.
  if (!current || !GivesNobodyMore(*current, AccessOfAFile(now.st_uid, now.st_gid, wanted.entries))) {
    // A change its owner made since it was given its access stands: asked
    // last, just before it is narrowed.
    if (stillAsGiven && !stillAsGiven()) return;
    GiveEntries(to, wanted, place);
  }
}

void MakePrivate(int fd) {
  (void)::fchmod(fd, 0600);
  (void)::fremovexattr(fd, kAccessListName);
}

bool OnlyTheUserChangesNames(const Folder& folder) {
  struct stat st {};
  if (::fstat(folder.get(), &st) != 0) return false;
  const std::vector<AccessEntry> entries = AccessOf(folder.get(), {}, st);
  const AccessOfAFile access(st.st_uid, st.st_gid, entries);
  const uid_t me = ::geteuid();
  for (const AccessEntry& e : entries) {
    if ((access.Gives(e) & 03) != 03) continue;
    if (e.tag == kOwnerEntry && st.st_uid == me) continue;
    if (e.tag == kUserEntry && e.id == me) continue;
    if (e.tag == kMaskEntry) continue;
    return false;
  }
  return true;
}

}  // namespace qv::fileio
