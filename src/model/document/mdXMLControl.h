#pragma once

#include <string>
#include <string_view>

#include "model/document/XmlDocument.h"

namespace qv {

/// The element text of a text value: URLEncode of ReplaceProblemCharacters.
std::string XMLEncodeValue(std::string_view value);
/// The value of a stored text: URLDecode.
std::string XMLDecodeValue(std::string_view text);

/// Parses text into a new document and returns its top element when it is
/// named rootName (exactly); nothing when the text is empty, malformed or has
/// another top element. NUL characters at the end of the text are ignored;
/// white space between elements is not kept.
XmlNode LoadXMLRoot(std::string_view text, std::string_view rootName);

/// The same, the document taking the text over and parsing it where it
/// stands (a bill's text is not copied again).
XmlNode LoadXMLRootFrom(std::string text, std::string_view rootName);

/// The text without the NUL characters at its end.
std::string_view TrimTrailingNuls(std::string_view text);

}  // namespace qv
