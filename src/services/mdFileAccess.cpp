// Who a file gives what: the access entries of files compared, and the
// access of a new file of this user's narrowed so that it gives nobody
// more than the file it stands for.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "services/mdFileIOInternals.h"

namespace qv::fileio {

std::uint16_t PermissionsOf(const std::vector<AccessEntry>& entries, uid_t owner, gid_t group, uid_t uid,
                            const std::vector<gid_t>& groups) {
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
    : owner(owner_), group(group_), entries(std::move(entries_)) {
  for (const AccessEntry& e : entries)
    if (e.tag == kMaskEntry) mask = e.permissions;
}

bool AccessOfAFile::Names(uid_t uid) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const AccessEntry& e) { return e.tag == kUserEntry && e.id == uid; });
}

std::uint16_t AccessOfAFile::Of(uid_t uid) const { return PermissionsOf(entries, owner, group, uid, GroupsOf(uid)); }

std::uint16_t AccessOfAFile::Gives(const AccessEntry& e) const {
  return e.tag == kOwnerEntry || e.tag == kOtherEntry ? e.permissions : e.permissions & mask;
}

AccessOfAFile AccessOfFile(int fd, const std::string& path, const struct stat& st) {
  return AccessOfAFile(st.st_uid, st.st_gid, AccessOf(fd, path, st));
}

