#pragma once

#include <string_view>

namespace qv {

/// One file of the resources folder compiled into the program.
struct EmbeddedResource {
  const char* name;       ///< path below resources/, for example "QUORVELIXXML/xmlPROBill.xml"
  std::string_view data;  ///< the file's bytes
};

/// Every embedded resource; the list ends with an entry whose name is null.
extern const EmbeddedResource kEmbeddedResources[];

}  // namespace qv
