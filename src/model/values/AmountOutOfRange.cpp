/*
 * Builds the entry's description once, at construction, with the same DescribeStoredEntry that
 * ValueOutOfRange uses.
 */
#include "model/values/AmountOutOfRange.h"

#include "model/values/ValueOutOfRange.h"

namespace qv {

AmountOutOfRange::AmountOutOfRange(pugi::xml_node entry, const std::string& field, const std::string& text)
    : entry_(DescribeStoredEntry(entry, field, text)) {}

}  // namespace qv
