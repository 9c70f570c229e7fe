#pragma once

namespace qv {

class clsPROPart;

/// Adds copies of every entry of the source part to the destination part:
/// chronology steps (with their items), the parties' attendances,
/// disbursements and communications counts (into the destination's party
/// of the same name, made when missing), documents items, other
/// disbursements, other work attendances, disbursements and bulk
/// profit-costs items. Enhancement links are matched in the destination by
/// name and rate. Dated lists are re-sorted by date; elsewhere the copies
/// follow the destination's own items, the source's last first. The source
/// part is not changed; the progress bar is left for the caller to reset.
void MergeParts(const clsPROPart& oSourcePart, clsPROPart& oDestinationPart);

}  // namespace qv
