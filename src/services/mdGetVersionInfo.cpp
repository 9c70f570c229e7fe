/*
 * Builds the dotted text from the QV_VERSION_ values, which must be numbers for std::to_string.
 */
#include "services/mdGetVersionInfo.h"

namespace qv {

std::string GetVersionInfo() {
  return std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
         std::to_string(QV_VERSION_PATCH);
}

}  // namespace qv
