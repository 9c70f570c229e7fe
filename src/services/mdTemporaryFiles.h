#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// A machine's host name as the names of temporary files carry it: in
/// lower case, every character but a letter, a digit or "-" written "_";
/// "_" for none.
std::string FileSafeMachineName(std::string_view hostName);

/// This machine as the names of temporary files carry it.
const std::string& ThisMachineName();

/// The longest extension a shortened file name keeps (".re1a", ".docx").
inline constexpr std::size_t kLongestKeptExtension = 16;

/// The longest file name where the file system does not say: that of
/// nearly every file system a bill is saved on.
inline constexpr std::size_t kLongestNameWhereNotSaid = 255;

/// fileName in at most room bytes: whole where it fits; else its start,
/// cut before a whole character, then "~" and its extension (up to
/// kLongestKeptExtension bytes, the dot included), so that a file of the
/// kind is still known by its name ("Smith v Jones … Bill~.re1"). Whole
/// where not even that fits.
std::string ShortenedFileName(std::string_view fileName, std::size_t room);

/// The path of a new temporary file for the file named fileName in folder,
/// hidden beside it: "." fileName "." process "@" machine "." number ".tmp"
/// (".Smith.re1.4242@office-pc.3.tmp"), the machine as ThisMachineName
/// gives it. Each call gives the next number of this process. A file is
/// written whole under such a name and then renamed over its target; a
/// process ended before the rename leaves it behind, for
/// RemoveLeftTemporaryFiles to clear. Where the name would be longer than
/// the folder's file system allows, fileName is shortened as
/// ShortenedFileName says, so that a file of a long name that may stand
/// there can be written there.
std::string TemporaryPathFor(const std::string& folder, const std::string& fileName);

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
/// written through one of its own), for a file name that ours accepts,
/// either unchanged for kLeftTemporaryFileAge or more, or made on this
/// machine by processes that all no longer run. This process counts as
/// ended: it writes nothing while it clears. A file of another machine, or
/// named without a machine (as older versions of the program name them),
/// may be one that a save on another machine is writing at this moment:
/// it is left until it is old. Nothing else is touched; a folder that
/// cannot be read is left as it is.
void RemoveLeftTemporaryFiles(const std::string& folder, const std::function<bool(std::string_view fileName)>& ours);

}  // namespace qv
