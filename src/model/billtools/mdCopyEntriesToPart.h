#pragma once

#include <memory>
#include <vector>

namespace qv {

class StoredObject;
class clsPROPart;

/// The kinds of entry that a list dialog can copy or move to another part.
enum class PartEntryKind { ChronologyStep, DocumentsItem, Party };

enum class CopyOrMove { Copy, Move };

/// Copies (or moves) entries of one kind from the source part to the target
/// part, in the order given. Each copy is a new entry of the target holding
/// a deep copy of the entry's element (unknown fields too), with its own
/// OrderID (and UniqueID where the kind has one); its links to enhancements
/// of the source part are re-pointed at the target's enhancement of the
/// same name and rate, made once when the target has none. A link that
/// names no enhancement of the source part becomes empty. Links to
/// bill-wide objects (fee earners, counsel) are kept.
///
/// A move deletes each source entry right after its copy is made. Entries
/// that are not (or are no longer) entries of that kind in the source part
/// are skipped. The target may be the source part itself.
///
/// Afterwards both parts' lists of that kind are renumbered: dated lists by
/// date (entries of one date keep their OrderID order), parties by OrderID.
void CopyEntriesToPart(PartEntryKind kind, clsPROPart& source,
                       const std::vector<std::shared_ptr<StoredObject>>& entries, clsPROPart& target,
                       CopyOrMove how);

}  // namespace qv
