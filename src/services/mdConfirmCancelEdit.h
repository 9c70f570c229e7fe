#pragma once

#include <string>

namespace qv {

/// The check of an editor's Cancel: always consents, without a question, so
/// that a cancelled edit is discarded at once.
bool ConfirmCancelEdit(const std::string& noun, const std::string& detail);

}  // namespace qv
