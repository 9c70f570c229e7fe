#pragma once

// Who may read and write what a write makes: the one rule by which every
// file that a write makes is given its access (stated at the top of
// mdFileAccess.cpp), entered by choosing the guards of what is made
// (GuardsOf), giving the new file what they allow as it takes its name
// (GiveAccessUnder) and reading them again once it has it
// (LookAgainAtTheGuards). Not for use outside the file routines.

#include <functional>

#include "files/mdFileIO.h"
#include "files/mdFileIOInternals.h"

namespace qv::fileio {

namespace verdict {
struct Replace;
}  // namespace verdict

/// What a new file that takes a name is given to say who may read and
/// write it, once it is written (it is private until then).
enum class NewAccess {
  kOfANewFile,      // what any new file made there has: the folder's default access list, else the umask's bits
  kNoMoreThanThere, // that, and no more than the file it replaces gave anybody (the narrower wins)
  kOfTheFileKnown,  // what the file known gives as it stands now, and no more than the file it replaces
};

/// What guards who may read and write a file that a write puts at a name:
/// every guard that applies to it (see the rule at the top of
/// mdFileAccess.cpp), each read as it stands whenever it is asked.
struct Guards {
  /// (a) What any new file of this user's made in the name's folder gets:
  /// the folder's default access list, else the umask's bits.
  bool aNewFileThere = false;
  /// (b) The file it replaces at the name, whoever's, as the judge held it:
  /// it narrows, never lends.
  HeldDescriptor replaced;
  /// Whether a guard could not be held to be read (a file that stood at the
  /// name, which could not be opened even to be looked at): the new file
  /// then stays private.
  bool cannotBeRead = false;
  /// (c) The file it stands for (the bill), held, as it stands now; and the
  /// file that stands at that file's name now, where another's save put
  /// another there.
  HeldDescriptor standsFor, standsForAtItsName;
  /// Whose and of which group the new file is: as it was made; of the group
  /// of the file it stands for, where it is one of the user's and the
  /// folder gives no group of its own; or of that file's owner and group,
  /// as far as the user may give them (the owner only by the administrator).
  enum class Ownership { kAsMade, kItsGroup, kItsOwnerAndGroup };
  Ownership ownership = Ownership::kAsMade;
  /// Whether the owner of the file it stands for keeps what that file gives
  /// them (a bill made anew at its own name, and its safety copy): so that
  /// their save can always clear or replace it.
  bool itsOwnerKeeps = false;
  /// Whether nobody but the user (and the owner who keeps what is theirs)
  /// is to be given anything: where who may read the file it stands for
  /// now cannot be told at all (it was replaced or removed since it was
  /// read, and no save of it stands at its name).
  bool nobodyElse = false;
};

/// Gives the new file open as to, private from its making, to take the
/// name place, the access that the guards allow (UnderEveryGuard), each
/// read now; where none but (a) applies, exactly what any new file there
/// has. Where a guard cannot be read, the file stays private.
void GiveAccessUnder(const Guards& guards, int to, const Place& place);

/// Reads the guards again once the file open as to has taken the name
/// place, and narrows it where any of them narrowed meanwhile: it is never
/// widened. Where given, stillAsGiven is asked just before it is narrowed:
/// false where its access changed since the write gave it (its owner's
/// change, which stands).
void LookAgainAtTheGuards(const Guards& guards, int to, const Place& place,
                          const std::function<bool()>& stillAsGiven = nullptr);

/// What a file that a write makes is, by which the guards of its access
/// are chosen (see the rule at the top of mdFileAccess.cpp).
enum class Making {
  kAtTheName,        // what the judge let a write put at a name, access saying which
  kTheFileReplaced,  // the file open, replaced by a new file given all it has
  kSafetyCopy,       // the safety copy of the file open
  kBackup,           // a backup of the file known (none for a bill never saved)
  kLeftBeside,       // a copy of the user's own left beside the file open, narrowed to it
};

/// What is made, and what guards it: what stood at the name (there, as
/// the judge held it; none where nothing did), the file known (a save's,
/// made anew at its name; a backup's), the file open that a copy stands
/// for or that is replaced (file).
struct GuardsFor {
  Making making = Making::kAtTheName;
  NewAccess access = NewAccess::kOfANewFile;  // the judge's word, for kAtTheName
  const verdict::Replace* there = nullptr;
  const FileIdentity* known = nullptr;
  int file = -1;
  /// For kTheFileReplaced: the file open is the user's own at a name that
  /// is no file known's, which a new file there bounds too.
  bool atANewName = false;
};

/// The guards of the access of what made (see the rule at the top of
/// mdFileAccess.cpp, which says which apply to each): every Guards is
/// built here.
Guards GuardsOf(const GuardsFor& made);

}  // namespace qv::fileio