namespace {

/// The most that an entry e of access (of a file that is to stand for
/// file) may give without giving anybody more than file gives them: what
/// file gives the user a user's entry names; to the members of a group
/// that file names, what it gives that group, unless it names them; to
/// anyone else, what file gives at the least to anybody access does not
/// name.
std::uint16_t MostAllowed(const AccessEntry& e, const AccessOfAFile& access, const AccessOfAFile& file) {
  if (e.tag == kUserEntry) return file.Of(e.id);
  // What the file gives at the least to those whom access does not name:
  // anybody (people), and anybody its entries of groups and everyone else
  // may stand for (all).
  std::uint16_t leastOfThePeople = 07, leastOfAll = 07;
  for (const AccessEntry& f : file.entries) {
    const bool named = f.tag == kOwnerEntry ? file.owner == access.owner || access.Names(file.owner)
                                            : f.tag == kUserEntry && access.Names(f.id);
    if (named || f.tag == kMaskEntry) continue;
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

std::vector<AccessEntry> NarrowedAccess(const AccessOfAFile& file, const std::vector<AccessEntry>& fresh, uid_t owner,
                                        gid_t group) {
  // The new file's entries as they give, its mask set aside.
  const AccessOfAFile made(owner, group, fresh);
  std::vector<AccessEntry> entries;
  for (const AccessEntry& e : fresh)
    if (e.tag != kMaskEntry) entries.push_back({e.tag, made.Gives(e), e.id});
  // Whom the file names and gives less than the new file would: named, so
  // that they keep no more.
  for (const AccessEntry& f : file.entries) {
    if (f.tag != kUserEntry || f.id == owner || made.Names(f.id)) continue;
    if (const std::uint16_t least = made.Of(f.id) & file.Of(f.id); least != made.Of(f.id))
      entries.push_back({kUserEntry, least, f.id});
  }
  // Everyone else by what the file gives at the least to whom each entry
  // may stand for.
  const AccessOfAFile narrowed(owner, group, entries);
  for (AccessEntry& e : entries)
    if (e.tag != kOwnerEntry) e.permissions &= MostAllowed(e, narrowed, file);
  // Whom the file names keep what both give them, where that narrowing
  // took it from them (it gave everybody else less): named with it.
  const AccessOfAFile after(owner, group, entries);
  for (const AccessEntry& f : file.entries) {
    if (f.tag != kUserEntry || f.id == owner || after.Names(f.id)) continue;
    if (const std::uint16_t both = made.Of(f.id) & file.Of(f.id); (after.Of(f.id) & both) != both)
      entries.push_back({kUserEntry, both, f.id});
  }
  // A mask where entries of users or groups need one: all they give.
  std::uint16_t groupClass = 0;
  bool named = false;
  for (const AccessEntry& e : entries) {
    if (e.tag == kUserEntry || e.tag == kGroupEntry || e.tag == kGroupOwnerEntry) groupClass |= e.permissions;
    named = named || e.tag == kUserEntry || e.tag == kGroupEntry;
  }
  if (named) entries.push_back({kMaskEntry, groupClass, kNoId});
  return entries;
}

namespace {

/// Gives the file open as to (at place) the access entries, and the bits
/// beyond them special (set-ID and sticky): an access list where they need
/// one (they name users or groups), else only the bits they stand for.
void GiveEntries(int to, const std::vector<AccessEntry>& entries, mode_t special, const Place& place) {
  mode_t mode = special & 07000;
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
  if (listed) SetAccessList(to, AccessListBytes(entries));
  else (void)::fremovexattr(to, kAccessListName);
  struct stat now {};
  if (::fstat(to, &now) == 0 && (now.st_mode & 07777) != mode && Fault("chmod", place.Path()) == 0)
    (void)::fchmod(to, mode);
}

}  // namespace

void GiveNarrowedAccess(const AccessOfAFile& file, int to, const Place& place) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return;
  // Nothing of what the file had besides: its other attributes are its
  // owner's, to say as they please.
  GiveEntries(to, NarrowedAccess(file, NewFileEntries(place.folder), now.st_uid, now.st_gid), 0, place);
}

bool GiveAccessOrLess(int from, const struct stat& old, int to, const Place& place) {
  // The user's own file keeps all it had; and so does any, given by the
  // administrator, who may give it all.
  if (::geteuid() == 0 || old.st_uid == ::geteuid()) return GiveAccess(from, old, to, place.Path());
  GiveNarrowedAccess(AccessOfFile(from, {}, old), to, place);
  return false;
}

namespace {

/// The entries with the mask widened to let want through (for an entry
/// about to be added), and every entry of users and groups given no more
/// than the mask let through before: so that nobody else is given more.
void WidenTheMaskFor(std::vector<AccessEntry>& entries, std::uint16_t want) {
  std::uint16_t before = 07;
  bool masked = false;
  for (const AccessEntry& e : entries)
    if (e.tag == kMaskEntry) {
      before = e.permissions;
      masked = true;
    }
  std::uint16_t groupClass = want;
  for (AccessEntry& e : entries) {
    if (e.tag == kUserEntry || e.tag == kGroupOwnerEntry || e.tag == kGroupEntry) {
      if (masked) e.permissions &= before;
      groupClass |= e.permissions;
    }
  }
  for (AccessEntry& e : entries)
    if (e.tag == kMaskEntry) e.permissions = groupClass;
  if (!masked) entries.push_back({kMaskEntry, groupClass, kNoId});
}

/// entries with the user uid given want (an entry of their own, in place
/// of one they had), the mask widened for them alone.
void GiveTheUser(std::vector<AccessEntry>& entries, uid_t uid, std::uint16_t want) {
  std::vector<AccessEntry> others;
  for (const AccessEntry& e : entries)
    if (!(e.tag == kUserEntry && e.id == uid)) others.push_back(e);
  WidenTheMaskFor(others, want);
  others.push_back({kUserEntry, want, static_cast<std::uint32_t>(uid)});
  entries = std::move(others);
}

}  // namespace

void LetTheOwnerWrite(int fd, const struct stat& file) {
  struct stat made {};
  const std::uint16_t wanted = (file.st_mode >> 6) & 06;
  if (::fstat(fd, &made) != 0 || made.st_uid == file.st_uid || wanted == 0) return;
  std::string bytes(4096, '\0');
  const ssize_t size = ::fgetxattr(fd, kAccessListName, bytes.data(), bytes.size());
  std::vector<AccessEntry> entries;
  if (size >= 0) {
    bytes.resize(static_cast<std::size_t>(size));
    if (!ReadAccessList(bytes, entries)) return;
  } else if (errno == ENODATA) {
    entries = EntriesOfBits(made.st_mode);
  } else {
    return;  // a file system that keeps no access lists
  }
  GiveTheUser(entries, file.st_uid, wanted);
  SetAccessList(fd, AccessListBytes(entries));
}

void GiveAccessOfTheFileKnown(const FileIdentity& known, int to, const Place& place, const AccessOfAFile* there) {
  const std::string path = place.Path();
  struct stat file {}, now {};
  // Read as it stands now, through what is held of it; one that cannot be
  // read gives nothing, and the new file stays private.
  if (!known.file || ::fstat(*known.file, &file) != 0 || ::fstat(to, &now) != 0) return;
  const AccessOfAFile access = AccessOfFile(*known.file, {}, file);
  // The owner, where this user may give it (the administrator), and the
  // group, where it is one of theirs.
  if ((now.st_uid != file.st_uid || now.st_gid != file.st_gid) && Fault("chown", path) == 0 &&
      ::fchown(to, file.st_uid, file.st_gid) != 0)
    (void)::fchown(to, static_cast<uid_t>(-1), file.st_gid);
  if (::fstat(to, &now) != 0) return;
  const bool sameGroup = now.st_gid == file.st_gid, ownerAsWas = now.st_uid == file.st_uid;
  std::vector<AccessEntry> entries = access.entries;
  // A group the new file could not take is given nothing of the file's.
  if (!sameGroup)
    for (AccessEntry& e : entries)
      if (e.tag == kGroupOwnerEntry) e.permissions = 0;
  // Its owner may read and write it as they might the file; and where
  // another file stands at the name, nobody else more than that one gave.
  const auto ownersOwn = static_cast<std::uint16_t>((file.st_mode >> 6) & 06);
  if (!ownerAsWas) GiveTheUser(entries, file.st_uid, ownersOwn);
  if (there) {
    entries = NarrowedAccess(*there, entries, now.st_uid, now.st_gid);
    if (!ownerAsWas) GiveTheUser(entries, file.st_uid, ownersOwn);
  }
  mode_t special = ownerAsWas ? file.st_mode & 07000 : 0;
  if (!sameGroup) special &= ~static_cast<mode_t>(S_ISGID);
  GiveEntries(to, entries, special, place);
}

void NarrowAccessTo(const AccessOfAFile& limit, int to, const Place& place) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return;
  const AccessOfAFile current = AccessOfFile(to, {}, now);
  GiveEntries(to, NarrowedAccess(limit, current.entries, now.st_uid, now.st_gid), now.st_mode & 07000, place);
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
