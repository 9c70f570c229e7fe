#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace qv {

class clsPROBill;
class clsPROPart;

/// The number of texts at or under root that are the ID exactly: links such
/// as feeearneruniqueid and the ID's own uniqueid alike, but also any other
/// value that happens to equal the ID. The ID of ID7 never matches ID75. One
/// walk over the elements; an empty ID matches nothing.
long CountUniqueIDReferences(pugi::xml_node root, std::string_view uniqueID);

/// The references to a fee earner that a bill does not count as uses: one
/// for every party (of every part) whose communications counter for that fee
/// earner counts no calls and no letters. 0 when the ID is not a fee earner
/// of the bill.
long UnusedCommsCounterReferences(const clsPROBill& bill, std::string_view uniqueID);
/// The same over the parties of one part.
long UnusedCommsCounterReferences(const clsPROBill& bill, const clsPROPart& part, std::string_view uniqueID);

/// True when the ID (of a fee-earner group, a fee earner, a counsel, an
/// enhancement or a budget section) is referred to in the bill beyond its
/// own definition, so that the item may not be deleted. A communications
/// counter that counts nothing does not count as a use of its fee earner.
bool UniqueIDInUseInBill(const clsPROBill& bill, std::string_view uniqueID);

}  // namespace qv
