// Who a file gives what: the access entries of files compared, and the
// access of a new file of this user's narrowed so that it gives nobody
// more than the file it stands for.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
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

AccessOfAFile AccessOfIdentity(const FileIdentity& file) {
  std::vector<AccessEntry> entries;
  if (file.accessList.empty() || !ReadAccessList(file.accessList, entries)) entries = EntriesOfBits(file.mode);
  return AccessOfAFile(file.owner, file.group, std::move(entries));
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

void GiveNarrowedAccess(const AccessOfAFile& file, int to, const std::string& path) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return;
  const std::vector<AccessEntry> entries =
      NarrowedAccess(file, NewFileEntries(ParentFolder(path)), now.st_uid, now.st_gid);
  // Nothing of what the file had besides: its other attributes are its
  // owner's, to say as they please.
  const bool listed =
      std::any_of(entries.begin(), entries.end(), [](const AccessEntry& e) { return e.tag == kMaskEntry; });
  if (listed) {
    SetAccessList(to, AccessListBytes(entries));
    return;
  }
  (void)::fremovexattr(to, kAccessListName);
  mode_t mode = 0;
  for (const AccessEntry& e : entries)
    mode |= static_cast<mode_t>(e.permissions) << (e.tag == kOwnerEntry ? 6 : e.tag == kGroupOwnerEntry ? 3 : 0);
  if (Fault("chmod", path) == 0) (void)::fchmod(to, mode);
}

bool GiveAccessOrLess(int from, const struct stat& old, int to, const std::string& path) {
  // The user's own file keeps all it had; and so does any, given by the
  // administrator, who may give it all.
  if (::geteuid() == 0 || old.st_uid == ::geteuid()) return GiveAccess(from, old, to, path);
  GiveNarrowedAccess(AccessOfFile(from, path, old), to, path);
  return false;
}

}  // namespace qv::fileio
